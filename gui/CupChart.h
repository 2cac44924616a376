// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chart/AxisScale.h"
#include "chart/ChartLayout.h"
#include "gui/ChartSeries.h"
#include "gui/HistoryLayer.h"

#include <QFont>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>

class LegendFrame;
class QGraphicsScene;
class ThrottledDescription;
class QRubberBand;

// One cup's chart: the red wine in the cup ("红", circles) and the baijiu in it ("白", crosses) against
// the step number. It paints itself: the panel, the plot, the title, the axes, the history (drawn by a
// HistoryLayer) and the legend lying over the plot's right-hand part. Where each of them goes follows
// from the chart's size, the ranges shown and its texts' sizes alone (layOutChart), worked out again
// whenever one of those changes; painting only reads the result.
//
// The chart either follows its data or shows the user's view, and only this class changes which: a
// rectangle dragged with the left button zooms into it, a drag with the right button scrolls, a
// double-click follows the data again, and so does starting over. The ranges the data would get are kept
// up to date meanwhile, so coming back looks exactly as if the view had never left them.
class CupChart : public QWidget
{
    Q_OBJECT

public:
    enum Series
    {
        Red,
        Baijiu,
    };

    explicit CupChart(QWidget* parent = nullptr);
    ~CupChart() override;

    // The chart's title, and the names of its two series, red first.
    void setUp(const QString& title, const QString& redName, const QString& baijiuName);
    void setColors(const QColor& red, const QColor& baijiu);

    // One sample on each series, red first.
    void append(std::int64_t step, double red, double baijiu);
    void clear();

    // What the chart shows, as it shows it: read-only.
    const QString& title() const { return title_; }
    const QFont& chartFont() const { return font_; }
    const ChartSeries& series(Series which) const { return series_[which]; }
    const ChartLayout& chartLayout() const { return layout_; }
    QRectF plotArea() const;
    QRectF legendArea() const;
    const ChartHistory& history() const { return history_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // What the axes show: the user's view if there is one, else the ranges the data get.
    struct View
    {
        AxisRange x;
        AxisRange y;

        bool operator==(const View&) const = default;
    };

    enum class Drag
    {
        None,
        Zoom,
        Scroll,
    };

    View shownView() const;
    void relayout();
    void paintLegend(QPainter& painter);
    void describe();

    QString title_;
    QFont font_;
    QTextDocument titleText_;
    std::array<ChartSeries, 2> series_;
    ChartHistory history_;
    std::unique_ptr<HistoryLayer> layer_;
    ChartLayout layout_;
    // The legend's frame and shadow, drawn through a scene of their own (see LegendFrame).
    std::unique_ptr<QGraphicsScene> legendScene_;
    LegendFrame* legendFrame_; // owned by legendScene_
    QRubberBand* band_ = nullptr;

    // The data's extent on the value axis since the last clear.
    double lowest_ = 0;
    double highest_ = 0;
    std::optional<View> followed_;
    std::optional<View> user_;

    Drag drag_ = Drag::None;
    QPoint dragFrom_;

    // What a screen reader is told of the chart: what the form says it plots, then the data and the view.
    std::u16string plots_;
    ThrottledDescription* spoken_ = nullptr;
};

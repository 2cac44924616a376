#pragma once

#include "gui/AxisScale.h"
#include "gui/HistoryLayer.h"

#include <QObject>
#include <QPoint>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <string>

class AxisLayer;
class ThrottledDescription;
class QChart;
class QChartView;
class QColor;
class QLineSeries;
class QRubberBand;
class QXYSeries;

// One cup's chart: the red wine in the cup ("红", circles) and the baijiu in it ("白", crosses) against
// the step number. Qt Charts draws the panel, the title and the legend; the two series hold no points
// and serve the legend with their names and colours. The history is kept here and drawn by a
// HistoryLayer, the axes by an AxisLayer, both from one pass over the ranges shown.
//
// The chart either follows its data or shows the user's view, and only this class changes which: a
// rectangle dragged with the left button zooms into it, a drag with the right button scrolls, a
// double-click follows the data again, and so does starting over. The ranges the data would get are kept
// up to date meanwhile, so coming back looks exactly as if the view had never left them.
class CupChart : public QObject
{
    Q_OBJECT

public:
    enum Series
    {
        Red,
        Baijiu,
    };

    // Sets up the chart in `view` and creates its two series, red first, with these object names.
    CupChart(QChartView* view, const QString& title, const QString& redName, const QString& baijiuName);
    ~CupChart() override;

    void setColors(const QColor& red, const QColor& baijiu);

    // One sample on each series, red first.
    void append(std::int64_t step, double red, double baijiu);
    void clear();

    QXYSeries* series(Series which) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void describe();
    void placeLegend(const QRectF& plot);
    bool mouseEvent(QEvent* event);

    QChartView* view_;
    // Compared, never called: events reach the filter while the view is being torn down.
    QObject* viewport_ = nullptr;
    QChart* chart_;
    std::array<QLineSeries*, 2> series_{};
    ChartHistory history_;
    AxisLayer* axes_;
    HistoryLayer* layer_;
    QRubberBand* band_ = nullptr;

    // The data's extent on the value axis since the last clear.
    double lowest_ = 0;
    double highest_ = 0;
    std::optional<View> followed_;
    std::optional<View> user_;
    // Where the plot stands now, for the gestures to act on.
    QRectF plot_;

    Drag drag_ = Drag::None;
    QPoint dragFrom_;
    QSizeF legendSize_;

    // What a screen reader is told of the chart: what the form says it plots, then the data and the view.
    std::u16string plots_;
    ThrottledDescription* spoken_ = nullptr;
};

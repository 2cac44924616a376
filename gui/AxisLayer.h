#pragma once

#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QRectF>
#include <QString>

// Draws a chart's two axes around its plot area: the grid at the labelled ticks under the history, the
// axis lines along the left and bottom edges, short ticks outside them and the labels beside those. It
// only draws; which ticks there are and where they go is decided by the chart that owns it.
class AxisLayer : public QGraphicsItem
{
public:
    // A labelled tick `at` pixels from the plot's left edge (bottom axis) or top edge (left axis).
    struct Tick
    {
        qreal at = 0;
        QString label;
    };

    static constexpr qreal TickLength = 4;
    static constexpr qreal LabelGap = 2;

    AxisLayer(QGraphicsItem* parent, const QFont& font);

    const QFont& font() const { return font_; }

    void setTicks(const QRectF& plot, const QList<Tick>& bottom, const QList<Tick>& left);
    const QRectF& plot() const { return plot_; }
    const QList<Tick>& bottomTicks() const { return bottom_; }
    const QList<Tick>& leftTicks() const { return left_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QFont font_;
    QRectF plot_;
    QList<Tick> bottom_;
    QList<Tick> left_;
    QRectF bounds_;
};

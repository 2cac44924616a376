#include "gui/AxisLayer.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor AxisLine(64, 64, 64);
const QColor GridLine(169, 169, 169);

// The middle of the pixel a position falls in, so that one-pixel lines stay sharp.
qreal onPixel(qreal position)
{
    return std::floor(position) + 0.5;
}

} // namespace

AxisLayer::AxisLayer(QGraphicsItem* parent, const QFont& font) : QGraphicsItem(parent), font_(font) {}

void AxisLayer::setTicks(const QRectF& plot, const QList<Tick>& bottom, const QList<Tick>& left)
{
    const QFontMetricsF metrics(font_);
    QRectF bounds = plot.adjusted(-TickLength - 1, 0, 0, TickLength + 1);
    for (const Tick& tick : bottom) {
        const qreal width = metrics.horizontalAdvance(tick.label);
        bounds |= QRectF(plot.left() + tick.at - width / 2 - 1, plot.bottom() + TickLength + LabelGap,
                         width + 2, metrics.height() + 1);
    }
    for (const Tick& tick : left) {
        const qreal width = metrics.horizontalAdvance(tick.label);
        bounds |= QRectF(plot.left() - TickLength - LabelGap - width - 1,
                         plot.top() + tick.at - metrics.height() / 2, width + 2, metrics.height() + 1);
    }
    if (bounds != bounds_)
        prepareGeometryChange();
    plot_ = plot;
    bottom_ = bottom;
    left_ = left;
    bounds_ = bounds;
    update();
}

QRectF AxisLayer::boundingRect() const
{
    return bounds_;
}

void AxisLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (plot_.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing, false);
    const qreal left = onPixel(plot_.left());
    const qreal right = onPixel(plot_.right() - 1);
    const qreal top = onPixel(plot_.top());
    const qreal bottom = onPixel(plot_.bottom() - 1);

    QPen grid(GridLine, 1);
    grid.setCosmetic(true);
    painter->setPen(grid);
    for (const Tick& tick : bottom_)
        painter->drawLine(QPointF(onPixel(plot_.left() + tick.at), top),
                          QPointF(onPixel(plot_.left() + tick.at), bottom));
    for (const Tick& tick : left_)
        painter->drawLine(QPointF(left, onPixel(plot_.top() + tick.at)),
                          QPointF(right, onPixel(plot_.top() + tick.at)));

    QPen axis(AxisLine, 1);
    axis.setCosmetic(true);
    painter->setPen(axis);
    painter->drawLine(QPointF(left, top), QPointF(left, bottom));
    painter->drawLine(QPointF(left, bottom), QPointF(right, bottom));
    for (const Tick& tick : bottom_) {
        const qreal x = onPixel(plot_.left() + tick.at);
        painter->drawLine(QPointF(x, bottom), QPointF(x, bottom + TickLength));
    }
    for (const Tick& tick : left_) {
        const qreal y = onPixel(plot_.top() + tick.at);
        painter->drawLine(QPointF(left - TickLength, y), QPointF(left, y));
    }

    // Labels are black on the chart's own light panel, whatever the desktop's colours.
    painter->setFont(font_);
    painter->setPen(Qt::black);
    const QFontMetricsF metrics(font_);
    // A label at the plot's right end would stick out of the chart: it moves in to end at its edge.
    const qreal rightmost = parentItem() ? parentItem()->boundingRect().right() : plot_.right();
    for (const Tick& tick : bottom_) {
        const qreal width = metrics.horizontalAdvance(tick.label);
        const qreal left = std::min(plot_.left() + tick.at - width / 2, rightmost - width - 1);
        const QRectF box(left, plot_.bottom() + TickLength + LabelGap, width, metrics.height());
        painter->drawText(box, Qt::AlignCenter, tick.label);
    }
    for (const Tick& tick : left_) {
        const qreal width = metrics.horizontalAdvance(tick.label);
        const QRectF box(plot_.left() - TickLength - LabelGap - width,
                         plot_.top() + tick.at - metrics.height() / 2, width, metrics.height());
        painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, tick.label);
    }
}

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/AxisLayer.h"

#include "chart/ChartLayout.h"

#include <QPainter>

#include <cmath>

namespace {

const QColor AxisLine(64, 64, 64);
const QColor GridLine(169, 169, 169);

// The middle of the pixel a position falls in, so that one-pixel lines stay sharp.
qreal onPixel(qreal position)
{
    // Example: 10.7 and 10.2 both map to 10.5, the centre of pixel 10.
    return std::floor(position) + 0.5;
}

QRectF toQt(const ChartRect& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

void AxisLayer::paint(QPainter* painter, const ChartLayout& layout, const QFont& font)
{
    const ChartRect& plot = layout.plot;
    // An empty plot draws nothing, and returning before save() leaves the painter untouched.
    if (plot.width <= 0 || plot.height <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const qreal left = onPixel(plot.left());
    // One pixel is taken off right() and bottom() before snapping, so with right() at 100 the line
    // falls at 99.5.
    const qreal right = onPixel(plot.right() - 1);
    const qreal top = onPixel(plot.top());
    const qreal bottom = onPixel(plot.bottom() - 1);

    QPen grid(GridLine, 1);
    grid.setCosmetic(true);
    painter->setPen(grid);
    // Bottom ticks give vertical grid lines across the plot's full height, and left ticks give
    // horizontal ones across its width.
    for (const PlacedTick& tick : layout.bottom)
        painter->drawLine(QPointF(onPixel(tick.position), top), QPointF(onPixel(tick.position), bottom));
    for (const PlacedTick& tick : layout.left)
        painter->drawLine(QPointF(left, onPixel(tick.position)), QPointF(right, onPixel(tick.position)));

    QPen axis(AxisLine, 1);
    axis.setCosmetic(true);
    painter->setPen(axis);
    // The axis lines come after the grid so that they lie over it. Only the left and bottom edges
    // get one, drawn with a cosmetic pen that stays one device pixel wide.
    painter->drawLine(QPointF(left, top), QPointF(left, bottom));
    painter->drawLine(QPointF(left, bottom), QPointF(right, bottom));
    for (const PlacedTick& tick : layout.bottom) {
        const qreal x = onPixel(tick.position);
        // Ticks reach TickLength outside the plot: downward from the bottom axis and leftward from
        // the left one.
        painter->drawLine(QPointF(x, bottom), QPointF(x, bottom + ChartLayout::TickLength));
    }
    for (const PlacedTick& tick : layout.left) {
        const qreal y = onPixel(tick.position);
        painter->drawLine(QPointF(left - ChartLayout::TickLength, y), QPointF(left, y));
    }

    // Labels are black on the chart's own light panel, whatever the desktop's colours.
    painter->setFont(font);
    painter->setPen(Qt::black);
    // Bottom labels are centred in their boxes. Left labels are right-aligned so that they end
    // next to their ticks.
    for (const PlacedTick& tick : layout.bottom)
        painter->drawText(toQt(tick.labelBox), Qt::AlignCenter, QString::fromStdU16String(tick.label));
    for (const PlacedTick& tick : layout.left)
        painter->drawText(toQt(tick.labelBox), Qt::AlignRight | Qt::AlignVCenter,
                          QString::fromStdU16String(tick.label));
    painter->restore();
}

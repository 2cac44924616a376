// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGraphicsItem>
#include <QSizeF>

// A chart legend's frame: white in a 1-pixel black rim whose corners are rounded by 5 pixels of its
// size, over a fully opaque black shadow 3 pixels down and to the right. It stands in a graphics scene
// of its own with Qt's drop-shadow effect, as the legend did before the charts painted themselves, and
// the shadow's pixels depend on that: the effect casts the shadow of what the frame drew inside the
// frame's box widened by the offset, so a rim row or column that lies past a box ending on a whole pixel
// casts none; and its blur, even of radius 0, leaves a few pixels along the shadow's edges a shade short
// of black.
class LegendFrame : public QGraphicsItem
{
public:
    static constexpr int CornerDiameter = 5;
    static constexpr qreal ShadowDepth = 3;

    LegendFrame();

    // The frame's box in the scene, which is the chart's coordinates.
    void setBox(const QRectF& box);
    // The box with the shadow, in whole pixels: what the frame paints.
    QRect paintedArea() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSizeF size_;
};

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/LegendFrame.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

LegendFrame::LegendFrame()
{
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setBlurRadius(0);
    shadow->setOffset(ShadowDepth, ShadowDepth);
    shadow->setColor(Qt::black);
    // The item owns its effect.
    setGraphicsEffect(shadow);
}

void LegendFrame::setBox(const QRectF& box)
{
    if (box.size() != size_) {
        prepareGeometryChange();
        size_ = box.size();
    }
    setPos(box.topLeft());
}

QRect LegendFrame::paintedArea() const
{
    return QRectF(pos(), size_).adjusted(-1, -1, ShadowDepth + 1, ShadowDepth + 1).toAlignedRect();
}

// The box alone: the rim's half pixel outside it is drawn, but, as the legend's was, left out of what the
// effect takes for the item's extent.
QRectF LegendFrame::boundingRect() const
{
    return {QPointF(0, 0), size_};
}

void LegendFrame::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF box = boundingRect();
    if (box.isEmpty())
        return;
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(box, 100 * CornerDiameter / int(box.width()),
                             100 * CornerDiameter / int(box.height()), Qt::RelativeSize);
}

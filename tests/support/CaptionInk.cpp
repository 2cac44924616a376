// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/CaptionInk.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>

QList<QWidget*> sizedCaptions(QWidget* window)
{
    QList<QWidget*> captions;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        if ((label && !label->text().isEmpty() && label->pixmap().isNull()) ||
            qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
            captions << widget;
    }
    return captions;
}

QRect inkOf(QWidget* control)
{
    // A control clips its caption to its own rectangle, so it is grown by this much on each side
    // before it is drawn, and its caption is found again where its alignment puts it.
    const int spare = 40;
    const QSize size = control->size();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter; // a check box's or radio button's
    auto* label = qobject_cast<QLabel*>(control);
    if (label)
        alignment = label->alignment();
    // A wrapping label keeps its width, or its lines would break elsewhere.
    const int wider = label && label->wordWrap() ? 0 : 2 * spare;
    const int beside = alignment & Qt::AlignRight ? wider : alignment & Qt::AlignHCenter ? wider / 2 : 0;
    const int above = alignment & Qt::AlignBottom ? 2 * spare : alignment & Qt::AlignVCenter ? spare : 0;
    control->resize(size + QSize(wider, 2 * spare));

    const qreal ratio = control->devicePixelRatioF();
    QImage image(control->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    control->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    control->resize(size);

    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // Device pixels to the control's own, every partly covered pixel counted whole.
    const QRect ink(QPoint(int(left / ratio), int(top / ratio)),
                    QPoint(int((right + 1) / ratio + 0.999) - 1, int((bottom + 1) / ratio + 0.999) - 1));
    return ink.translated(-beside, -above);
}

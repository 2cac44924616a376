// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/TintedLabel.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& background)
{
    if (contrastRatio(wanted, background) >= ReadableContrast)
        return wanted;
    const QColor hsl = wanted.toHsl();
    // A grey has no hue; any will do at no saturation.
    const float hue = std::max(hsl.hslHueF(), 0.0f);
    const float saturation = hsl.hslSaturationF();
    const bool lighter = contrastRatio(Qt::white, background) >= contrastRatio(Qt::black, background);
    const float mirrored = 1.0f - hsl.lightnessF();
    // Lightness in hundredths, so the search ends at white or black exactly.
    int lightness = int(std::lround(
        (lighter ? std::max(mirrored, hsl.lightnessF()) : std::min(mirrored, hsl.lightnessF())) * 100));
    for (; lightness >= 0 && lightness <= 100; lightness += lighter ? 1 : -1) {
        const QColor candidate = QColor::fromHslF(hue, saturation, float(lightness) / 100).toRgb();
        if (contrastRatio(candidate, background) >= ReadableContrast)
            return candidate;
    }
    // Nothing reads on this background; white or black reads best.
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}

TintedLabel::TintedLabel(QWidget* parent) : QLabel(parent) {}

void TintedLabel::setTint(const QColor& tint)
{
    tint_ = tint;
    showTint();
}

void TintedLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        showTint();
    QLabel::changeEvent(event);
}

// Only the text colour is set on the label; the window colour goes on following the parent's, so a
// change of the desktop's colours reaches the label and the text colour is worked out again.
void TintedLabel::showTint()
{
    if (!tint_.isValid() || showing_)
        return;
    showing_ = true;
    QPalette colours = palette();
    colours.setColor(foregroundRole(), readableOn(tint_, colours.color(QPalette::Window)));
    setPalette(colours);
    showing_ = false;
}

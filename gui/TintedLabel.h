// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QLabel>

// The contrast of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The least contrast at which small text still reads (WCAG 2, level AA).
inline constexpr double ReadableContrast = 4.5;

// `wanted` where it reads on `background`. Otherwise the colour of the same hue and saturation at the
// lightness mirrored about the middle (black turns white, navy a pale blue, purple a pale violet),
// taken on towards white or black, whichever the background leaves more room for, until it reads.
QColor readableOn(const QColor& wanted, const QColor& background);

// A label whose text has a colour of its own. The forms chose those colours for a light window, where
// they stay as chosen; on a dark one they would all but vanish, so the label shows readableOn(tint,
// what is behind it) and works it out again whenever the palette changes. What is behind a label is the
// window colour it inherits: no control of the program paints a background of its own under a caption.
class TintedLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor tint READ tint WRITE setTint)

public:
    explicit TintedLabel(QWidget* parent = nullptr);

    QColor tint() const { return tint_; }
    void setTint(const QColor& tint);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showTint();

    QColor tint_;
    bool showing_ = false;
};

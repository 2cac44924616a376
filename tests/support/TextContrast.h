// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// Where a window draws text: every caption, button text, group title, field text and menu title that is
// shown and enabled (the contrast rules leave out controls that cannot be used), each with the
// rectangle its text stands in, in the window's coordinates. A single-line label's rectangle ends where
// its visible text does, so a neighbour that its padding blanks reach over is not mistaken for it.
// Charts are left out: they draw their text on a background of their own.
struct TextArea
{
    QString name;
    QRect rect;
};
QList<TextArea> textAreas(QWidget* window);

// The contrast of text as drawn: within `rect` of `image`, the colour most pixels have is taken for what
// is behind the text, and the pixel that stands out from it most for the text's own colour.
struct DrawnContrast
{
    QColor text;
    QColor background;
    double ratio = 0;
};
DrawnContrast drawnContrast(const QImage& image, QRect rect);

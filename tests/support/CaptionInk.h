// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QString>

class QWidget;

// The captions of a window that the form sizes: every label with text, check box and radio button,
// links included.
QList<QWidget*> sizedCaptions(QWidget* window);

// Where a caption control puts ink when it has room to spare: the control is drawn on a clear image,
// grown right and down (a label takes the room as margins, so its text stays where it was; a button,
// which centres its caption, grows as much above as below), and the box around every pixel drawn is
// given in the control's own coordinates. Empty when nothing is drawn.
QRect inkOf(QWidget* control);

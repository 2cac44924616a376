// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The forms give their labels, check boxes and radio buttons the sizes their captions had in the faces
// they were laid out for; in any other face, the look-alikes included, a caption can come out wider or
// taller than that and be cut off. The desktop the forms come from sizes a label to its text, so here
// each of them grows, right and down from where the form puts it, until its caption fits: a single-line
// label to its text (the blanks that pad some captions out at the end draw nothing and take no room), a
// wrapping label to the height of its wrapped lines, a check box or radio button to its whole caption.
// Nothing shrinks and nothing moves. Call it once the window's controls exist and have their fonts.
void fitCaptions(QWidget* window);

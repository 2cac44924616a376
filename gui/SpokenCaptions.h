// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Many captions of the forms carry blanks before or after their words to space them out on the form. A
// screen reader would read those blanks as part of the name (some speak or show each of them), so each
// label of the window whose caption is padded is named by its caption without them; the caption shown
// stays as it is. A label the form names itself, a picture, and a caption tied to a field (which names
// the field, not itself) keep what Qt makes of them. Call it once the captions are set: they do not
// change after that.
void speakCaptionsWithoutPadding(QWidget* window);

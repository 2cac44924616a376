// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/SpokenCaptions.h"

#include <QLabel>

void speakCaptionsWithoutPadding(QWidget* window)
{
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        // A name the form gave is kept, and a buddied caption names its field.
        if (!label->accessibleName().isEmpty() || label->buddy())
            continue;
        const QString caption = label->text();
        const QString words = caption.trimmed();
        // A caption with no blanks to trim gets no name of its own.
        if (words != caption)
            label->setAccessibleName(words);
    }
}

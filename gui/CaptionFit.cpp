// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/CaptionFit.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

QString withoutTrailingBlanks(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QSize neededBy(const QLabel* label)
{
    // A wrapping label keeps its width and grows only in height, to what its wrapped lines need at
    // that width.
    if (label->wordWrap())
        return {label->width(), label->heightForWidth(label->width())};
    // The label's own measure of its caption, less the blanks at its end.
    const QString text = label->text();
    const QFontMetrics metrics = label->fontMetrics();
    // The advance of the trailing blanks is taken off the size hint. With "Name:   " and blanks 3
    // px wide, the label needs 9 px less.
    const int padding =
        metrics.horizontalAdvance(text) - metrics.horizontalAdvance(withoutTrailingBlanks(text));
    const QSize hint = label->sizeHint();
    return {hint.width() - padding, hint.height()};
}

void growTo(QWidget* control, QSize needed)
{
    // expandedTo takes the larger of each dimension, so nothing shrinks, and resize runs only when
    // a side grew.
    const QSize grown = control->size().expandedTo(needed);
    if (grown != control->size())
        control->resize(grown);
}

} // namespace

void fitCaptions(QWidget* window)
{
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        // Empty labels and labels that show a picture are left as they are.
        if (label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        growTo(label, neededBy(label));
    }
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        // Of the buttons, only check boxes and radio buttons grow.
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            growTo(button, button->sizeHint());
    }
}

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QRect>
#include <QString>

// Whether a control stands where its form puts it; empty when it does, otherwise what differs. A
// caption (a label with text, a check box, a radio button) may have grown right and down to fit its
// caption in the faces at hand, so for those only the corner is exact and the size is the form's or
// more; every other control has exactly the form's geometry.
inline QString misplacement(const QWidget* control, QRect form)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    const bool grows = (label && !label->text().isEmpty()) || qobject_cast<const QCheckBox*>(control) ||
                       qobject_cast<const QRadioButton*>(control);
    const QRect actual = control->geometry();
    const bool placed = grows ? actual.topLeft() == form.topLeft() && actual.width() >= form.width() &&
                                    actual.height() >= form.height()
                              : actual == form;
    if (placed)
        return {};
    const auto text = [](QRect r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("%1 at %2, the form says %3%4")
        .arg(control->objectName(), text(actual), text(form),
             grows ? QStringLiteral(" or larger") : QString());
}

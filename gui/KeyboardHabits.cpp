// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/KeyboardHabits.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

bool isEnter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return modifiers == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

// Ctrl with Alt is AltGr on some keyboards, which types the third character of a key.
bool isAltWithACharacter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !key->text().isEmpty() && key->text().front().isPrint();
}

bool takesText(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

class KeyboardHabits : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (auto* button = qobject_cast<QPushButton*>(watched); button && isEnter(key)) {
            // On key down, as a default button takes Enter; a disabled button never has the focus.
            button->click();
            return true;
        }
        // Access keys are matched before a key reaches the focused control, so one that arrives here
        // chose nothing.
        if (isAltWithACharacter(key) && takesText(static_cast<QWidget*>(watched)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void followKeyboardHabits(QWidget* window)
{
    auto* habits = new KeyboardHabits(window);
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (qobject_cast<QPushButton*>(control) || takesText(control))
            control->installEventFilter(habits);
    }
}

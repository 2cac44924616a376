// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/ExportOptions.h"
#include "model/Myexceloperation.h"

#include "support/ModalWatcher.h"
#include "support/ProgramWindows.h"
#include "support/WebAddressRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// What a field shows: its text, and for a list the chosen item too.
QString shownBy(const QWidget* field)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(field))
        return QStringLiteral("%1 @%2").arg(combo->currentText()).arg(combo->currentIndex());
    return field->property("text").toString();
}

} // namespace

// The keyboard as the desktop the forms come from has it, in every window: Enter presses the focused
// push button, and Alt with a character is never typed into a field.
class TestKeyboardHabits : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;
    ExcelOp record;
    ModalWatcher watcher;
    WebAddressRecorder desktop;

    // The window, shown and active, with `control` focused; returns the widget the keys go to.
    QWidget* focus(const QString& window, const QString& control)
    {
        QWidget* shown = windows->window(window);
        if (!shown)
            return nullptr;
        // The options window's Update works only on a record.
        if (auto* options = dynamic_cast<TExportOptionForm*>(shown))
            options->bind(&record);
        shown->show();
        shown->activateWindow();
        if (!QTest::qWaitForWindowActive(shown))
            return nullptr;
        auto* widget = shown->findChild<QWidget*>(control);
        if (!widget)
            return nullptr;
        widget->setFocus(Qt::TabFocusReason);
        // An editable list hands the keys to its line.
        return QApplication::focusWidget();
    }

private Q_SLOTS:
    void init()
    {
        record.SetDefaults();
        windows = std::make_unique<ProgramWindows>();
    }
    void cleanup()
    {
        windows.reset();
        watcher.verifyNoneUnexpected();
        QVERIFY(desktop.take().isEmpty());
    }

    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        const auto rows = [](const char* window, const char* button) {
            for (const auto& [name, key, modifiers] :
                 {std::tuple{"Return", Qt::Key_Return, Qt::KeyboardModifiers()},
                  std::tuple{"keypad Enter", Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)},
                  std::tuple{"Space", Qt::Key_Space, Qt::KeyboardModifiers()}})
                QTest::addRow("%s %s %s", window, button, name)
                    << QString::fromLatin1(window) << QString::fromLatin1(button) << key << modifiers;
        };
        rows("donation", "btn1"); // Close, not the default button
        rows("export", "btn1");   // Update
        rows("export", "btn2");   // Close
        rows("about", "OKButton");
        rows("main", "btn3");
    }

    void keysPressTheFocusedButton()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QWidget* target = focus(window, button);
        QVERIFY(target);
        QCOMPARE(target->objectName(), button);
        QSignalSpy clicks(qobject_cast<QPushButton*>(target), &QPushButton::clicked);
        QTest::keyClick(target, key, modifiers);
        QCOMPARE(clicks.size(), 1);
    }

    void altWithACharacterTypesNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("main spoon, Alt+H") << "main"
                                           << "edt1" << Qt::Key_H;
        QTest::newRow("main spoon, Alt+Q, no access key") << "main"
                                                          << "edt1" << Qt::Key_Q;
        QTest::newRow("main volume, Alt+7") << "main"
                                            << "edt4" << Qt::Key_7;
        QTest::newRow("export title, Alt+T") << "export"
                                             << "edt5" << Qt::Key_T;
        QTest::newRow("export width, Alt+9") << "export"
                                             << "edt4" << Qt::Key_9;
        QTest::newRow("export editable list, Alt+5") << "export"
                                                     << "cbb1" << Qt::Key_5;
        QTest::newRow("export fixed list jumps to nothing, Alt+3") << "export"
                                                                   << "cbb2" << Qt::Key_3;
        QTest::newRow("export fixed list jumps to nothing, Alt+S") << "export"
                                                                   << "cbb4" << Qt::Key_S;
    }

    void altWithACharacterTypesNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(Qt::Key, key);
        QWidget* target = focus(window, field);
        QVERIFY(target);
        const QWidget* control = target->objectName() == field ? target : target->parentWidget();
        QCOMPARE(control->objectName(), field);
        const QString before = shownBy(control);
        QTest::keyClick(target, key, Qt::AltModifier);
        QTest::keyClick(target, key, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(shownBy(control), before);
        // Without Alt the same key still types; so does AltGr, which is Ctrl with Alt on some keyboards.
        QTest::keyClick(target, key);
        const QString typed = shownBy(control);
        QVERIFY(typed != before);
        if (qobject_cast<QLineEdit*>(target)) {
            QTest::keyClick(target, key, Qt::ControlModifier | Qt::AltModifier);
            QVERIFY(shownBy(control) != typed);
        }
    }
};

QTEST_MAIN(TestKeyboardHabits)
#include "tst_keyboardhabits.moc"

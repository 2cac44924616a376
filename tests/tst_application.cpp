// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"
#include "gui/ErrorReport.h"
#include "gui/ExportOptions.h"
#include "gui/Unit1.h"
#include "model/Exceptions.h"

#include "support/ModalWatcher.h"

#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <new>

using namespace Qt::StringLiterals;

namespace {

// Start-up with a seam: a test can make the creation of the forms fail.
class TestableApplication : public TApplication
{
public:
    using TApplication::TApplication;

    // Runs before the base start-up builds any form, so a throw from it leaves every form
    // uncreated.
    std::function<void()> beforeForms;
    // Runs once the base start-up has built the forms, so a throw from it happens while the main
    // window already exists.
    std::function<void()> afterForms;

protected:
    // The order hook, base, hook lets one test fail start-up before the forms and another after
    // them, with no other change to the start-up.
    void CreateForms() override
    {
        if (beforeForms)
            beforeForms();
        TApplication::CreateForms();
        if (afterForms)
            afterForms();
    }
};

// A widget whose mouse handler throws whatever the test gives it.
class ThrowingWidget : public QWidget
{
public:
    std::function<void()> onPress;

protected:
    // onPress must be set before the widget gets a press, since calling an empty std::function
    // throws std::bad_function_call.
    void mousePressEvent(QMouseEvent*) override { onPress(); }
};

// Set in main before qExec and pointing at the one application object for the whole run, so Run is
// called again by each test that starts up.
TestableApplication* app = nullptr;

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

    ModalWatcher watcher;

private Q_SLOTS:
    // Fails any test that leaves a box it did not collect through boxesDuring.
    void cleanup() { QVERIFY(watcher.take().isEmpty()); }

    // A full stop is added after a letter, digit, CJK character, slash or quote, but not after
    // punctuation, a blank, a control character or an empty message.
    void fullStopFollowsTheLastCharacter_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Floating point overflow"
                                << "Floating point overflow.";
        QTest::newRow("digit") << "value 5"
                               << "value 5.";
        QTest::newRow("CJK") << "白酒"
                             << "白酒.";
        QTest::newRow("slash") << "a/"
                               << "a/.";
        QTest::newRow("apostrophe quote") << "'' is not a valid integer value"
                                          << "'' is not a valid integer value.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("comma") << "a,"
                               << "a,";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        QTest::newRow("parenthesis") << "(a)"
                                     << "(a)";
        QTest::newRow("exclamation") << "a!"
                                     << "a!";
        QTest::newRow("blank") << "a "
                               << "a ";
        QTest::newRow("control") << "a\n"
                                 << "a\n";
        QTest::newRow("empty") << ""
                               << "";
    }

    void fullStopFollowsTheLastCharacter()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorBoxText(message), shown);
    }

    // A message quoting a pasted megabyte would take seconds to lay out and show a person one cut-off
    // line; the box keeps 400 characters at each end.
    void longMessageShowsOnlyItsEndsInTheBox_data()
    {
        // Messages up to 1000 characters are shown whole. Longer ones keep 400 characters at each
        // end around an ellipsis, then get the full stop rule.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString ellipsis = u"\u2026"_s;
        const QString tail = u"' is not a valid floating point value"_s;
        const QString emoji = u"\U0001F600"_s;

        QTest::newRow("1000 characters") << QString(1000, u'a') << QString(1000, u'a') + u"."_s;
        // 1001 characters is one past the limit: 400 + ellipsis + 400 + "." gives 802.
        QTest::newRow("1001 characters")
            << QString(1001, u'a') << QString(400, u'a') + ellipsis + QString(400, u'a') + u"."_s;
        // The kept tail is 399 a's and the message's own full stop, so no second stop is added.
        QTest::newRow("2000 characters ending in a full stop")
            << QString(1999, u'a') + u"."_s << QString(400, u'a') + ellipsis + QString(399, u'a') + u"."_s;
        // The head keeps the quote plus 399 nines. The tail keeps the last 400 characters: the
        // message's ending and 400 - tail.size() nines before it.
        QTest::newRow("a quoted megabyte")
            << u"'"_s + QString(1 << 20, u'9') + tail
            << u"'"_s + QString(399, u'9') + ellipsis + QString(400 - tail.size(), u'9') + tail + u"."_s;
        // The pair takes units 399 and 400, so a cut at 400 would split it. The head keeps the
        // whole pair and grows to 401 units.
        QTest::newRow("a pair of surrogates across the first cut")
            << QString(399, u'a') + emoji + QString(1000, u'b')
            << QString(399, u'a') + emoji + ellipsis + QString(400, u'b') + u"."_s;
        // The last 400 units would start at the low surrogate, so the tail takes the whole pair:
        // 401 units.
        QTest::newRow("a pair of surrogates across the second cut")
            << QString(1000, u'a') + emoji + QString(399, u'b')
            << QString(400, u'a') + ellipsis + emoji + QString(399, u'b') + u"."_s;
    }

    void longMessageShowsOnlyItsEndsInTheBox()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorBoxText(message), shown);
    }

    void exceptionLeavingAnEventHandlerIsReportedOnce_data()
    {
        QTest::addColumn<std::function<void()>>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("EOverflow") << std::function<void()>([] { throw EOverflow(); })
                                   << "Floating point overflow.";
        QTest::newRow("EConvertError")
            << std::function<void()>([] { throw EConvertError("'abc' is not a valid floating point value"); })
            << "'abc' is not a valid floating point value.";
        // A throw that is not an Exception, such as an int or a std::exception, gives one box with
        // empty text.
        QTest::newRow("not an Exception") << std::function<void()>([] { throw 42; }) << "";
        QTest::newRow("std::exception")
            << std::function<void()>([] { throw std::runtime_error("lost"); }) << "";
    }

    void exceptionLeavingAnEventHandlerIsReportedOnce()
    {
        QFETCH(std::function<void()>, fault);
        QFETCH(QString, text);
        ThrowingWidget widget;
        widget.onPress = fault;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        // One click must give exactly one box, with the program's title, the critical icon and
        // only an Ok button.
        const QList<SeenBox> boxes = watcher.boxesDuring([&] { QTest::mouseClick(&widget, Qt::LeftButton); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, text);
        QCOMPARE(boxes[0].title, u"Tolvane"_s);
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

        // The loop goes on: the next event is handled as usual.
        bool pressed = false;
        // Swapping the handler shows that the throw did not end the event loop or block later
        // presses.
        widget.onPress = [&] {
            pressed = true;
        };
        QTest::mouseClick(&widget, Qt::LeftButton);
        QVERIFY(pressed);
    }

    void failureWhileCreatingFormsShowsOneBoxAndEnds()
    {
        app->beforeForms = [] {
            throw EOverflow();
        };
        int result = -1;
        const QList<SeenBox> boxes = watcher.boxesDuring([&] { result = app->Run(); });
        // Cleared before the checks, because a failing QCOMPARE returns at once and would leave
        // the seam armed for later tests.
        app->beforeForms = nullptr;
        QCOMPARE(result, 0);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, u"Floating point overflow."_s);
        // Both form pointers stay null because the throw came before the base CreateForms.
        QCOMPARE(Form1, nullptr);
        QCOMPARE(ExportOptionForm, nullptr);
    }

    void everyWindowShowsTheProgramIconInEveryDrawnSize()
    {
        const QIcon icon = app->windowIcon();
        const QList<QSize> sizes = icon.availableSizes();
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
        // The 32-pixel image must match the bundled resource, not a scaled copy of another size.
        QCOMPARE(icon.pixmap(QSize(32, 32)).toImage(), QPixmap(":/icon/tolvane-32.png").toImage());
        const QWidget window;
        // A new widget shares the application icon's cache key, so windows with no icon of their
        // own show the program's icon.
        QCOMPARE(window.windowIcon().cacheKey(), icon.cacheKey());
    }

    // A failure once the main window exists: the one box, then no window left behind, and no pointer
    // to the destroyed window.
    void failureAfterTheMainWindowIsCreatedShowsOneBoxAndEnds_data()
    {
        QTest::addColumn<std::function<void()>>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("EOverflow") << std::function<void()>([] { throw EOverflow(); })
                                   << "Floating point overflow.";
        QTest::newRow("EConvertError")
            << std::function<void()>([] { throw EConvertError("''x'' is not a valid integer value"); })
            << "''x'' is not a valid integer value.";
        QTest::newRow("std::bad_alloc") << std::function<void()>([] { throw std::bad_alloc(); }) << "";
    }

    void failureAfterTheMainWindowIsCreatedShowsOneBoxAndEnds()
    {
        QFETCH(std::function<void()>, fault);
        QFETCH(QString, text);
        bool mainWindowExisted = false;
        app->afterForms = [&] {
            // Records whether the main window existed when the fault was thrown, so the test can
            // confirm the failure really came after it.
            mainWindowExisted = Form1 != nullptr;
            fault();
        };
        int result = -1;
        const QList<SeenBox> boxes = watcher.boxesDuring([&] { result = app->Run(); });
        app->afterForms = nullptr;
        QVERIFY(mainWindowExisted);
        QCOMPARE(result, 0);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, text);
        QCOMPARE(Form1, nullptr);
        // Checks that no QMainWindow is left among the top-level widgets, not only that Form1 was
        // reset to null.
        for (const QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<const QMainWindow*>(widget), "a main window outlived the failed start-up");
    }

    // The main window opens centred on the primary screen's free area, its frame counted, or where it is
    // larger than that area at the area's near edge. The export options window is made hidden, with no
    // record to write to, and belongs with the main window: shown, it opens over it. CTest runs this once
    // more under a window manager, which frames the windows only once they are on screen.
    void startUpShowsTheMainWindowCentredAndEndsWithZero()
    {
        QStringList faults;
        bool checked = false;
        // A zero-delay timer fires once Run's event loop is running and the forms exist. If Form1
        // is missing, quit lets Run return, and checked stays false so the test fails.
        QTimer::singleShot(0, this, [&] {
            if (!Form1)
                return app->quit();
            checked = true;
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            // Twice the distance between the centres, so half a pixel counts as 1.
            const auto placedAlong = [](int start, int length, int areaStart, int areaLength) {
                // Compares twice the centre offset, to stay in integers. Example: an area 0..1000
                // and a frame 401 long at 299 give 598 + 401 - 1000 = -1, a half pixel, so it
                // passes. A frame larger than the area must start at the area's start.
                return length >= areaLength ? start == areaStart
                                            : qAbs(2 * start + length - 2 * areaStart - areaLength) <= 1;
            };
            const auto centred = [&] {
                const QRect frame = Form1->frameGeometry();
                // Passes only once frameGeometry differs from geometry, that is, once a frame has
                // been added, so an unframed window is never taken as placed.
                return frame != Form1->geometry() &&
                       placedAlong(frame.x(), frame.width(), area.x(), area.width()) &&
                       placedAlong(frame.y(), frame.height(), area.y(), area.height());
            };
            // qWaitFor polls for up to 3000 ms, giving a window manager time to frame and place
            // the window.
            if (!Form1->isVisible() || !QTest::qWaitFor(centred, 3000))
                faults << u"the main window's frame is at %1,%2 %3x%4"_s.arg(Form1->frameGeometry().x())
                              .arg(Form1->frameGeometry().y())
                              .arg(Form1->frameGeometry().width())
                              .arg(Form1->frameGeometry().height());

            if (!ExportOptionForm || ExportOptionForm->isVisible()) {
                faults << u"the export options window is missing or shown"_s;
            } else {
                // findChild must find btn1 here, because the result is used without a null check.
                if (ExportOptionForm->findChild<QPushButton*>("btn1")->isEnabled())
                    faults << u"Update works with no record"_s;
                ExportOptionForm->show();
                const auto overTheMainWindow = [&] {
                    const QPoint offset =
                        ExportOptionForm->frameGeometry().center() - Form1->frameGeometry().center();
                    return ExportOptionForm->frameGeometry() != ExportOptionForm->geometry() &&
                           qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
                };
                if (!QTest::qWaitFor(overTheMainWindow, 3000))
                    faults << u"the export options window does not open over the main window"_s;
                // Hidden again so that closing Form1 ends the run with no extra window left open.
                ExportOptionForm->hide();
            }
            // The test relies on closing the main window to end the loop, so that Run returns 0.
            Form1->close();
        });
        QCOMPARE(app->Run(), 0);
        // Shows the timer reached the checks, not the early quit.
        QVERIFY(checked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }
};

int main(int argc, char* argv[])
{
    // The one application object, built before the test object, is shared by every test, including
    // the repeated Run calls.
    TestableApplication application(argc, argv);
    app = &application;
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"

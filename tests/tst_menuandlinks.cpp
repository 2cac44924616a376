// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/About.h"
#include "gui/DonationForm.h"
#include "gui/LinkLabel.h"
#include "gui/Unit1.h"

#include "support/LinkLook.h"
#include "support/ModalWatcher.h"
#include "support/WebAddressRecorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <memory>

namespace {

// The colour that restingLook is given for the link's resting look in every check here.
const QString black = QStringLiteral("#000000");

} // namespace

// Each test gets a freshly built and exposed main window. Modal windows are recorded by name and
// closed as they appear, and addresses handed to the desktop are collected, so a test can check
// exactly which dialogs appeared and which addresses went out.
class TestMenuAndLinks : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Calls onModalWindow with each modal window it sees; cleanup requires its take() to come back
    // empty.
    ModalWatcher watcher;
    // Collects each address handed to the desktop together with the window it was handed over for;
    // take() returns them as a list.
    WebAddressRecorder desktop;
    // The names of the modal windows seen: a dialog is gone by the time the test looks.
    QStringList modalWindows;

    LinkLabel* siteLink() const { return form->findChild<LinkLabel*>("rzfldsts2"); }

private Q_SLOTS:
    // The modal handler is installed before the window is built and shown, so a dialog opened
    // meanwhile is recorded and closed instead of blocking the test.
    void init()
    {
        // The result is dropped so that a test sees only the addresses handed over during its own
        // run.
        desktop.take();
        watcher.onModalWindow = [this](QWidget* window) {
            modalWindows.append(window->objectName());
            // Closing ends the dialog's modal run, so the code that opened it returns and the test
            // goes on.
            window->close();
        };
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // The window is destroyed while the handler is still set; only then are the handler and the
    // recorded names cleared for the next test.
    void cleanup()
    {
        form.reset();
        watcher.onModalWindow = nullptr;
        modalWindows.clear();
        QVERIFY(watcher.take().isEmpty());
    }

    void menuBarHoldsFileThenHelpWithFiveEntries()
    {
        // The bar holds exactly two top-level actions: File is a plain action with no menu, so
        // choosing it triggers it directly, and Help is a submenu.
        const QList<QAction*> top = form->menuBar()->actions();
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0]->objectName(), QStringLiteral("mniImportData1"));
        QCOMPARE(top[0]->text(), QStringLiteral("&File"));
        QCOMPARE(top[0]->menu(), nullptr);
        const QMenu* help = top[1]->menu();
        QVERIFY(help);
        QCOMPARE(help->objectName(), QStringLiteral("mniAbout1"));
        QCOMPARE(help->title(), QStringLiteral("&Help"));

        QStringList names, texts;
        for (const QAction* entry : help->actions()) {
            names << entry->objectName();
            texts << entry->text();
            QVERIFY(!entry->isSeparator());
            QVERIFY(!entry->isCheckable());
            // With no shortcut, an entry can be reached from the keyboard only through its access
            // key.
            QVERIFY(entry->shortcut().isEmpty());
            QVERIFY(entry->icon().isNull());
            QCOMPARE(entry->menu(), nullptr);
        }
        QCOMPARE(names,
                 QStringList({"mniAbout2", "mniDonation1", "mniVisitSite1", "mniHowtouse1", "mniCatalog1"}));
        // Each caption with the access key the menu gave it: the first key no entry above has taken.
        QCOMPARE(texts, QStringList({"&About", "&Donation(捐助)", "访问 &www.example.org",
                                     "使用帮助 &How to use?", "&Catalog(www.example.org)"}));
    }

    void fileEntryDoesNothingWhenChosen()
    {
        // A handler would run within trigger() or, for a dialog, from the events posted meanwhile, and the
        // dialog would be shown and closed by the watcher.
        form->findChild<QAction*>("mniImportData1")->trigger();
        QCoreApplication::sendPostedEvents();
        // Both lists must stay empty: no address went to the desktop and no modal window appeared.
        QVERIFY(desktop.take().isEmpty());
        QVERIFY(modalWindows.isEmpty());
    }

    // Alt with a menu's key opens it even while the spoon field has the focus, and types nothing there;
    // inside the open menu the entry's key alone chooses it.
    void helpEntriesAnswerTheirAccessKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("address");
        // An empty dialog name means no modal window is expected, and an empty address means
        // nothing is handed to the desktop; the web entries open no dialog and the dialog entries
        // hand over no address.
        QTest::newRow("A: About") << Qt::Key_A << "AboutBox" << QString();
        QTest::newRow("D: Donation") << Qt::Key_D << "DonationBox" << QString();
        QTest::newRow("W: the site") << Qt::Key_W << QString() << "http://www.example.org";
        QTest::newRow("H: how to use") << Qt::Key_H << QString() << "http://www.example.org";
        QTest::newRow("C: the catalog") << Qt::Key_C << QString() << "http://www.example.org/?page_id=10";
    }

    void helpEntriesAnswerTheirAccessKeys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, dialog);
        QFETCH(QString, address);
        auto* spoon = form->findChild<QLineEdit*>("edt1");
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        spoon->setFocus();
        // H is the access key of Help in the menu bar, so Alt+H opens that menu while the focused
        // field keeps its text.
        QTest::keyClick(spoon, Qt::Key_H, Qt::AltModifier);
        QCOMPARE(spoon->text(), QStringLiteral("1"));
        auto* help = form->findChild<QMenu*>("mniAbout1");
        // The menu opens through the event loop, so the check is retried until it is visible; as
        // the active popup it then receives the next key.
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), help);

        // The plain key, without Alt, picks the entry whose access key it is and closes the menu.
        QTest::keyClick(help, key);
        QVERIFY(!help->isVisible());
        // A dialog opens once the key's handling has returned.
        QTRY_COMPARE(modalWindows, dialog.isEmpty() ? QStringList() : QStringList{dialog});
        const QList<WebAddressRecorder::HandedOver> handedOver = desktop.take();
        // Exactly one address for a web entry, and none for a dialog entry.
        QCOMPARE(handedOver.size(), address.isEmpty() ? 0 : 1);
        if (!address.isEmpty())
            QCOMPARE(handedOver[0].address, address);
        QCOMPARE(spoon->text(), QStringLiteral("1"));
    }

    // File has no submenu, so Alt+F triggers its action straight away: no popup opens, no dialog
    // appears and no address goes out.
    void altFChoosesFileWhichDoesNothing()
    {
        auto* spoon = form->findChild<QLineEdit*>("edt1");
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        spoon->setFocus();
        // Set by the lambda connected below, which shows the action fired even though it has no
        // visible effect.
        bool chosen = false;
        connect(form->findChild<QAction*>("mniImportData1"), &QAction::triggered, this,
                [&] { chosen = true; });
        QTest::keyClick(spoon, Qt::Key_F, Qt::AltModifier);
        QVERIFY(chosen);
        QCOMPARE(spoon->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY(modalWindows.isEmpty());
        QVERIFY(desktop.take().isEmpty());
    }

    void helpEntriesShowTheirDialogOverTheWindow_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("mniAbout2") << "mniAbout2"
                                   << "AboutBox";
        QTest::newRow("mniDonation1") << "mniDonation1"
                                      << "DonationBox";
    }

    void helpEntriesShowTheirDialogOverTheWindow()
    {
        QFETCH(QString, entry);
        QFETCH(QString, dialog);
        // Filled in by this test's own handler, which replaces the one from init and also keeps
        // the dialog's parent before closing it.
        QWidget* owner = nullptr;
        watcher.onModalWindow = [&](QWidget* window) {
            modalWindows.append(window->objectName());
            owner = window->parentWidget();
            window->close();
        };
        // Choosing the entry returns before the dialog's modal run starts, so that whoever chose it, a
        // screen reader included, is answered while the dialog is open; the dialog follows at once.
        form->findChild<QAction*>(entry)->trigger();
        // Right after trigger() no modal window has been seen and neither dialog pointer is set
        // yet, so the dialog is built only after control returns.
        QVERIFY(modalWindows.isEmpty());
        QVERIFY(!AboutBox && !DonationBox);
        QTRY_COMPARE(modalWindows, QStringList{dialog});
        // Its parent is the main window, which is what puts it over that window.
        QCOMPARE(owner, form.get());
        QVERIFY(desktop.take().isEmpty());
    }

    // Each control of the main window hands exactly its own address to the desktop, for the main window.
    void webEntriesAndTheSiteLinkHandOverTheirAddress_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("address");
        // The menu entries hand over addresses with a scheme; the status bar link hands over its
        // address with none.
        QTest::newRow("mniVisitSite1") << "mniVisitSite1"
                                       << "http://www.example.org";
        QTest::newRow("mniHowtouse1") << "mniHowtouse1"
                                      << "http://www.example.org";
        QTest::newRow("mniCatalog1") << "mniCatalog1"
                                     << "http://www.example.org/?page_id=10";
        QTest::newRow("rzfldsts2 without a scheme") << "rzfldsts2"
                                                    << "www.example.org";
    }

    void webEntriesAndTheSiteLinkHandOverTheirAddress()
    {
        QFETCH(QString, control);
        QFETCH(QString, address);
        // Menu entries are actions and are triggered; the link pane is not an action, so it is
        // clicked with the left button instead.
        if (auto* entry = form->findChild<QAction*>(control))
            entry->trigger();
        else
            QTest::mouseClick(form->findChild<QWidget*>(control), Qt::LeftButton);
        const QList<WebAddressRecorder::HandedOver> handedOver = desktop.take();
        QCOMPARE(handedOver.size(), 1);
        QCOMPARE(handedOver[0].address, address);
        QCOMPARE(handedOver[0].owner, form.get());
        QVERIFY(modalWindows.isEmpty());
    }

    void statusBarPanesSitSideBySide_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("family");
        // The panes abut: each left edge is the previous pane's left plus its width, so 0 plus 93
        // gives 93, and 93 plus 167 gives 260.
        QTest::newRow("rzfldsts3") << "rzfldsts3" << 0 << 93 << "  某某博士"
                                   << "Tahoma";
        QTest::newRow("rzfldsts1") << "rzfldsts1" << 93 << 167 << "  Welcome to my Website :      "
                                   << "MS Sans Serif";
        QTest::newRow("rzfldsts2") << "rzfldsts2" << 260 << 111 << " www.example.org       "
                                   << "MS Sans Serif";
    }

    void statusBarPanesSitSideBySide()
    {
        QFETCH(QString, pane);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(QString, caption);
        QFETCH(QString, family);
        const auto* label = form->statusBar()->findChild<QLabel*>(pane);
        QVERIFY(label);
        // A direct child of the status bar, so x() is measured from the bar's left edge.
        QCOMPARE(label->parentWidget(), form->statusBar());
        QCOMPARE(label->x(), left);
        // A pane grows to the right where its caption needs more room in the face at hand.
        QVERIFY2(label->width() >= width, qPrintable(QString::number(label->width())));
        // However wide it grows, the pane must stay within the status bar.
        QVERIFY(form->statusBar()->rect().contains(label->geometry()));
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->font().family(), family);
        QCOMPARE(label->font().pointSize(), 8);
        QVERIFY(label->font().bold());
        QVERIFY(label->toolTip().isEmpty());
    }

    // The two panes that are not links keep their text colour and stay without underline when the
    // pointer rests on them or clicks them, and they hand nothing to the desktop.
    void plainPanesIgnoreTheMouse()
    {
        for (const char* name : {"rzfldsts3", "rzfldsts1"}) {
            auto* pane = form->findChild<QLabel*>(name);
            // Taken before the pointer arrives, so any change from hovering or clicking would show
            // in the comparison.
            const QColor colour = pane->palette().color(pane->foregroundRole());
            movePointer(pane, pane->rect().center());
            QTest::mouseClick(pane, Qt::LeftButton);
            QCOMPARE(pane->palette().color(pane->foregroundRole()), colour);
            QVERIFY(!pane->font().underline());
        }
        QVERIFY(desktop.take().isEmpty());
    }

    void siteLinkLooksLikeALinkOnEveryMoveAndRestsOnLeave()
    {
        LinkLabel* link = siteLink();
        // At rest the link shows the look built from black, with the plain arrow cursor and no
        // tooltip.
        QCOMPARE(lookOf(link), restingLook(black));
        QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(link->toolTip().isEmpty());

        // The hover style is set whole: a style given elsewhere does not survive it.
        QFont styled = link->font();
        styled.setItalic(true);
        styled.setStrikeOut(true);
        link->setFont(styled);
        movePointer(link, QPoint(5, 5));
        QCOMPARE(lookOf(link), hoverLook);
        movePointer(link, QPoint(60, 12));
        QCOMPARE(lookOf(link), hoverLook);

        // Not only entering: any move over the link shows the hover look again.
        link->showResting();
        movePointer(link, QPoint(61, 12));
        QCOMPARE(lookOf(link), hoverLook);

        // Moving onto the neighbouring pane leaves the link, which must return it to the resting
        // look.
        movePointer(form->findChild<QWidget*>("rzfldsts1"), QPoint(5, 5));
        QCOMPARE(lookOf(link), restingLook(black));
        QVERIFY(desktop.take().isEmpty());
    }

    // A click after hovering hands over one address and leaves the hover look as it was.
    void clickOpensWithoutChangingTheLook()
    {
        LinkLabel* link = siteLink();
        movePointer(link, QPoint(20, 10));
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(lookOf(link), hoverLook);
        QCOMPARE(desktop.take().size(), 1);
    }

    // A right click does not open the link, nor does a left press on the link released 40 pixels
    // past its right edge.
    void onlyALeftReleaseOnTheLinkOpens()
    {
        LinkLabel* link = siteLink();
        QTest::mouseClick(link, Qt::RightButton);
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 40, 10));
        QVERIFY(desktop.take().isEmpty());
    }
};

QTEST_MAIN(TestMenuAndLinks)
#include "tst_menuandlinks.moc"

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/ExportOptions.h"
#include "gui/Unit1.h"
#include "gui/WindowPlacement.h"

#include <QScreen>
#include <QTest>

// Where a frame goes to be centred on what it opens over and stay inside the free part of its screen.
// Each row works the corner out by hand: centred, corner = start + (room - size) / 2, rounded down; then
// moved in from the area's far edge, and last from its near edge.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameIsCentredAndKeptInsideTheFreeArea_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("corner");

        const QRect screen(0, 0, 1280, 1024);
        // On a screen of its own: (1280 - 400) / 2 = 440, (1024 - 300) / 2 = 362.
        QTest::newRow("on a bare screen") << QSize(400, 300) << screen << screen << QPoint(440, 362);
        // 879 and 723 to spare: the odd pixel goes right and below.
        QTest::newRow("odd room to spare") << QSize(401, 301) << screen << screen << QPoint(439, 361);
        // A 30-pixel panel along the top leaves 0,30 1280 x 994: 30 + (994 - 300) / 2 = 377.
        const QRect belowTopPanel(0, 30, 1280, 994);
        QTest::newRow("panel along the top")
            << QSize(400, 300) << belowTopPanel << belowTopPanel << QPoint(440, 377);
        // A 48-pixel dock on the left leaves 48,0 1232 x 1024: 48 + (1232 - 400) / 2 = 464.
        const QRect besideLeftDock(48, 0, 1232, 1024);
        QTest::newRow("dock on the left")
            << QSize(400, 300) << besideLeftDock << besideLeftDock << QPoint(464, 362);
        // Larger than the free area both ways: its top left corner.
        QTest::newRow("larger than the screen")
            << QSize(1500, 1200) << belowTopPanel << belowTopPanel << QPoint(0, 30);
        // Wider only: left edge, centred down (30 + (994 - 300) / 2 = 377).
        QTest::newRow("wider than the screen")
            << QSize(1500, 300) << belowTopPanel << belowTopPanel << QPoint(0, 377);

        // Over an owner: 100,100 200 x 100, frame 400 x 300 is 200 and 200 larger: 100 - 100, 100 - 100.
        QTest::newRow("larger than its owner")
            << QSize(400, 300) << QRect(100, 100, 200, 100) << screen << QPoint(0, 0);
        // 201 larger across: -100.5 rounds down to -101 (centre half a pixel left), then in to the edge.
        QTest::newRow("odd larger than its owner, at the desktop's edge")
            << QSize(401, 100) << QRect(50, 500, 200, 100) << screen << QPoint(0, 500);
        QTest::newRow("odd larger than its owner, away from the edges")
            << QSize(401, 100) << QRect(300, 500, 200, 100) << screen << QPoint(199, 500);
        // Owner near the right edge: centred at 1000 + (400 - 600) / 2 = 900 would end at 1500; the frame
        // ends at 1280 instead: 680. Down: 100 + (300 - 400) / 2 = 50.
        QTest::newRow("owner near the right edge")
            << QSize(600, 400) << QRect(1000, 100, 400, 300) << screen << QPoint(680, 50);
        // Owner partly above the screen: -200 + (300 - 100) / 2 = -100 comes down to the top edge, and
        // under a top panel to the panel's edge.
        QTest::newRow("owner partly above the screen")
            << QSize(200, 100) << QRect(100, -200, 400, 300) << screen << QPoint(200, 0);
        QTest::newRow("owner partly under the top panel")
            << QSize(200, 100) << QRect(100, -200, 400, 300) << belowTopPanel << QPoint(200, 30);
        // Owner straddling into a second screen on the right: the frame stays on the owner's screen,
        // 1100 + 50 = 1150 would end at 1450, so it ends at 1280: 980.
        QTest::newRow("owner straddling two screens")
            << QSize(300, 200) << QRect(1100, 100, 400, 300) << screen << QPoint(980, 150);

        // Screens beside and above the first, with the task bar along the bottom of a second screen.
        const QRect rightScreen(1280, 0, 1920, 1040);
        QTest::newRow("second screen on the right")
            << QSize(800, 600) << rightScreen << rightScreen << QPoint(1280 + 560, 220);
        const QRect leftScreen(-1920, 0, 1920, 1080);
        QTest::newRow("second screen on the left")
            << QSize(800, 600) << leftScreen << leftScreen << QPoint(-1920 + 560, 240);
        const QRect upperScreen(0, -1080, 1920, 1080);
        QTest::newRow("second screen above")
            << QSize(800, 600) << upperScreen << upperScreen << QPoint(560, -1080 + 240);
        QTest::newRow("larger than the screen on the left")
            << QSize(2000, 1200) << leftScreen << leftScreen << QPoint(-1920, 0);
    }

    void frameIsCentredAndKeptInsideTheFreeArea()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, over);
        QFETCH(QRect, area);
        QFETCH(QPoint, corner);
        QCOMPARE(centredFrameCorner(frame, over, area), corner);
    }

    // On two screens side by side, as CTest sets the offscreen platform up (support/two-screens.json):
    // 0,0 1280 x 1024, the primary, and 1280,0 1024 x 768 on its right.
    void windowsOpenOnTheirOwnersScreenAndStayOnIt()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("needs two screens: QT_QPA_PLATFORM=offscreen:configfile=tests/support/two-screens.json");
        const QRect left = screens[0]->availableGeometry();
        const QRect right = screens[1]->availableGeometry();
        QCOMPARE(QGuiApplication::primaryScreen(), screens[0]);

        // With no owner, the main window opens on the primary screen, its frame centred there.
        TForm1 main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QTRY_VERIFY(main.frameGeometry() != main.geometry());
        QVERIFY(left.contains(main.frameGeometry()));
        const QPoint offset = main.frameGeometry().center() - left.center();
        QVERIFY2(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1,
                 qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));

        // Moved to straddle the two, its centre 100 pixels into the right screen, it belongs to that one.
        // Centred over it, the options window, some 460 wide, would reach back onto the left screen by
        // about 130 pixels; it stops at the right screen's edge instead.
        main.move(right.left() + 100 - main.frameGeometry().width() / 2, right.top() + 20);
        QTRY_COMPARE(main.screen(), screens[1]);
        TExportOptionForm options(&main);
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        QTRY_VERIFY(options.frameGeometry() != options.geometry());
        QCOMPARE(options.frameGeometry().left(), right.left());
        QVERIFY(right.contains(options.frameGeometry()));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"

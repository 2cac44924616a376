// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/About.h"
#include "gui/LinkLabel.h"
#include "gui/ModalForm.h"
#include "gui/Unit1.h"
#include "model/Exceptions.h"

#include "support/FormPlace.h"
#include "support/LinkLook.h"
#include "support/ModalBoxTest.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>

#include <memory>

// The box global is passed by reference to the base, which reads it on every check, and the box's
// show function is passed so the base can open the box the way the program does.
class TestAbout : public QObject, public ModalBoxTest<TAboutBox>
{
    Q_OBJECT

public:
    // AboutBox is bound by reference, so the base sees the global's value at each check, not its
    // value now.
    TestAbout() : ModalBoxTest(AboutBox, ShowAboutBox) {}

private Q_SLOTS:
    // QtTest runs init before and cleanup after each test function and each data row, so every
    // test gets an open owner and a final check for leftover boxes and addresses.
    void init() { owner.open(); }

    void cleanup() { closeOwnerAndVerifyNothingLeft(); }

    void boxHasAFixedClientAreaAndItsTitle()
    {
        // Constructed directly, not through ShowAboutBox, so the global stays null and the box is
        // destroyed at the end of the test, before cleanup checks the global.
        TAboutBox box(owner.get());
        QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        // Equal minimum and maximum sizes make the box's client area fixed at 641×551.
        QCOMPARE(box.size(), QSize(641, 551));
        QCOMPARE(box.minimumSize(), box.size());
        QCOMPARE(box.maximumSize(), box.size());
        QCOMPARE(box.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(box.font().pointSize(), 8);

        const auto* panel = box.findChild<QFrame*>("Panel1");
        QCOMPARE(panel->parentWidget(), &box);
        // The panel ends at x 633 and y 513, leaving an 8-pixel right margin and a 6-pixel gap
        // above the OK button at y 519.
        QCOMPARE(panel->geometry(), QRect(10, 8, 623, 505));
        QCOMPARE(panel->frameShape(), QFrame::Box);
        QCOMPARE(panel->frameShadow(), QFrame::Raised);

        const auto* ok = box.findChild<QPushButton*>("OKButton");
        QCOMPARE(ok->parentWidget(), &box);
        // The button is centred: 283 + 76 / 2 = 321 against half the box width, 320.5.
        QCOMPARE(ok->geometry(), QRect(283, 519, 76, 25));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
    }

    // Every caption of the panel, where it stands and how it is drawn.
    void labelsShowTheirCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("wraps");
        // The defaults are 9 points, black and no wrapping, so rows name only what differs, such
        // as the 12-point title.
        const auto row = [](const char* name, QRect geometry, const QString& caption, int points = 9,
                            const char* colour = "#000000", bool wraps = false) {
            QTest::newRow(name) << QString::fromLatin1(name) << geometry << caption << points
                                << QString::fromLatin1(colour) << wraps;
        };
        // Captions are compared with their trailing blanks exactly as set, so trimming them would
        // fail these rows.
        row("lbl2", {155, 12, 199, 20}, "Tolvane         ", 12);
        row("lbl3", {155, 46, 77, 13}, "Version: 1.0  ");
        row("lbl4", {155, 69, 99, 13}, "Developer :        ");
        row("lbl17", {227, 69, 180, 13}, "Dr. X. Sample (某某博士)    ", 9, "#000080");
        row("Comments", {155, 101, 165, 26}, "E-mail : developer@example.org   ", 9, "#000000", true);
        row("lbl8", {155, 124, 87, 13}, "QQ : 00000 (fake)");
        row("lbl7", {155, 147, 97, 13}, "Website (网站) : ", 9, "#000000", true);
        row("lbl6", {262, 147, 124, 13}, "http://www.example.org");
        row("lbl13", {155, 170, 77, 13}, "Catalog :    ", 9, "#000000", true);
        row("lbl14", {262, 170, 203, 13}, "http://www.example.org/?page_id=10");
        row("lbl10", {155, 193, 106, 26}, "Donation (捐助) :    ", 9, "#000000", true);
        row("lbl11", {262, 193, 217, 13}, "http://www.example.org/?page_id=20");
        // The WeChat caption ends in 22 blanks, built with QString(22, ' ') rather than typed.
        row("lbl12", {155, 216, 303, 26},
            "WeChat Subscription (微信订阅号): tolvane-placeholder" + QString(22, ' '), 9, "#000000", true);
        row("lbl5", {155, 479, 90, 13}, "欢迎关注：      ", 9, "#800080");
        row("lbl9", {231, 479, 106, 13}, "www.example.org !!! ", 9, "#800080");
    }

    void labelsShowTheirCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(int, points);
        QFETCH(QString, colour);
        QFETCH(bool, wraps);
        TAboutBox box(owner.get());
        const auto* label = box.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Panel1"));
        QCOMPARE(misplacement(label, geometry), QString());
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(label->font().pointSize(), points);
        QCOMPARE(lookOf(label), restingLook(colour));
        QCOMPARE(label->wordWrap(), wraps);
    }

    void picturesFillTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("picture");
        QTest::newRow("img1") << "img1" << QRect(26, 16, 100, 100) << ":/about/program.png";
        QTest::newRow("img2") << "img2" << QRect(227, 243, 185, 177) << ":/about/wechat-qr.png";
        QTest::newRow("img3") << "img3" << QRect(155, 426, 246, 42) << ":/about/thanks.png";
    }

    void picturesFillTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, picture);
        TAboutBox box(owner.get());
        const auto* label = box.findChild<QLabel*>(name);
        QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Panel1"));
        QCOMPARE(label->geometry(), geometry);
        QVERIFY(label->hasScaledContents());
        // The resource must load, or the next comparison could pass with two null images.
        QVERIFY(!QPixmap(picture).isNull());
        // Compared as images, pixel by pixel; scaling to the label's size happens only when
        // painting, so the stored pixmap matches the resource.
        QCOMPARE(label->pixmap().toImage(), QPixmap(picture).toImage());
    }

    void onlyTheQrCodeHasATooltip()
    {
        TAboutBox box(owner.get());
        QCOMPARE(box.findChild<QLabel*>("img2")->toolTip(), QStringLiteral("扫描二维码关注微信公众号"));
        QVERIFY(box.toolTip().isEmpty());
        // Every descendant is checked, so a tooltip on any widget other than img2, label or not,
        // fails with that widget's name.
        for (const QWidget* widget : box.findChildren<QWidget*>())
            if (widget->objectName() != QLatin1String("img2"))
                QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
    }

    // Each link hands exactly its own address to the desktop, with the box as the owner window.
    void linksHandOverTheirAddress_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        QTest::newRow("lbl6 home page as bare host") << "lbl6"
                                                     << "www.example.org";
        QTest::newRow("lbl14 catalog") << "lbl14"
                                       << "http://www.example.org/?page_id=10";
        QTest::newRow("lbl11 donation") << "lbl11"
                                        << "http://www.example.org/?page_id=20";
        QTest::newRow("lbl9 site") << "lbl9"
                                   << "www.example.org";
    }

    void linksHandOverTheirAddress()
    {
        QFETCH(QString, link);
        QFETCH(QString, address);
        TAboutBox box(owner.get());
        // Shown with show() rather than ShowAboutBox so the test keeps control, and waited on
        // until exposed so the click lands on a window that is on screen.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(box.findChild<LinkLabel*>(link), Qt::LeftButton);
        const QList<WebAddressRecorder::HandedOver> handedOver = desktop.take();
        // One click must hand over exactly one address.
        QCOMPARE(handedOver.size(), 1);
        QCOMPARE(handedOver[0].address, address);
        // The owner is the box itself, not the main window beneath it.
        QCOMPARE(handedOver[0].owner, &box);
    }

    void linksTurnBlueUnderThePointerAndRestInTheirColour_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("resting");
        QTest::newRow("lbl6") << "lbl6"
                              << "#000000";
        QTest::newRow("lbl14") << "lbl14"
                               << "#000000";
        QTest::newRow("lbl11") << "lbl11"
                               << "#000000";
        QTest::newRow("lbl9 purple") << "lbl9"
                                     << "#800080";
    }

    void linksTurnBlueUnderThePointerAndRestInTheirColour()
    {
        QFETCH(QString, link);
        QFETCH(QString, resting);
        // Held in a unique_ptr so it can be replaced partway through.
        auto box = std::make_unique<TAboutBox>(owner.get());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        auto* label = box->findChild<LinkLabel*>(link);
        // Two points inside the link, near its start and further along, must both show the hover
        // look.
        movePointer(label, QPoint(4, 4));
        QCOMPARE(lookOf(label), hoverLook);
        movePointer(label, QPoint(30, 6));
        QCOMPARE(lookOf(label), hoverLook);
        // Off the link onto the bare panel, left of every caption.
        movePointer(box->findChild<QWidget*>("Panel1"), QPoint(140, 300));
        QCOMPARE(lookOf(label), restingLook(resting));

        // A box left while a link was hovered does not pass the look on to the next one.
        movePointer(label, QPoint(4, 4));
        // The new box is built before the assignment destroys the old one, whose link is still
        // under the pointer.
        box = std::make_unique<TAboutBox>(owner.get());
        QCOMPARE(lookOf(box->findChild<LinkLabel*>(link)), restingLook(resting));
        // Hovering and moving the pointer must not hand any address over; only a click does.
        QVERIFY(desktop.take().isEmpty());
    }

    // Opens the box twice through ShowAboutBox and checks the global, parent, destruction and
    // centring each time.
    void boxExistsOnlyWhileShownCentredOverItsOwner() { verifyBoxExistsOnlyWhileShownCentredOverItsOwner(); }

    void failureWhileShowingDestroysTheBoxAndReachesTheCaller()
    {
        // The modal-form hook throws EOverflow from inside ShowAboutBox while the box is up.
        verifyFailureWhileShowingDestroysTheBoxAndReachesTheCaller();
    }

    void boxCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("throughOk");
        QTest::addColumn<int>("result");
        // Return goes through OK because OK is the default button; a title-bar close goes through
        // QDialog's close handling, which rejects without clicking OK.
        QTest::newRow("Enter presses OK") << "enter" << true << int(QDialog::Accepted);
        QTest::newRow("click on OK") << "click" << true << int(QDialog::Accepted);
        QTest::newRow("title-bar close") << "close" << false << int(QDialog::Rejected);
    }

    void boxCloses()
    {
        QFETCH(QString, how);
        QFETCH(bool, throughOk);
        QFETCH(int, result);
        bool okClicked = false;
        bool hidden = false;
        // -1 is neither QDialog result, so a callback that never ran fails the comparison.
        int shownResult = -1;
        showBox([&](TAboutBox* box) {
            auto* ok = box->findChild<QPushButton*>("OKButton");
            connect(ok, &QPushButton::clicked, this, [&] { okClicked = true; });
            // OK's clicked signal is connected before any of the three actions, so okClicked tells
            // whether the box was closed through OK.
            if (how == "enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (how == "click")
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                box->close();
            // Recorded inside the callback because showBox rejects a box still visible and the box
            // is destroyed once closed, so its result cannot be read afterwards.
            hidden = !box->isVisible();
            shownResult = box->result();
        });
        QVERIFY(hidden);
        QCOMPARE(okClicked, throughOk);
        QCOMPARE(shownResult, result);
    }
};

// QTEST_MAIN builds the application object and runs every private slot except init and cleanup as
// a test, with each _data slot supplying the rows of its test.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/DonationForm.h"
#include "gui/LinkLabel.h"
#include "gui/ModalForm.h"
#include "gui/Unit1.h"
#include "model/Exceptions.h"

#include "support/FormPlace.h"
#include "support/LinkLook.h"
#include "support/ModalBoxTest.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTest>

#include <memory>

// Each test works through ModalBoxTest, set up here with DonationBox and ShowDonationBox; owner,
// desktop, showBox and the shared verify routines used below are not declared in this class.
class TestDonationForm : public QObject, public ModalBoxTest<TDonationBox>
{
    Q_OBJECT

public:
    TestDonationForm() : ModalBoxTest(DonationBox, ShowDonationBox) {}

private Q_SLOTS:
    // Opening the owner before every test gives each box a parent window to be built on and
    // centred over.
    void init() { owner.open(); }

    // Closing the owner after every test and checking that nothing is left means a box leaked by
    // one test fails that test and not a later one.
    void cleanup() { closeOwnerAndVerifyNothingLeft(); }

    void boxHasAFixedClientAreaAndOnlyACloseButton()
    {
        TDonationBox box(owner.get());
        QCOMPARE(box.objectName(), QStringLiteral("DonationBox"));
        QCOMPARE(box.windowTitle(), QStringLiteral("Donation (捐助)"));
        // Minimum and maximum equal to the size leave the box no room to be resized.
        QCOMPARE(box.size(), QSize(651, 463));
        QCOMPARE(box.minimumSize(), box.size());
        QCOMPARE(box.maximumSize(), box.size());
        QCOMPARE(box.font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(box.font().pointSize(), 8);
        // Qt adds the system menu hint itself: some platforms draw the close button only with it.
        const Qt::WindowFlags flags = box.windowFlags();
        // Only the window type bits are masked out and compared, so other hints may be added
        // without failing this check.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
        QVERIFY(!(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)));
    }

    // Every control, where it stands and what it says; the pictures fill their places.
    void controlsStandInTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("picture");
        // Caption and picture may be empty; an empty one skips its check, so panels and the
        // pictures are not checked for text.
        const auto row = [](const char* name, const char* parent, QRect geometry, const QString& caption,
                            const QString& picture = {}) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << geometry
                                << caption << picture;
        };
        row("img2", "DonationBox", {81, 13, 162, 57}, {}, ":/donation/pay-left.png");
        row("img4", "DonationBox", {396, 13, 177, 57}, {}, ":/donation/pay-right.png");
        row("pnl1", "DonationBox", {20, 80, 300, 300}, {});
        row("img1", "pnl1", {1, 1, 298, 298}, {}, ":/donation/qr-left.png");
        row("pnl2", "DonationBox", {341, 80, 300, 300}, {});
        row("img3", "pnl2", {1, 1, 298, 298}, {}, ":/donation/qr-right.png");
        row("lbl10", "DonationBox", {21, 389, 106, 26}, "Donation (捐助) :    ");
        row("lbl11", "DonationBox", {21, 407, 217, 13}, "http://www.example.org/?page_id=20");
        row("btn1", "DonationBox", {288, 426, 75, 25}, "Close");
    }

    void controlsStandInTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, picture);
        TDonationBox box(owner.get());
        // findChild searches all descendants, so img1 and img3 are found inside their panels, and
        // the parent check then proves that nesting.
        const auto* control = box.findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        // misplacement gives an empty string when the control stands where it should; otherwise
        // the string shown by QCOMPARE tells how it is off.
        QCOMPARE(misplacement(control, geometry), QString());
        if (!caption.isEmpty())
            QCOMPARE(control->property("text").toString(), caption);
        if (!picture.isEmpty()) {
            const auto* label = qobject_cast<const QLabel*>(control);
            QVERIFY(label->hasScaledContents());
            // The resource must load first: two null pixmaps would compare equal and let a missing
            // picture pass.
            QVERIFY(!QPixmap(picture).isNull());
            QCOMPARE(label->pixmap().toImage(), QPixmap(picture).toImage());
        }
    }

    void captionsAreBoldAndQrPanelsHaveOneRaisedLine()
    {
        TDonationBox box(owner.get());
        for (const char* name : {"lbl10", "lbl11"}) {
            const auto* label = box.findChild<QLabel*>(name);
            QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(label->font().pointSize(), 9);
            QCOMPARE(lookOf(label), restingLook("#000000"));
        }
        // Only lbl10 is checked for word wrap; lbl11 is left as it is.
        QVERIFY(box.findChild<QLabel*>("lbl10")->wordWrap());
        for (const char* name : {"pnl1", "pnl2"}) {
            const auto* panel = box.findChild<QFrame*>(name);
            QCOMPARE(panel->frameShadow(), QFrame::Raised);
            QCOMPARE(panel->frameWidth(), 1);
        }
    }

    void onlyTheQrCodesHaveATooltip()
    {
        TDonationBox box(owner.get());
        const QString thanks = QStringLiteral("欢迎给我捐助，www.example.org坚持分享知识，分享免费软件。");
        QVERIFY(box.toolTip().isEmpty());
        // Every descendant is walked, so a tooltip on any control other than the two codes fails,
        // as does a missing one on either code.
        for (const QWidget* widget : box.findChildren<QWidget*>()) {
            const bool qrCode = widget->objectName() == "img1" || widget->objectName() == "img3";
            QCOMPARE(widget->toolTip(), qrCode ? thanks : QString());
        }
    }

    void linkHandsOverTheDonationPageWithTheBoxAsOwner()
    {
        TDonationBox box(owner.get());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(box.findChild<LinkLabel*>("lbl11"), Qt::LeftButton);
        // take() empties the recorder, so exactly one handover proves the click sent the page
        // once; its owner must be the box itself, not the owner window.
        const QList<WebAddressRecorder::HandedOver> handedOver = desktop.take();
        QCOMPARE(handedOver.size(), 1);
        QCOMPARE(handedOver[0].address, QStringLiteral("http://www.example.org/?page_id=20"));
        QCOMPARE(handedOver[0].owner, &box);
    }

    void linkTurnsBlueUnderThePointerAndRestsOnLeave()
    {
        TDonationBox box(owner.get());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* link = box.findChild<LinkLabel*>("lbl11");
        movePointer(link, QPoint(4, 4));
        QCOMPARE(lookOf(link), hoverLook);
        // Both points lie on the link, so the hover look must hold across it; the point on the box
        // below it takes the pointer off the link.
        movePointer(link, QPoint(40, 6));
        QCOMPARE(lookOf(link), hoverLook);
        movePointer(&box, QPoint(5, 450));
        QCOMPARE(lookOf(link), restingLook("#000000"));
    }

    void boxExistsOnlyWhileShownCentredOverItsOwner() { verifyBoxExistsOnlyWhileShownCentredOverItsOwner(); }

    void failureWhileShowingDestroysTheBoxAndReachesTheCaller()
    {
        verifyFailureWhileShowingDestroysTheBoxAndReachesTheCaller();
    }

    void closeButtonComesFirstButIsNoDefault()
    {
        // The name is taken while the box is shown: the focused button goes with the box.
        QString focused;
        // Starting at true makes the check fail if the callback never runs; an unset focused name
        // fails the same way.
        bool isDefault = true;
        showBox([&](TDonationBox* box) {
            if (const QWidget* widget = QApplication::focusWidget())
                focused = widget->objectName();
            const auto* close = box->findChild<QPushButton*>("btn1");
            isDefault = close->isDefault() || close->autoDefault();
        });
        QCOMPARE(focused, QStringLiteral("btn1"));
        QVERIFY(!isDefault);
    }

    void boxCloses_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Close button") << true;
        QTest::newRow("title-bar close") << false;
    }

    void boxCloses()
    {
        QFETCH(bool, byButton);
        // Starting at false makes the test fail if the callback never runs; box->close() stands in
        // for the title-bar close.
        bool hidden = false;
        showBox([&](TDonationBox* box) {
            if (byButton)
                QTest::mouseClick(box->findChild<QPushButton*>("btn1"), Qt::LeftButton);
            else
                box->close();
            hidden = !box->isVisible();
        });
        QVERIFY(hidden);
    }
};

// QTEST_MAIN builds a full application object, which the widgets, focus and pointer moves in these
// tests need.
QTEST_MAIN(TestDonationForm)
#include "tst_donationform.moc"

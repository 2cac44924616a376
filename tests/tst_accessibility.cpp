// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"
#include "gui/CupChart.h"
#include "gui/LinkLabel.h"
#include "gui/TintedLabel.h"

#include "support/ModalWatcher.h"
#include "support/Palettes.h"
#include "support/ProgramWindows.h"
#include "support/TextContrast.h"
#include "support/WebAddressRecorder.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

// What a screen reader hears of each window: the name and description of every control, and which
// caption is tied to which field; that the links are links to it and to the keyboard; and that every
// text reads in a light and in a dark colour scheme. The order in which Tab visits the main window's
// controls is checked by tst_unit1; here that every stop on the way has a name.
class TestAccessibility : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;
    ModalWatcher watcher;
    WebAddressRecorder desktop;
    QPalette originalPalette;

    // The window shown, active and drawn.
    QWidget* show(const QString& name)
    {
        QWidget* shown = windows->window(name);
        if (!shown)
            return nullptr;
        shown->show();
        shown->activateWindow();
        return QTest::qWaitForWindowActive(shown) ? shown : nullptr;
    }

    static QString spoken(QWidget* widget, QAccessible::Text what)
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(what) : QString();
    }

    // The first control below `root` that a screen reader calls `name`.
    static QAccessibleInterface* findSpoken(QAccessibleInterface* root, const QString& name)
    {
        if (root->text(QAccessible::Name) == name)
            return root;
        for (int i = 0; i < root->childCount(); ++i)
            if (QAccessibleInterface* found = findSpoken(root->child(i), name))
                return found;
        return nullptr;
    }

    // Qt on Linux gives a combo box's current value as its name and leaves naming it to the caption tied
    // to it; the name set on it is what the other platforms speak.
    static QString nameOf(QWidget* widget)
    {
#ifdef Q_OS_UNIX
        if (qobject_cast<QComboBox*>(widget))
            return widget->accessibleName();
#endif
        return spoken(widget, QAccessible::Name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        originalPalette = QApplication::palette();
    }

    void init()
    {
        windows = std::make_unique<ProgramWindows>();
    }
    void cleanup()
    {
        windows.reset();
        QApplication::setPalette(originalPalette);
        watcher.verifyNoneUnexpected();
        QVERIFY(desktop.take().isEmpty());
    }

    // An empty description is not checked: there the control has nothing to add to its name. An empty
    // caption means no caption stands for the control on its own.
    void controlsSpeakTheirNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char* window, const char* control, const QString& name,
                            const QString& description = {}, const char* caption = "") {
            QTest::addRow("%s %s", window, control)
                << QString::fromLatin1(window) << QString::fromLatin1(control) << name << description
                << QString::fromLatin1(caption);
        };

        // The four volumes stand in a grid: the cup is the row, the liquor the column.
        row("main", "edt1", "一勺酒的体积", {}, "lbl1");
        row("main", "edt4", "白酒杯 白酒体积");
        row("main", "edt6", "白酒杯 红酒体积");
        row("main", "edt5", "红酒杯 白酒体积");
        row("main", "edt7", "红酒杯 红酒体积");
        row("main", "btn1", "红酒杯里加一勺白酒杯的酒");
        row("main", "btn2", "白酒杯里加一勺红酒杯的酒");
        row("main", "btn3", "初始化");
        // What each chart plots, then its newest sample, here the cups' starting volumes at step 0.
        row("main", "cht1", "白酒杯",
            "每一步之后白酒杯里红酒（红）和白酒（白）的体积。第0步：红酒 0，白酒 100。");
        row("main", "cht2", "红酒杯",
            "每一步之后红酒杯里红酒（红）和白酒（白）的体积。第0步：红酒 100，白酒 0。");
        row("main", "rzfldsts2", "www.example.org");
        row("main", "rzfldsts3", "某某博士");
        row("main", "rzfldsts1", "Welcome to my Website :");

        // Each field is named by its group and its caption, as the eye reads it.
        row("export", "cbb1", "Serie: Line Weight", {}, "lbl1");
        row("export", "cbb4", "Serie: Line Color", {}, "lbl11");
        row("export", "chk1", "Show Maker");
        row("export", "cbb2", "Serie: Maker Style", {}, "lbl3");
        row("export", "cbb3", "Serie: Maker Size", {}, "lbl4");
        row("export", "cbb5", "Serie: Maker Color", {}, "lbl12");
        row("export", "chk2", "Show Axis Title");
        row("export", "edt1", "Axis: X Axis Title", {}, "lbl2");
        row("export", "edt2", "Axis: Y Axis Title", {}, "lbl5");
        row("export", "edt9", "Axis: Font Size", {}, "lbl14");
        row("export", "chk6", "Show Axis Line");
        row("export", "edt6", "Axis: X Axis Position", {}, "lbl9");
        row("export", "edt7", "Axis: Y Axis Position", {}, "lbl10");
        row("export", "edt8", "Axis: Ticklabel Font Size", {}, "lbl13");
        row("export", "edt3", "Plot Area: Height", {}, "lbl6");
        row("export", "edt4", "Plot Area: Width", {}, "lbl7");
        row("export", "chk7", "Show Plot Area Line");
        row("export", "chk3", "Show Lengend");
        row("export", "chk4", "IncludeInLayout");
        row("export", "edt10", "Lengend: Font Size", {}, "lbl15");
        row("export", "chk5", "Show Graph Title");
        row("export", "edt5", "Title: Title", {}, "lbl8");
        row("export", "edt11", "Title: Font Size", {}, "lbl16");
        row("export", "rb1", "Single Output");
        row("export", "rb2", "Combined Output");
        row("export", "btn1", "Update");
        row("export", "btn2", "Close");

        row("about", "img1", "Tolvane");
        row("about", "lbl2", "Tolvane");
        row("about", "lbl3", "Version: 1.0");
        row("about", "lbl4", "Developer :");
        row("about", "lbl17", "Dr. X. Sample (某某博士)");
        row("about", "Comments", "E-mail : developer@example.org");
        row("about", "lbl13", "Catalog :");
        row("about", "lbl10", "Donation (捐助) :");
        row("about", "lbl12", "WeChat Subscription (微信订阅号): tolvane-placeholder");
        row("about", "lbl5", "欢迎关注：");
        row("about", "img2", "扫描二维码关注微信公众号");
        row("about", "img3", "THANKS");
        row("about", "lbl6", "http://www.example.org");
        row("about", "lbl14", "http://www.example.org/?page_id=10");
        row("about", "lbl11", "http://www.example.org/?page_id=20");
        // The exclamation marks that follow the site's address are for the eye only.
        row("about", "lbl9", "www.example.org");
        row("about", "OKButton", "OK");

        const QString thanks = "欢迎给我捐助，www.example.org坚持分享知识，分享免费软件。";
        row("donation", "img2", "Pay service A (placeholder)");
        row("donation", "img4", "Pay service B (placeholder)");
        row("donation", "img1", thanks, "Pay service A (placeholder)");
        row("donation", "img3", thanks, "Pay service B (placeholder)");
        row("donation", "lbl10", "Donation (捐助) :");
        row("donation", "lbl11", "http://www.example.org/?page_id=20");
        row("donation", "btn1", "Close");
    }

    void controlsSpeakTheirNames()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, caption);
        QWidget* shown = windows->window(window);
        QVERIFY(shown);
        auto* widget = shown->findChild<QWidget*>(control);
        QVERIFY(widget);

        // Not the blanks that pad some captions out to their old widths.
        QCOMPARE(nameOf(widget), name);
        if (!description.isEmpty())
            QCOMPARE(spoken(widget, QAccessible::Description), description);

        if (!caption.isEmpty()) {
            auto* label = shown->findChild<QLabel*>(caption);
            QVERIFY(label);
            QCOMPARE(label->buddy(), widget);
            // The group box around a field is one of its labels too; the caption must be among them.
            const auto labels = QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label);
            QVERIFY(std::any_of(labels.begin(), labels.end(),
                                [label](const auto& relation) { return relation.first->object() == label; }));
        }
    }

    // A control the keyboard can reach but that says nothing leaves a screen reader silent at that stop.
    void everyTabStopHasAName_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& window : ProgramWindows::names)
            QTest::newRow(qPrintable(window)) << window;
    }

    void everyTabStopHasAName()
    {
        QFETCH(QString, window);
        QWidget* shown = windows->window(window);
        QVERIFY(shown);
        QStringList stops;
        for (QWidget* widget = shown->nextInFocusChain(); widget != shown;
             widget = widget->nextInFocusChain()) {
            // A control's inner parts hand their focus to it and are spoken as part of it.
            if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() ||
                !widget->isVisibleTo(shown) || !widget->isEnabled())
                continue;
            stops << widget->objectName();
            QVERIFY2(!spoken(widget, QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(widget->objectName()));
        }
        QVERIFY2(!stops.isEmpty(), "no tab stop found");
    }

    // The blanks that space captions out on a form are not read out, whatever the control: every name
    // and description in a window's accessible tree starts and ends with a word.
    void nothingSpokenCarriesPadding_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& window : ProgramWindows::names)
            QTest::newRow(qPrintable(window)) << window;
    }

    void nothingSpokenCarriesPadding()
    {
        QFETCH(QString, window);
        QWidget* shown = windows->window(window);
        QVERIFY(shown);
        QStringList padded;
        int spoken = 0;
        const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* accessible) {
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
                const QString text = accessible->text(kind);
                spoken += !text.isEmpty();
                if (text != text.trimmed())
                    padded << QStringLiteral("%1 \"%2\"").arg(accessible->object()->objectName(), text);
            }
            for (int i = 0; i < accessible->childCount(); ++i)
                visit(accessible->child(i));
        };
        visit(QAccessible::queryAccessibleInterface(shown));
        QVERIFY2(spoken > 0, "nothing spoken");
        QVERIFY2(padded.isEmpty(), qPrintable(padded.join(u"; ")));
    }

    void actionsAnswerBeforeTheWindowTheyOpen_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("spoon");
        QTest::addColumn<QString>("opened");
        QTest::newRow("About") << "About"
                               << "1"
                               << "AboutBox";
        QTest::newRow("Donation") << "Donation(捐助)"
                                  << "1"
                                  << "DonationBox";
        QTest::newRow("failed transfer") << "红酒杯里加一勺白酒杯的酒"
                                         << "abc"
                                         << "'abc' is not a valid floating point value.";
    }

    // A screen reader that presses a control waits for the press to return. A modal window that the press
    // opens must therefore open after it: were its modal run to start within the press, the watcher, which
    // only gets to run inside that modal run, would have closed the window before the press returned.
    void actionsAnswerBeforeTheWindowTheyOpen()
    {
        QFETCH(QString, control);
        QFETCH(QString, spoon);
        QFETCH(QString, opened);
        QWidget* shown = show("main");
        QVERIFY(shown);
        shown->findChild<QLineEdit*>("edt1")->setText(spoon);
        QAccessibleInterface* pressed = findSpoken(QAccessible::queryAccessibleInterface(shown), control);
        QVERIFY(pressed);
        QVERIFY(pressed->actionInterface());
        QStringList seen;
        watcher.onModalWindow = [&](QWidget* window) {
            seen << window->objectName();
            window->close();
        };
        const auto seenSoFar = [&] {
            for (const SeenBox& box : watcher.take())
                seen << box.text;
            return seen;
        };
        pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(seenSoFar(), QStringList());
        QTRY_COMPARE(seenSoFar(), QStringList{opened});
        watcher.onModalWindow = nullptr;
    }

    // A chart tells a listener its newest sample, as the fields show the volumes, and, while the user has
    // zoomed in, what is in view; starting over tells the new start. A change may reach the listener a
    // moment late, so that a fast run of transfers is not read out sample by sample.
    void chartsTellTheirNewestSampleAndTheirView()
    {
        QWidget* shown = show("main");
        QVERIFY(shown);
        auto* baijiuCup = shown->findChild<CupChart*>("cht1");
        auto* redCup = shown->findChild<CupChart*>("cht2");
        const QString baijiuCupPlots = u"每一步之后白酒杯里红酒（红）和白酒（白）的体积。"_s;
        const QString redCupPlots = u"每一步之后红酒杯里红酒（红）和白酒（白）的体积。"_s;
        const auto click = [shown](const char* button) {
            shown->findChild<QPushButton*>(button)->click();
        };

        click("btn1");
        click("btn2");
        QTRY_COMPARE(spoken(baijiuCup, QAccessible::Description),
                     baijiuCupPlots + u"第2步：红酒 0.99009900990099，白酒 99.009900990099。"_s);
        QTRY_COMPARE(spoken(redCup, QAccessible::Description),
                     redCupPlots + u"第2步：红酒 99.009900990099，白酒 0.99009900990099。"_s);

        const QRect plot = baijiuCup->plotArea().toRect().adjusted(20, 20, -20, -20);
        QTest::mousePress(baijiuCup, Qt::LeftButton, {}, plot.topLeft());
        QTest::mouseMove(baijiuCup, plot.center());
        QTest::mouseRelease(baijiuCup, Qt::LeftButton, {}, plot.bottomRight());
        QTRY_VERIFY(spoken(baijiuCup, QAccessible::Description).contains(u"。显示第"_s));
        QVERIFY(!spoken(redCup, QAccessible::Description).contains(u"显示第"_s));
        QTest::mouseDClick(baijiuCup, Qt::LeftButton, {}, plot.center());
        QTRY_COMPARE(spoken(baijiuCup, QAccessible::Description),
                     baijiuCupPlots + u"第2步：红酒 0.99009900990099，白酒 99.009900990099。"_s);

        for (const auto& [field, text] :
             {std::pair{"edt4", "50"}, {"edt6", "0"}, {"edt5", "0"}, {"edt7", "50"}})
            shown->findChild<QLineEdit*>(field)->setText(QString::fromLatin1(text));
        click("btn3");
        QTRY_COMPARE(spoken(baijiuCup, QAccessible::Description),
                     baijiuCupPlots + u"第0步：红酒 0，白酒 50。"_s);
        // A failed start over leaves the charts empty.
        shown->findChild<QLineEdit*>("edt4")->setText(u"x"_s);
        click("btn3");
        QCOMPARE(watcher.take().size(), 1);
        QTRY_COMPARE(spoken(redCup, QAccessible::Description), redCupPlots + u"还没有数据。"_s);
    }

    void linksAreLinks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("address");
        QTest::newRow("main rzfldsts2") << "main"
                                        << "rzfldsts2"
                                        << "www.example.org";
        QTest::newRow("about lbl6") << "about"
                                    << "lbl6"
                                    << "www.example.org";
        QTest::newRow("about lbl14") << "about"
                                     << "lbl14"
                                     << "http://www.example.org/?page_id=10";
        QTest::newRow("about lbl11") << "about"
                                     << "lbl11"
                                     << "http://www.example.org/?page_id=20";
        QTest::newRow("about lbl9") << "about"
                                    << "lbl9"
                                    << "www.example.org";
        QTest::newRow("donation lbl11") << "donation"
                                        << "lbl11"
                                        << "http://www.example.org/?page_id=20";
    }

    // A screen reader hears a link it can press, and pressing it opens what a click opens.
    void linksAreLinks()
    {
        QFETCH(QString, window);
        QFETCH(QString, link);
        QFETCH(QString, address);
        QWidget* shown = windows->window(window);
        QVERIFY(shown);
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(shown->findChild<QWidget*>(link));
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Link);
        QVERIFY(accessible->state().focusable);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        const QList<WebAddressRecorder::HandedOver> handedOver = desktop.take();
        QCOMPARE(handedOver.size(), 1);
        QCOMPARE(handedOver[0].address, address);
        QCOMPARE(handedOver[0].owner, shown);
    }

    // Tab reaches each link after the controls the form orders, the link then shows a focus frame that
    // stands out from the window (WCAG 2's 3:1 for what is not text) in either palette, and Enter, the
    // keypad's Enter and Space open it.
    void linksOpenFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QStringList>("tabStops");
        QTest::addColumn<QStringList>("addresses");
        for (const bool dark : {false, true}) {
            const char* scheme = dark ? "dark" : "light";
            QTest::addRow("main %s", scheme)
                << "main" << dark << QStringList{"btn3", "rzfldsts2"} << QStringList{"www.example.org"};
            QTest::addRow("about %s", scheme)
                << "about" << dark << QStringList{"OKButton", "lbl6", "lbl14", "lbl11", "lbl9"}
                << QStringList{"www.example.org", "http://www.example.org/?page_id=10",
                               "http://www.example.org/?page_id=20", "www.example.org"};
            QTest::addRow("donation %s", scheme) << "donation" << dark << QStringList{"btn1", "lbl11"}
                                                 << QStringList{"http://www.example.org/?page_id=20"};
        }
    }

    void linksOpenFromTheKeyboard()
    {
        QFETCH(QString, window);
        QFETCH(bool, dark);
        QFETCH(QStringList, tabStops);
        QFETCH(QStringList, addresses);
        QApplication::setPalette(dark ? darkPalette() : lightPalette());
        QWidget* shown = show(window);
        QVERIFY(shown);
        shown->findChild<QWidget*>(tabStops.first())->setFocus(Qt::TabFocusReason);
        for (qsizetype i = 1; i < tabStops.size(); ++i) {
            QWidget* before = QApplication::focusWidget();
            QTest::keyClick(before, Qt::Key_Tab);
            auto* link = qobject_cast<LinkLabel*>(QApplication::focusWidget());
            QVERIFY2(link, qPrintable(QApplication::focusWidget()->objectName()));
            QCOMPARE(link->objectName(), tabStops[i]);

            // The frame is what the focused link draws and the same link unfocused does not.
            const QImage focused = link->grab().toImage();
            before->setFocus(Qt::TabFocusReason);
            const QImage unfocused = link->grab().toImage();
            QTest::keyClick(before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), link);
            const QColor background = link->palette().color(QPalette::Window);
            double frame = 0;
            for (int y = 0; y < focused.height(); ++y)
                for (int x = 0; x < focused.width(); ++x)
                    if (focused.pixel(x, y) != unfocused.pixel(x, y))
                        frame = std::max(frame, contrastRatio(focused.pixelColor(x, y), background));
            QVERIFY2(frame >= 3, qPrintable(QStringLiteral("focus frame at %1:1").arg(frame, 0, 'f', 2)));

            QTest::keyClick(link, Qt::Key_Return);
            QTest::keyClick(link, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(link, Qt::Key_Space);
            const QList<WebAddressRecorder::HandedOver> handedOver = desktop.take();
            QCOMPARE(handedOver.size(), 3);
            for (const WebAddressRecorder::HandedOver& opened : handedOver) {
                QCOMPARE(opened.address, addresses[i - 1]);
                QCOMPARE(opened.owner, shown);
            }
        }
        // After the last link Tab comes round to the form's first stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (window != "main")
            QCOMPARE(QApplication::focusWidget()->objectName(), tabStops.first());
    }

    // Every text keeps the contrast small text needs (WCAG 2 AA, 4.5:1) against what is drawn behind
    // it, measured in the window as drawn: the windows are made in the light palette the forms were
    // drawn for, then the palette changes under the main window as a desktop's colour scheme can, and
    // the dialogs are made in it. Links are measured at rest and under the pointer.
    void everyTextReads_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("dark");
        for (const QString& window : ProgramWindows::names) {
            QTest::addRow("%s light", qPrintable(window)) << window << false;
            QTest::addRow("%s dark", qPrintable(window)) << window << true;
        }
    }

    void everyTextReads()
    {
        QFETCH(QString, window);
        QFETCH(bool, dark);
        QApplication::setPalette(dark ? darkPalette() : lightPalette());
        QWidget* shown = show(window);
        QVERIFY(shown);
        const QList<TextArea> areas = textAreas(shown);
        QVERIFY2(!areas.isEmpty(), "no text found");
        const QList<LinkLabel*> links = shown->findChildren<LinkLabel*>();
        QStringList faults;
        for (const bool hovered : {false, true}) {
            for (LinkLabel* link : links)
                hovered ? link->showHover() : link->showResting();
            const QImage drawn = shown->grab().toImage();
            for (const TextArea& area : areas) {
                const auto* link = shown->findChild<LinkLabel*>(area.name);
                if (hovered && !link)
                    continue;
                const DrawnContrast contrast = drawnContrast(drawn, area.rect);
                if (contrast.ratio < ReadableContrast)
                    faults << QStringLiteral("%1%2 %3 on %4, %5:1")
                                  .arg(area.name, hovered ? QStringLiteral(" hovered") : QString(),
                                       contrast.text.name(), contrast.background.name())
                                  .arg(contrast.ratio, 0, 'f', 2);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }
};

// The program's own application object, so the texts are drawn, and their contrast measured, in the
// faces the program puts in place of missing ones.
int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"

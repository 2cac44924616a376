// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/ExportOptions.h"
#include "model/Myexceloperation.h"

#include "support/ExcelOpFields.h"
#include "support/FormPlace.h"
#include "support/ModalWatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <limits>
#include <memory>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// "温度 °C" as a narrow string: in the system's narrow code page. The tests run on Linux with a UTF-8
// locale, so there it is UTF-8; on Windows it is the ANSI code page, and the bytes are what Windows
// itself makes of the text (a character the code page lacks becomes '?').
QByteArray narrowTemperatureTitle()
{
#ifdef Q_OS_WIN
    const QString text = QString::fromUtf8("温度 °C");
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = static_cast<int>(text.size());
    // The first call passes no buffer and returns the byte count the conversion needs; the second
    // call fills a buffer of exactly that size. Passing the length explicitly keeps the
    // terminating null out of both.
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
#else
    return QByteArray("\xE6\xB8\xA9\xE5\xBA\xA6 \xC2\xB0"
                      "C");
#endif
}

// The members in the order Update writes them; a failure stops the writing at its member.
const QStringList updateOrder{
    "plotAreaWidth",     "plotAreaHeight",    "showLegend",      "legendIncludeInLayout",
    "lineWeight",        "markerSize",        "showMarker",      "markerStyle",
    "tickLabelFontSize", "axisTitleFontSize", "legendFontSize",  "showGraphTitle",
    "graphTitle",        "titleFontSize",     "showAxisLine",    "xAxisPosition",
    "yAxisPosition",     "showAxisTitle",     "xAxisTitle",      "yAxisTitle",
    "showPlotAreaLine",  "lineColorMode",     "markerColorMode", "exportMode"};

// What the controls hold as the layout sets them up; the variant is never written.
const ExcelOp fromTheUntouchedControls{.reservedVariant = std::monostate{},
                                       .plotAreaWidth = 450,
                                       .plotAreaHeight = 250,
                                       .showLegend = true,
                                       .legendIncludeInLayout = false,
                                       .showGraphTitle = false,
                                       .graphTitle = "Graph Title",
                                       .titleFontSize = 14,
                                       .showAxisLine = false,
                                       .xAxisPosition = "-1000",
                                       .yAxisPosition = "-1000",
                                       .showAxisTitle = false,
                                       .xAxisTitle = "X Axis",
                                       .yAxisTitle = "Y Axis",
                                       .tickLabelFontSize = 10,
                                       .axisTitleFontSize = 10,
                                       .legendFontSize = 10,
                                       .showPlotAreaLine = false,
                                       .lineWeight = 0.5f,
                                       .lineColorMode = 0,
                                       .markerColorMode = 0,
                                       .showMarker = true,
                                       .markerSize = 4,
                                       .markerStyle = 8,
                                       .exportMode = 0};

// Every member away from what the untouched controls hold, so that each write shows.
const ExcelOp farFromTheControls = awayFrom(fromTheUntouchedControls);

// Finds the member by name in the list fieldsOf gives. When no entry has that name it returns an
// invalid QVariant, which does not equal any stored value, so a misspelt field name makes the
// comparison fail.
QVariant member(const ExcelOp& record, const QString& name)
{
    for (const auto& [field, value] : fieldsOf(record)) {
        if (field == name)
            return value;
    }
    return {};
}

// Joins the mismatches with "; ", so an empty result means the record matches. The tests compare
// the result with QString(), which makes a failure print every mismatched member at once.
QString recordDifferences(const ExcelOp& actual, const ExcelOpFields& expected)
{
    return differences(fieldsOf(actual), expected).join(u"; ");
}

} // namespace

// Before each test function, init binds a fresh form to a record reset to its defaults, and
// cleanup destroys the form again. Data-driven tests run init and cleanup once per row, so no row
// sees another row's edits.
class TestExportOptions : public QObject
{
    Q_OBJECT

    std::unique_ptr<TExportOptionForm> form;
    // The record the form under test is bound to. It outlives each form, so a test can read what
    // Update wrote after the form is gone.
    ExcelOp record;
    // Collects the message boxes that appear. boxesDuring returns those raised inside its
    // callback, and cleanup asks it to verify that no other box appeared.
    ModalWatcher watcher;

    // Looks the child up by object name. The result is null when no child has that name or the
    // child is not a Control.
    template <typename Control = QWidget> Control* control(const QString& name) const
    {
        return form->findChild<Control*>(name);
    }

    // Sends a real mouse click rather than calling the slot, so a disabled button swallows it just
    // as it would for a user.
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    // Text goes into an edit or an editable combo, a number selects a combo's item, true or false
    // checks a box or a radio button.
    void setControl(const QString& name, const QVariant& value)
    {
        // QVERIFY2 inside a helper only returns from the helper; the test goes on but is marked
        // failed.
        QWidget* widget = control(name);
        QVERIFY2(widget, qPrintable(name));
        // The line edit test comes first, and the value's type picks the combo branch: a QString
        // sets an editable combo's text, while any other value is taken as an index. For example,
        // setControl("cbb2", -1) leaves no item selected. Any widget that is neither an edit nor a
        // combo is assumed to be a button.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(value.toString());
        else if (auto* combo = qobject_cast<QComboBox*>(widget);
                 combo && value.typeId() == QMetaType::QString)
            combo->setEditText(value.toString());
        else if (combo)
            combo->setCurrentIndex(value.toInt());
        else
            qobject_cast<QAbstractButton*>(widget)->setChecked(value.toBool());
    }

    // Combos report their current text and group boxes their title; labels, edits and buttons all
    // expose a "text" property.
    QString shownText(const QString& name) const
    {
        const QWidget* widget = control(name);
        if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            return combo->currentText();
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            return group->title();
        return widget->property("text").toString();
    }

private Q_SLOTS:
    // The record is reset before binding, so every test starts from the same values. The form is
    // shown and exposed before any test clicks or moves the focus.
    void init()
    {
        record.SetDefaults();
        form = std::make_unique<TExportOptionForm>();
        form->bind(&record);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // The form is destroyed first, and then the watcher is asked whether any message box appeared
    // outside a boxesDuring call.
    void cleanup()
    {
        form.reset();
        watcher.verifyNoneUnexpected();
    }

    // Built without bind and never shown, so settings() is null and the Update button starts
    // disabled.
    void newDialogIsHiddenAndBoundToNothing()
    {
        const TExportOptionForm fresh;
        QCOMPARE(fresh.objectName(), QStringLiteral("ExportOptionForm"));
        QCOMPARE(fresh.windowTitle(), QStringLiteral("Export Options"));
        QVERIFY(fresh.isWindow());
        QVERIFY(!fresh.isVisible());
        QCOMPARE(fresh.settings(), nullptr);
        QVERIFY(!fresh.findChild<QPushButton*>("btn1")->isEnabled());
        QCOMPARE(fresh.size(), QSize(463, 480));
        QCOMPARE(fresh.font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(fresh.font().pointSize(), 8);
    }

    // Each row holds a control's object name, the object name of its parent, its geometry and the
    // text it shows.
    void controlsStandWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QString group = "ExportOptionForm";
        // The lambda captures group by reference, so each reassignment of group below changes the
        // parent for the rows that follow; lbl1, for instance, is expected inside grp1.
        const auto row = [&group](const char* name, int x, int y, int w, int h, const QString& text) {
            QTest::newRow(name) << QString::fromLatin1(name) << group << QRect(x, y, w, h) << text;
        };
        row("grp1", 8, 8, 217, 216, "Serie");
        row("grp2", 8, 230, 217, 243, "Axis");
        row("grp3", 237, 237, 214, 108, "Plot Area");
        row("btn1", 237, 444, 96, 25, "Update");
        row("btn2", 348, 444, 104, 25, "Close");
        row("grp4", 238, 8, 214, 105, "Lengend");
        row("grp5", 238, 119, 214, 112, "Title");
        row("grp6", 237, 357, 215, 81, "Export Mode");
        group = "grp1";
        row("lbl1", 24, 24, 56, 13, "Line Weight");
        row("lbl11", 24, 54, 47, 13, "Line Color");
        row("lbl3", 24, 108, 56, 13, "Maker Style");
        row("lbl4", 24, 135, 51, 13, "Maker Size");
        row("lbl12", 24, 167, 57, 13, "Maker Color");
        row("cbb1", 96, 21, 100, 21, "0.5");
        row("chk1", 96, 82, 97, 17, "Show Maker");
        row("cbb2", 96, 105, 100, 21, "8");
        row("cbb3", 96, 132, 100, 21, "4");
        row("cbb4", 96, 51, 100, 21, "Auto");
        row("cbb5", 96, 164, 100, 21, "Auto");
        group = "grp2";
        row("lbl2", 24, 42, 52, 13, "X Axis Title");
        row("lbl5", 24, 69, 52, 13, "Y Axis Title");
        row("lbl14", 24, 97, 44, 13, "Font Size");
        row("lbl9", 11, 156, 69, 13, "X Axis Position");
        row("lbl10", 11, 183, 69, 13, "Y Axis Position");
        row("lbl13", 11, 210, 87, 13, "Ticklabel Font Size");
        row("chk2", 96, 16, 97, 17, "Show Axis Title");
        row("edt1", 96, 39, 100, 21, "X Axis");
        row("edt2", 96, 66, 100, 21, "Y Axis");
        row("chk6", 96, 129, 97, 17, "Show Axis Line");
        row("edt6", 96, 153, 100, 21, "-1000");
        row("edt7", 96, 180, 100, 21, "-1000");
        row("edt8", 112, 207, 84, 21, "10");
        row("edt9", 96, 94, 100, 21, "10");
        group = "grp3";
        row("lbl6", 35, 24, 31, 13, "Height");
        row("lbl7", 35, 51, 28, 13, "Width");
        row("edt3", 97, 21, 95, 21, "250");
        row("edt4", 97, 48, 95, 21, "450");
        row("chk7", 35, 76, 137, 17, "Show Plot Area Line");
        group = "grp4";
        row("lbl15", 14, 79, 44, 13, "Font Size");
        row("chk3", 32, 25, 97, 17, "Show Lengend");
        row("chk4", 32, 51, 97, 17, "IncludeInLayout");
        row("edt10", 72, 75, 100, 21, "10");
        group = "grp5";
        row("lbl8", 32, 55, 20, 13, "Title");
        row("lbl16", 14, 82, 44, 13, "Font Size");
        row("chk5", 32, 28, 97, 17, "Show Graph Title");
        row("edt5", 72, 51, 100, 21, "Graph Title");
        row("edt11", 72, 78, 100, 21, "14");
        group = "grp6";
        row("rb1", 40, 24, 113, 17, "Single Output");
        row("rb2", 40, 47, 113, 17, "Combined Output");
    }

    // misplacement returns an empty string when the widget's geometry matches and a description of
    // the difference otherwise.
    void controlsStandWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        const QWidget* widget = control(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(misplacement(widget, geometry), QString());
        QCOMPARE(shownText(name), text);
        // Every line edit is expected to allow input of any length, that is, a maxLength of int's
        // maximum.
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
    }

    void choicesStartAsTheLayoutSetsThem()
    {
        // Formats a combo as its item texts, then "@" and the current index, then " editable" when
        // it can be typed into. cbb1's "@2" therefore selects "0.5", the text expected for it in
        // the layout rows.
        const auto items = [this](const QString& name) {
            const auto* combo = control<QComboBox>(name);
            QStringList texts;
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
            return texts.join(u' ') + QStringLiteral(" @%1%2")
                                          .arg(combo->currentIndex())
                                          .arg(combo->isEditable() ? " editable" : "");
        };
        QCOMPARE(items("cbb1"), QStringLiteral("0 0.25 0.5 0.75 1 1.25 1.5 @2 editable"));
        QCOMPARE(items("cbb2"), QStringLiteral("1 2 3 4 5 6 7 8 9 @7"));
        QCOMPARE(items("cbb3"), QStringLiteral("2 3 4 5 6 7 8 9 10 @2 editable"));
        QCOMPARE(items("cbb4"), QStringLiteral("Auto Same as Plot Panel @0"));
        QCOMPARE(items("cbb5"), QStringLiteral("Auto Same as Plot Panel @0"));

        // findChildren gives no guaranteed order, so the names are sorted before the comparison.
        // Only these three buttons may start checked.
        QStringList checked;
        for (const QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
            if (button->isChecked())
                checked << button->objectName();
        }
        checked.sort();
        QCOMPARE(checked, QStringList({"chk1", "chk3", "rb1"}));
    }

    void tabVisitsTheGroupsInTurn()
    {
        const QStringList expected{"cbb1", "chk1", "cbb2", "cbb3",  "cbb4", "cbb5", "chk2",  "edt1", "edt2",
                                   "chk6", "edt6", "edt7", "edt8",  "edt9", "edt3", "edt4",  "chk7", "btn1",
                                   "btn2", "chk3", "chk4", "edt10", "chk5", "edt5", "edt11", "rb1"};
        // Of the two radio buttons only the checked one is a tab stop, so rb2 is passed over.
        form->activateWindow();
        // Keyboard focus only moves inside the active window, so the test waits for activation
        // before it presses Tab.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Starting on the last stop means the first Tab wraps around to cbb1. One press per
        // expected entry then walks the whole cycle once.
        control(expected.last())->setFocus(Qt::TabFocusReason);
        QStringList visited;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // An editable combo box hands the focus to its line edit.
            QWidget* focus = QApplication::focusWidget();
            // Climbs from internal children, which are unnamed or have a "qt_" prefix, up to the
            // named control that owns them.
            while (focus->objectName().isEmpty() || focus->objectName().startsWith("qt_"))
                focus = focus->parentWidget();
            visited << focus->objectName();
        }
        QCOMPARE(visited.join(u' '), expected.join(u' '));
    }

    // With no control touched, Update writes the layout's values. Only seven of them differ from
    // what SetDefaults puts in the record.
    void updateWithUntouchedControlsChangesSevenMembers()
    {
        const ExcelOp before = record;
        click("btn1");
        QCOMPARE(changedMembers(before, record),
                 QStringList({"plotAreaWidth", "plotAreaHeight", "showAxisLine", "xAxisPosition",
                              "yAxisPosition", "showAxisTitle", "showPlotAreaLine"}));
        // The expected record is the old one with just those seven members replaced, so any other
        // member that changed would show up as a difference.
        ExcelOp expected = before;
        expected.plotAreaWidth = 450;
        expected.plotAreaHeight = 250;
        expected.xAxisPosition = "-1000";
        expected.yAxisPosition = "-1000";
        expected.showAxisLine = false;
        expected.showAxisTitle = false;
        expected.showPlotAreaLine = false;
        QCOMPARE(recordDifferences(record, fieldsOf(expected)), QString());
        // Update leaves the variant member alone, and the dialog stays open after a successful
        // Update.
        QVERIFY(std::holds_alternative<Null>(record.reservedVariant));
        QVERIFY(form->isVisible());
    }

    void updateWritesEveryControlIntoItsMember()
    {
        // Every member starts away from the controls' values, so any member Update skipped would
        // still differ afterwards.
        record = farFromTheControls;
        click("btn1");
        QCOMPARE(recordDifferences(record, fieldsOf(fromTheUntouchedControls)), QString());
    }

    // One control changed, then Update: the member it feeds, and the control still showing what was typed.
    void updateReadsEachControlByItsRule_data()
    {
        // An input is a QString to type in, an int that selects a combo item, or a bool that
        // checks a box. The stored column holds the value the member must end up with.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        const auto row = [](const char* input, const char* name, const QVariant& value, const char* field,
                            const QVariant& stored) {
            QTest::newRow(input) << QString::fromLatin1(name) << value << QString::fromLatin1(field)
                                 << stored;
        };
        // Integer fields ignore surrounding spaces and accept a "$" or "0x" hex prefix, so "$1F"
        // gives 1×16+15 = 31. The limits of int are accepted as they are.
        row("Width \"  450  \"", "edt4", "  450  ", "plotAreaWidth", 450);
        row("Width \"0\"", "edt4", "0", "plotAreaWidth", 0);
        row("Height \"$1F\"", "edt3", "$1F", "plotAreaHeight", 31);
        row("Height \"-7\"", "edt3", "-7", "plotAreaHeight", -7);
        row("Ticklabel Font Size \"0x10\"", "edt8", "0x10", "tickLabelFontSize", 16);
        row("Font Size \"+12\"", "edt9", "+12", "axisTitleFontSize", 12);
        row("Legend Font Size \"2147483647\"", "edt10", "2147483647", "legendFontSize", 2147483647);
        row("Title Font Size \"-2147483648\"", "edt11", "-2147483648", "titleFontSize",
            std::numeric_limits<int>::min());
        // Line weight is read as a float. Item 5 of cbb1 is "1.25" in the list 0 0.25 0.5 0.75 1
        // 1.25 1.5.
        row("Line Weight \"0.3\"", "cbb1", "0.3", "lineWeight", 0.3f);
        row("Line Weight \"2\"", "cbb1", "2", "lineWeight", 2.0f);
        row("Line Weight \" -1.5 \"", "cbb1", " -1.5 ", "lineWeight", -1.5f);
        row("Line Weight item \"1.25\"", "cbb1", 5, "lineWeight", 1.25f);
        row("Maker Size \"2\"", "cbb3", "2", "markerSize", 2);
        row("Maker Size \"-1\"", "cbb3", "-1", "markerSize", -1);
        // Item 0 of cbb2 is "1", so the member takes the item's number rather than its index. The
        // colour combos, on the other hand, store their index.
        row("Maker Style item \"1\"", "cbb2", 0, "markerStyle", 1);
        row("Line Color \"Same as Plot Panel\"", "cbb4", 1, "lineColorMode", 1);
        row("Maker Color \"Same as Plot Panel\"", "cbb5", 1, "markerColorMode", 1);
        row("Combined Output", "rb2", true, "exportMode", 1);
        row("Show Lengend off", "chk3", false, "showLegend", false);
        row("IncludeInLayout on", "chk4", true, "legendIncludeInLayout", true);
        row("Show Maker off", "chk1", false, "showMarker", false);
        row("Show Graph Title on", "chk5", true, "showGraphTitle", true);
        row("Show Axis Line on", "chk6", true, "showAxisLine", true);
        row("Show Axis Title on", "chk2", true, "showAxisTitle", true);
        row("Show Plot Area Line on", "chk7", true, "showPlotAreaLine", true);
        // Text members are stored as bytes. The graph title is trimmed, tabs included, while the
        // axis positions and axis titles keep their spaces as typed.
        row("Title \"  My graph \\t\"", "edt5", "  My graph \t", "graphTitle", QByteArray("My graph"));
        row("Title \"   \"", "edt5", "   ", "graphTitle", QByteArray(""));
        row("X Axis Position \" -1000 \"", "edt6", " -1000 ", "xAxisPosition", QByteArray(" -1000 "));
        row("Y Axis Position \"abc\"", "edt7", "abc", "yAxisPosition", QByteArray("abc"));
        row("X Axis Title \" x \"", "edt1", " x ", "xAxisTitle", QByteArray(" x "));
        // The axis title is stored in the narrow encoding the helper above produces for this
        // platform.
        row("Y Axis Title \"温度 °C\"", "edt2", QString::fromUtf8("温度 °C"), "yAxisTitle",
            narrowTemperatureTitle());
    }

    void updateReadsEachControlByItsRule()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, input);
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        setControl(name, input);
        // The text is captured before Update, so the check proves Update does not rewrite a
        // control. A title typed with spaces, for example, still shows them after Update.
        const QString shown = shownText(name);
        click("btn1");
        QCOMPARE(member(record, field), stored);
        QCOMPARE(shownText(name), shown);
    }

    // Each step that can fail, from a record whose every member differs from the controls: the box, the
    // members written before the failing one, and the failing one and all after it as they were.
    void failedUpdateReportsAndKeepsTheRest_data()
    {
        // Each row gives the control to spoil, its input, the text of the box expected, and the
        // first member that stays unwritten.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("failing");
        const auto row = [](const char* input, const char* name, const QVariant& value,
                            const QString& message, const char* failing) {
            QTest::newRow(input) << QString::fromLatin1(name) << value << message
                                 << QString::fromLatin1(failing);
        };
        // Builds the integer error text with the input quoted between doubled single quotes; an
        // empty input gives "''''".
        const auto notInteger = [](const QString& text) {
            return QStringLiteral("''%1'' is not a valid integer value.").arg(text);
        };
        row("Width \"\"", "edt4", "", "'''' is not a valid integer value.", "plotAreaWidth");
        // 2147483648 is one past int's maximum and -2147483649 one below its minimum, so both are
        // rejected as invalid rather than clipped.
        row("Height \"12a\"", "edt3", "12a", notInteger("12a"), "plotAreaHeight");
        row("Height \"2147483648\"", "edt3", "2147483648", notInteger("2147483648"), "plotAreaHeight");
        // Under the default locale "," is not a decimal separator. 1e39 lies beyond float's range
        // of about 3.4e38, so it reports an overflow instead of an invalid value.
        row("Line Weight \"abc\"", "cbb1", "abc", "'abc' is not a valid floating point value.", "lineWeight");
        row("Line Weight \"0,5\"", "cbb1", "0,5", "'0,5' is not a valid floating point value.", "lineWeight");
        row("Line Weight \"1e39\"", "cbb1", "1e39", "Floating point overflow.", "lineWeight");
        // The quoted text in the message is the input with its surrounding spaces trimmed, so "
        // 4.5 " is reported as "4.5" and " 1 0 " as "1 0".
        row("Maker Size \" 4.5 \"", "cbb3", " 4.5 ", notInteger("4.5"), "markerSize");
        row("Maker Style with no item", "cbb2", -1, notInteger(""), "markerStyle");
        row("Ticklabel Font Size \"$\"", "edt8", "$", notInteger("$"), "tickLabelFontSize");
        row("Font Size \" 1 0 \"", "edt9", " 1 0 ", notInteger("1 0"), "axisTitleFontSize");
        row("Legend Font Size \"-2147483649\"", "edt10", "-2147483649", notInteger("-2147483649"),
            "legendFontSize");
        row("Title Font Size \"0x\"", "edt11", "0x", notInteger("0x"), "titleFontSize");
    }

    void failedUpdateReportsAndKeepsTheRest()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, input);
        QFETCH(QString, message);
        QFETCH(QString, failing);
        record = farFromTheControls;
        setControl(name, input);

        // Exactly one box must appear during the click, carrying the program's title.
        const QList<SeenBox> boxes = watcher.boxesDuring([&] { click("btn1"); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].title, QStringLiteral("Tolvane"));

        // For example, when lineWeight fails, its index is 4 and the first four members take the
        // controls' values. Every member from lineWeight onward keeps the value from
        // farFromTheControls.
        const QStringList written = updateOrder.first(updateOrder.indexOf(failing));
        ExcelOpFields expected = fieldsOf(farFromTheControls);
        for (auto& [field, value] : expected) {
            if (written.contains(field))
                value = member(fromTheUntouchedControls, field);
        }
        QCOMPARE(recordDifferences(record, expected), QString());
        QVERIFY(form->isVisible());
    }

    // Under a German locale the comma is the separator, so "0,3" parses. "0.25" is then rejected,
    // and the member keeps the 0.3 written by the first Update.
    void lineWeightReadsTheDialogsDecimalSeparator()
    {
        form->setLocale(QLocale(QLocale::German, QLocale::Germany));
        setControl("cbb1", "0,3");
        click("btn1");
        QCOMPARE(record.lineWeight, 0.3f);

        setControl("cbb1", "0.25");
        const QList<SeenBox> boxes = watcher.boxesDuring([&] { click("btn1"); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("'0.25' is not a valid floating point value."));
        QCOMPARE(record.lineWeight, 0.3f);
    }

    // Close hides the dialog without writing to the record. Showing it again does not reload the
    // controls from the record, so the edits made before Close are still there.
    void closeHidesAndShowingAgainKeepsTheValues()
    {
        setControl("edt4", "999");
        setControl("chk3", false);
        setControl("cbb4", 1);
        setControl("rb2", true);
        const ExcelOp before = record;
        click("btn2");
        QVERIFY(!form->isVisible());
        QCOMPARE(recordDifferences(record, fieldsOf(before)), QString());

        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(shownText("edt4"), QStringLiteral("999"));
        QVERIFY(!control<QCheckBox>("chk3")->isChecked());
        QCOMPARE(shownText("cbb4"), QStringLiteral("Same as Plot Panel"));
        QVERIFY(control<QRadioButton>("rb2")->isChecked());
        // Still bound to the record: Update writes the kept values into it.
        click("btn1");
        QCOMPARE(record.plotAreaWidth, 999);
        QCOMPARE(record.exportMode, 1);
    }

    // Unbinding disables Update; binding again enables it.
    void unboundDialogWritesNowhere()
    {
        QVERIFY(control<QPushButton>("btn1")->isEnabled());
        form->bind(nullptr);
        QVERIFY(!control<QPushButton>("btn1")->isEnabled());

        // Neither a click nor a call in code reaches the record that was bound before.
        const ExcelOp before = record;
        // The width text cannot be parsed, so reaching the record would also raise a box, which
        // cleanup's check of the watcher would report.
        setControl("edt3", "123");
        setControl("edt4", "not a number");
        click("btn1");
        form->btn1Click();
        QCOMPARE(recordDifferences(record, fieldsOf(before)), QString());

        form->bind(&record);
        QVERIFY(control<QPushButton>("btn1")->isEnabled());
    }

    // The dialog is 463×480. Over a 200×200 owner at the origin, centring puts its top-left near
    // (100−231, 100−240), roughly (−131, −140), which lies off the screen.
    void showingCentresOverTheOwner_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<bool>("pastTheCorner");
        QTest::newRow("800 x 600 at 100, 50") << QRect(100, 50, 800, 600) << false;
        QTest::newRow("200 x 200 at 0, 0") << QRect(0, 0, 200, 200) << true;
    }

    // The frames count, title bars included. Where a window manager frames the windows only once they
    // are on screen (CTest runs this once under one), the test waits for the frames.
    void showingCentresOverTheOwner()
    {
        QFETCH(QRect, owner);
        QFETCH(bool, pastTheCorner);
        QWidget window;
        window.setGeometry(owner);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Frame and client geometry only differ once the window manager has added its frame, so
        // the wait ends when the frames exist.
        QTRY_VERIFY(window.frameGeometry() != window.geometry());

        TExportOptionForm dialog(&window);
        QVERIFY(dialog.isWindow());
        // The first pass shows the dialog over the owner where it stands; the second moves the
        // owner by (40, 30) and shows the dialog again, which must centre it anew.
        for (const QPoint step : {QPoint(), QPoint(40, 30)}) {
            // Every showing centres afresh, after the owner has moved too.
            window.move(window.pos() + step);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTRY_VERIFY(dialog.frameGeometry() != dialog.geometry());
            if (pastTheCorner) {
                // Centred it would start left of and above the screen; it stops at the free area's corner.
                QTRY_COMPARE(dialog.frameGeometry().topLeft(),
                             window.screen()->availableGeometry().topLeft());
                // A clamped position does not depend on the owner, so one showing is enough for
                // that row.
                break;
            }
            // Centres of frames whose widths or heights differ by an odd number lie half a pixel apart.
            const auto offset = [&] {
                return dialog.frameGeometry().center() - window.frameGeometry().center();
            };
            // A tolerance of one pixel covers the half-pixel rounding, and the 3000 ms timeout
            // gives the window manager time to place the window.
            QTRY_VERIFY2_WITH_TIMEOUT(
                qAbs(offset().x()) <= 1 && qAbs(offset().y()) <= 1,
                qPrintable(QStringLiteral("off by %1, %2").arg(offset().x()).arg(offset().y())), 3000);
            dialog.hide();
        }
    }
};

QTEST_MAIN(TestExportOptions)
#include "tst_exportoptions.moc"

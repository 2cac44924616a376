// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Myexceloperation.h"

#include "support/ExcelOpFields.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

// The member types are part of the record's contract with whoever reads it.
static_assert(std::is_same_v<decltype(ExcelOp::reservedVariant), Variant>);
// The member-type checks fail at compile time, so a changed declaration stops the build before any
// test runs.
static_assert(std::is_same_v<decltype(ExcelOp::plotAreaWidth), std::int32_t>);
static_assert(std::is_same_v<decltype(ExcelOp::graphTitle), std::string>);
static_assert(std::is_same_v<decltype(ExcelOp::showLegend), bool>);
// The float itself is also pinned to 4 bytes with a 24-bit significand, the IEEE single format, so
// a build whose float has another size or precision stops here.
static_assert(std::is_same_v<decltype(ExcelOp::lineWeight), float> &&
              std::numeric_limits<float>::digits == 24 && sizeof(float) == 4);

// Registering ExcelOp with the meta-type system lets it serve as a QTest column type and be taken
// out again with QFETCH.
Q_DECLARE_METATYPE(ExcelOp)

class TestMyexceloperation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newRecordHoldsZerosEmptyTextsAndAnEmptyVariant()
    {
        // A const record that is only constructed, so the checks see what construction alone
        // leaves in each member.
        const ExcelOp record;
        QVERIFY(std::holds_alternative<std::monostate>(record.reservedVariant));
        // fieldsOf gives each member as a name and a QVariant, so one loop covers every member and
        // the failure message names the member that differs.
        for (const auto& [name, value] : fieldsOf(record)) {
            // The variant was already checked by its alternative above, so it stays out of the
            // value comparison.
            if (name == "reservedVariant")
                continue;
            // A default-constructed value of the member's own type: 0, false, 0.0f or no bytes.
            QVERIFY2(value == QVariant(value.metaType()), qPrintable(name + " is " + value.toString()));
        }
    }

    void setDefaultsGivesEveryMemberItsStartingValue_data()
    {
        QTest::addColumn<ExcelOp>("record");
        // A fresh record shows that SetDefaults moves each member off its constructed zero or
        // empty value.
        QTest::newRow("new record") << ExcelOp{};
        // Every member away from its starting value, and but for the switches from its empty one too.
        ExcelOp defaults;
        // SetDefaults runs first so that awayFrom knows which values each member has to be moved
        // away from.
        defaults.SetDefaults();
        QTest::newRow("record holding other values") << awayFrom(defaults);
    }

    void setDefaultsGivesEveryMemberItsStartingValue()
    {
        QFETCH(ExcelOp, record);
        // Both rows must end in the same record, whatever it held before the call.
        record.SetDefaults();
        // Designated initialisers compile only in declaration order, so this also pins the order.
        const ExcelOp expected{.reservedVariant = Null{},
                               .plotAreaWidth = 300,
                               .plotAreaHeight = 450,
                               .showLegend = true,
                               .legendIncludeInLayout = false,
                               .showGraphTitle = false,
                               .graphTitle = "Graph Title",
                               .titleFontSize = 14,
                               .showAxisLine = true,
                               .xAxisPosition = "-10000",
                               .yAxisPosition = "-10000",
                               .showAxisTitle = true,
                               .xAxisTitle = "X Axis",
                               .yAxisTitle = "Y Axis",
                               .tickLabelFontSize = 10,
                               .axisTitleFontSize = 10,
                               .legendFontSize = 10,
                               .showPlotAreaLine = true,
                               .lineWeight = 0.5f,
                               .lineColorMode = 0,
                               .markerColorMode = 0,
                               .showMarker = true,
                               .markerSize = 4,
                               .markerStyle = 8,
                               .exportMode = 0};
        // differences gives one entry per mismatched member; joined, an empty QString means no
        // mismatch, and otherwise a single failure names every wrong member.
        QCOMPARE(differences(fieldsOf(record), fieldsOf(expected)).join(u"; "), QString());
        // After SetDefaults the variant holds Null rather than the monostate a new record starts
        // with.
        QVERIFY(std::holds_alternative<Null>(record.reservedVariant));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestMyexceloperation)
#include "tst_myexceloperation.moc"

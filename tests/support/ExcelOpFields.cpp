// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ExcelOpFields.h"

#include <algorithm>

namespace {

// The variant is shown only as which alternative it holds: "Null" when it holds Null and "empty"
// for anything else, so two records holding the same alternative compare equal here.
QVariant shown(const Variant& value)
{
    return std::holds_alternative<Null>(value) ? QStringLiteral("Null") : QStringLiteral("empty");
}

// Texts go in as a QByteArray rather than a QString, so they are compared byte for byte with no
// decoding.
QVariant shown(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

} // namespace

ExcelOpFields fieldsOf(const ExcelOp& r)
{
    // The variant and the texts pass through shown(); every other member goes into its QVariant as
    // it is, so the QVariant carries that member's own type, which differences() checks as well.
    return {
        {"reservedVariant", shown(r.reservedVariant)},
        {"plotAreaWidth", r.plotAreaWidth},
        {"plotAreaHeight", r.plotAreaHeight},
        {"showLegend", r.showLegend},
        {"legendIncludeInLayout", r.legendIncludeInLayout},
        {"showGraphTitle", r.showGraphTitle},
        {"graphTitle", shown(r.graphTitle)},
        {"titleFontSize", r.titleFontSize},
        {"showAxisLine", r.showAxisLine},
        {"xAxisPosition", shown(r.xAxisPosition)},
        {"yAxisPosition", shown(r.yAxisPosition)},
        {"showAxisTitle", r.showAxisTitle},
        {"xAxisTitle", shown(r.xAxisTitle)},
        {"yAxisTitle", shown(r.yAxisTitle)},
        {"tickLabelFontSize", r.tickLabelFontSize},
        {"axisTitleFontSize", r.axisTitleFontSize},
        {"legendFontSize", r.legendFontSize},
        {"showPlotAreaLine", r.showPlotAreaLine},
        {"lineWeight", r.lineWeight},
        {"lineColorMode", r.lineColorMode},
        {"markerColorMode", r.markerColorMode},
        {"showMarker", r.showMarker},
        {"markerSize", r.markerSize},
        {"markerStyle", r.markerStyle},
        {"exportMode", r.exportMode},
    };
}

QStringList differences(const ExcelOpFields& actual, const ExcelOpFields& expected)
{
    QStringList lines;
    // Runs to the longer list; QList::value() gives a default pair past the end, so a member
    // present on one side only is reported against an empty name and an invalid QVariant.
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const auto a = actual.value(i);
        const auto e = expected.value(i);
        // QVariant equality can hold across types, an int 1 against a double 1.0 for example, so
        // the meta types are compared too, to catch a member stored with another type.
        if (a.first != e.first || a.second != e.second || a.second.metaType() != e.second.metaType())
            lines << QStringLiteral("%1: %2 != %3").arg(e.first, a.second.toString(), e.second.toString());
    }
    return lines;
}

QStringList changedMembers(const ExcelOp& before, const ExcelOp& after)
{
    QStringList names;
    const ExcelOpFields a = fieldsOf(before);
    const ExcelOpFields b = fieldsOf(after);
    // Both lists come from fieldsOf(), so they have the same length and order, and index i names
    // the same member on both sides.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].second != b[i].second)
            names << a[i].first;
    }
    return names;
}

ExcelOp awayFrom(const ExcelOp& reference)
{
    // Each integer gets its own negative value, -1 to -8, so a member copied into the wrong place
    // is told apart; the float and the three modes instead switch between two values so as to
    // differ from the reference's, 9.75 and 7.5 being exact in a float so the == test is not upset
    // by rounding.
    return {.reservedVariant = std::monostate{},
            .plotAreaWidth = -1,
            .plotAreaHeight = -2,
            .showLegend = !reference.showLegend,
            .legendIncludeInLayout = !reference.legendIncludeInLayout,
            .showGraphTitle = !reference.showGraphTitle,
            .graphTitle = "old graphTitle",
            .titleFontSize = -3,
            .showAxisLine = !reference.showAxisLine,
            .xAxisPosition = "old xAxisPosition",
            .yAxisPosition = "old yAxisPosition",
            .showAxisTitle = !reference.showAxisTitle,
            .xAxisTitle = "old xAxisTitle",
            .yAxisTitle = "old yAxisTitle",
            .tickLabelFontSize = -4,
            .axisTitleFontSize = -5,
            .legendFontSize = -6,
            .showPlotAreaLine = !reference.showPlotAreaLine,
            .lineWeight = reference.lineWeight == 9.75f ? 7.5f : 9.75f,
            .lineColorMode = reference.lineColorMode == 7 ? 6 : 7,
            .markerColorMode = reference.markerColorMode == 7 ? 6 : 7,
            .showMarker = !reference.showMarker,
            .markerSize = -7,
            .markerStyle = -8,
            .exportMode = reference.exportMode == 7 ? 6 : 7};
}

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Myexceloperation.h"

void ExcelOp::SetDefaults()
{
    // Null rather than std::monostate: after SetDefaults the variant holds a value of its own,
    // which a fresh ExcelOp's variant does not.
    reservedVariant = Null{};
    plotAreaWidth = 300;
    plotAreaHeight = 450;
    showLegend = true;
    legendIncludeInLayout = false;
    showGraphTitle = false;
    graphTitle = "Graph Title";
    titleFontSize = 14;
    showAxisLine = true;
    // The axis positions are strings, like the titles, so their default is given as text rather
    // than as a number.
    xAxisPosition = "-10000";
    yAxisPosition = "-10000";
    showAxisTitle = true;
    xAxisTitle = "X Axis";
    yAxisTitle = "Y Axis";
    tickLabelFontSize = 10;
    axisTitleFontSize = 10;
    legendFontSize = 10;
    showPlotAreaLine = true;
    lineWeight = 0.5f;
    lineColorMode = 0;
    markerColorMode = 0;
    showMarker = true;
    markerSize = 4;
    markerStyle = 8;
    exportMode = 0;
}

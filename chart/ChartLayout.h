// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chart/AxisScale.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// Where everything in a chart goes, worked out in one place from the chart's size, the ranges its axes
// show and how big its texts are. No window is needed: the chart measures its texts, hands the measures
// over and paints what comes back, and a test can ask the same question with any measures it likes.
//
// Sizes are in logical pixels. The plot stands half a pixel inside whole pixels, so that one-pixel lines
// along its edges fall on whole pixels.

struct ChartRect
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(const ChartRect& other) const
    {
        return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
    }
    bool operator==(const ChartRect&) const = default;
};

// The chart's face as the chart measures it: a text's advance, and the height of one line.
struct ChartTextMeasures
{
    std::function<double(const std::u16string&)> advance;
    double lineHeight = 0;
};

struct ChartLayoutInput
{
    double width = 0;
    double height = 0;
    AxisRange x;
    AxisRange y;
    char16_t decimalSeparator = u'.';
    ChartTextMeasures text;
    std::u16string title;
    // The series' titles, in the legend's order, top to bottom.
    std::vector<std::u16string> legend;
};

// A labelled tick: its value, its label, where it stands (the x of a tick on the bottom axis, the y of one
// on the left axis, in the chart's coordinates) and the box its label is drawn in.
struct PlacedTick
{
    double value = 0;
    std::u16string label;
    double position = 0;
    ChartRect labelBox;
};

// A legend entry: the series' symbol, and the box of its title.
struct LegendEntry
{
    ChartRect symbol;
    ChartRect text;
};

struct ChartLayout
{
    static constexpr double TickLength = 4;
    static constexpr double LabelGap = 2;
    // A title's or a legend entry's text starts this far inside its box.
    static constexpr double TextMargin = 0.5;
    static constexpr double LegendInset = 8;
    static constexpr double RightMargin = 8;

    ChartRect title;
    ChartRect plot;
    std::vector<PlacedTick> bottom;
    std::vector<PlacedTick> left;
    ChartRect legend;
    std::vector<LegendEntry> entries;
};

// The plot's height depends on no label, so the value axis is scaled first; its widest label sets the
// plot's left edge and with it the width, which scales the step axis. The title is centred over the room
// right of the value labels, and the legend lies over the plot's top right corner without narrowing it.
ChartLayout layOutChart(const ChartLayoutInput& input);

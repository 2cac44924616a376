// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a listener learns of a cup's chart beyond its name: what the chart plots, then the newest sample
// (its step and the red wine and baijiu in the cup then), and, while the user has zoomed or scrolled
// away from the data, the steps and volumes in view. Numbers read as the fields show them (the
// number-to-text rule, with the fields' decimal separator). Plain C++: nothing here depends on a window
// or on how the chart is drawn.

struct ChartSample
{
    std::int64_t step = 0;
    double red = 0;
    double baijiu = 0;
};

// The part of the plane in view: steps along one axis, volumes along the other.
struct ChartView
{
    double firstStep = 0;
    double lastStep = 0;
    double lowest = 0;
    double highest = 0;
};

// `plots` is the chart's standing description; `newest` is empty while the chart holds no sample, `view`
// while the chart follows its data.
std::u16string chartDescription(const std::u16string& plots, const std::optional<ChartSample>& newest,
                                const std::optional<ChartView>& view, char16_t decimalSeparator);

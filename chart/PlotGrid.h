// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chart/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The device pixel a sample lands on in a plot: the plot's size in logical pixels, the device pixels to
// the logical one, and the ranges its two axes show. Columns count from the plot's left, rows from its
// top. Both are monotonic: a later step never lands left of an earlier one, a larger value never below a
// smaller one, which is what lets a run of samples be placed by its extent alone.
struct PlotGrid
{
    // Pixels far outside the plot are pulled in to this distance: the rasteriser works in fixed point and
    // a line towards such a point keeps its direction across the plot for any practical zoom.
    static constexpr double FarAway = 1 << 22;

    double width = 0;
    double height = 0;
    double scale = 1;
    AxisRange x;
    AxisRange y;

    int column(std::int64_t step) const;

    // The redraw asks this for nearly every sample it looks at, so the usual case, a finite range and a
    // finite distance from its low end, is worked out here, in the very operations positionOf does.
    int row(double value) const
    {
        if (y.high > y.low) {
            const double margin = std::min(y.margin, height / 4);
            const double span = y.high - y.low;
            const double offset = value - y.low;
            if (std::isfinite(span) && std::isfinite(offset)) {
                const double position = (height - (margin + offset / span * (height - 2 * margin))) * scale;
                if (position >= -FarAway && position <= FarAway)
                    return static_cast<int>(std::floor(position));
            }
        }
        return anyRow(value);
    }

    // The steps whose samples can put something into the plot: those in view or within `reach` device
    // pixels of it, where a marker can still reach in, and one more on either side for the lines that
    // leave it. Empty (first > last) when no step from `first` to `last` is near.
    struct Steps
    {
        std::int64_t first = 0;
        std::int64_t last = -1;
    };
    Steps stepsInView(std::int64_t first, std::int64_t last, int reach) const;

    bool operator==(const PlotGrid&) const = default;

private:
    int anyRow(double value) const;
};

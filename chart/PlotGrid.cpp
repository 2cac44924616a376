// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/PlotGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// NaN goes to -FarAway, far left of or above the plot; anything else is clamped to ±FarAway and
// then floored, so 12.7 lands on 12 and -0.5 on -1, not 0.
int toPixel(double position)
{
    if (std::isnan(position))
        return static_cast<int>(-PlotGrid::FarAway);
    return static_cast<int>(std::floor(std::clamp(position, -PlotGrid::FarAway, PlotGrid::FarAway)));
}

} // namespace

int PlotGrid::column(std::int64_t step) const
{
    // positionOf gives the logical position, and scale turns it into device pixels before
    // rounding.
    return toPixel(positionOf(x, width, static_cast<double>(step)) * scale);
}

int PlotGrid::anyRow(double value) const
{
    // Rows count from the top, so the position from the bottom is subtracted from the height
    // before scaling.
    return toPixel((height - positionOf(y, height, value)) * scale);
}

PlotGrid::Steps PlotGrid::stepsInView(std::int64_t first, std::int64_t last, int reach) const
{
    // Turns reach + 1 device pixels into logical ones: reach 3 at scale 2 gives 2 logical pixels
    // on each side.
    const double margin = (reach + 1) / scale;
    const double from = std::clamp(std::floor(valueAt(x, width, -margin)) - 1, static_cast<double>(first),
                                   static_cast<double>(last));
    const double to = std::clamp(std::ceil(valueAt(x, width, width + margin)) + 1, static_cast<double>(first),
                                 static_cast<double>(last));
    // A default Steps is {0, -1}, which is empty.
    if (from > to)
        return {};
    return {static_cast<std::int64_t>(from), static_cast<std::int64_t>(to)};
}

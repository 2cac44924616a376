// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// How a chart axis is scaled: the values its ends stand for, where its labelled ticks go and what they
// read. Everything here is a pure function of what is to be shown, the plot's length in pixels and the
// size of the labels; nothing depends on a window, and nothing feeds back from a drawing into a range.
// It holds for every finite double: both ends of the range, subnormals, a single value.

// The values shown along an axis: `low` and `high` stand `margin` pixels inside the plot's two ends, so
// that a marker on a value at either end is drawn whole.
struct AxisRange
{
    double low = 0;
    double high = 1;
    double margin = 0;

    bool operator==(const AxisRange&) const = default;
};

// Where `value` lies on an axis `pixels` long, in pixels from its low end; beyond either end for values
// outside the range. Never overflows, also for a range from -1.7976931348623157E308 to the other end.
double positionOf(const AxisRange& range, double pixels, double value);

// The value at `position` pixels from the low end, clamped to the finite doubles.
double valueAt(const AxisRange& range, double pixels, double position);

// The range shown while the chart follows its data: `shown` while the data from `low` to `high` stays
// inside it, else the data's extent, widened where the data has grown past the range before, so that a
// growing history moves the axis only now and then. The step axis grows by a tenth at a time. A single
// value gets room around it; a range too narrow for distinct labels is widened about its middle.
AxisRange followedRange(const std::optional<AxisRange>& shown, double low, double high, bool steps,
                        double markerReach);

// The range the user picked by dragging from `from` to `to` pixels along an axis showing `range`: at
// least wide enough for distinct labels (and two whole steps on the step axis), without markers' room.
AxisRange zoomedRange(const AxisRange& range, double pixels, double from, double to, bool steps);

// `range` moved by `shift` pixels towards its high end, stopping at the largest doubles, and on the step
// axis where only the first step would still be in view.
AxisRange scrolledRange(const AxisRange& range, double pixels, double shift, bool steps);

struct AxisTick
{
    double value = 0;
    std::u16string label;
};

// What the labels look like: the separator the fields use, and the room a label needs along the axis,
// which is its width on a horizontal axis and its height on a vertical one.
struct AxisLabelStyle
{
    char16_t decimalSeparator = u'.';
    std::function<double(const std::u16string&)> extent;
    double gap = 6; // pixels kept free between two labels
};

// The labelled ticks of an axis: round values (1, 2 or 5 times a power of ten apart, whole and not
// negative on the step axis), as many as fit their labels without crowding, from 2 up to about 12, each
// label with just the digits that tell it from its neighbours.
std::vector<AxisTick> axisTicks(const AxisRange& range, double pixels, bool steps,
                                const AxisLabelStyle& style);

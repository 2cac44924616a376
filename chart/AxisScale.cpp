// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/AxisScale.h"

#include "model/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr double Largest = std::numeric_limits<double>::max();

double clampFinite(double value)
{
    return std::isnan(value) ? 0 : std::clamp(value, -Largest, Largest);
}

// The margin actually kept: a plot too short for its markers' room gives it up rather than draw the data
// into a line.
double marginIn(const AxisRange& range, double pixels)
{
    return std::min(range.margin, pixels / 4);
}

// (value - low) / (high - low), also where the differences overflow: then in halves, which lose nothing
// at such magnitudes.
double fraction(double low, double high, double value)
{
    if (!(high > low))
        return 0.5;
    const double span = high - low;
    const double offset = value - low;
    if (std::isfinite(span) && std::isfinite(offset))
        return offset / span;
    return (value / 2 - low / 2) / (high / 2 - low / 2);
}

// log10(high - low) for high > low, without forming the difference where it overflows.
double spanLog10(double low, double high)
{
    const double span = high - low;
    if (std::isfinite(span))
        return std::log10(span);
    return std::log10(high / 2 - low / 2) + std::log10(2.0);
}

// The distance between two neighbouring doubles at the larger of the two magnitudes.
double ulpAt(double low, double high)
{
    const double magnitude = std::max(std::fabs(low), std::fabs(high));
    if (magnitude >= Largest)
        return Largest - std::nextafter(Largest, 0.0);
    return std::nextafter(magnitude, Largest) - magnitude;
}

// Widens a range about its middle until it holds enough doubles for distinct ticks, and on the step axis
// `leastSteps` whole steps; pushed back inside the finite doubles where that oversteps them.
AxisRange wideEnough(double low, double high, bool steps, double margin, double leastSteps = 1)
{
    const double least = steps ? leastSteps : 32 * ulpAt(low, high);
    if (!(high - low >= least)) {
        const double middle = low / 2 + high / 2;
        low = middle - least / 2;
        high = middle + least / 2;
        if (high > Largest) {
            high = Largest;
            low = Largest - least;
        } else if (low < -Largest) {
            low = -Largest;
            high = -Largest + least;
        }
    }
    return {clampFinite(low), clampFinite(high), margin};
}

// The span from `low` to `high` divided into `parts`, divided first so that it stays finite.
double share(double low, double high, double parts)
{
    return high / parts - low / parts;
}

// The tick k * m * 10^e, correctly rounded; infinite where it lies beyond the doubles.
double tickValue(std::int64_t k, int m, int e)
{
    const std::string text = std::to_string(k * m) + 'e' + std::to_string(e);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Below the subnormals a tick is zero; above the doubles it is out of every range.
        const bool large = e > 0;
        return large ? (k < 0 ? -HUGE_VAL : HUGE_VAL) : 0.0;
    }
    return value;
}

std::u16string tickLabel(std::int64_t k, int m, int e, char16_t separator)
{
    const std::int64_t n = k * m;
    const std::string digits = std::to_string(n < 0 ? -n : n);
    return decimalToText(n < 0, digits, static_cast<int>(digits.size()) + e, separator);
}

// value / (m * 10^e), scaled in two steps so that no power of ten on the way overflows or underflows.
double inSteps(double value, int m, int e)
{
    const int half = -e / 2;
    return value * std::pow(10.0, half) * std::pow(10.0, -e - half) / m;
}

} // namespace

double positionOf(const AxisRange& range, double pixels, double value)
{
    const double margin = marginIn(range, pixels);
    return margin + fraction(range.low, range.high, value) * (pixels - 2 * margin);
}

double valueAt(const AxisRange& range, double pixels, double position)
{
    const double margin = marginIn(range, pixels);
    const double inner = pixels - 2 * margin;
    const double f = inner > 0 ? (position - margin) / inner : 0.5;
    const double span = range.high - range.low;
    if (std::isfinite(span)) {
        const double value = range.low + f * span;
        if (std::isfinite(value))
            return value;
    }
    return clampFinite(2 * (range.low / 2 + f * (range.high / 2 - range.low / 2)));
}

AxisRange followedRange(const std::optional<AxisRange>& shown, double low, double high, bool steps,
                        double markerReach)
{
    if (shown && shown->low <= low && high <= shown->high)
        return *shown;
    if (!shown) {
        if (steps)
            return wideEnough(low, low == high ? low + 1 : high, steps, markerReach);
        if (low == high) {
            const double room = low == 0 ? 1 : std::fabs(low) / 10;
            return wideEnough(low - room, high + room, steps, markerReach);
        }
        return wideEnough(low, high, steps, markerReach);
    }
    // Grown past the range: the side that grew gets room to grow on, the other side stays.
    const double room = steps ? std::max(1.0, std::floor(share(low, high, 10))) : share(low, high, 16);
    const double newLow = low < shown->low ? low - room : shown->low;
    const double newHigh = high > shown->high ? high + room : shown->high;
    return wideEnough(clampFinite(newLow), clampFinite(newHigh), steps, markerReach);
}

AxisRange zoomedRange(const AxisRange& range, double pixels, double from, double to, bool steps)
{
    const double low = valueAt(range, pixels, std::min(from, to));
    const double high = valueAt(range, pixels, std::max(from, to));
    // Two whole steps, not all below the first step, so that a zoomed step axis still has two labels.
    AxisRange zoomed = wideEnough(low, high, steps, 0, 2);
    if (steps && zoomed.high < 1) {
        zoomed.low += 1 - zoomed.high;
        zoomed.high = 1;
    }
    return zoomed;
}

AxisRange scrolledRange(const AxisRange& range, double pixels, double shift, bool steps)
{
    const double inner = pixels - 2 * marginIn(range, pixels);
    if (!(inner > 0))
        return range;
    double by = (range.high / 2 - range.low / 2) / inner * shift * 2;
    if (std::isnan(by))
        return range;
    if (by > 0)
        by = std::min(by, Largest - range.high);
    else
        by = std::max(by, steps ? std::min(0.0, 1 - range.high) : -Largest - range.low);
    return {clampFinite(range.low + by), clampFinite(range.high + by), range.margin};
}

std::vector<AxisTick> axisTicks(const AxisRange& range, double pixels, bool steps,
                                const AxisLabelStyle& style)
{
    const double margin = marginIn(range, pixels);
    if (!(pixels - 2 * margin > 1) || !(range.high > range.low))
        return {};

    // From about twelve ticks over the range upwards, the first round step whose labels do not crowd.
    constexpr int MostTicks = 13;
    const double spanDigits = spanLog10(range.low, range.high);
    int e = static_cast<int>(std::floor(spanDigits - std::log10(double(MostTicks))));
    if (steps)
        e = std::max(e, 0);
    std::vector<AxisTick> best;
    for (int tried = 0; tried < 30; ++e) {
        for (int m : {1, 2, 5}) {
            ++tried;
            const double estimate = std::pow(10.0, spanDigits - e) / m;
            if (estimate > MostTicks + 1)
                continue;
            const double from = std::ceil(inSteps(range.low, m, e));
            const double to = std::floor(inSteps(range.high, m, e));
            // Ticks so many steps from zero would need more digits than a double has.
            if (!(std::fabs(from) < 1e17 && std::fabs(to) < 1e17))
                return best;
            std::int64_t first = static_cast<std::int64_t>(from);
            std::int64_t last = static_cast<std::int64_t>(to);
            // The quotients are near; the exact ticks decide.
            if (tickValue(first - 1, m, e) >= range.low)
                --first;
            else if (tickValue(first, m, e) < range.low)
                ++first;
            if (tickValue(last + 1, m, e) <= range.high)
                ++last;
            else if (tickValue(last, m, e) > range.high)
                --last;
            if (steps)
                first = std::max<std::int64_t>(first, 0);
            if (last - first < 1)
                return best;

            std::vector<AxisTick> ticks;
            double widest = 0;
            for (std::int64_t k = first; k <= last; ++k) {
                ticks.push_back({tickValue(k, m, e), tickLabel(k, m, e, style.decimalSeparator)});
                if (style.extent)
                    widest = std::max(widest, style.extent(ticks.back().label));
            }
            best = std::move(ticks);
            const double apart =
                positionOf(range, pixels, best[1].value) - positionOf(range, pixels, best[0].value);
            if (apart >= widest + style.gap)
                return best;
        }
    }
    return best;
}

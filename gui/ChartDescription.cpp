// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/ChartDescription.h"

#include "model/NumberFormat.h"

#include <cmath>

namespace {

std::u16string wholeNumber(std::int64_t value)
{
    const std::string digits = std::to_string(value);
    // std::to_string gives ASCII digits and a leading '-' for negatives, and these widen one by
    // one into UTF-16.
    return {digits.begin(), digits.end()};
}

// The whole steps in view; where none is, the edges of the view as they are.
std::u16string stepsInView(const ChartView& view, char16_t separator)
{
    // Rounding inward keeps only the whole steps inside the view: 2.3 to 7.8 reads as 3至7.
    const double first = std::ceil(view.firstStep);
    const double last = std::floor(view.lastStep);
    // This test fails for a view narrower than one step (2.3 to 2.8 gives 3 and 2), for a NaN and
    // for an edge near the int64 limit. Each of these falls back to the raw edges.
    if (first <= last && std::abs(first) < 9e18 && std::abs(last) < 9e18)
        return wholeNumber(static_cast<std::int64_t>(first)) + u"至" +
               wholeNumber(static_cast<std::int64_t>(last));
    return numberToText(view.firstStep, separator) + u"至" + numberToText(view.lastStep, separator);
}

} // namespace

std::u16string chartDescription(const std::u16string& plots, const std::optional<ChartSample>& newest,
                                const std::optional<ChartView>& view, char16_t separator)
{
    std::u16string text = plots + u"。";
    if (newest) {
        text += u"第" + wholeNumber(newest->step) + u"步：红酒 " + numberToText(newest->red, separator) +
                u"，白酒 " + numberToText(newest->baijiu, separator) + u"。";
    } else {
        text += u"还没有数据。";
    }
    // Only a present view adds the range of steps and volumes.
    if (view) {
        text += u"显示第" + stepsInView(*view, separator) + u"步，体积 " +
                numberToText(view->lowest, separator) + u" 至 " + numberToText(view->highest, separator) +
                u"。";
    }
    return text;
}

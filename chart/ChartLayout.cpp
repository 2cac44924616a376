// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/ChartLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// A text's box: its advance and a line's height, rounded up to whole pixels, with a pixel each side.
double boxWidth(double advance)
{
    return std::ceil(advance) + 2 * ChartLayout::TextMargin + 1;
}

double boxHeight(double lineHeight)
{
    return std::ceil(lineHeight) + 2;
}

// A legend entry: the symbol, a square half a line high, then the title, with this much room around and
// between them (twice the margin between the symbol's room and the title's).
constexpr double EntryMargin = 3;
constexpr double EntrySpace = 4;
// Room between the legend's frame and its entries.
constexpr double LegendLeft = 7;
constexpr double LegendTop = 9;
constexpr double LegendRight = 9;
constexpr double LegendBottom = 9.5;

} // namespace

ChartLayout layOutChart(const ChartLayoutInput& input)
{
    ChartLayout layout;
    const ChartTextMeasures& text = input.text;
    const double labelsRoom = ChartLayout::TickLength + ChartLayout::LabelGap;

    // The title's line, a pixel's gap, then the plot; below it the ticks and a line of labels.
    const double titleHeight = boxHeight(text.lineHeight);
    const double bottomMargin = std::ceil(labelsRoom + text.lineHeight) + 2;
    const double plotTop = titleHeight + 1;
    const double plotHeight = std::max(0.0, input.height - bottomMargin - plotTop - 1);

    std::vector<AxisTick> left =
        axisTicks(input.y, plotHeight, false,
                  {input.decimalSeparator, [&](const std::u16string&) { return text.lineHeight; }, 8});
    double widest = 0;
    for (const AxisTick& tick : left)
        widest = std::max(widest, text.advance(tick.label));
    const double leftMargin = std::ceil(widest + labelsRoom) + 4;
    const double plotWidth = std::max(0.0, input.width - ChartLayout::RightMargin - leftMargin - 1);
    layout.plot = {leftMargin + 0.5, plotTop + 0.5, plotWidth, plotHeight};
    const ChartRect& plot = layout.plot;

    // Centred on whole pixels, so that the title's glyphs are not cut at an edge.
    const double titleWidth = boxWidth(text.advance(input.title));
    const double middle = leftMargin + (input.width - ChartLayout::RightMargin - leftMargin) / 2;
    layout.title = {std::floor(middle - titleWidth / 2 + 0.5), 0, titleWidth, titleHeight};

    std::vector<AxisTick> bottom =
        axisTicks(input.x, plot.width, true, {input.decimalSeparator, text.advance});
    for (AxisTick& tick : bottom) {
        const double at = plot.left() + positionOf(input.x, plot.width, tick.value);
        const double width = text.advance(tick.label);
        // A label at the plot's right end would stick out of the chart: it moves in to end at its edge.
        const double labelLeft = std::min(at - width / 2, input.width - width - 1);
        layout.bottom.push_back({tick.value,
                                 std::move(tick.label),
                                 at,
                                 {labelLeft, plot.bottom() + labelsRoom, width, text.lineHeight}});
    }
    for (AxisTick& tick : left) {
        const double at = plot.top() + (plot.height - positionOf(input.y, plot.height, tick.value));
        const double width = text.advance(tick.label);
        layout.left.push_back(
            {tick.value,
             std::move(tick.label),
             at,
             {plot.left() - labelsRoom - width, at - text.lineHeight / 2, width, text.lineHeight}});
    }

    const double symbol = std::floor(std::ceil(text.lineHeight) / 2);
    const double entryHeight = std::max(symbol, titleHeight) + 2 * EntryMargin;
    double widestTitle = 0;
    for (const std::u16string& title : input.legend)
        widestTitle = std::max(widestTitle, boxWidth(text.advance(title)));
    const double legendWidth = LegendLeft + 3 * EntryMargin + symbol + EntrySpace + widestTitle + LegendRight;
    const double legendHeight =
        LegendTop + entryHeight * static_cast<double>(input.legend.size()) + LegendBottom;
    layout.legend = {plot.right() - ChartLayout::LegendInset - legendWidth,
                     plot.top() + ChartLayout::LegendInset, legendWidth, legendHeight};
    for (std::size_t i = 0; i < input.legend.size(); ++i) {
        const double entryLeft = layout.legend.x + LegendLeft;
        const double entryTop = layout.legend.y + LegendTop + entryHeight * static_cast<double>(i);
        const double titleLeft = entryLeft + EntryMargin + symbol + EntrySpace;
        layout.entries.push_back(
            {{entryLeft + EntryMargin - ChartLayout::TextMargin,
              entryTop + (entryHeight - symbol) / 2 + ChartLayout::TextMargin, symbol, symbol},
             {titleLeft, entryTop + (entryHeight - titleHeight) / 2, boxWidth(text.advance(input.legend[i])),
              titleHeight}});
    }
    return layout;
}

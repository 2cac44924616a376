// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/ColumnReduction.h"

#include <algorithm>

void ColumnReduction::addToPath(PlotPoint point)
{
    if (path_.empty() || path_.back() != point)
        path_.push_back(point);
}

void ColumnReduction::reduce(const SeriesValues& values, std::int64_t firstStep, const PlotGrid& grid,
                             int columns, int rows, int markerReach, bool everyMarker)
{
    path_.clear();
    markers_.clear();
    if (values.empty())
        return;
    const PlotGrid::Steps steps =
        grid.stepsInView(firstStep, firstStep + std::int64_t(values.size()) - 1, markerReach);
    if (steps.first > steps.last)
        return;
    const std::size_t begin = static_cast<std::size_t>(steps.first - firstStep);
    const std::size_t end = static_cast<std::size_t>(steps.last - firstStep) + 1;

    // Rows count from `markerReach` above the plot, so that every row a marker reaching into it can
    // stand on has a place.
    const int rowCount = rows + 2 * markerReach;
    lastInRow_.assign(rowCount, 0);
    rowColumn_.assign(rowCount, std::size_t(-1));
    touchedRows_.clear();
    const auto columnOf = [&](std::size_t index) {
        return grid.column(firstStep + std::int64_t(index));
    };

    std::size_t serial = 0;
    for (std::size_t first = begin; first < end; ++serial) {
        // The column's samples run up to the first one further right: found by doubling, then halving.
        const int x = columnOf(first);
        std::size_t inside = first;
        std::size_t step = 1;
        while (step < end - inside && columnOf(inside + step) == x) {
            inside += step;
            step *= 2;
        }
        std::size_t outside = std::min(inside + step, end);
        while (outside - inside > 1) {
            const std::size_t middle = inside + (outside - inside) / 2;
            (columnOf(middle) == x ? inside : outside) = middle;
        }
        const std::size_t last = inside + 1;

        // The first sample on the top row and the first on the bottom row, in the order they come.
        const SeriesValues::Extent extent = values.extent(first, last);
        const int top = grid.row(extent.high);
        const int bottom = grid.row(extent.low);
        const auto firstWhere = [&](auto&& runHas, auto&& sampleIs) {
            std::size_t found = last;
            values.visit(
                first, last,
                [&](std::size_t, std::size_t, const SeriesValues::Extent& run) {
                    return found != last || !runHas(run);
                },
                [&](std::size_t index, double value) {
                    if (found == last && sampleIs(value))
                        found = index;
                });
            return found;
        };
        const std::size_t topIndex =
            firstWhere([&](const SeriesValues::Extent& run) { return grid.row(run.high) == top; },
                       [&](double value) { return grid.row(value) == top; });
        const std::size_t bottomIndex =
            firstWhere([&](const SeriesValues::Extent& run) { return grid.row(run.low) == bottom; },
                       [&](double value) { return grid.row(value) == bottom; });
        addToPath({x, grid.row(values[first])});
        addToPath({x, std::min(topIndex, bottomIndex) == topIndex ? top : bottom});
        addToPath({x, std::min(topIndex, bottomIndex) == topIndex ? bottom : top});
        addToPath({x, grid.row(values[last - 1])});

        if (x >= -markerReach && x < columns + markerReach) {
            const auto markRow = [&](int y, std::size_t index) {
                const int row = y + markerReach;
                if (row < 0 || row >= rowCount)
                    return;
                if (everyMarker) {
                    markers_.push_back({x, y});
                    return;
                }
                if (rowColumn_[row] != serial) {
                    rowColumn_[row] = serial;
                    touchedRows_.push_back(row);
                }
                lastInRow_[row] = index;
            };
            values.visit(
                first, last,
                [&](std::size_t, std::size_t runEnd, const SeriesValues::Extent& run) {
                    const int high = grid.row(run.high);
                    const int low = grid.row(run.low);
                    if (low < -markerReach || high >= rows + markerReach)
                        return true; // wholly above or below: no marker of it shows
                    if (high != low || everyMarker)
                        return false;
                    markRow(high, runEnd - 1);
                    return true;
                },
                [&](std::size_t index, double value) { markRow(grid.row(value), index); });
            // Where markers overlap, the later one lies on top: they go down in the order of their samples.
            std::sort(touchedRows_.begin(), touchedRows_.end(),
                      [&](int a, int b) { return lastInRow_[a] < lastInRow_[b]; });
            for (int row : touchedRows_)
                markers_.push_back({x, row - markerReach});
            touchedRows_.clear();
        }
        first = last;
    }
}

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "chart/PlotGrid.h"
#include "chart/SeriesValues.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct PlotPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const PlotPoint&) const = default;
};

// Which points of a series decide its pixels in a plot, found column by column through the series'
// summary index. Lines are drawn aliased and markers at whole pixels, so that subset, drawn in order,
// gives the same pixels as every point:
//
// - the line: per pixel column the first and last sample (the joins to the neighbouring columns) and
//   the first sample on the column's top and on its bottom row, in the order they come. Every segment
//   inside a column is vertical, and together they cover the rows from top to bottom.
// - the markers: per column, each pixel row a sample lands on, once, in the order of the last sample
//   there. A marker picture whose pixels are each either opaque or untouched looks the same stamped once
//   or many times, and the one stamped last wins where markers overlap.
//
// The column's extent and its first samples on the top and bottom rows each take one walk down the index.
// Its rows are found by descending only into runs whose extent spans more than one row; a run on a single
// row is settled by its last sample, a run wholly above or below the plot is passed over. A smooth history
// costs about the rows touched times the index's depth per column, whatever its length; only a history
// that jumps across the plot at every step makes the walk look at each sample of the column.
class ColumnReduction
{
public:
    // Reduces the samples of `values` (the first at `firstStep`) on `grid`, whose plot is `columns` by
    // `rows` device pixels. Markers reaching `markerReach` pixels are kept while their point lies less
    // than that far outside. With `everyMarker` each sample keeps its marker, for pictures that are not
    // the same stamped once and twice.
    void reduce(const SeriesValues& values, std::int64_t firstStep, const PlotGrid& grid, int columns,
                int rows, int markerReach, bool everyMarker = false);

    // The line's points, with no point twice in a row, and the markers' points in the order to draw them.
    const std::vector<PlotPoint>& path() const { return path_; }
    const std::vector<PlotPoint>& markers() const { return markers_; }

private:
    void addToPath(PlotPoint point);

    std::vector<PlotPoint> path_;
    std::vector<PlotPoint> markers_;
    // Scratch, kept from one reduction to the next so that a redraw allocates nothing once they have grown.
    std::vector<std::size_t> lastInRow_;
    std::vector<std::size_t> rowColumn_;
    std::vector<int> touchedRows_;
};

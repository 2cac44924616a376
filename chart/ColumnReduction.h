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
// The column's extent comes from the index's runs and the samples at its two ends; its first samples on
// the top and on the bottom row each take one walk down the index to the first run reaching that row. The
// markers' rows take one walk right to left: the first sample met on a row is the last one there, and a run
// whose extent covers only rows already met (or rows no marker reaches the plot from) is passed over whole; a
// run on a single row new to the column is settled by its last sample. So a history that moves a few rows a
// step costs about the rows touched times the index's depth per column, whatever its length. A run skipping
// over a row it spans, as a history jumping across the plot at every step does, has to be looked into: such a
// history costs up to every sample of the column.
//
// A reduction keeps what it found column by column, and the next one on the same samples takes over each
// column of exactly the same samples instead of working it again, provided the rows of those samples all
// moved by one whole number of pixels. That is what a scroll leaves of a view: the sample that starts each
// column moves by the same number of columns, and the values by the same number of rows, so only the
// columns coming into view are worked. The rows are checked, not assumed: a value lying exactly on a
// pixel's edge can land one row off after a move, so each chunk's distinct values are placed both ways,
// and a chunk of too many values to tell is taken over only where the value axis did not move. A zoom or
// a resize changes every column and takes over none.
//
// Why a min/max tree and not more per node: it is what stays right at every zoom and scroll for 16 bytes
// per node; anything finer (rows or value buckets per node) depends on the zoom or costs a multiple of the
// values' own memory. What the tree cannot tell, a row inside a run's extent that no sample of it lands on,
// the chunks' distinct values tell where they are few (see SeriesValues), as the cups' histories are.
class ColumnReduction
{
public:
    // Columns of no more samples than this are looked at sample by sample, which costs less than walking
    // the index for each of their rows: a column takes about as many samples' look to walk as it has rows
    // times a block.
    static constexpr std::size_t PlainColumn = 512;

    // Reduces the samples of `values` (the first at `firstStep`) on `grid`, whose plot is `columns` by
    // `rows` device pixels. Markers reaching `markerReach` pixels are kept while their point lies less
    // than that far outside. With `everyMarker` each sample keeps its marker, for pictures that are not
    // the same stamped once and twice. `plainColumn` is there for the tests, to take either way.
    void reduce(const SeriesValues& values, std::int64_t firstStep, const PlotGrid& grid, int columns,
                int rows, int markerReach, bool everyMarker = false, std::size_t plainColumn = PlainColumn);

    // The next reduction works every column afresh.
    void forget();
    // How many columns the last reduction took over from the one before.
    std::size_t columnsTakenOver() const { return takenOver_; }

    // The line's points, with no point twice in a row, and the markers' points in the order to draw them.
    const std::vector<PlotPoint>& path() const { return path_; }
    const std::vector<PlotPoint>& markers() const { return markers_; }

private:
    void reduceColumns(const SeriesValues& values, std::int64_t firstStep, const PlotGrid& grid, int columns,
                       int rows, int markerReach, bool everyMarker, std::size_t plainColumn, bool reuse);
    void addToPath(PlotPoint point);
    // Whether every row from `from` to `to` that holds a sample (any row, without `present`) has been met.
    bool allFound(int from, int to, const std::uint64_t* present) const;
    // The rows the values of a chunk land on, one bit each; none for a chunk of many values.
    const std::uint64_t* rowsOfChunk(const SeriesValues& values, const PlotGrid& grid, std::size_t chunk);
    // Marks in wanted_ the rows from `top` to `bottom` that the values of the chunks holding samples
    // `first` up to `last` land on, and says how many; -1 where a chunk has too many values to tell.
    int wantedRows(const SeriesValues& values, const PlotGrid& grid, std::size_t first, std::size_t last,
                   int top, int bottom);

    // A column's top and bottom rows, and whether a sample on the top row comes before any on the bottom.
    struct Deciding
    {
        int top = 0;
        int bottom = 0;
        bool topFirst = true;
    };
    // Through the index, or, for samples all in chunks that keep places, through those.
    Deciding deciding(const SeriesValues& values, const PlotGrid& grid, std::size_t first, std::size_t last);
    Deciding decidingByPlaces(const SeriesValues& values, const PlotGrid& grid, std::size_t first,
                              std::size_t last);
    // Asks the memory for the sets of places of the samples from `first` up to `last` ahead of their use.
    static void prefetchSets(const SeriesValues& values, std::size_t first, std::size_t last);
    // The rows the places of a chunk land on, then for each place the first place on its row, then the one
    // past its row's last: MaxPlaces of each.
    const int* rowsOfPlaces(const SeriesValues::Places& places, const PlotGrid& grid, std::size_t chunk);
    // Meets, from `last` back to `first`, the rows not met yet of the samples there, all of them in chunks
    // that keep places.
    void meetRowsByPlaces(const SeriesValues& values, const PlotGrid& grid, std::size_t first,
                          std::size_t last);
    // Marks a row as met, and says whether it was new to the column.
    bool meetRow(int row);
    // The samples from `first` up to `last` that lie in a chunk, counted from the chunk's start at `base`.
    struct Piece
    {
        std::size_t base = 0;
        std::size_t from = 0;
        std::size_t to = 0;
    };
    static Piece pieceOf(std::size_t chunk, std::size_t first, std::size_t last);

    // A column as a reduction found it: its samples, the rows of its highest and lowest sample,
    // its four points' rows as they go to the path, and its markers, if it looked for them.
    struct Column
    {
        std::size_t first = 0;
        std::size_t last = 0;
        int top = 0;
        int bottom = 0;
        int path[4] = {};
        std::size_t markersFrom = 0;
        std::size_t markersTo = 0;
        bool markersKept = false;
    };
    void keepColumn(std::size_t first, std::size_t last, int top, int bottom, const int (&path)[4],
                    std::size_t markersFrom, bool markersKept);
    // Takes over the column of samples `first` up to `last`, now at `x`, from the reduction before, if
    // that found the same column and its rows all moved alike. `cursor` walks through its columns.
    bool reuseColumn(const SeriesValues& values, const PlotGrid& grid, std::size_t first, std::size_t last,
                     int x, bool markersShow, std::size_t& cursor);
    // How many rows the distinct values of a chunk all moved by since the reduction before; NoShift where
    // they did not move alike or the chunk has too many values to tell.
    static constexpr int NoShift = -(1 << 30);
    int shiftOfChunk(const SeriesValues& values, const PlotGrid& grid, std::size_t chunk);

    std::vector<PlotPoint> path_;
    std::vector<PlotPoint> markers_;
    std::vector<Column> columns_;
    // What the reduction before found, and on what.
    struct Before
    {
        std::uint64_t values = 0; // the samples' identity; 0 for none
        PlotGrid grid;
        int rows = 0;
        int markerReach = 0;
        std::vector<Column> columns;
        std::vector<PlotPoint> markers;
    } before_;
    std::vector<int> chunkShift_;
    std::size_t takenOver_ = 0;
    // Scratch, kept from one reduction to the next so that a redraw allocates nothing once they have grown.
    int rowCount_ = 0;
    int markerReach_ = 0;
    std::vector<bool> chunkRowsKnown_;
    std::vector<std::uint64_t> chunkRows_;
    std::vector<std::uint64_t> wanted_;
    std::vector<bool> placeRowsKnown_;
    std::vector<int> placeRows_;
    std::vector<std::uint64_t> present_; // the places of a column's samples, chunk by chunk
    std::vector<std::uint64_t> found_;   // the column's rows met so far, one bit each
    std::vector<int> touchedRows_;
};

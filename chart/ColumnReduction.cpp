// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/ColumnReduction.h"

#include <algorithm>
#include <cmath>

void ColumnReduction::addToPath(PlotPoint point)
{
    if (path_.empty() || path_.back() != point)
        path_.push_back(point);
}

bool ColumnReduction::allFound(int from, int to, const std::uint64_t* present) const
{
    // Rows from `from` to `to`, both included, clipped to the rows kept.
    from = std::max(from, 0);
    to = std::min(to, rowCount_ - 1);
    for (int row = from; row <= to;) {
        const int word = row / 64;
        const int bit = row % 64;
        const int last = std::min(to, word * 64 + 63);
        const int bits = last - row + 1;
        std::uint64_t mask = (bits == 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << bits) - 1)) << bit;
        if (present)
            mask &= present[word];
        if ((found_[std::size_t(word)] & mask) != mask)
            return false;
        row = last + 1;
    }
    return true;
}

const std::uint64_t* ColumnReduction::rowsOfChunk(const SeriesValues& values, const PlotGrid& grid,
                                                  std::size_t chunk)
{
    const std::vector<double>* distinct = values.distinctValues(chunk);
    if (!distinct)
        return nullptr;
    const std::size_t words = found_.size();
    if (chunkRowsKnown_.size() <= chunk) {
        chunkRowsKnown_.resize(chunk + 1, false);
        chunkRows_.resize((chunk + 1) * words);
    }
    std::uint64_t* rows = &chunkRows_[chunk * words];
    if (!chunkRowsKnown_[chunk]) {
        std::fill(rows, rows + words, 0);
        for (double value : *distinct) {
            const int row = grid.row(value) + markerReach_;
            if (row >= 0 && row < rowCount_)
                rows[row / 64] |= std::uint64_t(1) << (row % 64);
        }
        chunkRowsKnown_[chunk] = true;
    }
    return rows;
}

int ColumnReduction::wantedRows(const SeriesValues& values, const PlotGrid& grid, std::size_t first,
                                std::size_t last, int top, int bottom)
{
    wanted_.assign(found_.size(), 0);
    for (std::size_t chunk = values.chunkOf(first); chunk <= values.chunkOf(last - 1); ++chunk) {
        const std::uint64_t* rows = rowsOfChunk(values, grid, chunk);
        if (!rows)
            return -1;
        for (std::size_t word = 0; word < wanted_.size(); ++word)
            wanted_[word] |= rows[word];
    }
    // Only rows from the column's top to its bottom hold its samples.
    int count = 0;
    for (int row = std::max(top, 0); row <= std::min(bottom, rowCount_ - 1); ++row) {
        if (wanted_[std::size_t(row / 64)] & (std::uint64_t(1) << (row % 64)))
            ++count;
    }
    for (int row = 0; row < rowCount_; ++row) {
        if (row < top || row > bottom)
            wanted_[std::size_t(row / 64)] &= ~(std::uint64_t(1) << (row % 64));
    }
    return count;
}

void ColumnReduction::reduce(const SeriesValues& values, std::int64_t firstStep, const PlotGrid& grid,
                             int columns, int rows, int markerReach, bool everyMarker,
                             std::size_t plainColumn)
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
    rowCount_ = rows + 2 * markerReach;
    markerReach_ = markerReach;
    found_.assign(std::size_t(rowCount_ + 63) / 64, 0);
    chunkRowsKnown_.assign(0, false);
    const auto columnOf = [&](std::size_t index) {
        return grid.column(firstStep + std::int64_t(index));
    };

    for (std::size_t first = begin; first < end;) {
        // The column's samples run up to the first one further right. The axis tells about where that is;
        // from there it is found by doubling, then halving, the distance.
        const int x = columnOf(first);
        const double edge = std::ceil(valueAt(grid.x, grid.width, (x + 1) / grid.scale)) - double(firstStep);
        std::size_t guess = edge <= double(first + 1) ? first + 1
                            : edge >= double(end)     ? end
                                                      : std::size_t(edge);
        std::size_t inside = first;
        std::size_t outside = end;
        if (guess < end && columnOf(guess) == x) {
            inside = guess;
            for (std::size_t step = 1; step < end - inside; step *= 2) {
                if (columnOf(inside + step) != x) {
                    outside = inside + step;
                    break;
                }
                inside += step;
            }
        } else {
            outside = guess;
            for (std::size_t step = 1; step < outside - first; step *= 2) {
                if (columnOf(outside - step) == x) {
                    inside = outside - step;
                    break;
                }
                outside -= step;
            }
        }
        while (outside - inside > 1) {
            const std::size_t middle = inside + (outside - inside) / 2;
            (columnOf(middle) == x ? inside : outside) = middle;
        }
        const std::size_t last = inside + 1;

        const bool markersShow = x >= -markerReach && x < columns + markerReach && !everyMarker;
        if (last - first <= plainColumn) {
            // A column of few samples: looking at each costs less than asking the index. Backwards, the
            // first sample met on a row is the last there, and the earliest on the top or bottom row wins.
            touchedRows_.clear();
            int top = grid.row(values[last - 1]);
            int bottom = top;
            std::size_t topIndex = last - 1;
            std::size_t bottomIndex = last - 1;
            for (std::size_t index = last; index-- > first;) {
                const int y = grid.row(values[index]);
                if (y <= top) {
                    top = y;
                    topIndex = index;
                }
                if (y >= bottom) {
                    bottom = y;
                    bottomIndex = index;
                }
                const int row = y + markerReach;
                if (markersShow && row >= 0 && row < rowCount_) {
                    std::uint64_t& word = found_[std::size_t(row / 64)];
                    const std::uint64_t bit = std::uint64_t(1) << (row % 64);
                    if (!(word & bit)) {
                        word |= bit;
                        touchedRows_.push_back(row);
                    }
                }
            }
            addToPath({x, grid.row(values[first])});
            addToPath({x, topIndex <= bottomIndex ? top : bottom});
            addToPath({x, topIndex <= bottomIndex ? bottom : top});
            addToPath({x, grid.row(values[last - 1])});
            if (everyMarker && x >= -markerReach && x < columns + markerReach) {
                for (std::size_t index = first; index < last; ++index) {
                    const int y = grid.row(values[index]);
                    if (y >= -markerReach && y < rows + markerReach)
                        markers_.push_back({x, y});
                }
            }
            for (auto row = touchedRows_.rbegin(); row != touchedRows_.rend(); ++row) {
                markers_.push_back({x, *row - markerReach});
                found_[std::size_t(*row / 64)] = 0;
            }
            first = last;
            continue;
        }

        // The first sample on the top row and the first on the bottom row, in the order they come. The
        // column's extent gives the two rows; then each is a walk down the index to the first run that
        // reaches it.
        const SeriesValues::Extent extent = values.extent(first, last);
        const int top = grid.row(extent.high);
        const int bottom = grid.row(extent.low);
        const auto firstWhere = [&](auto&& runReaches, auto&& sampleIsOn) {
            std::size_t found = last;
            values.visit(
                first, last,
                [&](std::size_t, std::size_t, const SeriesValues::Extent& run) {
                    return found != last || !runReaches(run);
                },
                [&](std::size_t index, double value) {
                    if (found == last && sampleIsOn(value))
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
        addToPath({x, topIndex <= bottomIndex ? top : bottom});
        addToPath({x, topIndex <= bottomIndex ? bottom : top});
        addToPath({x, grid.row(values[last - 1])});

        if (x >= -markerReach && x < columns + markerReach) {
            if (everyMarker) {
                for (std::size_t index = first; index < last; ++index) {
                    const int y = grid.row(values[index]);
                    if (y >= -markerReach && y < rows + markerReach)
                        markers_.push_back({x, y});
                }
            } else {
                // From the column's end backwards, the first sample met on a row is the last there: runs
                // whose rows have all been met already hold nothing new and are passed over.
                touchedRows_.clear();
                // Where the column's chunks tell which rows its samples can be on, the walk ends once it
                // has met them all.
                int unmet = wantedRows(values, grid, first, last, top + markerReach, bottom + markerReach);
                const auto meet = [&](int row) {
                    std::uint64_t& word = found_[std::size_t(row / 64)];
                    const std::uint64_t bit = std::uint64_t(1) << (row % 64);
                    if (!(word & bit)) {
                        word |= bit;
                        touchedRows_.push_back(row);
                        if (unmet > 0 && (wanted_[std::size_t(row / 64)] & bit))
                            --unmet;
                    }
                };
                values.visitBackward(
                    first, last,
                    [&](std::size_t runBegin, std::size_t runEnd, const SeriesValues::Extent& run) {
                        if (unmet == 0)
                            return true;
                        const int high = grid.row(run.high) + markerReach;
                        const int low = grid.row(run.low) + markerReach;
                        // Within one chunk, only the rows its values land on can be new.
                        const std::size_t chunk = values.chunkOf(runBegin);
                        const bool oneChunk = values.chunkOf(runEnd - 1) == chunk;
                        if (allFound(high, low, oneChunk ? rowsOfChunk(values, grid, chunk) : nullptr))
                            return true;
                        if (high != low)
                            return false;
                        meet(high); // the whole run on one row: its last sample is the row's last
                        return true;
                    },
                    [&](std::size_t, double value) {
                        if (unmet == 0)
                            return;
                        const int row = grid.row(value) + markerReach;
                        if (row >= 0 && row < rowCount_)
                            meet(row);
                    });
                for (auto row = touchedRows_.rbegin(); row != touchedRows_.rend(); ++row) {
                    markers_.push_back({x, *row - markerReach});
                    found_[std::size_t(*row / 64)] = 0;
                }
            }
        }
        first = last;
    }
}

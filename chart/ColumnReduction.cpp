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

const int* ColumnReduction::rowsOfPlaces(const SeriesValues::Places& places, const PlotGrid& grid,
                                         std::size_t chunk)
{
    constexpr std::size_t Most = SeriesValues::MaxPlaces;
    if (placeRowsKnown_.size() <= chunk) {
        placeRowsKnown_.resize(chunk + 1, false);
        placeRows_.resize((chunk + 1) * 3 * Most);
    }
    int* rows = &placeRows_[chunk * 3 * Most];
    if (!placeRowsKnown_[chunk]) {
        // Then, for each place, the first place on its row and the one past the last.
        int* firsts = rows + Most;
        int* ends = rows + 2 * Most;
        for (int place = 0; place < places.count; ++place) {
            rows[place] = grid.row(places.distinct[place]);
            firsts[place] = place > 0 && rows[place - 1] == rows[place] ? firsts[place - 1] : place;
        }
        for (int place = places.count; place-- > 0;)
            ends[place] =
                place + 1 < places.count && rows[place + 1] == rows[place] ? ends[place + 1] : place + 1;
        placeRowsKnown_[chunk] = true;
    }
    return rows;
}

bool ColumnReduction::meetRow(int row)
{
    std::uint64_t& word = found_[std::size_t(row / 64)];
    const std::uint64_t bit = std::uint64_t(1) << (row % 64);
    if (word & bit)
        return false;
    word |= bit;
    touchedRows_.push_back(row);
    return true;
}

ColumnReduction::Piece ColumnReduction::pieceOf(std::size_t chunk, std::size_t first, std::size_t last)
{
    const std::size_t base = chunk * SeriesValues::ChunkSize;
    return {base, std::max(first, base) - base, std::min(last, base + SeriesValues::ChunkSize) - base};
}

namespace {

constexpr std::size_t Block = SeriesValues::BlockSize;
constexpr std::size_t Group = SeriesValues::GroupSize;
constexpr int MostWords = int(SeriesValues::MaxPlaces / 64);

void prefetch(const void* address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// A set of places, one bit each.
struct PlaceSet
{
    std::uint64_t words[MostWords] = {};

    void add(int place) { words[place / 64] |= std::uint64_t(1) << (place % 64); }
    void remove(int place) { words[place / 64] &= ~(std::uint64_t(1) << (place % 64)); }
    bool holds(int place) const { return words[place / 64] >> (place % 64) & 1; }
    // Adds or removes the places from `from` up to `to`.
    void addRange(int from, int to) { changeRange(from, to, true); }
    void removeRange(int from, int to) { changeRange(from, to, false); }
    void changeRange(int from, int to, bool add)
    {
        for (int word = from / 64; word * 64 < to; ++word) {
            const int low = std::max(from - word * 64, 0);
            const int high = std::min(to - word * 64, 64);
            const std::uint64_t mask = (high == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << high) - 1) &
                                       (~std::uint64_t(0) << low);
            words[word] = add ? words[word] | mask : words[word] & ~mask;
        }
    }
    bool meets(const std::uint64_t* set, int count) const
    {
        std::uint64_t any = 0;
        for (int word = 0; word < count; ++word)
            any |= set[word] & words[word];
        return any != 0;
    }
    // The lowest and highest place in a set that is not empty.
    int lowest(int count) const
    {
        int word = 0;
        while (word < count - 1 && !words[word])
            ++word;
        return word * 64 + std::countr_zero(words[word]);
    }
    int highest(int count) const
    {
        int word = count - 1;
        while (word > 0 && !words[word])
            --word;
        return word * 64 + 63 - std::countl_zero(words[word]);
    }
    bool empty(int count) const
    {
        std::uint64_t any = 0;
        for (int word = 0; word < count; ++word)
            any |= words[word];
        return any == 0;
    }
};

// The places of the samples from `from` up to `to` of a chunk, read from the sets of the groups and blocks
// they cover whole and from the samples at the ends.
PlaceSet placesIn(const SeriesValues::Places& places, std::size_t from, std::size_t to)
{
    PlaceSet set;
    for (std::size_t at = from; at < to;) {
        const std::uint64_t* whole = nullptr;
        if (at % Group == 0 && at + Group <= to) {
            whole = places.groups + at / Group * std::size_t(places.words);
            at += Group;
        } else if (at % Block == 0 && at + Block <= to) {
            whole = places.blocks + at / Block * std::size_t(places.words);
            at += Block;
        } else {
            set.add(places.places[at++]);
            continue;
        }
        for (int word = 0; word < places.words; ++word)
            set.words[word] |= whole[word];
    }
    return set;
}

// The first sample from `from` up to `to` of a chunk whose place is in `wanted`, or `to`.
std::size_t firstOf(const SeriesValues::Places& places, std::size_t from, std::size_t to,
                    const PlaceSet& wanted)
{
    for (std::size_t at = from; at < to;) {
        if (at % Group == 0 && at + Group <= to &&
            !wanted.meets(places.groups + at / Group * std::size_t(places.words), places.words)) {
            at += Group;
        } else if (at % Block == 0 && at + Block <= to &&
                   !wanted.meets(places.blocks + at / Block * std::size_t(places.words), places.words)) {
            at += Block;
        } else if (wanted.holds(places.places[at])) {
            return at;
        } else {
            ++at;
        }
    }
    return to;
}

} // namespace

void ColumnReduction::prefetchSets(const SeriesValues& values, std::size_t first, std::size_t last)
{
    for (std::size_t chunk = values.chunkOf(first); chunk <= values.chunkOf(last - 1); ++chunk) {
        const std::optional<SeriesValues::Places> places = values.placesOf(chunk);
        if (!places)
            continue;
        const Piece piece = pieceOf(chunk, first, last);
        const std::size_t from = piece.from;
        const std::size_t to = piece.to;
        const std::size_t words = std::size_t(places->words);
        const auto fetch = [&](const std::uint64_t* sets, std::size_t size, std::size_t begin,
                               std::size_t end) {
            const char* bytes = reinterpret_cast<const char*>(sets + begin / size * words);
            const char* past = reinterpret_cast<const char*>(sets + (end + size - 1) / size * words);
            for (; bytes < past; bytes += 64)
                prefetch(bytes);
        };
        fetch(places->groups, Group, from, to);
        fetch(places->blocks, Block, from, std::min(to, (from + Group - 1) / Group * Group));
        fetch(places->blocks, Block, std::max(from, to / Group * Group), to);
        for (std::size_t group = from / Group; group < (to + Group - 1) / Group; group += 16)
            prefetch(places->groupOrderAt + group);
    }
}

ColumnReduction::Deciding ColumnReduction::deciding(const SeriesValues& values, const PlotGrid& grid,
                                                    std::size_t first, std::size_t last)
{
    // The column's extent gives the two rows; then the first sample on each is a walk down the index to
    // the first run that reaches it.
    const SeriesValues::Extent extent = values.extent(first, last);
    Deciding deciding;
    deciding.top = grid.row(extent.high);
    deciding.bottom = grid.row(extent.low);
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
        firstWhere([&](const SeriesValues::Extent& run) { return grid.row(run.high) == deciding.top; },
                   [&](double value) { return grid.row(value) == deciding.top; });
    const std::size_t bottomIndex =
        firstWhere([&](const SeriesValues::Extent& run) { return grid.row(run.low) == deciding.bottom; },
                   [&](double value) { return grid.row(value) == deciding.bottom; });
    deciding.topFirst = topIndex <= bottomIndex;
    return deciding;
}

ColumnReduction::Deciding ColumnReduction::decidingByPlaces(const SeriesValues& values, const PlotGrid& grid,
                                                            std::size_t first, std::size_t last)
{
    // The column's top and bottom rows from the places its samples have, chunk by chunk; the places are
    // kept for the markers.
    Deciding deciding;
    deciding.top = grid.row(values[first]);
    deciding.bottom = deciding.top;
    const std::size_t firstChunk = values.chunkOf(first);
    const std::size_t lastChunk = values.chunkOf(last - 1);
    present_.resize((lastChunk - firstChunk + 1) * MostWords);
    for (std::size_t chunk = firstChunk; chunk <= lastChunk; ++chunk) {
        const SeriesValues::Places places = *values.placesOf(chunk);
        const int* rowOf = rowsOfPlaces(places, grid, chunk);
        const Piece piece = pieceOf(chunk, first, last);
        const PlaceSet present = placesIn(places, piece.from, piece.to);
        std::copy(std::begin(present.words), std::end(present.words),
                  present_.begin() + std::ptrdiff_t((chunk - firstChunk) * MostWords));
        deciding.bottom = std::max(deciding.bottom, rowOf[present.lowest(places.words)]);
        deciding.top = std::min(deciding.top, rowOf[present.highest(places.words)]);
    }
    // Then which of the two comes first: the first sample on either, looking from the left. A larger value
    // is never on a lower row, so the places on a row are a run of neighbours.
    for (std::size_t chunk = firstChunk; chunk <= lastChunk; ++chunk) {
        const SeriesValues::Places places = *values.placesOf(chunk);
        const int* rowOf = rowsOfPlaces(places, grid, chunk);
        const int* end = rowOf + places.count;
        PlaceSet wanted;
        for (const int row : {deciding.top, deciding.bottom}) {
            wanted.addRange(
                int(std::partition_point(rowOf, end, [&](int other) { return other > row; }) - rowOf),
                int(std::partition_point(rowOf, end, [&](int other) { return other >= row; }) - rowOf));
        }
        const Piece piece = pieceOf(chunk, first, last);
        const std::size_t found = firstOf(places, piece.from, piece.to, wanted);
        if (found != piece.to) {
            deciding.topFirst = rowOf[places.places[found]] == deciding.top;
            break;
        }
    }
    return deciding;
}

void ColumnReduction::meetRowsByPlaces(const SeriesValues& values, const PlotGrid& grid, std::size_t first,
                                       std::size_t last)
{
    const std::size_t firstChunk = values.chunkOf(first);
    for (std::size_t chunk = values.chunkOf(last - 1) + 1; chunk-- > firstChunk;) {
        const SeriesValues::Places places = *values.placesOf(chunk);
        const int* rowOf = rowsOfPlaces(places, grid, chunk);
        const Piece piece = pieceOf(chunk, first, last);
        const std::size_t from = piece.from;
        const std::size_t to = piece.to;

        // The places still looked for: those of the samples here whose markers show and whose rows have not
        // been met. Places on one row are neighbours, as their values are.
        PlaceSet unmet;
        const std::uint64_t* present = &present_[(chunk - firstChunk) * MostWords];
        for (int word = 0; word < places.words; ++word) {
            for (std::uint64_t bits = present[word]; bits; bits &= bits - 1) {
                const int place = word * 64 + std::countr_zero(bits);
                const int row = rowOf[place] + markerReach_;
                if (row >= 0 && row < rowCount_ && !(found_[std::size_t(row / 64)] >> (row % 64) & 1))
                    unmet.add(place);
            }
        }
        bool looking = !unmet.empty(places.words);
        // The last sample of a place looked for is the last on its row: every place there is met with it.
        const auto meet = [&](int place) {
            if (!unmet.holds(place))
                return;
            meetRow(rowOf[place] + markerReach_);
            unmet.removeRange(rowOf[SeriesValues::MaxPlaces + place],
                              rowOf[2 * SeriesValues::MaxPlaces + place]);
            looking = !unmet.empty(places.words);
        };
        const auto meetInOrder = [&](const std::uint8_t* order, const std::uint32_t* at, std::size_t which) {
            const std::uint8_t* end = order + at[which + 1];
            for (const std::uint8_t* place = order + at[which]; place != end && looking; ++place)
                meet(*place);
        };

        // The orders of the groups here are read one after another, each from a place the last one gives no
        // hint of: asking for them all at once has the memory fetch them side by side.
        for (std::size_t group = (from + Group - 1) / Group; group < to / Group; ++group) {
            const std::uint8_t* order = places.groupOrder + places.groupOrderAt[group];
            prefetch(order);
            prefetch(order + 64);
        }

        // Right to left: a group or block holding no place looked for is passed over whole, and one that
        // does is read in the order of its places' last samples.
        for (std::size_t at = to; at > from && looking;) {
            if (at % Group == 0 && at - Group >= from) {
                const std::size_t group = at / Group - 1;
                if (unmet.meets(places.groups + group * std::size_t(places.words), places.words))
                    meetInOrder(places.groupOrder, places.groupOrderAt, group);
                at -= Group;
            } else if (at % Block == 0 && at - Block >= from) {
                const std::size_t block = at / Block - 1;
                if (unmet.meets(places.blocks + block * std::size_t(places.words), places.words))
                    meetInOrder(places.blockOrder, places.blockOrderAt, block);
                at -= Block;
            } else {
                meet(places.places[--at]);
            }
        }
    }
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

namespace {
constexpr int UnknownShift = -(1 << 30) + 1;
}

void ColumnReduction::forget()
{
    before_.values = 0;
    before_.columns.clear();
    before_.markers.clear();
}

int ColumnReduction::shiftOfChunk(const SeriesValues& values, const PlotGrid& grid, std::size_t chunk)
{
    static_assert(UnknownShift != NoShift);
    int& shift = chunkShift_[chunk];
    if (shift != UnknownShift)
        return shift;
    shift = NoShift;
    const std::vector<double>* distinct = values.distinctValues(chunk);
    if (!distinct || distinct->empty())
        return shift;
    const int moved = grid.row(distinct->front()) - before_.grid.row(distinct->front());
    for (const double value : *distinct) {
        if (grid.row(value) - before_.grid.row(value) != moved)
            return shift;
    }
    shift = moved;
    return shift;
}

void ColumnReduction::keepColumn(std::size_t first, std::size_t last, int top, int bottom,
                                 const int (&path)[4], std::size_t markersFrom, bool markersKept)
{
    Column column{first, last, top, bottom, {}, markersFrom, markers_.size(), markersKept};
    std::copy(std::begin(path), std::end(path), column.path);
    columns_.push_back(column);
}

bool ColumnReduction::reuseColumn(const SeriesValues& values, const PlotGrid& grid, std::size_t first,
                                  std::size_t last, int x, bool markersShow, std::size_t& cursor)
{
    const std::vector<Column>& found = before_.columns;
    while (cursor < found.size() && found[cursor].first < first)
        ++cursor;
    if (cursor == found.size() || found[cursor].first != first || found[cursor].last != last)
        return false;
    const Column& column = found[cursor];
    if (markersShow && !column.markersKept)
        return false;
    const int shift = shiftOfChunk(values, grid, values.chunkOf(first));
    if (shift == NoShift)
        return false;
    for (std::size_t chunk = values.chunkOf(first) + 1; chunk <= values.chunkOf(last - 1); ++chunk) {
        if (shiftOfChunk(values, grid, chunk) != shift)
            return false;
    }
    // Markers are kept on the rows from `markerReach_` above the plot to as far below it. Every row the
    // column's samples now cover there must have been kept before, or a marker that is in view now was
    // never looked for.
    const int lowest = rowCount_ - markerReach_ - 1;
    if (markersShow) {
        const int from = std::max(column.top + shift, -markerReach_);
        const int to = std::min(column.bottom + shift, lowest);
        if (from <= to && (from < shift - markerReach_ || to > shift + before_.rows + markerReach_ - 1))
            return false;
    }

    int path[4];
    for (int i = 0; i < 4; ++i) {
        path[i] = column.path[i] + shift;
        addToPath({x, path[i]});
    }
    const std::size_t markersFrom = markers_.size();
    if (markersShow) {
        for (std::size_t i = column.markersFrom; i < column.markersTo; ++i) {
            const int y = before_.markers[i].y + shift;
            if (y >= -markerReach_ && y <= lowest)
                markers_.push_back({x, y});
        }
    }
    keepColumn(first, last, column.top + shift, column.bottom + shift, path, markersFrom, markersShow);
    ++takenOver_;
    return true;
}

void ColumnReduction::reduce(const SeriesValues& values, std::int64_t firstStep, const PlotGrid& grid,
                             int columns, int rows, int markerReach, bool everyMarker,
                             std::size_t plainColumn)
{
    // What the reduction before found is looked up while this one's is written.
    std::swap(before_.columns, columns_);
    std::swap(before_.markers, markers_);
    columns_.clear();
    path_.clear();
    markers_.clear();
    takenOver_ = 0;
    const bool reuse = !everyMarker && before_.values != 0 && before_.values == values.identity() &&
                       before_.markerReach == markerReach && !values.empty();
    if (reuse) {
        // The rows of every value are the same where the value axis and the plot's height are.
        const bool sameRows = grid.y == before_.grid.y && grid.height == before_.grid.height &&
                              grid.scale == before_.grid.scale;
        chunkShift_.assign(values.chunkOf(values.size() - 1) + 1, sameRows ? 0 : UnknownShift);
    }
    reduceColumns(values, firstStep, grid, columns, rows, markerReach, everyMarker, plainColumn, reuse);
    before_.values = everyMarker ? 0 : values.identity();
    before_.grid = grid;
    before_.rows = rows;
    before_.markerReach = markerReach;
}

void ColumnReduction::reduceColumns(const SeriesValues& values, std::int64_t firstStep, const PlotGrid& grid,
                                    int columns, int rows, int markerReach, bool everyMarker,
                                    std::size_t plainColumn, bool reuse)
{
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
    placeRowsKnown_.assign(0, false);
    const auto columnOf = [&](std::size_t index) {
        return grid.column(firstStep + std::int64_t(index));
    };
    std::size_t cursor = 0;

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
        // Whether the column's markers can reach into the plot, and whether it keeps one per row.
        const bool inReach = x >= -markerReach && x < columns + markerReach;
        const bool markersShow = inReach && !everyMarker;
        if (reuse && reuseColumn(values, grid, first, last, x, markersShow, cursor)) {
            first = last;
            continue;
        }
        // The next column, about as long as this one, is fetched from memory while this one is worked on.
        if (last - first > plainColumn && last < end)
            prefetchSets(values, last, std::min(end, last + (last - first)));

        const std::size_t markersFrom = markers_.size();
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
                if (markersShow && row >= 0 && row < rowCount_)
                    meetRow(row);
            }
            const int path[4] = {grid.row(values[first]), topIndex <= bottomIndex ? top : bottom,
                                 topIndex <= bottomIndex ? bottom : top, grid.row(values[last - 1])};
            for (const int y : path)
                addToPath({x, y});
            if (everyMarker && inReach) {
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
            keepColumn(first, last, top, bottom, path, markersFrom, markersShow);
            first = last;
            continue;
        }

        // A column of samples all in chunks that keep places is read through those.
        bool byPlaces = true;
        for (std::size_t chunk = values.chunkOf(first); chunk <= values.chunkOf(last - 1); ++chunk)
            byPlaces = byPlaces && values.placesOf(chunk).has_value();
        // The first sample on the top row and the first on the bottom row, in the order they come.
        const Deciding edges =
            byPlaces ? decidingByPlaces(values, grid, first, last) : deciding(values, grid, first, last);
        const int top = edges.top;
        const int bottom = edges.bottom;
        const int path[4] = {grid.row(values[first]), edges.topFirst ? top : bottom,
                             edges.topFirst ? bottom : top, grid.row(values[last - 1])};
        for (const int y : path)
            addToPath({x, y});

        if (inReach) {
            if (everyMarker) {
                for (std::size_t index = first; index < last; ++index) {
                    const int y = grid.row(values[index]);
                    if (y >= -markerReach && y < rows + markerReach)
                        markers_.push_back({x, y});
                }
            } else {
                touchedRows_.clear();
                if (byPlaces)
                    meetRowsByPlaces(values, grid, first, last);
                else {
                    // From the column's end backwards, the first sample met on a row is the last there: runs
                    // whose rows have all been met already hold nothing new and are passed over.
                    // Where the column's chunks tell which rows its samples can be on, the walk ends once it
                    // has met them all.
                    int unmet =
                        wantedRows(values, grid, first, last, top + markerReach, bottom + markerReach);
                    const auto meet = [&](int row) {
                        if (meetRow(row) && unmet > 0 && (wanted_[std::size_t(row / 64)] >> (row % 64) & 1))
                            --unmet;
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
                }
                for (auto row = touchedRows_.rbegin(); row != touchedRows_.rend(); ++row) {
                    markers_.push_back({x, *row - markerReach});
                    found_[std::size_t(*row / 64)] = 0;
                }
            }
        }
        keepColumn(first, last, top, bottom, path, markersFrom, markersShow);
        first = last;
    }
}

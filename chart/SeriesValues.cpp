// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/SeriesValues.h"

#include <algorithm>
#include <bit>
#include <cmath>

// The value goes into chunk size_ >> ChunkBits. While the chunk has few distinct values, they are
// kept sorted. Each full block of BlockSize values adds a leaf to the min/max tree, and each full
// chunk is offered to keepPlaces.
void SeriesValues::push_back(double value)
{
    // Size 65536 is the first index of chunk 1, so when only one chunk is held, a new one is
    // started.
    if ((size_ >> ChunkBits) == chunks_.size())
        // Left unwritten: the system backs a page with memory only when a value is written to it.
        chunks_.push_back({std::make_unique_for_overwrite<double[]>(ChunkSize), {}, {}, {}, {}, {}, false});
    Chunk& chunk = chunks_[size_ >> ChunkBits];
    chunk.values[size_ & ChunkMask] = value;
    if (!chunk.manyValues) {
        // The comparison is ==, so -0 and +0 share one entry, and a value already held adds
        // nothing.
        const auto at = std::lower_bound(chunk.distinct.begin(), chunk.distinct.end(), value);
        // Told apart as the rows tell them apart: -0 and +0 land on the same row.
        if (at == chunk.distinct.end() || *at != value) {
            // NaN cannot be ordered for lower_bound, so it ends the table just as the 513th
            // distinct value does.
            if (chunk.distinct.size() == MaxDistinct || std::isnan(value)) {
                chunk.manyValues = true;
                // Assigning a fresh vector gives the table's memory back, which clear() would not.
                chunk.distinct = std::vector<double>();
            } else {
                chunk.distinct.insert(at, value);
            }
        }
    }
    ++size_;
    if (size_ % BlockSize == 0) {
        // size_ is already counted, so at size_ 64 this is samples 32 to 63; ChunkSize is a
        // multiple of BlockSize, so a block never spans two chunks.
        const double* block = &chunk.values[(size_ - BlockSize) & ChunkMask];
        const auto [low, high] = std::minmax_element(block, block + BlockSize);
        addNode(0, {*low, *high});
    }
    if ((size_ & ChunkMask) == 0)
        keepPlaces(chunk);
}

// Keeps the chunk as one-byte places only when it has at most 256 distinct values, so that each
// place fits a uint8_t.
void SeriesValues::keepPlaces(Chunk& chunk)
{
    if (chunk.manyValues || chunk.distinct.size() > MaxPlaces)
        return;
    const std::size_t count = chunk.distinct.size();
    auto places = std::make_unique_for_overwrite<std::uint8_t[]>(ChunkSize);
    for (std::size_t i = 0; i < ChunkSize; ++i) {
        const double value = chunk.values[i];
        const auto at = std::lower_bound(chunk.distinct.begin(), chunk.distinct.end(), value);
        // The table holds one zero for -0 and +0; a chunk with both keeps its values, signs and all.
        if (std::bit_cast<std::uint64_t>(*at) != std::bit_cast<std::uint64_t>(value))
            return;
        places[i] = static_cast<std::uint8_t>(at - chunk.distinct.begin());
    }
    // One bit per place, rounded up to whole words: 3 places take 1 word, 256 take 4.
    const std::size_t words = (count + 63) / 64;
    const std::size_t blocks = ChunkSize / BlockSize;
    // Holds 2048 block sets followed by 64 group sets (65536 / 1024), each of `words` words.
    std::vector<std::uint64_t> present((blocks + ChunkSize / GroupSize) * words, 0);
    for (std::size_t i = 0; i < ChunkSize; ++i) {
        const std::uint64_t bit = std::uint64_t(1) << (places[i] % 64);
        present[i / BlockSize * words + places[i] / 64] |= bit;
        present[(blocks + i / GroupSize) * words + places[i] / 64] |= bit;
    }
    chunk.places = std::move(places);
    chunk.present = std::move(present);
    chunk.order.clear();
    chunk.orderAt.clear();
    for (std::size_t block = 0; block < blocks; ++block)
        addOrder(chunk, block * BlockSize, (block + 1) * BlockSize);
    for (std::size_t group = 0; group < ChunkSize / GroupSize; ++group)
        addOrder(chunk, group * GroupSize, (group + 1) * GroupSize);
    // The closing entry lets entry k + 1 end run k: 2048 block starts, 64 group starts and one
    // end, 2113 entries in all.
    chunk.orderAt.push_back(static_cast<std::uint32_t>(chunk.order.size()));
    chunk.order.shrink_to_fit();
    chunk.orderAt.shrink_to_fit();
    // From here on, operator[] reads distinct[places[i]] instead of the doubles.
    chunk.values.reset();
    chunk.distinct.shrink_to_fit();
}

// Walks from the right and records a place the first time it is met, so the places run by their
// last samples, the latest first: places 2, 5, 2 give 2, 5.
void SeriesValues::addOrder(Chunk& chunk, std::size_t first, std::size_t last)
{
    chunk.orderAt.push_back(static_cast<std::uint32_t>(chunk.order.size()));
    // Four words cover all MaxPlaces places.
    std::uint64_t seen[MaxPlaces / 64] = {};
    for (std::size_t index = last; index-- > first;) {
        const std::uint8_t place = chunk.places[index];
        if (!(seen[place / 64] >> (place % 64) & 1)) {
            seen[place / 64] |= std::uint64_t(1) << (place % 64);
            chunk.order.push_back(place);
        }
    }
}

std::optional<SeriesValues::Places> SeriesValues::placesOf(std::size_t chunk) const
{
    const Chunk& held = chunks_[chunk];
    if (!held.places)
        return std::nullopt;
    const int words = static_cast<int>((held.distinct.size() + 63) / 64);
    // Group sets begin after the 2048 block sets, and groupOrderAt begins 2048 entries into
    // orderAt, so a group's run is read exactly like a block's.
    return Places{held.places.get(),
                  held.distinct.data(),
                  static_cast<int>(held.distinct.size()),
                  words,
                  held.present.data(),
                  held.present.data() + ChunkSize / BlockSize * std::size_t(words),
                  held.order.data(),
                  held.orderAt.data(),
                  held.order.data(),
                  held.orderAt.data() + ChunkSize / BlockSize};
}

// Every second node at a level completes a pair, whose joint extent goes one level up. Filling the
// fourth block adds level-0 node 3, then level-1 node 1, then level-2 node 0.
void SeriesValues::addNode(std::size_t level, Extent extent)
{
    if (level == levels_.size())
        levels_.emplace_back();
    std::vector<Extent>& nodes = levels_[level];
    // Grown by a quarter at a time rather than doubled: still a constant cost per node on average, and
    // at most a quarter of a level's room left over instead of as much again as it holds.
    if (nodes.size() == nodes.capacity())
        nodes.reserve(nodes.capacity() + nodes.capacity() / 4 + 16);
    nodes.push_back(extent);
    if (nodes.size() % 2 == 0) {
        const Extent& left = nodes[nodes.size() - 2];
        addNode(level + 1, {std::min(left.low, extent.low), std::max(left.high, extent.high)});
    }
}

// The memory is given back with shrink_to_fit, and a new identity tells holders of earlier results
// that those results no longer hold.
void SeriesValues::clear()
{
    chunks_.clear();
    chunks_.shrink_to_fit();
    levels_.clear();
    levels_.shrink_to_fit();
    size_ = 0;
    identity_ = newIdentity();
}

SeriesValues::Extent SeriesValues::extent(std::size_t first, std::size_t last) const
{
    // Starting from the first sample makes `first` a precondition: it must be below size().
    Extent result{(*this)[first], (*this)[first]};
    const auto widen = [&](double low, double high) {
        result.low = std::min(result.low, low);
        result.high = std::max(result.high, high);
    };
    // Taking every whole node means the tree is only descended at the run's edges.
    visit(
        first, last,
        [&](std::size_t, std::size_t, const Extent& run) {
            widen(run.low, run.high);
            return true;
        },
        [&](std::size_t, double value) { widen(value, value); });
    return result;
}

std::size_t SeriesValues::bytesHeld() const
{
    std::size_t bytes = chunks_.capacity() * sizeof(chunks_[0]);
    for (const Chunk& chunk : chunks_) {
        // A chunk that keeps places counts one byte a sample instead of its doubles, and order's
        // elements are bytes, so its capacity is its size in bytes.
        bytes += chunk.values ? ChunkSize * sizeof(double) : ChunkSize * sizeof(std::uint8_t);
        bytes +=
            chunk.distinct.capacity() * sizeof(double) + chunk.present.capacity() * sizeof(std::uint64_t);
        bytes += chunk.order.capacity() + chunk.orderAt.capacity() * sizeof(std::uint32_t);
    }
    bytes += levels_.capacity() * sizeof(levels_[0]);
    for (const std::vector<Extent>& nodes : levels_)
        bytes += nodes.capacity() * sizeof(Extent);
    return bytes;
}

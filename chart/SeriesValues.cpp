// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/SeriesValues.h"

#include <algorithm>
#include <cmath>

void SeriesValues::push_back(double value)
{
    if ((size_ >> ChunkBits) == chunks_.size())
        // Left unwritten: the system backs a page with memory only when a value is written to it.
        chunks_.push_back({std::make_unique_for_overwrite<double[]>(ChunkSize), {}, false});
    Chunk& chunk = chunks_[size_ >> ChunkBits];
    chunk.values[size_ & ChunkMask] = value;
    if (!chunk.manyValues) {
        const auto at = std::lower_bound(chunk.distinct.begin(), chunk.distinct.end(), value);
        // Told apart as the rows tell them apart: -0 and +0 land on the same row.
        if (at == chunk.distinct.end() || *at != value) {
            if (chunk.distinct.size() == MaxDistinct || std::isnan(value)) {
                chunk.manyValues = true;
                chunk.distinct = std::vector<double>();
            } else {
                chunk.distinct.insert(at, value);
            }
        }
    }
    ++size_;
    if (size_ % BlockSize == 0) {
        const double* block = &chunks_[(size_ - 1) >> ChunkBits].values[(size_ - BlockSize) & ChunkMask];
        const auto [low, high] = std::minmax_element(block, block + BlockSize);
        addNode(0, {*low, *high});
    }
}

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

void SeriesValues::clear()
{
    chunks_.clear();
    chunks_.shrink_to_fit();
    levels_.clear();
    levels_.shrink_to_fit();
    size_ = 0;
}

SeriesValues::Extent SeriesValues::extent(std::size_t first, std::size_t last) const
{
    Extent result{(*this)[first], (*this)[first]};
    const auto widen = [&](double low, double high) {
        result.low = std::min(result.low, low);
        result.high = std::max(result.high, high);
    };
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
    std::size_t bytes = chunks_.capacity() * sizeof(chunks_[0]) + chunks_.size() * ChunkSize * sizeof(double);
    for (const Chunk& chunk : chunks_)
        bytes += chunk.distinct.capacity() * sizeof(double);
    bytes += levels_.capacity() * sizeof(levels_[0]);
    for (const std::vector<Extent>& nodes : levels_)
        bytes += nodes.capacity() * sizeof(Extent);
    return bytes;
}

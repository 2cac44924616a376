// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One series' values, one per step, and a summary index over them: the lowest and highest value of every
// block of BlockSize samples, of every two neighbouring blocks, of every four, and so on up, a min/max
// tree over fixed blocks as trace viewers keep. A chart drawn at some zoom asks, per pixel column, for
// the column's extent and for where its samples fall; the tree answers for whole runs of samples at once
// and leaves only the edges of the column and the parts that spread over more than one pixel row to be
// looked at sample by sample.
//
// Why this shape: the tree is independent of any zoom, so it is built once, as the samples arrive. A new
// sample adds to the open block; a block that fills adds one node, and a node that completes a pair adds
// its parent: a constant cost per sample, amortised. Only complete nodes are kept; a run ending in an
// open block or an unpaired node is told its samples or its children instead. With blocks of 32 the index
// takes about one byte per sample beside the value's 8 bytes; a block is short enough to look through
// sample by sample where a redraw has to.
//
// Each chunk also keeps its distinct values while there are few: the cups' volumes move by whole spoonfuls
// and their mixtures settle, so a long history keeps coming back to the same few values, with pixel rows
// between them that no sample lands on. A run's extent alone cannot tell such a row from one it holds;
// the chunk's values can.
//
// The values are stored in chunks of fixed size, not in one vector: a vector that doubles can hold up to
// twice what it needs, and copies everything when it grows; chunks waste at most one chunk and never
// move.
class SeriesValues
{
public:
    static constexpr std::size_t BlockSize = 32;

    // The lowest and highest of a run of samples.
    struct Extent
    {
        double low = 0;
        double high = 0;
    };

    void push_back(double value);
    void clear();

    std::size_t size() const { return size_; }
    // Told to no other series, and changed by clear(): while it stays the same, every sample held is still
    // the value it was, so what was worked out from them still holds for them.
    std::uint64_t identity() const { return identity_; }
    bool empty() const { return size_ == 0; }
    double operator[](std::size_t index) const
    {
        const Chunk& chunk = chunks_[index >> ChunkBits];
        const std::size_t at = index & ChunkMask;
        return chunk.values ? chunk.values[at] : chunk.distinct[chunk.places[at]];
    }
    double back() const { return (*this)[size_ - 1]; }

    // The lowest and highest sample from `first` up to `last`, which must be a non-empty run.
    Extent extent(std::size_t first, std::size_t last) const;

    // Goes through the samples from `first` up to `last`, left to right. A run the index summarises, lying
    // wholly inside, is offered as `run(begin, end, extent)`: true takes it whole, false asks for its
    // parts. Every sample not taken with a run is offered as `sample(index, value)`.
    template <typename Run, typename Sample>
    void visit(std::size_t first, std::size_t last, Run&& run, Sample&& sample) const
    {
        walk<false>(first, last, run, sample);
    }

    // As visit, from `last` back down to `first`: right to left.
    template <typename Run, typename Sample>
    void visitBackward(std::size_t first, std::size_t last, Run&& run, Sample&& sample) const
    {
        walk<true>(first, last, run, sample);
    }

    // The distinct values of the samples in `chunk` (of ChunkSize each, the last one as far as it goes),
    // ascending; none when there are more than MaxDistinct of them.
    static constexpr unsigned ChunkBits = 16;
    static constexpr std::size_t ChunkSize = std::size_t(1) << ChunkBits;
    static constexpr std::size_t MaxDistinct = 512;
    std::size_t chunkOf(std::size_t index) const { return index >> ChunkBits; }
    const std::vector<double>* distinctValues(std::size_t chunk) const
    {
        const Chunk& held = chunks_[chunk];
        return held.manyValues ? nullptr : &held.distinct;
    }

    // A whole chunk of at most MaxPlaces distinct values keeps each sample as its place among them, one
    // byte, and for each block of BlockSize samples, and each group of GroupBlocks blocks, which places
    // occur there, one bit a place, and the places in the order of their last samples there. A redraw
    // looking for the last sample on each pixel row passes over a block or group holding none of the
    // places it still looks for without reading its samples, and reads the order of one that does instead
    // of its samples: a few places, where the samples are tens or a thousand. The chunk takes about 3
    // bytes a sample instead of 8.
    //
    // Why only whole chunks: places in ascending order of value change while values still arrive, and a
    // chunk is whole after its ChunkSize samples; the open one, at most one chunk, is read as values.
    static constexpr std::size_t MaxPlaces = 256;
    static constexpr std::size_t GroupBlocks = 32;
    static constexpr std::size_t GroupSize = BlockSize * GroupBlocks;
    struct Places
    {
        const std::uint8_t* places = nullptr; // the chunk's samples: places in `distinct`
        const double* distinct = nullptr;     // ascending
        int count = 0;                        // of distinct values
        int words = 0;                        // 64-bit words in each block's and group's set of places
        const std::uint64_t* blocks = nullptr;
        const std::uint64_t* groups = nullptr;
        // Each block's and each group's places in the order of their last samples there, the latest
        // first: the order a look through its samples from the right meets them in. Those of block b
        // (group g) run from blockOrder[blockOrderAt[b]] up to blockOrder[blockOrderAt[b + 1]].
        const std::uint8_t* blockOrder = nullptr;
        const std::uint32_t* blockOrderAt = nullptr;
        const std::uint8_t* groupOrder = nullptr;
        const std::uint32_t* groupOrderAt = nullptr;

        bool holds(const std::uint64_t* set, std::size_t index) const
        {
            return set[index / 64] >> (index % 64) & 1;
        }
    };
    // The chunk's places, or none while its samples are kept as values.
    std::optional<Places> placesOf(std::size_t chunk) const;

    // The memory the values and the index hold, in bytes, room for growth included.
    std::size_t bytesHeld() const;

private:
    static constexpr std::size_t ChunkMask = ChunkSize - 1;

    struct Chunk
    {
        std::unique_ptr<double[]> values; // none once the chunk keeps places
        std::unique_ptr<std::uint8_t[]> places;
        std::vector<double> distinct;
        std::vector<std::uint64_t> present; // blocks' sets of places, then groups'
        std::vector<std::uint8_t> order;    // blocks' places by their last samples, then groups'
        std::vector<std::uint32_t> orderAt; // where each block's and group's run in `order`, and the end
        bool manyValues = false;
    };

    void addNode(std::size_t level, Extent extent);
    static void keepPlaces(Chunk& chunk);
    // Appends to chunk.order the places of the samples from `first` up to `last` by their last samples.
    static void addOrder(Chunk& chunk, std::size_t first, std::size_t last);

    // One walk for both directions: `Backward` offers the parts of each run, and the samples, from the
    // right.
    template <bool Backward, typename Run, typename Sample>
    void walk(std::size_t first, std::size_t last, Run& run, Sample& sample) const
    {
        last = std::min(last, size_);
        if (first >= last)
            return;
        if (levels_.empty()) {
            offerSamples<Backward>(first, last, sample);
            return;
        }
        const std::size_t top = levels_.size() - 1;
        const std::size_t span = BlockSize << top;
        const std::size_t firstNode = first / span;
        const std::size_t endNode = (last - 1) / span + 1;
        for (std::size_t i = 0; i < endNode - firstNode; ++i)
            descend<Backward>(top, Backward ? endNode - 1 - i : firstNode + i, first, last, run, sample);
    }

    template <bool Backward, typename Sample>
    void offerSamples(std::size_t from, std::size_t to, Sample& sample) const
    {
        for (std::size_t i = 0; i < to - from; ++i) {
            const std::size_t index = Backward ? to - 1 - i : from + i;
            sample(index, (*this)[index]);
        }
    }

    template <bool Backward, typename Run, typename Sample>
    void descend(std::size_t level, std::size_t node, std::size_t first, std::size_t last, Run& run,
                 Sample& sample) const
    {
        const std::size_t begin = node * (BlockSize << level);
        const std::size_t end = begin + (BlockSize << level);
        const std::size_t from = std::max(begin, first);
        const std::size_t to = std::min(end, last);
        if (from >= to)
            return;
        if (from == begin && to == end && node < levels_[level].size() && run(from, to, levels_[level][node]))
            return;
        if (level == 0) {
            offerSamples<Backward>(from, to, sample);
            return;
        }
        descend<Backward>(level - 1, 2 * node + (Backward ? 1 : 0), first, last, run, sample);
        descend<Backward>(level - 1, 2 * node + (Backward ? 0 : 1), first, last, run, sample);
    }

    static std::uint64_t newIdentity()
    {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::vector<Chunk> chunks_;
    std::size_t size_ = 0;
    std::uint64_t identity_ = newIdentity();
    // levels_[k][i]: the extent of samples i * (BlockSize << k) up to (i + 1) * (BlockSize << k).
    std::vector<std::vector<Extent>> levels_;
};

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/SeriesValues.h"

#include <QTest>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Values of every magnitude and both signs, with runs of one value among them.
std::vector<double> mixedValues(int count)
{
    // Seeded with the count, so each data row gets the same values on every run.
    std::mt19937_64 random(count);
    // From the smallest subnormal double and the smallest normal one up to DBL_MAX, so scaled
    // values cover subnormals, ordinary numbers and the very largest.
    const double magnitudes[] = {
        4.9406564584124654e-324, 2.2250738585072014e-308, 1e-5, 1, 100, 1e200, DBL_MAX};
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        // About one draw in four repeats the previous value, which makes the runs of one value.
        if (i > 0 && random() % 4 == 0) {
            values.push_back(values.back());
            continue;
        }
        const double magnitude = magnitudes[random() % std::size(magnitudes)];
        // The fraction lies in [0, 1] in steps of 1/999; at 0 the product is a zero, and with the
        // sign -1 a negative zero.
        const double fraction = double(random() % 1000) / 999;
        // Since the fraction never exceeds 1, no value exceeds DBL_MAX in magnitude.
        values.push_back((random() % 2 ? 1 : -1) * magnitude * fraction);
    }
    return values;
}

SeriesValues filled(const std::vector<double>& values)
{
    SeriesValues series;
    for (double value : values)
        series.push_back(value);
    return series;
}

// Sizes about the edges of a block, of a pair of blocks, and of a chunk of storage.
void lengths_data()
{
    QTest::addColumn<int>("count");
    // The counts sit in threes on either side of an edge (63, 64, 65 and 65535, 65536, 65537),
    // with 1 as the smallest series and 140000 past two of the largest edges.
    for (int count : {1, 63, 64, 65, 128, 200, 1000, 65535, 65536, 65537, 140000})
        QTest::newRow(std::to_string(count).c_str()) << count;
}

} // namespace

class TestSeriesValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsEveryValueAsGiven_data();
    void keepsEveryValueAsGiven();
    void extentOfAnyRunIsItsLowestAndHighest_data();
    void extentOfAnyRunIsItsLowestAndHighest();

    // Whatever the caller takes whole or asks to see in parts, each sample of the run comes once, in
    // order (forward or backward), either alone or inside a run whose extent is that of its samples.
    void visitCoversEachSampleOnceInOrder_data();
    void visitCoversEachSampleOnceInOrder();
    void clearingStartsAfresh();

    // A whole chunk of few distinct values is kept as places among them: every value reads back bit for
    // bit, and each block's and group's set of places is exactly that of its samples.
    void chunksOfFewValuesKeepPlaces_data();
    void chunksOfFewValuesKeepPlaces();
};

void TestSeriesValues::keepsEveryValueAsGiven_data()
{
    lengths_data();
}

void TestSeriesValues::keepsEveryValueAsGiven()
{
    QFETCH(int, count);
    const std::vector<double> values = mixedValues(count);
    const SeriesValues series = filled(values);
    QCOMPARE(series.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A plain != treats 0.0 and -0.0 as equal, so the sign bit is compared as well to catch a
        // lost negative zero.
        if (series[i] != values[i] || std::signbit(series[i]) != std::signbit(values[i]))
            QFAIL(("value " + std::to_string(i) + " differs").c_str());
    }
    // back() is checked on its own, as a separate way of reading the last value.
    QCOMPARE(series.back(), values.back());
}

void TestSeriesValues::extentOfAnyRunIsItsLowestAndHighest_data()
{
    lengths_data();
}

void TestSeriesValues::extentOfAnyRunIsItsLowestAndHighest()
{
    QFETCH(int, count);
    const std::vector<double> values = mixedValues(count);
    const SeriesValues series = filled(values);
    // A generator of its own, so the choice of runs does not disturb the values made by
    // mixedValues.
    std::mt19937 random(count);
    for (int trial = 0; trial < 300; ++trial) {
        std::size_t first = random() % values.size();
        // last lies in (first, size], so each run holds at least one sample; with one value, first
        // is 0 and last 1.
        std::size_t last = first + 1 + random() % (values.size() - first);
        // The first trial always spans the whole series.
        if (trial == 0) {
            first = 0;
            last = values.size();
        }
        const auto [low, high] = std::minmax_element(values.begin() + first, values.begin() + last);
        const SeriesValues::Extent extent = series.extent(first, last);
        const std::string where = std::to_string(first) + ".." + std::to_string(last);
        // The comparison uses ==, so a zero of either sign matches.
        QVERIFY2(extent.low == *low, where.c_str());
        QVERIFY2(extent.high == *high, where.c_str());
    }
}

void TestSeriesValues::visitCoversEachSampleOnceInOrder_data()
{
    lengths_data();
}

void TestSeriesValues::visitCoversEachSampleOnceInOrder()
{
    QFETCH(int, count);
    const std::vector<double> values = mixedValues(count);
    const SeriesValues series = filled(values);
    // Seeded apart from the extent test, so the runs chosen differ from those there.
    std::mt19937 random(count + 1);
    for (int trial = 0; trial < 80; ++trial) {
        // Trials alternate forward and backward; the first two start at 0 so both directions begin
        // at the front at least once.
        const bool backward = trial % 2;
        const std::size_t first = trial < 2 ? 0 : random() % values.size();
        const std::size_t last = first + 1 + random() % (values.size() - first);
        // The next sample due: from the front going forward, from the back going backward.
        std::size_t next = backward ? last : first;
        bool inOrder = true;
        bool extentsRight = true;
        // A run handed to the caller is refused about one time in three; a refused run must then
        // come again in parts or as single samples, and a taken one counts as covering its
        // samples.
        const auto run = [&](std::size_t begin, std::size_t end, const SeriesValues::Extent& extent) {
            if (random() % 3 == 0)
                return false;
            // The run must be non-empty, lie within [first, last) and join the part already
            // covered; once false, inOrder stays false.
            inOrder =
                inOrder && end > begin && begin >= first && end <= last && (backward ? end : begin) == next;
            if (inOrder) {
                const auto [low, high] = std::minmax_element(values.begin() + begin, values.begin() + end);
                extentsRight = extentsRight && extent.low == *low && extent.high == *high;
            }
            // next moves on even after a fault, so the checks that follow stay relative to where
            // the visit claims to be.
            next = backward ? begin : end;
            return true;
        };
        const auto sample = [&](std::size_t index, double value) {
            // Going backward the first sample due is last - 1, hence index + 1 is compared with
            // next.
            inOrder = inOrder && (backward ? index + 1 : index) == next && value == values[index];
            next = backward ? index : index + 1;
        };
        if (backward)
            series.visitBackward(first, last, run, sample);
        else
            series.visit(first, last, run, sample);
        QVERIFY2(inOrder, backward ? "backward" : "forward");
        QVERIFY(extentsRight);
        // After the visit next must have reached the other end, so no sample was skipped.
        QCOMPARE(next, backward ? first : last);
    }
}

void TestSeriesValues::clearingStartsAfresh()
{
    // The series is filled well past one block before being cleared, so clearing must drop more
    // than a single block.
    SeriesValues series = filled(mixedValues(5000));
    series.clear();
    QVERIFY(series.empty());
    const std::vector<double> values = {3, -1, 2};
    for (double value : values)
        series.push_back(value);
    QCOMPARE(series.size(), std::size_t(3));
    // The extent must come only from the three new values, -1 and 3, with nothing left from before
    // the clear.
    QCOMPARE(series.extent(0, 3).low, -1.0);
    QCOMPARE(series.extent(0, 3).high, 3.0);
    QCOMPARE(series[2], 2.0);
}

void TestSeriesValues::chunksOfFewValuesKeepPlaces_data()
{
    QTest::addColumn<std::vector<double>>("palette");
    QTest::addColumn<bool>("placesKept");

    std::vector<double> spread;
    for (int i = 0; i < 200; ++i)
        spread.push_back(i % 3 == 0 ? i * 4.9406564584124654e-324 : (i - 100) * 0.5);
    spread.push_back(DBL_MAX);
    spread.push_back(-DBL_MAX);
    QTest::newRow("202 values from subnormal to the largest") << spread << true;
    // MaxPlaces distinct values i / 7; adding -1 makes one more than that, and the chunk is then
    // expected not to keep places.
    std::vector<double> most(SeriesValues::MaxPlaces);
    for (std::size_t i = 0; i < most.size(); ++i)
        most[i] = double(i) / 7;
    QTest::newRow("as many values as places") << most << true;
    most.push_back(-1);
    QTest::newRow("one value more") << most << false;
    // Four values are far below MaxPlaces, yet a chunk holding both 0.0 and -0.0 is expected not
    // to keep places, while -0.0 without 0.0 is.
    QTest::newRow("both zeros") << std::vector<double>{1, -0.0, 0.0, 2} << false;
    QTest::newRow("the negative zero alone") << std::vector<double>{1, -0.0, 2} << true;
}

void TestSeriesValues::chunksOfFewValuesKeepPlaces()
{
    QFETCH(std::vector<double>, palette);
    QFETCH(bool, placesKept);
    // Two whole chunks and an open one, every value of the palette in each.
    std::mt19937_64 random(palette.size());
    std::vector<double> values;
    // Two full chunks and 1000 values more, so the third chunk stays open.
    const std::size_t count = 2 * SeriesValues::ChunkSize + 1000;
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(palette[i % SeriesValues::ChunkSize < palette.size() ? i % SeriesValues::ChunkSize
                                                                              : random() % palette.size()]);
    const SeriesValues series = filled(values);

    for (std::size_t i = 0; i < values.size(); ++i) {
        // Compared as bits, so 0.0 and -0.0 count as different values.
        if (std::bit_cast<std::uint64_t>(series[i]) != std::bit_cast<std::uint64_t>(values[i]))
            QFAIL(("value " + std::to_string(i) + " differs").c_str());
    }
    QVERIFY(!series.placesOf(2)); // still open
    for (std::size_t chunk = 0; chunk < 2; ++chunk) {
        const std::optional<SeriesValues::Places> places = series.placesOf(chunk);
        QCOMPARE(places.has_value(), placesKept);
        if (!places)
            continue;
        // is_sorted treats -0.0 and 0.0 as equal, so it accepts them in either order.
        QVERIFY(std::is_sorted(places->distinct, places->distinct + places->count));
        const std::size_t base = chunk * SeriesValues::ChunkSize;
        // For each of size samples from first within the chunk, the place must be in range and its
        // distinct value must equal the sample bit for bit; holds must then be true for exactly
        // the places those samples use.
        const auto setHolds = [&](const std::uint64_t* set, std::size_t first, std::size_t size) {
            std::vector<bool> expected(std::size_t(places->count), false);
            for (std::size_t i = first; i < first + size; ++i) {
                const std::size_t place = places->places[i];
                if (place >= std::size_t(places->count) ||
                    std::bit_cast<std::uint64_t>(places->distinct[place]) !=
                        std::bit_cast<std::uint64_t>(values[base + i]))
                    return false;
                expected[place] = true;
            }
            for (int place = 0; place < places->count; ++place) {
                if (places->holds(set, std::size_t(place)) != expected[std::size_t(place)])
                    return false;
            }
            return true;
        };
        for (std::size_t block = 0; block < SeriesValues::ChunkSize / SeriesValues::BlockSize; ++block) {
            // Each block's set takes words words, laid end to end, so block k starts at blocks + k
            // * words.
            QVERIFY2(setHolds(places->blocks + block * std::size_t(places->words),
                              block * SeriesValues::BlockSize, SeriesValues::BlockSize),
                     ("block " + std::to_string(block)).c_str());
        }
        for (std::size_t group = 0; group < SeriesValues::ChunkSize / SeriesValues::GroupSize; ++group) {
            // Groups are laid out the same way as blocks, each GroupSize samples long.
            QVERIFY2(setHolds(places->groups + group * std::size_t(places->words),
                              group * SeriesValues::GroupSize, SeriesValues::GroupSize),
                     ("group " + std::to_string(group)).c_str());
        }
    }
}

// Nothing here needs an application object.
QTEST_APPLESS_MAIN(TestSeriesValues)
#include "tst_seriesvalues.moc"

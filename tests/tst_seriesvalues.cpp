// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/SeriesValues.h"

#include <QTest>

#include <algorithm>
#include <cfloat>
#include <random>
#include <string>
#include <vector>

namespace {

// Values of every magnitude and both signs, with runs of one value among them.
std::vector<double> mixedValues(int count)
{
    std::mt19937_64 random(count);
    const double magnitudes[] = {
        4.9406564584124654e-324, 2.2250738585072014e-308, 1e-5, 1, 100, 1e200, DBL_MAX};
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && random() % 4 == 0) {
            values.push_back(values.back());
            continue;
        }
        const double magnitude = magnitudes[random() % std::size(magnitudes)];
        const double fraction = double(random() % 1000) / 999;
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
        if (series[i] != values[i] || std::signbit(series[i]) != std::signbit(values[i]))
            QFAIL(("value " + std::to_string(i) + " differs").c_str());
    }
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
    std::mt19937 random(count);
    for (int trial = 0; trial < 300; ++trial) {
        std::size_t first = random() % values.size();
        std::size_t last = first + 1 + random() % (values.size() - first);
        if (trial == 0) {
            first = 0;
            last = values.size();
        }
        const auto [low, high] = std::minmax_element(values.begin() + first, values.begin() + last);
        const SeriesValues::Extent extent = series.extent(first, last);
        const std::string where = std::to_string(first) + ".." + std::to_string(last);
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
    std::mt19937 random(count + 1);
    for (int trial = 0; trial < 80; ++trial) {
        const bool backward = trial % 2;
        const std::size_t first = trial < 2 ? 0 : random() % values.size();
        const std::size_t last = first + 1 + random() % (values.size() - first);
        // The next sample due: from the front going forward, from the back going backward.
        std::size_t next = backward ? last : first;
        bool inOrder = true;
        bool extentsRight = true;
        const auto run = [&](std::size_t begin, std::size_t end, const SeriesValues::Extent& extent) {
            if (random() % 3 == 0)
                return false;
            inOrder =
                inOrder && end > begin && begin >= first && end <= last && (backward ? end : begin) == next;
            if (inOrder) {
                const auto [low, high] = std::minmax_element(values.begin() + begin, values.begin() + end);
                extentsRight = extentsRight && extent.low == *low && extent.high == *high;
            }
            next = backward ? begin : end;
            return true;
        };
        const auto sample = [&](std::size_t index, double value) {
            inOrder = inOrder && (backward ? index + 1 : index) == next && value == values[index];
            next = backward ? index : index + 1;
        };
        if (backward)
            series.visitBackward(first, last, run, sample);
        else
            series.visit(first, last, run, sample);
        QVERIFY2(inOrder, backward ? "backward" : "forward");
        QVERIFY(extentsRight);
        QCOMPARE(next, backward ? first : last);
    }
}

void TestSeriesValues::clearingStartsAfresh()
{
    SeriesValues series = filled(mixedValues(5000));
    series.clear();
    QVERIFY(series.empty());
    const std::vector<double> values = {3, -1, 2};
    for (double value : values)
        series.push_back(value);
    QCOMPARE(series.size(), std::size_t(3));
    QCOMPARE(series.extent(0, 3).low, -1.0);
    QCOMPARE(series.extent(0, 3).high, 3.0);
    QCOMPARE(series[2], 2.0);
}

QTEST_APPLESS_MAIN(TestSeriesValues)
#include "tst_seriesvalues.moc"

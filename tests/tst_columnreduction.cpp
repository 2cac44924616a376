// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/ColumnReduction.h"

#include <QTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

enum Shape
{
    Walk,      // a random walk, a few rows a step
    FlatRuns,  // long runs of one value, then a jump
    Swing,     // from one end of the plot to the other at every step
    Subnormal, // all of it below the smallest normal double
    Huge,      // up to the largest doubles, both signs
    Spoonfuls, // a walk by half units between two bounds: few values, each coming back again and again
};

std::vector<double> historyOf(int shape, int samples)
{
    std::mt19937_64 random(7 + shape);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> values;
    double value = 50;
    for (int i = 0; i < samples; ++i) {
        switch (shape) {
        case Walk:
            value += unit(random) - 0.5;
            break;
        case FlatRuns:
            if (random() % 500 == 0)
                value = std::floor(unit(random) * 100);
            break;
        case Swing:
            value = (i % 2 ? 100 : 0) + unit(random);
            break;
        case Subnormal:
            value = std::floor(unit(random) * 40 + (i / 1000) % 7) * 4.9406564584124654e-324;
            break;
        case Spoonfuls:
            value = std::clamp(value + (random() % 2 ? 0.5 : -0.5), 25.0, 75.0);
            break;
        case Huge:
            value = (unit(random) * 2 - 1) * DBL_MAX;
            if (i % 997 == 0)
                value = i % 2 ? DBL_MAX : -DBL_MAX;
            break;
        }
        values.push_back(value);
    }
    return values;
}

// What happens to the samples or the plot between one move of a scroll and the next.
enum Between
{
    Nothing,
    Append, // one more sample
    Refill, // as many samples, all of other values
    Taller, // the plot a pixel taller
};

struct Reduced
{
    std::vector<PlotPoint> path;
    std::vector<PlotPoint> markers;
};

// What every sample in view gives, sample by sample: per column the first, top, bottom and last points,
// and each row's last marker, the markers in the order of their last samples.
Reduced everySample(const std::vector<double>& values, std::int64_t firstStep, const PlotGrid& grid,
                    int columns, int rows, int reach, bool everyMarker)
{
    Reduced reduced;
    const PlotGrid::Steps steps =
        grid.stepsInView(firstStep, firstStep + std::int64_t(values.size()) - 1, reach);
    const auto add = [&](PlotPoint point) {
        if (reduced.path.empty() || reduced.path.back() != point)
            reduced.path.push_back(point);
    };
    std::size_t index = static_cast<std::size_t>(steps.first - firstStep);
    const std::size_t end = static_cast<std::size_t>(steps.last - firstStep) + 1;
    while (index < end) {
        const int x = grid.column(firstStep + std::int64_t(index));
        PlotPoint first{x, grid.row(values[index])}, top = first, bottom = first, last = first;
        std::size_t topAt = index, bottomAt = index;
        std::map<int, std::size_t> lastInRow;
        std::vector<PlotPoint> all;
        for (; index < end && grid.column(firstStep + std::int64_t(index)) == x; ++index) {
            const PlotPoint point{x, grid.row(values[index])};
            if (point.y < top.y) {
                top = point;
                topAt = index;
            }
            if (point.y > bottom.y) {
                bottom = point;
                bottomAt = index;
            }
            last = point;
            if (x >= -reach && x < columns + reach && point.y >= -reach && point.y < rows + reach) {
                lastInRow[point.y] = index;
                all.push_back(point);
            }
        }
        add(first);
        add(topAt <= bottomAt ? top : bottom);
        add(topAt <= bottomAt ? bottom : top);
        add(last);
        if (everyMarker) {
            reduced.markers.insert(reduced.markers.end(), all.begin(), all.end());
        } else {
            std::vector<std::pair<std::size_t, int>> byIndex;
            for (const auto& [row, at] : lastInRow)
                byIndex.emplace_back(at, row);
            std::sort(byIndex.begin(), byIndex.end());
            for (const auto& [at, row] : byIndex)
                reduced.markers.push_back({x, row});
        }
    }
    return reduced;
}

SeriesValues filled(const std::vector<double>& history)
{
    SeriesValues values;
    for (double value : history)
        values.push_back(value);
    return values;
}

// The ranges the chart gives a history from `firstStep` on, on a plot of that size.
PlotGrid followedGrid(const std::vector<double>& history, std::int64_t firstStep, double width, double height,
                      double scale, int reach)
{
    const auto [low, high] = std::minmax_element(history.begin(), history.end());
    const double lastStep = double(firstStep + std::int64_t(history.size()) - 1);
    return {width, height, scale, followedRange(std::nullopt, double(firstStep), lastStep, true, reach),
            followedRange(std::nullopt, *low, *high, false, reach)};
}

std::string describe(const std::vector<PlotPoint>& actual, const std::vector<PlotPoint>& expected)
{
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const auto point = [](const std::vector<PlotPoint>& points, std::size_t i) {
        return i < points.size()
                   ? "(" + std::to_string(points[i].x) + ", " + std::to_string(points[i].y) + ")"
                   : std::string("none");
    };
    return "first difference at " + std::to_string(at) + " of " + std::to_string(expected.size()) + ": " +
           point(actual, at) + " instead of " + point(expected, at);
}

} // namespace

class TestColumnReduction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsWhatEverySampleWouldDraw_data();
    void keepsWhatEverySampleWouldDraw();

    // A reduction after a scroll takes over the columns that only moved, and gives what a fresh one gives.
    void takesOverWhatAScrollLeaves_data();
    void takesOverWhatAScrollLeaves();

    // A history wholly left of the view keeps no marker, and at most the line towards the plot.
    void historyOutOfViewKeepsNoMarker();
    // A sample's row is where the axis puts its value, whatever the range and the value.
    void rowsAreWhereTheAxisPutsValues();
};

void TestColumnReduction::keepsWhatEverySampleWouldDraw_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("zoom");   // the part of the steps shown; 1 shows them all
    QTest::addColumn<double>("scroll"); // pixels the view is moved by after zooming
    QTest::addColumn<bool>("everyMarker");

    QTest::newRow("walk, all of it") << int(Walk) << 100000 << 400.0 << 250.0 << 1.0 << 1.0 << 0.0 << false;
    QTest::newRow("walk, scale 2") << int(Walk) << 100000 << 400.0 << 250.0 << 2.0 << 1.0 << 0.0 << false;
    QTest::newRow("walk, scale 1.5, zoomed")
        << int(Walk) << 50000 << 333.5 << 180.5 << 1.5 << 0.3 << 0.0 << false;
    QTest::newRow("walk, few samples a column")
        << int(Walk) << 3000 << 400.0 << 250.0 << 1.0 << 1.0 << 0.0 << false;
    QTest::newRow("walk, zoomed past the samples")
        << int(Walk) << 5000 << 400.0 << 250.0 << 1.0 << 0.004 << 0.0 << false;
    QTest::newRow("walk, scrolled") << int(Walk) << 100000 << 400.0 << 250.0 << 1.0 << 0.2 << 150.0 << false;
    QTest::newRow("walk, scrolled back")
        << int(Walk) << 100000 << 400.0 << 250.0 << 2.0 << 0.2 << -90.0 << false;
    QTest::newRow("flat runs") << int(FlatRuns) << 100000 << 400.0 << 250.0 << 1.0 << 1.0 << 0.0 << false;
    QTest::newRow("flat runs, zoomed")
        << int(FlatRuns) << 100000 << 300.0 << 90.0 << 2.0 << 0.1 << 40.0 << false;
    QTest::newRow("swing") << int(Swing) << 60000 << 400.0 << 250.0 << 1.0 << 1.0 << 0.0 << false;
    QTest::newRow("swing, scale 2, zoomed")
        << int(Swing) << 60000 << 400.0 << 250.0 << 2.0 << 0.5 << 30.0 << false;
    QTest::newRow("subnormal") << int(Subnormal) << 80000 << 400.0 << 250.0 << 1.0 << 1.0 << 0.0 << false;
    QTest::newRow("subnormal, scale 2")
        << int(Subnormal) << 80000 << 200.0 << 120.0 << 2.0 << 0.7 << 0.0 << false;
    QTest::newRow("largest doubles") << int(Huge) << 80000 << 400.0 << 250.0 << 1.0 << 1.0 << 0.0 << false;
    QTest::newRow("largest doubles, zoomed")
        << int(Huge) << 80000 << 400.0 << 250.0 << 2.0 << 0.05 << 10.0 << false;
    QTest::newRow("every marker, flat runs")
        << int(FlatRuns) << 20000 << 400.0 << 250.0 << 2.0 << 1.0 << 0.0 << true;
    QTest::newRow("every marker, swing")
        << int(Swing) << 20000 << 400.0 << 250.0 << 1.0 << 0.5 << 0.0 << true;
    QTest::newRow("spoonfuls") << int(Spoonfuls) << 300000 << 400.0 << 250.0 << 1.0 << 1.0 << 0.0 << false;
    QTest::newRow("spoonfuls, scale 2, scrolled")
        << int(Spoonfuls) << 300000 << 601.0 << 211.0 << 2.0 << 0.6 << 70.0 << false;
    QTest::newRow("spoonfuls, zoomed over a chunk's end")
        << int(Spoonfuls) << 300000 << 400.0 << 250.0 << 1.0 << 0.2 << 0.0 << false;
    QTest::newRow("spoonfuls, short plot")
        << int(Spoonfuls) << 300000 << 500.0 << 40.0 << 1.0 << 1.0 << 0.0 << false;
    QTest::newRow("one sample") << int(Walk) << 1 << 400.0 << 250.0 << 1.0 << 1.0 << 0.0 << false;
    QTest::newRow("a plot one pixel high")
        << int(Walk) << 10000 << 400.0 << 1.0 << 1.0 << 1.0 << 0.0 << false;
}

void TestColumnReduction::keepsWhatEverySampleWouldDraw()
{
    QFETCH(int, shape);
    QFETCH(int, samples);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, scale);
    QFETCH(double, zoom);
    QFETCH(double, scroll);
    QFETCH(bool, everyMarker);
    constexpr int Reach = 5;
    const std::int64_t firstStep = 1;
    const std::vector<double> history = historyOf(shape, samples);
    const SeriesValues values = filled(history);

    // The ranges the chart gives such a history, then a zoom into the middle and a scroll.
    PlotGrid grid = followedGrid(history, firstStep, width, height, scale, Reach);
    if (zoom < 1) {
        const double middle = width / 2;
        grid.x = zoomedRange(grid.x, width, middle - width * zoom / 2, middle + width * zoom / 2, true);
        grid.y = zoomedRange(grid.y, height, height * 0.1, height * 0.8, false);
    }
    if (scroll != 0) {
        grid.x = scrolledRange(grid.x, width, scroll, true);
        grid.y = scrolledRange(grid.y, height, scroll / 3, false);
    }
    const int columns = int(std::ceil(width * scale));
    const int rows = int(std::ceil(height * scale));
    const int reach = int(std::ceil(Reach * scale));

    const Reduced expected = everySample(history, firstStep, grid, columns, rows, reach, everyMarker);
    QVERIFY(!expected.path.empty());
    // Through the index for every column, sample by sample for every column, and as chosen; the second
    // time on the same object, what the first left behind must change nothing. Each works every column
    // afresh, not taking them over from the one before.
    ColumnReduction reduction;
    for (const std::size_t plain :
         {std::size_t(0), std::size_t(-1), ColumnReduction::PlainColumn, std::size_t(0)}) {
        reduction.forget();
        reduction.reduce(values, firstStep, grid, columns, rows, reach, everyMarker, plain);
        const std::string way = plain == 0 ? "through the index: " : "sample by sample: ";
        QVERIFY2(reduction.path() == expected.path,
                 (way + describe(reduction.path(), expected.path)).c_str());
        QVERIFY2(reduction.markers() == expected.markers,
                 (way + describe(reduction.markers(), expected.markers)).c_str());
    }
}

void TestColumnReduction::takesOverWhatAScrollLeaves_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("right"); // logical pixels a move drags the picture by
    QTest::addColumn<double>("down");
    QTest::addColumn<int>("between"); // before each reduction after the first: see Between
    QTest::addColumn<int>("taken");   // columns taken over after a move: 1 most, 0 none, -1 any

    // Rows that stay where they were can always be taken over; rows that move, where the chunks' few
    // values tell that they all moved alike.
    QTest::newRow("walk, sideways") << int(Walk) << 100000 << 1.0 << 0.5 << -7.0 << 0.0 << int(Nothing) << 1;
    QTest::newRow("walk, up and down: too many values to tell")
        << int(Walk) << 100000 << 1.0 << 0.5 << 0.0 << 9.0 << int(Nothing) << 0;
    QTest::newRow("spoonfuls, askew")
        << int(Spoonfuls) << 400000 << 1.0 << 1.0 << -7.0 << 3.0 << int(Nothing) << 1;
    QTest::newRow("spoonfuls, sideways, scale 2")
        << int(Spoonfuls) << 400000 << 2.0 << 1.0 << 7.0 << 0.0 << int(Nothing) << 1;
    QTest::newRow("spoonfuls, askew, scale 2")
        << int(Spoonfuls) << 400000 << 2.0 << 1.0 << 7.0 << -3.0 << int(Nothing) << -1;
    QTest::newRow("spoonfuls, value axis zoomed, sideways")
        << int(Spoonfuls) << 400000 << 1.0 << 2.0 << -7.0 << 0.0 << int(Nothing) << 1;
    // Columns reaching past the plot's top or bottom bring rows into view that were not looked at.
    QTest::newRow("spoonfuls, value axis zoomed, askew")
        << int(Spoonfuls) << 400000 << 1.0 << 2.0 << -7.0 << 3.0 << int(Nothing) << -1;
    QTest::newRow("flat runs, a sample added each move")
        << int(FlatRuns) << 100000 << 1.0 << 1.0 << 5.0 << 0.0 << int(Append) << 1;
    // A value exactly on a pixel's edge may land a row off after a move: the rows were worked out anew.
    QTest::newRow("flat runs, askew")
        << int(FlatRuns) << 100000 << 1.0 << 1.0 << 5.0 << -2.0 << int(Nothing) << -1;
    QTest::newRow("largest doubles, askew")
        << int(Huge) << 80000 << 1.0 << 0.3 << -7.0 << 5.0 << int(Nothing) << -1;
    QTest::newRow("subnormal, askew")
        << int(Subnormal) << 80000 << 1.0 << 0.7 << 4.0 << 2.0 << int(Nothing) << 1;
    QTest::newRow("swing, half pixels at scale 1.5")
        << int(Swing) << 60000 << 1.5 << 0.5 << -3.5 << 1.5 << int(Nothing) << 0;
    QTest::newRow("walk, the values replaced each move")
        << int(Walk) << 100000 << 1.0 << 0.5 << 0.0 << 0.0 << int(Refill) << 0;
    QTest::newRow("walk, the plot taller each move")
        << int(Walk) << 100000 << 1.0 << 0.5 << -7.0 << 0.0 << int(Taller) << 0;
}

void TestColumnReduction::takesOverWhatAScrollLeaves()
{
    QFETCH(int, shape);
    QFETCH(int, samples);
    QFETCH(double, scale);
    QFETCH(double, zoom); // above 1: the value axis shows the middle of the values, the rest above and below
    QFETCH(double, right);
    QFETCH(double, down);
    QFETCH(int, between);
    QFETCH(int, taken);
    constexpr int Reach = 5;
    constexpr double Width = 400;
    double height = 250;
    const std::int64_t firstStep = 1;
    std::vector<double> history = historyOf(shape, samples);
    SeriesValues values = filled(history);
    PlotGrid grid = followedGrid(history, firstStep, Width, height, scale, Reach);
    if (zoom < 1)
        grid.x = zoomedRange(grid.x, Width, Width * (1 - zoom) / 2, Width * (1 + zoom) / 2, true);
    if (zoom > 1)
        grid.y = zoomedRange(grid.y, height, height * (0.5 - 0.5 / zoom), height * (0.5 + 0.5 / zoom), false);

    ColumnReduction reduction;
    for (int move = 0; move < 6; ++move) {
        if (move > 0) {
            grid.x = scrolledRange(grid.x, Width, -right, true);
            grid.y = scrolledRange(grid.y, height, down, false);
            if (between == Append) {
                history.push_back(history.back() + 1);
                values.push_back(history.back());
            } else if (between == Refill) {
                // As many samples, all a little higher: the same columns, other rows.
                values.clear();
                for (double& value : history) {
                    value += 0.25;
                    values.push_back(value);
                }
            } else if (between == Taller) {
                grid.height = height += 1;
            }
        }
        const int columns = int(std::ceil(Width * scale));
        const int rows = int(std::ceil(height * scale));
        const int reach = int(std::ceil(Reach * scale));
        reduction.reduce(values, firstStep, grid, columns, rows, reach);
        const Reduced expected = everySample(history, firstStep, grid, columns, rows, reach, false);
        const std::string at = "move " + std::to_string(move) + ", ";
        QVERIFY(!expected.markers.empty());
        QVERIFY2(reduction.path() == expected.path, (at + describe(reduction.path(), expected.path)).c_str());
        QVERIFY2(reduction.markers() == expected.markers,
                 (at + describe(reduction.markers(), expected.markers)).c_str());
        // Each move brings a few columns into view; the rest only moved.
        if (move > 0 && taken == 1)
            QVERIFY2(reduction.columnsTakenOver() > std::size_t(columns) / 2,
                     (at + std::to_string(reduction.columnsTakenOver()) + " taken over").c_str());
        if (move > 0 && taken == 0)
            QCOMPARE(reduction.columnsTakenOver(), std::size_t(0));
    }
}

void TestColumnReduction::historyOutOfViewKeepsNoMarker()
{
    SeriesValues values;
    ColumnReduction reduction;
    const PlotGrid grid{400, 250, 1, {1000, 2000, 5}, {0, 100, 5}};
    reduction.reduce(values, 1, grid, 400, 250, 5);
    QVERIFY(reduction.path().empty());
    QVERIFY(reduction.markers().empty());
    for (int i = 0; i < 100; ++i)
        values.push_back(i);
    reduction.reduce(values, 1, grid, 400, 250, 5);
    QVERIFY(reduction.markers().empty());
    for (const PlotPoint& point : reduction.path())
        QVERIFY(point.x < -5);
}

void TestColumnReduction::rowsAreWhereTheAxisPutsValues()
{
    const AxisRange ranges[] = {{0, 100, 5},        {-DBL_MAX, DBL_MAX, 5},
                                {-1e308, 1e308, 0}, {4.9406564584124654e-324, 1e-320, 5},
                                {50, 50, 5},        {-3, 7.5, 40}};
    const double values[] = {0,      -0.0,     1,       99.99999, 100, -5,  1e-320, 4.9406564584124654e-324,
                             1e300,  -1e300,   DBL_MAX, -DBL_MAX, 50,  7.5, -3,     2.5,
                             1e-310, 123456.7, -1e-5,   33.3333};
    for (const AxisRange& range : ranges) {
        for (const double height : {1.0, 180.5, 250.0}) {
            for (const double scale : {1.0, 1.5, 2.0}) {
                const PlotGrid grid{400, height, scale, {0, 1, 0}, range};
                for (const double value : values) {
                    const double position = (height - positionOf(range, height, value)) * scale;
                    const double far = 1 << 22;
                    const int expected =
                        std::isnan(position) ? int(-far) : int(std::floor(std::clamp(position, -far, far)));
                    QCOMPARE(grid.row(value), expected);
                }
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestColumnReduction)
#include "tst_columnreduction.moc"

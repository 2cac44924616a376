// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/AxisScale.h"
#include "model/NumberFormat.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <limits>
#include <set>

namespace {

constexpr double Largest = std::numeric_limits<double>::max();
constexpr double MarkerReach = 5;

// Labels about as wide as the chart's 8-point face makes them, and as high.
double widthOf(const std::u16string& text)
{
    return 7.0 * static_cast<double>(text.size());
}

double lineHeight(const std::u16string&)
{
    return 13;
}

QString qt(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

QStringList labelsOf(const std::vector<AxisTick>& ticks)
{
    QStringList labels;
    for (const AxisTick& tick : ticks)
        labels << qt(tick.label);
    return labels;
}

} // namespace

class TestAxisScale : public QObject
{
    Q_OBJECT

    // Everything an axis must be, whatever it shows: its ends hold the data with a whole marker's room; its
    // labels are 2 to about a dozen, ascending, distinct, spaced wider than they are long, short enough to
    // read, and each reads back, by the fields' own rule, as exactly the value it stands at.
    void verifyAxis(const AxisRange& range, double low, double high, double pixels, bool steps,
                    char16_t separator, const std::vector<AxisTick>& ticks, bool vertical)
    {
        const double lowAt = positionOf(range, pixels, low);
        const double highAt = positionOf(range, pixels, high);
        QVERIFY2(lowAt >= MarkerReach - 1e-6 && highAt <= pixels - MarkerReach + 1e-6,
                 qPrintable(QStringLiteral("data at %1..%2 px of %3").arg(lowAt).arg(highAt).arg(pixels)));
        QVERIFY(std::isfinite(range.low) && std::isfinite(range.high) && range.low < range.high);

        const QStringList labels = labelsOf(ticks);
        QVERIFY2(ticks.size() >= 2 && ticks.size() <= 14, qPrintable(labels.join(u" | ")));
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const AxisTick& tick = ticks[i];
            QVERIFY2(tick.label.size() <= 22, qPrintable(qt(tick.label)));
            QVERIFY(range.low <= tick.value && tick.value <= range.high);
            QCOMPARE(textToNumber(tick.label, separator), tick.value);
            if (steps)
                QVERIFY2(tick.value >= 0 && tick.value == std::floor(tick.value), qPrintable(qt(tick.label)));
            if (i > 0) {
                QVERIFY(ticks[i - 1].value < tick.value);
                const double apart =
                    positionOf(range, pixels, tick.value) - positionOf(range, pixels, ticks[i - 1].value);
                const double needed = vertical ? lineHeight(tick.label)
                                               : std::max(widthOf(tick.label), widthOf(ticks[i - 1].label));
                QVERIFY2(apart >= needed, qPrintable(labels.join(u" | ")));
            }
        }
    }

private Q_SLOTS:
    // The first range of a chart's data, on the value axis (vertical, labels as high as a line) and on
    // the step axis (horizontal, labels as wide as their text).
    void dataOfEveryMagnitudeGetsAReadableAxis_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("steps");
        QTest::addColumn<double>("pixels");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("mustRead"); // labels that must be among those shown

        QTest::newRow("start volumes") << 0.0 << 100.0 << false << 200.0 << "." << QStringList{"0", "100"};
        QTest::newRow("one value") << 50.0 << 50.0 << false << 200.0 << "." << QStringList{"50"};
        QTest::newRow("nothing but zero") << 0.0 << 0.0 << false << 200.0 << "." << QStringList{"0"};
        QTest::newRow("overdrawn cup") << -50.0 << 150.0 << false << 200.0 << "." << QStringList{"0", "100"};
        QTest::newRow("fractions, comma") << 0.25 << 1.0 << false << 200.0 << "," << QStringList{"0,5", "1"};
        QTest::newRow("1E308 each way")
            << -1e308 << 1e308 << false << 200.0 << "." << QStringList{"-1E308", "1E308"};
        QTest::newRow("all the doubles") << -Largest << Largest << false << 200.0 << "." << QStringList{"0"};
        QTest::newRow("largest alone") << Largest << Largest << false << 200.0 << "." << QStringList{};
        QTest::newRow("1e-300 alone") << 1e-300 << 1e-300 << false << 200.0 << "." << QStringList{"1E-300"};
        QTest::newRow("subnormal alone")
            << 3e-320 << 3e-320 << false << 200.0 << "." << QStringList{"3E-320"};
        QTest::newRow("least subnormal")
            << 4.9406564584124654e-324 << 4.9406564584124654e-324 << false << 200.0 << "." << QStringList{};
        QTest::newRow("1e9 to 1e9+3")
            << 1e9 << 1e9 + 3 << false << 200.0 << "." << QStringList{"1000000001", "1000000002"};
        QTest::newRow("1e9 to 1e9+3, wide")
            << 1e9 << 1e9 + 3 << false << 600.0 << "." << QStringList{"1000000000", "1000000003"};
        QTest::newRow("two doubles apart")
            << 1.0 << std::nextafter(1.0, 2.0) << false << 200.0 << "." << QStringList{};
        QTest::newRow("step 0") << 0.0 << 0.0 << true << 600.0 << "." << QStringList{"0", "1"};
        QTest::newRow("steps 0 to 1") << 0.0 << 1.0 << true << 600.0 << "." << QStringList{"0", "1"};
        QTest::newRow("steps 1 to 60") << 1.0 << 60.0 << true << 600.0 << "." << QStringList{"10", "60"};
        QTest::newRow("steps 0 to 1,001")
            << 0.0 << 1001.0 << true << 600.0 << "." << QStringList{"0", "1000"};
        QTest::newRow("steps 0 to a million") << 0.0 << 1e6 << true << 600.0 << "." << QStringList{"1000000"};
    }

    void dataOfEveryMagnitudeGetsAReadableAxis()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(bool, steps);
        QFETCH(double, pixels);
        QFETCH(QString, separator);
        QFETCH(QStringList, mustRead);
        const char16_t point = separator.front().unicode();
        const AxisRange range = followedRange(std::nullopt, low, high, steps, MarkerReach);
        const AxisLabelStyle style{point, steps ? widthOf : lineHeight, 6};
        const std::vector<AxisTick> ticks = axisTicks(range, pixels, steps, style);
        verifyAxis(range, low, high, pixels, steps, point, ticks, !steps);
        for (const QString& label : mustRead)
            QVERIFY2(labelsOf(ticks).contains(label), qPrintable(labelsOf(ticks).join(u" | ")));
        // The step axis ends soon after the data: at most a tenth of it stays empty.
        if (steps && high >= 24)
            QVERIFY(positionOf(range, pixels, high) >= 0.9 * (pixels - MarkerReach));
    }

    // As a history grows step by step, the step axis keeps its newest step near its right end, yet moves
    // (and so has the history drawn afresh) only now and then; the value axis only when a value leaves it.
    void growingHistoryMovesTheAxesRarely()
    {
        std::optional<AxisRange> x, y;
        int xMoves = 0, yMoves = 0;
        double lowest = 100, highest = 100;
        for (int step = 0; step <= 100000; ++step) {
            // A baijiu cup's volume as transfers both ways wander it, bounded like the real one.
            const double volume = 100 + 30 * std::sin(step / 50.0) * (1 - 1.0 / (1 + step));
            lowest = std::min(lowest, volume);
            highest = std::max(highest, volume);
            const AxisRange newX = followedRange(x, 0, step, true, MarkerReach);
            const AxisRange newY = followedRange(y, lowest, highest, false, MarkerReach);
            xMoves += !x || newX != *x;
            yMoves += !y || newY != *y;
            x = newX;
            y = newY;
            QVERIFY(x->low <= 0 && step <= x->high);
            QVERIFY(y->low <= lowest && highest <= y->high);
            if (step >= 24)
                QVERIFY2((x->high - step) / (x->high - x->low) <= 0.1, qPrintable(QString::number(step)));
        }
        QVERIFY2(xMoves < 200, qPrintable(QString::number(xMoves)));
        QVERIFY2(yMoves < 100, qPrintable(QString::number(yMoves)));
    }

    // Zooming in as far as the mouse allows, anywhere in the doubles, still leaves a range with two
    // distinct labels; on the step axis at least two whole steps.
    void zoomStopsWhereLabelsWouldRunTogether_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("steps");
        QTest::newRow("start volumes") << 0.0 << 100.0 << false;
        QTest::newRow("near the largest") << 1e308 << Largest << false;
        QTest::newRow("subnormals") << 0.0 << 1e-320 << false;
        QTest::newRow("around 1e9") << 1e9 << 1e9 + 3 << false;
        QTest::newRow("steps") << 0.0 << 40.0 << true;
    }

    void zoomStopsWhereLabelsWouldRunTogether()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(bool, steps);
        AxisRange range = followedRange(std::nullopt, low, high, steps, MarkerReach);
        const double pixels = 300;
        const AxisLabelStyle style{u'.', steps ? widthOf : lineHeight, 6};
        // Ten zooms, each into a 3-pixel-wide strip in the middle.
        for (int zoom = 0; zoom < 10; ++zoom) {
            range = zoomedRange(range, pixels, 150, 153, steps);
            QVERIFY(range.low < range.high);
            const std::vector<AxisTick> ticks = axisTicks(range, pixels, steps, style);
            QVERIFY2(ticks.size() >= 2, qPrintable(QStringLiteral("zoom %1: %2..%3")
                                                       .arg(zoom)
                                                       .arg(range.low, 0, 'g', 17)
                                                       .arg(range.high, 0, 'g', 17)));
            const QStringList labels = labelsOf(ticks);
            QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
        }
        if (steps)
            QVERIFY(range.high - range.low >= 2);
    }

    // Scrolling past either end of the doubles stops there, keeping the range's width.
    void scrollStopsAtTheLargestDoubles()
    {
        AxisRange range = followedRange(std::nullopt, 1e307, 1.5e308, false, MarkerReach);
        const double width = range.high - range.low;
        for (int drag = 0; drag < 100; ++drag)
            range = scrolledRange(range, 200, 150, false);
        QCOMPARE(range.high, Largest);
        QVERIFY(std::fabs((range.high - range.low) - width) <= width * 1e-12);
        for (int drag = 0; drag < 400; ++drag)
            range = scrolledRange(range, 200, -150, false);
        QCOMPARE(range.low, -Largest);
        QVERIFY(std::isfinite(range.high));
    }

    // A value maps to a pixel and back, also where the range spans more than the largest double.
    void positionsAndValuesAreInverses()
    {
        const AxisRange everything{-Largest, Largest, MarkerReach};
        QCOMPARE(positionOf(everything, 210, -Largest), MarkerReach);
        QCOMPARE(positionOf(everything, 210, Largest), 210 - MarkerReach);
        QCOMPARE(positionOf(everything, 210, 0.0), 105.0);
        QCOMPARE(valueAt(everything, 210, 105), 0.0);
        QCOMPARE(valueAt(everything, 210, 0), -Largest);
        QCOMPARE(valueAt(everything, 210, 210), Largest);
        const AxisRange cups{-50, 150, 0};
        for (double value : {-50.0, 0.0, 12.5, 150.0})
            QCOMPARE(valueAt(cups, 400, positionOf(cups, 400, value)), value);
    }
};

QTEST_MAIN(TestAxisScale)
#include "tst_axisscale.moc"

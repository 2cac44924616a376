// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chart/ChartLayout.h"

#include <QTest>

#include <cmath>
#include <string>

Q_DECLARE_METATYPE(AxisRange)
Q_DECLARE_METATYPE(ChartRect)

namespace {

// A face where a Chinese character is 11 pixels wide and every other character 7, with lines 12.9 high:
// the chart's face at 8 points, near enough.
double advance(const std::u16string& text)
{
    double width = 0;
    for (char16_t c : text)
        width += c >= 0x4e00 ? 11 : 7;
    return width;
}

ChartLayoutInput input(double width, double height, AxisRange x, AxisRange y, double lineHeight = 12.9)
{
    ChartLayoutInput in;
    in.width = width;
    in.height = height;
    in.x = x;
    in.y = y;
    in.text = {advance, lineHeight};
    in.title = u"白酒杯";
    in.legend = {u"红", u"白"};
    return in;
}

QString text(const ChartRect& rect)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(rect.x).arg(rect.y).arg(rect.width).arg(rect.height);
}

} // namespace

// Where a chart's parts go, from its size and its texts' sizes alone, without a window.
class TestChartLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window's two charts at start, showing steps 0 to 1 and volumes 0 to 100: the widest value label
    // is "100", 21 pixels. The places are those the charts' parts have always had there.
    void partsStandWhereTheChartsHaveThem_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<ChartRect>("plot");
        QTest::newRow("cht1, 249 high") << 249.0 << ChartRect{31.5, 16.5, 601, 211};
        QTest::newRow("cht2, 256 high") << 256.0 << ChartRect{31.5, 16.5, 601, 218};
    }

    void partsStandWhereTheChartsHaveThem()
    {
        QFETCH(double, height);
        QFETCH(ChartRect, plot);
        const ChartLayout layout = layOutChart(input(641, height, {0, 1, 5}, {0, 100, 5}));
        QCOMPARE(text(layout.plot), text(plot));
        // Three characters and a pixel each side, centred over the room right of the labels (331 to 633).
        QCOMPARE(text(layout.title), text({315, 0, 35, 15}));
        // 8 pixels in from the plot's top right corner; each entry 21 high.
        QCOMPARE(text(layout.legend), text({576.5, 24.5, 48, 60.5}));
        QCOMPARE(layout.entries.size(), std::size_t(2));
        QCOMPARE(text(layout.entries[0].symbol), text({586, 41.5, 6, 6}));
        QCOMPARE(text(layout.entries[0].text), text({596.5, 36.5, 13, 15}));
        QCOMPARE(text(layout.entries[1].symbol), text({586, 62.5, 6, 6}));
        QCOMPARE(text(layout.entries[1].text), text({596.5, 57.5, 13, 15}));
    }

    // The labels sit beside the plot where their ticks are, in the order of their values, never on top of
    // each other and never past the chart's edges; the widest value label decides the plot's left edge.
    void labelsStandBesideTheirTicks_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<AxisRange>("x");
        QTest::addColumn<AxisRange>("y");
        QTest::newRow("start") << 641.0 << 249.0 << AxisRange{0, 1, 5} << AxisRange{0, 100, 5};
        QTest::newRow("a long history") << 641.0 << 256.0 << AxisRange{0, 110000, 5} << AxisRange{-3, 250, 5};
        QTest::newRow("largest doubles") << 641.0 << 249.0 << AxisRange{0, 12, 5}
                                         << AxisRange{-1.7976931348623157E308, 1.7976931348623157E308, 5};
        QTest::newRow("subnormals") << 641.0 << 249.0 << AxisRange{3, 40, 0} << AxisRange{3e-320, 6e-320, 0};
        QTest::newRow("a small chart")
            << 200.0 << 120.0 << AxisRange{0, 1000, 5} << AxisRange{1e9, 1e9 + 3, 5};
    }

    void labelsStandBesideTheirTicks()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(AxisRange, x);
        QFETCH(AxisRange, y);
        const ChartLayout layout = layOutChart(input(width, height, x, y));
        const ChartRect& plot = layout.plot;
        QVERIFY(layout.bottom.size() >= 2);
        QVERIFY(layout.left.size() >= 2);

        double widest = 0;
        for (std::size_t i = 0; i < layout.left.size(); ++i) {
            const PlacedTick& tick = layout.left[i];
            QVERIFY(tick.position >= plot.top() - 0.5 && tick.position <= plot.bottom() + 0.5);
            // Right-aligned 6 pixels left of the plot (a 4-pixel tick and a 2-pixel gap), centred on the
            // tick.
            QCOMPARE(tick.labelBox.right(), plot.left() - 6);
            QCOMPARE(tick.labelBox.y + tick.labelBox.height / 2, tick.position);
            QCOMPARE(tick.labelBox.width, advance(tick.label));
            QVERIFY(tick.labelBox.left() >= 0);
            widest = std::max(widest, tick.labelBox.width);
            if (i > 0) {
                // Higher values stand higher, and a line apart at least.
                QVERIFY(tick.value > layout.left[i - 1].value);
                QVERIFY(tick.labelBox.bottom() <= layout.left[i - 1].labelBox.top());
            }
        }
        QCOMPARE(plot.left(), std::ceil(widest + 6) + 4 + 0.5);

        for (std::size_t i = 0; i < layout.bottom.size(); ++i) {
            const PlacedTick& tick = layout.bottom[i];
            QVERIFY(tick.position >= plot.left() - 0.5 && tick.position <= plot.right() + 0.5);
            QCOMPARE(tick.labelBox.top(), plot.bottom() + 6);
            QVERIFY(tick.labelBox.right() <= width - 1);
            QVERIFY(tick.labelBox.bottom() <= height);
            if (i > 0) {
                QVERIFY(tick.value > layout.bottom[i - 1].value);
                QVERIFY(tick.labelBox.left() >= layout.bottom[i - 1].labelBox.right());
            }
        }
        // The plot keeps the rest: 8 pixels at the right, the title's line and a pixel above it.
        QCOMPARE(plot.right(), width - 8 - 0.5);
        QCOMPARE(plot.top(), 16.5);
        QVERIFY(layout.title.bottom() < plot.top());
    }

    // The title stays centred over the plot's room and on whole pixels, wherever the labels push the plot.
    void titleFollowsThePlotsLeftEdge_data()
    {
        QTest::addColumn<AxisRange>("y");
        QTest::addColumn<double>("titleLeft");
        // Labels up to "100" (21 pixels): room from 31 to 633, centre 332, less half of 35.
        QTest::newRow("labels of three digits") << AxisRange{0, 100, 5} << 315.0;
        // Labels up to "100000" (42 pixels): room from 52 to 633, centre 342.5.
        QTest::newRow("labels of six digits") << AxisRange{0, 100000, 5} << 325.0;
    }

    void titleFollowsThePlotsLeftEdge()
    {
        QFETCH(AxisRange, y);
        QFETCH(double, titleLeft);
        const ChartLayout layout = layOutChart(input(641, 249, {0, 1, 5}, y));
        QCOMPARE(layout.title.x, titleLeft);
    }

    // A chart too small for its margins gets an empty plot, not a negative one, and still places its parts.
    void tooSmallAChartKeepsAnEmptyPlot_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("nothing at all") << 0.0 << 0.0;
        QTest::newRow("a sliver") << 30.0 << 20.0;
    }

    void tooSmallAChartKeepsAnEmptyPlot()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        const ChartLayout layout = layOutChart(input(width, height, {0, 1, 5}, {0, 100, 5}));
        QVERIFY(layout.plot.width >= 0);
        QVERIFY(layout.plot.height >= 0);
        QCOMPARE(layout.entries.size(), std::size_t(2));
    }
};

QTEST_MAIN(TestChartLayout)
#include "tst_chartlayout.moc"

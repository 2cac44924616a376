// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/ChartDescription.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// What a screen reader says of a chart: each number as the fields would show it, the newest sample
// always, the view only while the user has moved it away from the data.
class TestChartDescription : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tellsTheNewestSampleAndTheView_data()
    {
        QTest::addColumn<std::optional<ChartSample>>("newest");
        QTest::addColumn<std::optional<ChartView>>("view");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("spoken");
        const std::optional<ChartView> following;
        const std::optional<ChartSample> none;

        QTest::newRow("no sample") << none << following << QChar(u'.') << u"画。还没有数据。"_s;
        QTest::newRow("the start") << std::optional(ChartSample{0, 0, 100}) << following << QChar(u'.')
                                   << u"画。第0步：红酒 0，白酒 100。"_s;
        // One spoonful over and one back, in the red-wine cup.
        QTest::newRow("15 digits") << std::optional(ChartSample{2, 10000.0 / 101, 100.0 / 101}) << following
                                   << QChar(u'.')
                                   << u"画。第2步：红酒 99.009900990099，白酒 0.99009900990099。"_s;
        QTest::newRow("comma") << std::optional(ChartSample{2, 10000.0 / 101, 100.0 / 101}) << following
                               << QChar(u',')
                               << u"画。第2步：红酒 99,009900990099，白酒 0,99009900990099。"_s;
        QTest::newRow("exponents") << std::optional(ChartSample{123456789012, 0.00001, 1234567890123456})
                                   << following << QChar(u'.')
                                   << u"画。第123456789012步：红酒 1E-5，白酒 1.23456789012346E15。"_s;
        // The whole steps in view, not the fractions of a step at the edges.
        QTest::newRow("zoomed") << std::optional(ChartSample{12, 40, 60})
                                << std::optional(ChartView{2.4, 7.6, 0, 50}) << QChar(u'.')
                                << u"画。第12步：红酒 40，白酒 60。显示第3至7步，体积 0 至 50。"_s;
        QTest::newRow("zoomed between two steps")
            << std::optional(ChartSample{12, 40, 60}) << std::optional(ChartView{2.25, 2.75, -0.5, 1.5})
            << QChar(u',') << u"画。第12步：红酒 40，白酒 60。显示第2,25至2,75步，体积 -0,5 至 1,5。"_s;
        QTest::newRow("scrolled off the data")
            << none << std::optional(ChartView{-3, 1, 99, 101}) << QChar(u'.')
            << u"画。还没有数据。显示第-3至1步，体积 99 至 101。"_s;
    }

    void tellsTheNewestSampleAndTheView()
    {
        QFETCH(std::optional<ChartSample>, newest);
        QFETCH(std::optional<ChartView>, view);
        QFETCH(QChar, separator);
        QFETCH(QString, spoken);
        QCOMPARE(QString::fromStdU16String(chartDescription(u"画", newest, view, separator.unicode())),
                 spoken);
    }
};

QTEST_APPLESS_MAIN(TestChartDescription)
#include "tst_chartdescription.moc"

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/ChartSeries.h"
#include "gui/HistoryLayer.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <utility>

namespace {

enum Shape
{
    Walk,      // a random walk, a few rows a step
    FlatRuns,  // long runs of one value, so one marker stamped many times in one place
    Swing,     // from one end of the plot to the other at every step
    Subnormal, // all of it below the smallest normal double
    Huge,      // up to the largest doubles, both signs
    Spoonfuls, // half units up or down between two bounds: few values, each coming back again and again
};

double sampleOf(int shape, int i, std::mt19937_64& random, double previous)
{
    std::uniform_real_distribution<double> unit(0, 1);
    switch (shape) {
    case Walk:
        return previous + unit(random) - 0.5;
    case FlatRuns:
        return random() % 300 == 0 ? std::floor(unit(random) * 100) : previous;
    case Swing:
        return (i % 2 ? 100 : 0) + unit(random);
    case Subnormal:
        return std::floor(unit(random) * 40 + (i / 1000) % 7) * 4.9406564584124654e-324;
    case Spoonfuls:
        return std::clamp(previous + (random() % 2 ? 0.5 : -0.5), 25.0, 75.0);
    default:
        return i % 997 == 0 ? (i % 2 ? DBL_MAX : -DBL_MAX) : (unit(random) * 2 - 1) * DBL_MAX;
    }
}

// Circles 7 pixels across at one device pixel to the logical one, drawn as the chart draws its markers:
// aliased, every pixel opaque or untouched. Smoothed, the rim's pixels are partly transparent instead.
QImage circle(const QColor& fill, qreal scale, bool smooth)
{
    const int side = std::max(7, qRound(7 * scale));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.scale(side / 7.0, side / 7.0);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(0, 0, 6, 6));
    return image;
}

// The plain way: every segment and every marker of the whole history, one after the other, each series'
// lines and then its markers over the ones before.
QImage everyPointDrawn(const ChartHistory& history, const std::array<QColor, 2>& colors,
                       const std::array<QImage, 2>& stamps, QSizeF area, const AxisRange& x,
                       const AxisRange& y, qreal scale)
{
    const QSize size(qCeil(area.width() * scale), qCeil(area.height() * scale));
    const auto pixel = [](double position) {
        return static_cast<int>(std::floor(std::clamp(position, -double(1 << 22), double(1 << 22))));
    };
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    result.setDevicePixelRatio(scale);
    QPainter out(&result);
    for (std::size_t series = 0; series < 2; ++series) {
        const SeriesValues& values = history.values[series];
        std::vector<QPoint> points;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double step = static_cast<double>(history.firstStep + std::int64_t(i));
            points.emplace_back(pixel(positionOf(x, area.width(), step) * scale),
                                pixel((area.height() - positionOf(y, area.height(), values[i])) * scale));
        }
        QImage lines(size, QImage::Format_ARGB32_Premultiplied);
        lines.fill(Qt::transparent);
        QPainter linePainter(&lines);
        QPen pen(colors[series], std::max(1, qRound(scale)));
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        linePainter.setPen(pen);
        for (std::size_t i = 1; i < points.size(); ++i)
            linePainter.drawLine(points[i - 1], points[i]);
        linePainter.end();
        QImage markers(size, QImage::Format_ARGB32_Premultiplied);
        markers.fill(Qt::transparent);
        QPainter markerPainter(&markers);
        const QImage& stamp = stamps[series];
        for (const QPoint& point : points)
            markerPainter.drawImage(point - QPoint(stamp.width() / 2, stamp.height() / 2), stamp);
        markerPainter.end();
        out.drawImage(QRectF(QPointF(0, 0), area), lines);
        out.drawImage(QRectF(QPointF(0, 0), area), markers);
    }
    return result;
}

QImage layerPainted(HistoryLayer& layer, QSizeF area, qreal scale)
{
    QImage result(QSize(qCeil(area.width() * scale), qCeil(area.height() * scale)),
                  QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    result.setDevicePixelRatio(scale);
    QPainter painter(&result);
    layer.paint(&painter);
    return result;
}

QString firstDifference(const QImage& actual, const QImage& expected)
{
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, drawing every point gives %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

// A chart's two series drawn by a layer over a history from step 1: red and blue lines, orange and blue
// circles for markers.
struct DrawnHistory
{
    ChartHistory history;
    std::array<ChartSeries, 2> series;
    std::array<QImage, 2> stamps;
    HistoryLayer layer{history, [](const QRectF&) {
                       }};
    double previous[2] = {50, 50}; // the last samples append gave

    DrawnHistory(qreal scale, bool smooth)
        : stamps{circle(QColor(255, 128, 0), scale, smooth), circle(QColor(0, 160, 255), scale, smooth)}
    {
        history.firstStep = 1;
        series[0].color = Qt::red;
        series[1].color = Qt::blue;
        for (std::size_t i : {0u, 1u})
            layer.addSeries(&series[i], i, [this, i](qreal) { return stamps[i]; });
    }

    // Appends to both series the sample `i` of a history of `shape`, the second series seven steps on.
    void append(int shape, int i, std::mt19937_64& random)
    {
        for (int which : {0, 1}) {
            previous[which] = sampleOf(shape, i + which * 7, random, previous[which]);
            history.values[which].push_back(previous[which]);
        }
    }

    // The lowest and the highest value of both series.
    std::pair<double, double> valueRange() const
    {
        double low = DBL_MAX, high = -DBL_MAX;
        for (const SeriesValues& values : history.values) {
            low = std::min(low, values.extent(0, values.size()).low);
            high = std::max(high, values.extent(0, values.size()).high);
        }
        return {low, high};
    }

    // What the layer paints next to what drawing every point gives: their first difference, or nothing.
    QString differenceFromEveryPoint(QSizeF area, const AxisRange& x, const AxisRange& y, qreal scale)
    {
        const QImage drawn = layerPainted(layer, area, scale);
        const QImage expected =
            everyPointDrawn(history, {series[0].color, series[1].color}, stamps, area, x, y, scale);
        if (drawn == QImage(drawn.size(), drawn.format()))
            return QStringLiteral("nothing was drawn");
        return drawn == expected ? QString() : firstDifference(drawn, expected);
    }
};

} // namespace

class TestHistoryLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picturesAreThoseOfEveryPointDrawn_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<double>("zoom");   // the part of the steps shown; 1 shows them all
        QTest::addColumn<double>("scroll"); // pixels the view is then moved by
        QTest::addColumn<bool>("smooth");   // markers with partly transparent edges
        QTest::addColumn<int>("added");     // samples drawn one by one after the first paint

        const QSizeF wide(420, 260);
        QTest::newRow("walk") << int(Walk) << 40000 << wide << 1.0 << 1.0 << 0.0 << false << 0;
        QTest::newRow("walk, scale 2") << int(Walk) << 40000 << wide << 2.0 << 1.0 << 0.0 << false << 0;
        QTest::newRow("walk, zoomed and scrolled, scale 2")
            << int(Walk) << 40000 << wide << 2.0 << 0.2 << 70.0 << false << 0;
        QTest::newRow("walk, sparse, then grown")
            << int(Walk) << 300 << QSizeF(300.5, 150.5) << 1.0 << 1.0 << 0.0 << false << 200;
        QTest::newRow("walk, small plot, scale 1.5")
            << int(Walk) << 20000 << QSizeF(120, 60) << 1.5 << 1.0 << 0.0 << false << 0;
        QTest::newRow("flat runs") << int(FlatRuns) << 40000 << wide << 1.0 << 1.0 << 0.0 << false << 0;
        QTest::newRow("flat runs, smooth markers, scale 2")
            << int(FlatRuns) << 20000 << wide << 2.0 << 1.0 << 0.0 << true << 50;
        QTest::newRow("swing") << int(Swing) << 40000 << wide << 1.0 << 1.0 << 0.0 << false << 0;
        QTest::newRow("swing, zoomed, scale 2")
            << int(Swing) << 40000 << wide << 2.0 << 0.3 << -40.0 << false << 0;
        QTest::newRow("swing, smooth markers, scale 2")
            << int(Swing) << 10000 << wide << 2.0 << 0.5 << 0.0 << true << 0;
        QTest::newRow("subnormal") << int(Subnormal) << 40000 << wide << 1.0 << 1.0 << 0.0 << false << 0;
        QTest::newRow("subnormal, zoomed, scale 2")
            << int(Subnormal) << 40000 << wide << 2.0 << 0.1 << 10.0 << false << 0;
        QTest::newRow("largest doubles") << int(Huge) << 40000 << wide << 1.0 << 1.0 << 0.0 << false << 0;
        QTest::newRow("largest doubles, zoomed, scale 2")
            << int(Huge) << 40000 << wide << 2.0 << 0.02 << 30.0 << false << 0;
    }

    void picturesAreThoseOfEveryPointDrawn()
    {
        QFETCH(int, shape);
        QFETCH(int, samples);
        QFETCH(QSizeF, area);
        QFETCH(qreal, scale);
        QFETCH(double, zoom);
        QFETCH(double, scroll);
        QFETCH(bool, smooth);
        QFETCH(int, added);

        DrawnHistory drawn(scale, smooth);
        std::mt19937_64 random(shape * 31 + samples);
        const auto append = [&](int i) {
            drawn.append(shape, i, random);
        };
        for (int i = 0; i < samples; ++i)
            append(i);

        // The ranges the chart would give the history, then a zoom into the middle and a scroll.
        const auto [low, high] = drawn.valueRange();
        constexpr double Reach = ChartSeries::MarkerReach;
        AxisRange x = followedRange(std::nullopt, 1, double(samples + added), true, Reach);
        AxisRange y = followedRange(std::nullopt, low, high, false, Reach);
        if (zoom < 1) {
            x = zoomedRange(x, area.width(), area.width() * (0.5 - zoom / 2), area.width() * (0.5 + zoom / 2),
                            true);
            y = zoomedRange(y, area.height(), area.height() * 0.2, area.height() * 0.7, false);
        }
        if (scroll != 0) {
            x = scrolledRange(x, area.width(), scroll, true);
            y = scrolledRange(y, area.height(), scroll / 2, false);
        }
        drawn.layer.setView(QRectF(QPointF(0, 0), area), x, y);
        QString difference = drawn.differenceFromEveryPoint(area, x, y, scale);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        if (added > 0) {
            for (int i = samples; i < samples + added; ++i) {
                append(i);
                drawn.layer.drawNewest();
            }
            difference = drawn.differenceFromEveryPoint(area, x, y, scale);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }

    // Going back to the view shown before, as a restore after a zoom does, shows it again as drawing every
    // point would, whatever happened in between; so does the next sample drawn after it.
    void returningToAViewShowsTheWholeHistory_data()
    {
        QTest::addColumn<int>("between");
        QTest::newRow("zoomed and back") << 0;
        QTest::newRow("a sample added while zoomed") << 1;
        QTest::newRow("look changed while zoomed") << 2;
        QTest::newRow("resized and back") << 3;
    }

    void returningToAViewShowsTheWholeHistory()
    {
        QFETCH(int, between);
        constexpr int Samples = 40000;
        DrawnHistory drawn(1, false);
        std::mt19937_64 random(between);
        double previous[2] = {50, 50};
        for (int i = 0; i < Samples; ++i) {
            for (int series : {0, 1}) {
                previous[series] = sampleOf(Walk, i, random, previous[series]);
                drawn.history.values[series].push_back(previous[series]);
            }
        }
        HistoryLayer& layer = drawn.layer;

        // Room for the samples added below, in the middle of the values, so the whole view stays as it is.
        const auto [low, high] = drawn.valueRange();
        const auto addSample = [&, low = low, high = high] {
            drawn.history.values[0].push_back((low + high) / 2);
            drawn.history.values[1].push_back((low + high) / 2 + (high - low) / 4);
            layer.drawNewest();
        };
        const QSizeF area(420, 260);
        constexpr double Reach = ChartSeries::MarkerReach;
        const AxisRange x = followedRange(std::nullopt, 1, Samples + 2, true, Reach);
        const AxisRange y = followedRange(std::nullopt, low, high, false, Reach);

        layer.setView(QRectF(QPointF(0, 0), area), x, y);
        layerPainted(layer, area, 1);
        layer.setView(QRectF(QPointF(0, 0), area), zoomedRange(x, area.width(), 100, 140, true),
                      zoomedRange(y, area.height(), 50, 90, false));
        layerPainted(layer, area, 1);
        if (between == 1)
            addSample();
        if (between == 2) {
            drawn.series[0].color = Qt::darkGreen;
            drawn.stamps[0] = circle(Qt::green, 1, false);
            layer.invalidate();
        }
        if (between == 3) {
            layer.setView(QRectF(QPointF(0, 0), area), x, y);
            layerPainted(layer, area, 1);
            layer.setView(QRectF(QPointF(0, 0), area - QSizeF(30, 20)), x, y);
            layerPainted(layer, area - QSizeF(30, 20), 1);
        }
        layer.setView(QRectF(QPointF(0, 0), area), x, y);
        QString difference = drawn.differenceFromEveryPoint(area, x, y, 1);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        addSample();
        difference = drawn.differenceFromEveryPoint(area, x, y, 1);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Each move of a scroll shows what drawing every point shows, the columns that only moved taken over
    // from the move before; so it does with samples arriving in between, or the history replaced.
    void scrollingShowsWhatEveryPointDrawnShows_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("move"); // logical pixels the picture is dragged by at each move
        QTest::addColumn<int>("between");  // 0 nothing, 1 a sample added, 2 the history replaced

        QTest::newRow("spoonfuls, askew") << int(Spoonfuls) << 1.0 << QPointF(-7, 3) << 0;
        QTest::newRow("spoonfuls, askew, scale 2") << int(Spoonfuls) << 2.0 << QPointF(7, -3) << 0;
        QTest::newRow("spoonfuls, a sample added each move") << int(Spoonfuls) << 1.0 << QPointF(-7, 2) << 1;
        QTest::newRow("spoonfuls, replaced by others") << int(Spoonfuls) << 1.0 << QPointF(-7, 0) << 2;
        QTest::newRow("walk, sideways, scale 1.5") << int(Walk) << 1.5 << QPointF(-5, 0) << 0;
        QTest::newRow("flat runs, askew") << int(FlatRuns) << 1.0 << QPointF(6, -4) << 0;
    }

    void scrollingShowsWhatEveryPointDrawnShows()
    {
        QFETCH(int, shape);
        QFETCH(qreal, scale);
        QFETCH(QPointF, move);
        QFETCH(int, between);
        constexpr int Samples = 30000;
        DrawnHistory drawn(scale, false);
        std::mt19937_64 random(shape);
        const auto append = [&](int i) {
            drawn.append(shape, i, random);
        };
        for (int i = 0; i < Samples; ++i)
            append(i);

        const QSizeF area(420, 260);
        const QRectF plot(QPointF(0, 0), area);
        const auto [low, high] = drawn.valueRange();
        constexpr double Reach = ChartSeries::MarkerReach;
        AxisRange x = followedRange(std::nullopt, 1, Samples + 10, true, Reach);
        AxisRange y = followedRange(std::nullopt, low, high, false, Reach);
        for (int moves = 0; moves < 4; ++moves) {
            if (moves > 0) {
                x = scrolledRange(x, area.width(), -move.x(), true);
                y = scrolledRange(y, area.height(), move.y(), false);
                if (between == 1)
                    append(Samples + moves);
                if (between == 2) {
                    // As many samples, each half a unit higher: the same columns, other rows.
                    for (SeriesValues& values : drawn.history.values) {
                        std::vector<double> raised;
                        for (std::size_t i = 0; i < values.size(); ++i)
                            raised.push_back(values[i] + 0.5);
                        values.clear();
                        for (const double value : raised)
                            values.push_back(value);
                    }
                    drawn.layer.invalidate();
                }
            }
            drawn.layer.setView(plot, x, y);
            const QString difference = drawn.differenceFromEveryPoint(area, x, y, scale);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("move %1: ").arg(moves) + difference));
        }
    }

    // The chart's own markers are what lets a column keep one marker per row: drawn aliased, each pixel
    // opaque or untouched at every scale. The smoothed ones of the test above are not.
    void crispMarkersHaveNoPartlyTransparentPixels_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }

    void crispMarkersHaveNoPartlyTransparentPixels()
    {
        QFETCH(qreal, scale);
        for (const bool smooth : {false, true}) {
            const QImage stamp = circle(QColor(0, 160, 255), scale, smooth);
            bool partly = false;
            for (int y = 0; y < stamp.height(); ++y) {
                for (int x = 0; x < stamp.width(); ++x)
                    partly = partly || (qAlpha(stamp.pixel(x, y)) != 0 && qAlpha(stamp.pixel(x, y)) != 255);
            }
            QCOMPARE(partly, smooth);
        }
    }
};

QTEST_MAIN(TestHistoryLayer)
#include "tst_historylayer.moc"

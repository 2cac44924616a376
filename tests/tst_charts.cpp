// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/CupChart.h"
#include "gui/Unit1.h"
#include "model/NumberFormat.h"

#include "support/MainWindowDriver.h"
#include "support/ModalWatcher.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Black(0, 0, 0);

// How far the markers reach from their points: the circle's rim, and each stroke of the cross.
constexpr int CircleHalf = 3;
constexpr int CrossHalf = 4;

// The charts' face: Verdana, or where it is missing, its metric look-alike DejaVu Sans.
QString chartFamily()
{
    const bool verdana = QFontDatabase::families().contains(QStringLiteral("Verdana"), Qt::CaseInsensitive);
    return verdana ? QStringLiteral("Verdana") : QStringLiteral("DejaVu Sans");
}

// One sample as the model had it: the step and the volumes of the red wine and the baijiu in a cup.
struct Sample
{
    double step;
    double red;
    double baijiu;
};

} // namespace

// The charts as a person sees and handles them: what is drawn where, read off the rendered pixels and
// the labels on the axes, and the mouse on the chart views.
class TestCharts : public QObject
{
    Q_OBJECT

    MainWindowDriver form;
    ModalWatcher watcher;
    // Each chart's samples so far, taken from the model after every command that completed.
    QList<Sample> samples[2];

    CupChart* view(int chart) const { return form->findChild<CupChart*>(chart == 0 ? "cht1" : "cht2"); }

    static QStringList labelsOf(const std::vector<PlacedTick>& ticks)
    {
        QStringList labels;
        for (const PlacedTick& tick : ticks)
            labels << QString::fromStdU16String(tick.label);
        return labels;
    }

    const std::vector<PlacedTick>& bottomTicks(int chart) const { return view(chart)->chartLayout().bottom; }
    const std::vector<PlacedTick>& leftTicks(int chart) const { return view(chart)->chartLayout().left; }

    // Where a value lies along an axis, read as a person reads a chart: between its first and last labels.
    static long double along(const std::vector<PlacedTick>& ticks, double value)
    {
        const long double v0 = textToNumber(ticks.front().label, u'.');
        const long double v1 = textToNumber(ticks.back().label, u'.');
        return ticks.front().position +
               (value - v0) / (v1 - v0) * (ticks.back().position - ticks.front().position);
    }

    // Where a sample's value is drawn in the chart.
    QPointF drawnAt(int chart, double step, double value) const
    {
        return {static_cast<double>(along(bottomTicks(chart), step)),
                static_cast<double>(along(leftTicks(chart), value))};
    }

    QRect plotInViewport(int chart) const { return view(chart)->plotArea().toAlignedRect(); }

    QImage picture(int chart) const { return view(chart)->grab().toImage(); }

    void takeSample()
    {
        const MixState& state = form->mixState();
        const double step = static_cast<double>(state.stepCount);
        samples[0].append({step, state.redInBaijiuCup, state.baijiuInBaijiuCup});
        samples[1].append({step, state.redInRedCup, state.baijiuInRedCup});
    }

    // A command as the user gives it; what it plotted, if it completed, is the model's new sample.
    void click(const QString& button)
    {
        const qint64 before = form->mixState().stepCount;
        const QList<SeenBox> boxes = watcher.boxesDuring([&] { form.click(button); });
        if (button == u"btn3") {
            samples[0].clear();
            samples[1].clear();
        }
        if (boxes.isEmpty() && (button == u"btn3" || form->mixState().stepCount != before))
            takeSample();
    }

    static bool anyPixelNear(const QImage& image, QPoint at, const QColor& color, int reach = 1)
    {
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (image.rect().contains(at + QPoint(dx, dy)) &&
                    image.pixelColor(at + QPoint(dx, dy)) == color)
                    return true;
            }
        }
        return false;
    }

    // A text's ink in `box` of a picture, where it is darker than mid-grey, cut to the ink's own extent.
    static QImage inkOf(const QImage& image, const QRect& box)
    {
        QRect extent;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 128)
                    extent |= QRect(x, y, 1, 1);
        QImage ink(extent.size(), QImage::Format_Grayscale8);
        for (int y = 0; y < extent.height(); ++y)
            for (int x = 0; x < extent.width(); ++x)
                ink.setPixel(x, y,
                             image.pixelColor(extent.topLeft() + QPoint(x, y)).lightness() < 128 ? 0 : 255);
        return ink;
    }

    // Whether `box` of a picture shows `text` in the charts' face, black on `background`: its ink is that
    // of the text drawn so, from some fraction of a pixel on.
    static bool showsText(const QImage& image, const QRect& box, const QString& text,
                          const QColor& background)
    {
        const QImage shown = inkOf(image, box);
        const QFont face(chartFamily(), 8);
        const QFontMetricsF metrics(face);
        for (int phase = 0; phase < 64; ++phase) {
            QImage reference(QSize(qCeil(metrics.horizontalAdvance(text)) + 8, qCeil(metrics.height()) + 8),
                             QImage::Format_RGB32);
            reference.fill(background);
            QPainter painter(&reference);
            painter.setFont(face);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(4 + phase / 64.0, 4 + metrics.ascent()), text);
            painter.end();
            if (inkOf(reference, reference.rect()) == shown)
                return true;
        }
        return false;
    }

    // Markers stand on whole pixels: a sample's is centred on the pixel its position rounds to. Read off
    // the labels, a position half way between two pixels may come out a hair to either side, and then
    // both pixels are candidates.
    static QList<QPoint> markerPixels(QPointF at)
    {
        const auto candidates = [](double position) {
            QList<int> pixels{static_cast<int>(std::floor(position + 0.5))};
            const double fraction = position - std::floor(position);
            if (std::abs(fraction - 0.5) < 1e-6)
                pixels << (fraction < 0.5 ? pixels[0] + 1 : pixels[0] - 1);
            return pixels;
        };
        QList<QPoint> pixels;
        for (int x : candidates(at.x()))
            for (int y : candidates(at.y()))
                pixels << QPoint(x, y);
        return pixels;
    }

    // A cross's two black strokes, 9 pixels each along the diagonals through its centre.
    static QList<QPoint> crossStrokes()
    {
        QList<QPoint> strokes;
        for (int d = -CrossHalf; d <= CrossHalf; ++d)
            strokes << QPoint(d, d) << QPoint(d, -d);
        return strokes;
    }

    // Every sample of a chart shows its markers where its axes' labels put them, and every one lies inside
    // the plot with room for the whole marker. A cross is drawn over everything else, so both its strokes
    // show whole. A red circle shows its red middle and its black rim, 3 pixels out, at its own pixel; only
    // what is drawn over it may hide a pixel of it: a later circle's pixels within its reach, the baijiu's
    // blue line, or a cross's stroke.
    void verifyEverySampleDrawnInside(int chart)
    {
        const QImage image = picture(chart);
        const QRectF room = QRectF(plotInViewport(chart)).adjusted(4, 4, -4, -4);
        // The legend lies over the plot's right part, and hides what is under it and its shadow.
        const QRectF legend = view(chart)->legendArea().adjusted(-5, -5, 8, 8);
        QVERIFY(!samples[chart].isEmpty());
        QList<QList<QPoint>> circles;
        QList<QPoint> crosses;
        for (const Sample& sample : samples[chart]) {
            circles << markerPixels(drawnAt(chart, sample.step, sample.red));
            crosses << markerPixels(drawnAt(chart, sample.step, sample.baijiu));
        }
        const auto underCross = [&](QPoint pixel) {
            return std::any_of(crosses.begin(), crosses.end(), [&](QPoint cross) {
                const QPoint d = pixel - cross;
                return std::abs(d.x()) == std::abs(d.y()) && std::abs(d.x()) <= CrossHalf;
            });
        };
        const auto wholeCross = [&](QPoint centre) {
            const QList<QPoint> strokes = crossStrokes();
            return std::all_of(strokes.begin(), strokes.end(),
                               [&](QPoint stroke) { return image.pixelColor(centre + stroke) == Black; });
        };
        const QList<std::pair<QPoint, QColor>> circle = {{{0, 0}, Red},   {{-1, 0}, Red},   {{1, 0}, Red},
                                                         {{0, -1}, Red},  {{0, 1}, Red},    {{-3, 0}, Black},
                                                         {{3, 0}, Black}, {{0, -3}, Black}, {{0, 3}, Black}};
        const auto ownPixels = [&](QPoint centre) {
            return std::count_if(circle.begin(), circle.end(), [&](const auto& pixel) {
                return image.pixelColor(centre + pixel.first) == pixel.second;
            });
        };
        for (qsizetype i = 0; i < samples[chart].size(); ++i) {
            const Sample& sample = samples[chart][i];
            for (auto [value, isCircle] : {std::pair{sample.red, true}, std::pair{sample.baijiu, false}}) {
                const QPointF at = drawnAt(chart, sample.step, value);
                const QString where = QStringLiteral("cht%1 step %2 value %3 at (%4, %5)")
                                          .arg(chart + 1)
                                          .arg(sample.step)
                                          .arg(value, 0, 'g', 17)
                                          .arg(at.x())
                                          .arg(at.y());
                QVERIFY2(room.contains(at), qPrintable(where + " lies outside the plot"));
                if (legend.contains(at))
                    continue;
                const QList<QPoint> candidates = markerPixels(at);
                if (!isCircle) {
                    QVERIFY2(std::any_of(candidates.begin(), candidates.end(), wholeCross),
                             qPrintable(where + " has no whole cross"));
                    continue;
                }
                const auto laterCircle = [&](QPoint pixel) {
                    return std::any_of(circles.begin() + i + 1, circles.end(),
                                       [&](const QList<QPoint>& later) {
                                           return std::any_of(later.begin(), later.end(), [&](QPoint c) {
                                               return std::abs(c.x() - pixel.x()) <= CircleHalf &&
                                                      std::abs(c.y() - pixel.y()) <= CircleHalf;
                                           });
                                       });
                };
                // What is wrong with the circle centred on `centre`, if anything.
                const auto circleFault = [&](QPoint centre) -> QString {
                    // Whatever lies over it, some of the circle's own pixels show.
                    if (ownPixels(centre) == 0)
                        return QStringLiteral("no circle of its own");
                    for (const auto& [offset, color] : circle) {
                        const QPoint pixel = centre + offset;
                        const QColor seen = image.pixelColor(pixel);
                        const bool hidden = seen == Blue || (seen == Black && underCross(pixel)) ||
                                            ((seen == Red || seen == Black) && laterCircle(pixel));
                        if (seen != color && !hidden)
                            return QStringLiteral("(%1, %2) of its circle is %3")
                                .arg(offset.x())
                                .arg(offset.y())
                                .arg(seen.name());
                    }
                    return {};
                };
                QStringList faults;
                for (QPoint centre : candidates)
                    faults << circleFault(centre);
                QVERIFY2(faults.contains(QString()), qPrintable(where + ": " + faults.join(u"; ")));
            }
        }
    }

    // The labels of both axes are few, distinct, in order and read back as numbers; the step axis counts
    // whole steps from 0 on, and both charts count the same steps.
    void verifyLabelsReadable(int chart)
    {
        verifyLabelsReadableOn(chart);
        if (QTest::currentTestFailed())
            return;
        for (const std::vector<PlacedTick>* ticks : {&bottomTicks(chart), &leftTicks(chart)}) {
            for (const PlacedTick& tick : *ticks)
                QVERIFY2(tick.label.size() <= 22, qPrintable(QString::fromStdU16String(tick.label)));
        }
        double previous = -1;
        for (const PlacedTick& tick : bottomTicks(chart)) {
            const double step = textToNumber(tick.label, u'.');
            QVERIFY2(step == std::floor(step) && step > previous,
                     qPrintable(QString::fromStdU16String(tick.label)));
            QCOMPARE(tick.value, step);
            previous = step;
        }
        QCOMPARE(labelsOf(bottomTicks(0)), labelsOf(bottomTicks(1)));
        // The labels take no more room than they need: the plot keeps most of the chart's width.
        QVERIFY(view(chart)->plotArea().width() > view(chart)->width() - 110);
    }

    void drag(int chart, Qt::MouseButton button, QPoint from, QPoint to)
    {
        QWidget* viewport = view(chart);
        QTest::mousePress(viewport, button, {}, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, button, {}, to);
    }

    void doubleClick(int chart)
    {
        QTest::mouseDClick(view(chart), Qt::LeftButton, {}, plotInViewport(chart).center());
    }

    // Zoom, scroll and restore as a person does them, on one chart in its present state: each gesture
    // changes what is shown, and a double-click afterwards gives the very picture of the untouched chart.
    void verifyGesturesRestore(int chart)
    {
        const QImage untouched = picture(chart);
        const QStringList labels = labelsOf(bottomTicks(chart)) + labelsOf(leftTicks(chart));
        const QRect plot = plotInViewport(chart);

        drag(chart, Qt::LeftButton, plot.topLeft() + QPoint(plot.width() / 3, plot.height() / 4),
             plot.topLeft() + QPoint(plot.width() / 2, plot.height() * 3 / 4));
        const QStringList zoomed = labelsOf(bottomTicks(chart)) + labelsOf(leftTicks(chart));
        QVERIFY2(zoomed != labels, qPrintable(zoomed.join(u" | ")));
        verifyLabelsReadableOn(chart);

        const QImage beforeScroll = picture(chart);
        drag(chart, Qt::RightButton, plot.center(), plot.center() + QPoint(37, -23));
        QVERIFY(picture(chart) != beforeScroll);
        verifyLabelsReadableOn(chart);

        doubleClick(chart);
        QCOMPARE(picture(chart), untouched);
    }

    // The labels of one chart alone, for a chart whose view differs from the other's.
    void verifyLabelsReadableOn(int chart)
    {
        for (const std::vector<PlacedTick>* ticks : {&bottomTicks(chart), &leftTicks(chart)}) {
            const QStringList labels = labelsOf(*ticks);
            QVERIFY2(labels.size() >= 2 && labels.size() <= 14,
                     qPrintable(QStringLiteral("cht%1: ").arg(chart + 1) + labels.join(u" | ") + " / " +
                                labelsOf(bottomTicks(chart)).join(u" | ")));
            QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
        }
    }

private Q_SLOTS:
    void init()
    {
        form.open();
        samples[0].clear();
        samples[1].clear();
        takeSample();
    }

    void cleanup()
    {
        form.close();
        watcher.verifyNoneUnexpected();
    }

    void seriesCarryTheirNamesTitlesAndColours_data()
    {
        QTest::addColumn<QString>("chartView");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("orderInChart");
        QTest::newRow("lnsrsSeries1") << "cht1"
                                      << "红" << Red << 0;
        QTest::newRow("lnsrsSeries2") << "cht1"
                                      << "白" << Blue << 1;
        QTest::newRow("lnsrsSeries3") << "cht2"
                                      << "红" << Red << 0;
        QTest::newRow("lnsrsSeries4") << "cht2"
                                      << "白" << Blue << 1;
    }

    void seriesCarryTheirNamesTitlesAndColours()
    {
        QFETCH(QString, chartView);
        QFETCH(QString, title);
        QFETCH(QColor, color);
        QFETCH(int, orderInChart);
        auto* chart = form->findChild<CupChart*>(chartView);
        QVERIFY(chart);
        const ChartSeries& series = chart->series(CupChart::Series(orderInChart));
        QCOMPARE(series.name, QString::fromLatin1(QTest::currentDataTag()));
        // The legend lists the series in their order, each with a symbol filled in its colour and its title
        // beside it.
        const std::vector<LegendEntry>& entries = chart->chartLayout().entries;
        QCOMPARE(entries.size(), std::size_t(2));
        QVERIFY(entries[0].text.bottom() <= entries[1].text.top());
        const QImage image = chart->grab().toImage();
        const ChartRect& symbol = entries[orderInChart].symbol;
        const QPointF middle(symbol.x + symbol.width / 2, symbol.y + symbol.height / 2);
        QCOMPARE(image.pixelColor(middle.toPoint()), color);
        const ChartRect& text = entries[orderInChart].text;
        QVERIFY(showsText(image, QRectF(text.x, text.y, text.width, text.height).toAlignedRect(), title,
                          Qt::white));
    }

    // SetUpSeries gives the series their colours over any set before, and the lines are drawn in them.
    void setUpReplacesColoursSetEarlier()
    {
        for (int chart : {0, 1})
            view(chart)->setColors(Qt::green, Qt::green);
        form->SetUpSeries();
        click("btn1");
        // Each series' legend symbol and the red circles' middles are in its colour again, and half way
        // along the first segment, each line shows in its colour.
        for (int chart : {0, 1}) {
            const QImage image = picture(chart);
            const std::vector<LegendEntry>& entries = view(chart)->chartLayout().entries;
            for (auto [entry, color] : {std::pair{0, Red}, std::pair{1, Blue}}) {
                const ChartRect& symbol = entries[entry].symbol;
                QCOMPARE(image.pixelColor(
                             QPointF(symbol.x + symbol.width / 2, symbol.y + symbol.height / 2).toPoint()),
                         color);
            }
            verifyEverySampleDrawnInside(chart);
            const Sample& a = samples[chart][0];
            const Sample& b = samples[chart][1];
            for (auto [from, to, color] :
                 {std::tuple{a.red, b.red, Red}, std::tuple{a.baijiu, b.baijiu, Blue}}) {
                const QPointF middle = (drawnAt(chart, a.step, from) + drawnAt(chart, b.step, to)) / 2;
                QVERIFY2(anyPixelNear(image, middle.toPoint(), color),
                         qPrintable(QStringLiteral("cht%1").arg(chart + 1)));
            }
        }
    }

    // The red circle is filled red inside a black rim; the cross is black on its diagonals and clear between.
    void markersAreARimmedRedCircleAndABlackCross()
    {
        // At the start the red-wine cup's red wine stands at 100 and its baijiu at 0.
        const QImage image = picture(1);
        const QPoint circle = drawnAt(1, 0, 100).toPoint();
        QCOMPARE(image.pixelColor(circle), Red);
        QVERIFY(anyPixelNear(image, circle + QPoint(3, 0), Black, 0) ||
                anyPixelNear(image, circle + QPoint(-3, 0), Black, 0));
        QVERIFY(image.pixelColor(circle + QPoint(5, 0)) != Red);
        const QPoint cross = drawnAt(1, 0, 0).toPoint();
        for (QPoint stroke : {QPoint(0, 0), QPoint(-4, -4), QPoint(4, 4), QPoint(4, -4), QPoint(-4, 4)})
            QCOMPARE(image.pixelColor(cross + stroke), Black);
        for (QPoint gap : {QPoint(0, -3), QPoint(-3, 0), QPoint(3, 0)})
            QVERIFY(image.pixelColor(cross + gap) != Black);
    }

    void chartsLookFlatWithTheLegendOverThePlot_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<QString>("title");
        QTest::newRow("cht1") << 0 << "白酒杯";
        QTest::newRow("cht2") << 1 << "红酒杯";
    }

    void chartsLookFlatWithTheLegendOverThePlot()
    {
        QFETCH(int, chart);
        QFETCH(QString, title);
        const CupChart* cupChart = view(chart);

        const QImage image = picture(chart);
        const QRect plot = plotInViewport(chart);
        const QColor grey(234, 234, 234);
        // The panel: square and flat grey in its upper half, whitening to the bottom edge; the plot likewise
        // from its top.
        QCOMPARE(image.pixelColor(0, 0), grey);
        QCOMPARE(image.pixelColor(image.width() - 1, 0), grey);
        QCOMPARE(image.pixelColor(2, image.height() / 3), grey);
        QVERIFY(image.pixelColor(2, image.height() - 2).lightness() > 245);
        QVERIFY(image.pixelColor(0, image.height() - 1).lightness() > 245);
        QVERIFY(image.pixelColor(plot.right() - 90, plot.bottom() - 8).lightness() > 245);
        // The title in black ink, centred above the plot.
        const ChartRect& titleBox = cupChart->chartLayout().title;
        int ink = 0;
        for (int y = int(titleBox.top()); y < int(titleBox.bottom()); ++y)
            for (int x = int(titleBox.left()); x < int(titleBox.right()); ++x)
                ink += image.pixelColor(x, y).lightness() < 100;
        QVERIFY2(ink > 10, qPrintable(QString::number(ink)));
        const QRect titleArea =
            QRectF(titleBox.x, titleBox.y, titleBox.width, titleBox.height).toAlignedRect();
        QVERIFY2(showsText(image, titleArea, title, grey), qPrintable(title));
        QVERIFY(qAbs(titleBox.x + titleBox.width / 2 - (plot.left() + plot.right()) / 2.0) < 2);
        // Axis lines dark grey along the left and bottom of the plot; grid lines grey at the labels.
        QVERIFY(anyPixelNear(image, QPoint(plot.left(), plot.center().y() + 3), QColor(64, 64, 64), 2));
        QVERIFY(anyPixelNear(image, QPoint(plot.center().x() + 3, plot.bottom()), QColor(64, 64, 64), 2));
        const int gridY = static_cast<int>(leftTicks(chart)[1].position);
        QVERIFY(anyPixelNear(image, QPoint(plot.left() + 40, gridY), QColor(169, 169, 169)));

        // The legend: white in a black frame, over the right part of the plot, which keeps the chart's
        // width less the axis labels.
        const QRectF legend = cupChart->legendArea();
        const QRectF area = cupChart->plotArea();
        QVERIFY(area.contains(legend));
        QVERIFY(legend.left() > area.center().x());
        QVERIFY(area.right() > cupChart->width() - 20);
        const QPoint middle = legend.center().toPoint();
        QCOMPARE(image.pixelColor(middle.x(), int(legend.top()) + 3), QColor(Qt::white));
        // Its shadow, black to the eye (a few pixels along its edges come out a shade short of black),
        // is the frame moved 3 pixels down and to the right, cut at the box's own extent moved so: the rim
        // stands half outside the box, and the box, starting half way into a pixel, ends on a whole one.
        // So the shadow is a band 3 pixels wide right of the rim and 2 rows deep below it, whose corner is
        // the frame's rounded corner moved: its outermost pixel is cut off.
        QCOMPARE(legend.bottom(), std::floor(legend.bottom()));
        QCOMPARE(legend.right() - std::floor(legend.right()), 0.5);
        const int rimRight = static_cast<int>(legend.right());
        const int rimBottom = static_cast<int>(legend.bottom());
        const auto shadow = [&](int x, int y) {
            return qGray(image.pixel(x, y)) < 8;
        };
        QCOMPARE(image.pixelColor(rimRight, middle.y()), Black);
        QCOMPARE(image.pixelColor(middle.x(), rimBottom), Black);
        QCOMPARE(image.pixelColor(rimRight - 1, middle.y()), QColor(Qt::white));
        QCOMPARE(image.pixelColor(middle.x(), rimBottom - 1), QColor(Qt::white));
        for (int depth = 1; depth <= 3; ++depth)
            QVERIFY2(shadow(rimRight + depth, middle.y()), qPrintable(QString::number(depth)));
        QVERIFY(!shadow(rimRight + 4, middle.y()));
        for (int depth = 1; depth <= 2; ++depth)
            QVERIFY2(shadow(middle.x(), rimBottom + depth), qPrintable(QString::number(depth)));
        QVERIFY(!shadow(middle.x(), rimBottom + 3));
        for (QPoint corner : {QPoint(2, 2), QPoint(3, 1)})
            QVERIFY(shadow(rimRight + corner.x(), rimBottom + corner.y()));
        for (QPoint beyond : {QPoint(3, 2), QPoint(4, 1), QPoint(2, 3), QPoint(4, 3)})
            QVERIFY(!shadow(rimRight + beyond.x(), rimBottom + beyond.y()));
    }

    void startShowsTheStartVolumes()
    {
        for (int chart : {0, 1}) {
            verifyEverySampleDrawnInside(chart);
            verifyLabelsReadable(chart);
            QCOMPARE(bottomTicks(chart).front().label, u"0");
        }
        QCOMPARE(samples[0][0].red, 0.0);
        QCOMPARE(samples[0][0].baijiu, 100.0);
    }

    void transferAddsOneStepToEverySeries_data()
    {
        QTest::addColumn<QString>("button");
        // red and baijiu in the baijiu cup, then in the red-wine cup, after one spoonful of 1
        QTest::addColumn<QList<double>>("volumes");
        QTest::newRow("btn1 into the red-wine cup") << "btn1" << QList<double>{0, 99, 100, 1};
        QTest::newRow("btn2 into the baijiu cup") << "btn2" << QList<double>{1, 100, 99, 0};
    }

    void transferAddsOneStepToEverySeries()
    {
        QFETCH(QString, button);
        QFETCH(QList<double>, volumes);
        click(button);
        for (int chart : {0, 1}) {
            QCOMPARE(samples[chart].size(), 2);
            QCOMPARE(samples[chart][1].red, volumes[2 * chart]);
            QCOMPARE(samples[chart][1].baijiu, volumes[2 * chart + 1]);
            verifyEverySampleDrawnInside(chart);
        }
    }

    void mixedTransfersKeepEveryStepInOrder()
    {
        for (QChar button : QStringLiteral("1121222112121"))
            click(QStringLiteral("btn") + button);
        for (int chart : {0, 1}) {
            QCOMPARE(samples[chart].size(), 14);
            verifyEverySampleDrawnInside(chart);
            verifyLabelsReadable(chart);
        }
    }

    // Starting over with the fields as they are gives the very picture of a window just opened.
    void initialiseWithUnchangedFieldsStartsOverFromOnePoint()
    {
        const QImage fresh[2] = {picture(0), picture(1)};
        click("btn1");
        click("btn2");
        form.field("edt1")->setText("1");
        form.setFieldTexts({"1", "100", "0", "0", "100"});
        click("btn3");
        QCOMPARE(picture(0), fresh[0]);
        QCOMPARE(picture(1), fresh[1]);
    }

    void failedInitialiseLeavesTheChartsEmptyUntilTheNextTransfer()
    {
        click("btn1");
        form.field("edt5")->setText("x");
        const QList<SeenBox> boxes = watcher.boxesDuring([&] { form.click("btn3"); });
        QCOMPARE(boxes.size(), 1);
        // No marker anywhere in the plot, beside the legend's own.
        for (int chart : {0, 1}) {
            const QImage image = picture(chart);
            const QRect plot = plotInViewport(chart);
            const QRect legend = view(chart)->legendArea().toAlignedRect();
            for (int y = plot.top(); y <= plot.bottom(); ++y) {
                for (int x = plot.left(); x <= plot.right(); ++x) {
                    if (!legend.adjusted(-1, -1, 4, 4).contains(x, y))
                        QVERIFY(image.pixelColor(x, y) != Red && image.pixelColor(x, y) != Black);
                }
            }
        }
        form.field("edt5")->setText("0");
        samples[0].clear();
        samples[1].clear();
        click("btn1");
        for (int chart : {0, 1}) {
            QCOMPARE(samples[chart].size(), 1);
            QCOMPARE(samples[chart][0].step, 1.0);
            verifyEverySampleDrawnInside(chart);
            verifyLabelsReadable(chart);
        }
    }

    void failingTransferChangesNothingDrawn()
    {
        click("btn2");
        const QImage before[2] = {picture(0), picture(1)};
        form.field("edt1")->setText("abc");
        const QList<SeenBox> boxes = watcher.boxesDuring([&] { form.click("btn1"); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(picture(0), before[0]);
        QCOMPARE(picture(1), before[1]);
    }

    // The axes follow the data, whatever its magnitude: every point inside with room for its marker, and
    // labels that tell their values apart.
    void everyMagnitudeIsDrawnInsideWithReadableLabels_data()
    {
        QTest::addColumn<QStringList>("texts"); // the fields, set before the commands
        QTest::addColumn<QString>("commands");
        QTest::newRow("one value in the whole chart") << QStringList{"1", "50", "50", "50", "50"} << "3";
        QTest::newRow("overdrawn cups go negative") << QStringList{"150", "100", "0", "0", "100"} << "11";
        QTest::newRow("volumes in the millions") << QStringList{"1", "-3e6", "2e6", "0", "1e-9"} << "312";
        QTest::newRow("spoon of 1E308 from the start") << QStringList{"1E308", "100", "0", "0", "100"} << "1";
        QTest::newRow("the largest volumes")
            << QStringList{"1", "1.7976931348623157E308", "0", "0", "-1.7976931348623157E308"} << "3";
        QTest::newRow("1e-300 everywhere")
            << QStringList{"1e-300", "1e-300", "1e-300", "1e-300", "1e-300"} << "3";
        QTest::newRow("subnormal volumes")
            << QStringList{"3e-320", "3e-320", "3e-320", "3e-320", "3e-320"} << "312";
        QTest::newRow("near-equal volumes")
            << QStringList{"1", "1e9", "1000000001", "1000000002", "1000000003"} << "3";
        QTest::newRow("a longer history") << QStringList{"7", "100", "0", "0", "100"} << QString(300, u'1');
    }

    void everyMagnitudeIsDrawnInsideWithReadableLabels()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, commands);
        form.setFieldTexts(texts);
        for (QChar command : commands)
            click(QStringLiteral("btn") + command);
        for (int chart : {0, 1}) {
            verifyEverySampleDrawnInside(chart);
            verifyLabelsReadable(chart);
        }
    }

    // The step axis ends soon after the newest step, in both charts alike.
    void stepAxisEndsNearTheNewestStep()
    {
        for (int i = 0; i < 102; ++i)
            click(i % 3 ? "btn1" : "btn2");
        for (int chart : {0, 1}) {
            const QRect plot = plotInViewport(chart);
            const qreal newest = drawnAt(chart, 102, samples[chart].last().red).x();
            QVERIFY2(newest >= plot.left() + 0.9 * plot.width(), qPrintable(QString::number(newest)));
            verifyLabelsReadable(chart);
        }
    }

    // A zoomed chart stays where the user put it while transfers go on, and shows them as they come.
    void zoomedChartStaysUntilDoubleClicked()
    {
        for (int i = 0; i < 40; ++i)
            click(i % 3 ? "btn1" : "btn2");
        const QRect plot = plotInViewport(0);
        drag(0, Qt::LeftButton, plot.topLeft() + QPoint(plot.width() / 2, 2),
             plot.bottomRight() - QPoint(2, 2));
        const QStringList zoomed = labelsOf(bottomTicks(0)) + labelsOf(leftTicks(0));
        click("btn1");
        QCOMPARE(labelsOf(bottomTicks(0)) + labelsOf(leftTicks(0)), zoomed);
        // The newest step lands inside the zoomed range, drawn as it came.
        const QPointF newest = drawnAt(0, samples[0].last().step, samples[0].last().red);
        QVERIFY(plot.contains(newest.toPoint()));
        QVERIFY(anyPixelNear(picture(0), newest.toPoint(), Red));
        doubleClick(0);
        verifyEverySampleDrawnInside(0);
    }

    // Every gesture at every history length from 0 to 60 steps, on both charts: nothing breaks, and a
    // double-click always brings back the untouched picture.
    void everyGestureAtEveryHistoryLengthRestores()
    {
        for (int steps = 0; steps <= 60; ++steps) {
            for (int chart : {0, 1}) {
                verifyGesturesRestore(chart);
                if (QTest::currentTestFailed())
                    qWarning("after %d steps on cht%d", steps, chart + 1);
                QVERIFY(!QTest::currentTestFailed());
            }
            click(steps % 3 ? "btn1" : "btn2");
        }
        for (int chart : {0, 1})
            verifyEverySampleDrawnInside(chart);
    }

    // A second button pressed during a drag, even outside the view that holds the mouse, is no gesture of
    // its own and reaches nothing behind the chart: the drag ends as it would have.
    void secondButtonDuringADragIsIgnored_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("left then right") << int(Qt::LeftButton) << int(Qt::RightButton);
        QTest::newRow("right then left") << int(Qt::RightButton) << int(Qt::LeftButton);
        QTest::newRow("right then middle") << int(Qt::RightButton) << int(Qt::MiddleButton);
    }

    void secondButtonDuringADragIsIgnored()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        for (int i = 0; i < 5; ++i)
            click("btn1");
        const QImage untouched = picture(0);
        QWidget* viewport = view(0);
        const QPoint middle = plotInViewport(0).center();
        const QPoint outside(-40, viewport->height() + 30);
        QTest::mousePress(viewport, Qt::MouseButton(first), {}, middle);
        QTest::mouseMove(viewport, middle + QPoint(30, 20));
        QTest::mousePress(viewport, Qt::MouseButton(second), {}, outside);
        QTest::mouseRelease(viewport, Qt::MouseButton(second), {}, outside);
        QTest::mouseRelease(viewport, Qt::MouseButton(first), {}, middle + QPoint(30, 20));
        verifyLabelsReadableOn(0);
        doubleClick(0);
        QCOMPARE(picture(0), untouched);
    }

    void everyGestureAtEveryMagnitudeRestores_data() { everyMagnitudeIsDrawnInsideWithReadableLabels_data(); }

    void everyGestureAtEveryMagnitudeRestores()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, commands);
        form.setFieldTexts(texts);
        for (QChar command : commands.left(40))
            click(QStringLiteral("btn") + command);
        for (int chart : {0, 1}) {
            verifyGesturesRestore(chart);
            // Zoomed in as far as the mouse goes, again and again: the labels never run together.
            const QRect plot = plotInViewport(chart);
            for (int zoom = 0; zoom < 8; ++zoom) {
                drag(chart, Qt::LeftButton, plot.center() - QPoint(2, 2), plot.center() + QPoint(2, 2));
                verifyLabelsReadableOn(chart);
            }
            // And scrolled far past the largest doubles.
            for (int scroll = 0; scroll < 8; ++scroll)
                drag(chart, Qt::RightButton, plot.center(),
                     plot.center() + QPoint(plot.width() / 2, plot.height() / 2));
            verifyLabelsReadableOn(chart);
            doubleClick(chart);
            verifyEverySampleDrawnInside(chart);
        }
    }

    // The history drawn afresh from its thinned-out points gives the same pixels as the one drawn step by
    // step, on a history dense enough for several points per pixel column.
    void redrawnHistoryMatchesTheOneDrawnPointByPoint()
    {
        form.field("edt1")->setText("9");
        quint32 state = 12345;
        for (int i = 0; i < 2500; ++i) {
            state = state * 1664525u + 1013904223u;
            const double baijiuCup = form->mixState().baijiuInBaijiuCup + form->mixState().redInBaijiuCup;
            const bool intoRedCup = baijiuCup > 130 || (baijiuCup > 70 && (state >> 16) % 2);
            form.click(intoRedCup ? "btn1" : "btn2");
            QCoreApplication::processEvents();
        }
        const QImage pointByPoint[2] = {picture(0), picture(1)};
        form->SetUpSeries();
        QCOMPARE(picture(0), pointByPoint[0]);
        QCOMPARE(picture(1), pointByPoint[1]);
    }
};

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a frame of the main window costs at a long history: a transfer, a widening of the value axis, a
// zoom, each mouse move of a scroll, a restore, a resize of the window and one of a chart, each with the
// repaint that shows it, as medians over several runs; and the rate the history fills at, with what it holds
// per step. The history is filled through the charts' own append, as the window appends a transfer's sample,
// with the states of the model's transfers: the window's fields and their texts, which cost a transfer the
// same at any length, are left out, so ten million steps fill in a couple of minutes. With --swing every step
// jumps from one end of the value axis to the other instead, the history that gives the charts' summary
// index the least to skip: the rows between the two ends are in every run's extent, and the values never
// repeat.

#include "HistoryClicker.h"
#include "gui/CupChart.h"
#include "gui/Unit1.h"
#include "model/MixState.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// 10000000 as 10,000,000.
std::string grouped(int number)
{
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

// The process's resident memory, in bytes, where the system tells (Linux).
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double total = 0, resident = 0;
    if (!(statm >> total >> resident))
        return 0;
    return resident * 4096;
}

// A window with two charts whose histories are filled as the window fills them on transfers.
class FilledWindow
{
public:
    explicit FilledWindow(bool swing) : swing_(swing)
    {
        showAndPaint(form_);
        charts_[0] = form_.findChild<CupChart*>(QStringLiteral("cht1"));
        charts_[1] = form_.findChild<CupChart*>(QStringLiteral("cht2"));
        state_ = form_.mixState();
        state_.spoonVolume = form_.findChild<QLineEdit*>(QStringLiteral("edt1"))->text().toDouble();
        if (state_.spoonVolume <= 0)
            state_.spoonVolume = 10;
    }

    TForm1& form() { return form_; }
    CupChart& chart() { return *charts_[0]; }

    // One transfer, both ways at random as a person might click but keeping the baijiu cup between 50
    // and 150, its sample appended to both charts as TForm1::AppendSample does.
    void transfer()
    {
        if (swing_) {
            // The other end of the axis at every step, the cups' volumes in turn near 0 and near 200, and
            // never the same value twice in a while: no chunk of samples has few distinct values.
            ++state_.stepCount;
            const double jitter = double(random_() % 100000) / 100000;
            const double at = state_.stepCount % 2 ? jitter : 200 - jitter;
            charts_[0]->append(state_.stepCount, at, 200 - at);
            charts_[1]->append(state_.stepCount, 200 - at, at);
            return;
        }
        const double baijiuCup = state_.baijiuInBaijiuCup + state_.redInBaijiuCup;
        const bool intoRedCup = baijiuCup > 150 ? true : baijiuCup < 50 ? false : (random_() & 1) != 0;
        if (intoRedCup)
            spoonIntoRedCup(state_);
        else
            spoonIntoBaijiuCup(state_);
        charts_[0]->append(state_.stepCount, state_.redInBaijiuCup, state_.baijiuInBaijiuCup);
        charts_[1]->append(state_.stepCount, state_.redInRedCup, state_.baijiuInRedCup);
    }

    // Fills to `steps`; now and then the window gets to repaint, as it would between clicks.
    void fillTo(int steps)
    {
        while (state_.stepCount < steps) {
            transfer();
            if (state_.stepCount % 4096 == 0)
                QApplication::processEvents();
        }
        QApplication::processEvents();
    }

    // A sample beyond the value axis' end on the first chart: the axis widens and the history is drawn
    // afresh at the new range.
    void widen()
    {
        widest_ = widest_ * 2 + 1000;
        ++state_.stepCount;
        charts_[0]->append(state_.stepCount, widest_, widest_);
        charts_[1]->append(state_.stepCount, state_.redInRedCup, state_.baijiuInRedCup);
    }

    // What the four series hold, values and index, in bytes.
    std::size_t bytesHeld() const
    {
        std::size_t bytes = 0;
        for (const CupChart* chart : charts_) {
            for (const SeriesValues& values : chart->history().values)
                bytes += values.bytesHeld();
        }
        return bytes;
    }

private:
    TForm1 form_;
    CupChart* charts_[2] = {};
    MixState state_;
    bool swing_;
    double widest_ = 200;
    std::minstd_rand random_{20200318};
};

// Milliseconds `frame` takes with the window's repaint after it, the median of `runs`; `before` runs
// untimed ahead of each.
template <typename Before, typename Frame>
double timed(TForm1& form, int runs, Before&& before, Frame&& frame)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        before();
        form.repaint();
        QElapsedTimer timer;
        timer.start();
        frame();
        form.repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

void measure(int steps, int runs, bool swing)
{
    const double residentBefore = residentBytes();
    const std::optional<std::size_t> heapBefore = heapInUse();
    FilledWindow window(swing);
    QElapsedTimer filling;
    filling.start();
    window.fillTo(steps);
    const double fillSeconds = filling.nsecsElapsed() / 1e9;
    const double heap = heapBefore ? double(*heapInUse()) - double(*heapBefore) : 0;
    const double resident = residentBytes() - residentBefore;
    const double held = double(window.bytesHeld());

    TForm1& form = window.form();
    QWidget& chart = window.chart();
    const QPoint middle = chart.rect().center();
    const auto nothing = [] {
    };
    const auto follow = [&] {
        QTest::mouseDClick(&chart, Qt::LeftButton, {}, middle);
    };
    // Each zoom and each resize goes to a view not shown just before, so each one draws: going back to the
    // view before, as a restore does, shows the pictures kept of it instead.
    int zooms = 0;
    const auto zoom = [&] {
        ++zooms;
        const QPoint corner = middle + QPoint(60 + zooms % 2, 40 + zooms % 3);
        QTest::mousePress(&chart, Qt::LeftButton, {}, middle);
        QTest::mouseMove(&chart, corner);
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, corner);
    };

    const double transfer = timed(form, runs, nothing, [&] { window.transfer(); });
    const double zoomed = timed(form, runs, follow, zoom);
    // One right-drag across the chart, each move timed with its repaint.
    follow();
    form.repaint();
    QTest::mousePress(&chart, Qt::RightButton, {}, middle);
    int move = 0;
    const double scroll = timed(form, runs, nothing, [&] {
        ++move;
        QTest::mouseMove(&chart, middle + QPoint(-7 * move, 3 * (move % 5)));
    });
    QTest::mouseRelease(&chart, Qt::RightButton, {}, middle + QPoint(-7 * move, 0));
    const double restore = timed(form, runs, zoom, follow);
    // The form keeps its charts at their places and sizes when the window is resized: a person's resize
    // repaints the window and draws no history. Each goes to a size not used before.
    const QSize formSize = form.size();
    int resizes = 0;
    const auto grown = [&](QSize size) {
        ++resizes;
        return size + QSize(resizes % 2 ? 37 : 0, (resizes % 2 ? 23 : 0) + resizes);
    };
    const double windowResize = timed(form, runs, nothing, [&] { form.resize(grown(formSize)); });
    form.resize(formSize);
    // What a change of the chart's own size costs, as a layout would resize it: its whole history drawn
    // again at the new size.
    const QSize size = chart.size();
    const double resize = timed(form, runs, nothing, [&] { chart.resize(grown(size)); });
    chart.resize(size);

    // Last: what the widening appends squeezes the rest of the history into a few rows.
    const double widening = timed(form, runs, nothing, [&] { window.widen(); });

    std::printf("| %s | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %.1f s (%.0f k "
                "steps/s) | "
                "%.1f | %.1f | %.1f |\n",
                grouped(steps).c_str(), transfer, widening, zoomed, scroll, restore, windowResize, resize,
                fillSeconds, steps / fillSeconds / 1000, held / steps, heap / steps, resident / steps);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("What a frame of the main window costs at long histories."));
    parser.addHelpOption();
    const QCommandLineOption lengths(QStringLiteral("steps"),
                                     QStringLiteral("History lengths, comma-separated."),
                                     QStringLiteral("list"), QStringLiteral("10000,100000,1000000,10000000"));
    const QCommandLineOption runs(QStringLiteral("runs"),
                                  QStringLiteral("Runs of each frame; the median is shown."),
                                  QStringLiteral("count"), QStringLiteral("9"));
    const QCommandLineOption swing(QStringLiteral("swing"),
                                   QStringLiteral("Every step jumps across the whole value axis."));
    parser.addOptions({lengths, runs, swing});
    parser.process(application);

    std::printf(
        "| history (steps) | transfer | axis widening | zoom | scroll, each move | restore | window resize | "
        "chart resize | filling | bytes held per step | heap per step | resident per step |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const QString& length : parser.value(lengths).split(u','))
        measure(length.toInt(), std::max(1, parser.value(runs).toInt()), parser.isSet(swing));
    return 0;
}

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints start-up to the main window's first paint against the two yardsticks. With --picture DIR it
// writes the window's pictures at 12 and at 10,000 steps instead. What a long history costs a transfer is
// measured by bench_history.

#include "HistoryClicker.h"
#include "gui/Unit1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Start-up, process start to exit after the first paint, the three programs taking turns: the program,
// the same window drawn by Qt from its form file alone, and a bare window with two plain frames
// where the charts stand.
void startup(int runs)
{
    const QDir dir(QCoreApplication::applicationDirPath());
    const char* names[3] = {"first_paint_window", "first_paint_form", "first_paint_bare"};
    std::vector<double> times[3];
    std::vector<double> ratios[3]; // window / bare, form / bare, window / form
    for (int run = 0; run < runs + 1; ++run) {
        double round[3];
        for (int which : {0, 1, 2}) {
            QProcess process;
            QElapsedTimer timer;
            timer.start();
            process.start(dir.filePath(QLatin1String(names[which])), {});
            process.waitForFinished(30000);
            round[which] = timer.nsecsElapsed() / 1e6;
        }
        if (run == 0)
            continue; // the first round warms the file cache
        for (int which : {0, 1, 2})
            times[which].push_back(round[which]);
        ratios[0].push_back(round[0] / round[2]);
        ratios[1].push_back(round[1] / round[2]);
        ratios[2].push_back(round[0] / round[1]);
    }
    std::printf("\nstart-up to first paint, median of %d runs each, taking turns:\n", runs);
    std::printf("  main window                 %8.1f ms\n", median(times[0]));
    std::printf("  same window, form file only %8.1f ms\n", median(times[1]));
    std::printf("  bare window, two frames     %8.1f ms\n", median(times[2]));
    std::printf("  main window / bare          %8.2f\n", median(ratios[0]));
    std::printf("  form file only / bare       %8.2f\n", median(ratios[1]));
    std::printf("  main window / form file     %8.2f\n", median(ratios[2]));
}

void pictures(const QString& directory)
{
    QDir().mkpath(directory);
    {
        TForm1 form;
        showAndPaint(form);
        HistoryClicker(form).fill(12);
        showAndPaint(form);
        form.grab().save(directory + QStringLiteral("/window-12-steps.png"));
    }

    {
        TForm1 form;
        showAndPaint(form);
        HistoryClicker(form).fill(10000);
        showAndPaint(form);
        form.grab().save(directory + QStringLiteral("/window-10000-steps.png"));
    }
    std::printf("pictures written to %s\n", qPrintable(directory));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Start-up to the first paint, and the pictures to compare."));
    parser.addHelpOption();
    const QCommandLineOption startupRuns(QStringLiteral("startup-runs"),
                                         QStringLiteral("Start-up runs of each program."),
                                         QStringLiteral("count"), QStringLiteral("20"));
    const QCommandLineOption picture(QStringLiteral("picture"),
                                     QStringLiteral("Write the pictures to compare into this folder."),
                                     QStringLiteral("folder"));
    parser.addOptions({startupRuns, picture});
    parser.process(application);

    if (parser.isSet(picture))
        pictures(parser.value(picture));
    else
        startup(std::max(1, parser.value(startupRuns).toInt()));
    return 0;
}

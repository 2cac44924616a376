// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a long history costs the main window, as Qt Test benchmarks: one transfer followed by a full
// repaint at a given history length, a zoom, a scroll and a restore on a chart likewise, and filling a
// history of that length by transfers, with the heap it takes per step. Run by hand (the README gives the
// commands); CTest runs the smallest rows once.

#include "HistoryClicker.h"
#include "gui/Unit1.h"

#include <QTest>

#include <memory>

class BenchHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transferWithFullRepaint_data() { historyLengths(); }

    // With -median N, Qt Test calls this N times a row: the history is filled on the first call only and
    // each call adds one transfer to it.
    void transferWithFullRepaint()
    {
        QFETCH(int, steps);
        fillTo(steps);
        const qint64 before = filled_->mixState().stepCount;
        QVERIFY(before >= steps);
        QBENCHMARK
        {
            clicker_->transfer();
            filled_->repaint();
        }
        QVERIFY(filled_->mixState().stepCount > before);
    }

    void gestureWithFullRepaint_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("gesture");
        for (const int steps : {10, 100000}) {
            for (const char* gesture : {"zoom", "scroll", "restore"})
                QTest::addRow("%s %d", gesture, steps) << steps << QString::fromLatin1(gesture);
        }
    }

    // A gesture with the mouse on the first chart, as a person makes it, and the repaint that shows it.
    // Each call starts from the chart following its data; a restore first zooms in, untimed.
    void gestureWithFullRepaint()
    {
        QFETCH(int, steps);
        QFETCH(QString, gesture);
        fillTo(steps);
        QWidget* chart = filled_->findChild<QWidget*>(QStringLiteral("cht1"));
        const QPoint middle = chart->rect().center();
        const auto drag = [&](Qt::MouseButton button, QPoint to) {
            QTest::mousePress(chart, button, {}, middle);
            QTest::mouseMove(chart, to);
            QTest::mouseRelease(chart, button, {}, to);
        };
        QTest::mouseDClick(chart, Qt::LeftButton, {}, middle);
        if (gesture == u"restore")
            drag(Qt::LeftButton, middle + QPoint(60, 40));
        filled_->repaint();
        QBENCHMARK
        {
            if (gesture == u"zoom")
                drag(Qt::LeftButton, middle + QPoint(60, 40));
            else if (gesture == u"scroll")
                drag(Qt::RightButton, middle + QPoint(30, 10));
            else
                QTest::mouseDClick(chart, Qt::LeftButton, {}, middle);
            filled_->repaint();
        }
    }

    void fillHistory_data() { historyLengths(); }

    void fillHistory()
    {
        QFETCH(int, steps);
        TForm1 form;
        showAndPaint(form);
        HistoryClicker clicker(form);
        const std::optional<std::size_t> heapBefore = heapInUse();
        QBENCHMARK_ONCE
        {
            clicker.fill(steps);
        }
        QCOMPARE(form.mixState().stepCount, steps);
        // A short history is lost in what the window allocates and frees anyway.
        if (steps >= 10000 && heapBefore) {
            const double bytes = static_cast<double>(*heapInUse()) - static_cast<double>(*heapBefore);
            qInfo("heap taken by the history: %.1f bytes per step", bytes / steps);
        }
    }

    void cleanupTestCase()
    {
        clicker_.reset();
        filled_.reset();
    }

private:
    // A shown window whose history is `steps` long, kept across calls: with -median N, Qt Test calls a
    // benchmark N times a row, and each call adds to the history the transfers it made.
    void fillTo(int steps)
    {
        if (!filled_ || filledSteps_ != steps) {
            // The clicker refers to the form: it goes first, and the old form before the new one is made.
            clicker_.reset();
            filled_.reset();
            filled_ = std::make_unique<TForm1>();
            showAndPaint(*filled_);
            clicker_ = std::make_unique<HistoryClicker>(*filled_);
            clicker_->fill(steps);
            filledSteps_ = steps;
        }
    }

    static void historyLengths()
    {
        QTest::addColumn<int>("steps");
        for (const int steps : {10, 10000, 100000, 1000000})
            QTest::addRow("%d", steps) << steps;
    }

    std::unique_ptr<TForm1> filled_;
    std::unique_ptr<HistoryClicker> clicker_;
    int filledSteps_ = 0;
};

QTEST_MAIN(BenchHistory)
#include "bench_history.moc"

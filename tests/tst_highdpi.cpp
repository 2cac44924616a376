// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"
#include "gui/CupChart.h"
#include "gui/PictureLabel.h"

#include "support/ProgramWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

QSet<QRgb> coloursOf(const QPixmap& picture)
{
    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

// The windows on a screen with more device pixels than points: CTest runs this with QT_SCALE_FACTOR at 2
// and at 1.5. Every picture is drawn from as many pixels as it covers, or, a QR code, enlarged without
// blur; and no caption is cut off at the width its label has.
class TestHighDpi : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(qApp->devicePixelRatio() > 1, "run with QT_SCALE_FACTOR above 1"); }

    void init() { windows = std::make_unique<ProgramWindows>(); }
    void cleanup() { windows.reset(); }

    void picturesAreDrawnFromEnoughPixels_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("about") << "about";
        QTest::newRow("donation") << "donation";
    }

    void picturesAreDrawnFromEnoughPixels()
    {
        QFETCH(QString, window);
        QWidget* shown = windows->window(window);
        QVERIFY(shown);
        QStringList pictures;
        QStringList faults;
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            if (label->pixmap().isNull())
                continue;
            pictures << label->objectName();
            const auto* picture = qobject_cast<const PictureLabel*>(label);
            const qreal ratio = label->devicePixelRatio();
            const QSize needed = label->contentsRect().size() * ratio;
            if (picture)
                QCOMPARE(picture->drawnPicture().size(), needed);
            const QPixmap source = picture ? picture->sourceFor(ratio) : label->pixmap();
            if (source.width() >= needed.width() && source.height() >= needed.height())
                continue;
            // Enlarged: only a QR code may be, and then it shows no colour that is not in the code.
            const QString shortfall =
                QStringLiteral("%1: %2 pixels drawn over %3")
                    .arg(label->objectName(), sizeText(source.size()), sizeText(needed));
            if (!picture || !picture->sharpEdges())
                faults << shortfall + ", blurred";
            else if (!coloursOf(picture->drawnPicture()).subtract(coloursOf(source)).isEmpty())
                faults << shortfall + ", with colours the code does not have";
        }
        QVERIFY2(!pictures.isEmpty(), "no picture found");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }

    // The history is drawn at the screen's own resolution, not drawn small and enlarged. A shallow line
    // shows it: drawn in device pixels it is a pen of whole device pixels (two here) whose steps are one
    // device pixel high; enlarged from logical pixels its steps would be two high, or its width would vary.
    void chartHistoryIsDrawnInDevicePixels()
    {
        QWidget* main = windows->window("main");
        QVERIFY(main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        main->findChild<QLineEdit*>("edt1")->setText("30");
        QTest::mouseClick(main->findChild<QPushButton*>("btn1"), Qt::LeftButton);
        // The baijiu cup's baijiu falls from 100 to 70 between steps 0 and 1: a blue line across the plot.
        auto* chart = main->findChild<CupChart*>("cht1");
        QVERIFY(chart);
        const QImage image = chart->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        QVERIFY(ratio > 1);
        const QColor blue(0, 0, 255);
        QList<int> tops;
        QList<int> widths;
        for (int x = 0; x < image.width(); ++x) {
            int top = -1, bottom = -1;
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixelColor(x, y) == blue) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
            if (top >= 0) {
                tops << top;
                widths << bottom - top + 1;
            }
        }
        QVERIFY2(tops.size() > 100, qPrintable(QString::number(tops.size())));
        // The line's middle half, away from the markers and the legend at its ends.
        const qsizetype from = tops.size() / 4, to = tops.size() * 3 / 4;
        int oneHigh = 0;
        for (qsizetype i = from; i < to; ++i) {
            QVERIFY2(widths[i] >= qRound(ratio),
                     qPrintable(QStringLiteral("column %1: %2").arg(i).arg(widths[i])));
            oneHigh += tops[i + 1] - tops[i] == 1;
        }
        QVERIFY(oneHigh > 0);
    }

    void singleLineCaptionsFitTheirLabels_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& window : ProgramWindows::names)
            QTest::newRow(qPrintable(window)) << window;
    }

    void singleLineCaptionsFitTheirLabels()
    {
        QFETCH(QString, window);
        QWidget* shown = windows->window(window);
        QVERIFY(shown);
        QStringList captions;
        QStringList faults;
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            if (label->wordWrap() || label->text().isEmpty())
                continue;
            captions << label->objectName();
            // Blanks that pad a caption out at its end draw nothing; the rest must fit.
            QString visible = label->text();
            while (!visible.isEmpty() && visible.back().isSpace())
                visible.chop(1);
            const int advance = label->fontMetrics().horizontalAdvance(visible);
            const int room =
                label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
            if (advance > room)
                faults << QStringLiteral("%1 \"%2\" needs %3 of %4")
                              .arg(label->objectName(), visible)
                              .arg(advance)
                              .arg(room);
        }
        QVERIFY2(!captions.isEmpty(), "no caption found");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }
};

// The program's own application object, so the captions are measured in the fonts the program puts in
// place of missing ones.
int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"

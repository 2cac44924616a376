#include "HistoryLayer.h"
#include "PictureLabel.h"
#include "app/Application.h"

#include "support/ProgramWindows.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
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

    // The history is drawn at the screen's own resolution, not drawn small and enlarged: its lines and
    // markers stay as sharp as the axes Qt draws beside them.
    void chartHistoryIsDrawnInDevicePixels()
    {
        QWidget* main = windows->window("main");
        QVERIFY(main);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTest::mouseClick(main->findChild<QPushButton*>("btn1"), Qt::LeftButton);
        for (const char* name : {"cht1", "cht2"}) {
            auto* view = main->findChild<QChartView*>(name);
            QVERIFY(view);
            view->grab(); // paints the scene, and so the history, at the screen's ratio
            QList<HistoryLayer*> layers;
            for (QGraphicsItem* item : view->chart()->childItems()) {
                if (auto* layer = dynamic_cast<HistoryLayer*>(item))
                    layers << layer;
            }
            QCOMPARE(layers.size(), 1);
            const QSizeF plot = view->chart()->plotArea().size() * main->devicePixelRatioF();
            QCOMPARE(layers[0]->drawnSize(), QSize(qCeil(plot.width()), qCeil(plot.height())));
        }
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

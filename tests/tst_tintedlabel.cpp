// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/TintedLabel.h"

#include <QTest>

namespace {

const QColor lightWindow(239, 239, 239);
const QColor darkWindow(53, 53, 53);

float hueOf(const QColor& colour)
{
    return colour.toHsl().hslHueF();
}

} // namespace

// A colour the form gives a caption stays where it reads, and gives way to the nearest readable one
// where it does not, keeping its hue.
class TestTintedLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The figures of WCAG 2's own examples.
    void contrastIsMeasuredAsWcagDoes()
    {
        QCOMPARE(contrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(contrastRatio(Qt::white, Qt::black), 21.0);
        QCOMPARE(contrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
        // #767676 is the lightest grey that reads on white; #777777 just fails.
        QVERIFY(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
        QVERIFY(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) < 4.5);
    }

    void coloursThatReadAreKept_data()
    {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        QTest::newRow("black on the light window") << QColor(Qt::black) << lightWindow;
        QTest::newRow("navy on the light window") << QColor(0, 0, 128) << lightWindow;
        QTest::newRow("purple on the light window") << QColor(128, 0, 128) << lightWindow;
        QTest::newRow("blue on the light window") << QColor(0, 0, 255) << lightWindow;
        QTest::newRow("white on the dark window") << QColor(Qt::white) << darkWindow;
    }

    void coloursThatReadAreKept()
    {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        QCOMPARE(readableOn(wanted, background), wanted);
    }

    // Black has no hue and turns white; a colour mirrored about the middle lightness that reads is taken
    // as it is; one that still does not read goes on towards white or black, no further than it must.
    void coloursThatDoNotReadGiveWay_data()
    {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<float>("lightness"); // where the mirrored colour reads already, else -1
        QTest::newRow("black on the dark window") << QColor(Qt::black) << darkWindow << 1.0f;
        // Purple is 25 % light; at 75 % it reads on the dark window.
        QTest::newRow("purple on the dark window") << QColor(128, 0, 128) << darkWindow << 0.75f;
        // Navy mirrored to 75 % is a blue still too dark there, as blue at 50 % is.
        QTest::newRow("navy on the dark window") << QColor(0, 0, 128) << darkWindow << -1.0f;
        QTest::newRow("blue on the dark window") << QColor(0, 0, 255) << darkWindow << -1.0f;
        QTest::newRow("yellow on white goes darker") << QColor(255, 255, 0) << QColor(Qt::white) << -1.0f;
    }

    void coloursThatDoNotReadGiveWay()
    {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        QFETCH(float, lightness);
        QVERIFY(contrastRatio(wanted, background) < ReadableContrast);
        const QColor shown = readableOn(wanted, background);
        QVERIFY2(contrastRatio(shown, background) >= ReadableContrast, qPrintable(shown.name()));
        const QColor hsl = shown.toHsl();
        if (wanted.toHsl().hslSaturationF() > 0) {
            QVERIFY(qAbs(hueOf(shown) - hueOf(wanted)) < 0.01f);
            QVERIFY(qAbs(hsl.hslSaturationF() - wanted.toHsl().hslSaturationF()) < 0.02f);
        }
        if (lightness >= 0) {
            QVERIFY2(qAbs(hsl.lightnessF() - lightness) < 0.01f, qPrintable(shown.name()));
            return;
        }
        // One step less would not read.
        const bool lighter = background.lightnessF() < 0.5f;
        const float step = lighter ? -0.02f : 0.02f;
        const QColor less = QColor::fromHslF(hueOf(shown), hsl.hslSaturationF(), hsl.lightnessF() + step);
        QVERIFY2(contrastRatio(less, background) < ReadableContrast, qPrintable(shown.name()));
    }

    // The label works its colour out again whenever the colours behind it change.
    void labelFollowsTheWindowColour()
    {
        QWidget window;
        QPalette light = window.palette();
        light.setColor(QPalette::Window, lightWindow);
        light.setColor(QPalette::WindowText, Qt::black);
        window.setPalette(light);
        auto* label = new TintedLabel(&window);
        const QColor navy(0, 0, 128);
        label->setTint(navy);
        QCOMPARE(label->palette().color(label->foregroundRole()), navy);

        QPalette dark = light;
        dark.setColor(QPalette::Window, darkWindow);
        dark.setColor(QPalette::WindowText, Qt::white);
        window.setPalette(dark);
        const QColor onDark = label->palette().color(label->foregroundRole());
        QCOMPARE(onDark, readableOn(navy, darkWindow));
        QVERIFY(onDark != navy);

        // The colour given stays the label's own: back on the light window it shows as given.
        window.setPalette(light);
        QCOMPARE(label->palette().color(label->foregroundRole()), navy);
    }
};

QTEST_MAIN(TestTintedLabel)
#include "tst_tintedlabel.moc"

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"
#include "gui/LinkLabel.h"

#include "support/CaptionInk.h"
#include "support/ProgramWindows.h"

#include <QLabel>
#include <QTest>

#include <memory>

namespace {

QString rectText(QRect rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

// Every caption drawn whole: each label, check box, radio button and link of every window puts all its
// ink, the descenders of g, p, y and "_" and a link's underline included, inside the control as the
// window sizes it. Run in the program's own application object, so the captions are drawn in the faces
// the program puts in place of missing ones.
class TestCaptionFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramWindows> windows;

private Q_SLOTS:
    void init() { windows = std::make_unique<ProgramWindows>(); }
    void cleanup() { windows.reset(); }

    void captionsFitTheirControls_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& window : ProgramWindows::names)
            QTest::newRow(qPrintable(window)) << window;
    }

    void captionsFitTheirControls()
    {
        QFETCH(QString, window);
        QWidget* shown = windows->window(window);
        QVERIFY(shown);
        const QList<QWidget*> captions = sizedCaptions(shown);
        QVERIFY2(!captions.isEmpty(), "no caption found");
        QStringList faults;
        const auto check = [&faults](QWidget* control, const QString& look) {
            const QRect ink = inkOf(control);
            if (ink.isEmpty())
                faults << control->objectName() + look + ": nothing drawn";
            else if (!control->rect().contains(ink))
                faults << QStringLiteral("%1%2: ink %3 beyond %4")
                              .arg(control->objectName(), look, rectText(ink), rectText(control->rect()));
        };
        for (QWidget* control : captions) {
            check(control, {});
            if (auto* link = qobject_cast<LinkLabel*>(control)) {
                link->showHover();
                check(link, QStringLiteral(" hovered"));
                link->showResting();
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
    }
};

// The program's own application object, so the captions are measured in the fonts the program puts in
// place of missing ones.
int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    TestCaptionFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_captionfit.moc"

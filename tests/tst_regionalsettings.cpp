// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/Unit1.h"

#include "support/MainWindowDriver.h"
#include "support/ModalWatcher.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>

// The fields as a person with German regional settings meets them: the desktop sets LC_NUMERIC, and the
// program reads and shows numbers with a decimal comma without being told anything else. CTest runs this
// with LC_NUMERIC=de_DE.UTF-8 and no LC_ALL, as such a desktop session has them.
class TestRegionalSettings : public QObject
{
    Q_OBJECT

    MainWindowDriver form;
    ModalWatcher watcher;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariable("LC_NUMERIC") == u"de_DE.UTF-8" &&
                     qEnvironmentVariableIsEmpty("LC_ALL"),
                 "run with LC_NUMERIC=de_DE.UTF-8 and LC_ALL unset, as CTest does");
    }

    void init() { form.open(); }

    void cleanup()
    {
        form.close();
        watcher.verifyNoneUnexpected();
    }

    void aDecimalCommaIsReadAndShown()
    {
        QLineEdit* spoon = form.field("edt1");
        spoon->selectAll();
        QTest::keyClicks(spoon, "1,5");
        form.click("btn1");
        // One and a half from the baijiu cup's 100 leaves 98.5 there and puts 1.5 in the red-wine cup.
        QCOMPARE(form->mixState().spoonVolume, 1.5);
        QCOMPARE(form.field("edt4")->text(), QStringLiteral("98,5"));
        QCOMPARE(form.field("edt5")->text(), QStringLiteral("1,5"));
    }

    void aDecimalPointIsNoNumberThere()
    {
        form.field("edt1")->setText("1.5");
        const QList<SeenBox> boxes = watcher.boxesDuring([&] { form.click("btn1"); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("'1.5' is not a valid floating point value."));
    }
};

QTEST_MAIN(TestRegionalSettings)
#include "tst_regionalsettings.moc"

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/ThrottledDescription.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// What a screen reader would be told of, followed through the widget's description: each change of it
// is one event to the screen reader (which the accessibility client's test counts on a desktop).
class TestThrottledDescription : public QObject
{
    Q_OBJECT

    QStringList told;

    // The descriptions the widget has shown so far, each once, in order.
    void follow(QWidget* widget)
    {
        told.clear();
        auto* poll = new QTimer(widget);
        connect(poll, &QTimer::timeout, widget, [this, widget] {
            if (told.isEmpty() || told.last() != widget->accessibleDescription())
                told << widget->accessibleDescription();
        });
        poll->start(10);
    }

private Q_SLOTS:
    // No event loop runs between the changes of a run, as when commands follow each other faster than
    // the gap: the first is told at once, the rest as one, the newest, once the gap has passed, and
    // nothing more while nothing changes.
    void aRunOfChangesIsToldAsItsFirstAndItsLast()
    {
        QWidget widget;
        ThrottledDescription description(&widget, 200ms);
        description.set(u"a"_s);
        QCOMPARE(widget.accessibleDescription(), u"a"_s);
        for (const QString& next : {u"b"_s, u"c"_s, u"d"_s})
            description.set(next);
        QCOMPARE(widget.accessibleDescription(), u"a"_s);
        follow(&widget);
        QTRY_COMPARE_WITH_TIMEOUT(widget.accessibleDescription(), u"d"_s, 5000);
        // The last change started a gap of its own; once it has passed, the next change is told at once.
        QTest::qWait(400);
        QCOMPARE(told, (QStringList{u"a"_s, u"d"_s}));
        description.set(u"e"_s);
        QCOMPARE(widget.accessibleDescription(), u"e"_s);
    }

    // Changes that end where the listener last was tell nothing, and start no gap.
    void aRunBackToTheToldDescriptionTellsNothing()
    {
        QWidget widget;
        ThrottledDescription description(&widget, 200ms);
        description.set(u"a"_s);
        follow(&widget);
        description.set(u"b"_s);
        description.set(u"a"_s);
        QTest::qWait(400);
        QCOMPARE(told, QStringList{u"a"_s});
        description.set(u"c"_s);
        QCOMPARE(widget.accessibleDescription(), u"c"_s);
    }
};

QTEST_MAIN(TestThrottledDescription)
#include "tst_throttleddescription.moc"

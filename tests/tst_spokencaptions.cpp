// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/SpokenCaptions.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

// A screen reader reads a padded caption by its words; the window shows it as it was.
class TestSpokenCaptions : public QObject
{
    Q_OBJECT

    static QString spokenName(QWidget* widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }

private Q_SLOTS:
    void paddedCaptionsAreSpokenByTheirWords_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("trailing blanks") << u"Tolvane         "_s << u"Tolvane"_s;
        QTest::newRow("leading blanks") << u"  某某博士"_s << u"某某博士"_s;
        QTest::newRow("both ends") << u"  Welcome to my Website :      "_s << u"Welcome to my Website :"_s;
        QTest::newRow("ideographic space") << u"欢迎关注：\u3000"_s << u"欢迎关注："_s;
        QTest::newRow("blanks inside stay") << u"Version: 1.0  "_s << u"Version: 1.0"_s;
        QTest::newRow("unpadded") << u"QQ : 00000"_s << u"QQ : 00000"_s;
    }

    void paddedCaptionsAreSpokenByTheirWords()
    {
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        QWidget window;
        auto* label = new QLabel(caption, &window);
        speakCaptionsWithoutPadding(&window);
        QCOMPARE(spokenName(label), spoken);
        QCOMPARE(label->text(), caption);
    }

    // What the form says a label is called stands; a caption tied to a field names the field, as Qt
    // makes it, with its access key.
    void namedAndTiedLabelsKeepTheirNames()
    {
        QWidget window;
        auto* named = new QLabel(u"www.example.org !!! "_s, &window);
        named->setAccessibleName(u"www.example.org"_s);
        auto* field = new QLineEdit(&window);
        auto* tied = new QLabel(u"&Spoon "_s, &window);
        tied->setBuddy(field);
        speakCaptionsWithoutPadding(&window);
        QCOMPARE(spokenName(named), u"www.example.org"_s);
        QVERIFY(tied->accessibleName().isEmpty());
    }
};

QTEST_MAIN(TestSpokenCaptions)
#include "tst_spokencaptions.moc"

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/AccessKeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

// The menu's own access keys: each caption, in order, is marked at its first letter or digit whose key
// no caption before it at the same level has; a caption's own marker stands and reserves its key.
class TestAccessKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs the captions of one menu level, in order, with what they must read once
    // marked.
    void eachCaptionTakesItsFirstFreeKey_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("first letters differ") << QStringList{"File", "Help"} << QStringList{"&File", "&Help"};
        // Save takes S; Save as finds S taken and takes a; Settings finds S and a taken and takes
        // e.
        QTest::newRow("a taken letter passes to the next")
            << QStringList{"Save", "Save as", "Settings"} << QStringList{"&Save", "S&ave as", "S&ettings"};
        // Options cannot take O, since open already holds that key as o.
        QTest::newRow("keys taken without regard to case")
            << QStringList{"open", "Options"} << QStringList{"&open", "O&ptions"};
        QTest::newRow("Chinese characters have no key")
            << QStringList{"About", "访问 www.example.org"} << QStringList{"&About", "访问 &www.example.org"};
        QTest::newRow("blanks and punctuation have no key")
            << QStringList{"H", "(? ) How"} << QStringList{"&H", "(? ) H&ow"};
        QTest::newRow("digits are keys") << QStringList{"1 a", "1 b"} << QStringList{"&1 a", "1 &b"};
        // ab and b take a and b, so ba has no free letter and stays bare; the Chinese caption has
        // no key at all.
        QTest::newRow("no free key leaves the caption as it is")
            << QStringList{"ab", "b", "ba", "捐助"} << QStringList{"&ab", "&b", "ba", "捐助"};
        QTest::newRow("an own marker keeps its place and its key")
            << QStringList{"Edit", "E&xit", "Export"} << QStringList{"&Edit", "E&xit", "Ex&port"};
        // Print cannot take P even though Preview comes after it, so its own markers must be
        // gathered before any key is handed out.
        QTest::newRow("an own marker later on still reserves its key")
            << QStringList{"Print", "&Preview"} << QStringList{"P&rint", "&Preview"};
        // R&&D starts with a free R; in &&Q the doubled ampersand is skipped and Q is marked.
        QTest::newRow("&& is an ampersand, not a marker")
            << QStringList{"R&&D", "&&Q"} << QStringList{"&R&&D", "&&&Q"};
        QTest::newRow("empty captions stay empty") << QStringList{"", "Go"} << QStringList{"", "&Go"};
    }

    void eachCaptionTakesItsFirstFreeKey()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        // The whole list goes in at once, since a caption's key depends on every caption around
        // it.
        QCOMPARE(withAccessKeys(captions), marked);
    }

    // Levels are apart: a key a top-level entry has is free again inside each menu.
    void eachMenuLevelHasItsOwnKeys()
    {
        QMenuBar bar;
        bar.addAction(QStringLiteral("Help"));
        QMenu* menu = bar.addMenu(QStringLiteral("Hints"));
        menu->addAction(QStringLiteral("How"));
        menu->addAction(QStringLiteral("Hide"));
        QMenu* sub = menu->addMenu(QStringLiteral("History"));
        sub->addAction(QStringLiteral("Home"));
        // History finds H and i already held by How and Hide, so it takes s; Home in the submenu
        // takes H again.
        assignAccessKeys(&bar);
        QCOMPARE(bar.actions()[0]->text(), QStringLiteral("&Help"));
        QCOMPARE(menu->title(), QStringLiteral("H&ints"));
        QStringList inside;
        for (const QAction* entry : menu->actions())
            inside << entry->text();
        QCOMPARE(inside, QStringList({"&How", "H&ide", "Hi&story"}));
        QCOMPARE(sub->actions()[0]->text(), QStringLiteral("&Home"));
    }
};

QTEST_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"

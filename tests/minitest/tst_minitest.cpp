// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stand-in driver must fail what Qt Test fails, or a run on another platform would pass by saying
// nothing. Half of these functions fail on purpose; CTest holds the verdicts, in order, against the
// expected ones (tests/CMakeLists.txt), and any "not reached" in the output means a failed check did not
// end its function.

#include <QtTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

class TestMiniTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checksThatHoldPass();
    void eachRowRunsOnItsOwn_data();
    void eachRowRunsOnItsOwn();
    void escapingExceptionFails();
    void missingExceptionFails();
    void cellOfAnotherTypeFails_data();
    void cellOfAnotherTypeFails();
    void distantDoublesDiffer();
};

void TestMiniTest::checksThatHoldPass()
{
    QVERIFY(1 + 1 == 2);
    QVERIFY2(true, "not reached");
    QCOMPARE(u"a\u00e4"_s + QString(2, u'b'), QString::fromUtf8("a\xc3\xa4"
                                                                "bb"));
    QCOMPARE(QByteArray("xy"), QByteArray::fromStdString("xy"));
    QCOMPARE(0.1 + 0.2, 0.3);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, throw std::runtime_error("expected"));
}

void TestMiniTest::eachRowRunsOnItsOwn_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("equal") << 1 << u"1"_s;
    QTest::newRow("unequal") << 2 << u"3"_s;
    QTest::newRow("negative") << -1 << u"-1"_s;
    QTest::newRow("equal again") << 4 << u"4"_s;
}

void TestMiniTest::eachRowRunsOnItsOwn()
{
    QFETCH(int, value);
    QFETCH(QString, text);

    QVERIFY2(value >= 0, "a negative value");
    QCOMPARE(QString::fromLatin1(std::to_string(value).c_str()), text);
    QVERIFY2(text != u"3"_s, "not reached");
}

void TestMiniTest::escapingExceptionFails()
{
    throw std::runtime_error("thrown on purpose");
}

void TestMiniTest::missingExceptionFails()
{
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, static_cast<void>(0));
    QFAIL("not reached");
}

void TestMiniTest::cellOfAnotherTypeFails_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("an int for a double") << 1;
}

void TestMiniTest::cellOfAnotherTypeFails()
{
    QFETCH(double, value);
    QVERIFY2(value != 1, "not reached");
}

void TestMiniTest::distantDoublesDiffer()
{
    QCOMPARE(1.0, 1.0000001);
    QFAIL("not reached");
}

QTEST_APPLESS_MAIN(TestMiniTest)
#include "tst_minitest.moc"

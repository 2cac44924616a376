// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The part of Qt Test, and of the Qt types, that the model's tests use, for builds where Qt is not at hand:
// another processor's or another system's toolchain. The test sources and their data tables are the very
// same files as in the Qt build; only this header, MiniTest.cpp and the stand-in for moc (slots.cmake)
// differ. Where a test can tell, it behaves as Qt Test does: the private slots run in the order declared,
// each row of a _data table on its own, a failed check ends the function for that row, and the exit status
// counts the failures. Anything a test uses beyond this subset fails to compile rather than pass quietly.

#include <any>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

using qsizetype = std::ptrdiff_t;

class QChar
{
public:
    constexpr QChar() = default;
    constexpr QChar(char16_t code) : code_(code) {}                            // NOLINT: as Qt's
    constexpr QChar(int code) : code_(static_cast<char16_t>(code & 0xffff)) {} // NOLINT: as Qt's

    constexpr char16_t unicode() const { return code_; }
    friend constexpr bool operator==(QChar a, QChar b) = default;

private:
    char16_t code_ = 0;
};

// UTF-16, as Qt's.
class QString
{
public:
    QString() = default;
    QString(QChar c) : text_(1, c.unicode()) {} // NOLINT: as Qt's
    QString(qsizetype size, QChar c) : text_(static_cast<std::size_t>(size), c.unicode()) {}

    static QString fromUtf16(const char16_t* text, qsizetype size);
    static QString fromLatin1(const char* text);
    // Malformed bytes become U+FFFD.
    static QString fromUtf8(const char* text);

    const char16_t* utf16() const { return text_.c_str(); }
    qsizetype size() const { return static_cast<qsizetype>(text_.size()); }
    qsizetype indexOf(QChar c) const;
    QString chopped(qsizetype n) const;
    QString& insert(qsizetype position, const QString& text);
    // UTF-8; a lone surrogate becomes U+FFFD.
    std::string toStdString() const;

    QString& operator+=(const QString& other);
    friend QString operator+(QString a, const QString& b) { return a += b; }
    friend bool operator==(const QString& a, const QString& b) = default;

private:
    std::u16string text_;
};

namespace Qt {
namespace StringLiterals {
inline QString operator""_s(const char16_t* text, std::size_t size)
{
    return QString::fromUtf16(text, static_cast<qsizetype>(size));
}
} // namespace StringLiterals
} // namespace Qt

class QByteArray
{
public:
    QByteArray() = default;
    QByteArray(const char* bytes) : bytes_(bytes) {} // NOLINT: as Qt's

    static QByteArray fromStdString(const std::string& bytes);

    qsizetype size() const { return static_cast<qsizetype>(bytes_.size()); }
    char operator[](qsizetype i) const { return bytes_[static_cast<std::size_t>(i)]; }
    const std::string& toStdString() const { return bytes_; }
    friend bool operator==(const QByteArray& a, const QByteArray& b) = default;

private:
    std::string bytes_;
};

class QObject
{
};

// moc's work is done by slots.cmake, which writes minitestRun() into the "<test>.moc" file the source
// includes; the class lets it call the private slots.
#define Q_OBJECT friend int minitestRun(int argc, char** argv);
#define Q_SLOTS
#define Q_DECLARE_METATYPE(...)

#define QTEST_APPLESS_MAIN(TestClass)                                                                        \
    int minitestRun(int argc, char** argv);                                                                  \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        return minitestRun(argc, argv);                                                                      \
    }

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void qInfo(const char* format, ...);

namespace minitest {

struct TestFunction
{
    const char* name;
    std::function<void()> call;
};

// Runs the test functions of one class as Qt Test runs its private slots. Arguments, as Qt Test takes
// them: names of functions to run, each optionally with ":row".
int run(const char* className, const std::vector<TestFunction>& functions, int argc, char** argv);

// Each records a failure of the current function and row, and says false, when the check failed.
bool verify(bool passed, const char* statement, const char* description, const char* file, int line);
void fail(const char* message, const char* file, int line);
bool compareFailed(const std::string& actual, const std::string& expected, const char* actualExpression,
                   const char* expectedExpression, const char* file, int line);

std::string toUtf8(std::u16string_view text);

template <class T> std::string toString(const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
        return text;
    } else if constexpr (std::is_same_v<T, QString>) {
        return '"' + value.toStdString() + '"';
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return '"' + value.toStdString() + '"';
    } else if constexpr (std::is_same_v<T, QChar>) {
        return '\'' + toUtf8(std::u16string(1, value.unicode())) + '\'';
    } else {
        return "(not printable)";
    }
}

// Qt Test compares floating-point values fuzzily, and takes two NaNs or two like infinities as equal.
template <class A, class E> bool equal(const A& actual, const E& expected)
{
    if constexpr (std::is_floating_point_v<A> && std::is_floating_point_v<E>) {
        if (std::isnan(actual) || std::isnan(expected))
            return std::isnan(actual) && std::isnan(expected);
        if (actual == expected)
            return true;
        if (std::isinf(actual) || std::isinf(expected) || actual == 0 || expected == 0)
            return false;
        return std::fabs(actual - expected) * 1e12 <= std::fmin(std::fabs(actual), std::fabs(expected));
    } else {
        return actual == expected;
    }
}

template <class A, class E>
bool compare(const A& actual, const E& expected, const char* actualExpression, const char* expectedExpression,
             const char* file, int line)
{
    if (equal(actual, expected))
        return true;
    return compareFailed(toString(actual), toString(expected), actualExpression, expectedExpression, file,
                         line);
}

// The data table of the function being run.
void addColumn(const char* name, const std::type_info& type);
const std::any& cell(const char* name, const std::type_info& type);

class Row
{
public:
    template <class T> Row& operator<<(const T& value)
    {
        append(typeid(std::decay_t<T>), std::any(value));
        return *this;
    }

private:
    void append(const std::type_info& type, std::any value);
};

Row& newRow(const char* tag);

template <class T> T fetch(const char* name)
{
    return *std::any_cast<T>(&cell(name, typeid(T)));
}

} // namespace minitest

namespace QTest {
template <class T> void addColumn(const char* name)
{
    minitest::addColumn(name, typeid(T));
}

inline minitest::Row& newRow(const char* tag)
{
    return minitest::newRow(tag);
}
} // namespace QTest

#define QFETCH(Type, name) Type name = minitest::fetch<Type>(#name)

#define QVERIFY(statement)                                                                                   \
    do {                                                                                                     \
        if (!minitest::verify(static_cast<bool>(statement), #statement, nullptr, __FILE__, __LINE__))        \
            return;                                                                                          \
    } while (false)

#define QVERIFY2(statement, description)                                                                     \
    do {                                                                                                     \
        if (!(statement)) {                                                                                  \
            minitest::verify(false, #statement, (description), __FILE__, __LINE__);                          \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)

#define QCOMPARE(actual, expected)                                                                           \
    do {                                                                                                     \
        if (!minitest::compare(actual, expected, #actual, #expected, __FILE__, __LINE__))                    \
            return;                                                                                          \
    } while (false)

#define QFAIL(message)                                                                                       \
    do {                                                                                                     \
        minitest::fail(message, __FILE__, __LINE__);                                                         \
        return;                                                                                              \
    } while (false)

#define QVERIFY_THROWS_EXCEPTION(exceptiontype, ...)                                                         \
    do {                                                                                                     \
        bool minitestCaught = false;                                                                         \
        try {                                                                                                \
            try {                                                                                            \
                __VA_ARGS__;                                                                                 \
            } catch (const exceptiontype&) {                                                                 \
                minitestCaught = true;                                                                       \
            }                                                                                                \
        } catch (...) {                                                                                      \
            minitest::fail("Expected exception of type " #exceptiontype                                      \
                           " to be thrown but an exception of another type was thrown",                      \
                           __FILE__, __LINE__);                                                              \
            return;                                                                                          \
        }                                                                                                    \
        if (!minitestCaught) {                                                                               \
            minitest::fail("Expected exception of type " #exceptiontype                                      \
                           " to be thrown but no exception caught",                                          \
                           __FILE__, __LINE__);                                                              \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)

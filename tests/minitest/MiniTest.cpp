// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MiniTest.h"

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <utility>

namespace minitest {

namespace {

// The pointer to type_info is compared with the type of every value appended to the column and of
// every fetch from it.
struct Column
{
    std::string name;
    const std::type_info* type;
};

struct DataRow
{
    // The cells are in column order, filled one at a time by Row::append.
    std::string tag;
    std::vector<std::any> cells;
};

// Where a data table is misused, Qt Test stops the whole program; here the function fails, loudly.
struct TableError : std::logic_error
{
    using std::logic_error::logic_error;
};

// What is being run now.
struct Current
{
    std::string className;
    std::string function;
    std::string tag;
    bool failed = false;
    std::vector<Column> columns;
    std::vector<DataRow> rows;
    // Null while a function without a data table runs, or outside any row.
    const DataRow* row = nullptr;
};

// One state shared by run, the table functions and every check, so the checks need no handle to
// the running test.
Current current;

std::string where()
{
    // For example "Foo::bar(row1)", or "Foo::bar()" when there is no row.
    return current.className + "::" + current.function + "(" + current.tag + ")";
}

void report(const char* kind, const std::string& message)
{
    // The space appears only when there is a message; the flush keeps printed lines if the process
    // later dies.
    std::printf("%s: %s%s%s\n", kind, where().c_str(), message.empty() ? "" : " ", message.c_str());
    std::fflush(stdout);
}

void recordFailure(const std::string& message, const char* file, int line)
{
    current.failed = true;
    report("FAIL!  ", message);
    // A null file, as guarded passes, prints no location line.
    if (file)
        std::printf("   Loc: [%s(%d)]\n", file, line);
}

std::size_t columnIndex(const char* name)
{
    // Linear search; with duplicate column names the first one wins. An unknown name throws, which
    // guarded turns into a failure.
    for (std::size_t i = 0; i < current.columns.size(); ++i) {
        if (current.columns[i].name == name)
            return i;
    }
    throw TableError(std::string("no column named \"") + name + "\"");
}

// Calls one slot; an exception that escapes it is a failure of that slot, as in Qt Test.
void guarded(const std::function<void()>& call)
{
    // TableError is caught first because it derives from std::logic_error and would otherwise be
    // reported as an ordinary exception.
    try {
        call();
    } catch (const TableError& error) {
        recordFailure(std::string("data table: ") + error.what(), nullptr, 0);
    } catch (const std::exception& error) {
        recordFailure(std::string("Caught unhandled exception: ") + error.what(), nullptr, 0);
    } catch (...) {
        recordFailure("Caught unhandled exception", nullptr, 0);
    }
}

} // namespace

void addColumn(const char* name, const std::type_info& type)
{
    // Duplicates are not rejected here; columnIndex always finds the first.
    current.columns.push_back({name, &type});
}

Row& newRow(const char* tag)
{
    // Row carries no state of its own: every call returns the same object, and its appends go to
    // the last row pushed here.
    static Row row;
    if (current.columns.empty())
        throw TableError("a row before any column");
    current.rows.push_back({tag, {}});
    return row;
}

void Row::append(const std::type_info& type, std::any value)
{
    if (current.rows.empty())
        throw TableError("data before any row");
    std::vector<std::any>& cells = current.rows.back().cells;
    // Checks count and type, in column order, before storing: with columns int a and double b, a
    // row given 1 and then 2 fails on the second value because int is not double.
    if (cells.size() >= current.columns.size())
        throw TableError("more data than columns in row \"" + current.rows.back().tag + "\"");
    if (type != *current.columns[cells.size()].type)
        throw TableError("data type mismatch for column \"" + current.columns[cells.size()].name +
                         "\" in row \"" + current.rows.back().tag + "\"");
    cells.push_back(std::move(value));
}

const std::any& cell(const char* name, const std::type_info& type)
{
    if (!current.row)
        throw TableError(std::string("QFETCH(") + name + ") in a function without data");
    const std::size_t i = columnIndex(name);
    if (type != *current.columns[i].type)
        throw TableError(std::string("requested type does not match the type of column \"") + name + "\"");
    // The type is checked before presence, so a row with too few cells fails only when one of its
    // missing columns is fetched.
    if (i >= current.row->cells.size())
        throw TableError(std::string("no data for column \"") + name + "\"");
    return current.row->cells[i];
}

bool verify(bool passed, const char* statement, const char* description, const char* file, int line)
{
    if (passed)
        return true;
    // A null description still prints the parentheses, empty.
    recordFailure(std::string("'") + statement + "' returned FALSE. (" + (description ? description : "") +
                      ")",
                  file, line);
    return false;
}

void fail(const char* message, const char* file, int line)
{
    recordFailure(message, file, line);
}

bool compareFailed(const std::string& actual, const std::string& expected, const char* actualExpression,
                   const char* expectedExpression, const char* file, int line)
{
    recordFailure(std::string("Compared values are not the same\n   Actual   (") + actualExpression +
                      "): " + actual + "\n   Expected (" + expectedExpression + "): " + expected,
                  file, line);
    // Always false, so compare can return its result directly.
    return false;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600, written below as four bytes.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // A surrogate without its partner becomes U+FFFD.
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

int run(const char* className, const std::vector<TestFunction>& functions, int argc, char** argv)
{
    current.className = className;
    std::map<std::string, const TestFunction*> byName;
    for (const TestFunction& function : functions)
        byName[function.name] = &function;
    const auto find = [&byName](const std::string& name) -> const TestFunction* {
        const auto found = byName.find(name);
        return found == byName.end() ? nullptr : found->second;
    };
    const auto isTest = [](const std::string& name) {
        // Excludes the four fixtures and every name ending in _data; the size test means a
        // function named exactly "_data" still counts as a test.
        return name != "initTestCase" && name != "cleanupTestCase" && name != "init" && name != "cleanup" &&
               !(name.size() > 5 && name.compare(name.size() - 5, 5, "_data") == 0);
    };

    // Which functions, and which of their rows, to run: all, or those named as "function[:row]".
    struct Selected
    {
        const TestFunction* function;
        std::string tag;
        bool anyTag;
    };
    std::vector<Selected> selected;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t colon = argument.find(':');
        const std::string name = argument.substr(0, colon);
        const TestFunction* function = find(name);
        // An unknown name or a non-test name ends the run with status 1 before anything has run.
        if (!function || !isTest(name)) {
            std::printf("Unknown test function: '%s'.\n", argument.c_str());
            return 1;
        }
        // Text after the colon selects one row; "name:" asks for the row with the empty tag, not
        // all rows.
        selected.push_back({function, colon == std::string::npos ? std::string() : argument.substr(colon + 1),
                            colon == std::string::npos});
    }
    // Without arguments every test runs, in the order given.
    if (selected.empty()) {
        for (const TestFunction& function : functions) {
            if (isTest(function.name))
                selected.push_back({&function, {}, true});
        }
    }

    int passed = 0;
    int failed = 0;
    // Qt Test counts the set-up and the tear-down of the class as functions of their own, present or not.
    const auto runAlone = [&](const char* name) {
        current.function = name;
        current.tag.clear();
        current.row = nullptr;
        current.failed = false;
        // A fixture that is not defined still counts as passed.
        if (const TestFunction* function = find(name))
            guarded(function->call);
        if (current.failed) {
            ++failed;
        } else {
            ++passed;
            report("PASS   ", {});
        }
        return !current.failed;
    };
    const TestFunction* init = find("init");
    const TestFunction* cleanup = find("cleanup");

    std::printf("********* Start testing of %s *********\n", className);
    // When initTestCase fails no test runs, but cleanupTestCase still does.
    if (runAlone("initTestCase")) {
        for (const Selected& choice : selected) {
            current.function = choice.function->name;
            current.tag.clear();
            current.row = nullptr;
            // The table is cleared for each selected function, so its _data function builds it
            // afresh; a failed _data counts one failure and skips the function.
            current.columns.clear();
            current.rows.clear();
            current.failed = false;
            if (const TestFunction* data = find(current.function + "_data")) {
                guarded(data->call);
                if (current.failed) {
                    ++failed;
                    continue;
                }
            }
            // A function without a table runs once, with no row.
            std::vector<const DataRow*> rows;
            // A table with columns but no rows yields no rows at all, so the function runs neither
            // as passed nor as failed unless a row was named.
            if (current.rows.empty() && current.columns.empty()) {
                rows.push_back(nullptr);
            } else {
                for (const DataRow& row : current.rows) {
                    if (choice.anyTag || row.tag == choice.tag)
                        rows.push_back(&row);
                }
            }
            // A named row that matches nothing is one failure.
            if (rows.empty() && !choice.anyTag) {
                current.failed = true;
                report("FAIL!  ",
                       "Unknown testdata for function " + current.function + "(): '" + choice.tag + "'.");
                ++failed;
                continue;
            }
            for (const DataRow* row : rows) {
                current.row = row;
                current.tag = row ? row->tag : std::string();
                current.failed = false;
                // init, the function and cleanup share one failed flag, so each row counts as at
                // most one failure; a failed init skips the function but cleanup still runs.
                if (init)
                    guarded(init->call);
                if (!current.failed)
                    guarded(choice.function->call);
                if (cleanup)
                    guarded(cleanup->call);
                if (current.failed) {
                    ++failed;
                } else {
                    ++passed;
                    report("PASS   ", {});
                }
            }
        }
    }
    runAlone("cleanupTestCase");
    std::printf("Totals: %d passed, %d failed, 0 skipped\n", passed, failed);
    std::printf("********* Finished testing of %s *********\n", className);
    std::fflush(stdout);
    // The exit status is the number of failures, capped at 127.
    return failed < 127 ? failed : 127;
}

} // namespace minitest

QString QString::fromUtf16(const char16_t* text, qsizetype size)
{
    QString result;
    // Copies exactly size code units, so the text needs no terminator.
    result.text_.assign(text, static_cast<std::size_t>(size));
    return result;
}

QString QString::fromLatin1(const char* text)
{
    QString result;
    for (; *text; ++text)
        result.text_.push_back(static_cast<unsigned char>(*text));
    return result;
}

QString QString::fromUtf8(const char* text)
{
    QString result;
    std::u16string& out = result.text_;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const unsigned lead = *p;
        int length = 0;
        char32_t code = 0;
        // least is the smallest code point that sequence length may carry, so an overlong form
        // such as C0 80, which decodes to 0, is below 0x80 and becomes U+FFFD.
        char32_t least = 0;
        if (lead < 0x80) {
            out.push_back(static_cast<char16_t>(lead));
            ++p;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        } else {
            // A stray continuation byte or a lead of F8 and above is replaced on its own and
            // decoding goes on at the next byte.
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        int i = 1;
        // A NUL is no continuation byte, so this never reads past the end.
        for (; i < length && (p[i] & 0xC0) == 0x80; ++i)
            code = code << 6 | (p[i] & 0x3F);
        // A truncated sequence consumes only its valid continuation bytes, so the byte that broke
        // it is decoded afresh.
        p += i;
        if (i < length || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(0xFFFD);
        } else if (code >= 0x10000) {
            // Above the basic plane the code point is split into a surrogate pair: 0x1F600 gives
            // D83D DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
    }
    return result;
}

qsizetype QString::indexOf(QChar c) const
{
    const std::size_t found = text_.find(c.unicode());
    // -1 when the character does not occur.
    return found == std::u16string::npos ? -1 : static_cast<qsizetype>(found);
}

QString QString::chopped(qsizetype n) const
{
    QString result;
    // n must not exceed the size; chopping the whole size leaves an empty string.
    result.text_ = text_.substr(0, text_.size() - static_cast<std::size_t>(n));
    return result;
}

QString& QString::insert(qsizetype position, const QString& text)
{
    text_.insert(static_cast<std::size_t>(position), text.text_);
    return *this;
}

std::string QString::toStdString() const
{
    return minitest::toUtf8(text_);
}

QString& QString::operator+=(const QString& other)
{
    text_ += other.text_;
    return *this;
}

QByteArray QByteArray::fromStdString(const std::string& bytes)
{
    QByteArray result;
    result.bytes_ = bytes;
    return result;
}

void qInfo(const char* format, ...)
{
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts the message to 1023 bytes plus the terminator.
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    // The message is tagged with the current function and row, like the test results.
    minitest::report("QINFO  ", message);
}

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Holds numberToText to its rule for every finite double: the text's form, its digits against the C
// library's printf rounded as the rule says, and a reading back that shows the same text again.

#include "FuzzText.h"

#include "model/Exceptions.h"
#include "model/NumberFormat.h"

#include <cmath>
#include <cstring>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace {

// The number as 0.d1d2... × 10^exponent: 123.45 is digits "12345" with exponent 3, and 0.00123 is
// "123" with exponent -2.
struct Shown
{
    bool negative = false;
    std::string digits; // significant digits, without leading or trailing zeros
    int exponent = 0;   // the number is 0.d1d2... * 10^exponent
};

// Any code unit of 128 or above is a finding, and `where` names the input.
std::string toAscii(std::u16string_view text, const std::string& where)
{
    std::string ascii;
    for (const char16_t c : text) {
        if (c >= 128)
            fuzzFailure(where + ": the text has a character outside ASCII");
        ascii += static_cast<char>(c);
    }
    return ascii;
}

// Counts the ASCII digits starting at `from`: 0 when there are none or `from` is at the end.
std::size_t digitRun(const std::string& text, std::size_t from)
{
    std::size_t to = from;
    while (to < text.size() && text[to] >= '0' && text[to] <= '9')
        ++to;
    return to - from;
}

// Checks the text's form and takes its number apart; a text out of form is a finding.
Shown parseShown(const std::string& text, const std::string& where)
{
    // fuzzFailure aborts, so every check below may rely on the checks before it having passed.
    const auto fail = [&](const char* why) {
        fuzzFailure(where + ": \"" + text + "\" " + why);
    };
    Shown shown;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        shown.negative = true;
        ++i;
    }
    const std::string whole = text.substr(i, digitRun(text, i));
    i += whole.size();
    if (whole.empty())
        fail("has no digit before the separator");
    std::string fraction;
    // Only '.' is accepted, because the text checked here is always the one made with '.'.
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = text.substr(i, digitRun(text, i));
        i += fraction.size();
        if (fraction.empty() || fraction.back() == '0')
            fail("has an empty fraction or one ending in 0");
    }
    const bool scientific = i < text.size() && text[i] == 'E';
    int exponent = 0;
    if (scientific) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (negativeExponent)
            ++i;
        const std::string digits = text.substr(i, digitRun(text, i));
        i += digits.size();
        // The exponent has no leading zero and at most three digits: "E-5" passes, and "E05" and
        // "E1000" fail.
        if (digits.empty() || digits.front() == '0' || digits.size() > 3)
            fail("has a malformed exponent");
        exponent = std::stoi(digits) * (negativeExponent ? -1 : 1);
    }
    if (i != text.size())
        fail("has characters after the number");

    if (scientific) {
        if (whole.size() != 1 || whole == "0")
            fail("does not start with one non-zero digit before the exponent");
        // d.ddd E n is 0.dddd × 10^(n + 1), so 1.5E20 has exponent 21.
        shown.exponent = exponent + 1;
    } else if (whole == "0") {
        if (fraction.empty())
            fail("shows a non-zero number as 0");
        // The fraction is non-empty and does not end in 0, so a non-zero digit exists: "00123"
        // gives -2.
        shown.exponent = -static_cast<int>(fraction.find_first_not_of('0'));
    } else {
        if (whole.front() == '0')
            fail("has a leading zero");
        shown.exponent = static_cast<int>(whole.size());
    }
    // Exponents -3 to 15 cover magnitudes from 0.0001 up to below 10^15.
    const bool plainRange = shown.exponent >= -3 && shown.exponent <= 15;
    // Each text must use the one form its exponent calls for: plain inside the range, scientific
    // outside it.
    if (scientific == plainRange)
        fail(scientific ? "uses an exponent in the plain range" : "is plain outside the plain range");

    shown.digits = whole + fraction;
    // Leading zeros come off "000123" and trailing ones off "1500", leaving "123" and "15".
    shown.digits.erase(0, shown.digits.find_first_not_of('0'));
    shown.digits.erase(shown.digits.find_last_not_of('0') + 1);
    if (shown.digits.size() > 15)
        fail("has more than 15 significant digits");
    return shown;
}

// The rule worked out from printf's correctly rounded 18 digits: the 16th decides, a half rounding up.
Shown expectedDigits(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
    // "%.17e" prints d.ddd...e±XX with 18 significant digits. buffer[0] is the first digit, buffer
    // + 2 skips the point, and the exponent is raised by one for the 0.ddd form.
    std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    // Only the 16th digit decides, so a 16th digit of exactly 5 rounds up whatever the 17th and
    // 18th are.
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up) {
        int i = 14;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        // All fifteen digits were 9, so the number rounds up to 1 followed by zeros at the next
        // power of ten; those zeros come off below.
        if (i < 0) {
            digits = "1" + digits;
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    // Trailing zeros come off, to match parseShown's digits.
    digits.erase(digits.find_last_not_of('0') + 1);
    return {value < 0, digits, exponent};
}

// Replaces non-ASCII with '?' so that the text can go into a message; toAscii would abort instead.
std::string shownText(double value, char16_t separator)
{
    const std::u16string text = numberToText(value, separator);
    std::string ascii;
    for (const char16_t c : text)
        ascii += c < 128 ? static_cast<char>(c) : '?';
    return ascii;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Reads the first 8 bytes as a double; shorter inputs, NaN and infinities are passed over.
    if (size < sizeof(double))
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value))
        return 0;
    char where[64];
    // "%a" gives the exact bits of the double, so a finding names the very value.
    std::snprintf(where, sizeof where, "%a (%.17g)", value, value);

    const std::u16string text16 = numberToText(value, u'.');
    const std::string text = toAscii(text16, where);
    // With ',' the text must be the same, with each '.' swapped for ','.
    std::string withComma = text;
    for (char& c : withComma)
        c = c == '.' ? ',' : c;
    if (shownText(value, u',') != withComma)
        fuzzFailure(std::string(where) + ": with ',' shows \"" + shownText(value, u',') + "\", not \"" +
                    withComma + "\"");

    // This branch covers -0 as well, which compares equal to 0; parseShown would reject a plain
    // "0".
    if (value == 0) {
        if (text != "0")
            fuzzFailure(std::string(where) + ": zero shows as \"" + text + "\"");
        return 0;
    }

    const Shown shown = parseShown(text, where);
    const Shown expected = expectedDigits(value);
    if (shown.negative != expected.negative || shown.digits != expected.digits ||
        shown.exponent != expected.exponent)
        fuzzFailure(std::string(where) + ": shows \"" + text + "\", expected 0." + expected.digits + "E" +
                    std::to_string(expected.exponent));

    // The largest few doubles show as a number beyond the largest double, which cannot be read back.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // Read with the C locale, so that '.' is the decimal point whatever the process's locale is; a
    // text beyond the largest double must make textToNumber throw EOverflow.
    if (std::isinf(strtod_l(text.c_str(), nullptr, cLocale))) {
        try {
            textToNumber(text16, u'.');
            fuzzFailure(std::string(where) + ": \"" + text + "\" is beyond the largest double, yet it reads");
        } catch (const EOverflow&) {
        }
        return 0;
    }
    try {
        // The value read back need not be the original, only one that shows as the same text.
        const double back = textToNumber(text16, u'.');
        if (numberToText(back, u'.') != text16)
            fuzzFailure(std::string(where) + ": \"" + text + "\" reads back as a number shown as \"" +
                        shownText(back, u'.') + "\"");
    } catch (const std::exception& error) {
        // Any std::exception here, EOverflow included, is a finding, since this text lies within
        // the double range.
        fuzzFailure(std::string(where) + ": \"" + text + "\" does not read back: " + error.what());
    }
    return 0;
}

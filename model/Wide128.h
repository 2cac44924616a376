// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bit>
#include <cstdint>

// The unsigned 128-bit integer the software arithmetic works in. GCC and Clang have one on every 64-bit
// target; elsewhere (MSVC), or when TOLVANE_PORTABLE_WIDE asks for it so the path stays tested, a small
// two-word type does the few operations needed. It is slower, which matters nowhere: a transfer is a
// handful of operations.

#if defined(__SIZEOF_INT128__) && !(defined(TOLVANE_PORTABLE_WIDE) && TOLVANE_PORTABLE_WIDE)
#define TOLVANE_BUILTIN_WIDE128 1

// __extension__ keeps GCC and Clang quiet under -pedantic about the non-standard __int128 type.
__extension__ typedef unsigned __int128 Wide128;

// highWord and lowWord read the two halves the same way in both branches, so callers never depend
// on which representation was chosen.
inline std::uint64_t highWord(Wide128 value)
{
    return static_cast<std::uint64_t>(value >> 64);
}

inline std::uint64_t lowWord(Wide128 value)
{
    return static_cast<std::uint64_t>(value);
}

#else
#define TOLVANE_BUILTIN_WIDE128 0

// Two 64-bit words, high first; every operation below wraps modulo 2^128, as the built-in unsigned
// type does.
class Wide128
{
public:
    constexpr Wide128() = default;
    // Implicit, so plain 64-bit values and literals mix into expressions as they do with the
    // built-in type.
    constexpr Wide128(std::uint64_t low) : low_(low) {} // NOLINT: converts like the built-in type
    constexpr Wide128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

    // Keeps only the low word, as a static_cast of the built-in type truncates.
    constexpr explicit operator std::uint64_t() const { return low_; }
    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }

    friend constexpr bool operator==(Wide128 a, Wide128 b) = default;
    friend constexpr bool operator<(Wide128 a, Wide128 b)
    {
        return a.high_ != b.high_ ? a.high_ < b.high_ : a.low_ < b.low_;
    }
    friend constexpr bool operator>(Wide128 a, Wide128 b) { return b < a; }
    friend constexpr bool operator<=(Wide128 a, Wide128 b) { return !(b < a); }
    friend constexpr bool operator>=(Wide128 a, Wide128 b) { return !(a < b); }

    friend constexpr Wide128 operator+(Wide128 a, Wide128 b)
    {
        // The low sum wrapped exactly when it came out smaller than an addend: 2^64-1 plus 1 gives
        // 0, which is below 2^64-1, so one is carried into the high word.
        const std::uint64_t low = a.low_ + b.low_;
        return {a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low};
    }
    friend constexpr Wide128 operator-(Wide128 a, Wide128 b)
    {
        // A borrow is taken from the high word whenever the low word of a is below that of b.
        return {a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_};
    }
    friend constexpr Wide128 operator&(Wide128 a, Wide128 b) { return {a.high_ & b.high_, a.low_ & b.low_}; }
    friend constexpr Wide128 operator|(Wide128 a, Wide128 b) { return {a.high_ | b.high_, a.low_ | b.low_}; }

    friend constexpr Wide128 operator<<(Wide128 a, int shift)
    {
        // Shift 0 is returned as is because the general case would shift a word by 64 - 0 = 64
        // bits, which C++ leaves undefined; shifts must lie in 0..127.
        if (shift == 0)
            return a;
        // From 64 bits on, the low word moves whole into the high word and only the rest of the
        // shift applies to it.
        if (shift >= 64)
            return {a.low_ << (shift - 64), 0};
        return {(a.high_ << shift) | (a.low_ >> (64 - shift)), a.low_ << shift};
    }
    friend constexpr Wide128 operator>>(Wide128 a, int shift)
    {
        if (shift == 0)
            return a;
        // Mirror of the left shift: the high word drops into the low word and the high word
        // becomes zero.
        if (shift >= 64)
            return {0, a.high_ >> (shift - 64)};
        return {a.high_ >> shift, (a.low_ >> shift) | (a.high_ << (64 - shift))};
    }

    // Only ever 64 x 64 bits here, so the product always fits.
    friend constexpr Wide128 operator*(Wide128 a, Wide128 b)
    {
        const std::uint64_t mask = 0xffffffff;
        const std::uint64_t a0 = a.low_ & mask, a1 = a.low_ >> 32, b0 = b.low_ & mask, b1 = b.low_ >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        // Each 32 x 32 partial product fits in 64 bits, and middle is a sum of three 32-bit
        // values, so it cannot wrap; its upper half is the carry into the high word.
        const std::uint64_t middle = (p00 >> 32) + (p01 & mask) + (p10 & mask);
        const std::uint64_t low = (middle << 32) | (p00 & mask);
        const std::uint64_t high =
            p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32) + a.high_ * b.low_ + a.low_ * b.high_;
        return {high, low};
    }

    // Schoolbook, a bit at a time.
    static constexpr void divide(Wide128 dividend, Wide128 divisor, Wide128& quotient, Wide128& remainder)
    {
        quotient = 0;
        remainder = 0;
        // Restoring division from bit 127 down: each step brings in one dividend bit and subtracts
        // the divisor when it fits, which sets that quotient bit.
        for (int bit = 127; bit >= 0; --bit) {
            remainder = (remainder << 1) | ((dividend >> bit) & Wide128(1));
            if (remainder >= divisor) {
                remainder = remainder - divisor;
                quotient = quotient | (Wide128(1) << bit);
            }
        }
    }
    // The division and remainder operators each run the full 128-step loop on their own.
    friend constexpr Wide128 operator/(Wide128 a, Wide128 b)
    {
        Wide128 quotient, remainder;
        divide(a, b, quotient, remainder);
        return quotient;
    }
    friend constexpr Wide128 operator%(Wide128 a, Wide128 b)
    {
        Wide128 quotient, remainder;
        divide(a, b, quotient, remainder);
        return remainder;
    }

    // The compound forms simply reassign the result of the binary operators.
    constexpr Wide128& operator<<=(int shift) { return *this = *this << shift; }
    constexpr Wide128& operator-=(Wide128 b) { return *this = *this - b; }
    constexpr Wide128& operator|=(Wide128 b) { return *this = *this | b; }

private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

inline std::uint64_t highWord(Wide128 value)
{
    return value.high();
}

inline std::uint64_t lowWord(Wide128 value)
{
    return value.low();
}

#endif

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/MixCases.h"

#include <gmpxx.h>

// A second, independent account of one transfer, in exact rational arithmetic: every operation is
// carried out exactly, then rounded to a 64-bit significand, then to double, with nothing borrowed from
// the hardware but the final, exactly representable double. The tests hold the real model against it
// state by state.
namespace exactmix {

// Faithful is the arithmetic the program promises. The other two are the shortcuts a port is most
// likely to take; the differential test shows that it would notice either of them.
enum class Arithmetic
{
    Faithful,
    SumRoundedToDouble, // the mixture's total stored as a double before the division
    PlainDouble,        // every result rounded straight to double, no 64-bit step
};

Outcome transfer(const MixCase& mixCase, Arithmetic arithmetic = Arithmetic::Faithful);

// Rounding of exact values. The value rounded to nearest, ties to even, with a significand of `bits`
// bits and an unbounded exponent.
mpq_class roundToSignificand(const mpq_class& value, int bits);

// The nearest double, ties to even, subnormals included; a nonzero value too small for a subnormal
// becomes a zero of its sign. False when the magnitude rounds beyond the largest finite double.
bool roundToDouble(const mpq_class& value, double& result);

} // namespace exactmix

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/MixCases.h"

#include "model/Exceptions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace exactmix {

namespace {

std::string formatDouble(double value)
{
    char text[64];
    // %.17g prints enough digits to tell any two doubles apart and %a the exact binary value, so a
    // failure message shows the bits that differ.
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

std::string describeState(const MixState& state)
{
    return "spoon " + formatDouble(state.spoonVolume) + ", baijiu cup " +
           formatDouble(state.baijiuInBaijiuCup) + " / " + formatDouble(state.redInBaijiuCup) + ", red cup " +
           formatDouble(state.baijiuInRedCup) + " / " + formatDouble(state.redInRedCup) + ", step " +
           std::to_string(state.stepCount);
}

bool sameBits(double a, double b)
{
    // Compares bit patterns, not values, so 0.0 and -0.0 differ and a NaN matches a NaN with the
    // same bits.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

Branch branchOf(const MixCase& mixCase)
{
    const MixState& s = mixCase.state;
    const bool intoRed = mixCase.direction == Direction::IntoRedCup;
    const double sb = intoRed ? s.baijiuInBaijiuCup : s.baijiuInRedCup;
    const double sr = intoRed ? s.redInBaijiuCup : s.redInRedCup;
    // The tests on sr and then sb, in this order, are those of transferBetween in
    // ExactMixModel.cpp, so a source cup holding zero of both counts as PureBaijiu; -0.0 == 0
    // makes a negative zero count as zero.
    if (sr == 0)
        return Branch::PureBaijiu;
    if (sb == 0)
        return Branch::PureRed;
    return Branch::Mixed;
}

Outcome observe(const MixCase& mixCase)
{
    return observe(mixCase, &spoonIntoRedCup, &spoonIntoBaijiuCup);
}

Outcome observe(const MixCase& mixCase, TransferFunction intoRedCup, TransferFunction intoBaijiuCup)
{
    Outcome outcome{mixCase.state, Failure::None};
    // Only EZeroDivide and EOverflow become a Failure; any other exception leaves this function.
    // On a failure the state is whatever the transfer function left in outcome.state.
    try {
        (mixCase.direction == Direction::IntoRedCup ? intoRedCup : intoBaijiuCup)(outcome.state);
    } catch (const EZeroDivide&) {
        outcome.failure = Failure::ZeroDivide;
    } catch (const EOverflow&) {
        outcome.failure = Failure::Overflow;
    }
    return outcome;
}

bool identical(const Outcome& a, const Outcome& b)
{
    return sameBits(a.state.spoonVolume, b.state.spoonVolume) &&
           sameBits(a.state.baijiuInBaijiuCup, b.state.baijiuInBaijiuCup) &&
           sameBits(a.state.redInBaijiuCup, b.state.redInBaijiuCup) &&
           sameBits(a.state.baijiuInRedCup, b.state.baijiuInRedCup) &&
           sameBits(a.state.redInRedCup, b.state.redInRedCup) && a.state.stepCount == b.state.stepCount &&
           a.failure == b.failure;
}

std::string describe(const MixCase& mixCase)
{
    return std::string(mixCase.direction == Direction::IntoRedCup ? "into red cup" : "into baijiu cup") +
           " from " + describeState(mixCase.state);
}

std::string describe(const Outcome& outcome)
{
    static const char* const failures[] = {"no failure", "division by zero", "overflow"};
    // The text is chosen by Failure's numeric value, so this array needs one entry per value, in
    // the same order.
    return std::string(failures[static_cast<int>(outcome.failure)]) + ", " + describeState(outcome.state);
}

// bound must not be zero; the result lies in [0, bound).
std::uint64_t MixCaseGenerator::below(std::uint64_t bound)
{
    // Plain modulo: the bounds are tiny, and unlike the standard distributions it gives the same
    // sequence with every standard library.
    return random_() % bound;
}

double MixCaseGenerator::withRandomSignificand(int exponent)
{
    // Clamping to the normal range keeps the biased exponent between 1 and 2046, so the result is
    // a finite, normal, positive double; exponent 0, for example, gives a biased 1023 and a value
    // in [1, 2).
    exponent = std::clamp(exponent, -1022, 1023);
    const std::uint64_t fraction = random_() >> 12;
    const auto biased = static_cast<std::uint64_t>(exponent + 1023);
    return std::bit_cast<double>(biased << 52 | fraction);
}

double MixCaseGenerator::volume()
{
    const bool negative = chance(30);
    double magnitude = 0;
    const std::uint64_t kind = below(100);
    // kind picks a bucket with these shares out of 100: 14 typed decimals such as 125 / 100 =
    // 1.25, 6 zero, 25 exponents -10 to 10, 12 near the largest double, 8 just above the smallest
    // normal, 10 subnormal, and the rest any normal exponent. The subnormal's fraction is shifted
    // right by 0 to 51 bits and can be zero.
    if (kind < 14) {
        // What a person types: a few digits with a decimal point somewhere.
        static const double powersOfTen[] = {1, 10, 100, 1000};
        magnitude = static_cast<double>(below(1001)) / powersOfTen[below(4)];
    } else if (kind < 20) {
        magnitude = 0;
    } else if (kind < 45) {
        magnitude = withRandomSignificand(static_cast<int>(below(21)) - 10);
    } else if (kind < 57) {
        magnitude = withRandomSignificand(1015 + static_cast<int>(below(9)));
    } else if (kind < 65) {
        magnitude = withRandomSignificand(-1022 + static_cast<int>(below(30)));
    } else if (kind < 75) {
        // Subnormal: an exponent field of zero and a fraction of random length.
        magnitude = std::bit_cast<double>((random_() >> 12) >> below(52));
    } else {
        magnitude = withRandomSignificand(static_cast<int>(below(2046)) - 1022);
    }
    // A zero magnitude drawn as negative becomes -0.0 here.
    return negative ? -magnitude : magnitude;
}

// The red wine of a source cup whose baijiu is given.
double MixCaseGenerator::partnerOf(double baijiu)
{
    const std::uint64_t kind = below(100);
    // 15 in 100 draws give a signed zero, which sends the transfer down its pure-baijiu path.
    if (kind < 15)
        return chance(50) ? 0.0 : -0.0;
    if (baijiu != 0 && std::isfinite(baijiu)) {
        if (kind < 23)
            return -baijiu;
        if (kind < 28) {
            // Nearly cancelling: the total is a few units in the last place of either.
            double partner = -baijiu;
            // Stepping toward 0 shrinks the partner's magnitude and stepping toward twice it grows
            // it, so the total lands on either side of zero.
            const double away = chance(50) ? 0.0 : 2 * partner;
            for (std::uint64_t i = 1 + below(4); i > 0; --i)
                partner = std::nextafter(partner, away);
            return partner;
        }
        if (kind < 70) {
            // Similar size, different exponent: the exact total needs a few bits more than a double,
            // which the 64-bit total keeps and a double total would round away.
            const int exponent = std::ilogb(baijiu) + static_cast<int>(below(23)) - 11;
            // Below the smallest normal exponent a random subnormal is used instead, since
            // withRandomSignificand() would clamp the exponent.
            const double partner =
                exponent < -1022 ? std::bit_cast<double>(random_() >> 12) : withRandomSignificand(exponent);
            const bool sameSign = chance(80);
            // 80 in 100 draws give the partner baijiu's sign: for a negative baijiu with sameSign
            // true, the magnitude is negated.
            return (baijiu < 0) == sameSign ? -partner : partner;
        }
    }
    // Also reached when baijiu is zero, infinite or NaN, and for every kind of 70 or more.
    return volume();
}

double MixCaseGenerator::spoon(double sourceBaijiu)
{
    const std::uint64_t kind = below(100);
    if (kind < 20) {
        static const double nice[] = {1, 3, 7, 10, 0.1, 0.5, 2.5, 100, 50, 0.01};
        return nice[below(10)];
    }
    if (kind < 25)
        return chance(50) ? 0.0 : -0.0;
    // Exponents 1020 to 1023 give a spoon near the largest double, where a sum with a cup's volume
    // can overflow.
    if (kind < 35)
        return (chance(50) ? 1 : -1) * withRandomSignificand(1020 + static_cast<int>(below(4)));
    // The exponent lies within 3 of the source baijiu's; this is skipped for a zero baijiu, whose
    // ilogb is no usable exponent.
    if (kind < 50 && sourceBaijiu != 0) {
        const int exponent = std::ilogb(sourceBaijiu) + static_cast<int>(below(7)) - 3;
        const double near = withRandomSignificand(exponent);
        return chance(15) ? -near : near;
    }
    return volume();
}

MixCase MixCaseGenerator::next()
{
    MixCase mixCase;
    mixCase.direction = chance(50) ? Direction::IntoRedCup : Direction::IntoBaijiuCup;
    // Now and then everything lies near the largest double, where sums and differences overflow.
    const bool crowded = chance(10);
    const auto huge = [this] {
        return (chance(50) ? 1 : -1) * withRandomSignificand(1021 + static_cast<int>(below(3)));
    };
    // A zero source baijiu comes 10 in 100 times, crowded or not.
    const double sb = chance(10) ? 0.0 : crowded ? huge() : volume();
    const double sr = crowded && chance(50) ? huge() : partnerOf(sb);
    const double tb = crowded ? huge() : volume();
    const double tr = crowded ? huge() : volume();
    MixState& s = mixCase.state;
    s.spoonVolume = crowded ? huge() : spoon(sb);
    s.stepCount = static_cast<std::int32_t>(below(1000));
    // Into the red cup the baijiu cup is the source, so sb and sr fill its volumes and tb and tr
    // the red cup's; the other way round they swap.
    if (mixCase.direction == Direction::IntoRedCup) {
        s.baijiuInBaijiuCup = sb;
        s.redInBaijiuCup = sr;
        s.baijiuInRedCup = tb;
        s.redInRedCup = tr;
    } else {
        s.baijiuInRedCup = sb;
        s.redInRedCup = sr;
        s.baijiuInBaijiuCup = tb;
        s.redInBaijiuCup = tr;
    }
    return mixCase;
}

std::uint64_t seedFromEnvironment(std::uint64_t fallback)
{
    const char* text = std::getenv("TOLVANE_MIX_SEED");
    // Base 0 lets strtoull take decimal, 0x hex or leading-0 octal; an unset or empty variable
    // gives the fallback, and text that is no number gives 0.
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

long long caseCountFromEnvironment(long long fallback)
{
    const char* text = std::getenv("TOLVANE_MIX_CASES");
    // Read the same way as the seed, with strtoll and base 0.
    return text && *text ? std::strtoll(text, nullptr, 0) : fallback;
}

} // namespace exactmix

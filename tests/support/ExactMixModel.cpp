// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ExactMixModel.h"

#include <algorithm>
#include <cmath>

namespace exactmix {

namespace {

// floor(log2(a)) for a > 0.
long floorLog2(const mpq_class& a)
{
    long e = static_cast<long>(mpz_sizeinbase(a.get_num_mpz_t(), 2)) -
             static_cast<long>(mpz_sizeinbase(a.get_den_mpz_t(), 2));
    // Now 2^(e-1) < a < 2^(e+1); a >= 2^e decides between the two.
    mpz_class num = a.get_num();
    mpz_class den = a.get_den();
    if (e >= 0)
        den <<= static_cast<unsigned long>(e);
    else
        num <<= static_cast<unsigned long>(-e);
    if (num < den)
        --e;
    return e;
}

// a > 0 rounded to the nearest multiple of 2^k, ties to the even multiple; returns the multiple.
mpz_class roundToMultipleOfPowerOfTwo(const mpq_class& a, long k)
{
    mpz_class num = a.get_num();
    mpz_class den = a.get_den();
    if (k >= 0)
        den <<= static_cast<unsigned long>(k);
    else
        num <<= static_cast<unsigned long>(-k);
    mpz_class quotient;
    mpz_class remainder;
    mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    remainder <<= 1;
    const int side = cmp(remainder, den);
    if (side > 0 || (side == 0 && mpz_odd_p(quotient.get_mpz_t())))
        ++quotient;
    return quotient;
}

mpq_class timesPowerOfTwo(const mpz_class& multiple, long k)
{
    mpq_class result(multiple);
    if (k >= 0)
        mpq_mul_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<unsigned long>(k));
    else
        mpq_div_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<unsigned long>(-k));
    return result;
}

mpq_class exact(double value)
{
    return mpq_class(value);
}

struct OverflowSignal
{
};

struct ZeroDivideSignal
{
};

// The operations of a transfer on double operands, each result rounded as the chosen arithmetic
// rounds it. A zero result takes its sign the way IEEE arithmetic gives it in round to nearest: an
// exact zero sum is -0 only when both addends are -0, a product's sign is the operands' signs
// combined, and a nonzero result that underflows keeps its own sign.
class Operations
{
public:
    explicit Operations(Arithmetic kind) : kind_(kind) {}

    double store(const mpq_class& value, bool negativeIfZero) const
    {
        if (value == 0)
            return negativeIfZero ? -0.0 : 0.0;
        const mpq_class rounded = kind_ == Arithmetic::PlainDouble ? value : roundToSignificand(value, 64);
        double result = 0;
        if (!roundToDouble(rounded, result))
            throw OverflowSignal{};
        return result;
    }

    double plus(double x, double y) const
    {
        return store(exact(x) + exact(y), std::signbit(x) && std::signbit(y));
    }

    double minus(double x, double y) const
    {
        return store(exact(x) - exact(y), std::signbit(x) && !std::signbit(y));
    }

    double times(double x, double y) const
    {
        return store(exact(x) * exact(y), std::signbit(x) != std::signbit(y));
    }

    // The source's share of baijiu, sb / (sr + sb). Only the faithful arithmetic keeps the total at 64
    // bits into the division.
    double share(double sb, double sr) const
    {
        const mpq_class sum = exact(sr) + exact(sb);
        if (sum == 0)
            throw ZeroDivideSignal{};
        const mpq_class total =
            kind_ == Arithmetic::Faithful ? roundToSignificand(sum, 64) : exact(store(sum, false));
        // sb is not zero here, so neither is the quotient.
        return store(exact(sb) / total, false);
    }

private:
    Arithmetic kind_;
};

void transferBetween(double& sb, double& sr, double& tb, double& tr, double s, const Operations& arithmetic)
{
    if (sr == 0) {
        sb = arithmetic.minus(sb, s);
        tb = arithmetic.plus(s, tb);
    } else if (sb == 0) {
        sr = arithmetic.minus(sr, s);
        tr = arithmetic.plus(s, tr);
    } else {
        const double f = arithmetic.share(sb, sr);
        const double b = arithmetic.times(s, f);
        const double r = arithmetic.minus(s, b);
        sb = arithmetic.minus(sb, b);
        sr = arithmetic.minus(sr, r);
        tb = arithmetic.plus(b, tb);
        tr = arithmetic.plus(r, tr);
    }
}

} // namespace

mpq_class roundToSignificand(const mpq_class& value, int bits)
{
    if (value == 0)
        return value;
    const mpq_class magnitude = abs(value);
    const long k = floorLog2(magnitude) - bits + 1;
    const mpq_class rounded = timesPowerOfTwo(roundToMultipleOfPowerOfTwo(magnitude, k), k);
    return value < 0 ? mpq_class(-rounded) : rounded;
}

bool roundToDouble(const mpq_class& value, double& result)
{
    if (value == 0) {
        result = 0.0;
        return true;
    }
    const mpq_class magnitude = abs(value);
    // 53 significant bits, but never a finer step than the smallest subnormal.
    const long k = std::max(floorLog2(magnitude) - 52, -1074L);
    const mpz_class multiple = roundToMultipleOfPowerOfTwo(magnitude, k);
    // multiple <= 2^53, so it and the power of two below are exact in a double.
    if (multiple != 0 && static_cast<long>(mpz_sizeinbase(multiple.get_mpz_t(), 2)) - 1 + k >= 1024)
        return false;
    const double rounded = std::ldexp(multiple.get_d(), static_cast<int>(k));
    result = value < 0 ? -rounded : rounded;
    return true;
}

Outcome transfer(const MixCase& mixCase, Arithmetic kind)
{
    Outcome outcome{mixCase.state, Failure::None};
    MixState& s = outcome.state;
    const Operations arithmetic(kind);
    try {
        if (mixCase.direction == Direction::IntoRedCup)
            transferBetween(s.baijiuInBaijiuCup, s.redInBaijiuCup, s.baijiuInRedCup, s.redInRedCup,
                            s.spoonVolume, arithmetic);
        else
            transferBetween(s.baijiuInRedCup, s.redInRedCup, s.baijiuInBaijiuCup, s.redInBaijiuCup,
                            s.spoonVolume, arithmetic);
        ++s.stepCount;
    } catch (const ZeroDivideSignal&) {
        outcome.failure = Failure::ZeroDivide;
    } catch (const OverflowSignal&) {
        outcome.failure = Failure::Overflow;
    }
    return outcome;
}

} // namespace exactmix

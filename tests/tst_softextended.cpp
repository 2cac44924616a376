// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/Extended.h"
#include "model/MixState.h"
#include "model/SoftExtended.h"
#include "support/ExactMixModel.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>

using namespace exactmix;

namespace {

// The seed given to seedFromEnvironment; each operation adds its own value to it.
constexpr std::uint64_t defaultSeed = 0x736f6674;
constexpr long long defaultCaseCount = 50000;
// The draws per operation in the rounding test, and the values tried in the conversion sweep.
constexpr long long operationCount = 100000;

// Chooses the operator each data row tests; its value also shifts the seed.
enum class Operation
{
    Sum,
    Difference,
    Product,
    Quotient,
};

// Builds the exact rational significand * 2^exponent with GMP: the 64-bit significand enters
// through its decimal text, then a power-of-two shift applies the exponent.
mpq_class exactValue(const SoftExtended& value)
{
    mpq_class result(mpz_class(std::to_string(value.significand())));
    if (value.exponent() >= 0)
        mpq_mul_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<unsigned long>(value.exponent()));
    else
        mpq_div_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<unsigned long>(-value.exponent()));
    // A rational has no signed zero, so a negative zero becomes 0 here and callers check the sign
    // of zeros apart.
    return value.negative() ? mpq_class(-result) : result;
}

std::string describe(const SoftExtended& value)
{
    char text[80];
    // Sign, all 64 significand bits in hex, and the power of two; 1 reads +0x8000000000000000 *
    // 2^-63.
    std::snprintf(text, sizeof text, "%c0x%016llx * 2^%d", value.negative() ? '-' : '+',
                  static_cast<unsigned long long>(value.significand()), value.exponent());
    return text;
}

#if TOLVANE_X87_EXTENDED
bool sameValueAndSign(const SoftExtended& a, const SoftExtended& b)
{
    // Nonzero values compare field by field, which relies on both having the top significand bit
    // set; zeros match by sign alone, whatever their exponent.
    return a.negative() == b.negative() && a.significand() == b.significand() &&
           (a.significand() == 0 || a.exponent() == b.exponent());
}

long double toLongDouble(const SoftExtended& value)
{
    // ldexp scales by the power of two; the long double holds the 64-bit significand whole where
    // TOLVANE_X87_EXTENDED is set.
    const long double magnitude = std::ldexp(static_cast<long double>(value.significand()), value.exponent());
    return value.negative() ? -magnitude : magnitude;
}

SoftExtended fromLongDouble(long double value)
{
    int exponent = 0;
    // frexp gives a fraction in [0.5, 1), so the shift by 64 lands in [2^63, 2^64) with the top
    // bit set; 1.0 gives 0.5 and 1, hence significand 2^63 and exponent -63. Zero gives
    // significand 0, keeping its sign.
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return SoftExtended::fromParts(std::signbit(value), significand, exponent - 64);
}
#endif

// Operands that reach the corners of rounding: full random significands, short ones whose exact
// results often land exactly halfway, runs of ones that carry through the whole significand, values
// just above a power of two that cancel deeply, zeros of both signs and exact opposites; and every
// alignment distance from none to far past the 64 bits.
class OperandSource
{
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    std::pair<SoftExtended, SoftExtended> next()
    {
        // A shared base exponent in [-300, 299] for both operands.
        const int exponent = static_cast<int>(below(600)) - 300;
        static const int distances[] = {0, 1, 2, 3, 62, 63, 64, 65, 66, 126, 127, 128, 129, 200};
        // Half the draws take a listed distance, the rest any distance in [0, 140).
        const int distance =
            below(2) == 0 ? distances[below(std::size(distances))] : static_cast<int>(below(140));
        const SoftExtended a = operand(exponent);
        const std::uint64_t kind = below(100);
        // 3 in 100 pairs are exact opposites and 3 in 100 equal values; the rest place b distance
        // above or below a, in either order.
        if (kind < 3)
            return {a, -a};
        if (kind < 6)
            return {a, a};
        const SoftExtended b = operand(exponent + (below(2) == 0 ? distance : -distance));
        return below(2) == 0 ? std::pair{a, b} : std::pair{b, a};
    }

    // bound must be nonzero.
    std::uint64_t below(std::uint64_t bound) { return random_() % bound; }

private:
    SoftExtended operand(int exponent)
    {
        const bool negative = below(2) == 0;
        // 4 in 100 operands are zeros of either sign.
        if (below(100) < 4)
            return SoftExtended::fromParts(negative, 0, 0);
        std::uint64_t significand = 0;
        switch (below(4)) {
        case 0:
            // Any 64 bits, so the top bit may be clear.
            significand = random_();
            break;
        case 1:
            // Sets the top bit, then shifts right by up to 63, keeping only the highest bits; a
            // shift of 60 leaves a 4-bit value from 8 to 15.
            significand = (random_() | std::uint64_t(1) << 63) >> below(64);
            break;
        case 2:
            // Ones from bit 63 down to a random bit; a shift of 60 leaves only the top four bits
            // set.
            significand = ~std::uint64_t(0) << below(64);
            break;
        default:
            // 2^63 plus 0 to 15: values just above a power of two.
            significand = std::uint64_t(1) << 63 | below(16);
            break;
        }
        return SoftExtended::fromParts(negative, significand, exponent);
    }

    std::mt19937_64 random_;
};

} // namespace

// QTest columns of these types need them registered as metatypes.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(SoftExtended)
Q_DECLARE_METATYPE(std::optional<double>)

class TestSoftExtended : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operationsRoundLikeExactArithmetic_data();
    void operationsRoundLikeExactArithmetic();
    void conversionToDoubleRoundsOnce_data();
    void conversionToDoubleRoundsOnce();
    void conversionToDoubleMatchesExactRoundingAcrossTheRange();
    void softwareHardwareAndExactModelsAgreeOnRandomStates();
};

void TestSoftExtended::operationsRoundLikeExactArithmetic_data()
{
    QTest::addColumn<Operation>("operation");

    QTest::newRow("a + b") << Operation::Sum;
    QTest::newRow("a - b") << Operation::Difference;
    QTest::newRow("a * b") << Operation::Product;
    QTest::newRow("a / b") << Operation::Quotient;
}

void TestSoftExtended::operationsRoundLikeExactArithmetic()
{
    QFETCH(Operation, operation);

    OperandSource operands(seedFromEnvironment(defaultSeed) + static_cast<std::uint64_t>(operation));
    for (long long i = 0; i < operationCount; ++i) {
        auto [a, b] = operands.next();
        // A zero divisor is replaced by 3, so every quotient has a finite exact value.
        if (operation == Operation::Quotient && isZero(b))
            b = SoftExtended(3.0);

        SoftExtended result;
        mpq_class exact;
        bool negativeIfZero = false;
        switch (operation) {
        case Operation::Sum:
            result = a + b;
            exact = exactValue(a) + exactValue(b);
            // Under round to nearest an exact zero sum is negative only when both operands are
            // negative, as -0 + -0; x + -x gives +0.
            negativeIfZero = a.negative() && b.negative();
            break;
        case Operation::Difference:
            result = a - b;
            exact = exactValue(a) - exactValue(b);
            // a - b acts as a + -b, so a zero result is negative only for a negative a and a
            // positive b.
            negativeIfZero = a.negative() && !b.negative();
            break;
        case Operation::Product:
            result = a * b;
            exact = exactValue(a) * exactValue(b);
            // Zero products and quotients take the exclusive-or of the signs.
            negativeIfZero = a.negative() != b.negative();
            break;
        case Operation::Quotient:
            result = a / b;
            exact = exactValue(a) / exactValue(b);
            negativeIfZero = a.negative() != b.negative();
            break;
        }

        // The exact result rounded to 64 significant bits by the exact model, against which the
        // result must agree in value.
        const mpq_class expected = roundToSignificand(exact, 64);
        const bool signOk =
            isZero(result) ? result.negative() == negativeIfZero : result.negative() == (exact < 0);
        if (exactValue(result) != expected || !signOk ||
            (!isZero(result) && result.significand() >> 63 == 0)) {
            const std::string problem = "case " + std::to_string(i) + ": " + describe(a) + ", " +
                                        describe(b) + " gave " + describe(result) + ", exactly rounded " +
                                        expected.get_str();
            QFAIL(problem.c_str());
        }

#if TOLVANE_X87_EXTENDED
        const long double x = toLongDouble(a);
        const long double y = toLongDouble(b);
        const long double hardware = operation == Operation::Sum          ? x + y
                                     : operation == Operation::Difference ? x - y
                                     : operation == Operation::Product    ? x * y
                                                                          : x / y;
        // With x87 long doubles the same operation in hardware must give the same value and sign.
        if (!sameValueAndSign(fromLongDouble(hardware), result)) {
            const std::string problem = "case " + std::to_string(i) + ": " + describe(a) + ", " +
                                        describe(b) + " gave " + describe(result) + ", the x87 unit " +
                                        describe(fromLongDouble(hardware));
            QFAIL(problem.c_str());
        }
#endif
    }
}

void TestSoftExtended::conversionToDoubleRoundsOnce_data()
{
    QTest::addColumn<SoftExtended>("value");
    QTest::addColumn<std::optional<double>>("expected");

    const double max = std::numeric_limits<double>::max();
    const double tiniest = std::numeric_limits<double>::denorm_min();
    const std::uint64_t maxSignificand = ((std::uint64_t(1) << 53) - 1) << 11; // max as 64 bits: 2^960 units
    const std::uint64_t one = std::uint64_t(1) << 63;

    // Exactly halfway between 1 and 1 + 2^-52; the tie goes to the even 1.
    QTest::newRow("1 + 2^-53") << SoftExtended::fromParts(false, one | 1 << 10, -63) << std::optional(1.0);
    // The 2^-63 part lifts it above the tie, so it rounds up to 1 + 2^-52.
    QTest::newRow("1 + 2^-53 + 2^-63")
        << SoftExtended::fromParts(false, one | 1 << 10 | 1, -63) << std::optional(1 + 0x1p-52);
    // Halfway between 1 + 2^-52 and 1 + 2^-51; the tie goes to the even 1 + 2^-51.
    QTest::newRow("1 + 3 * 2^-53") << SoftExtended::fromParts(false, one | 3 << 10, -63)
                                   << std::optional(1 + 0x1p-51);
    QTest::newRow("max") << SoftExtended(max) << std::optional(max);
    // (2^10 - 1) * 2^960 above max, just below half of max's unit of 2^971, so it rounds down to
    // max.
    QTest::newRow("max + 2^970 - 2^960")
        << SoftExtended::fromParts(false, maxSignificand | 0x3ff, 960) << std::optional(max);
    // Exactly half a unit above max: the tie rounds away from max and overflows, so no double is
    // expected.
    QTest::newRow("max + 2^970") << SoftExtended::fromParts(false, maxSignificand | 0x400, 960)
                                 << std::optional<double>();
    QTest::newRow("-max - 2^970") << SoftExtended::fromParts(true, maxSignificand | 0x400, 960)
                                  << std::optional<double>();
    QTest::newRow("2^1024") << SoftExtended::fromParts(false, 1, 1024) << std::optional<double>();
    // A conversion through 53 bits first would lose the 2^-63 part and then round the tie to zero.
    QTest::newRow("2^-1075") << SoftExtended::fromParts(false, 1, -1075) << std::optional(0.0);
    // Just above half the smallest subnormal, so it rounds up to the smallest subnormal.
    QTest::newRow("2^-1075 + 2^-1138")
        << SoftExtended::fromParts(false, one | 1, -1138) << std::optional(tiniest);
    QTest::newRow("-2^-1075") << SoftExtended::fromParts(true, 1, -1075) << std::optional(-0.0);
    // 1.5 smallest subnormals lie between 1 and 2 of them; the tie goes to the even 2.
    QTest::newRow("3 * 2^-1075") << SoftExtended::fromParts(false, 3, -1075) << std::optional(2 * tiniest);
    // 2.5 smallest subnormals lie between 2 and 3 of them; the tie goes to the even 2 again.
    QTest::newRow("5 * 2^-1075") << SoftExtended::fromParts(false, 5, -1075) << std::optional(2 * tiniest);
    // Halfway between the largest subnormal, whose last bit is odd, and 2^-1022; the tie goes to
    // 2^-1022.
    QTest::newRow("2^-1022 - 2^-1075")
        << SoftExtended::fromParts(false, (std::uint64_t(1) << 53) - 1, -1075) << std::optional(0x1p-1022);
    // The largest subnormal, which converts exactly.
    QTest::newRow("2^-1022 - 2^-1074") << SoftExtended::fromParts(false, (std::uint64_t(1) << 52) - 1, -1074)
                                       << std::optional(0x1p-1022 - tiniest);
    // Far below the smallest subnormal, it rounds to a zero that keeps the minus sign.
    QTest::newRow("-2^-1200") << SoftExtended::fromParts(true, 1, -1200) << std::optional(-0.0);
    QTest::newRow("-0") << SoftExtended(-0.0) << std::optional(-0.0);
}

void TestSoftExtended::conversionToDoubleRoundsOnce()
{
    QFETCH(SoftExtended, value);
    QFETCH(std::optional<double>, expected);

    // An empty optional stands for overflow; values compare as bits, so the sign of a zero counts.
    const std::optional<double> rounded = roundToDouble(value);
    QCOMPARE(rounded.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(std::bit_cast<std::uint64_t>(*rounded), std::bit_cast<std::uint64_t>(*expected));
#if TOLVANE_X87_EXTENDED
    const double hardware = static_cast<double>(toLongDouble(value));
    // The hardware conversion gives infinity where the software one reports overflow.
    QCOMPARE(std::isinf(hardware), !expected.has_value());
    if (expected)
        QCOMPARE(std::bit_cast<std::uint64_t>(hardware), std::bit_cast<std::uint64_t>(*expected));
#endif
}

void TestSoftExtended::conversionToDoubleMatchesExactRoundingAcrossTheRange()
{
    OperandSource source(seedFromEnvironment(defaultSeed));
    for (long long i = 0; i < operationCount; ++i) {
        // Exponents from below the smallest subnormal to beyond the largest double.
        const auto [a, ignored] = source.next();
        // Exponents in [-1150, 1049]; with up to 64 significand bits the values reach about
        // 2^1113, beyond the largest double.
        const int exponent = static_cast<int>(source.below(2200)) - 1150;
        const SoftExtended value = SoftExtended::fromParts(a.negative(), a.significand(), exponent);

        double expected = 0;
        // The exact model's reference rounding, which reports whether the rounded value fits in a
        // double.
        const bool fits = exactmix::roundToDouble(exactValue(value), expected);
        if (isZero(value))
            expected = value.negative() ? -0.0 : 0.0;
        const std::optional<double> rounded = roundToDouble(value);
        const bool same =
            rounded.has_value() == fits &&
            (!fits || std::bit_cast<std::uint64_t>(*rounded) == std::bit_cast<std::uint64_t>(expected));
        if (!same) {
            const std::string problem =
                describe(value) + " gave " + (rounded ? std::to_string(*rounded) : std::string("overflow"));
            QFAIL(problem.c_str());
        }
    }
}

void TestSoftExtended::softwareHardwareAndExactModelsAgreeOnRandomStates()
{
    const std::uint64_t seed = seedFromEnvironment(defaultSeed);
    // The case count passed to caseCountFromEnvironment, with 50000 as the default.
    const long long count = caseCountFromEnvironment(defaultCaseCount);
    MixCaseGenerator generator(seed);
    for (long long i = 0; i < count; ++i) {
        const MixCase mixCase = generator.next();
        const Outcome exact = transfer(mixCase);
        const Outcome soft =
            observe(mixCase, &spoonIntoRedCupUsing<SoftExtended>, &spoonIntoBaijiuCupUsing<SoftExtended>);
        // The seed and case number go into the message so a failing case can be found again.
        const std::string where = "seed " + std::to_string(seed) + " case " + std::to_string(i) + ": " +
                                  exactmix::describe(mixCase) + "\n   exact    " + exactmix::describe(exact);
        QVERIFY2(identical(soft, exact), (where + "\n   software " + exactmix::describe(soft)).c_str());
#if TOLVANE_X87_EXTENDED
        const Outcome hardware =
            observe(mixCase, &spoonIntoRedCupUsing<long double>, &spoonIntoBaijiuCupUsing<long double>);
        QVERIFY2(identical(hardware, exact),
                 (where + "\n   x87      " + exactmix::describe(hardware)).c_str());
#endif
    }
}

QTEST_APPLESS_MAIN(TestSoftExtended)
#include "tst_softextended.moc"

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/MixState.h"

#include <cstdint>
#include <random>
#include <string>

// Random transfers and what became of them: the cases a differential run feeds to two or more accounts of
// a transfer, and the means to compare the outcomes bit for bit. Nothing here needs GMP, so the hardware
// and the software arithmetic can be held against each other where the exact model cannot be built.
namespace exactmix {

enum class Direction
{
    IntoRedCup,
    IntoBaijiuCup,
};

enum class Failure
{
    None,
    ZeroDivide,
    Overflow,
};

// Which rule a transfer follows; it depends on the source cup alone.
enum class Branch
{
    PureBaijiu,
    PureRed,
    Mixed,
};

// A state and the transfer to apply to it.
struct MixCase
{
    MixState state;
    Direction direction = Direction::IntoRedCup;
};

// The state after a transfer, or as a failed transfer left it, and how it ended.
struct Outcome
{
    MixState state;
    Failure failure = Failure::None;
};

Branch branchOf(const MixCase& mixCase);

// The real model run on the case, its exceptions turned into a Failure.
Outcome observe(const MixCase& mixCase);

// The model compiled with any extended type, e.g. the hardware and the software one side by side.
using TransferFunction = void (*)(MixState&);
Outcome observe(const MixCase& mixCase, TransferFunction intoRedCup, TransferFunction intoBaijiuCup);

// Same volumes and spoon bit for bit (so -0 differs from 0), same step count, same failure.
bool identical(const Outcome& a, const Outcome& b);

std::string describe(const MixCase& mixCase);
std::string describe(const Outcome& outcome);

// Random transfers that reach every rule and every failure: volumes and spoons near the largest
// double, tiny and subnormal ones, zeros of both signs, negatives, decimal values a person would type,
// sources whose two volumes cancel exactly or nearly, and many sources whose volumes are of similar
// size with different exponents, where keeping the total at 64 bits decides the last digit of the
// share. The sequence depends on the seed alone.
class MixCaseGenerator
{
public:
    explicit MixCaseGenerator(std::uint64_t seed) : random_(seed) {}

    MixCase next();

private:
    double volume();
    double spoon(double sourceBaijiu);
    double partnerOf(double baijiu);
    double withRandomSignificand(int exponent);
    std::uint64_t below(std::uint64_t bound);
    bool chance(unsigned percent) { return below(100) < percent; }

    std::mt19937_64 random_;
};

// TOLVANE_MIX_SEED and TOLVANE_MIX_CASES, when set, replace the fixed seed and the case count so that a
// longer or different run needs no rebuild.
std::uint64_t seedFromEnvironment(std::uint64_t fallback);
long long caseCountFromEnvironment(long long fallback);

} // namespace exactmix

// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The long differential run of the mixing arithmetic: random transfers through the exact rational model
// (where GMP is at hand), the x87 model (where long double is that format) and the software model, which
// must agree bit for bit and failure for failure. The first of them that is present is the reference the
// others are held against: without GMP, as on Windows' toolchain, the software arithmetic is held against
// the x87 unit. Prints the agreement and what each model costs per transfer.
//
//   bench_extended [count [seed]]     count defaults to 1000000; exit status 1 on any disagreement

#include "model/Extended.h"
#include "model/MixState.h"
#include "model/Wide128.h"
#include "support/MixCases.h"
#if TOLVANE_EXACT_MODEL
#include "support/ExactMixModel.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

using namespace exactmix;

namespace {

using Clock = std::chrono::steady_clock;

struct Model
{
    const char* name;
    Outcome (*step)(const MixCase&);
    double seconds = 0;
    long long disagreements = 0;
};

#if TOLVANE_EXACT_MODEL
Outcome exact(const MixCase& mixCase)
{
    return transfer(mixCase);
}
#endif

#if TOLVANE_X87_EXTENDED
Outcome x87(const MixCase& mixCase)
{
    return observe(mixCase, &spoonIntoRedCupUsing<long double>, &spoonIntoBaijiuCupUsing<long double>);
}
#endif

Outcome software(const MixCase& mixCase)
{
    return observe(mixCase, &spoonIntoRedCupUsing<SoftExtended>, &spoonIntoBaijiuCupUsing<SoftExtended>);
}

std::vector<Outcome> timed(const std::vector<MixCase>& cases, Model& model)
{
    std::vector<Outcome> outcomes;
    outcomes.reserve(cases.size());
    const Clock::time_point start = Clock::now();
    for (const MixCase& mixCase : cases)
        outcomes.push_back(model.step(mixCase));
    model.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    return outcomes;
}

void compare(const std::vector<MixCase>& cases, const std::vector<Outcome>& expected,
             const std::vector<Outcome>& outcomes, Model& model, long long firstIndex)
{
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (identical(outcomes[i], expected[i]))
            continue;
        if (model.disagreements++ < 5)
            std::printf("%s disagrees on case %lld: %s\n  gave     %s\n  expected %s\n", model.name,
                        firstIndex + static_cast<long long>(i), describe(cases[i]).c_str(),
                        describe(outcomes[i]).c_str(), describe(expected[i]).c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const long long count = argc > 1 ? std::strtoll(argv[1], nullptr, 0) : 1000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 0x62656e6368;
    std::printf("%lld random transfers, seed %llu, x87 extended format %s, transfers %s, software arithmetic "
                "on %s 128-bit integers\n",
                count, static_cast<unsigned long long>(seed),
                TOLVANE_X87_EXTENDED ? "available" : "not available",
                std::is_same_v<Extended, SoftExtended> ? "in software" : "on the x87 unit",
                TOLVANE_BUILTIN_WIDE128 ? "the compiler's" : "two-word");

    std::vector<Model> models = {
#if TOLVANE_EXACT_MODEL
        {"exact", &exact},
#endif
#if TOLVANE_X87_EXTENDED
        {"x87", &x87},
#endif
        {"software", &software},
    };
    Model& reference = models.front();
    const bool referenced = models.size() > 1;

    MixCaseGenerator generator(seed);
    long long failures[3] = {};
    constexpr long long chunk = 100000;
    for (long long done = 0; done < count; done += chunk) {
        std::vector<MixCase> cases;
        for (long long i = done; i < count && i < done + chunk; ++i)
            cases.push_back(generator.next());

        const std::vector<Outcome> expected = timed(cases, reference);
        for (const Outcome& outcome : expected)
            ++failures[static_cast<int>(outcome.failure)];
        for (std::size_t m = 1; m < models.size(); ++m)
            compare(cases, expected, timed(cases, models[m]), models[m], done);
    }

    std::printf("outcomes: %lld completed, %lld division by zero, %lld overflow\n", failures[0], failures[1],
                failures[2]);
    long long disagreements = 0;
    for (const Model& model : models) {
        std::printf("%-9s %8.1f ns per transfer", model.name,
                    model.seconds * 1e9 / static_cast<double>(count));
        if (&model == &reference)
            std::printf(referenced ? ", the reference\n" : ", nothing to hold it against here\n");
        else
            std::printf(", %lld disagreements with the %s model\n", model.disagreements, reference.name);
        disagreements += model.disagreements;
    }
    if (referenced)
        std::printf("%lld transfers checked against the %s model, %lld disagreements\n", count,
                    reference.name, disagreements);
    return disagreements == 0 ? 0 : 1;
}

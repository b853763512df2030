// Whole runs of the entry with the default rules on simulated series of
// known truth (fixed seeds): the interventions the final model keeps. The
// constancy test is switched off (NOPARCON.ZMT), so that what is seen is the
// search, the pulse re-examination and the necessity of interventions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/data/series_table.h"
#include "engine/model/interventions.h"
#include "tests/detection/search_fixture.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"
#include "tools/problem_set.h"

using namespace tamberly;

namespace {

void entry(int16_t mode, char* folder, int16_t* obj, int16_t* prop, char* names, int16_t* types, double* hist,
           double* fut, double* ret, int16_t* counts, char* msg, char* text, double* fc, double* r14, double* r15,
           double* r16, double* r17, double* stats, int16_t* status) {
    VELTRIX({mode, folder, obj, prop, names, types, hist, fut, ret, counts, msg, text, fc, r14, r15, r16, r17, stats,
             status});
}

// The final model's interventions, as "L66" (kind letter, observation),
// from a run in a child process; "failed" when the run did not end with 0.
std::string interventionsOfRun(const std::vector<double>& y, int nper) {
    vxtest::RunFolder folder;
    vxtest::writeFile("NOPARCON.ZMT", "1\n");
    vxtools::ProblemSet set;
    const std::int16_t props[8] = {1, static_cast<std::int16_t>(nper), 2000, 1, static_cast<std::int16_t>(y.size()),
                                   0, 0, 12};
    std::copy(std::begin(props), std::end(props), set.dataProperties);
    set.names = {"SIM"};
    set.types = {0};
    set.historical = y;
    const int rc = vxtest::inChild([&] {
        vxtools::EngineCall call(set, std::filesystem::current_path().string());
        if (call.run(&entry, 4) != 0) return 1;
        std::ostringstream found;
        for (int i = 1; i < SER.NSERIE; ++i) {
            const std::string& name = SER.SERNAM(static_cast<std::size_t>(i));
            if (interventionKindLetter(name) != 0)
                found << interventionKindLetter(name) << interventionObservation(name) << ' ';
        }
        vxtest::writeFile("FOUND.OUT", found.str());
        return 0;
    });
    return rc == 0 ? vxtest::readFile("FOUND.OUT") : "failed";
}

// 100 + an AR(1) of unit shocks, with `effect(t)` added.
std::vector<double> ar1(int n, double phi, std::uint64_t seed, double (*effect)(int t)) {
    detectiontest::Normal z(seed);
    std::vector<double> y(static_cast<std::size_t>(n));
    double a = 0.0;
    for (int k = 0; k < 100; ++k) a = phi * a + z();
    for (int t = 1; t <= n; ++t) {
        a = phi * a + z();
        y[static_cast<std::size_t>(t - 1)] = 100.0 + a + effect(t);
    }
    return y;
}

// 100 + an IMA(1,1) of unit shocks, (1 - B) y = (1 - theta B) a, with
// `effect(t)` added.
std::vector<double> ima(int n, double theta, std::uint64_t seed, double (*effect)(int t)) {
    detectiontest::Normal z(seed);
    std::vector<double> y(static_cast<std::size_t>(n));
    double level = 100.0, last = z();
    for (int t = 1; t <= n; ++t) {
        const double a = z();
        level += a - theta * last;
        last = a;
        y[static_cast<std::size_t>(t - 1)] = level + effect(t);
    }
    return y;
}

}  // namespace

// Each clean series once ended with interventions (pulses at the largest
// residuals, trends and level shifts of the autocorrelation); a level shift
// came out as a pair of local trends; a stable season as seasonal pulses.
TEST(WholeRunInterventions, WhatTheFinalModelKeeps) {
    struct Case {
        const char* what;
        int n, nper;
        double phi;
        double (*effect)(int t);
        const char* expected;
    };
    const Case cases[] = {
        {"white noise", 150, 1, 0.0, [](int) { return 0.0; }, ""},
        {"AR(1) 0.6, monthly", 150, 12, 0.6, [](int) { return 0.0; }, ""},
        {"level shift of 3 at 66", 120, 12, 0.5, [](int t) { return t >= 66 ? 3.0 : 0.0; }, "L66 "},
        {"a stable season", 120, 12, 0.5, [](int t) { return 12.0 * std::cos(6.283185307179586 * (t - 1) / 12.0); },
         ""},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed : {1u, 2u}) {
            const std::string found = interventionsOfRun(ar1(c.n, c.phi, seed, c.effect), c.nper);
            EXPECT_EQ(found, c.expected) << c.what << ", seed " << seed;
        }
    }
}

// A differenced model's residuals were searched with its differencing taken
// out: they wander like the series, and the search took the wandering for
// level shifts and pulses of several sigma. Seed 8 also took a seasonal
// difference it does not need (the seasonal rule read the undifferenced
// series) and ended with two level shifts.
TEST(WholeRunInterventions, DifferencedSeries) {
    struct Case {
        const char* what;
        std::uint64_t seed;
        double (*effect)(int t);
        const char* expected;
    };
    const Case cases[] = {
        {"clean", 3, [](int) { return 0.0; }, ""},
        {"clean", 8, [](int) { return 0.0; }, ""},
        {"level shift of 5 at 150", 4, [](int t) { return t >= 150 ? 5.0 : 0.0; }, "L150 "},
        {"level shift of 5 at 150", 12, [](int t) { return t >= 150 ? 5.0 : 0.0; }, "L150 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(interventionsOfRun(ima(300, 0.5, c.seed, c.effect), 12), c.expected) << c.what << ", seed " << c.seed;
}

// The level-shift search stopped the group minimum (15 % of the
// observations) before the end: a recent step, the one a forecast depends
// on most, was never a candidate.
TEST(WholeRunInterventions, StepNearTheEnd) {
    int asStep = 0;
    std::string seen;
    const std::uint64_t seeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (std::uint64_t seed : seeds) {
        const std::string found = interventionsOfRun(ar1(150, 0.5, seed, [](int t) { return t >= 135 ? 4.0 : 0.0; }), 1);
        std::istringstream in(found);
        std::string term;
        bool step = false;
        while (in >> term) step = step || (term[0] == 'L' && std::abs(std::stoi(term.substr(1)) - 135) <= 2);
        asStep += step ? 1 : 0;
        seen += "seed " + std::to_string(seed) + ": " + found + "\n";
    }
    EXPECT_GE(asStep, 8) << seen;
}

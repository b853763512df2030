// Whole runs of the entry with the default rules on simulated series of
// known truth (fixed seeds): the interventions the final model keeps, its
// drift and its power. The constancy test is switched off (NOPARCON.ZMT),
// so that what is seen is the search, the pulse re-examination and the
// necessity stage.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/interventions.h"
#include "engine/model/variance_change.h"
#include "tests/detection/search_fixture.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"
#include "tools/problem_set_file.h"
#include "tools/problem_set.h"

using namespace tamberly;

namespace {

void entry(int16_t mode, char* folder, int16_t* obj, int16_t* prop, char* names, int16_t* types, double* hist,
           double* fut, double* ret, int16_t* counts, char* msg, char* text, double* fc, double* r14, double* r15,
           double* r16, double* r17, double* stats, int16_t* status) {
    VELTRIX({mode, folder, obj, prop, names, types, hist, fut, ret, counts, msg, text, fc, r14, r15, r16, r17, stats,
             status});
}

// What a run's final model keeps: its interventions, as "L66 " (kind
// letter, observation; "failed" when the run did not end with 0), whether
// it has a constant with a difference, and the output's power.
struct FinalModel {
    std::string interventions;
    bool drift = false;
    double power = 1.0;
    bool weighted = false;
    int differences = 0;
    double firstForecast = 0.0;
    double lastForecast = 0.0;  // lead 12
    std::vector<double> forecasts{};  // leads 1 to 12
};

FinalModel finalModelOfRun(const vxtools::ProblemSet& set, const std::vector<std::string>& triggers = {}) {
    vxtest::RunFolder folder;
    vxtest::writeFile("NOPARCON.ZMT", "1\n");
    for (const std::string& trigger : triggers) vxtest::writeFile(trigger, "\n");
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
        const auto out = static_cast<std::size_t>(SER.NSERIE);
        std::ostringstream model;
        model << (MODTAB.ICONST == 1 && MODTAB.NDIF(out) > 0 ? 1 : 0) << ' ' << MODTAB.XLAM(out) << ' ' << VCH.IGLS
              << ' ' << MODTAB.NDIF(out);
        for (int h = 0; h < 12; ++h) model << ' ' << call.forecasts[static_cast<std::size_t>(h)];
        vxtest::writeFile("MODEL.OUT", model.str());
        return 0;
    });
    if (rc != 0) return {"failed"};
    FinalModel m{vxtest::readFile("FOUND.OUT")};
    std::istringstream model(vxtest::readFile("MODEL.OUT"));
    int drift = 0, weighted = 0;
    model >> drift >> m.power >> weighted >> m.differences;
    m.forecasts.resize(12);
    for (double& f : m.forecasts) model >> f;
    m.firstForecast = m.forecasts.front();
    m.lastForecast = m.forecasts.back();
    m.drift = drift == 1;
    m.weighted = weighted == 1;
    return m;
}

FinalModel finalModelOfRun(const std::vector<double>& y, int nper, const std::vector<std::string>& triggers = {}) {
    vxtools::ProblemSet set;
    const std::int16_t props[8] = {1, static_cast<std::int16_t>(nper), 2000, 1, static_cast<std::int16_t>(y.size()),
                                   0, 0, 12};
    std::copy(std::begin(props), std::end(props), set.dataProperties);
    set.names = {"SIM"};
    set.types = {0};
    set.historical = y;
    return finalModelOfRun(set, triggers);
}

std::string interventionsOfRun(const std::vector<double>& y, int nper) { return finalModelOfRun(y, nper).interventions; }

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

// The airline model's noise, (1 - B)(1 - B^12) x = (1 - 0.4 B)(1 - 0.6 B^12) a,
// from unit shocks.
std::vector<double> airline(int n, std::uint64_t seed) {
    detectiontest::Normal z(seed);
    const int burn = 60, total = n + burn;
    std::vector<double> a(static_cast<std::size_t>(total)), x(static_cast<std::size_t>(total), 0.0);
    for (double& v : a) v = z();
    const auto at = [](int t) { return static_cast<std::size_t>(t); };
    for (int t = 13; t < total; ++t)
        x[at(t)] = x[at(t - 1)] + x[at(t - 12)] - x[at(t - 13)] + a[at(t)] - 0.4 * a[at(t - 1)] - 0.6 * a[at(t - 12)] +
                   0.24 * a[at(t - 13)];
    return {x.begin() + burn, x.end()};
}

// 100 + an ARMA(1,1) with a seasonal AR, (1 - phi B)(1 - Phi B^s) w =
// (1 - theta B) a, of unit shocks after a burn-in, with `effect(t)` added.
std::vector<double> arma(int n, double phi, double theta, int s, double seasonalPhi, std::uint64_t seed,
                         double (*effect)(int t)) {
    detectiontest::Normal z(seed);
    const int burn = 200, total = n + burn;
    std::vector<double> w(static_cast<std::size_t>(total), 0.0);
    const auto at = [](int t) { return static_cast<std::size_t>(t); };
    double last = 0.0;
    for (int t = 0; t < total; ++t) {
        const double a = z();
        double v = a - theta * last;
        if (t >= 1) v += phi * w[at(t - 1)];
        if (t >= s) v += seasonalPhi * w[at(t - s)];
        if (t >= s + 1) v -= phi * seasonalPhi * w[at(t - s - 1)];
        w[at(t)] = v;
        last = a;
    }
    std::vector<double> y(static_cast<std::size_t>(n));
    for (int t = 1; t <= n; ++t) y[at(t - 1)] = 100.0 + w[at(burn + t - 1)] + effect(t);
    return y;
}

// The airline model's noise about a level growing 1 % a month, on the log
// scale: 0.02 of the noise about a log level of 6.
std::vector<double> logAirline(int n, std::uint64_t seed) {
    const std::vector<double> noise = airline(n, seed);
    std::vector<double> y(noise.size());
    for (std::size_t t = 0; t < y.size(); ++t) y[t] = std::exp(6.0 + 0.01 * static_cast<double>(t) + 0.02 * noise[t]);
    return y;
}

double none(int) { return 0.0; }

}  // namespace

// Clean series of each family end without an intervention, and a planted
// step at 60 % of the series is found: the run's searches (the model's
// residuals, then the trend pass on the output) and the necessity stage
// hold every intervention to the search's critical value.
TEST(WholeRunInterventions, CleanSeriesOfEveryFamilyEndWithoutInterventions) {
    struct Case {
        const char* what;
        std::uint64_t seed;
        std::vector<double> (*series)(std::uint64_t seed);
        int nper;
        const char* expected;
    };
    const Case cases[] = {
        {"white noise n100", 2, [](std::uint64_t s) { return ar1(100, 0.0, s, none); }, 1, ""},
        {"AR(1) .6 n300", 1, [](std::uint64_t s) { return ar1(300, 0.6, s, none); }, 1, ""},
        {"ARMA(1,1) .7,-.4 n250", 2, [](std::uint64_t s) { return arma(250, 0.7, -0.4, 1, 0.0, s, none); }, 1, ""},
        {"SAR(1)(1) .5,.5 n180 monthly", 2, [](std::uint64_t s) { return arma(180, 0.5, 0.0, 12, 0.5, s, none); },
         12, ""},
        // It kept the trend from the start of its trend pass's pair, the break
        // gone: a line through a stationary series.
        {"SAR(1)(1) .5,.5 n180 monthly, a trend from the start alone", 23,
         [](std::uint64_t s) { return arma(180, 0.5, 0.0, 12, 0.5, s, none); }, 12, ""},
        {"IMA(1,1) .5 n120 quarterly", 2, [](std::uint64_t s) { return ima(120, 0.5, s, none); }, 4, ""},
        {"log airline n144", 2, [](std::uint64_t s) { return logAirline(144, s); }, 12, ""},
        {"AR(1) .5 n150, a step of 4 at 90", 2,
         [](std::uint64_t s) { return ar1(150, 0.5, s, [](int t) { return t >= 90 ? 4.0 : 0.0; }); }, 1, "L90 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(interventionsOfRun(c.series(c.seed), c.nper), c.expected) << c.what << ", seed " << c.seed;
}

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

// The necessity stage removed a differenced model's constant with a t below
// its critical value, and the loop put it straight back: IMA(1,1) series
// without drift ended with one.
TEST(WholeRunInterventions, NoDriftTheDataDoNotSupport) {
    int drifts = 0;
    std::string seen;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const FinalModel m = finalModelOfRun(ima(300, 0.5, seed, [](int) { return 0.0; }), 1);
        drifts += m.drift ? 1 : 0;
        seen += "seed " + std::to_string(seed) + (m.drift ? ": drift " : ": none ") + m.interventions + "\n";
    }
    EXPECT_LE(drifts, 1) << seen;
}

// An AR(1) of 0.8 on the first differences of a series without drift: the
// first factor's review took it for a unit root and differenced again.
TEST(WholeRunInterventions, ADifferencedAr1IsNoUnitRoot) {
    int twice = 0;
    std::string seen;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        detectiontest::Normal z(seed);
        std::vector<double> y(100);
        double level = 100.0, w = 0.0;
        for (double& v : y) {
            w = 0.82 * w + z();
            v = level += w;
        }
        const FinalModel m = finalModelOfRun(y, 1);
        twice += m.differences >= 2 ? 1 : 0;
        seen += "seed " + std::to_string(seed) + ": " + std::to_string(m.differences) + " differences\n";
    }
    EXPECT_LE(twice, 1) << seen;
}

// A variance that grows with the level is the case for a log, not for
// weights: the quarterly earnings series was weighted in levels, its
// variance change found before the power was tried, and the log that fits
// the airline series better by the test's margin was refused at 0.1 %.
TEST(WholeRunInterventions, LogWhereTheSpreadGrowsWithTheLevel) {
    for (const char* file : {"../../examples/AIRLINE.ASC", "../../bench/sets/r/JJ.ASC"}) {
        vxtools::ProblemSet set;
        std::string error;
        ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture(file), set, error)) << error;
        const FinalModel m = finalModelOfRun(set);
        EXPECT_NEAR(m.power, 0.0, 1e-9) << file;
        EXPECT_FALSE(m.weighted) << file;
    }
    // Airline-model noise about a growing level on the log scale ends in
    // logs more often than not; on the original scale it stays in levels.
    for (const bool logScale : {true, false}) {
        int logged = 0;
        std::string seen;
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            const std::vector<double> noise = airline(144, seed);
            std::vector<double> y(noise.size());
            for (std::size_t t = 0; t < y.size(); ++t) {
                const double v = 0.01 * static_cast<double>(t) + 0.02 * noise[t];
                y[t] = logScale ? std::exp(6.0 + v) : 400.0 * (1.0 + v);
            }
            const FinalModel m = finalModelOfRun(y, 12);
            logged += std::fabs(m.power) < 1e-6 ? 1 : 0;
            seen += "seed " + std::to_string(seed) + ": power " + std::to_string(m.power) + "\n";
        }
        if (logScale) EXPECT_GE(logged, 5) << seen;
        else EXPECT_LE(logged, 1) << seen;
    }
}

// The tournament's trials run on the original scale, where a step down to
// where the values are small is measured against the spread of the large
// ones: UKDriverDeaths' fall at the seat-belt law (February 1983,
// observation 170 of R's 192) stood short of the search's critical value,
// the winner ran without the search, and its log, chosen after, was never
// searched. The falling log-scale airline series (0.01 a month, sigma 0.02)
// show the same with a step of 4 sigma at month 125, down or up: seed 7
// took the fall for a pulse, seed 3 missed the rise. Their clean versions
// keep their false alarms.
TEST(WholeRunInterventions, LevelShiftOnTheScaleTheVarianceTestChose) {
    vxtools::ProblemSet ukd;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture("../../bench/sets/r/UKDRIVER.ASC"), ukd, error)) << error;
    const FinalModel law = finalModelOfRun(ukd);
    EXPECT_NEAR(law.power, 0.0, 1e-9);
    EXPECT_EQ(law.interventions, "L170 ");

    const auto falling = [](std::uint64_t seed, double step) {
        const std::vector<double> noise = airline(144, seed);
        std::vector<double> y(noise.size());
        for (std::size_t t = 0; t < y.size(); ++t)
            y[t] = std::exp(6.0 - 0.01 * static_cast<double>(t) + 0.02 * noise[t] + (t + 1 >= 125 ? step : 0.0));
        return finalModelOfRun(y, 12);
    };
    struct Case {
        std::uint64_t seed;
        double step;
    };
    for (const Case& c : {Case{7, -0.08}, Case{3, 0.08}}) {
        const FinalModel m = falling(c.seed, c.step);
        EXPECT_NEAR(m.power, 0.0, 1e-9) << "seed " << c.seed;
        EXPECT_EQ(m.interventions, "L125 ") << "seed " << c.seed;
    }
    int shifted = 0;
    std::string seen;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const FinalModel m = falling(seed, 0.0);
        shifted += m.interventions.find('L') != std::string::npos ? 1 : 0;
        seen += "seed " + std::to_string(seed) + ": power " + std::to_string(m.power) + " " + m.interventions + "\n";
    }
    EXPECT_LE(shifted, 1) << seen;
}

// A quarterly series always started from a trend with quarter dummies, so a
// stochastic trend was never differenced and was forecast as a straight
// line; searched about its mean first, it also took its wandering for steps.
// A monthly one searched about its mean first ended undifferenced, with the
// steps, in a third of the runs.
TEST(WholeRunInterventions, AnIntegratedSeriesIsDifferenced) {
    struct Case {
        const char* what;
        int n, nper, differencedAtLeast, withInterventionsAtMost;
    };
    const Case cases[] = {
        {"quarterly", 120, 4, 5, 2},
        {"monthly", 300, 12, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int differenced = 0, withInterventions = 0;
        std::string seen;
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            const FinalModel m = finalModelOfRun(ima(c.n, 0.5, seed, [](int) { return 0.0; }), c.nper);
            differenced += m.differences >= 1 ? 1 : 0;
            withInterventions += m.interventions.empty() ? 0 : 1;
            seen += "seed " + std::to_string(seed) + ": " + std::to_string(m.differences) + " differences " +
                    m.interventions + "\n";
        }
        EXPECT_GE(differenced, c.differencedAtLeast) << seen;
        EXPECT_LE(withInterventions, c.withInterventionsAtMost) << seen;
    }
}

// A jump at the last value is what CONVERT PULSE AT LAST OBSERVATION TO STEP
// says (PUL2STEP.ZMT sets it): a step, and the forecasts start from the last
// value, where the option asks for it (N2997 of M3 jumps from 2016 to 2244
// and stays there; N0014 from 1710 to 3871 and goes on near 4000); else a
// pulse, and they start from the value before it.
void jumpAtTheLastValue(const std::vector<double>& y, int nper, std::uint64_t seed) {
    for (const bool step : {false, true}) {
        const FinalModel m = finalModelOfRun(y, nper, step ? std::vector<std::string>{"PUL2STEP.ZMT"}
                                                           : std::vector<std::string>{});
        const double last = y[y.size() - 1], before = y[y.size() - 2];
        const double fromLast = std::abs(m.firstForecast - last), fromBefore = std::abs(m.firstForecast - before);
        EXPECT_EQ(fromLast < fromBefore, step)
            << "seed " << seed << (step ? ", steps: " : ", pulses: ") << m.interventions << "forecast "
            << m.firstForecast << ", last " << last << ", before " << before << ", differences " << m.differences;
    }
}

TEST(WholeRunInterventions, JumpAtTheLastValueOfAWanderingSeries) {
    for (std::uint64_t seed : {3u, 4u, 5u})
        jumpAtTheLastValue(ima(60, 0.0, seed, [](int t) { return -1.5 * t + (t == 60 ? 10.0 : 0.0); }), 1, seed);
}

TEST(WholeRunInterventions, JumpAtTheLastValueOfAnAnnualLevel) {
    for (std::uint64_t seed : {3u, 4u, 5u})
        jumpAtTheLastValue(ar1(20, 0.6, seed, [](int t) { return t == 20 ? 10.0 : 0.0; }), 1, seed);
}

// A drift that necessity let stand in levels (t 0.4) stayed when the
// variance stage moved the model to logs: necessity had ended on the old
// scale, and the drift compounded into every forecast and limit.
TEST(WholeRunInterventions, NoDriftKeptOnANewScale) {
    int logged = 0, drifting = 0;
    std::string seen;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        detectiontest::Normal z(seed);
        std::vector<double> y(120);
        double level = 5.0;
        for (double& v : y) {
            level += 0.15 * z();
            v = std::exp(level);
        }
        const FinalModel m = finalModelOfRun(y, 12);
        const bool inLogs = std::fabs(m.power) < 1e-6 && m.differences >= 1;
        logged += inLogs ? 1 : 0;
        drifting += inLogs && m.drift ? 1 : 0;
        seen += "seed " + std::to_string(seed) + ": power " + std::to_string(m.power) + ", " +
                std::to_string(m.differences) + " differences, drift " + std::to_string(m.drift) + "\n";
    }
    EXPECT_GE(logged, 5) << seen;
    EXPECT_EQ(drifting, 0) << seen;
}

// A quarterly series stationary about a level that moves once started from
// a trend with quarter dummies: the line took up part of the shift and the
// forecasts carried it on as a slope, away from the level reached.
TEST(WholeRunInterventions, AQuarterlySeriesWithALevelShiftIsForecastAtItsLevel) {
    int near = 0;
    std::string seen;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const FinalModel m = finalModelOfRun(ar1(48, 0.5, seed, [](int t) { return t > 24 ? 5.0 : 0.0; }), 4);
        near += std::abs(m.lastForecast - 105.0) < 1.5 ? 1 : 0;
        seen += "seed " + std::to_string(seed) + ": lead 12 " + std::to_string(m.lastForecast) + ", " +
                std::to_string(m.differences) + " differences " + m.interventions + "\n";
    }
    EXPECT_GE(near, 12) << seen;
}

// A stable quarterly pattern on a level whose growth wanders (an AR(1) of
// 0.6 in the differences): the seasonal and the regular difference together
// forecast each quarter from last year's one value, noise and all. Scored
// against the known conditional mean over 12 leads.
TEST(WholeRunInterventions, StableQuartersOnAWanderingLevelAreForecastFromTheWholePattern) {
    const double pattern[4] = {8.0, -3.0, -8.0, 3.0};
    const double phi = 0.6;
    const int n = 48;
    double total = 0.0;
    std::string seen;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        detectiontest::Normal z(seed);
        std::vector<double> y(static_cast<std::size_t>(n));
        double level = 100.0, growth = 0.0;
        for (int t = 1; t <= n; ++t) {
            growth = phi * growth + z();
            level += growth;
            y[static_cast<std::size_t>(t - 1)] = level + pattern[(t - 1) % 4];
        }
        const FinalModel m = finalModelOfRun(y, 4);
        double squares = 0.0, expected = level, g = growth;
        for (int h = 1; h <= 12; ++h) {
            g *= phi;
            expected += g;
            const double e = m.forecasts[static_cast<std::size_t>(h - 1)] - expected - pattern[(n + h - 1) % 4];
            squares += e * e;
        }
        const double rms = std::sqrt(squares / 12.0);
        total += rms;
        seen += "seed " + std::to_string(seed) + ": rms " + std::to_string(rms) + ", " +
                std::to_string(m.differences) + " differences " + m.interventions + "\n";
    }
    EXPECT_LT(total / 10.0, 2.4) << seen;  // 2.72 with the two differences
}

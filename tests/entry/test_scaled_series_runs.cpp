// Whole runs of M3 series measured in other units: the series times a
// constant must give the model of the series as read (its power,
// differencing, constant, noise factors and interventions) and forecasts
// times that constant. At 1e9 N2000 (monthly, about 5,000) lost its level
// shift to rule P3, which read a standard error above 1e10 as unestimated;
// N0537 (yearly) lost its level shift to rule P9 (a standard error above
// 1e10 is no evidence), and N2257 (monthly) its pulse to the pulse
// re-examination (a standard error above 1e9: not estimable). N0500 (yearly,
// about 7,000) at 1e12 had a residual sum of squares above 1e29, which the
// tournament took for "no best model yet"; at 1e13 every trial's residual
// variance passed 1e29, the mark of a failed fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/interventions.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// The final model's structure: power, differencing lags, constant, the
// lags of each noise factor, and the inputs (an intervention as its kind
// letter and observation).
std::string modelStructure() {
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    std::ostringstream s;
    s << "power " << MODTAB.XLAM(o) << " differences";
    for (int d = 1; d <= MODTAB.NDIF(o); ++d) s << ' ' << MODTAB.LDIF(static_cast<std::size_t>(d), o);
    s << " constant " << MODTAB.ICONST << " factors";
    int j = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o); ++f) {
        s << (f <= MODTAB.NFAC(1, o) ? " AR(" : " MA(");
        for (int c = 1; c <= MODTAB.NCOF(static_cast<std::size_t>(f), o); ++c)
            s << (c > 1 ? "," : "") << MODTAB.LAGS(static_cast<std::size_t>(++j), o);
        s << ')';
    }
    s << " inputs";
    for (int i = 1; i < SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(i));
        const char kind = interventionKindLetter(name);
        if (kind != 0) s << ' ' << kind << interventionObservation(name);
        else s << ' ' << name.substr(0, name.find_last_not_of(' ') + 1);
    }
    return s.str();
}

struct ScaledRun {
    const char* file;  // tests/fixtures/runs
    int leads;
    const char* model;  // modelStructure() of the series as read
};

const ScaledRun kSeries[] = {
    {"N2000.ASC", 18, "power 0 differences 1 constant 0 factors MA(1) inputs L25"},
    {"N0500.ASC", 6, "power 1 differences constant 1 factors AR(1,2) inputs"},
    {"N0537.ASC", 6, "power 1 differences 1 constant 1 factors AR(1) inputs L15"},
    {"N2257.ASC", 18, "power 1 differences 1 constant 1 factors AR(12) inputs L55 P115"},
};

// The scales, and whether the run's forecasts are compared with the others'
// in proportion: not the series as read, whose whole numbers get
// whole-number forecasts. Small units (1e-7 and below) still part.
struct Scale {
    double factor;
    bool inProportion;
};

const Scale kScales[] = {{1.0, false}, {1e-3, true}, {1e3, true},  {1e6, true},
                         {1e9, true},  {1e12, true}, {1e13, true}};

class ScaledSeriesRuns : public ::testing::TestWithParam<ScaledRun> {};

TEST_P(ScaledSeriesRuns, KeepTheModelAndScaleTheForecasts) {
    const ScaledRun c = GetParam();
    std::vector<double> reference;  // forecasts over the scale of the first run in proportion
    for (const Scale& scale : kScales) {
        vxtest::RunFolder folder;
        const auto scaled = vxtest::scaledFixture(std::string("runs/") + c.file, scale.factor);
        const auto run = vxtest::runForecasts(scaled, c.leads, modelStructure);
        ASSERT_EQ(run.status, RC_OK) << "scale " << scale.factor << ": " << run.message;
        EXPECT_EQ(run.after, c.model) << "scale " << scale.factor;
        ASSERT_EQ(run.forecasts.size(), static_cast<std::size_t>(c.leads)) << "scale " << scale.factor;
        if (!scale.inProportion) continue;
        std::vector<double> unscaled;
        for (double f : run.forecasts) unscaled.push_back(f / scale.factor);
        if (reference.empty()) reference = unscaled;
        for (std::size_t h = 0; h < unscaled.size(); ++h)
            EXPECT_NEAR(unscaled[h], reference[h], 1e-5 * std::fabs(reference[h]))
                << "scale " << scale.factor << " lead " << h + 1;
    }
}

// CAUSAL3 with its output, or one of its inputs, in other units: the same
// inputs with their coefficients in proportion, and forecasts times the
// output's factor. Before, the pass that models each series alone took a
// series of values below 1e-5 for a constant (the output at 1e-6 lost its
// difference and the inputs their effect), and the cross-correlations of the
// transfer identification took an input whose deviation was below 1e-5 for
// constant (X3 at 1e-6 came with a pulse at 2001/9).
struct ScaledCausalRun {
    std::size_t series;  // 0-2 the inputs X1-X3, 3 the output
    double factor;
    bool inProportion;   // forecasts compared: the output at 1e-6 still parts in the fourth digit
};

std::string causalName(const ScaledCausalRun& c) {
    std::ostringstream s;
    s << (c.series == 3 ? std::string("Y") : "X" + std::to_string(c.series + 1)) << "_times_1e"
      << static_cast<int>(std::lround(std::log10(c.factor)));
    std::string name = s.str();
    for (char& ch : name)
        if (ch == '-') ch = 'm';
    return name;
}

const ScaledCausalRun kCausal[] = {{3, 1e-6, false}, {3, 1e-3, true}, {3, 1e3, true}, {3, 1e9, true},
                                   {0, 1e-6, true},  {0, 1e9, true},  {2, 1e-6, true}, {2, 1e-3, true},
                                   {2, 1e3, true},   {2, 1e9, true}};
constexpr int kCausalLeads = 12;
constexpr std::size_t kCausalOutput = 3;

class ScaledCausalRuns : public ::testing::TestWithParam<ScaledCausalRun> {};

TEST_P(ScaledCausalRuns, KeepTheInputsAndScaleTheForecasts) {
    const ScaledCausalRun c = GetParam();
    const auto asRead = vxtest::scaledFixture("runs/CAUSAL3.ASC", 1.0);
    vxtest::ForecastRun reference;
    {
        vxtest::RunFolder folder;
        reference = vxtest::runForecasts(asRead, kCausalLeads, modelStructure);
    }
    ASSERT_EQ(reference.status, RC_OK) << reference.message;
    ASSERT_EQ(reference.after, "power 1 differences 1 constant 1 factors inputs X1 X2 X3");
    vxtest::RunFolder folder;
    const auto run = vxtest::runForecasts(vxtest::scaledSeries(asRead, c.series, c.factor), kCausalLeads, modelStructure);
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_EQ(run.after, reference.after);
    ASSERT_EQ(run.forecasts.size(), reference.forecasts.size());
    if (!c.inProportion) return;
    const double outputFactor = c.series == kCausalOutput ? c.factor : 1.0;
    for (std::size_t h = 0; h < run.forecasts.size(); ++h)
        EXPECT_NEAR(run.forecasts[h] / outputFactor, reference.forecasts[h], 1e-6 * std::fabs(reference.forecasts[h]))
            << "lead " << h + 1;
}

INSTANTIATE_TEST_SUITE_P(Runs, ScaledCausalRuns, ::testing::ValuesIn(kCausal),
                         [](const auto& info) { return causalName(info.param); });

// The example in small and large units keeps its model and forecasts in
// proportion. The power test took a value at or below 1e-6 for no positive
// value, and the estimation stage a value at or below 1e-6 for zero: times
// 1e-9 the example lost its log and its seasonal moving average. Then the
// model building's fixed cuts, set for values of 1 and more, were read in
// any units: the estimation's parameter-change test (its scaled step carries
// the output's units) settled a small series' first fit at once, a trial's
// gain below 1e-11 was no gain, the form search took values below 1e-6 for
// an output of zeros, the detection skipped residuals of variance below
// 1e-10, the diagnostic cycle saw no changes below 1e-5, the necessity tests
// took errors below 1e-6 for unestimated, the tournament sums of squares
// below 1e-11 for perfect fits, and the trend fits started from constants
// of 0.1 and 10: times 1e-6 and 1e-9 the example took a level shift at
// 1952/6 in place of its pulse at 1960/3.
TEST(ScaledExample, KeepsItsModel) {
    const auto runAt = [](double factor) {
        vxtest::RunFolder folder;
        return vxtest::runForecasts(vxtest::scaledFixture("../../examples/AIRLINE.ASC", factor), 12, modelStructure);
    };
    const auto asRead = runAt(1.0);
    ASSERT_EQ(asRead.status, RC_OK) << asRead.message;
    EXPECT_EQ(asRead.after, "power 0 differences 1 12 constant 0 factors MA(12) MA(1) inputs P135");
    // The series as read has whole-number forecasts: the proportion is read against 1e3.
    const double referenceFactor = 1e3;
    const auto reference = runAt(referenceFactor);
    ASSERT_EQ(reference.status, RC_OK) << reference.message;
    EXPECT_EQ(reference.after, asRead.after);
    // The forecasts come back with ten decimals at most: times 1e-9 the
    // example's hold four digits.
    constexpr double kLastDecimal = 1e-10;
    for (double factor : {1e-9, 1e-6, 1e12}) {
        SCOPED_TRACE(factor);
        const auto run = runAt(factor);
        ASSERT_EQ(run.status, RC_OK) << run.message;
        EXPECT_EQ(run.after, asRead.after);
        ASSERT_EQ(run.forecasts.size(), reference.forecasts.size());
        for (std::size_t h = 0; h < run.forecasts.size(); ++h) {
            const double expected = reference.forecasts[h] / referenceFactor;
            const double tolerance = std::max(1e-6 * expected, 0.5 * kLastDecimal / factor);
            EXPECT_NEAR(run.forecasts[h] / factor, expected, tolerance) << "lead " << h + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, ScaledSeriesRuns, ::testing::ValuesIn(kSeries), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

}  // namespace

// The periodicity search: one trial model per candidate, the smallest
// residual mean square wins, and the data set takes the periodicity found.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/template_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/seasonality_search.h"
#include "tests/model/loop_fixture.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// A level, a fixed seasonal pattern of `period` and normal noise (sd 1).
std::vector<double> seasonalSeries(int period, int nob, unsigned seed) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> pattern;
    // A sine of amplitude 12 plus steps of 0, 4 and 8: period 4 gives 0, 16, 8 and -12 around the
    // level of 100, swings well above the noise.
    for (int s = 0; s < period; ++s) pattern.push_back(12.0 * std::sin(2 * M_PI * s / period) + (s % 3) * 4.0);
    std::vector<double> y;
    for (int t = 0; t < nob; ++t) y.push_back(100 + pattern[static_cast<std::size_t>(t % period)] + noise(gen));
    return y;
}

// lo and hi bound the candidates, both included; nperAtStart is the periodicity the series is
// loaded with before the search.
struct SearchCase {
    const char* what;
    int period, nob, lo, hi, nperAtStart;
};

}  // namespace

class SeasonalitySearch : public ::testing::TestWithParam<SearchCase> {
protected:
    void SetUp() override {
        MAKEBJ1B();
        MAKEBJ1A();
        resetModelLoop();
    }
    // The units, trigger flags and return code are global, so they are reset here, which also
    // happens when a failed ASSERT ends the test body early.
    void TearDown() override {
        io::closeAll();
        FSV.LUOUT = 0;
        TRG = TriggerArea{};
        IRETC = 0;
    }
    // Built before SetUp and destroyed after TearDown, so the units are closed before the folder
    // object goes.
    vxtest::RunFolder folder_;
};

TEST_P(SeasonalitySearch, FindsThePeriodOfThePattern) {
    const SearchCase c = GetParam();
    loadSeries(seasonalSeries(c.period, c.nob, 17), c.nperAtStart, "DEMAND");
    OPT.OPTINT(30) = 0;
    std::int16_t objectives[3] = {5, 0, 0};
    int found = 0;
    FINDSEAS(objectives, c.lo, c.hi, found, 0);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(found, c.period);
    EXPECT_EQ(SER.NPER, c.period);
    EXPECT_EQ(MLP.NPERRN, c.period);
    // The first objective went in as 5 and must come back as 0: the search changes the caller's
    // array.
    EXPECT_EQ(objectives[0], 0);
    const auto lines = vxtest::readLines("FINDSEAS.HTM");
    ASSERT_FALSE(lines.empty());
    // The period is right-aligned in four columns: three blanks before 7, two before 12.
    EXPECT_EQ(lines.back(), " THE DATA APPEARS TO HAVE A SEASONALITY OF " + std::string(c.period < 10 ? "   " : "  ") +
                                std::to_string(c.period));
    int trials = 0;
    for (const auto& line : lines) trials += line == " TRIAL SEASON ";
    EXPECT_EQ(trials, c.hi - c.lo + 1);
    // FAST.DAT carries the periodicity found.
    const auto fast = vxtest::readLines("FAST.DAT");
    ASSERT_FALSE(fast.empty());
    EXPECT_EQ(std::stoi(fast[0].substr(20, 10)), c.period);
}

// Neither range contains a multiple of the true period, which would repeat the pattern just as
// well. The data span 12 and 6 full cycles.
INSTANTIATE_TEST_SUITE_P(Patterns, SeasonalitySearch, ::testing::Values(
    SearchCase{"daily data with a weekly pattern", 7, 84, 5, 8, 1},
    SearchCase{"monthly data", 12, 72, 11, 13, 1}));

TEST(SeasonalitySearchEdges, AConstantOutputTakesPeriodOneAndNoTrialRuns) {
    vxtest::RunFolder folder;
    MAKEBJ1B();
    loadSeries(std::vector<double>(40, 3.0), 12, "FLAT");
    std::int16_t objectives[3] = {0, 0, 0};
    int found = 0;
    FINDSEAS(objectives, 4, 12, found, 0);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(SER.NPER, 1);
    // A search with trials logs them in FINDSEAS.HTM, so its absence shows that none ran.
    EXPECT_FALSE(fileExists("FINDSEAS.HTM"));
    io::closeAll();
}

TEST(SeasonalitySearchEdges, NoCandidateKeepsTheCurrentPeriodicity) {
    vxtest::RunFolder folder;
    MAKEBJ1B();
    loadSeries(seasonalSeries(4, 40, 3), 4, "QTR");
    std::int16_t objectives[3] = {0, 0, 0};
    int found = 0;
    // Bounds of 9 and 8 leave no candidate, so found must take the 4 of the loaded series instead
    // of keeping its initial 0.
    FINDSEAS(objectives, 9, 8, found, 0);
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(found, 4);
    EXPECT_EQ(SER.NPER, 4);
    io::closeAll();
    IRETC = 0;
}

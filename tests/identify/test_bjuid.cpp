// The univariate identification stage: its statistics against R, the
// differencing decision, the significance count and the starting form.
//
// The simulated series and R's acf/pacf of them come from
// tests/fixtures/identify/make-identify-references.R.
#include <gtest/gtest.h>

#include "engine/model/model_building_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/bjuid.h"
#include "engine/identify/differencing.h"
#include "engine/identify/form_search.h"
#include "engine/identify/identification_statistics.h"
#include "engine/identify/model_table.h"
#include "engine/identify/seasonal_strength.h"
#include "engine/identify/unit_root.h"
#include "engine/identify/work_space.h"
#include "tests/detection/search_fixture.h"
#include "tests/identify/identification_fixture.h"
#include "tests/identify/stats_reference.h"
#include "tests/support/request_stop.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr double kCrit = 1.96;
constexpr int kLags = 24;
constexpr int kReportUnit = 14;

std::vector<double> simulated(const std::string& name) { return vxident::identifyColumn("simulated-series.csv", name); }

const std::vector<double>& rColumn(const std::string& name) {
    static const vxstats::ReferenceTable table("../identify/simulated-acf-pacf.csv");
    return table.column(name);
}

// The caller's arrays of one stage call, cleared.
struct StageArrays {
    int nlags;
    int ndim;
    std::vector<double> rw, acf, se, pacf, acov, work;
    std::vector<int> sig;
    int nw = 0;
    StageArrays(int lags, int nper)
        : nlags(lags), ndim(std::max(lags, nper)), rw(2 * MAXWSER), acf(ndim), se(ndim), pacf(ndim), acov(lags + 1),
          work(2 * lags), sig(ndim) {}
    void run(int ident = 1, int est = 1) {
        BJUID(ident, est, nlags, kCrit, nw, rw.data(), acf.data(), se.data(), pacf.data(), acov.data(), work.data(),
              sig.data(), ndim);
    }
};

// The output's differencing lags as "none", "1", "1x12".
std::string differencing() {
    std::string s;
    for (int k = 1; k <= MODTAB.NDIF(1); ++k) s += (k > 1 ? "x" : "") + std::to_string(MODTAB.LDIF(k, 1));
    return s.empty() ? "none" : s;
}

// The output's noise form as "AR(1,2)MA(12)", or "none".
std::string noiseForm() {
    return vxident::formText(MODTAB.NFAC.column(1), MODTAB.NCOF.column(1), MODTAB.LAGS.column(1));
}

std::vector<int> lagsOf(const std::string& dif) {
    std::vector<int> lags;
    if (dif == "none") return lags;
    std::size_t start = 0;
    while (start < dif.size()) {
        const std::size_t x = dif.find('x', start);
        lags.push_back(std::stoi(dif.substr(start, x - start)));
        start = x == std::string::npos ? dif.size() : x + 1;
    }
    return lags;
}

// The report unit on a file of the run folder, and its lines afterwards.
void captureReports() { ASSERT_TRUE(io::open(kReportUnit, "REPORT.TXT")); }
std::vector<std::string> reportLines() {
    io::close(kReportUnit);
    return vxtest::readLines("REPORT.TXT");
}

// A quarterly pattern plus noise, 40 observations.
std::vector<double> quarterly(double amplitude, unsigned seed) {
    std::vector<double> y(40);
    unsigned state = seed;
    const double pattern[4] = {1.0, -0.5, 0.8, -1.3};
    for (int t = 0; t < 40; ++t) {
        state = state * 1103515245u + 12345u;
        const double u = static_cast<double>((state >> 8) & 0xFFFF) / 65536.0 - 0.5;
        y[t] = 10.0 + amplitude * pattern[t % 4] + u;
    }
    return y;
}

class Bjuid : public vxident::IdentifyTest {};
class Differencing : public vxident::IdentifyTest {};
class IdentificationStatistics : public vxident::IdentifyTest {};

}  // namespace

// ---------------------------------------------------------------------------
// Statistics: IDUS on the series as they stand and differenced equals R's
// acf and pacf (which share the engine's divisors); the autocovariances are
// consistent with them.

TEST_F(IdentificationStatistics, EqualRAcfAndPacf) {
    struct Case {
        const char* series;
        const char* dif;
    };
    const Case cases[] = {{"white", "none"}, {"ar1", "none"},  {"ma1", "none"},    {"walk", "none"},  {"walk", "1"},
                          {"airline", "none"}, {"airline", "12"}, {"airline", "1x12"}, {"ar1", "1x1"}};
    MODTAB.NPMOD = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " differenced " + c.dif);
        std::vector<double> x = simulated(c.series);
        const std::vector<int> lags = lagsOf(c.dif);
        int n = 0;
        MSDIFF(x.data(), static_cast<int>(x.size()), static_cast<int>(lags.size()), lags.data(), x.data(), n);
        const int nlags = 36;
        std::vector<double> acf(nlags), se(nlags), pacf(nlags), acov(nlags + 1), work(2 * nlags);
        double mean = 0, ss = 0, var = 0;
        IRETC = 0;
        IDUS(x.data(), n, nlags, 1, mean, ss, var, acf.data(), se.data(), pacf.data(), acov.data(), work.data(), 0);
        ASSERT_EQ(IRETC, 0);
        const std::string stem = std::string(c.series) + "_" + c.dif;
        const auto& racf = rColumn(stem + "_acf");
        const auto& rpacf = rColumn(stem + "_pacf");
        for (int k = 1; k <= nlags; ++k) {
            EXPECT_NEAR(acf[k - 1], racf[k - 1], 1e-12) << "acf lag " << k;
            EXPECT_NEAR(pacf[k - 1], rpacf[k - 1], 1e-12) << "pacf lag " << k;
            EXPECT_NEAR(acov[k] / acov[0], acf[k - 1], 1e-12) << "acov lag " << k;
        }
        EXPECT_NEAR(acov[0], var, 1e-12 * var);
    }
}

// ---------------------------------------------------------------------------
// The stage on five simulated series: the differencing and starting form it
// picks (the stage's rules decide; the rows record them), and the statistics
// it leaves equal R's of the series differenced as it chose.
//
// White noise and the stationary series are annual (period 1), so every lag
// is tested at half the threshold and some lags always pass: the form
// search runs. An undifferenced series gets no moving-average candidate, so
// MA(1) comes out as its autoregressive approximation. The airline model's
// moving-average factor (1)(12) is not among the forms the bounds reach; the
// search settles on AR(1,2) x MA(12), the AR(2) approximating MA(1).

TEST_F(Bjuid, PicksDifferencingAndStartingFormOfSimulatedSeries) {
    struct Case {
        const char* series;
        int nper;
        const char* dif;
        const char* form;
    };
    const Case cases[] = {
        {"white", 1, "none", "AR(1,2)"},
        {"ar1", 1, "none", "AR(1,2,3)"},
        {"ma1", 1, "none", "AR(1,2,3)"},
        {"walk", 1, "1", "AR(1,2)"},
        {"airline", 12, "1x12", "AR(1,2)MA(12)"},
    };
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        vxident::loadTables(simulated(c.series), c.nper);
        StageArrays a(kLags, c.nper);
        a.run();
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(differencing(), c.dif);
        EXPECT_EQ(noiseForm(), c.form);
        EXPECT_EQ(MODTAB.ICONST, 1);
        const std::string stem = std::string(c.series) + "_" + c.dif;
        for (int k = 1; k <= kLags; ++k) {
            EXPECT_NEAR(a.acf[k - 1], rColumn(stem + "_acf")[k - 1], 1e-12) << "acf lag " << k;
            EXPECT_NEAR(a.pacf[k - 1], rColumn(stem + "_pacf")[k - 1], 1e-12) << "pacf lag " << k;
        }
        const std::vector<double> y = simulated(c.series);
        const std::vector<int> lags = lagsOf(c.dif);
        EXPECT_EQ(a.nw, static_cast<int>(y.size()) - std::accumulate(lags.begin(), lags.end(), 0));
        // The values as read are back in the table.
        EXPECT_EQ(SER.XVAL(1, 1), y[0]);
        EXPECT_EQ(SER.XVAL(SER.NOB, 1), y.back());
    }
}

// The seasonal rule reads the correlation at the seasonal lag of the series
// the differencing decision leaves. On the undifferenced series an
// IMA(1,1)'s lag-12 correlation is near 1 like every other, and a monthly
// IMA(1,1) of 300 values took a seasonal difference on top of its regular
// one; a series with a seasonal unit root keeps both differences.
TEST_F(Bjuid, SeasonalRuleReadsTheDifferencedSeries) {
    struct Case {
        const char* series;
        std::uint64_t seed;
        const char* dif;
    };
    const Case cases[] = {{"ima", 1, "1"}, {"ima", 2, "1"}, {"ima", 3, "1"}, {"airline", 0, "1x12"}};
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " seed " + std::to_string(c.seed));
        std::vector<double> y;
        if (c.seed == 0) {
            y = simulated(c.series);
        } else {
            // (1 - B) y = (1 - 0.5 B) a from 100, unit shocks.
            detectiontest::Normal z(c.seed);
            double level = 100.0, last = z();
            for (int t = 0; t < 300; ++t) {
                const double a = z();
                level += a - 0.5 * last;
                last = a;
                y.push_back(level);
            }
        }
        vxident::loadTables(y, 12);
        StageArrays a(kLags, 12);
        a.run();
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(differencing(), c.dif);
    }
}

// An integrated moving average, (1 - B) y = (1 - 0.5 B) a, of 120 quarters
// whose first autocorrelation stays below the bound of the regular rule
// (0.88 at this length; r1 is biased well below 1 in such samples) is
// differenced once: the unit-root tests on the series find the root. The
// seasonal test comes after them, or such a series takes a difference at
// lag 4 (seed 6 did). Stationary series are left as they are. A seasonal
// unit root (1 - B^4) holds one at frequency zero, which the tests find: the
// seasonal difference the correlations ask for takes the place of the
// regular one (the two together over-differenced the series).
TEST_F(Bjuid, UnitRootBelowTheFirstAutocorrelationBound) {
    struct Case {
        const char* name;
        double phi, theta;
        int d, n, nper;
        std::uint64_t seed;
        const char* dif;
        int fixture = 0;  // 1: the series of the fixture
    };
    const Case cases[] = {
        {"IMA(1,1) n120 quarterly", 0.0, 0.5, 1, 120, 4, 3, "1"},
        {"IMA(1,1) n120 quarterly", 0.0, 0.5, 1, 120, 4, 4, "1"},
        {"IMA(1,1) n120 quarterly", 0.0, 0.5, 1, 120, 4, 6, "1"},
        {"AR(1) .6 n60 quarterly", 0.6, 0.0, 0, 60, 4, 21, "none"},
        {"AR(1) .6 n300", 0.6, 0.0, 0, 300, 1, 22, "none"},
        // (1 - 0.7 B)(1 - B^4) y = (1 - 0.6 B^4) a, 160 quarters (the
        // sufficiency tests' fixture)
        {"(1 - B^4) AR(1) .7 n160 quarterly", 0.0, 0.0, 0, 160, 4, 0, "4", 1},
    };
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(c.seed));
        detectiontest::Normal z(c.seed);
        std::vector<double> y;
        double w = 0.0, last = 0.0, level = 100.0;
        for (int t = -200; t < c.n; ++t) {
            const double a = z();
            w = c.phi * w + a - c.theta * last;
            last = a;
            level = c.d == 1 ? level + w : 100.0 + w;
            if (t >= 0) y.push_back(level);
        }
        if (c.fixture == 1) y = vxstats::ReferenceTable("../sufficiency/quarterly-ar1-sma-sim.csv").column("value");
        if (c.d == 1) {
            std::vector<double> acf(kLags), se(kLags), pacf(kLags), acov(kLags + 1), work(2 * kLags);
            double mean, ss, var;
            IDUS(y.data(), c.n, kLags, 1, mean, ss, var, acf.data(), se.data(), pacf.data(), acov.data(), work.data(), 0);
            ASSERT_LT(acf[0], 0.88);
        }
        vxident::loadTables(y, c.nper);
        StageArrays a(kLags, c.nper);
        a.run();
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(differencing(), c.dif);
    }
}

// r1 of a random walk of 16 values is biased to 0.64 in its median, and the
// bound of 0.78 differenced 6 of these 30 walks (the others' forecasts went
// back to the mean; most of M3's annual series are 14 to 25 values long);
// the walk's median bound differences 19. A stationary AR(1) of 0.5 stays
// in levels.
TEST_F(Bjuid, ShortRandomWalkIsDifferenced) {
    struct Case {
        const char* name;
        double phi;
        int differencedAtLeast, differencedAtMost;
    };
    const Case cases[] = {{"random walk", 1.0, 12, 30}, {"AR(1) .5", 0.5, 0, 3}};
    constexpr int n = 16, seeds = 30;
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        int differenced = 0;
        for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
            detectiontest::Normal z(seed);
            std::vector<double> y;
            double w = 0.0;
            for (int t = c.phi < 1.0 ? -100 : 0; t < n; ++t) {
                w = c.phi * w + z();
                if (t >= 0) y.push_back(100.0 + w);
            }
            vxident::loadTables(y, 1);
            StageArrays a(7, 1);
            a.run();
            ASSERT_EQ(IRETC, 0);
            if (differencing() != "none") ++differenced;
        }
        EXPECT_GE(differenced, c.differencedAtLeast) << c.name;
        EXPECT_LE(differenced, c.differencedAtMost) << c.name;
    }
}

// A second regular difference stands on a unit root left in the
// differences. Short drifting series (30 seeds each) whose yearly growth is
// white noise rarely take it; those whose growth moves slowly about its
// mean (AR(1) .85 and .9, the first autocorrelation of the differences
// often above the short-series bound) take it less often than they did (13
// and 6 of 30 before the tests of the differences, 10 and 4 now); a
// twice-integrated series of 40 values (its differences a random walk)
// mostly keeps it (22 before, 20 now).
TEST_F(Bjuid, SecondDifferenceNeedsAUnitRootInTheDifferences) {
    struct Case {
        const char* name;
        double phi;  // of the differences; 1 for a random walk
        int n;
        int twiceAtLeast, twiceAtMost;
    };
    const Case cases[] = {
        {"walk with drift n20", 0.0, 20, 0, 1},
        {"walk with drift n40", 0.0, 40, 0, 1},
        {"AR(1) .85 growth n40", 0.85, 40, 0, 11},
        {"AR(1) .9 growth n25", 0.9, 25, 0, 5},
        {"twice integrated n40", 1.0, 40, 18, 30},
    };
    constexpr int seeds = 30;
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        int twice = 0;
        for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
            detectiontest::Normal z(seed);
            std::vector<double> y;
            double w = 0.0, level = 100.0;
            for (int t = c.phi < 1.0 ? -100 : 0; t < c.n; ++t) {
                w = c.phi * w + z();
                if (t >= 0) y.push_back(level += 3.0 + w);
            }
            vxident::loadTables(y, 1);
            StageArrays a(7, 1);
            a.run();
            ASSERT_EQ(IRETC, 0);
            if (differencing() == "1x1") ++twice;
        }
        EXPECT_GE(twice, c.twiceAtLeast) << c.name;
        EXPECT_LE(twice, c.twiceAtMost) << c.name;
    }
}

// A regular difference beside the seasonal one stands on a unit root left
// in the annual changes, as a second regular difference does. Quarterly
// series of 40 values (30 seeds each) with a stable pattern, their annual
// changes y(t) - y(t-4) an AR(1) of .8 to .9 (the right model takes the
// seasonal difference alone) or a random walk (the airline model's
// integration): the first autocorrelation of the annual changes often
// passes the short-series bound, and the regular difference it took beside
// the seasonal one (7, 14 and 19 of 30 before the test of the annual
// changes; 5, 11 and 15 now) is taken less often, while a random walk keeps
// it (28 before, 27 now).
TEST_F(Bjuid, RegularBesideSeasonalDifferenceNeedsAUnitRootInTheAnnualChanges) {
    struct Case {
        const char* name;
        double phi;  // of the annual changes; 1 for a random walk
        int bothAtLeast, bothAtMost;
    };
    const Case cases[] = {
        {"annual changes AR(1) .8", 0.8, 0, 6},
        {"annual changes AR(1) .85", 0.85, 0, 12},
        {"annual changes AR(1) .9", 0.9, 0, 16},
        {"annual changes a random walk", 1.0, 25, 30},
    };
    const double figure[4] = {12.0, -3.0, -8.0, -1.0};
    constexpr int seeds = 30;
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        int both = 0;
        for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
            detectiontest::Normal z(seed);
            std::vector<double> y(40);
            double u = 0.0;
            std::vector<double> level(4, 0.0);
            for (int t = -100; t < 40; ++t) {
                u = c.phi * u + z();
                const int q = ((t % 4) + 4) % 4;
                level[static_cast<std::size_t>(q)] += u;
                if (t >= 0) y[static_cast<std::size_t>(t)] = 200.0 + figure[q] + level[static_cast<std::size_t>(q)];
            }
            vxident::loadTables(y, 4);
            StageArrays a(12, 4);
            a.run(1, 0);
            ASSERT_EQ(IRETC, 0);
            if (differencing() == "4x1" || differencing() == "1x4") ++both;
        }
        EXPECT_GE(both, c.bothAtLeast) << c.name;
        EXPECT_LE(both, c.bothAtMost) << c.name;
    }
}

// A stationary AR(1) (phi 0.5, unit shocks) whose level shifts by 3 or 5
// shock deviations at 55 % of the series: the shift puts r1 above the bound
// of the regular rule or fails the unit-root tests, and a difference leaves
// of it one innovation the intervention search takes for chance. The stage
// leaves such series undifferenced; a random walk with the same shift keeps
// its difference.
TEST_F(Bjuid, ShiftedLevelIsNotDifferenced) {
    struct Case {
        const char* name;
        int d, n, nper;
        double shift;
        std::uint64_t seed;
        const char* dif;
    };
    const Case cases[] = {
        {"AR(1) .5 shift 5 n150 monthly", 0, 150, 12, 5.0, 1, "none"},
        {"AR(1) .5 shift 5 n150 monthly", 0, 150, 12, 5.0, 3, "none"},
        {"AR(1) .5 shift 3 n120 monthly", 0, 120, 12, 3.0, 7, "none"},
        {"AR(1) .5 shift 3 n120 monthly", 0, 120, 12, 3.0, 31, "none"},
        {"random walk shift 5 n150 monthly", 1, 150, 12, 5.0, 31, "1"},
        {"random walk shift 5 n150 monthly", 1, 150, 12, 5.0, 32, "1"},
    };
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(c.seed));
        detectiontest::Normal z(c.seed);
        std::vector<double> y;
        double w = 0.0, level = 100.0;
        for (int t = -200; t < c.n; ++t) {
            const double a = z();
            w = c.d == 1 ? w + a : 0.5 * w + a;
            if (t >= 0) y.push_back(level + w + (t >= 0.55 * c.n ? c.shift : 0.0));
        }
        vxident::loadTables(y, c.nper);
        StageArrays a(kLags, c.nper);
        a.run();
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(differencing(), c.dif);
    }
}

// Series stationary only about a line (AR(1) noise, unit shocks, a slope
// of 4 shock deviations over 51 months or 6 over 120): the unit-root tests
// call them integrated, and the shifted-level test at its most evident break
// rejects a unit root too, for its two levels stand in for the line. No
// shift stands for a line in the model about a level, which has no slope and
// forecast such series back to their mean (they were left undifferenced);
// they take the difference. A shifted level of the same noise, which a line
// describes worse than its two levels, stays undifferenced.
TEST_F(Bjuid, SeriesAlongALineIsDifferenced) {
    struct Case {
        const char* name;
        double phi;
        int n;
        double slope, shift;
        std::uint64_t seed;
        const char* dif;
    };
    const Case cases[] = {
        {"AR(1) .3 slope .08 n51 monthly", 0.3, 51, 0.08, 0.0, 1, "1"},
        {"AR(1) .3 slope .08 n51 monthly", 0.3, 51, 0.08, 0.0, 6, "1"},
        {"AR(1) .5 slope .05 n120 monthly", 0.5, 120, 0.05, 0.0, 49, "1"},
        {"AR(1) .5 shift 3 n51 monthly", 0.5, 51, 0.0, 3.0, 6, "none"},
    };
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(c.seed));
        detectiontest::Normal z(c.seed);
        std::vector<double> y;
        double w = 0.0;
        for (int t = -200; t < c.n; ++t) {
            w = c.phi * w + z();
            if (t >= 0) y.push_back(100.0 + w + c.slope * t + (t >= 0.55 * c.n ? c.shift : 0.0));
        }
        ASSERT_TRUE(regularUnitRoot(y.data(), c.n));
        ASSERT_TRUE(stationaryAboutShiftedLevel(y.data(), c.n));
        vxident::loadTables(y, 12);
        StageArrays a(kLags, 12);
        a.run();
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(differencing(), c.dif);
    }
}

// A stable monthly pattern (a winter peak of about 2 noise deviations) over
// AR(1) noise, 72 months: its lag-12 autocorrelation stays below the
// seasonal bound (0.72 at this length) and its partial autocorrelation
// there is small, so no rule of the correlations takes a seasonal
// difference or lets the form search see the period; the strength of the
// pattern takes the difference. The same noise without the pattern, and
// with one seasonal pulse of 4 deviations from the middle, is left as it is.
TEST_F(Bjuid, StrongSeasonalPatternIsDifferenced) {
    struct Case {
        const char* name;
        double amplitude;  // of the pattern
        double pulse;      // a seasonal pulse from month 72 on
        int n;
        const char* dif;
    };
    const Case cases[] = {
        {"seasonal pattern n72", 1.0, 0.0, 72, "12"},
        {"no pattern n72", 0.0, 0.0, 72, "none"},
        {"seasonal pulse n144", 0.0, 4.0, 144, "none"},
    };
    const double figure[12] = {2.2, 2.0, 1.2, 0.2, -0.8, -1.2, -1.4, -1.6, -1.3, -0.5, 0.5, 1.5};
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detectiontest::Normal z(7);
        std::vector<double> y;
        double w = 0.0;
        for (int t = -100; t < c.n; ++t) {
            w = 0.4 * w + z();
            if (t < 0) continue;
            const double pulse = t >= 71 && (t - 71) % 12 == 0 ? c.pulse : 0.0;
            y.push_back(100.0 + c.amplitude * figure[t % 12] + w + pulse);
        }
        if (c.amplitude > 0) {
            std::vector<double> acf(kLags), se(kLags), pacf(kLags), acov(kLags + 1), work(2 * kLags);
            double mean, ss, var;
            IDUS(y.data(), c.n, kLags, 1, mean, ss, var, acf.data(), se.data(), pacf.data(), acov.data(), work.data(), 0);
            ASSERT_LT(acf[11], 0.72);
            ASSERT_LT(std::fabs(pacf[11]), 0.3);
        }
        vxident::loadTables(y, 12);
        StageArrays a(kLags, 12);
        a.run();
        ASSERT_EQ(IRETC, 0);
        EXPECT_EQ(differencing(), c.dif);
    }
}

// A weaker stable pattern over the same noise, 108 months, 12 seeds: in the
// runs whose pattern strength lies between the form search's bound and the
// difference's, the partial autocorrelation at lag 12 stays below the form
// search's bound, which then saw no period: the model had no seasonal term
// and every forecast missed the pattern. The strength keeps the period in
// the search. Without the pattern no run gets a seasonal term.
TEST_F(Bjuid, SeasonalPatternKeepsThePeriodInTheFormSearch) {
    struct Case {
        const char* name;
        double amplitude;
        double atLeast, atMost;  // share of the runs with a seasonal term
    };
    const Case cases[] = {
        {"seasonal pattern n108", 0.6, 0.8, 1.0},
        {"no pattern n108", 0.0, 0.0, 0.0},
    };
    constexpr int n = 108;
    constexpr int kSeeds = 12;
    const double figure[12] = {2.2, 2.0, 1.2, 0.2, -0.8, -1.2, -1.4, -1.6, -1.3, -0.5, 0.5, 1.5};
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0, seasonal = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            detectiontest::Normal z(static_cast<std::uint64_t>(seed));
            std::vector<double> y;
            double w = 0.0;
            for (int t = -100; t < n; ++t) {
                w = 0.4 * w + z();
                if (t >= 0) y.push_back(100.0 + c.amplitude * figure[t % 12] + w);
            }
            const double strength = seasonalStrength(y.data(), n, 12);
            if (c.amplitude > 0 && !(strength > kSeasonalPattern && strength < kStrongSeasonality)) continue;
            std::vector<double> acf(kLags), se(kLags), pacf(kLags), acov(kLags + 1), work(2 * kLags);
            double mean, ss, var;
            IDUS(y.data(), n, kLags, 1, mean, ss, var, acf.data(), se.data(), pacf.data(), acov.data(), work.data(), 0);
            ASSERT_LT(std::fabs(pacf[11]), 0.3) << "seed " << seed;
            vxident::loadTables(y, 12);
            StageArrays a(kLags, 12);
            a.run();
            ASSERT_EQ(IRETC, 0);
            EXPECT_EQ(differencing(), "none") << "seed " << seed;
            ++runs;
            seasonal += noiseForm().find("(12)") != std::string::npos ? 1 : 0;
        }
        ASSERT_GE(runs, kSeeds / 2);
        const double share = static_cast<double>(seasonal) / runs;
        EXPECT_GE(share, c.atLeast) << seasonal << " of " << runs << " runs";
        EXPECT_LE(share, c.atMost) << seasonal << " of " << runs << " runs";
    }
}

// Starting coefficients of the airline series: the AR(2) close to the
// autoregressive expansion of (1 - 0.4B), i.e. -0.4 and -0.16, and the
// seasonal moving average near its 0.6 (moment estimates of a sample).
TEST_F(Bjuid, AirlineStartingCoefficientsNearTheModel) {
    vxtest::RunFolder folder;
    vxident::loadTables(simulated("airline"), 12);
    StageArrays a(kLags, 12);
    a.run();
    ASSERT_EQ(noiseForm(), "AR(1,2)MA(12)");
    EXPECT_NEAR(MODTAB.COEF(1, 1), -0.4, 0.1);
    EXPECT_NEAR(MODTAB.COEF(2, 1), -0.16, 0.1);
    EXPECT_NEAR(MODTAB.COEF(3, 1), 0.6, 0.15);
}

// ---------------------------------------------------------------------------
// The differencing decision on given correlations.

TEST_F(Differencing, IdudifCases) {
    struct Case {
        const char* name;
        int nper, nob, nlags;
        std::vector<std::pair<int, double>> acf;   // lag, value; other lags 0
        std::vector<std::pair<int, double>> pacf;  // lag, value
        std::vector<int> before;                   // factors present
        int idif;
        std::vector<int> after;
        bool noSeasonal = false;
        bool unitRoot = false;  // the tests on the series find a unit root
        bool shiftedLevel = false;  // they find it stationary about a level that shifts once
    };
    const std::vector<double> persistent = {0.97, 0.95, 0.93, 0.91, 0.89, 0.87, 0.85, 0.83};
    auto regular = [&](double r3) {
        std::vector<std::pair<int, double>> r;
        for (int k = 1; k <= 8; ++k) r.push_back({k, k == 3 ? r3 : persistent[k - 1]});
        return r;
    };
    auto withSeasonal = [](std::vector<std::pair<int, double>> r) {
        r.push_back({12, 0.85});
        r.push_back({24, 0.8});
        return r;
    };
    const Case cases[] = {
        {"quarterly 40: r8 below 0.9 r4^2", 4, 40, 12, {{1, 0.5}, {4, 0.85}, {8, 0.5}}, {}, {}, 0, {}},
        {"regular", 12, 200, 24, regular(0.93), {{1, 0.97}}, {}, 1, {1}},
        {"regular with pacf too small", 12, 200, 24, regular(0.93), {{1, 0.8}}, {}, 0, {}},
        {"monthly lag-3 rule", 12, 200, 24, regular(0.93), {{1, 0.97}, {3, 0.6}}, {}, 3, {3}},
        {"three factors present", 12, 200, 24, regular(0.93), {{1, 0.97}}, {1, 12, 1}, 0, {1, 12, 1}},
        {"seasonal replaces a regular factor", 12, 200, 24, {{1, 0.3}, {12, 0.85}, {24, 0.8}}, {}, {1}, 12, {12}},
        {"second seasonal factor of monthly data", 12, 200, 24, {{12, 0.85}, {24, 0.8}}, {}, {12}, 12, {12, 12}},
        {"seasonal not persistent", 12, 200, 24, {{12, 0.85}, {24, 0.6}}, {}, {}, 0, {}},
        {"quarterly seasonal already present", 4, 200, 12, {{4, 0.85}, {8, 0.8}}, {}, {4}, 0, {4}},
        {"seasonal switched off", 12, 200, 24, {{12, 0.85}, {24, 0.8}}, {}, {}, 0, {}, true},
        {"short series near 1", 1, 40, 10, {{1, 0.8}}, {}, {}, 1, {1}},
        // Below 0.78, at or above a random walk's median r1 of that length (0.64 at 16).
        {"short series at a walk's r1", 1, 16, 7, {{1, 0.66}}, {}, {}, 1, {1}},
        {"short series below a walk's r1", 1, 16, 7, {{1, 0.62}}, {}, {}, 0, {}},
        {"longer series at a walk's r1", 1, 30, 10, {{1, 0.77}}, {}, {}, 0, {}},
        {"short series differenced already", 1, 16, 7, {{1, 0.66}}, {}, {1}, 0, {1}},
        {"one lag only", 1, 40, 1, {{1, 0.99}}, {{1, 0.99}}, {}, 0, {}},
        // A unit root that r1 (biased low) does not show: the regular difference.
        {"unit root below the r1 bound", 12, 300, 24, {{1, 0.88}, {2, 0.8}}, {{1, 0.88}}, {}, 1, {1}, false, true},
        // Before the seasonal test: a wandering series is correlated at every lag.
        {"unit root before the seasonal lag", 12, 200, 24, {{12, 0.85}, {24, 0.8}}, {}, {}, 1, {1}, false, true},
        {"unit root with three factors", 12, 300, 24, {{1, 0.5}}, {}, {1, 12, 1}, 0, {1, 12, 1}, false, true},
        {"unit root of a one-lag call", 1, 300, 1, {{1, 0.5}}, {}, {}, 0, {}, false, true},
        // A shifted level puts r1 near 1 (and every lag up): no difference, regular or seasonal.
        {"shifted level, r1 near 1", 12, 200, 24, regular(0.93), {{1, 0.97}}, {}, 0, {}, false, false, true},
        {"shifted level, unit root", 12, 300, 24, {{1, 0.88}, {2, 0.8}}, {{1, 0.88}}, {}, 0, {}, false, true, true},
        {"shifted level, seasonal lag high", 12, 200, 24, withSeasonal(regular(0.93)), {{1, 0.97}}, {}, 0, {}, false,
         false, true},
        // Without the regular rules it does not decide: the seasonal one stands.
        {"shifted level, seasonal only", 12, 200, 24, {{12, 0.85}, {24, 0.8}}, {}, {}, 12, {12}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int ndim = std::max(c.nlags, c.nper);
        std::vector<double> acf(ndim, 0.0), se(ndim), pacf(ndim, 0.0);
        for (const auto& [lag, r] : c.acf) acf[lag - 1] = r;
        for (const auto& [lag, p] : c.pacf) pacf[lag - 1] = p;
        for (int k = 1; k <= ndim; ++k) se[k - 1] = 1.0 / std::sqrt(static_cast<double>(c.nob));
        int ndif = static_cast<int>(c.before.size());
        int ldif[3] = {0, 0, 0};
        std::copy(c.before.begin(), c.before.end(), ldif);
        TRG = TriggerArea{};
        TRG.ITRIGGER(TRIG_NOSEASAR) = c.noSeasonal ? 1 : 0;
        int idif = -1;
        IDUDIF(c.nper, kCrit, c.nlags, acf.data(), se.data(), pacf.data(), 3, ndif, ldif, idif, c.nob, c.unitRoot,
               c.shiftedLevel);
        EXPECT_EQ(idif, c.idif);
        EXPECT_EQ(std::vector<int>(ldif, ldif + ndif), c.after);
    }
}

TEST_F(Differencing, MsdiffCases) {
    struct Case {
        std::vector<double> x;
        std::vector<int> lags;
        int m;
        std::vector<double> y;  // the whole array afterwards
    };
    const Case cases[] = {
        {{1, 3, 6, 10, 15}, {1}, 4, {2, 3, 4, 5, 15}},
        {{1, 3, 6, 10, 15}, {1, 1}, 3, {1, 1, 1, 5, 15}},
        {{1, 2, 4, 8, 16, 32}, {2}, 4, {3, 6, 12, 24, 16, 32}},
        // Lags that use up the series: the later lag only lowers m.
        {{1, 3, 6, 10, 15}, {2, 3}, 0, {5, 7, 9, 10, 15}},
        {{1, 3, 6, 10, 15}, {5, 1}, -1, {1, 3, 6, 10, 15}},
        {{1, 3, 6, 10, 15}, {}, 5, {1, 3, 6, 10, 15}},
    };
    for (const Case& c : cases) {
        std::vector<double> inPlace = c.x;
        int m = 99;
        MSDIFF(inPlace.data(), static_cast<int>(c.x.size()), static_cast<int>(c.lags.size()), c.lags.data(),
               inPlace.data(), m);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(inPlace, c.y);
        std::vector<double> copy(c.x.size(), -1.0);
        MSDIFF(c.x.data(), static_cast<int>(c.x.size()), static_cast<int>(c.lags.size()), c.lags.data(), copy.data(), m);
        EXPECT_EQ(copy, c.y);
    }
}

// ---------------------------------------------------------------------------
// The stage's own seasonal rules for short quarterly data, with the stage's
// messages. A moderate lag-4 correlation: the quarterly rule alone gives
// one seasonal difference. A strong one: the decision picks lag 4, and the
// seasonal rule does not count the same correlation again (a second lag-4
// difference left a stationary series over-differenced). With NOSEASAR.ZMT
// the decision takes no seasonal difference: the quarterly rule gives one
// and the seasonal rule adds the second.

TEST_F(Bjuid, QuarterlyRulesOfShortSeries) {
    struct Case {
        double amplitude;
        double r4low, r4high;  // where lag 4 of the undifferenced series lies
        bool noSeasonal;
        const char* dif;
    };
    const Case cases[] = {{0.3, 0.4, 0.71, false, "4"}, {3.0, 0.85, 1.0, false, "4"}, {3.0, 0.85, 1.0, true, "4x4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dif) + (c.noSeasonal ? " NOSEASAR" : ""));
        vxtest::RunFolder folder;
        const std::vector<double> y = quarterly(c.amplitude, 7);
        vxident::loadTables(y, 4);
        TRG.ITRIGGER(TRIG_NOSEASAR) = c.noSeasonal ? 1 : 0;
        // The correlation that steers the rules, from the statistics of the series as read.
        {
            std::vector<double> acf(12), se(12), pacf(12), acov(13), work(24);
            double mean, ss, var;
            IDUS(y.data(), 40, 12, 1, mean, ss, var, acf.data(), se.data(), pacf.data(), acov.data(), work.data(), 0);
            ASSERT_GT(acf[3], c.r4low);
            ASSERT_LT(acf[3], c.r4high);
        }
        captureReports();
        StageArrays a(12, 4);
        a.run(1, 0);
        const std::vector<std::string> lines = reportLines();
        EXPECT_EQ(differencing(), c.dif);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), " WE NOW DIFFERENCE THE DATA "), 1);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), " ADDED ARIMA MODEL STRUCTURE");
    }
    TRG.ITRIGGER(TRIG_NOSEASAR) = 0;
}

// ---------------------------------------------------------------------------
// Significance: the threshold is crit, 1.0 up to 20 observations, halved at
// the seasonal lags of the only series read (every lag when annual); a lag
// counts at 0.6 (single) of it.

TEST_F(Bjuid, SignificanceThresholds) {
    struct Case {
        int nob, nper, nserin;
        double atSeasonal, elsewhere;  // the bound on |r / se|
    };
    const double f = static_cast<double>(0.6f);
    const Case cases[] = {
        {20, 1, 1, f * 0.5, f * 0.5},
        {21, 1, 1, f * kCrit / 2, f * kCrit / 2},
        {20, 4, 1, f * 0.5, f * 1.0},
        {60, 4, 1, f * kCrit / 2, f * kCrit},
        {60, 4, 2, f * kCrit, f * kCrit},
    };
    const std::vector<double> white = simulated("white");
    for (const Case& c : cases) {
        SCOPED_TRACE("nob " + std::to_string(c.nob) + " nper " + std::to_string(c.nper));
        vxtest::RunFolder folder;
        vxident::loadTables(std::vector<double>(white.begin(), white.begin() + c.nob), c.nper);
        SER.NSERIN = c.nserin;
        StageArrays a(12, c.nper);
        a.run(1, 0);
        int checked = 0;
        for (int k = 1; k <= 12; ++k) {
            const double ratio = std::fabs(a.acf[k - 1] / a.se[k - 1]);
            const double bound = k % c.nper == 0 ? c.atSeasonal : c.elsewhere;
            if (std::fabs(ratio - bound) < 1e-9) continue;  // too close to call
            EXPECT_EQ(a.sig[k - 1], ratio >= bound ? 1 : 0) << "lag " << k << " ratio " << ratio;
            ++checked;
        }
        EXPECT_GE(checked, 10);
    }
}

// One lag: a significant first autocorrelation gives one moving-average
// coefficient 0.05 without a form search, and the constant is the plain
// mean of the values as read.
TEST_F(Bjuid, OneLagGivesMovingAverageWithoutSearch) {
    vxtest::RunFolder folder;
    const std::vector<double> y = simulated("ar1");
    vxident::loadTables(y, 1);
    StageArrays a(1, 1);
    a.run();
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(a.sig[0], 1);
    EXPECT_EQ(noiseForm(), "MA(1)");
    EXPECT_EQ(MODTAB.COEF(1, 1), static_cast<double>(0.05f));
    double mean = 0;
    for (double v : y) mean += v;
    EXPECT_NEAR(MODTAB.CONST, mean / y.size(), 1e-12);
    EXPECT_EQ(FSR.NCALLS, 0);
}

// A constant series: no autocorrelation, no significant lag, white noise
// with the constant switched on; nothing is NaN.
TEST_F(Bjuid, ConstantSeriesIsWhiteNoise) {
    vxtest::RunFolder folder;
    vxident::loadTables(std::vector<double>(60, 4.25), 12);
    captureReports();
    StageArrays a(kLags, 12);
    a.run();
    const std::vector<std::string> lines = reportLines();
    EXPECT_EQ(IRETC, 0);
    EXPECT_EQ(noiseForm(), "none");
    EXPECT_EQ(differencing(), "none");
    EXPECT_EQ(MODTAB.ICONST, 1);
    EXPECT_EQ(MODTAB.CONST, 4.25);
    for (int k = 1; k <= kLags; ++k) {
        EXPECT_EQ(a.acf[k - 1], 0.0);
        EXPECT_EQ(a.sig[k - 1], 0);
        EXPECT_FALSE(std::isnan(a.se[k - 1]));
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), " ADDED ARIMA MODEL STRUCTURE");
}

// The stage heading: its running number in characters 18-21, then two
// blank records; the heading line only while snooping.
TEST_F(Bjuid, StageHeading) {
    vxtest::RunFolder folder;
    vxident::loadTables(simulated("white"), 1);
    STG.NSTAGE = 6;
    TRG.ISNOOP = 1;
    MBS.IMBSW1 = 1;  // the heading alone: no autocorrelation table
    captureReports();
    StageArrays a(kLags, 1);
    a.run(0);
    const std::vector<std::string> lines = reportLines();
    EXPECT_EQ(STG.NSTAGE, 7);
    EXPECT_EQ(FSV.TXTBUF.substr(0, 26), "MODEL STAGE:        7 IDEN");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "MODEL STAGE:        7 IDEN");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], " ADDED ARIMA MODEL STRUCTURE");
    EXPECT_EQ(OPT.IPRSW(17), 0);
    MBS.IMBSW1 = 0;
}

// ---------------------------------------------------------------------------
// Failures and switches: each ends with its code, never with NaN in the
// model.

TEST_F(Bjuid, FailuresAndSwitches) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> y;
        std::vector<int> dif;
        int trigger;     // slot switched on, 0 for none
        bool stopFile;   // KILLFREE.ZMT in the run folder
        int iretc;
        int kconst;
    };
    std::vector<double> huge = simulated("walk");
    huge[10] = 1e101;
    std::vector<double> withNan = simulated("walk");
    withNan[3] = nan;
    const Case cases[] = {
        {"differencing leaves no value", {1, 2, 3, 4, 5}, {12}, 0, false, RC_STAGE_STOP, 1},
        {"value beyond 1e100", huge, {}, 0, false, RC_HUGE_VALUE, 1},
        {"NaN in the data", withNan, {}, 0, false, RC_VALUE_NOT_NUMBER, 1},
        {"NOARIMA.ZMT", simulated("walk"), {}, TRIG_NOARIMA, false, RC_OK, 1},
        {"NOCONSTA.ZMT", simulated("walk"), {}, TRIG_NOCONSTA, false, RC_OK, 0},
        {"stop request during the form search", simulated("airline"), {}, 0, true, RC_STOP_REQUESTED, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxtest::RunFolder folder;
        if (c.stopFile) vxtest::requestStop("KILLFREE.ZMT", "");
        vxident::loadTables(c.y, 12);
        MODTAB.NDIF(1) = static_cast<int>(c.dif.size());
        for (std::size_t k = 0; k < c.dif.size(); ++k) MODTAB.LDIF(k + 1, 1) = c.dif[k];
        MODTAB.NFAC(1, 1) = 1;  // an old noise model, cleared by the stage
        if (c.trigger != 0) TRG.ITRIGGER(c.trigger) = 1;
        StageArrays a(kLags, 12);
        a.run();
        EXPECT_EQ(IRETC, c.iretc);
        EXPECT_EQ(MODTAB.ICONST, c.kconst);
        EXPECT_FALSE(std::isnan(MODTAB.CONST));
        if (c.trigger == TRIG_NOARIMA) {
            EXPECT_EQ(noiseForm(), "none");
            EXPECT_FALSE(fileExists("Z_0_4_IA.001"));
        }
        // The values as read are in the table again.
        for (std::size_t t = 0; t < c.y.size(); ++t)
            if (!std::isnan(c.y[t])) {
                ASSERT_EQ(SER.XVAL(t + 1, 1), c.y[t]);
            }
    }
}

// Annual series of 63 values (those of M3 other than yearly, quarterly and
// monthly), 30 seeds each. A random walk whose drift steps from -1 to -2.5
// at 55 % of the series (1.5 shock deviations) declines faster and faster:
// once differenced, its mean step was the drift of the whole history, and
// forecasts went on at the old pace (2 of these 30 took a second
// difference); the stage takes it, and the differences follow the drift
// where it went. A steady drift keeps one difference, and so does growth of
// 3 % a year with AR(1) noise of 2 % in the logarithms, whose drift moves
// with its level (4 of 30 took a second difference by the stage's other
// rules; on the values as read alone, the moving mean took it in all 30).
TEST_F(Bjuid, MovingDriftIsDifferencedTwice) {
    struct Case {
        const char* name;
        double before, after;  // drift, or the rate of growth of the logarithms
        double phi, shock;
        bool growth;
        int twiceAtLeast, twiceAtMost;
    };
    const Case cases[] = {
        {"drift -1 to -2.5", -1.0, -2.5, 1.0, 1.0, false, 20, 30},
        {"steady drift -1", -1.0, -1.0, 1.0, 1.0, false, 0, 2},
        {"growth 3 %, AR(1) .5 in logs", 0.03, 0.03, 0.5, 0.02, true, 0, 8},
    };
    constexpr int n = 63, seeds = 30;
    vxtest::RunFolder folder;
    for (const Case& c : cases) {
        int twice = 0;
        for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
            detectiontest::Normal z(seed);
            std::vector<double> y;
            double line = c.growth ? std::log(100.0) : 500.0, noise = 0.0;
            for (int t = 0; t < n; ++t) {
                line += t >= 0.55 * n ? c.after : c.before;
                noise = c.phi * noise + c.shock * z();
                y.push_back(c.growth ? std::exp(line + noise) : line + noise);
            }
            vxident::loadTables(y, 1);
            StageArrays a(kLags, 1);
            a.run();
            ASSERT_EQ(IRETC, 0);
            if (differencing() == "1x1") ++twice;
        }
        EXPECT_GE(twice, c.twiceAtLeast) << c.name;
        EXPECT_LE(twice, c.twiceAtMost) << c.name;
    }
}

// The unit-root tests of the differencing decision: the statistics against
// R's urca on the simulated series, the critical value against the
// published table, and the verdict's level and power on simulated series of
// known order.
//
// The reference values come from tests/fixtures/identify/make-unit-root-references.R.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/identify/unit_root.h"
#include "tests/detection/search_fixture.h"
#include "tests/identify/identification_fixture.h"
#include "tests/identify/stats_reference.h"

using namespace tamberly;

namespace {

// The columns of simulated-series.csv by the numbers of unit-root.csv.
const char* const kSeries[] = {"", "white", "ar1", "ma1", "walk", "airline"};

// An ARIMA(1,d,1) of n values, (1 - phi B) (1 - B)^d y = (1 - theta B) a,
// unit shocks from a fixed seed, after 200 values of burn-in; the level
// shifted by `shift` from 55 % of the series on and rising by `slope` a value.
std::vector<double> simulate(double phi, double theta, int d, int n, std::uint64_t seed, double shift,
                             double slope = 0.0) {
    detectiontest::Normal z(seed);
    std::vector<double> y;
    double w = 0.0, last = 0.0, level = 0.0;
    for (int t = -200; t < n; ++t) {
        const double a = z();
        w = phi * w + a - theta * last;
        last = a;
        level = d == 1 ? level + w : w;
        if (t >= 0) y.push_back(level + (t >= 0.55 * n ? shift : 0.0) + slope * t);
    }
    return y;
}

}  // namespace

// ---------------------------------------------------------------------------
// The statistics and the lags AIC picks equal R's, to the digits R wrote.

TEST(UnitRoot, StatisticsEqualR) {
    const vxstats::ReferenceTable table("../identify/unit-root.csv");
    for (std::size_t i = 0; i < table.rows(); ++i) {
        const std::string name = kSeries[static_cast<int>(table.column("series")[i])];
        const int n = static_cast<int>(table.column("n")[i]);
        SCOPED_TRACE(name + " n " + std::to_string(n));
        const std::vector<double> x = vxident::identifyColumn("simulated-series.csv", name);
        const int lags = static_cast<int>(table.column("lags")[i]);
        EXPECT_EQ(dickeyFullerLags(x.data(), n, lags), static_cast<int>(table.column("aic_lags")[i]));
        const std::optional<double> tau = dickeyFullerTau(x.data(), n, lags);
        ASSERT_TRUE(tau.has_value());
        const double expectedTau = table.column("tau")[i];
        EXPECT_GE(vxstats::significantDigits(*tau, expectedTau), 11.0) << vxstats::agreement(*tau, expectedTau, 11);
        const std::optional<double> za = zivotAndrewsTau(x.data(), n, lags);
        ASSERT_TRUE(za.has_value());
        const double expectedZa = table.column("za")[i];
        EXPECT_GE(vxstats::significantDigits(*za, expectedZa), 11.0) << vxstats::agreement(*za, expectedZa, 11);
        const std::optional<double> ls = levelShiftTau(x.data(), n, lags);
        ASSERT_TRUE(ls.has_value());
        const double expectedLs = table.column("ls")[i];
        EXPECT_GE(vxstats::significantDigits(*ls, expectedLs), 11.0) << vxstats::agreement(*ls, expectedLs, 11);
        const double kpss = kpssLevel(x.data(), n, static_cast<int>(table.column("kpss_lags")[i]));
        const double expectedKpss = table.column("kpss")[i];
        EXPECT_GE(vxstats::significantDigits(kpss, expectedKpss), 11.0) << vxstats::agreement(kpss, expectedKpss, 11);
    }
}

// MacKinnon's response surface against Fuller's table of the 5 % points
// (constant, no trend), which gives two decimals: -3.00 (25), -2.93 (50),
// -2.89 (100), -2.88 (250), -2.87 (500), -2.86 (infinite).
TEST(UnitRoot, CriticalValueMatchesTable) {
    const std::pair<int, double> table[] = {{25, -3.00}, {50, -2.93}, {100, -2.89},
                                            {250, -2.88}, {500, -2.87}, {1000000, -2.86}};
    for (const auto& [n, value] : table) EXPECT_NEAR(dickeyFullerCritical5(n), value, 0.015) << n;
}

// A regression that cannot be formed gives no statistic; a series without
// variation is stationary for KPSS; a short series gets no verdict.
TEST(UnitRoot, DegenerateSeries) {
    const std::vector<double> constant(100, 7.5);
    std::vector<double> line(100);
    for (int t = 0; t < 100; ++t) line[t] = 3.0 + 0.5 * t;
    EXPECT_FALSE(dickeyFullerTau(constant.data(), 100, 4).has_value());
    EXPECT_FALSE(dickeyFullerTau(line.data(), 100, 4).has_value());  // constant differences
    EXPECT_FALSE(dickeyFullerTau(line.data(), 8, 4).has_value());    // no degrees of freedom
    EXPECT_EQ(kpssLevel(constant.data(), 100, 4), 0.0);
    EXPECT_FALSE(regularUnitRoot(constant.data(), 100));
    EXPECT_FALSE(regularUnitRoot(line.data(), 100));
    const std::vector<double> walk = vxident::identifyColumn("simulated-series.csv", "walk");
    EXPECT_TRUE(regularUnitRoot(walk.data(), 240));
    EXPECT_FALSE(regularUnitRoot(walk.data(), 29));
}

namespace {

// One simulated family and the share of its series a verdict should give.
struct VerdictShare {
    const char* name;
    double phi, theta;
    int d, n;
    double shift;
    double atLeast, atMost;
};

// Each family's share of 200 series (seeds 4500..4699) that the verdict
// passes lies within its bounds.
void expectVerdictShares(std::initializer_list<VerdictShare> cases, bool (*verdict)(const double*, int)) {
    constexpr int kReplicas = 200;
    for (const VerdictShare& c : cases) {
        int found = 0;
        for (int r = 0; r < kReplicas; ++r) {
            const std::vector<double> y = simulate(c.phi, c.theta, c.d, c.n, 4500 + r, c.shift);
            found += verdict(y.data(), c.n) ? 1 : 0;
        }
        const double share = static_cast<double>(found) / kReplicas;
        EXPECT_GE(share, c.atLeast) << c.name << " (seeds 4500..4699)";
        EXPECT_LE(share, c.atMost) << c.name << " (seeds 4500..4699)";
    }
}

}  // namespace

// The verdict on 200 simulated series of each family: stationary ones are
// rarely called integrated (the tests together below the level of each),
// also with a shift of their level of 3 shock deviations, which the
// Dickey-Fuller and KPSS tests alone take for a unit root in many of them;
// integrated ones mostly are, though their first autocorrelation is often
// below the bound of the regular rule.
TEST(UnitRoot, LevelAndPowerOnSimulatedSeries) {
    // share of series with a unit root
    expectVerdictShares({
        {"white noise n100", 0.0, 0.0, 0, 100, 0.0, 0.0, 0.05},
        {"AR(1) .6 n60", 0.6, 0.0, 0, 60, 0.0, 0.0, 0.05},
        {"AR(1) .6 n150", 0.6, 0.0, 0, 150, 0.0, 0.0, 0.05},
        {"ARMA(1,1) .7 -.4 n250", 0.7, -0.4, 0, 250, 0.0, 0.0, 0.05},
        {"AR(1) .5 level shift 3 n120", 0.5, 0.0, 0, 120, 3.0, 0.0, 0.12},
        {"AR(1) .5 level shift 3 n300", 0.5, 0.0, 0, 300, 3.0, 0.0, 0.05},
        {"random walk n100", 0.0, 0.0, 1, 100, 0.0, 0.70, 1.0},
        {"IMA(1,1) .5 n120", 0.0, 0.5, 1, 120, 0.0, 0.65, 1.0},
        {"IMA(1,1) .5 n300", 0.0, 0.5, 1, 300, 0.0, 0.80, 1.0},
    }, regularUnitRoot);
}


// A series stationary only about a straight line: the model about a level
// that the undifferenced road builds has no slope, and forecasts it back to
// its mean, so the verdict is a unit root and the difference takes the slope
// as its drift. The guard against a shifted level does not turn it round:
// its break moves the level, not the slope.
TEST(UnitRoot, SeriesStationaryAboutALineHaveAUnitRoot) {
    struct Case {
        const char* name;
        double phi;
        int n;
        double slope, shift;
        double atLeast;  // share of series with a unit root
    };
    const Case cases[] = {
        {"AR(1) .5 slope .05 n120", 0.5, 120, 0.05, 0.0, 0.8},
        {"AR(1) .7 slope .05 n150", 0.7, 150, 0.05, 0.0, 0.65},
        {"AR(1) .5 slope .05 level shift 3 n120", 0.5, 120, 0.05, 3.0, 0.6},
    };
    constexpr int kReplicas = 200;
    for (const Case& c : cases) {
        int found = 0;
        for (int r = 0; r < kReplicas; ++r) {
            const std::vector<double> y = simulate(c.phi, 0.0, 0, c.n, 4500 + r, c.shift, c.slope);
            found += regularUnitRoot(y.data(), c.n) ? 1 : 0;
        }
        EXPECT_GE(static_cast<double>(found) / kReplicas, c.atLeast) << c.name << " (seeds 4500..4699)";
    }
}

// The shifted-level verdict on 200 simulated series of each family: a
// random walk is rarely taken for a stationary series about a shifted level
// (the test's 1 % point), an integrated moving average of 120 values in
// about one of ten (its negative moving-average root makes Dickey-Fuller
// tests with few lags reject too often: 9.5 % here, 1.5 % at 300 values); a
// stationary AR(1) with a shift of 3 or 5 shock deviations nearly always is. Such shifts put r1
// above the bound of the regular rule or fail the unit-root tests of
// regularUnitRoot, and a difference then hides the shift.
TEST(UnitRoot, ShiftedLevelVerdictOnSimulatedSeries) {
    // share of series stationary about a shifted level
    expectVerdictShares({
        {"random walk n100", 0.0, 0.0, 1, 100, 0.0, 0.0, 0.03},
        {"random walk n300", 0.0, 0.0, 1, 300, 0.0, 0.0, 0.03},
        {"IMA(1,1) .5 n120", 0.0, 0.5, 1, 120, 0.0, 0.0, 0.12},
        {"IMA(1,1) .5 n300", 0.0, 0.5, 1, 300, 0.0, 0.0, 0.04},
        {"random walk n150", 0.0, 0.0, 1, 150, 0.0, 0.0, 0.03},
        {"AR(1) .5 level shift 3 n120", 0.5, 0.0, 0, 120, 3.0, 0.97, 1.0},
        {"AR(1) .5 level shift 5 n150", 0.5, 0.0, 0, 150, 5.0, 0.97, 1.0},
        {"AR(1) .5 level shift 3 n300", 0.5, 0.0, 0, 300, 3.0, 0.97, 1.0},
        {"white noise level shift 3 n150", 0.0, 0.0, 0, 150, 3.0, 0.97, 1.0},
    }, stationaryAboutShiftedLevel);
    const std::vector<double> constant(100, 7.5);
    EXPECT_FALSE(stationaryAboutShiftedLevel(constant.data(), 100));
    const std::vector<double> walk = vxident::identifyColumn("simulated-series.csv", "walk");
    EXPECT_FALSE(stationaryAboutShiftedLevel(walk.data(), 240));
    const std::vector<double> white = vxident::identifyColumn("simulated-series.csv", "white");
    EXPECT_TRUE(stationaryAboutShiftedLevel(white.data(), 240));
    EXPECT_FALSE(stationaryAboutShiftedLevel(white.data(), 29));
}

// The plain-shift verdict on 200 simulated series of each family: a
// stationary series without a shift and an integrated one rarely pass it
// (0 to 1.5 %; an integrated moving average of theta .5 most often, 3.5 %),
// a stationary AR(1) with a shift of 5 shock deviations does in 64 % of 48
// values (a dozen years of quarters) and nearly always at 150, with a shift
// of 3 in 93 % at 150.
TEST(UnitRoot, PlainShiftVerdictOnSimulatedSeries) {
    // share of series whose level plainly shifts once
    expectVerdictShares({
        {"AR(1) .6 n48", 0.6, 0.0, 0, 48, 0.0, 0.0, 0.03},
        {"AR(1) .6 n150", 0.6, 0.0, 0, 150, 0.0, 0.0, 0.04},
        {"white noise n150", 0.0, 0.0, 0, 150, 0.0, 0.0, 0.03},
        {"random walk n100", 0.0, 0.0, 1, 100, 0.0, 0.0, 0.02},
        {"IMA(1,1) .5 n120", 0.0, 0.5, 1, 120, 0.0, 0.0, 0.07},
        {"AR(1) .5 level shift 5 n48", 0.5, 0.0, 0, 48, 5.0, 0.5, 1.0},
        {"AR(1) .5 level shift 5 n150", 0.5, 0.0, 0, 150, 5.0, 0.97, 1.0},
        {"AR(1) .5 level shift 3 n150", 0.5, 0.0, 0, 150, 3.0, 0.85, 1.0},
    }, levelShiftsOnce);
    const std::vector<double> constant(100, 7.5);
    EXPECT_FALSE(levelShiftsOnce(constant.data(), 100));
}

// The second-difference verdict on the differences of simulated series:
// those of a walk with drift (white noise) or of a drifting series whose
// growth moves slowly about its mean (AR(1) .8) rarely keep a unit root, the
// differences of a twice-integrated series (a random walk) mostly do, though
// the tests have little power in a dozen values. Below 10 differences the
// tests are not asked.
TEST(UnitRoot, DifferencesKeepUnitRootOnSimulatedDifferences) {
    // share of series whose differences keep a unit root
    expectVerdictShares({
        {"white noise n13", 0.0, 0.0, 0, 13, 0.0, 0.0, 0.05},
        {"white noise n19", 0.0, 0.0, 0, 19, 0.0, 0.0, 0.05},
        {"white noise n39", 0.0, 0.0, 0, 39, 0.0, 0.0, 0.05},
        {"AR(1) .8 n19", 0.8, 0.0, 0, 19, 0.0, 0.0, 0.40},
        {"random walk n19", 0.0, 0.0, 1, 19, 0.0, 0.45, 1.0},
        {"random walk n39", 0.0, 0.0, 1, 39, 0.0, 0.60, 1.0},
    }, differencesKeepUnitRoot);
    const std::vector<double> white = vxident::identifyColumn("simulated-series.csv", "white");
    EXPECT_TRUE(differencesKeepUnitRoot(white.data(), 9));
    EXPECT_FALSE(differencesKeepUnitRoot(white.data(), 240));
}

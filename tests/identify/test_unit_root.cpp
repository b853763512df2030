// The unit-root tests of the differencing decision: the statistics against
// R's urca on the simulated series, the critical value against the
// published table, and the verdict's level and power on simulated series of
// known order.
//
// The reference values come from tests/fixtures/identify/make-unit-root-references.R.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/control/trace.h"
#include "engine/core/units.h"
#include "engine/identify/small_matrix.h"
#include "engine/identify/unit_root.h"
#include "tests/detection/search_fixture.h"
#include "tests/identify/identification_fixture.h"
#include "tests/identify/stats_reference.h"
#include "tests/support/run_folder.h"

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

// The shift tests as written down, one break after another: each
// regression's columns centred (and scaled to unit length), every sum over
// the rows in order, its normal equations solved and its residuals summed;
// the least t-statistic. The yardstick the tests are held to.
std::optional<double> plainLeastOverBreaks(const std::vector<double>& x, int n, int k, bool trend) {
    const int rows = n - k - 1;
    const auto centred = [&](std::vector<double> c, bool unitLength) {
        double mean = 0.0, ss = 0.0;
        for (double v : c) mean += v;
        mean /= rows;
        for (double& v : c) {
            v -= mean;
            ss += v * v;
        }
        if (unitLength)
            for (double& v : c) v *= 1.0 / std::sqrt(ss);
        return c;
    };
    const auto sum = [&](const std::vector<double>& a, const std::vector<double>& b) {
        double s = 0.0;
        for (int r = 0; r < rows; ++r) s += a[r] * b[r];
        return s;
    };
    const int first = static_cast<int>(std::ceil(0.15 * n)), last = static_cast<int>(std::floor(0.85 * n));
    const int step = std::max(1, (last - first) / 100);
    std::optional<double> least;
    for (int b = std::max(first, k + 2); b <= last; b += step) {
        std::vector<std::vector<double>> X(static_cast<std::size_t>(k + 1) + (trend ? 2 : 1), std::vector<double>(rows));
        std::vector<double> y(rows);
        for (int r = 0; r < rows; ++r) {
            const int t = k + 1 + r;
            y[r] = x[t] - x[t - 1];
            X[0][r] = x[t - 1];
            for (int j = 1; j <= k; ++j) X[j][r] = x[t - j] - x[t - j - 1];
            if (trend) X[k + 1][r] = t;
            X.back()[r] = t >= b ? 1.0 : 0.0;
        }
        for (auto& c : X) c = centred(c, true);
        y = centred(y, false);
        const int np = static_cast<int>(X.size());
        std::vector<double> A(static_cast<std::size_t>(np * np)), g(np);
        for (int i = 0; i < np; ++i) {
            g[i] = sum(X[i], y);
            for (int j = 0; j < np; ++j) A[static_cast<std::size_t>(j * np + i)] = sum(X[i], X[j]);
        }
        double det = 0.0;
        RMMATI(np, A.data(), np, g.data(), 1, det);
        if (!(std::fabs(det) > 1e-10)) continue;
        double rss = 0.0;
        for (int r = 0; r < rows; ++r) {
            double e = y[r];
            for (int j = 0; j < np; ++j) e -= g[j] * X[j][r];
            rss += e * e;
        }
        const double se = std::sqrt(rss / (rows - np - 1) * A[0]);
        if (se > 0.0 && (!least || g[0] / se < *least)) least = g[0] / se;
    }
    return least;
}

}  // namespace

// The shift tests take a block of breaks side by side in one pass over the
// rows: the very bits of one break's regression after another, with and
// without a trend, for as few breaks as a block holds, for breaks that do
// not fill the last block, for a hundred and more.
TEST(UnitRoot, ShiftTestsSameBitsAsOneBreakAtATime) {
    const struct {
        int n, k;
        std::uint64_t seed;
    } cases[] = {{30, 0, 4901}, {37, 2, 4902}, {61, 1, 4903}, {150, 4, 4904}, {400, 7, 4905}, {1000, 3, 4906}};
    for (const auto& c : cases) {
        const std::vector<double> x = simulate(0.6, 0.3, 0, c.n, c.seed, 2.0);
        for (const bool trend : {false, true}) {
            const std::optional<double> plain = plainLeastOverBreaks(x, c.n, c.k, trend);
            const std::optional<double> fast = trend ? zivotAndrewsTau(x.data(), c.n, c.k) : levelShiftTau(x.data(), c.n, c.k);
            ASSERT_TRUE(plain.has_value() && fast.has_value()) << "n " << c.n;
            EXPECT_EQ(std::memcmp(&*plain, &*fast, sizeof(double)), 0)
                << "n " << c.n << " k " << c.k << (trend ? " with a trend" : "") << ": " << *fast << " against " << *plain;
        }
    }
}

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


// The Dickey-Fuller verdict alone holds its 5 % level on stationary series,
// and keeps the unit root of a walk as short as a quarterly series' annual
// changes.
TEST(UnitRoot, DickeyFullerVerdictOnSimulatedSeries) {
    // share of series with a unit root
    expectVerdictShares({
        {"white noise n40", 0.0, 0.0, 0, 40, 0.0, 0.0, 0.10},
        {"AR(1) .6 n150", 0.6, 0.0, 0, 150, 0.0, 0.0, 0.10},
        {"random walk n40", 0.0, 0.0, 1, 40, 0.0, 0.85, 1.0},
        {"IMA(1,1) .5 n120", 0.0, 0.5, 1, 120, 0.0, 0.85, 1.0},
    }, dickeyFullerUnitRoot);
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

// A line against the two levels of the most evident shift, on 200
// simulated series of each family (seeds 4500..4699): AR(1) noise about a
// line nearly always follows the line (192 of 200 at 120 values, 145 of 200
// of the shorter, noisier one), a shift of 3 or 5 shock deviations almost
// never (4 and 0 of 200); a plain line and a plain step are told apart
// exactly, and a constant or a series too short for a break is neither.
TEST(UnitRoot, LineOrShiftedLevelOnSimulatedSeries) {
    struct Case {
        const char* name;
        double phi;
        int n;
        double slope, shift;
        double atLeast, atMost;  // share of series a line fits better
    };
    const Case cases[] = {
        {"AR(1) .5 slope .05 n120", 0.5, 120, 0.05, 0.0, 0.9, 1.0},
        {"AR(1) .3 slope .08 n51", 0.3, 51, 0.08, 0.0, 0.65, 1.0},
        {"AR(1) .5 level shift 3 n120", 0.5, 120, 0.0, 3.0, 0.0, 0.05},
        {"AR(1) .5 level shift 5 n150", 0.5, 150, 0.0, 5.0, 0.0, 0.02},
    };
    constexpr int kReplicas = 200;
    for (const Case& c : cases) {
        int found = 0;
        for (int r = 0; r < kReplicas; ++r) {
            const std::vector<double> y = simulate(c.phi, 0.0, 0, c.n, 4500 + r, c.shift, c.slope);
            found += lineFitsBetterThanShift(y.data(), c.n) ? 1 : 0;
        }
        const double share = static_cast<double>(found) / kReplicas;
        EXPECT_GE(share, c.atLeast) << c.name << " (seeds 4500..4699)";
        EXPECT_LE(share, c.atMost) << c.name << " (seeds 4500..4699)";
    }
    std::vector<double> line(60), step(60);
    for (int t = 0; t < 60; ++t) {
        line[t] = 3.0 + 0.5 * t;
        step[t] = t < 25 ? 3.0 : 9.0;
    }
    EXPECT_TRUE(lineFitsBetterThanShift(line.data(), 60));
    EXPECT_FALSE(lineFitsBetterThanShift(step.data(), 60));
    const std::vector<double> constant(60, 7.5);
    EXPECT_FALSE(lineFitsBetterThanShift(constant.data(), 60));
    EXPECT_FALSE(lineFitsBetterThanShift(line.data(), 1));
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

// A verdict asked again on the same series is the one its tests reached,
// with the same lines in the run log (one for each regression solved); a
// series written over in the same buffer, or cut short, is tested afresh.
TEST(UnitRoot, RepeatedVerdictFollowsTheSeries) {
    struct Case {
        const char* name;
        bool (*verdict)(const double*, int);
        std::vector<double> yes, no;  // series of 150 values it answers yes and no on
        int few;                      // values too few for its tests
        bool onFew;                   // its answer there
    };
    const std::vector<double> walk = simulate(0.0, 0.0, 1, 150, 4801, 0.0);
    const std::vector<double> shifted = simulate(0.5, 0.0, 0, 150, 4802, 5.0);
    const std::vector<double> white = simulate(0.0, 0.0, 0, 150, 4803, 0.0);
    const Case cases[] = {
        {"unit root", regularUnitRoot, walk, white, 29, false},
        {"stationary about a shifted level", stationaryAboutShiftedLevel, shifted, walk, 29, false},
        {"level shifts once", levelShiftsOnce, shifted, walk, 29, false},
        {"differences keep a unit root", differencesKeepUnitRoot, walk, white, 9, true},
    };
    vxtest::RunFolder folder;
    // the verdict on the first n values of x, and the run log it wrote
    auto logged = [&](bool (*verdict)(const double*, int), const std::vector<double>& x, int n) {
        std::filesystem::remove(folder.file("VELTRIX.TXT"));
        io::open(LU_RUNLOG, "VELTRIX.TXT");
        const bool answer = verdict(x.data(), n);
        io::close(LU_RUNLOG);
        return std::make_pair(answer, vxtest::readLines(folder.file("VELTRIX.TXT")));
    };
    for (const Case& c : cases) {
        std::vector<double> x = c.yes;
        const auto first = logged(c.verdict, x, 150);
        ASSERT_TRUE(first.first) << c.name;
        EXPECT_FALSE(first.second.empty()) << c.name;
        EXPECT_EQ(logged(c.verdict, x, 150), first) << c.name << ": asked again";
        EXPECT_EQ(logged(c.verdict, x, c.few).first, c.onFew) << c.name << ": its first " << c.few << " values, too few";
        x = c.no;  // the same buffer
        EXPECT_FALSE(logged(c.verdict, x, 150).first) << c.name << ": written over";
        x = c.yes;
        EXPECT_TRUE(logged(c.verdict, x, 150).first) << c.name << ": written back";
    }
}

// The moving-mean verdict on 200 simulated series of each family, read as
// the differences of a series: those of a random walk with a steady drift
// (white noise, a stationary AR(1)) rarely pass it (0.5 and 3.5 %); those
// of a walk whose drift shifts once at 55 % of 62 values pass it in 46 % at
// a shift of 1 shock deviation and always at 3, and those of a twice
// integrated series (the differences a random walk) in 62 %.
TEST(UnitRoot, MovingMeanVerdictOnSimulatedSeries) {
    // share of series whose mean moves
    expectVerdictShares({
        {"white noise n62", 0.0, 0.0, 0, 62, 0.0, 0.0, 0.03},
        {"AR(1) .5 n62", 0.5, 0.0, 0, 62, 0.0, 0.0, 0.07},
        {"white noise n150", 0.0, 0.0, 0, 150, 0.0, 0.0, 0.03},
        {"white noise shift 1 n62", 0.0, 0.0, 0, 62, 1.0, 0.35, 1.0},
        {"white noise shift 3 n62", 0.0, 0.0, 0, 62, 3.0, 0.95, 1.0},
        {"random walk n62", 0.0, 0.0, 1, 62, 0.0, 0.5, 1.0},
    }, meanWanders);
    const std::vector<double> constant(100, 7.5);
    EXPECT_FALSE(meanWanders(constant.data(), 100));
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

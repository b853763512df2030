// Where the search looks: the windows of each kind, the outlier cap, the
// acceptance threshold, the critical value and scale of its test, and the
// corner test.
#include <gtest/gtest.h>

#include <vector>

#include "engine/model/intervention_windows.h"
#include "tests/detection/search_fixture.h"

using namespace tamberly;

namespace {

// Positions T = n - k + 1 of a window, in scan order.
std::vector<int> positions(const ScanWindow& w, int n) {
    std::vector<int> t;
    for (int k = w.first; k <= w.last; k += w.step) t.push_back(n - k + 1);
    return t;
}

}  // namespace

TEST(SearchWindows, TrendWindowsOfShortAndLongSeries) {
    EXPECT_EQ(positions(trendWindow(100, 100), 100), (std::vector<int>{61, 51, 41}));
    EXPECT_EQ(trendWindow(100, 100).count(), 3);
    EXPECT_EQ(trendWindow(60, 60).step, 12);
    EXPECT_EQ(trendWindow(50, 50).step, 10);   // int(0.2 n) wins for n <= 60
    EXPECT_EQ(trendWindow(40, 40).step, 8);    // ... over the step 1 of n <= 40
    EXPECT_EQ(trendWindow(70, 70).step, 2);
    const ScanWindow w120 = trendWindow(120, 120);
    EXPECT_EQ(positions(w120, 120), (std::vector<int>{85, 73, 61, 49, 37, 25, 13}));
}

// A long series' newest trend onset leaves at least a quarter of it after
// the onset, on the window's own grid; the oldest onset stays where it was.
TEST(SearchWindows, LongSeriesTrendsLeaveTheLastQuarter) {
    struct Case {
        int n, newest, oldest;
    };
    const Case cases[] = {{101, 72, 12}, {126, 91, 19}, {144, 103, 19}, {300, 211, 31}};
    for (const Case& c : cases) {
        const std::vector<int> t = positions(trendWindow(c.n, c.n), c.n);
        ASSERT_FALSE(t.empty()) << c.n;
        EXPECT_EQ(t.front(), c.newest) << c.n;
        EXPECT_GE(c.n - t.front() + 1, shareOf(0.25f, c.n)) << c.n;
        EXPECT_EQ(t.back(), c.oldest) << c.n;
    }
}

TEST(SearchWindows, SingleFactorsTruncateAsTheEngineAlwaysDid) {
    EXPECT_EQ(shareOf(0.65f, 140), 90);
    EXPECT_EQ(outlierCap(100, 10), 90);   // 140 free slots
    EXPECT_EQ(outlierCap(5, 10), 5);
    EXPECT_EQ(shareOf(0.2f, 60), 12);
}

TEST(SearchWindows, SeasonalWindows) {
    const ScanWindow weekly = seasonalWindow(400, 7);
    EXPECT_EQ(weekly.first, 21);
    EXPECT_EQ(weekly.last, 379);
    const ScanWindow shortWeekly = seasonalWindow(300, 7);  // fewer than 50 seasons
    EXPECT_EQ(shortWeekly.first, 15);
    EXPECT_EQ(shortWeekly.last, 300);
    EXPECT_EQ(seasonalWindow(120, 12).first, 6);
    EXPECT_EQ(seasonalWindow(10, 12).first, 1);
}

TEST(SearchWindows, LevelWindowsAndTheGroupMinimum) {
    const ScanWindow w = levelWindow(120, 18, false);
    EXPECT_EQ(positions(w, 120).front(), 103);
    EXPECT_EQ(positions(w, 120).back(), 19);
    EXPECT_EQ(levelWindow(120, 18, true).last, 84);
    // A group minimum below 1 would reach past the last residual.
    EXPECT_EQ(levelWindow(50, 0, false).first, 1);
    // The control file's group minimum sets both ends.
    const ScanWindow control = levelWindow(120, 18, false, 5);
    EXPECT_EQ(control.first, 6);
    EXPECT_EQ(control.last, 114);
    // The newest group may be shorter than the group minimum, the start
    // stays where the group minimum puts it; 0 leaves the window alone.
    struct Newest { int g, control, lastGroup, first, last; };
    const Newest newest[] = {
        {18, -1, 3, 3, 102}, {18, 5, 3, 3, 114}, {2, -1, 3, 2, 118}, {18, -1, 0, 18, 102},
    };
    for (const Newest& c : newest) {
        const ScanWindow v = levelWindow(120, c.g, false, c.control, c.lastGroup);
        EXPECT_EQ(v.first, c.first) << "g " << c.g << " control " << c.control << " newest " << c.lastGroup;
        EXPECT_EQ(v.last, c.last) << "g " << c.g << " control " << c.control << " newest " << c.lastGroup;
    }

    struct Case { int g, kind, nob, s; bool control; int g0, setLevel, expected; };
    const Case cases[] = {
        {18, 2, 120, 12, false, 0, -1, 18},
        {18, 2, 120, 2, false, 0, -1, 6},     // semi-annual, 61 or more
        {18, 1, 400, 12, false, 0, -1, 40},   // 301 or more: 10 per cent
        {18, 2, 400, 12, false, 0, 7, 7},     // SETLEVEL.ZMT for level shifts
        {18, 1, 400, 12, false, 0, 7, 18},    // ... and not for pulses
        {18, 2, 400, 12, true, 9, -1, 9},     // the control file's value
    };
    for (const Case& c : cases)
        EXPECT_EQ(groupMinimum(c.g, c.kind, c.nob, c.s, c.control, c.g0, c.setLevel), c.expected)
            << "g " << c.g << " kind " << c.kind << " nob " << c.nob << " s " << c.s;
}

TEST(SearchWindows, AcceptanceThresholdPrecedence) {
    const double prob[4] = {0.01, 0.2, 0.2, 0.2};
    EXPECT_DOUBLE_EQ(acceptanceThreshold(0.06, 1, 120, false, false, prob), 0.06);
    EXPECT_DOUBLE_EQ(acceptanceThreshold(0.06, 1, 120, true, false, prob), 0.1);
    EXPECT_DOUBLE_EQ(acceptanceThreshold(0.06, 1, 120, true, true, prob), 0.01);
    for (int kind = 2; kind <= 4; ++kind) EXPECT_DOUBLE_EQ(acceptanceThreshold(0.06, kind, 120, false, true, prob), 0.2);
    EXPECT_DOUBLE_EQ(acceptanceThreshold(0.06, 2, 301, true, true, prob), 0.05);
    EXPECT_DOUBLE_EQ(acceptanceThreshold(0.5, 1, 400, false, false, prob), 0.05);
}

// The largest of n statistics at a single-test 6 per cent (|t| 1.88) is
// found in nearly every clean series; the critical value grows with the
// tests searched. Normal quantiles of 1 - alpha / (2 n).
TEST(SearchWindows, FamilyWiseCriticalGrowsWithTheTestsSearched) {
    struct Case {
        double alpha;
        int tests;
        double z;
    };
    const Case cases[] = {{0.05, 1, 1.959964}, {0.05, 100, 3.480756}, {0.05, 500, 3.890592},
                          {0.06, 300, 3.719016}, {0.01, 150, 3.987879}, {0.05, 0, 1.959964}};
    for (const Case& c : cases)
        EXPECT_NEAR(familyWiseCritical(c.alpha, c.tests), c.z, 2e-4) << c.alpha << " over " << c.tests;
}

// 1.483 MAD: large values move neither the median nor the scale much, the
// plain standard deviation a lot.
TEST(SearchWindows, RobustScaleIgnoresTheLargeResiduals) {
    const std::vector<double> odd{1, 2, 3, 4, 100}, even{1, 2, 3, 4};
    EXPECT_NEAR(robustScale(odd.data(), 5), 1.483, 1e-12);
    EXPECT_NEAR(robustScale(even.data(), 4), 1.483, 1e-12);
    EXPECT_EQ(robustScale(odd.data(), 0), 0.0);
    std::vector<double> e = detectiontest::whiteNoise(400, 11);
    const double clean = robustScale(e.data(), 400);
    EXPECT_NEAR(clean, 1.0, 0.1);
    for (int t = 0; t < 20; ++t) e[static_cast<std::size_t>(20 * t)] = 8.0;
    EXPECT_NEAR(robustScale(e.data(), 400), clean, 0.08);
}

// The first local trend's two terms against one: the 5 per cent points of
// chi-square 2 and 1 correspond; both branches of the conversion meet.
TEST(SearchWindows, OneTermEquivalentOfTwoTerms) {
    EXPECT_NEAR(oneTermEquivalent(5.991465, 1.0, 2), 3.841459, 1e-4);
    EXPECT_NEAR(oneTermEquivalent(2.0 * 5.991465, 2.0, 2), 2.0 * 3.841459, 2e-4);
    EXPECT_NEAR(oneTermEquivalent(29.999, 1.0, 2), oneTermEquivalent(30.001, 1.0, 2), 1e-2);
    EXPECT_NEAR(oneTermEquivalent(200.0, 1.0, 2), 194.269, 0.01);
    EXPECT_EQ(oneTermEquivalent(7.0, 1.0, 1), 7.0);
    EXPECT_EQ(oneTermEquivalent(7.0, 0.0, 2), 7.0);
}

TEST(SearchWindows, CornerTestRejectsOnlyLongSeries) {
    double chi2 = 0, p = 0;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        const std::vector<double> e = detectiontest::whiteNoise(500, seed);
        EXPECT_FALSE(cornerTestRejects(e.data(), 500, chi2, p)) << "seed " << seed;
    }
    // A steady trend puts the low values before the middle: p near 0.
    std::vector<double> trend(700);
    for (int t = 0; t < 700; ++t) trend[t] = t;
    EXPECT_FALSE(cornerTestRejects(trend.data(), 700, chi2, p));
    EXPECT_GT(chi2, 100.0);
    // Noise of 601 and more with no such pattern (p above 0.02) rejects.
    const std::vector<double> noise = detectiontest::whiteNoise(700, 11);
    const bool rejects = cornerTestRejects(noise.data(), 700, chi2, p);
    EXPECT_EQ(rejects, p > 0.02) << "chi2 " << chi2 << " p " << p;
}

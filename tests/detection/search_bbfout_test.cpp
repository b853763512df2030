// The candidate search on simulated residual series (fixed seeds, printed
// on failure): what it finds, where, with which effect; the tie rule; the
// thresholds of PROB.ZMT and of long series.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/identify/local_trend.h"
#include "engine/model/bbfout.h"
#include "tests/detection/search_fixture.h"
#include "tests/support/request_stop.h"

using namespace tamberly;
using detectiontest::loadOutput;
using detectiontest::Normal;
using detectiontest::whiteNoise;

namespace {

constexpr double kDefaultDs = 0.06;  // the default DS level for more than 70 observations, 94 per cent

std::string describe(const FoundList& f) {
    std::ostringstream s;
    s << f.count << " found:";
    for (int j = 1; j <= f.count; ++j)
        s << " [kind " << f.kind(j) << " at " << f.position(j) << " coef " << f.coef(j) << " p " << f.prob(j) << "]";
    return s.str();
}

struct Search {
    std::vector<double> e;
    SearchResult result;
};

// The output series y in the table; its residuals e searched.
Search runSearch(const std::vector<double>& y, std::vector<double> e, int nper, int ceiling = 3,
                 const std::vector<double>& weights = {}, double threshold = kDefaultDs, void (*options)() = nullptr) {
    loadOutput(y, nper);
    if (options) options();
    if (ceiling == 4) OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
    if (nper > 1) OPT.OPTINT(opt::SEASONAL_PULSES) = 1;
    Search s{std::move(e), {}};
    SearchRequest rq;
    rq.resid = s.e.data();
    rq.n = static_cast<int>(s.e.size());
    rq.nper = nper;
    rq.filter = weights.empty() ? 0 : 1;
    rq.weights = weights.empty() ? nullptr : weights.data();
    rq.threshold = threshold;
    rq.ceiling = ceiling;
    BBFOUT(rq, s.result);
    static int searches = 0;
    ::testing::Test::RecordProperty("found_" + std::to_string(++searches), describe(s.result.found));
    return s;
}

// The trend pass: the output minus its mean searched with every kind, its
// trends judged as innovations through the pi weights w of the output's
// model (none: on the output's own spread).
Search searchTrendPass(const std::vector<double>& y, const std::vector<double>& w) {
    loadOutput(y, 1);
    OPT.OPTINT(opt::LOCAL_TRENDS) = 1;
    double mean = 0;
    for (double v : y) mean += v / static_cast<double>(y.size());
    Search s{y, {}};
    for (double& v : s.e) v -= mean;
    SearchRequest rq;
    rq.resid = s.e.data();
    rq.n = static_cast<int>(s.e.size());
    rq.threshold = kDefaultDs;
    rq.ceiling = 4;
    rq.trendWeights = w.empty() ? nullptr : w.data();
    rq.trendSpan = static_cast<int>(w.size());
    BBFOUT(rq, s.result);
    return s;
}

Search searchWhiteNoiseResiduals(std::vector<double> y, int nper, int ceiling = 3) {
    double mean = 0;
    for (double v : y) mean += v / static_cast<double>(y.size());
    std::vector<double> e(y);
    for (double& v : e) v -= mean;
    return runSearch(y, e, nper, ceiling);
}

bool has(const FoundList& f, int kind, int position) {
    for (int j = 1; j <= f.count; ++j)
        if (f.kind(j) == kind && f.position(j) == position) return true;
    return false;
}

}  // namespace

class CandidateSearch : public detectiontest::DetectionTest {};

TEST_F(CandidateSearch, OneHugeOutlierIsOnePulseWithItsSize) {
    const std::uint64_t seed = 20261217;
    std::vector<double> y = whiteNoise(120, seed);
    y[59] += 10.0;
    const Search s = searchWhiteNoiseResiduals(y, 1);
    const FoundList& f = s.result.found;
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(f));
    ASSERT_EQ(IRETC, 0);
    ASSERT_EQ(f.count, 1);
    EXPECT_EQ(f.kind(1), INT_PULSE);
    EXPECT_EQ(f.position(1), 60);
    EXPECT_NEAR(f.coef(1), 10.0, 1.0);
    EXPECT_LT(f.prob(1), 1e-6);
    // Its effect is gone from the residuals it leaves.
    EXPECT_LT(std::abs(s.e[59]), 3.0);
}

TEST_F(CandidateSearch, Ar1PulseAndLevelShiftFoundOnFilteredResiduals) {
    const std::uint64_t seed = 4242;
    const int n = 120;
    const double phi = 0.5;
    Normal z(seed);
    std::vector<double> y(n), e(n), w(n, 0.0);
    double noise = 0.0;
    for (int t = 1; t <= n; ++t) {
        noise = phi * noise + z();
        y[t - 1] = noise + (t == 40 ? 6.0 : 0.0) + (t >= 80 ? 4.0 : 0.0);
    }
    // Residuals of the AR(1) model; the pi weights are 1 - 0.5 B.
    for (int t = 1; t <= n; ++t) e[t - 1] = y[t - 1] - (t > 1 ? phi * y[t - 2] : 0.0);
    w[0] = 1.0;
    w[1] = -phi;
    const Search s = runSearch(y, e, 1, 3, w);
    const FoundList& f = s.result.found;
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(f));
    ASSERT_EQ(IRETC, 0);
    EXPECT_TRUE(has(f, INT_PULSE, 40));
    EXPECT_TRUE(has(f, INT_LEVEL, 80));
}

// The winner is the largest of every candidate scored; at a single-test 6
// per cent its F = max / 2 near 5 passed in most clean series of 120, and
// each pulse removed shrank the variance for the next. Held to the search's
// false-alarm rate (6 per cent of the searches), 16 clean series of 120
// and 300 values find one intervention between them.
TEST_F(CandidateSearch, PureWhiteNoiseAtTheDefaultLevel) {
    int found = 0;
    std::string all;
    for (const int n : {120, 300}) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            const Search s = searchWhiteNoiseResiduals(whiteNoise(n, seed), 1);
            ASSERT_EQ(IRETC, 0);
            found += s.result.found.count;
            all += "n " + std::to_string(n) + ", seed " + std::to_string(seed) + ": " + describe(s.result.found) + "\n";
        }
    }
    EXPECT_LE(found, 1) << all;
}

// Three pulses of 8 sigma in noise of 150: each found, and the scale that
// judges the next winner stays that of the noise, so nothing else follows.
TEST_F(CandidateSearch, FoundPulsesDoNotDeflateTheScale) {
    for (std::uint64_t seed : {3u, 4u, 5u}) {
        std::vector<double> y = whiteNoise(150, seed);
        for (int t : {30, 75, 120}) y[static_cast<std::size_t>(t - 1)] += 8.0;
        const Search s = searchWhiteNoiseResiduals(y, 1);
        const FoundList& f = s.result.found;
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(f));
        ASSERT_EQ(f.count, 3);
        for (int t : {30, 75, 120}) EXPECT_TRUE(has(f, INT_PULSE, t)) << t;
    }
}

// Further shapes on unit white noise, each with the windows of its length.
struct ShapeCase {
    const char* name;
    int nper;
    int ceiling;
    double (*effect)(int t);
    int kind;        // kind expected at position
    int position;
};

TEST_F(CandidateSearch, FurtherShapesFoundWhereTheWindowsLetThem) {
    const ShapeCase cases[] = {
        // one month (the third) raised by 4 every year from year 5
        {"seasonal pulse", 12, 3, [](int t) { return t >= 51 && (t - 51) % 12 == 0 ? 4.0 : 0.0; }, INT_SEASONAL_PULSE, 51},
        // slope 0.25 from t = 60: trends are tried every 12 residuals, so at 61
        {"local trend", 1, 4, [](int t) { return t >= 60 ? 0.25 * (t - 59) : 0.0; }, INT_TREND, 61},
        {"two close pulses", 1, 3, [](int t) { return t == 50 || t == 53 ? 6.0 : 0.0; }, INT_PULSE, 53},
        // a level shift 10 observations before the end, within the group
        // minimum (g = 18) of it: found where it is, not at the window's
        // old edge 103
        {"late level shift", 1, 3, [](int t) { return t >= 111 ? 4.0 : 0.0; }, INT_LEVEL, 111},
    };
    for (const ShapeCase& c : cases) {
        const std::uint64_t seed = 77;
        std::vector<double> y = whiteNoise(120, seed);
        for (int t = 1; t <= 120; ++t) y[t - 1] += c.effect(t);
        const Search s = searchWhiteNoiseResiduals(y, c.nper, c.ceiling);
        SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed) + ": " + describe(s.result.found));
        ASSERT_EQ(IRETC, 0);
        EXPECT_TRUE(has(s.result.found, c.kind, c.position));
    }
}

// A step of 3 at 61, where trends are tried too: the first trend comes with
// a time trend from the first residual, and on its raw gain that pair of
// terms beat the one-term level shift; scored as one term, the level shift
// wins.
TEST_F(CandidateSearch, LevelShiftIsNotTakenForAPairOfTrends) {
    for (std::uint64_t seed : {21u, 22u, 23u, 24u}) {
        std::vector<double> y = whiteNoise(120, seed);
        for (int t = 61; t <= 120; ++t) y[t - 1] += 3.0;
        const Search s = searchWhiteNoiseResiduals(y, 1, 4);
        const FoundList& f = s.result.found;
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(f));
        ASSERT_EQ(IRETC, 0);
        ASSERT_GE(f.count, 1);
        EXPECT_EQ(f.kind(1), INT_LEVEL);
        EXPECT_NEAR(f.position(1), 61, 2);
    }
}

TEST_F(CandidateSearch, EqualScoresKeepThePulse) {
    // Two residuals (0, 1): the pulse at 1 and the level shift at 2 both
    // reduce the sum of squares by 0.5.
    const auto roomForOne = [] {
        OPT.OPTINT(opt::MAX_OUTLIERS) = 5;
        OPT.OPTINT(opt::GROUP_MIN) = 1;
    };
    const Search s = runSearch({0.0, 1.0}, {0.0, 1.0}, 1, 3, {}, kDefaultDs, roomForOne);
    const FoundList& f = s.result.found;
    SCOPED_TRACE(describe(f));
    ASSERT_GE(f.count, 1);
    EXPECT_EQ(f.kind(1), INT_PULSE);
    EXPECT_EQ(f.position(1), 1);
}

TEST_F(CandidateSearch, AllResidualsZeroFindNothing) {
    const Search s = runSearch(std::vector<double>(50, 3.0), std::vector<double>(50, 0.0), 1);
    EXPECT_EQ(s.result.found.count, 0);
    EXPECT_EQ(IRETC, 0);
}

TEST_F(CandidateSearch, ProbZmtSetsTheThresholdOfEachKind) {
    // A deviate of 5 (t 4.1 on this noise's robust scale of 1.22) passes
    // the critical value at the default 6 per cent (3.6 over the 205
    // candidates of 120 values); PROB.ZMT asks 1 per cent of pulses (4.2),
    // and the search, whose winner is rejected, ends with nothing.
    std::vector<double> y = whiteNoise(120, 3);
    y[59] = 5.0;
    const Search plain = searchWhiteNoiseResiduals(y, 1);
    SCOPED_TRACE(describe(plain.result.found));
    ASSERT_EQ(plain.result.found.count, 1);
    ASSERT_EQ(plain.result.found.kind(1), INT_PULSE);
    vxtest::writeFile("PROB.ZMT", "0.01\n0.2\n0.2\n0.2\n");
    const Search strict = searchWhiteNoiseResiduals(y, 1);
    EXPECT_EQ(strict.result.found.count, 0) << describe(strict.result.found);
}

TEST_F(CandidateSearch, LongSeriesTestAtFivePerCentWhateverTheDsLevel) {
    const std::vector<double> y = whiteNoise(320, 5);
    std::vector<double> e(y);
    const Search loose = runSearch(y, e, 1, 3, {}, 0.5);
    const Search strict = runSearch(y, e, 1, 3, {}, 0.05);
    SCOPED_TRACE(describe(loose.result.found) + " / " + describe(strict.result.found));
    EXPECT_EQ(loose.result.found.count, strict.result.found.count);
    for (int j = 1; j <= loose.result.found.count; ++j) EXPECT_LE(loose.result.found.prob(j), 0.05);
}

// The level handed back for the report is the one the rejected winner of a
// clean series was held to: its kind's level over the candidates scored.
TEST_F(CandidateSearch, TheLevelTestedAtIsHandedBack) {
    struct Case {
        int n;
        double ds;
        double level;  // the family level the kind and the length give
    };
    const Case cases[] = {{120, kDefaultDs, kDefaultDs}, {120, 0.01, 0.01}, {320, 0.5, 0.05}};
    for (const Case& c : cases) {
        const std::vector<double> y = whiteNoise(c.n, 7);
        const Search s = runSearch(y, y, 1, 3, {}, c.ds);
        SCOPED_TRACE("n " + std::to_string(c.n) + " ds " + std::to_string(c.ds) + ": " + describe(s.result.found));
        ASSERT_EQ(s.result.found.count, 0);
        ASSERT_GT(s.result.candidates, c.n);
        EXPECT_DOUBLE_EQ(s.result.level, c.level / s.result.candidates);
    }
}

TEST_F(CandidateSearch, StopRequestEndsTheSearch) {
    vxtest::requestStop("KILLFREE.ZMT", "");
    std::vector<double> y = whiteNoise(60, 3);
    const Search s = searchWhiteNoiseResiduals(y, 1);
    EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
    IRETC = 0;
}

// A fall of 0.3 a period from observation 97 to the end: a slope fitted on
// the last fifth alone would be carried over the whole horizon. Trends start
// no later than a quarter of the series from its end, so the fall is taken
// as a shift within it.
TEST_F(CandidateSearch, LateFallIsAShiftNotATrend) {
    for (std::uint64_t seed : {21u, 22u, 23u, 24u}) {
        std::vector<double> y = whiteNoise(120, seed);
        for (int t = 97; t <= 120; ++t) y[t - 1] -= 0.3 * (t - 96);
        const Search s = searchWhiteNoiseResiduals(y, 1, 4);
        const FoundList& f = s.result.found;
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(f));
        ASSERT_EQ(IRETC, 0);
        bool shift = false;
        for (int j = 1; j <= f.count; ++j) {
            if (f.kind(j) == INT_TREND) {
                EXPECT_LE(f.position(j), 91);
            }
            if (f.kind(j) == INT_LEVEL && f.position(j) >= 97) shift = true;
        }
        EXPECT_TRUE(shift);
    }
}

// A walk (or a strongly autocorrelated series) wanders about any line; in
// its own units a broken line fitted to it explains most of its spread, and
// on its residuals' spread the trend pair passed every test (p 0.0000).
// Seen through its model's pi weights, the line must lower the innovations:
// a walk with drift has no break of its drift, an AR(1) of .9 no slope,
// while a drift that steps from 0 to 1.5 at 61 is still a trend from about 61.
TEST_F(CandidateSearch, TrendsAreJudgedUnderTheModelsOwnNoise) {
    struct Case {
        const char* name;
        int n;
        double phi;     // 1: a walk; the pi weights are 1 - phi B
        double drift;   // per period before the break
        double after;   // per period from observation 61 on
        bool trend;     // a local trend expected (from 61)
    };
    const Case cases[] = {
        {"walk with drift n40", 40, 1.0, 1.0, 1.0, false},
        {"walk with drift n120", 120, 1.0, 1.0, 1.0, false},
        {"AR(1) .9 n120", 120, 0.9, 0.0, 0.0, false},
        {"walk whose drift steps at 61", 120, 1.0, 0.0, 1.5, true},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed : {31u, 32u, 33u, 34u, 35u, 36u}) {
            Normal z(seed);
            std::vector<double> y(static_cast<std::size_t>(c.n));
            double level = 100.0;
            for (int t = 1; t <= c.n; ++t) {
                const double mean = c.phi == 1.0 ? 0.0 : 100.0;
                level = mean + c.phi * (level - mean) + (t >= 61 ? c.after : c.drift) + z();
                y[static_cast<std::size_t>(t - 1)] = level;
            }
            std::vector<double> w(static_cast<std::size_t>(c.n - (c.phi == 1.0 ? 1 : 0)), 0.0);
            w[0] = 1.0;
            w[1] = -c.phi;
            const Search s = searchTrendPass(y, w);
            const FoundList& f = s.result.found;
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed) + ": " + describe(f));
            ASSERT_EQ(IRETC, 0);
            bool trend = false;
            for (int j = 1; j <= f.count; ++j) trend = trend || f.kind(j) == INT_TREND;
            EXPECT_EQ(trend, c.trend);
            // Onsets are tried every 12 residuals; a walk may bend one of them away.
            if (c.trend) {
                EXPECT_TRUE(has(f, INT_TREND, 61) || has(f, INT_TREND, 49) || has(f, INT_TREND, 73));
            }
        }
    }
}

// The sums of squares, lag sums, partial autocorrelations and
// identification statistics, bit for bit those of the plain loops: one lag, one order, one mode at a
// time, each sum added in the order of t. Random series of random lengths
// (odd ones, lags up to and past n, constant series); the seed of a case is
// printed when it fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/identify/correlations.h"
#include "engine/identify/identification_statistics.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"

using namespace tamberly;

namespace {

constexpr double kUnset = -77.0;

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSameBits(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t j = 0; j < expected.size(); ++j)
        EXPECT_TRUE(sameBits(actual[j], expected[j]))
            << what << " element " << j + 1 << ": " << actual[j] << " against " << expected[j];
}

// A series of n values: a level, a slow wave, a seasonal swing and noise
// of very different sizes, so that the sums round at every step.
std::vector<double> randomSeries(std::mt19937_64& rng, int n) {
    std::normal_distribution<double> noise(0.0, 1.0);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const double level = 1e3 * u(rng), wave = 50.0 * u(rng), swing = 5.0 * u(rng), scale = std::exp(3.0 * u(rng));
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t)
        x[static_cast<std::size_t>(t)] =
            level + wave * std::sin(0.01 * t) + swing * std::cos(0.5236 * t) + scale * noise(rng);
    return x;
}

struct Moments {
    double mean = -1.0, ss = -1.0, var = kUnset;
    int code = RC_OK;
};

// SSVAR's sums value by value, stopping at the first beyond 1.0E100.
Moments plainMoments(const std::vector<double>& x, int icentre, int ndiv) {
    Moments m;
    m.mean = m.ss = 0.0;
    const int n = static_cast<int>(x.size());
    if (ndiv == 0 || n == 0) return m;
    double sum = 0.0, squares = 0.0;
    for (double v : x) {
        if (std::fabs(v) > 1.0E100) {
            m.ss = squares;
            m.mean = sum;
            m.code = RC_HUGE_VALUE;
            return m;
        }
        squares += v * v;
        sum += v;
    }
    if (icentre == 1) squares -= sum * sum / n;
    m.ss = squares;
    m.var = m.ss / ndiv;
    m.mean = sum / n;
    return m;
}

// sum over t = 1..n - lag of (x(t) - xm)(y(t + lag) - ym), in the order of t.
double plainLagSum(const std::vector<double>& x, double xm, const std::vector<double>& y, double ym, int lag) {
    double s = 0.0;
    const int n = static_cast<int>(x.size());
    for (int t = 0; t + lag < n; ++t)
        s += (x[static_cast<std::size_t>(t)] - xm) * (y[static_cast<std::size_t>(t + lag)] - ym);
    return s;
}

// The Durbin-Levinson recursion order by order, the new coefficients made
// apart and copied back.
std::vector<double> plainPartials(const std::vector<double>& r, int k) {
    std::vector<double> pacf(static_cast<std::size_t>(k)), phi(pacf), next(pacf);
    pacf[0] = phi[0] = r[0];
    bool stopped = false;
    for (int i = 2; i <= k; ++i) {
        if (stopped) {
            pacf[i - 1] = 0.0;
            continue;
        }
        double num = 0.0, den = 1.0;
        for (int j = 1; j <= i - 1; ++j) {
            num += phi[j - 1] * r[i - j - 1];
            den -= phi[j - 1] * r[j - 1];
        }
        if (std::fabs(den) <= 0.00001) {
            pacf[i - 1] = r[i - 1];
            stopped = true;
            continue;
        }
        pacf[i - 1] = (r[i - 1] - num) / den;
        for (int j = 1; j <= i - 1; ++j) next[j - 1] = phi[j - 1] - pacf[i - 1] * phi[i - j - 1];
        for (int j = 1; j <= i - 1; ++j) phi[j - 1] = next[j - 1];
        phi[i - 1] = pacf[i - 1];
    }
    return pacf;
}

class CorrelationSumsExact : public ::testing::Test {
protected:
    void SetUp() override {
        IRETC = RC_OK;
        MODTAB.NPMOD = 1;
    }
    void TearDown() override { IRETC = RC_OK; }
};

}  // namespace

// Lengths of every remainder of four, a value beyond the bound (at the
// start, inside, at the end), one just at it, a NaN, an infinity, and
// values whose squares sum past the bound's square though none is beyond.
TEST_F(CorrelationSumsExact, SumsOfSquaresOfRandomSeries) {
    const double bound = 1.0E100, inf = std::numeric_limits<double>::infinity();
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
        std::mt19937_64 rng(seed);
        const int n = 1 + static_cast<int>(rng() % 300);
        std::vector<double> x = randomSeries(rng, n);
        const std::size_t at = static_cast<std::size_t>(rng() % static_cast<unsigned>(n));
        switch (seed % 8) {
            case 1: x[at] = 2.0 * bound; break;
            case 2: x[at] = -std::nextafter(bound, inf); break;
            case 3: x[at] = bound; break;
            case 4: x[at] = std::nan(""); break;
            case 5: x[at] = -inf; break;
            case 6: x.assign(x.size(), 0.9 * bound); break;
            case 7: x[0] = 3.0 * bound; break;
            default: break;
        }
        const int icentre = static_cast<int>(seed % 2), ndiv = seed % 3 == 0 ? n : n - 1;
        SCOPED_TRACE("seed " + std::to_string(seed) + " n " + std::to_string(n));
        const Moments expected = plainMoments(x, icentre, ndiv);
        Moments m;
        IRETC = RC_OK;
        SSVAR(x.data(), icentre, n, ndiv, m.mean, m.ss, m.var);
        m.code = IRETC;
        EXPECT_EQ(m.code, expected.code);
        expectSameBits({m.mean, m.ss, m.var}, {expected.mean, expected.ss, expected.var}, "mean, ss, var");
    }
}

// Every lag of a block, blocks cut short by the series' end, lags of n and
// more left as they were, auto and cross sums, from lag 0 and lag 1.
TEST_F(CorrelationSumsExact, LaggedCrossSumsOfRandomSeries) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        std::mt19937_64 rng(seed);
        const int n = 1 + static_cast<int>(rng() % 700);
        const bool cross = seed % 2 == 0;
        const int firstLag = static_cast<int>(seed % 3 == 0);
        const int count = 1 + static_cast<int>(rng() % static_cast<unsigned>(n + 20));
        SCOPED_TRACE("seed " + std::to_string(seed) + " n " + std::to_string(n) + " lags " + std::to_string(count));
        const std::vector<double> x = randomSeries(rng, n);
        const std::vector<double> y = cross ? randomSeries(rng, n) : x;
        const double xm = x[0] * 0.999, ym = cross ? y[static_cast<std::size_t>(n / 2)] : xm;
        std::vector<double> sums(static_cast<std::size_t>(count), kUnset), expected(sums);
        laggedCrossSums(x.data(), xm, y.data(), ym, n, firstLag, count, sums.data());
        for (int j = 0; j < count; ++j)
            if (firstLag + j < n) expected[static_cast<std::size_t>(j)] = plainLagSum(x, xm, y, ym, firstLag + j);
        expectSameBits(sums, expected, "lag sums");
    }
}

// Orders up to a few hundred, from the autocorrelations of random series
// and from values no series has, which stop the recursion at a vanishing
// denominator.
TEST_F(CorrelationSumsExact, PartialAutocorrelationsOfRandomCorrelations) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        std::mt19937_64 rng(seed);
        const int k = 1 + static_cast<int>(rng() % 300);
        SCOPED_TRACE("seed " + std::to_string(seed) + " k " + std::to_string(k));
        std::vector<double> r(static_cast<std::size_t>(k));
        if (seed % 4 == 0) {
            std::uniform_real_distribution<double> u(-1.0, 1.0);
            for (double& v : r) v = u(rng);
        } else {
            const std::vector<double> x = randomSeries(rng, k + 1 + static_cast<int>(rng() % 400));
            const int n = static_cast<int>(x.size());
            double mean = 0, ss = 0, var = 0;
            SSVAR(x.data(), 1, n, n - 1, mean, ss, var);
            for (int j = 1; j <= k; ++j) r[static_cast<std::size_t>(j - 1)] = plainLagSum(x, mean, x, mean, j) / ss;
        }
        std::vector<double> pacf(static_cast<std::size_t>(k), kUnset), work(2 * static_cast<std::size_t>(k));
        int kk = k;
        SSPCOR(k, kk, r.data(), pacf.data(), work.data());
        expectSameBits(pacf, plainPartials(r, k), "pacf");
    }
    // r(1) = 1 stops at order 2; then every later order is 0.
    const std::vector<double> r = {1.0, 0.7, 0.4, 0.2, 0.1};
    std::vector<double> pacf(5, kUnset), work(10);
    int k = 5;
    SSPCOR(5, k, r.data(), pacf.data(), work.data());
    expectSameBits(pacf, plainPartials(r, 5), "stopped pacf");
}

// IDUS takes the sums of all its lags in one pass: its autocorrelations,
// errors, partial autocorrelations and autocovariances are those of one
// mode at a time, over odd and even lengths, lags near and past n, and
// constant series (no correlation written, the errors of white noise).
TEST_F(CorrelationSumsExact, IdentificationStatisticsOfRandomSeries) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        std::mt19937_64 rng(seed);
        const int n = 2 + static_cast<int>(rng() % 500);
        const int nlags = seed % 5 == 0 ? n - 1 + static_cast<int>(rng() % 4) : 1 + static_cast<int>(rng() % n);
        SCOPED_TRACE("seed " + std::to_string(seed) + " n " + std::to_string(n) + " lags " + std::to_string(nlags));
        std::vector<double> x = randomSeries(rng, n);
        if (seed % 7 == 0) x.assign(x.size(), 3.5);  // its variance exactly 0

        const std::size_t m = static_cast<std::size_t>(nlags);
        std::vector<double> acf(m, kUnset), se(m, kUnset), pacf(m, kUnset), acov(m + 1, kUnset), work(2 * m);
        double mean = 0, ss = 0, var = 0;
        IRETC = RC_OK;
        IDUS(x.data(), n, nlags, 1, mean, ss, var, acf.data(), se.data(), pacf.data(), acov.data(), work.data(), 0);
        ASSERT_EQ(IRETC, RC_OK);

        std::vector<double> eacf(m, kUnset), ese(m, kUnset), epacf(m, kUnset), eacov(m + 1, kUnset);
        double emean = 0, ess = 0, evar = 0;
        SSVAR(x.data(), 1, n, n - 1, emean, ess, evar);
        SSCCOR(CORR_AUTO, x.data(), x.data(), n, nlags, emean, evar, 0.0, 0.0, eacf.data(), ese.data());
        if (!vanishingVariance(evar)) {
            for (int lag = 1; lag <= nlags && lag < n; ++lag) {
                double c = 0.0;
                SSCVAR(plainLagSum(x, emean, x, emean, lag), n, c);
                EXPECT_TRUE(sameBits(eacf[static_cast<std::size_t>(lag - 1)], c * (1.0 / evar)))
                    << "plain acf lag " << lag;
            }
        }
        std::vector<double> partialWork(2 * m);
        int k = nlags;
        SSPCOR(nlags, k, eacf.data(), epacf.data(), partialWork.data());
        SSCCOR(CORR_AUTOCOV, x.data(), x.data(), n, nlags + 1, emean, evar, 0.0, 0.0, eacov.data(), ese.data());
        if (!vanishingVariance(evar)) {
            for (int lag = 0; lag <= nlags && lag < n; ++lag) {
                double c = 0.0;
                SSCVAR(plainLagSum(x, emean, x, emean, lag), n, c);
                EXPECT_TRUE(sameBits(eacov[static_cast<std::size_t>(lag)], c)) << "plain acov lag " << lag;
            }
        }

        EXPECT_TRUE(sameBits(mean, emean) && sameBits(ss, ess) && sameBits(var, evar));
        expectSameBits(acf, eacf, "acf");
        expectSameBits(se, ese, "se");
        expectSameBits(pacf, epacf, "pacf");
        expectSameBits(acov, eacov, "acov");
        if (seed % 7 == 0) {
            EXPECT_EQ(acf, std::vector<double>(m, kUnset));
        }
    }
}

// Distribution functions against R (tests/fixtures/stats, with the R scripts
// that made the values). The series coefficients are held at single
// precision, so agreement is measured in digits, not to the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/identify/distributions.h"
#include "tests/identify/stats_reference.h"

using namespace tamberly;
using vxstats::agreement;
using vxstats::decimalDigits;
using vxstats::ReferenceTable;
using vxstats::significantDigits;

namespace {

class Distributions : public ::testing::Test {
protected:
    void SetUp() override { IRETC = RC_OK; }
    void TearDown() override { IRETC = RC_OK; }
};

}  // namespace

// ln Gamma to about 7.5 decimals: ln sqrt(2 pi) is held at single precision.
TEST_F(Distributions, LogGammaMatchesR) {
    const ReferenceTable t("lgamma.csv");
    for (std::size_t i = 0; i < t.rows(); ++i) {
        const double x = t.column("x")[i], expected = t.column("lgamma")[i];
        for (double actual : {GAMLOG(x), GAMLOG2(x)}) {
            const double d = decimalDigits(actual, expected);
            EXPECT_GE(d, 7.0) << "x " << x << ": " << agreement(actual, expected, d);
        }
    }
    EXPECT_EQ(GAMLOG(0.0), 0.0);
    EXPECT_EQ(GAMLOG2(-3.5), 0.0);
    EXPECT_NEAR(GAMLOG(1.0), 0.0, 1e-7);
    EXPECT_NEAR(GAMLOG(2.0), 0.0, 1e-7);
}

// The half-integers up to 64 are made once and kept: a kept value must be
// the one the series gives beside it (the next larger argument is made
// afresh every time), asked first of either routine, and the same when asked
// again; past the kept range and off the half-integers nothing is kept.
TEST_F(Distributions, LogGammaKeptAtHalfIntegersIsTheSeriesValue) {
    for (int halves = 1; halves <= 140; ++halves) {
        const double x = 0.5 * halves;
        const double first = halves % 2 == 0 ? GAMLOG(x) : GAMLOG2(x);
        const double beside = GAMLOG(std::nextafter(x, 100.0));
        EXPECT_NEAR(first, beside, 1e-12 * std::max(1.0, std::fabs(beside))) << "x " << x;
        EXPECT_EQ(GAMLOG(x), first) << "x " << x;
        EXPECT_EQ(GAMLOG2(x), first) << "x " << x;
    }
}

TEST_F(Distributions, NormalTailMatchesR) {
    const ReferenceTable t("normal-tail.csv");
    for (std::size_t i = 0; i < t.rows(); ++i) {
        const double x = t.column("x")[i];
        for (bool upper : {true, false}) {
            const double expected = t.column(upper ? "upper" : "lower")[i];
            const double actual = NORTAIL(x, upper);
            // Beyond 18.66 the far tail is returned as 0.
            if ((upper ? x : -x) > 18.66) {
                EXPECT_EQ(actual, 0.0) << "x " << x << " upper " << upper;
                continue;
            }
            const double d = significantDigits(actual, expected);
            EXPECT_GE(d, 6.5) << "x " << x << " upper " << upper << ": " << agreement(actual, expected, d);
        }
    }
}

TEST_F(Distributions, IncompleteBetaMatchesR) {
    const ReferenceTable t("pbeta.csv");
    for (std::size_t i = 0; i < t.rows(); ++i) {
        double x = t.column("x")[i];
        const double p = t.column("p")[i], q = t.column("q")[i], expected = t.column("pbeta")[i];
        const double actual = BETAIN(x, p, q);
        const double d = significantDigits(actual, expected);
        EXPECT_GE(d, 7.0) << "x " << x << " p " << p << " q " << q << ": " << agreement(actual, expected, d);
    }
    EXPECT_EQ(IRETC, RC_OK);
}

TEST_F(Distributions, IncompleteBetaEdges) {
    // A non-positive shape: code 5 and x handed back.
    for (auto [p, q] : {std::pair{0.0, 2.0}, std::pair{2.0, -1.0}}) {
        IRETC = RC_OK;
        double x = 0.3;
        EXPECT_EQ(BETAIN(x, p, q), 0.3);
        EXPECT_EQ(IRETC, RC_BETA_SHAPE) << "p " << p << " q " << q;
    }
    IRETC = RC_OK;
    // x outside [0, 1] is moved to the nearer end, in the caller's variable too.
    double below = -0.2, above = 1.7;
    EXPECT_EQ(BETAIN(below, 2.0, 3.0), 0.0);
    EXPECT_EQ(below, 0.0);
    EXPECT_EQ(BETAIN(above, 2.0, 3.0), 1.0);
    EXPECT_EQ(above, 1.0);
    EXPECT_EQ(IRETC, RC_OK);
}

// The series stops at a term below 1.0E-8; with 120 denominator degrees of
// freedom its terms shrink slowly and the rest of the series still holds a
// few 1.0E-7, so the agreement there is about six digits.
TEST_F(Distributions, FProbabilityMatchesR) {
    const ReferenceTable t("distributions.csv");
    for (std::size_t i = 0; i < t.rows(); ++i) {
        const double f = t.column("x")[i], df2 = t.column("df")[i];
        for (auto [df1, column] : {std::pair{1.0, "pf_upper_1"}, std::pair{5.0, "pf_upper_5"}}) {
            const double expected = t.column(column)[i];
            const double actual = FPROB(f, df1, df2);
            const double d = significantDigits(actual, expected);
            EXPECT_GE(d, 5.5) << "F(" << df1 << ", " << df2 << ") > " << f << ": " << agreement(actual, expected, d);
        }
    }
    EXPECT_EQ(FPROB(0.0, 3.0, 20.0), 1.0);
}

TEST_F(Distributions, ChiSquareProbabilityMatchesR) {
    struct Source {
        const char* file;
        const char* column;
    } sources[] = {{"distributions.csv", "pchisq_upper"}, {"chisq-small-df.csv", "pchisq_upper"}};
    for (const Source& s : sources) {
        const ReferenceTable t(s.file);
        for (std::size_t i = 0; i < t.rows(); ++i) {
            const double x = t.column("x")[i], expected = t.column(s.column)[i];
            const int ndf = static_cast<int>(t.column("df")[i]);
            if (ndf > 60) continue;  // the normal approximation is measured below
            double prob = -1;
            RMCHIP(x, ndf, prob);
            const double d = significantDigits(prob, expected);
            EXPECT_GE(d, 6.5) << s.file << " chi2(" << ndf << ") > " << x << ": " << agreement(prob, expected, d);
        }
    }
}

// A tail asked for again, in any order and between tails of the same
// statistic at other degrees of freedom, is the one the first call gave.
TEST_F(Distributions, ChiSquareTailAskedForAgainIsTheSame) {
    std::vector<std::pair<double, int>> points;
    for (const char* file : {"distributions.csv", "chisq-small-df.csv", "chisq-large-df.csv"}) {
        const ReferenceTable t(file);
        for (std::size_t i = 0; i < t.rows(); ++i)
            points.emplace_back(t.column("x")[i], static_cast<int>(t.column("df")[i]));
    }
    const auto tail = [](double x, int ndf) {
        double prob = -1;
        RMCHIP(x, ndf, prob);
        return prob;
    };
    std::vector<double> here, next;
    for (auto [x, ndf] : points) here.push_back(tail(x, ndf));
    for (auto [x, ndf] : points) next.push_back(tail(x, ndf + 1));
    for (std::size_t i = points.size(); i-- > 0;) {
        const auto [x, ndf] = points[i];
        EXPECT_EQ(tail(x, ndf + 1), next[i]) << "chi2(" << ndf + 1 << ") > " << x;
        EXPECT_EQ(tail(x, ndf), here[i]) << "chi2(" << ndf << ") > " << x;
        if (here[i] > 0.0 && here[i] < 1.0) {
            EXPECT_NE(here[i], next[i]) << "chi2(" << ndf << ") > " << x;
        }
    }
}

// Beyond 60 degrees of freedom the Wilson-Hilferty approximation holds the
// tail to about four decimals.
TEST_F(Distributions, ChiSquareNormalApproximationBeyondSixty) {
    const ReferenceTable t("chisq-large-df.csv");
    for (std::size_t i = 0; i < t.rows(); ++i) {
        const double x = t.column("x")[i], expected = t.column("pchisq_upper")[i];
        const int ndf = static_cast<int>(t.column("df")[i]);
        double prob = -1;
        RMCHIP(x, ndf, prob);
        const double d = decimalDigits(prob, expected);
        EXPECT_GE(d, 3.5) << "chi2(" << ndf << ") > " << x << ": " << agreement(prob, expected, d);
    }
}

TEST_F(Distributions, ChiSquareEdges) {
    double prob = -1;
    for (auto [x, ndf] : {std::pair{0.0, 3}, std::pair{-2.0, 3}, std::pair{5.0, 0}}) {
        RMCHIP(x, ndf, prob);
        EXPECT_EQ(prob, 1.0) << "x " << x << " ndf " << ndf;
    }
    // Two degrees of freedom: exp(-x/2), and 0 at 170 whose only term is skipped.
    RMCHIP(10.0, 2, prob);
    EXPECT_NEAR(prob, std::exp(-5.0), 1e-7 * std::exp(-5.0));
    RMCHIP(170.0, 2, prob);
    EXPECT_EQ(prob, 0.0);
}

// The erfc approximation is good to about 1.5e-7 absolutely, so the
// quantile keeps about six decimals in the body and loses digits in the far
// tails, where the density is small.
TEST_F(Distributions, NormalQuantileMatchesR) {
    for (const char* file : {"quantiles.csv", "quantiles-more.csv"}) {
        const ReferenceTable t(file);
        for (std::size_t i = 0; i < t.rows(); ++i) {
            const double p = t.column("p")[i], expected = t.column("qnorm")[i];
            const double required = p >= 0.005 && p <= 0.995 ? 5.5 : 3.5;
            double z = -99;
            RMTVAL(p, z);
            const double d = decimalDigits(z, expected);
            EXPECT_GE(d, required) << file << " p " << p << ": " << agreement(z, expected, d);
        }
    }
    double z = -99, lower = -99;
    RMTVAL(0.5, z);
    EXPECT_EQ(z, 0.0);
    RMTVAL(0.975, z);
    RMTVAL(0.025, lower);
    EXPECT_NEAR(z, 1.959964, 1e-5);
    EXPECT_NEAR(lower, -z, 1e-9);
}

// Student's t quantiles by bisection on the F tail, as the limits of short
// series take them: about six significant digits from 1 to 500 degrees of
// freedom, the single-precision series of the incomplete beta setting the
// bound.
TEST_F(Distributions, StudentQuantileMatchesR) {
    const ReferenceTable t("qt-limits.csv");
    for (std::size_t i = 0; i < t.rows(); ++i) {
        const double p = t.column("p")[i], df = t.column("df")[i], expected = t.column("qt")[i];
        const double q = studentQuantile(p, df);
        const double d = significantDigits(q, expected);
        EXPECT_GE(d, 5.5) << "p " << p << " df " << df << ": " << agreement(q, expected, d);
    }
}

// The filter on inputs that are zero over most of their length (the
// intervention series): the residuals and forecasts are bit for bit those of
// the sums over every term, and a coefficient beyond the limit ends the run
// at the same period.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/identify/working_equation.h"

using namespace tamberly;

namespace {

// Periods 1 to 120 are observed and 121 to 132 are forecast. The fourth series is the output, the
// other three are inputs, and kLast is also the distance between columns.
constexpr int kNob = 120, kLast = 132, kSeries = 4;

// The filter's sums over every term, as they stood before the zero stretches
// were skipped.
void everyTerm(int nser, int first, int last, int lastobs, const WorkingEquation& eq, double c, double* series,
               int ld, double* resid, int& code) {
    double* y = series + static_cast<std::ptrdiff_t>(nser - 1) * ld;
    // Period t is stored at index t - 1, so this clears periods 1 to first. The value at first is
    // overwritten below, unless the run ends in that very period and leaves the 0.
    std::fill(resid, resid + first, 0.0);
    if (last > lastobs) std::fill(resid + lastobs, resid + last, 0.0);
    // The forecast below relies on this zero: the sum over the left side includes the period's own
    // output, which must add nothing while it is still unknown.
    if (last > lastobs) std::fill(y + lastobs, y + last, 0.0);
    // Periods must run upwards, as each one reads earlier residuals and, beyond lastobs, the
    // forecasts just written: period 122 uses that of 121.
    for (int t = first; t <= last; ++t) {
        double a = 0.0;
        // Capping the terms at t keeps the index t - 1 - k from falling below 0 when the
        // polynomial is longer than the history.
        for (int k = 0, kmax = std::min(eq.NEQLFT, t); k < kmax; ++k) a += eq.EQLEFT(k + 1) * y[t - 1 - k];
        double x = 0.0;
        for (int i = 1; i < nser; ++i) {
            const double* xi = series + static_cast<std::ptrdiff_t>(i - 1) * ld;
            for (int k = 0, kmax = std::min(eq.NEQPOL(i), t); k < kmax; ++k) {
                // Tested for every term used, even where the input is zero. A NaN coefficient
                // passes, since its comparison is false, and goes on into the sum.
                if (std::fabs(eq.EQPOLY(k + 1, i)) > 1.0E100) {
                    code = RC_MSFILT_COEFFICIENT;
                    // Leaves this period and all later ones as they were, so the caller's earlier
                    // values remain there.
                    return;
                }
                x += eq.EQPOLY(k + 1, i) * xi[t - 1 - k];
            }
        }
        double m = 0.0;
        // Starts at j = 1 because the term at 0 would be the residual being worked out. Past
        // lastobs the residuals are the zeros filled in above, so only observed periods
        // contribute.
        for (int j = 1, jmax = std::min(eq.NEQPOL(nser), t); j < jmax; ++j) m += eq.EQPOLY(j + 1, nser) * resid[t - 1 - j];
        if (t <= lastobs) resid[t - 1] = a - c - x - m;
        else y[t - 1] = c - a + x + m;
    }
}

// A pulse at 50, a level shift from 30, a dense input, and the output.
std::vector<double> seriesTable() {
    std::vector<double> s(static_cast<std::size_t>(kLast) * kSeries, 0.0);
    // Takes period and series counted from 1, with whole series one after another: at(60, 4) is
    // index 3 * 132 + 59 = 455.
    auto at = [&s](int t, int j) -> double& { return s[static_cast<std::size_t>((j - 1) * kLast + t - 1)]; };
    for (int t = 1; t <= kLast; ++t) {
        at(t, 1) = t == 50 ? 1.0 : 0.0;
        at(t, 2) = t >= 30 ? 1.0 : 0.0;
        at(t, 3) = std::sin(0.3 * t) + 0.01 * t;
        // The output is built from the three inputs set just above for the same period, and stays
        // 0 after kNob, where the forecasts go.
        if (t <= kNob) at(t, 4) = 10.0 + 0.7 * std::cos(0.21 * t) + 2.0 * at(t, 1) - 1.5 * at(t, 2) + 0.4 * at(t, 3);
    }
    return s;
}

// Writes only as many coefficients as p holds and records that number as the length; anything
// stored further on in the column is left alone.
void setPoly(WorkingEquation& eq, int column, const std::vector<double>& p) {
    for (std::size_t k = 0; k < p.size(); ++k) eq.EQPOLY(k + 1, static_cast<std::size_t>(column)) = p[k];
    eq.NEQPOL(static_cast<std::size_t>(column)) = static_cast<int>(p.size());
}

std::unique_ptr<WorkingEquation> equation(const std::vector<double>& pulsePoly, const std::vector<double>& stepPoly) {
    auto eq = std::make_unique<WorkingEquation>();
    const std::vector<double> left = {1.0, -0.5, 0.0, 0.1};
    for (std::size_t k = 0; k < left.size(); ++k) eq->EQLEFT(k + 1) = left[k];
    eq->NEQLFT = static_cast<int>(left.size());
    // Only the polynomials of the pulse and the level shift vary between cases, these being the
    // two inputs with long runs of zeros.
    setPoly(*eq, 1, pulsePoly);
    setPoly(*eq, 2, stepPoly);
    setPoly(*eq, 3, {0.4, -0.2, 0.05});
    setPoly(*eq, 4, {1.0, 0.3, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -0.2});
    return eq;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

}  // namespace

TEST(FilterOnSparseInputs, SameBitsAsEveryTermAndTheSameFailingPeriod) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> pulsePoly, stepPoly;
        int code;
    };
    // The 200 terms are cut to t in each period. NaN times 0 is NaN, so the third case must spoil
    // every period from 14 on, even where the pulse is 0. The 1e101 is the sixth coefficient,
    // already in use at period 14 though the level shift starts at 30.
    const Case cases[] = {
        {"pulse and level shift with decaying responses", {2.0, 0.8, 0.32, 0.128}, {-1.5, -0.3}, RC_OK},
        {"a response longer than the series", std::vector<double>(200, 0.01), {-1.5}, RC_OK},
        {"a coefficient that is not a number", {2.0, nan}, {-1.5}, RC_OK},
        {"a huge coefficient where the input is still zero", {2.0}, {-1.5, 0, 0, 0, 0, 1e101}, RC_MSFILT_COEFFICIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto eq = equation(c.pulsePoly, c.stepPoly);
        // Each filter needs its own table, because forecasts are written into the output column.
        std::vector<double> fastSeries = seriesTable(), directSeries = seriesTable();
        // The filling of -7.0 marks periods that are not written: after a stop at period 14,
        // periods 15 to 120 must still hold it in both columns.
        std::vector<double> fast(kLast, -7.0), direct(kLast, -7.0);
        IRETC = RC_OK;
        MSFILT(1, kSeries, 14, kLast, kNob, *eq, 0.25, fastSeries.data(), kLast, fast.data());
        int code = RC_OK;
        everyTerm(kSeries, 14, kLast, kNob, *eq, 0.25, directSeries.data(), kLast, direct.data(), code);
        EXPECT_EQ(IRETC, c.code);
        EXPECT_EQ(code, c.code);
        EXPECT_TRUE(sameBits(fast, direct)) << "residuals";
        EXPECT_TRUE(sameBits(fastSeries, directSeries)) << "forecasts";
        // The return code is shared state outside the test, so it is put back before the next case
        // or test reads it.
        IRETC = RC_OK;
    }
}

// Estimation passes reuse their residual column without clearing it: asked
// to, the filter leaves a 0 in every observed period it does not write, so a
// column holding an earlier pass's values gives the bits of a cleared one.
TEST(FilterOnSparseInputs, ClearsWhatItDoesNotWriteOverAnEarlierPass) {
    struct Case {
        const char* what;
        std::vector<double> stepPoly;
        double outputAt60;
        int code;
    };
    const Case cases[] = {
        {"every period written", {-1.5, -0.3}, 10.0, RC_OK},
        {"a residual beyond the limit in later periods' noise sums", {-1.5}, 1e102, RC_RESIDUAL_OVERFLOW},
        {"a huge coefficient: the periods after it not reached", {-1.5, 0, 0, 0, 0, 1e101}, 10.0,
         RC_MSFILT_COEFFICIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto eq = equation({2.0, 0.8}, c.stepPoly);
        std::vector<double> series = seriesTable();
        // Index 455, the output at period 60. The other cases put an ordinary 10.0 there; 1e102
        // makes a residual that later noise sums pick up.
        series[static_cast<std::size_t>((kSeries - 1) * kLast + 59)] = c.outputAt60;
        std::vector<double> reused(kLast, -7.0), cleared(kLast, 0.0);
        IRETC = RC_OK;
        // The run ends at kNob, so there are no periods to forecast and one table serves both
        // passes. The final true asks for the clearing; the second pass leaves it out because its
        // column is already zero.
        MSFILT(1, kSeries, 14, kNob, kNob, *eq, 0.25, series.data(), kLast, reused.data(), true);
        EXPECT_EQ(IRETC, c.code);
        IRETC = RC_OK;
        MSFILT(1, kSeries, 14, kNob, kNob, *eq, 0.25, series.data(), kLast, cleared.data());
        EXPECT_EQ(IRETC, c.code);
        IRETC = RC_OK;
        // Both columns are kLast long but the run covers only kNob periods. The last 12 still
        // differ, -7.0 against 0.0, and must be cut off before comparing.
        reused.resize(kNob);
        cleared.resize(kNob);
        EXPECT_TRUE(sameBits(reused, cleared));
    }
}

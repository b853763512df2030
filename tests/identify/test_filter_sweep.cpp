// The filter sums each input's terms period by period in registers, sweeps
// inputs of few non-zero values by those values, leaves out zero
// coefficients, and an estimation finds each input's zero stretch once and
// takes the left side's sums again only when they can differ: all must give
// the very bits of a plain period-by-period run of every term.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/identify/working_equation.h"

using namespace tamberly;

namespace {

constexpr int kRows = 400;

// Every term of the working equation, period by period, as the recursion
// is written down: the yardstick the filter is held to.
void plainFilter(int mode, int nser, int first, int last, int lastobs, const WorkingEquation& eq, double c,
                 double* series, double* resid) {
    double* y = series + (nser - 1) * kRows;
    if (mode == 1) {
        std::fill(resid, resid + first, 0.0);
        if (last > lastobs) std::fill(resid + lastobs, resid + last, 0.0);
    }
    if (last > lastobs) std::fill(y + lastobs, y + last, 0.0);
    for (int t = first; t <= last; ++t) {
        double a = 0.0;
        for (int k = 0; k < std::min(eq.NEQLFT, t); ++k) a += eq.EQLEFT(k + 1) * y[t - 1 - k];
        double x = 0.0;
        for (int i = 1; i < nser; ++i) {
            for (int k = 0; k < std::min(eq.NEQPOL(i), t); ++k) {
                if (std::fabs(eq.EQPOLY(k + 1, i)) > 1.0E100) {
                    IRETC = RC_MSFILT_COEFFICIENT;
                    return;
                }
                x += eq.EQPOLY(k + 1, i) * series[(i - 1) * kRows + t - 1 - k];
            }
        }
        double m = 0.0;
        bool overflow = false;
        for (int j = mode; j < std::min(eq.NEQPOL(nser), t); ++j) {
            if (std::fabs(resid[t - 1 - j]) > 1.0E100) {
                IRETC = RC_RESIDUAL_OVERFLOW;
                overflow = true;
                break;
            }
            m += eq.EQPOLY(j + 1, nser) * resid[t - 1 - j];
        }
        if (overflow) continue;
        if (t <= lastobs)
            resid[t - 1] = a - c - x - m;
        else
            y[t - 1] = c - a + x + m;
    }
}

// Intervention-like inputs: a pulse, a level shift, a ramp, a seasonal
// pulse, all zeros, a dense noise input; then the output.
std::vector<double> makeSeries(int nser, int nob, std::mt19937& rng) {
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> s(static_cast<std::size_t>(nser * kRows), 0.0);
    for (int i = 1; i < nser; ++i) {
        double* x = s.data() + (i - 1) * kRows;
        const int at = static_cast<int>(rng() % static_cast<unsigned>(std::max(nob, 40)));
        switch (i % 6) {
            case 0: x[at] = 1.0; break;
            case 1: for (int t = at; t < kRows; ++t) x[t] = 1.0; break;
            case 2: for (int t = at; t < kRows; ++t) x[t] = t - at + 1.0; break;
            case 3: for (int t = at % 12; t < kRows; t += 12) x[t] = 1.0; break;
            case 4: break;
            default: for (int t = 0; t < kRows; ++t) x[t] = noise(rng); break;
        }
    }
    double* y = s.data() + (nser - 1) * kRows;
    for (int t = 0; t < nob; ++t) y[t] = 100.0 + 10.0 * noise(rng);
    return s;
}

// With zeros, about half the coefficients after the first are zero (plus
// or minus), as in expanded seasonal and differencing operators.
void randomEquation(WorkingEquation& eq, int nser, std::mt19937& rng, bool zeros = false) {
    std::uniform_real_distribution<double> coef(-0.9, 0.9);
    const auto next = [&](int k) {
        const double v = coef(rng) / k;
        return zeros && rng() % 2 == 0 ? std::copysign(0.0, v) : v;
    };
    eq.NEQLFT = 1 + static_cast<int>(rng() % 14);
    eq.EQLEFT(1) = 1.0;
    for (int k = 2; k <= eq.NEQLFT; ++k) eq.EQLEFT(k) = next(k);
    for (int i = 1; i <= nser; ++i) {
        eq.NEQPOL(i) = 1 + static_cast<int>(rng() % 15);
        eq.EQPOLY(1, i) = i == nser ? 1.0 : coef(rng);
        for (int k = 2; k <= eq.NEQPOL(i); ++k) eq.EQPOLY(k, i) = next(k);
    }
}

// Bit for bit, but any two NaNs alike: which NaN a sum of two of them
// carries depends on the order the compiler gives its operands.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const bool bothNan = std::isnan(a[k]) && std::isnan(b[k]);
        if (!bothNan && std::memcmp(&a[k], &b[k], sizeof(double)) != 0) return false;
    }
    return true;
}

struct FilterRun {
    std::vector<double> series, resid;
    int rc = 0;
};

enum class Way { Plain, Swept, Steady };

// Steady: twice within one estimation's scope, the second run taking what
// the first found of the inputs.
FilterRun runFilter(Way way, int mode, int nser, int first, int last, int lastobs, const WorkingEquation& eq,
              const std::vector<double>& series) {
    FilterRun r{series, std::vector<double>(kRows, 7.0)};
    IRETC = 0;
    if (way == Way::Plain) {
        plainFilter(mode, nser, first, last, lastobs, eq, 0.25, r.series.data(), r.resid.data());
    } else if (way == Way::Swept) {
        MSFILT(mode, nser, first, last, lastobs, eq, 0.25, r.series.data(), kRows, r.resid.data());
    } else {
        const SteadyInputs steady;
        for (int pass = 0; pass < 2; ++pass) {
            r = FilterRun{series, std::vector<double>(kRows, 7.0)};
            MSFILT(mode, nser, first, last, lastobs, eq, 0.25, r.series.data(), kRows, r.resid.data());
        }
    }
    r.rc = IRETC;
    IRETC = 0;
    return r;
}

}  // namespace

TEST(FilterSweep, SameBitsAsEveryTermPeriodByPeriod) {
    std::mt19937 rng(35);
    auto eq = std::make_unique<WorkingEquation>();
    const struct {
        int nser, first, last, lastobs, mode;
    } cases[] = {
        {1, 1, 300, 300, 1},   {2, 1, 300, 300, 1},   {13, 14, 300, 300, 1}, {25, 3, 300, 300, 0},
        {13, 14, 336, 300, 1}, {7, 1, 336, 280, 1},   {25, 50, 120, 120, 1}, {4, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        for (int draw = 0; draw < 10; ++draw) {
            const bool zeros = draw % 2 == 1;
            randomEquation(*eq, c.nser, rng, zeros);
            const std::vector<double> series = makeSeries(c.nser, c.lastobs, rng);
            const FilterRun plain = runFilter(Way::Plain, c.mode, c.nser, c.first, c.last, c.lastobs, *eq, series);
            for (const Way way : {Way::Swept, Way::Steady}) {
                const FilterRun swept = runFilter(way, c.mode, c.nser, c.first, c.last, c.lastobs, *eq, series);
                EXPECT_EQ(swept.rc, plain.rc);
                EXPECT_TRUE(sameBits(swept.resid, plain.resid))
                    << c.nser << " series, draw " << draw << (way == Way::Steady ? ", steady" : "");
                EXPECT_TRUE(sameBits(swept.series, plain.series))
                    << c.nser << " series, draw " << draw << (way == Way::Steady ? ", steady" : "");
            }
        }
    }
}

// Without noise terms (the noise polynomial only its leading 1 from lag 1,
// or none from lag 0), observed periods take their residuals from the sums
// alone: the same bits, also with forecasts after them, a run starting
// late, a run ending before the last observation, a run of four periods
// and a coefficient beyond the limit that ends it.
TEST(FilterSweep, WithoutNoiseTermsTheSameBits) {
    std::mt19937 rng(41);
    auto eq = std::make_unique<WorkingEquation>();
    const struct {
        int nser, first, last, lastobs, mode;
        bool huge;
    } cases[] = {
        {1, 1, 300, 300, 1, false}, {4, 14, 336, 300, 1, false}, {4, 1, 336, 280, 0, false},
        {6, 30, 120, 200, 1, false}, {3, 2, 200, 200, 0, true},   {2, 1, 4, 3, 1, false},
    };
    for (const auto& c : cases) {
        randomEquation(*eq, c.nser, rng, true);
        eq->NEQPOL(static_cast<std::size_t>(c.nser)) = c.mode;
        if (c.huge) {
            eq->NEQPOL(1) = std::max(eq->NEQPOL(1), 4);
            eq->EQPOLY(4, 1) = 2e100;
        }
        const std::vector<double> series = makeSeries(c.nser, c.lastobs, rng);
        const FilterRun plain = runFilter(Way::Plain, c.mode, c.nser, c.first, c.last, c.lastobs, *eq, series);
        EXPECT_EQ(plain.rc, c.huge ? RC_MSFILT_COEFFICIENT : RC_OK);
        for (const Way way : {Way::Swept, Way::Steady}) {
            const FilterRun swept = runFilter(way, c.mode, c.nser, c.first, c.last, c.lastobs, *eq, series);
            EXPECT_EQ(swept.rc, plain.rc);
            EXPECT_TRUE(sameBits(swept.resid, plain.resid)) << c.nser << " series from " << c.first << ", mode " << c.mode;
            EXPECT_TRUE(sameBits(swept.series, plain.series)) << c.nser << " series from " << c.first << ", mode " << c.mode;
        }
    }
}

// A value that is not finite makes a zero coefficient's term no zero: the
// residuals it reaches are not numbers, the same bits as the plain run's.
TEST(FilterSweep, AnInfiniteValueKeepsTheTermsOfZeroCoefficients) {
    std::mt19937 rng(3);
    auto eq = std::make_unique<WorkingEquation>();
    randomEquation(*eq, 13, rng, true);
    for (int i = 1; i < 13; ++i) {
        eq->NEQPOL(i) = 6;
        eq->EQPOLY(4, i) = 0.0;
    }
    eq->NEQPOL(13) = 1;  // no noise terms: an infinite residual ends nothing
    std::vector<double> series = makeSeries(13, 300, rng);
    series[2 * kRows + 200] = HUGE_VAL;   // within the seasonal pulse's stretch (input 3)
    series[3 * kRows + 150] = HUGE_VAL;   // alone in the zeros of input 4
    series[4 * kRows + 100] = -HUGE_VAL;  // within the dense input 5
    const FilterRun plain = runFilter(Way::Plain, 1, 13, 14, 300, 300, *eq, series);
    ASSERT_TRUE(std::isnan(plain.resid[103]));  // the zero coefficient of lag 3 meets the value at 100
    for (const Way way : {Way::Swept, Way::Steady}) {
        const FilterRun swept = runFilter(way, 1, 13, 14, 300, 300, *eq, series);
        EXPECT_EQ(swept.rc, plain.rc);
        EXPECT_TRUE(sameBits(swept.resid, plain.resid));
    }
}

// A coefficient beyond the limit ends the run at the period that meets it,
// whichever input holds it; residuals before it are written as they were.
TEST(FilterSweep, AHugeCoefficientEndsTheRunWhereThePlainRunEnds) {
    std::mt19937 rng(7);
    auto eq = std::make_unique<WorkingEquation>();
    for (const int lag : {0, 3, 9}) {
        randomEquation(*eq, 8, rng);
        eq->NEQPOL(5) = std::max(eq->NEQPOL(5), lag + 1);
        eq->EQPOLY(static_cast<std::size_t>(lag) + 1, 5) = 2e100;
        const std::vector<double> series = makeSeries(8, 200, rng);
        const FilterRun plain = runFilter(Way::Plain, 1, 8, 2, 200, 200, *eq, series);
        const FilterRun swept = runFilter(Way::Swept, 1, 8, 2, 200, 200, *eq, series);
        EXPECT_EQ(plain.rc, RC_MSFILT_COEFFICIENT);
        EXPECT_EQ(swept.rc, RC_MSFILT_COEFFICIENT);
        EXPECT_TRUE(sameBits(swept.resid, plain.resid)) << "lag " << lag;
    }
}

// Within a steady scope the zero stretches are remembered; outside it a
// changed input is seen at once, and a new scope starts afresh.
TEST(FilterSweep, SteadyInputsRememberStretchesOnlyWhileTheScopeStands) {
    std::mt19937 rng(11);
    auto eq = std::make_unique<WorkingEquation>();
    randomEquation(*eq, 7, rng);
    std::vector<double> series = makeSeries(7, 300, rng);
    std::vector<double> first(kRows), again(kRows), outside(kRows);
    {
        const SteadyInputs steady;
        MSFILT(1, 7, 1, 300, 300, *eq, 0.5, series.data(), kRows, first.data());
        randomEquation(*eq, 7, rng);  // only the parameters move
        MSFILT(1, 7, 1, 300, 300, *eq, 0.5, series.data(), kRows, again.data());
    }
    MSFILT(1, 7, 1, 300, 300, *eq, 0.5, series.data(), kRows, outside.data());
    EXPECT_TRUE(sameBits(again, outside));
    EXPECT_FALSE(sameBits(first, again));

    // The pulse of input 6 moves: a new scope sees it.
    std::fill(series.begin() + 5 * kRows, series.begin() + 6 * kRows, 0.0);
    series[5 * kRows + 250] = 3.0;
    const FilterRun plain = runFilter(Way::Plain, 1, 7, 1, 300, 300, *eq, series);
    std::vector<double> moved(kRows);
    {
        const SteadyInputs steady;
        std::vector<double> copy = series;
        MSFILT(1, 7, 1, 300, 300, *eq, 0.25, copy.data(), kRows, moved.data());
    }
    std::fill(moved.begin() + 300, moved.end(), 7.0);  // the plain run's untouched tail
    EXPECT_TRUE(sameBits(moved, plain.resid));
}

// Within a steady scope the left side's sums are taken again when the left
// side moves, after a run that writes the output's forecast periods (which
// a later run may observe) and for another table of series; an input's
// coefficient leaves them.
TEST(FilterSweep, SteadyInputsTakeTheLeftSideAgainWhenItCanDiffer) {
    std::mt19937 rng(13);
    auto eq = std::make_unique<WorkingEquation>();
    randomEquation(*eq, 7, rng);
    eq->NEQLFT = std::max(eq->NEQLFT, 3);
    std::vector<double> series = makeSeries(7, 300, rng);
    std::vector<double> other = makeSeries(7, 300, rng);
    std::vector<double> resid(kRows);
    const SteadyInputs steady;
    auto expectPlain = [&](std::vector<double>& table, int lastobs, const char* what) {
        const FilterRun plain = runFilter(Way::Plain, 1, 7, 1, 300, lastobs, *eq, table);
        std::fill(resid.begin(), resid.end(), 7.0);
        MSFILT(1, 7, 1, 300, lastobs, *eq, 0.25, table.data(), kRows, resid.data());
        EXPECT_TRUE(sameBits(resid, plain.resid)) << what;
        EXPECT_TRUE(sameBits(table, plain.series)) << what;
    };
    expectPlain(series, 300, "the first run");
    eq->EQPOLY(2, 3) *= 1.5;
    expectPlain(series, 300, "an input's coefficient moved");
    eq->EQLEFT(2) += 0.125;
    expectPlain(series, 300, "the left side moved");
    expectPlain(series, 250, "a run that writes periods 251 to 300");
    expectPlain(series, 300, "periods 251 to 300 observed as written");
    expectPlain(other, 300, "another table");
}

// Within a steady scope a run goes on from the sums of the inputs that
// stayed as they were: as an estimation's derivative passes do, one
// coefficient at a time moves and comes back, through every input and the
// noise. Each run gives the plain run's bits, also after the periods or the
// series change and with the residuals written over an input's column.
TEST(FilterSweep, SteadyInputsGoOnFromTheSumsOfTheInputsThatStayed) {
    std::mt19937 rng(19);
    auto eq = std::make_unique<WorkingEquation>();
    constexpr int nser = 13;
    randomEquation(*eq, nser, rng);
    std::vector<double> series = makeSeries(nser, 300, rng);
    // The residuals written over input 3's column, as a run outside the scope writes them.
    std::vector<double> overInput = series;
    MSFILT(1, nser, 1, 300, 300, *eq, 0.25, overInput.data(), kRows, overInput.data() + 2 * kRows);
    std::vector<double> resid(kRows);
    const SteadyInputs steady;
    // every period observed: the runs leave the table as it is
    auto expectPlain = [&](int n, int first, const std::string& what) {
        const FilterRun plain = runFilter(Way::Plain, 1, n, first, 300, 300, *eq, series);
        std::fill(resid.begin(), resid.end(), 7.0);
        MSFILT(1, n, first, 300, 300, *eq, 0.25, series.data(), kRows, resid.data());
        EXPECT_TRUE(sameBits(resid, plain.resid)) << what;
    };
    expectPlain(nser, 1, "the first run");
    for (int i = 1; i <= nser; ++i) {
        for (int k = 1; k <= eq->NEQPOL(i); ++k) {
            const double kept = eq->EQPOLY(k, i);
            eq->EQPOLY(k, i) = kept + 0.001;
            expectPlain(nser, 1, "series " + std::to_string(i) + " coefficient " + std::to_string(k) + " moved");
            eq->EQPOLY(k, i) = kept;
        }
    }
    expectPlain(nser, 1, "all as at first");
    // A step that moves every coefficient, and the passes from there: the
    // first pass finds nothing to go on from, the others go on from the step.
    const auto atFirst = std::make_unique<WorkingEquation>(*eq);
    for (int i = 1; i <= nser; ++i)
        for (int k = 1; k <= eq->NEQPOL(i); ++k) eq->EQPOLY(k, i) *= 1.01;
    expectPlain(nser, 1, "a step");
    for (int i = 1; i <= nser; ++i) {
        const double kept = eq->EQPOLY(1, i);
        eq->EQPOLY(1, i) = kept + 0.001;
        expectPlain(nser, 1, "after the step, series " + std::to_string(i) + " moved");
        eq->EQPOLY(1, i) = kept;
    }
    *eq = *atFirst;
    expectPlain(nser, 1, "all as at first again");
    expectPlain(nser, 20, "from period 20");
    expectPlain(7, 1, "seven series");
    expectPlain(nser, 1, "all the series again");

    MSFILT(1, nser, 1, 300, 300, *eq, 0.25, series.data(), kRows, series.data() + 2 * kRows);
    EXPECT_TRUE(sameBits(series, overInput));
}

// Interventions far apart, as a search for them finds them: more pulses
// than the sums keep spans apart, level shifts and a ramp, each input's
// polynomial four terms long. The derivative passes move one coefficient
// after another and back; runs over other periods and of fewer inputs reuse
// the sums of runs over more, each against a plain run.
TEST(FilterSweep, SteadyPassesOverInterventionsFarApartTheSameBits) {
    std::mt19937 rng(61);
    std::normal_distribution<double> noise(0.0, 1.0);
    auto eq = std::make_unique<WorkingEquation>();
    constexpr int nser = 24;
    randomEquation(*eq, nser, rng);
    std::vector<double> series(static_cast<std::size_t>(nser * kRows), 0.0);
    for (int i = 1; i < nser; ++i) {
        double* x = series.data() + (i - 1) * kRows;
        if (i == 4 || i == 15) {
            for (int t = 60 + 11 * i; t < kRows; ++t) x[t] = 1.0;
        } else if (i == 9) {
            for (int t = 250; t < kRows; ++t) x[t] = t - 249.0;
        } else {
            x[(37 * i) % 300] = 1.0;
        }
        eq->NEQPOL(i) = 4;
        for (int k = 1; k <= 4; ++k) eq->EQPOLY(k, i) = noise(rng) / k;
    }
    double* y = series.data() + (nser - 1) * kRows;
    for (int t = 0; t < 300; ++t) y[t] = 100.0 + 10.0 * noise(rng);
    std::vector<double> resid(kRows);
    const auto expectPlain = [&](int n, int first, int last, int lastobs, const std::string& what) {
        const FilterRun plain = runFilter(Way::Plain, 1, n, first, last, lastobs, *eq, series);
        std::vector<double> s = series;
        std::fill(resid.begin(), resid.end(), 7.0);
        MSFILT(1, n, first, last, lastobs, *eq, 0.25, s.data(), kRows, resid.data());
        EXPECT_TRUE(sameBits(resid, plain.resid) && sameBits(s, plain.series)) << what;
    };
    for (int scope = 0; scope < 2; ++scope) {
        const SteadyInputs steady;
        expectPlain(nser, 5, 300, 300, "the first run");
        for (int i = 1; i < nser; ++i) {
            for (int k = 1; k <= 4; ++k) {
                const double kept = eq->EQPOLY(k, i);
                for (const double moved : {kept * 1.01, kept}) {
                    eq->EQPOLY(k, i) = moved;
                    expectPlain(nser, 5, 300, 300,
                                "input " + std::to_string(i) + " coefficient " + std::to_string(k) +
                                    (moved == kept ? " back" : " moved"));
                }
            }
        }
        expectPlain(nser, 40, 300, 300, "from period 40");
        expectPlain(6, 2, 300, 300, "five inputs from period 2");
        expectPlain(nser, 5, 320, 290, "forecasts after 290");
        expectPlain(nser, 5, 300, 300, "all the periods again");
    }
}

// Many dense inputs in a row, as a wide regression holds them, are swept
// together over the periods all their terms meet and input by input at
// their edges: stretches that start and end apart, a run broken by a sparse
// input and by one of zeros, an infinity that keeps the zero coefficients'
// terms, the passes that move one coefficient after another.
TEST(FilterSweep, DenseInputsInARowSweptTogetherTheSameBits) {
    std::mt19937 rng(73);
    std::normal_distribution<double> noise(0.0, 1.0);
    auto eq = std::make_unique<WorkingEquation>();
    constexpr int nser = 24;
    randomEquation(*eq, nser, rng, true);
    std::vector<double> series(static_cast<std::size_t>(nser * kRows), 0.0);
    for (int i = 1; i < nser; ++i) {
        double* x = series.data() + (i - 1) * kRows;
        const int from = i % 5 == 0 ? 3 * i : 0, to = i % 7 == 0 ? 300 - 2 * i : 300;
        if (i == 11) {
            x[40] = 1.0;  // sparse
        } else if (i != 16) {  // 16 all zeros
            for (int t = from; t < to; ++t) x[t] = noise(rng);
        }
        if (i == 19) x[150] = std::numeric_limits<double>::infinity();
    }
    double* y = series.data() + (nser - 1) * kRows;
    for (int t = 0; t < 300; ++t) y[t] = 100.0 + 10.0 * noise(rng);
    for (const auto& [last, lastobs] : {std::pair{300, 300}, std::pair{330, 290}}) {
        const FilterRun plain = runFilter(Way::Plain, 1, nser, 1, last, lastobs, *eq, series);
        for (const Way way : {Way::Swept, Way::Steady}) {
            const FilterRun swept = runFilter(way, 1, nser, 1, last, lastobs, *eq, series);
            EXPECT_EQ(swept.rc, plain.rc);
            EXPECT_TRUE(sameBits(swept.resid, plain.resid)) << last << (way == Way::Steady ? ", steady" : "");
            EXPECT_TRUE(sameBits(swept.series, plain.series)) << last << (way == Way::Steady ? ", steady" : "");
        }
    }
    std::vector<double> resid(kRows);
    const SteadyInputs steady;
    for (int i = 1; i < nser; ++i) {
        const double kept = eq->EQPOLY(1, i);
        for (const double moved : {kept + 0.001, kept}) {
            eq->EQPOLY(1, i) = moved;
            const FilterRun plain = runFilter(Way::Plain, 1, nser, 1, 300, 300, *eq, series);
            std::fill(resid.begin(), resid.end(), 7.0);
            MSFILT(1, nser, 1, 300, 300, *eq, 0.25, series.data(), kRows, resid.data());
            EXPECT_TRUE(sameBits(resid, plain.resid)) << "input " << i << (moved == kept ? " back" : " moved");
        }
    }
}

// Dense inputs swept together over runs of every length about the sweep's
// widths (a run as long as the widths, one period on either side, and
// short ones that no width fills): each ending at the last period observed
// or before it, against a plain run.
TEST(FilterSweep, DenseInputsSweptTogetherOverRunsOfEveryLength) {
    std::mt19937 rng(29);
    std::normal_distribution<double> noise(0.0, 1.0);
    auto eq = std::make_unique<WorkingEquation>();
    constexpr int nser = 14;
    randomEquation(*eq, nser, rng);
    std::vector<double> series(static_cast<std::size_t>(nser * kRows), 0.0);
    for (int i = 1; i < nser; ++i) {
        double* x = series.data() + (i - 1) * kRows;
        for (int t = 0; t < 300; ++t) x[t] = 60.0 + noise(rng);
        eq->NEQPOL(i) = 1 + i % 3;
    }
    double* y = series.data() + (nser - 1) * kRows;
    for (int t = 0; t < 300; ++t) y[t] = 100.0 + 10.0 * noise(rng);
    const int first = 20;
    for (const int length : {1, 3, 4, 5, 31, 32, 33, 47, 48, 49, 95, 96, 97, 100, 143, 144, 145, 191, 260}) {
        const int last = first + length - 1;
        const FilterRun plain = runFilter(Way::Plain, 1, nser, first, last, last, *eq, series);
        for (const Way way : {Way::Swept, Way::Steady}) {
            const FilterRun swept = runFilter(way, 1, nser, first, last, last, *eq, series);
            EXPECT_TRUE(sameBits(swept.resid, plain.resid))
                << length << " periods" << (way == Way::Steady ? ", steady" : "");
        }
    }
}

// Seasonal dummies of a weekly series, each differenced ([w, -w]), a
// pulse whose coefficient is infinite and a dummy whose values hold an
// infinity, as the sparse sweep meets them; the derivative passes of an
// estimation move one coefficient after another, the noise's too, each
// against a plain run, over runs that start after some dummies' first
// values and end before others' last ones.
TEST(FilterSweep, SteadyPassesOverSeasonalDummiesTheSameBits) {
    std::mt19937 rng(52);
    std::normal_distribution<double> noise(0.0, 1.0);
    auto eq = std::make_unique<WorkingEquation>();
    constexpr int nser = 18;
    randomEquation(*eq, nser, rng);
    std::vector<double> series(static_cast<std::size_t>(nser * kRows), 0.0);
    for (int i = 1; i < nser; ++i) {
        double* x = series.data() + (i - 1) * kRows;
        for (int t = i % 13; t < kRows; t += 13) x[t] = 1.0;
        eq->NEQPOL(i) = 2;
        eq->EQPOLY(1, i) = noise(rng);
        eq->EQPOLY(2, i) = -eq->EQPOLY(1, i);
    }
    series[5 * kRows + 100] = std::numeric_limits<double>::infinity();
    std::fill(series.data() + 8 * kRows, series.data() + 9 * kRows, 0.0);
    series[8 * kRows + 70] = 1.0;
    double* y = series.data() + (nser - 1) * kRows;
    for (int t = 0; t < kRows; ++t) y[t] = 100.0 + 10.0 * noise(rng);
    const struct {
        int first, last, lastobs;
    } runs[] = {{1, 300, 300}, {20, 300, 300}, {5, 260, 260}, {12, 330, 290}};
    std::vector<double> resid(kRows);
    for (const auto& r : runs) {
        const SteadyInputs steady;
        for (int i = 1; i <= nser; ++i) {
            for (int k = 1; k <= eq->NEQPOL(i); ++k) {
                const double kept = eq->EQPOLY(k, i);
                const bool infinite = i == 9 && k == 1;
                for (const double moved : {infinite ? std::numeric_limits<double>::infinity() : kept * 1.01, kept}) {
                    eq->EQPOLY(k, i) = moved;
                    const FilterRun plain = runFilter(Way::Plain, 1, nser, r.first, r.last, r.lastobs, *eq, series);
                    std::vector<double> s = series;
                    std::fill(resid.begin(), resid.end(), 7.0);
                    IRETC = 0;
                    MSFILT(1, nser, r.first, r.last, r.lastobs, *eq, 0.25, s.data(), kRows, resid.data());
                    EXPECT_EQ(IRETC, plain.rc);
                    IRETC = 0;
                    EXPECT_TRUE(sameBits(resid, plain.resid) && sameBits(s, plain.series))
                        << "from " << r.first << ", series " << i << " coefficient " << k
                        << (moved == kept ? " back" : " moved");
                }
            }
        }
    }
}

// Within a steady scope the survey of the output's values serves the runs
// over the same stretch, and is taken again after a run that wrote where it
// looked: here the forecasts of a run without one (a left side of no zero
// coefficients) go into a sparse output that a seasonal left side surveys.
TEST(FilterSweep, SteadyInputsSurveyTheOutputAgainWhereARunWroteIt) {
    std::mt19937 rng(23);
    auto eq = std::make_unique<WorkingEquation>();
    randomEquation(*eq, 3, rng);
    std::vector<double> series = makeSeries(3, 300, rng);
    double* y = series.data() + 2 * kRows;
    for (int t = 0; t < 300; ++t) y[t] = t % 10 == 0 ? 5.0 : 0.0;
    const auto seasonalLeft = [&] {  // (1 - B)(1 - B^12)
        eq->NEQLFT = 14;
        for (int k = 1; k <= 14; ++k) eq->EQLEFT(k) = 0.0;
        eq->EQLEFT(1) = eq->EQLEFT(14) = 1.0;
        eq->EQLEFT(2) = eq->EQLEFT(13) = -1.0;
    };
    const auto plainLeft = [&] {
        eq->NEQLFT = 2;
        eq->EQLEFT(1) = 1.0;
        eq->EQLEFT(2) = -0.5;
    };
    std::vector<double> resid(kRows);
    const SteadyInputs steady;
    auto expectPlain = [&](int lastobs, const char* what) {
        const FilterRun plain = runFilter(Way::Plain, 1, 3, 1, 300, lastobs, *eq, series);
        std::fill(resid.begin(), resid.end(), 7.0);
        MSFILT(1, 3, 1, 300, lastobs, *eq, 0.25, series.data(), kRows, resid.data());
        EXPECT_TRUE(sameBits(resid, plain.resid)) << what;
        EXPECT_TRUE(sameBits(series, plain.series)) << what;
    };
    seasonalLeft();
    expectPlain(300, "the output surveyed");
    eq->EQPOLY(1, 3) = 0.5;
    expectPlain(300, "the same survey");
    plainLeft();
    expectPlain(250, "periods 251 to 300 written");
    seasonalLeft();
    expectPlain(300, "periods 251 to 300 observed as written");
}

// The noise terms of zero coefficients are left out only while the past
// residuals they meet are numbers within the limit: one beyond it ends each
// period that reaches it at any lag, one that is not a number makes the
// sums none, as in the plain run. The values come from an input (so a
// residual the run writes) or stand in the residuals before the run (a
// noise sum from lag 0 reads one before its period writes it).
TEST(FilterSweep, ResidualsBeyondTheLimitOrNotNumbersMeetZeroNoiseCoefficients) {
    std::mt19937 rng(17);
    auto eq = std::make_unique<WorkingEquation>();
    randomEquation(*eq, 2, rng);
    // (1 - 0.4B)(1 - 0.6B^12) multiplied out: ten zero lags between.
    eq->NEQPOL(2) = 14;
    for (int k = 1; k <= 14; ++k) eq->EQPOLY(k, 2) = 0.0;
    eq->EQPOLY(1, 2) = 1.0;
    eq->EQPOLY(2, 2) = -0.4;
    eq->EQPOLY(13, 2) = -0.6;
    eq->EQPOLY(14, 2) = 0.24;
    eq->EQPOLY(1, 1) = 1.0;
    const std::vector<double> table = makeSeries(2, 300, rng);
    const struct {
        int mode, lastobs, at;
        bool inInput;
        double value;
    } cases[] = {
        {1, 300, 100, true, 2e101},  // residual 101 beyond the limit, met at lag 1, then at the zero lags
        {1, 300, 100, true, NAN},
        {0, 300, 100, false, 2e100},  // read at lag 0 before its period writes it
        {0, 300, 100, false, NAN},
        {0, 300, 12, false, 3e100},  // before the first period, within the noise terms' reach
        {0, 19, 150, false, -2e100},  // forecasts only: the residuals are read, never written
        {0, 19, 150, false, NAN},
    };
    for (const auto& c : cases) {
        std::vector<double> series = table, resid(kRows, 7.0);
        (c.inInput ? series : resid)[static_cast<std::size_t>(c.at)] = c.value;
        FilterRun plain{series, resid}, swept{series, resid};
        IRETC = 0;
        plainFilter(c.mode, 2, 20, 300, c.lastobs, *eq, 0.25, plain.series.data(), plain.resid.data());
        plain.rc = IRETC;
        IRETC = 0;
        MSFILT(c.mode, 2, 20, 300, c.lastobs, *eq, 0.25, swept.series.data(), kRows, swept.resid.data());
        swept.rc = IRETC;
        IRETC = 0;
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.value << " at " << c.at
                                        << ", observed to " << c.lastobs);
        EXPECT_EQ(swept.rc, plain.rc);
        EXPECT_TRUE(sameBits(swept.resid, plain.resid));
        EXPECT_TRUE(sameBits(swept.series, plain.series));
    }
}

// Dummies of a long season, as a weekly series holds them (each with the
// differencing polynomial c(1 - B)), pulses, a level shift and a dummy
// whose values hold an infinity: a pass that moves one dummy takes again
// only the periods it meets. Each coefficient moved, to +0 and to -0 and
// back; then a step that leaves one coefficient not a number (no period
// may be left out then) and one beyond the limit (the run ends earlier).
TEST(FilterSweep, SteadyPassesOverLongSeasonDummiesTheSameBits) {
    std::mt19937 rng(83);
    std::normal_distribution<double> noise(0.0, 1.0);
    auto eq = std::make_unique<WorkingEquation>();
    constexpr int season = 26, nser = season + 5;
    randomEquation(*eq, nser, rng);
    std::vector<double> series(static_cast<std::size_t>(nser * kRows), 0.0);
    for (int i = 1; i < nser; ++i) {
        double* x = series.data() + (i - 1) * kRows;
        if (i <= season) {
            for (int t = i - 1; t < kRows; t += season) x[t] = 1.0;
        } else if (i == season + 1) {
            for (int t = 180; t < kRows; ++t) x[t] = 1.0;
        } else {
            x[37 * i % 290] = noise(rng);
        }
        eq->NEQPOL(i) = 2;
        eq->EQPOLY(1, i) = noise(rng);
        eq->EQPOLY(2, i) = -eq->EQPOLY(1, i);
    }
    series[3 * kRows + 3 + 5 * season] = std::numeric_limits<double>::infinity();
    double* y = series.data() + (nser - 1) * kRows;
    for (int t = 0; t < 300; ++t) y[t] = 100.0 + 10.0 * noise(rng);
    std::vector<double> resid(kRows);
    const auto expectPlain = [&](const std::string& what) {
        const FilterRun plain = runFilter(Way::Plain, 1, nser, 3, 300, 300, *eq, series);
        std::vector<double> s = series;
        std::fill(resid.begin(), resid.end(), 7.0);
        IRETC = 0;
        MSFILT(1, nser, 3, 300, 300, *eq, 0.25, s.data(), kRows, resid.data());
        EXPECT_EQ(IRETC, plain.rc) << what;
        IRETC = 0;
        EXPECT_TRUE(sameBits(resid, plain.resid) && sameBits(s, plain.series)) << what;
    };
    const auto movingEach = [&](const std::string& after) {
        for (int i = 1; i < nser; ++i)
            for (int k = 1; k <= 2; ++k) {
                const double kept = eq->EQPOLY(k, i);
                for (const double moved : {kept * 1.01, 0.0, -0.0, kept}) {
                    eq->EQPOLY(k, i) = moved;
                    expectPlain(after + "input " + std::to_string(i) + " coefficient " + std::to_string(k) +
                                " at " + std::to_string(moved));
                }
            }
    };
    const SteadyInputs steady;
    expectPlain("the first run");
    movingEach("");
    for (const double odd : {std::numeric_limits<double>::quiet_NaN(), 1.0e101}) {
        const double kept = eq->EQPOLY(1, 2);
        eq->EQPOLY(1, 2) = odd;
        expectPlain("a step to " + std::to_string(odd));
        movingEach("after a step to " + std::to_string(odd) + ", ");
        eq->EQPOLY(1, 2) = kept;
        expectPlain("back from " + std::to_string(odd));
    }
}

// What an estimation found of a column serves the next only for the same
// values: a column rewritten between estimations (a dummy moved, a pulse
// turned into a level shift, an infinity put in), the same values moved to
// another column or another table, and the numbers of the inputs shifted
// by one, each estimation against a plain run.
TEST(FilterSweep, EstimationsAfterEachOtherSurveyOnlyTheSameValuesOnce) {
    std::mt19937 rng(47);
    std::normal_distribution<double> noise(0.0, 1.0);
    auto eq = std::make_unique<WorkingEquation>();
    constexpr int nser = 8;
    randomEquation(*eq, nser, rng);
    for (int i = 1; i < nser; ++i) eq->NEQPOL(i) = 3;
    std::vector<double> series(static_cast<std::size_t>(nser * kRows), 0.0);
    for (int i = 1; i < nser; ++i)
        for (int t = i; t < kRows; t += 17) series[static_cast<std::size_t>((i - 1) * kRows + t)] = 1.0;
    double* y = series.data() + (nser - 1) * kRows;
    for (int t = 0; t < 300; ++t) y[t] = 100.0 + 10.0 * noise(rng);
    const auto estimation = [&](std::vector<double>& table, const std::string& what) {
        const SteadyInputs steady;
        for (int pass = 0; pass < 2; ++pass) {
            const FilterRun plain = runFilter(Way::Plain, 1, nser, 2, 300, 300, *eq, table);
            std::vector<double> resid(kRows, 7.0);
            MSFILT(1, nser, 2, 300, 300, *eq, 0.25, table.data(), kRows, resid.data());
            EXPECT_TRUE(sameBits(resid, plain.resid)) << what << ", pass " << pass;
            eq->EQPOLY(2, 3) *= 1.01;
        }
    };
    const auto column = [&](std::vector<double>& table, int i) { return table.data() + (i - 1) * kRows; };
    estimation(series, "the first");
    estimation(series, "the same columns");
    // the first and last values that are not zero where they were
    column(series, 2)[2 + 17 * 5] = 0.0;
    column(series, 2)[5 + 17 * 5] = 1.0;
    estimation(series, "a dummy moved");
    std::fill(column(series, 4) + 150, column(series, 4) + 294, 1.0);
    estimation(series, "a level shift");
    eq->EQPOLY(2, 5) = 0.0;
    estimation(series, "a zero coefficient");
    column(series, 5)[6 + 17 * 4] = std::numeric_limits<double>::infinity();
    estimation(series, "an infinity");
    std::vector<double> other = series;
    estimation(other, "another table");
    std::rotate(column(other, 1), column(other, 2), column(other, nser - 1));  // inputs 2..7 become 1..6
    estimation(other, "the inputs shifted");
    estimation(series, "the first table again");
}

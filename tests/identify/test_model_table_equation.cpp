// The working equation: factors multiplied out by hand against MSEXPM, the
// parameter vector's modes, and the filter's forecasts and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/working_equation.h"
#include "tests/identify/model_fixture.h"
#include "tests/support/request_stop.h"
#include "tests/support/run_folder.h"

using namespace tamberly;
using vxmodel::Factor;
using Poly = std::vector<double>;

namespace {

int build(int kind = 0, int mode = 0, double* par = nullptr, const double* se = nullptr) {
    int np = -1;
    MSEXPM(kind, mode, par, se, SER.NSERIE, SER.NSERIE, currentEquation(), np, WEQ, 1);
    return np;
}

Poly column(int j) { return Poly(&WEQ.EQPOLY(1, j), &WEQ.EQPOLY(1, j) + WEQ.NEQPOL(j)); }
Poly left() { return Poly(&WEQ.EQLEFT(1), &WEQ.EQLEFT(1) + WEQ.NEQLFT); }

void expectPoly(const Poly& actual, const Poly& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-15) << what << " B^" << k;
}

}  // namespace

TEST(WorkingEquation, NumeratorsWithLagZeroAndWithADelay) {
    vxmodel::resetTables(3, 10);
    vxmodel::setModel(1, {}, {{{0}, {2.5}}});
    vxmodel::setModel(2, {}, {{{3}, {1.5}}});
    build();
    ASSERT_EQ(IRETC, 0);
    expectPoly(column(1), {2.5}, "input 1");
    expectPoly(column(2), {0, 0, 0, 1.5}, "input 2");
    expectPoly(left(), {1}, "left side");
    expectPoly(column(3), {1}, "noise");
    EXPECT_EQ(WEQ.NSTART, 3);
}

TEST(WorkingEquation, OutputAutoregressionActsOnLeftSideAndInputsNotNoise) {
    vxmodel::resetTables(2, 10);
    vxmodel::setModel(1, {}, {{{0}, {2.0}}});
    vxmodel::setModel(2, {{{1}, {0.5}}}, {});
    build();
    expectPoly(left(), {1, -0.5}, "left side");
    expectPoly(column(1), {2.0, -1.0}, "input");
    expectPoly(column(2), {1}, "noise");
    EXPECT_EQ(WEQ.NSTART, 1);
}

TEST(WorkingEquation, RationalTransferFunctionWithDelayAndArmaNoise) {
    // Input: (2 B^3 - 0.8 B^4) / (1 - 0.6B); output: (1 - 0.3B) / (1 - 0.5B).
    vxmodel::resetTables(2, 10);
    vxmodel::setModel(1, {{{1}, {0.6}}}, {{{3, 4}, {2.0, 0.8}}});
    vxmodel::setModel(2, {{{1}, {0.5}}}, {{{1}, {0.3}}});
    EXPECT_EQ(build(), 5);
    expectPoly(left(), {1, -1.1, 0.3}, "left side (1-0.5B)(1-0.6B)");
    expectPoly(column(1), {0, 0, 0, 2.0, -1.8, 0.4}, "input (2B^3-0.8B^4)(1-0.5B)");
    expectPoly(column(2), {1, -0.9, 0.18}, "noise (1-0.3B)(1-0.6B)");
    EXPECT_EQ(WEQ.NSTART, 5);
}

TEST(WorkingEquation, DifferencingOfInputsAndOutputWithSeasonalMovingAverage) {
    vxmodel::resetTables(2, 30);
    vxmodel::setModel(1, {}, {{{0}, {3.0}}}, {1});
    vxmodel::setModel(2, {}, {{{1}, {0.4}}, {{12}, {0.6}}}, {1, 12});
    build();
    Poly airline(14, 0.0);
    airline[0] = 1, airline[1] = -1, airline[12] = -1, airline[13] = 1;
    expectPoly(left(), airline, "left side (1-B)(1-B^12)");
    expectPoly(column(1), {3.0, -3.0}, "input");
    Poly noise(14, 0.0);
    noise[0] = 1, noise[1] = -0.4, noise[12] = -0.6, noise[13] = 0.24;
    expectPoly(column(2), noise, "noise (1-0.4B)(1-0.6B^12)");
    EXPECT_EQ(WEQ.NSTART, 13);
}

TEST(WorkingEquation, NumberedDistributedLagInputsDoNotRaiseTheStart) {
    struct Case {
        const char* name;
        int nstart;
    } cases[] = {
        {"DYN_07", 1}, {"M_DYN_12", 1}, {"DYN_7", 7}, {"DYN_077", 7},
        {"DYN_AB", 7}, {"DYN_00", 7},   {"XDYN07", 7}, {"M_DYN_1", 7},
    };
    for (const Case& c : cases) {
        vxmodel::resetTables(3, 20);
        SER.SERNAM(1) = text::fixed("DYN_03", NAME_LENGTH);  // the input before it is judged on its own
        SER.SERNAM(2) = text::fixed(c.name, NAME_LENGTH);
        vxmodel::setModel(1, {}, {{{0, 9}, {1.0, 0.5}}});
        vxmodel::setModel(2, {}, {{{0, 6}, {1.0, 0.5}}});
        vxmodel::setModel(3, {{{1}, {0.5}}}, {});
        build();
        EXPECT_EQ(WEQ.NSTART, c.nstart) << c.name;
        // While the columns stand still: a build that moves only input 2's
        // numerator judges the names as the full build before it did.
        std::vector<double> par(MAXTNP, 0.0);
        build(0, 2, par.data());
        const SteadyInputs standing;
        build(0, 1, par.data());
        par[3] *= 1.01;
        build(0, 1, par.data());
        EXPECT_EQ(WEQ.NSTART, c.nstart) << c.name << ", a build of the moved column alone";
    }
}

TEST(WorkingEquation, ParameterVectorModes) {
    vxmodel::resetTables(3, 20);
    MODTAB.ICONST = 1;
    MODTAB.CONST = 4.0;
    vxmodel::setModel(1, {{{1}, {0.6}}}, {{{3, 4}, {2.0, 0.8}}});
    vxmodel::setModel(2, {}, {{{0}, {0.1}}});
    vxmodel::setModel(3, {{{1}, {0.5}}}, {{{1}, {0.3}}, {{12}, {0.6}}});

    // Mode 2: the table values in parameter order.
    std::vector<double> par(MAXTNP, -1.0), se(MAXTNP, 0.0);
    EXPECT_EQ(build(0, 2, par.data()), 8);
    EXPECT_EQ((std::vector<double>(par.begin(), par.begin() + 9)),
              (std::vector<double>{4.0, 0.6, 2.0, 0.8, 0.1, 0.5, 0.3, 0.6, -1.0}));
    EXPECT_EQ(par[parameterPosition(3, 2) - 1], 0.3);

    // Mode 1: the equation from the vector, the table untouched.
    par[1] = 0.2;
    build(0, 1, par.data());
    expectPoly(column(2), {0.1, -0.07, 0.01}, "input 2: 0.1 (1-0.2B)(1-0.5B)");
    EXPECT_EQ(MODTAB.COEF(1, 1), 0.6);

    // Mode 3: the vector and its standard errors stored into the table.
    for (int k = 0; k < 8; ++k) se[k] = 0.01 * (k + 1);
    build(0, 3, par.data(), se.data());
    EXPECT_EQ(MODTAB.COEF(1, 1), 0.2);
    EXPECT_EQ(MODTAB.COEFSE(1, 1), 0.02);
    EXPECT_EQ(MODTAB.COEFSE(3, 3), 0.08);
    EXPECT_EQ(MODTAB.CONSTSE, 0.01);
    EXPECT_EQ(MODTAB.CONST, 4.0);
}

// While the columns stand still a build from the parameter vector redoes
// only the products a moved parameter enters: each must give the very
// bits of a build from nothing, whichever parameters moved.
TEST(WorkingEquation, BuildsWhileTheColumnsStandStillAreThoseFromNothing) {
    vxmodel::resetTables(4, 30);
    MODTAB.ICONST = 1;
    MODTAB.CONST = 4.0;
    vxmodel::setModel(1, {{{1}, {0.6}}}, {{{3, 4}, {2.0, 0.8}}}, {1});
    vxmodel::setModel(2, {}, {{{0, 2}, {0.1, 0.35}}});
    vxmodel::setModel(3, {}, {{{0}, {1.7}}, {{12}, {0.45}}});
    vxmodel::setModel(4, {{{1}, {0.5}}}, {{{1}, {0.3}}, {{12}, {0.6}}}, {1, 12});
    std::vector<double> par(MAXTNP, 0.0);
    const int np = build(0, 2, par.data());
    ASSERT_EQ(np, 11);
    // By position: 1 the constant, 2 input 1's denominator, 3-4 its
    // numerator, 5-6 input 2, 7-8 input 3's two factors, 9 the output's
    // autoregression, 10-11 its moving averages.
    const std::vector<std::vector<int>> moves = {
        {},  {1}, {3}, {4}, {5}, {8}, {10}, {11}, {2}, {9}, {3, 10}, {5, 6, 7}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
    };
    struct Built {
        std::vector<double> par;
        std::vector<Poly> polys;
        int nstart;
    };
    const auto snapshot = [&](const std::vector<double>& p) {
        Built b{p, {left()}, WEQ.NSTART};
        for (int j = 1; j <= 4; ++j) b.polys.push_back(column(j));
        return b;
    };
    std::vector<Built> steady;
    {
        const SteadyInputs standing;
        for (const std::vector<int>& moved : moves) {
            std::vector<double> p = par;
            for (const int k : moved) p[static_cast<std::size_t>(k) - 1] *= 1.01;
            for (int pass = 0; pass < 2; ++pass) {  // a move, then back to the base vector
                EXPECT_EQ(build(0, 1, (pass == 0 ? p : par).data()), np);
                steady.push_back(snapshot(pass == 0 ? p : par));
            }
        }
    }
    for (std::size_t q = 0; q < steady.size(); ++q) {
        std::vector<double> p = steady[q].par;
        build(0, 1, p.data());
        const Built fresh = snapshot(p);
        EXPECT_EQ(steady[q].nstart, fresh.nstart) << "build " << q;
        for (std::size_t t = 0; t < fresh.polys.size(); ++t) {
            const Poly& a = steady[q].polys[t];
            const Poly& b = fresh.polys[t];
            EXPECT_TRUE(a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0)
                << "build " << q << ", polynomial " << t;
        }
    }
}

double uniform(std::mt19937& random, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
}
int count(std::mt19937& random, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

// The parameters of a derivative pass or a step from `at`: one of the np
// moved by up to a tenth, now and then several.
std::vector<double> movedFrom(std::mt19937& random, const std::vector<double>& at, int np) {
    std::vector<double> p = at;
    const int moved = count(random, 0, 5) == 0 ? count(random, 2, np) : 1;
    for (int m = 0; m < moved; ++m)
        p[static_cast<std::size_t>(count(random, 0, np - 1))] *= uniform(random, 0.9, 1.1);
    return p;
}

// A random model of nser series in fresh tables of nob observations: inputs
// with and without left-side factors and differencing, an output with or
// without autoregression and moving averages.
void randomModel(std::mt19937& random, int nser, int nob) {
    const auto uniform = [&](double lo, double hi) { return ::uniform(random, lo, hi); };
    const auto count = [&](int lo, int hi) { return ::count(random, lo, hi); };
    vxmodel::resetTables(nser, nob);
    MODTAB.ICONST = count(0, 1);
    MODTAB.CONST = 2.5;
    for (int i = 1; i <= nser; ++i) {
        const bool output = i == nser;
        std::vector<Factor> left, right;
        if (count(0, 2) == 0) left.push_back({{1}, {uniform(-0.8, 0.8)}});
        if (count(0, 3) == 0) left.push_back({{4}, {uniform(-0.5, 0.5)}});
        if (output) {
            if (count(0, 1) == 0) right.push_back({{1}, {uniform(-0.7, 0.7)}});
            if (count(0, 2) == 0) right.push_back({{4}, {uniform(-0.5, 0.5)}});
        } else {
            right.push_back({{0, count(1, 3)}, {uniform(-3.0, 3.0), uniform(-1.0, 1.0)}});
            if (count(0, 3) == 0) right.push_back({{2}, {uniform(-0.5, 0.5)}});
        }
        std::vector<int> differencing;
        if (count(0, 1) == 0) differencing.push_back(1);
        if (count(0, 4) == 0) differencing.push_back(4);
        vxmodel::setModel(i, left, right, differencing);
    }
}

// The same over random equations, with moves of one parameter or of
// several, some of them back to the vector before; each build's bits and
// start against a build from nothing.
TEST(WorkingEquation, RandomEquationsBuiltWhileTheColumnsStandStillAreThoseFromNothing) {
    std::mt19937 random(20261229);
    const auto count = [&](int lo, int hi) { return ::count(random, lo, hi); };
    for (int equation = 0; equation < 40; ++equation) {
        const int nser = count(2, 7);
        randomModel(random, nser, 40);
        // The start, the left side and each column with its length, in one row.
        const auto equationBits = [&] {
            std::vector<double> bits{static_cast<double>(WEQ.NSTART)};
            const Poly l = left();
            bits.insert(bits.end(), l.begin(), l.end());
            for (int j = 1; j <= nser; ++j) {
                const Poly c = column(j);
                bits.push_back(static_cast<double>(c.size()));
                bits.insert(bits.end(), c.begin(), c.end());
            }
            return bits;
        };
        std::vector<double> base(MAXTNP, 0.0);
        const int np = build(0, 2, base.data());
        ASSERT_GT(np, 0);
        std::vector<std::vector<double>> vectors;
        {
            const SteadyInputs standing;
            std::vector<double> at = base;
            for (int pass = 0; pass < 60; ++pass) {
                std::vector<double> p = movedFrom(random, at, np);
                if (count(0, 7) == 0) at = p;  // a step taken: the next moves start from it
                for (const std::vector<double>* q : {&p, &at}) {
                    std::vector<double> v = *q;
                    ASSERT_EQ(build(0, 1, v.data()), np);
                    vectors.push_back(v);
                    vectors.push_back(equationBits());
                }
            }
        }
        for (std::size_t q = 0; q < vectors.size(); q += 2) {
            std::vector<double> v = vectors[q];
            build(0, 1, v.data());
            const std::vector<double> bits = equationBits();
            const std::vector<double>& kept = vectors[q + 1];
            ASSERT_TRUE(bits.size() == kept.size() &&
                        std::memcmp(bits.data(), kept.data(), bits.size() * sizeof(double)) == 0)
                << "equation " << equation << ", build " << q / 2;
        }
    }
}

TEST(WorkingEquation, FreeFirstCoefficientOfTheOutputWithKindOne) {
    vxmodel::resetTables(1, 10);
    vxmodel::setModel(1, {}, {{{0, 1}, {2.0, 0.5}}});
    build(1);
    expectPoly(column(1), {2.0, -0.5}, "noise of kind 1");
}

TEST(WorkingEquation, InputModelAsAOneSeriesEquation) {
    vxmodel::resetTables(3, 10);
    INPMOD.NPWFAC(1, 2) = 1;
    INPMOD.NPWFAC(2, 2) = 1;
    INPMOD.NPWCOF(1, 2) = 1;
    INPMOD.NPWCOF(2, 2) = 1;
    INPMOD.LPWLAG(1, 2) = 1;
    INPMOD.LPWLAG(2, 2) = 1;
    INPMOD.PWCOEF(1, 2) = 0.5;
    INPMOD.PWCOEF(2, 2) = 0.3;
    INPMOD.NPWDIF(2) = 1;
    INPMOD.LPWDIF(1, 2) = 1;
    INPMOD.IPWCON(2) = 1;
    INPMOD.PWCON(2) = 0.2;
    std::vector<double> par{0.7, 0.4, 0.1}, se{0.1, 0.1, 0.1};
    int np = 0;
    MSEXPM(0, 3, par.data(), se.data(), 1, 1, inputModel(2), np, WEQ, 2);
    EXPECT_EQ(np, 3);
    expectPoly(left(), {1, -1.4, 0.4}, "(1-0.4B)(1-B)");
    expectPoly(column(1), {1, -0.1}, "noise");
    EXPECT_EQ(INPMOD.PWCON(2), 0.7);
    EXPECT_EQ(INPMOD.PWCOEF(1, 2), 0.4);
    EXPECT_EQ(WEQ.NSTART, 2);
}

TEST(WorkingEquation, FactorsBeyondTheTableLimits) {
    struct Case {
        std::vector<int> ncoef;
        int nleft;
        int code;
    } cases[] = {
        {{50, 2}, 2, RC_EXPM1_LIMIT},  // the 52nd coefficient of the series
        {{51, 1}, 2, RC_EXPM1_LIMIT},
        {{51}, 1, RC_OK},
        {{1, 1, 1, 1, 1}, 5, RC_EXPM1_LIMIT},  // a fifth factor
    };
    for (const Case& c : cases) {
        vxmodel::resetTables(1, 10);
        MODTAB.NFAC(1, 1) = c.nleft;
        for (std::size_t f = 0; f < c.ncoef.size() && f < 4; ++f) MODTAB.NCOF(f + 1, 1) = c.ncoef[f];
        for (int k = 1; k <= MAXCOEF; ++k) MODTAB.LAGS(k, 1) = k;
        const std::vector<std::string> log = [&] {
            vxtest::RunFolder folder;
            io::open(LU_RUNLOG, "VELTRIX.TXT");
            build();
            io::close(LU_RUNLOG);
            return vxtest::readLines(folder.file("VELTRIX.TXT"));
        }();
        EXPECT_EQ(IRETC, c.code) << c.ncoef[0] << " then " << c.ncoef.size() - 1 << " more";
        if (c.code != RC_OK) {
            EXPECT_EQ(text::trim(log.back()), "IEXE IS <> 0 6");
        }
    }
    // A parameter vector longer than MAXTNP is refused before it is written.
    vxmodel::resetTables(4, 10);
    for (int i = 1; i <= 4; ++i) {
        MODTAB.NFAC(1, i) = 1;
        MODTAB.NCOF(1, i) = 40;
        for (int k = 1; k <= 40; ++k) MODTAB.LAGS(k, i) = k;
    }
    std::vector<double> par(MAXTNP + 1, -1.0);
    build(0, 2, par.data());
    EXPECT_EQ(IRETC, RC_MAXTNP);
    EXPECT_EQ(par[MAXTNP], -1.0);
    IRETC = 0;
}

TEST(WorkingEquation, StopRequestEndsTheExpansion) {
    vxmodel::resetTables(2, 10);
    vxmodel::setModel(2, {{{1}, {0.5}}}, {});
    vxtest::RunFolder folder;
    vxtest::requestStop(folder.file("KILLFREE.ZMT"), " Outahere\n");
    io::open(LU_RUNLOG, "VELTRIX.TXT");
    build();
    io::close(LU_RUNLOG);
    EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
    EXPECT_EQ(vxtest::readLines(folder.file("VELTRIX.TXT")).back(), " SET IEXE=21 AT Q1 ");

    IRETC = 0;
    int ifac = 0, icoef = 0, ipar = 1, npoly = 0;
    double first = 0.0, poly[4] = {};
    EXPM1(ifac, first, icoef, MODTAB.NCOF.column(2), MODTAB.LAGS.column(2), poly, npoly, MODTAB.COEF.column(2),
          nullptr, 0, ipar, nullptr, nullptr, false, MAXPOLY);
    EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
    EXPECT_EQ(ifac, 0);
    IRETC = 0;
}

// ---- MSFILT ----------------------------------------------------------------

TEST(Filter, AirlineForecastsFollowTheDifferenceEquation) {
    // (1-B)(1-B^12) y = (1-0.4B)(1-0.6B^12) a on log AirPassengers; future residuals are 0.
    const std::vector<double> passengers = vxmodel::modtabColumn("airpassengers.csv", "value");
    const int nob = 144, nf = 24;
    vxmodel::resetTables(1, nob);
    for (int t = 1; t <= nob; ++t) SER.XVAL(t, 1) = std::log(passengers[t - 1]);
    for (int t = nob + 1; t <= nob + nf; ++t) SER.XVAL(t, 1) = 99.0;  // cleared before the run
    vxmodel::setModel(1, {}, {{{1}, {0.4}}, {{12}, {0.6}}}, {1, 12});
    build();
    std::vector<double> resid(nob + nf, 0.0);
    MSFILT(1, 1, 14, nob + nf, nob, WEQ, 0.0, SER.XVAL.column(1), XVAL_ROWS, resid.data());
    ASSERT_EQ(IRETC, 0);

    std::vector<double> y(nob + nf + 1, 0.0), a(nob + nf + 1, 0.0);
    for (int t = 1; t <= nob; ++t) y[t] = std::log(passengers[t - 1]);
    for (int t = 14; t <= nob + nf; ++t) {
        const double rest = y[t - 1] + y[t - 12] - y[t - 13] - 0.4 * a[t - 1] - 0.6 * a[t - 12] + 0.24 * a[t - 13];
        if (t <= nob)
            a[t] = y[t] - rest;
        else
            y[t] = rest;
    }
    const std::vector<double> rForecast = vxmodel::modtabColumn("airline-fixed-forecasts.csv", "forecast");
    for (int h = 1; h <= nf; ++h) {
        EXPECT_NEAR(SER.XVAL(nob + h, 1), y[nob + h], 1e-12) << "lead " << h;
        // R's forecasts come from its state-space filter, which starts differently.
        EXPECT_NEAR(SER.XVAL(nob + h, 1), rForecast[h - 1], 1e-3) << "lead " << h;
    }
    for (int t = nob + 1; t <= nob + nf; ++t) EXPECT_EQ(resid[t - 1], 0.0);
}

TEST(Filter, HugeCoefficientsAndResiduals) {
    vxmodel::resetTables(2, 10);
    for (int t = 1; t <= 10; ++t) SER.XVAL(t, 2) = t;
    vxmodel::setModel(1, {}, {{{0}, {1e101}}});
    build();
    std::vector<double> resid(10, 0.0);
    MSFILT(1, 2, 1, 10, 10, WEQ, 0.0, SER.XVAL.column(1), XVAL_ROWS, resid.data());
    EXPECT_EQ(IRETC, RC_MSFILT_COEFFICIENT);

    // An explosive moving average: the period after a huge residual is not written.
    vxmodel::resetTables(1, 10);
    vxmodel::setModel(1, {}, {{{1}, {-1e60}}});
    for (int t = 1; t <= 10; ++t) SER.XVAL(t, 1) = 1.0;
    build();
    std::fill(resid.begin(), resid.end(), 0.0);
    MSFILT(1, 1, 1, 10, 10, WEQ, 0.0, SER.XVAL.column(1), XVAL_ROWS, resid.data());
    EXPECT_EQ(IRETC, RC_RESIDUAL_OVERFLOW);
    EXPECT_EQ(resid[0], 1.0);
    EXPECT_NEAR(resid[1], 1.0 - 1e60, 1e45);
    EXPECT_GT(std::fabs(resid[2]), 1e100);
    EXPECT_EQ(resid[3], 0.0);
    IRETC = 0;
}

// While the columns stand still the filter keeps what it found of each input
// (its stretch, its survey, its coefficients beyond the limit) from run to
// run by the polynomial its column holds. Over random equations and inputs
// (pulses, steps, seasonal pulses, dense values, zeros) and passes that move
// one parameter or several, some back to before, some taken as a step, some
// beyond the limit, each writing a residual column of its own as derivative
// passes do, and a last one writing over an input's column: every run's
// residuals and code are those of a run from nothing.
TEST(Filter, RandomPassesWhileTheColumnsStandStillAsFromNothing) {
    std::mt19937 random(1229);
    const auto uniform = [&](double lo, double hi) { return ::uniform(random, lo, hi); };
    const auto count = [&](int lo, int hi) { return ::count(random, lo, hi); };
    constexpr int nob = 120;
    struct Run {
        std::vector<double> par, resid;
        int rc = 0;
    };
    // The residuals of par as a run from nothing gives them, into resid.
    const auto filter = [&](int nser, std::vector<double> par, double* resid) {
        IRETC = 0;
        build(0, 1, par.data());
        std::fill(resid, resid + nob, 7.0);
        MSFILT(1, nser, WEQ.NSTART + 1, nob, nob, WEQ, 0.25, SER.XVAL.column(1), XVAL_ROWS, resid);
        const int rc = IRETC;
        IRETC = 0;
        return rc;
    };
    for (int equation = 0; equation < 30; ++equation) {
        const int nser = count(2, 9);
        randomModel(random, nser, nob);
        for (int i = 1; i < nser; ++i) {
            const int at = count(1, nob);
            for (int t = 1; t <= nob; ++t) {
                double& x = SER.XVAL(t, i);
                switch (count(0, 4)) {
                    case 0: x = t == at ? 1.0 : 0.0; break;
                    case 1: x = t >= at ? 1.0 : 0.0; break;
                    case 2: x = t % 12 == at % 12 ? 1.0 : 0.0; break;
                    case 3: x = uniform(-2.0, 2.0); break;
                    default: x = 0.0; break;
                }
            }
        }
        for (int t = 1; t <= nob; ++t) SER.XVAL(t, nser) = 100.0 + uniform(-10.0, 10.0);
        std::vector<double> base(MAXTNP, 0.0);
        IRETC = 0;
        const int np = build(0, 2, base.data());
        ASSERT_GT(np, 0);
        std::vector<Run> runs;
        std::vector<std::vector<double>> columns(3, std::vector<double>(nob));
        const std::vector<double> firstInput(SER.XVAL.column(1), SER.XVAL.column(1) + nob);
        std::vector<double> overInput, overResiduals;
        {
            const SteadyInputs standing;
            std::vector<double> at = base;
            for (int pass = 0; pass < 50; ++pass) {
                std::vector<double> p = movedFrom(random, at, np);
                if (count(0, 14) == 0) p[static_cast<std::size_t>(count(0, np - 1))] = 1e101;
                if (count(0, 7) == 0) at = p;
                for (const std::vector<double>* q : {&p, &at}) {
                    std::vector<double>& resid = columns[static_cast<std::size_t>(count(0, 2))];
                    const int rc = filter(nser, *q, resid.data());
                    runs.push_back({*q, resid, rc});
                }
            }
            // Written over input 1: the first run reads the input, the second its residuals.
            filter(nser, at, SER.XVAL.column(1));
            overInput.assign(SER.XVAL.column(1), SER.XVAL.column(1) + nob);
            filter(nser, at, SER.XVAL.column(1));
            overResiduals.assign(SER.XVAL.column(1), SER.XVAL.column(1) + nob);
            std::copy(firstInput.begin(), firstInput.end(), SER.XVAL.column(1));
            runs.push_back({at, {}, 0});
        }
        std::vector<double> resid(nob);
        for (std::size_t r = 0; r + 1 < runs.size(); ++r) {
            const int rc = filter(nser, runs[r].par, resid.data());
            ASSERT_EQ(rc, runs[r].rc) << "equation " << equation << ", run " << r;
            ASSERT_EQ(std::memcmp(resid.data(), runs[r].resid.data(), nob * sizeof(double)), 0)
                << "equation " << equation << ", run " << r;
        }
        filter(nser, runs.back().par, SER.XVAL.column(1));
        EXPECT_EQ(std::memcmp(SER.XVAL.column(1), overInput.data(), nob * sizeof(double)), 0)
            << "equation " << equation;
        filter(nser, runs.back().par, SER.XVAL.column(1));
        EXPECT_EQ(std::memcmp(SER.XVAL.column(1), overResiduals.data(), nob * sizeof(double)), 0)
            << "equation " << equation;
    }
}

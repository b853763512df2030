// Whole runs whose written residuals and forecasts must belong to the model
// they print. For each run the final model is taken as EQUATION.TXT writes
// it (the model table's coefficients, at the precision the light model
// carries them) and run through its difference equation here, independently
// of the engine's filter:
//   n(t) = D(B) y(t) - sum_k w_k(B) D_k(B) x_k(t)
//   PHI(B) n(t) = K2 + THETA(B) a(t),  a(t) = 0 before the first residual
// The residual sum of squares of FITTED.TXT and that of the recursion agree
// to 1e-6 relative, and the recursion with future shocks 0 gives the run's
// forecasts. Where the noise model has no moving-average part, the light
// model's output terms are the expansion of D(B) PHI(B).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/variance_change.h"
#include "tests/entry/entry_harness.h"
#include "tests/forecast/fore_fixture.h"
#include "tools/problem_set_file.h"
#include "tools/simulated_sets.h"
#include "tests/support/run_folder.h"

namespace {

using namespace tamberly;
using Poly = std::vector<double>;  // coefficient of B^j at j

enum Verdict : int { GOOD = 0, NOT_GREEN = 10, TRANSFORMED, NO_FIT, SS_DIFFERS, FORECASTS_DIFFER, LIGHT_DIFFERS, NO_INPUT_DENOMINATOR };

Poly times(const Poly& a, const Poly& b) {
    Poly c(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a[i] * b[j];
    return c;
}

// The factors of series k of one side (1 the left-side, 2 the right-side
// factors) multiplied out: each factor is (1 - c1 B^l1 - ...), or for an
// input's numerator (c0 B^l0 - c1 B^l1 - ...).
Poly sidePolynomial(int k, int side) {
    const auto ks = static_cast<std::size_t>(k);
    const bool numerator = side == 2 && k != SER.NSERIE;
    std::size_t factor = 1, pos = 1;
    if (side == 2) {
        for (int f = 1; f <= MODTAB.NFAC(1, ks); ++f) pos += static_cast<std::size_t>(MODTAB.NCOF(factor++, ks));
    }
    Poly p{1.0};
    for (int f = 1; f <= MODTAB.NFAC(static_cast<std::size_t>(side), ks); ++f, ++factor) {
        Poly q{numerator ? 0.0 : 1.0};
        for (int j = 0; j < MODTAB.NCOF(factor, ks); ++j, ++pos) {
            const auto lag = static_cast<std::size_t>(MODTAB.LAGS(pos, ks));
            if (q.size() <= lag) q.resize(lag + 1, 0.0);
            q[lag] += (numerator && j == 0 ? 1.0 : -1.0) * MODTAB.COEF(pos, ks);
        }
        p = times(p, q);
    }
    return p;
}

Poly differencing(int k) {
    const auto ks = static_cast<std::size_t>(k);
    Poly p{1.0};
    for (int d = 1; d <= MODTAB.NDIF(ks); ++d) {
        Poly q(static_cast<std::size_t>(MODTAB.LDIF(static_cast<std::size_t>(d), ks)) + 1, 0.0);
        q.front() = 1.0;
        q.back() = -1.0;
        p = times(p, q);
    }
    return p;
}

// p(B) applied to x at t (1-based), values before period 1 taken as 0.
double apply(const Poly& p, const std::vector<double>& x, int t) {
    double s = 0;
    for (std::size_t j = 0; j < p.size(); ++j)
        if (t - static_cast<int>(j) >= 1) s += p[j] * x[static_cast<std::size_t>(t) - j - 1];
    return s;
}

std::vector<double> column(int k, int rows) {
    std::vector<double> x(static_cast<std::size_t>(rows));
    for (int t = 1; t <= rows; ++t) x[static_cast<std::size_t>(t - 1)] = SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k));
    return x;
}

// The residuals of FITTED.TXT ("fitted residual" from the first fitted period on).
std::vector<double> writtenResiduals() {
    std::ifstream in("FITTED.TXT");
    std::vector<double> e;
    for (double fit = 0, r = 0; in >> fit >> r;) e.push_back(r);
    return e;
}

// `output`: the output series as handed in; the run leaves its own working
// values in the table's column.
int checkRun(const vxtools::EngineCall& call, const std::vector<double>& output) {
    const int n = SER.NSERIE, nob = SER.NOB, nf = call.counts[0];
    if (std::fabs(MODTAB.XLAM(static_cast<std::size_t>(n)) - 1.0) > 1e-6) return TRANSFORMED;
    const std::vector<double> written = writtenResiduals();
    const int nres = static_cast<int>(written.size());
    if (nres < 10 || nres > nob) return NO_FIT;
    const int first = nob - nres + 1;
    const int rows = nob + nf;
    const bool wholeNumbers =
        std::all_of(output.begin(), output.end(), [](double v) { return std::fabs(v - std::round(v)) <= 1e-6; });

    // The inputs' share of D(B) y: w_k(B) D_k(B) x_k.
    std::vector<double> share(static_cast<std::size_t>(rows), 0.0);
    for (int k = 1; k < n; ++k) {
        if (sidePolynomial(k, 1).size() > 1) return NO_INPUT_DENOMINATOR;
        const Poly w = times(sidePolynomial(k, 2), differencing(k));
        const std::vector<double> x = column(k, rows);
        for (int t = 1; t <= rows; ++t) share[static_cast<std::size_t>(t - 1)] += apply(w, x, t);
    }
    const Poly d = differencing(n), phi = sidePolynomial(n, 1), theta = sidePolynomial(n, 2);
    const double k2 = MODTAB.ICONST == 1 ? MODTAB.CONST : 0.0;
    if (static_cast<int>(output.size()) != nob) return NO_FIT;
    std::vector<double> y = column(n, rows), noise(static_cast<std::size_t>(rows), 0.0), a(noise);
    std::copy(output.begin(), output.end(), y.begin());
    const auto at = [](int t) { return static_cast<std::size_t>(t - 1); };
    for (int t = 1; t <= nob; ++t) noise[at(t)] = apply(d, y, t) - share[at(t)];
    double ssModel = 0, ssWritten = 0;
    for (int t = first; t <= nob; ++t) {
        double e = apply(phi, noise, t) - k2;
        for (std::size_t j = 1; j < theta.size(); ++j)
            if (t - static_cast<int>(j) >= first) e -= theta[j] * a[at(t) - j];
        a[at(t)] = e;
        ssModel += e * e;
        ssWritten += written[at(t - first + 1)] * written[at(t - first + 1)];
    }
    if (std::fabs(ssWritten / ssModel - 1.0) > 1e-6) {
        std::fprintf(stderr, "residual sums of squares: written %.12g, model %.12g\n", ssWritten, ssModel);
        return SS_DIFFERS;
    }
    std::fprintf(stderr, "residual sum of squares %.10g over %d residuals%s\n", ssModel, nres,
                 VCH.IGLS == 1 ? ", weighted estimation" : "");

    // Forecasts: future shocks 0, the noise by PHI(B), then y by D(B).
    for (int h = 1; h <= nf; ++h) {
        const int t = nob + h;
        double v = k2;
        for (std::size_t j = 1; j < phi.size(); ++j) v -= phi[j] * (t - static_cast<int>(j) >= 1 ? noise[at(t) - j] : 0.0);
        for (std::size_t j = 1; j < theta.size(); ++j)
            if (t - static_cast<int>(j) >= first) v += theta[j] * a[at(t) - j];
        noise[at(t)] = v;
        double fc = v + share[at(t)];
        for (std::size_t j = 1; j < d.size(); ++j) fc -= d[j] * y[at(t) - j];
        y[at(t)] = fc;
        const double engine = call.forecasts[static_cast<std::size_t>(h - 1)];
        // An output of whole numbers gets whole-number forecasts, rounded
        // once the recursion has run on the unrounded ones.
        const double expected = wholeNumbers ? std::floor(fc + 0.5) : fc;
        if (std::fabs(expected - engine) > 1e-6 * std::max(1.0, std::fabs(engine))) {
            std::fprintf(stderr, "lead %d: model %.12g, run %.12g\n", h, fc, engine);
            return FORECASTS_DIFFER;
        }
    }

    // The light model's output terms: y(t) = sum c(lag) y(t - lag) + ...
    if (theta.size() == 1) {
        const lightmodel::Model m = vxtest::readLightModel();
        const Poly left = times(d, phi);
        std::vector<double> carried(left.size(), 0.0);
        for (const lightmodel::Term& term : m.output.terms)
            if (term.lag >= 1 && static_cast<std::size_t>(term.lag) < carried.size())
                carried[static_cast<std::size_t>(term.lag)] += term.coefficient;
        for (std::size_t j = 1; j < left.size(); ++j)
            if (std::fabs(carried[j] + left[j]) > 1e-9) {
                std::fprintf(stderr, "light model lag %zu: %.12g, model %.12g\n", j, carried[j], -left[j]);
                return LIGHT_DIFFERS;
            }
    }
    return GOOD;
}

// The output series of a set: its last series, DataProp(5) values.
std::vector<double> handedOutput(const vxtools::ProblemSet& set) {
    const auto first = set.historical.begin() + (set.dataProperties[0] - 1) * set.dataProperties[4];
    return {first, first + set.dataProperties[4]};
}
std::vector<double> handedOutput(const problemset::ProblemSet& set) { return set.history.back(); }

template <class Set>
int runAndCheck(const Set& set) {
    vxtest::RunFolder folder;
    return vxtest::inChild([&] {
        alarm(200);  // a hang fails the test instead of the suite
        vxtools::EngineCall call(set, std::filesystem::current_path().string());
        // The workbench mode keeps the light-model files in the run folder.
        const std::vector<double> output = handedOutput(set);
        if (call.run(&vxtest::engineEntry, 2) != RC_OK) return int{NOT_GREEN};
        return checkRun(call, output);
    });
}

// 120 months of a known process from 2001/1 with a fixed seed.
vxtools::ProblemSet simulated(const std::function<double(const std::vector<double>&, double)>& next) {
    vxtools::ProblemSet set = vxtest::monthlySeries(120, 12);
    std::mt19937 gen(20261218);
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<double> y;
    for (int t = 0; t < 170; ++t) y.push_back(next(y, shock(gen)));
    set.historical.assign(y.end() - 120, y.end());
    return set;
}

TEST(FinalModelResiduals, WhiteNoiseWithPulses) {
    vxtools::ProblemSet set = simulated([](const std::vector<double>&, double a) { return 50.0 + 2.0 * a; });
    set.historical[30] += 25.0;
    set.historical[75] -= 30.0;
    EXPECT_EQ(runAndCheck(set), GOOD);
}

TEST(FinalModelResiduals, AutoregressiveOfOrderTwo) {
    const vxtools::ProblemSet set = simulated([](const std::vector<double>& y, double a) {
        const std::size_t n = y.size();
        const double y1 = n >= 1 ? y[n - 1] - 100.0 : 0.0, y2 = n >= 2 ? y[n - 2] - 100.0 : 0.0;
        return 100.0 + 1.2 * y1 - 0.5 * y2 + 3.0 * a;
    });
    EXPECT_EQ(runAndCheck(set), GOOD);
}

// The example on the log scale, times 100 (the example itself is modelled
// in logs, which the check does not take): a differenced seasonal model.
TEST(FinalModelResiduals, DifferencedSeasonalModelWithAConstant) {
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(VX_EXAMPLES "/AIRLINE.ASC", set, error)) << error;
    for (double& v : set.historical) v = 100.0 * std::log(v);
    EXPECT_EQ(runAndCheck(set), GOOD);
}

// The spread grows fivefold after the first 60 months: the variance-change
// weights enter the estimation, not the residuals written.
TEST(FinalModelResiduals, WeightedForAChangeOfVariance) {
    vxtools::ProblemSet set = simulated([](const std::vector<double>& y, double a) {
        const std::size_t n = y.size();
        const double y1 = n >= 1 ? y[n - 1] - 100.0 : 0.0;
        return 100.0 + 0.6 * y1 + (n < 110 ? 1.0 : 5.0) * a;
    });
    EXPECT_EQ(runAndCheck(set), GOOD);
}

TEST(FinalModelResiduals, TransferFunction) {
    EXPECT_EQ(runAndCheck(vxtools::threeInputSales(12)), GOOD);
}

}  // namespace

// A causal run whose input comes without future values: the input pass
// writes the input's own model to PW001.123, the forecasting stage projects
// the input from it, and the output's forecasts follow from those
// projections through the transfer function. Both are recomputed here by
// hand from the two models and the data.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

constexpr int kNob = 120;
constexpr int kForecasts = 6;

// x: AR(1) with phi 0.8 about 100 (sd 2 shocks); y = 50 + 3 x + noise (sd 1).
vxtools::ProblemSet causalSet() {
    std::mt19937 gen(7);
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<double> x{100.0};
    for (int t = 1; t < kNob + 30; ++t) x.push_back(20 + 0.8 * x.back() + 2 * shock(gen));
    x.erase(x.begin(), x.begin() + 30);
    vxtools::ProblemSet set;
    const std::int16_t props[8] = {2, 12, 2001, 1, kNob, 0, 0, kForecasts};
    std::copy(std::begin(props), std::end(props), set.dataProperties);
    set.names = {"X", "Y"};
    set.types = {0, 0};
    set.historical = x;
    for (double v : x) set.historical.push_back(50 + 3 * v + shock(gen));
    return set;
}

// (1 - sum phi B^l) of every autoregressive factor of input 1's own model,
// times its differencing, as coefficients of B^0, B^1, ...
std::vector<double> inputLeftSide() {
    std::vector<double> p{1.0};
    auto times = [&p](const std::vector<double>& f) {
        std::vector<double> r(p.size() + f.size() - 1, 0.0);
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = 0; j < f.size(); ++j) r[i + j] += p[i] * f[j];
        p = r;
    };
    int c = 1;
    for (int f = 1; f <= INPMOD.UNFAC(1, 1); ++f) {
        std::vector<double> factor{1.0};
        for (int k = 0; k < INPMOD.UNCOEF(static_cast<std::size_t>(f), 1); ++k, ++c) {
            const auto lag = static_cast<std::size_t>(INPMOD.ULAGS(static_cast<std::size_t>(c), 1));
            factor.resize(std::max(factor.size(), lag + 1), 0.0);
            factor[lag] -= INPMOD.UCOEF(static_cast<std::size_t>(c), 1);
        }
        times(factor);
    }
    for (int d = 1; d <= INPMOD.UNDIF(1); ++d) {
        std::vector<double> factor(static_cast<std::size_t>(INPMOD.ULDIF(static_cast<std::size_t>(d), 1)) + 1, 0.0);
        factor.front() = 1.0;
        factor.back() = -1.0;
        times(factor);
    }
    return p;
}

}  // namespace

TEST(InputBaselineRun, StoredInputModelFeedsTheOutputsForecasts) {
    vxtest::RunFolder folder;
    const vxtools::ProblemSet set = causalSet();
    vxtools::EngineCall* call = nullptr;
    const auto run = vxtest::runEntry(
        set, 4, [&](vxtools::EngineCall& ec) { call = &ec; },
        [&]() -> std::string {
            std::ostringstream out;
            out.precision(12);
            // The input pass wrote the input's model to PW001.123.
            bool written = false;
            for (const std::string& line : vxtest::readLines("SESAME.TXT"))
                written = written || (line.find("PW001.123") != std::string::npos && line.find("DOITB") != std::string::npos);
            if (!written) return "no PW001.123 from the input pass";
            if (INPMOD.UNFAC(2, 1) != 0 || std::fabs(INPMOD.UPOWER(1) - 1.0) > 1e-9)
                return "the input's model is not a plain autoregression";
            const auto o = static_cast<std::size_t>(SER.NSERIE);
            if (MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o) + MODTAB.NDIF(o) != 0 || std::fabs(MODTAB.POWER(o) - 1.0) > 1e-9)
                return "the output's noise is not white";

            // The input's projections by its own difference equation.
            std::vector<double> x(set.historical.begin(), set.historical.begin() + kNob);
            const std::vector<double> left = inputLeftSide();
            const double cx = INPMOD.UKCONS(1) == 1 ? INPMOD.UCONSV(1) : 0.0;
            for (int h = 0; h < kForecasts; ++h) {
                double v = cx;
                for (std::size_t k = 1; k < left.size(); ++k) v -= left[k] * x[x.size() - k];
                x.push_back(v);
            }
            // The output's forecasts: the constant, each input's single weight
            // on its value of the period (the input's projection, a detected
            // intervention's own future values).
            for (int h = 1; h <= kForecasts; ++h) {
                double y = MODTAB.KCONST == 1 ? MODTAB.CONSTV : 0.0;
                for (int k = 1; k < SER.NSERIE; ++k) {
                    const auto s = static_cast<std::size_t>(k);
                    if (MODTAB.NFAC(1, s) != 0 || MODTAB.NFAC(2, s) != 1 || MODTAB.NCOEF(1, s) != 1 || MODTAB.LAGS(1, s) != 0)
                        return "an input without a single weight at lag 0";
                    const bool input = SER.SERNAM(s).rfind("X ", 0) == 0;
                    const double value = input ? x[static_cast<std::size_t>(kNob + h - 1)]
                                               : SER.XVAL(static_cast<std::size_t>(SER.NOB + h), s);
                    y += MODTAB.COEF(1, s) * value;
                }
                const double engine = call->forecasts[static_cast<std::size_t>(h - 1)];
                if (std::fabs(engine - y) > 1e-6 * std::fabs(y)) {
                    out << "lead " << h << ": engine " << engine << ", by hand " << y;
                    return out.str();
                }
            }
            return "OK";
        });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_EQ(run.after, "OK");
}

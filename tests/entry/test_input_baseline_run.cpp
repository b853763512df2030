// A causal run whose input comes without future values: the input pass
// writes the input's own model to PW001.123 and its forecasts to X.ORP, the
// forecasting stage takes those forecasts, and the output's forecasts and
// limits follow through the transfer function. Both are recomputed here by
// hand from the two models and the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/distributions.h"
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

bool near(double a, double b, double rel) { return std::fabs(a - b) <= rel * std::max(std::fabs(b), 1e-12); }

// The input's own model as PW001.123 stored it: x(t) = c + phi x(t-1) + e(t).
struct InputModel {
    double c = 0, phi = 0;
};

// The stored model of input 1, or an empty text when it is not that AR(1).
std::string storedAr1(InputModel& m) {
    if (INPMOD.NPWFAC(1, 1) != 1 || INPMOD.NPWFAC(2, 1) != 0 || INPMOD.NPWDIF(1) != 0 || INPMOD.NPWCOF(1, 1) != 1 ||
        INPMOD.LPWLAG(1, 1) != 1 || std::fabs(INPMOD.PWLAM(1) - 1.0) > 1e-9)
        return "the input's model is not an AR(1)";
    m.phi = INPMOD.PWCOEF(1, 1);
    m.c = INPMOD.IPWCON(1) == 1 ? INPMOD.PWCON(1) : 0.0;
    return "";
}

std::string whiteNoiseOutput() {
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    if (MODTAB.NFAC(1, o) + MODTAB.NFAC(2, o) + MODTAB.NDIF(o) != 0 || std::fabs(MODTAB.XLAM(o) - 1.0) > 1e-9)
        return "the output's noise is not white";
    for (int k = 1; k < SER.NSERIE; ++k) {
        const auto s = static_cast<std::size_t>(k);
        if (MODTAB.NFAC(1, s) != 0 || MODTAB.NFAC(2, s) != 1 || MODTAB.NCOF(1, s) != 1 || MODTAB.LAGS(1, s) != 0)
            return "an input without a single weight at lag 0";
    }
    return "";
}

// The control file of the tests with the detection stages, the variance
// test and the constancy test off: the input's pass then ends with its
// AR(1) alone, so that its forecasts are that model's.
void controlFileWithoutDetection() {
    std::string text;
    int line = 0;
    for (std::string record : vxtest::readLines(vxtest::fixture("control/ENGINE.CND"))) {
        ++line;
        if (line == 21 || line == 32 || line == 35) record = record.substr(0, 50) + "|   0";
        text += record + "\n";
    }
    vxtest::writeFile("ENGINE.ZMT", text);
}

double inputForecast(int h) { return SER.XVAL(static_cast<std::size_t>(SER.NOB + h), 1); }

}  // namespace

// The input's forecasts are those its own pass kept in X.ORP (read and
// deleted by the forecasting stage, its equation X.QUE with it) and wrote
// to its forecast file X.CSV: the
// recursion of an AR(1) from the last observation, whose two parameters,
// solved from the first two forecasts, are the stored model's to the four
// digits the model file keeps. The output's forecasts follow from them
// through the transfer function.
TEST(InputBaselineRun, InputForecastsOfItsOwnPassFeedTheOutputsForecasts) {
    vxtest::RunFolder folder;
    controlFileWithoutDetection();
    const vxtools::ProblemSet set = causalSet();
    vxtools::EngineCall* call = nullptr;
    const auto run = vxtest::runEntry(
        set, 4, [&](vxtools::EngineCall& ec) { call = &ec; },
        [&]() -> std::string {
            std::ostringstream out;
            out.precision(12);
            bool written = false, read = false;
            for (const std::string& line : vxtest::readLines("SESAME.TXT")) {
                written = written || (line.find("PW001.123") != std::string::npos && line.find("DOITB") != std::string::npos);
                read = read || (line.find("X.ORP") != std::string::npos && line.find("BJFOR") != std::string::npos);
            }
            if (!written) return "no PW001.123 from the input pass";
            if (!read) return "the forecasting stage did not read X.ORP";
            if (std::filesystem::exists("X.ORP") || std::filesystem::exists("X.QUE")) return "X.ORP or X.QUE left";
            InputModel m;
            if (const std::string why = storedAr1(m) + whiteNoiseOutput(); !why.empty()) return why;

            const double last = set.historical[kNob - 1];
            const double f1 = inputForecast(1), f2 = inputForecast(2);
            const double phi = (f2 - f1) / (f1 - last), c = f1 - phi * last;
            if (!near(phi, m.phi, 5e-4) || !near(c, m.c, 5e-4)) {
                out << "forecasts of phi " << phi << ", c " << c << "; stored " << m.phi << ", " << m.c;
                return out.str();
            }
            // The input pass's own forecast file holds the same forecasts.
            const auto own = vxtest::readLines("X.CSV");
            if (own.size() < kForecasts + 1u) return "no forecast file of the input's pass";
            for (int h = 1; h <= kForecasts; ++h) {
                const std::string& line = own[static_cast<std::size_t>(h)];
                const auto from = line.find("\",\"") + 3;
                if (!near(inputForecast(h), std::stod(line.substr(from)), 1e-9))
                    return "input lead " + std::to_string(h) + " is not its own pass's forecast";
            }
            for (int h = 3; h <= kForecasts; ++h)
                if (!near(inputForecast(h), c + phi * inputForecast(h - 1), 1e-9)) {
                    out << "input lead " << h << ": " << inputForecast(h) << " off the recursion";
                    return out.str();
                }
            // The output: the constant and each input's weight on its value
            // of the period (the input's forecast, an intervention's own future values).
            for (int h = 1; h <= kForecasts; ++h) {
                double y = MODTAB.ICONST == 1 ? MODTAB.CONST : 0.0;
                for (int k = 1; k < SER.NSERIE; ++k)
                    y += MODTAB.COEF(1, static_cast<std::size_t>(k)) *
                         SER.XVAL(static_cast<std::size_t>(SER.NOB + h), static_cast<std::size_t>(k));
                const double engine = call->forecasts[static_cast<std::size_t>(h - 1)];
                if (!near(engine, y, 1e-6)) {
                    out << "lead " << h << ": engine " << engine << ", by hand " << y;
                    return out.str();
                }
            }
            return "OK";
        });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_EQ(run.after, "OK");
}

// The output's forecast error variance at lead h, from its limits, is
//   s_a^2 (1 + z(h)'(Z'Z)^-1 z(h)) + w^2 s_e^2 (1 + phi^2 + ... + phi^(2(h-1))):
// its own shocks with the error of the estimated constant and weight (the
// regression's prediction variance, z(t) = (1, x(t)), z(h) with the input's
// forecast), and the input's shocks through the psi weights w phi^j of the
// input's share. s_e^2 and s_a^2 are the residual mean squares of the two
// models over the periods their equations cover, with the divisor the
// stage uses (the residual count less the output model's parameters),
// which are also the degrees of freedom of the critical value.
TEST(InputBaselineRun, OutputLimitsCarryTheInputsShareOfTheForecastError) {
    vxtest::RunFolder folder;
    const vxtools::ProblemSet set = causalSet();
    vxtools::EngineCall* call = nullptr;
    const auto run = vxtest::runEntry(
        set, 4, [&](vxtools::EngineCall& ec) { call = &ec; },
        [&]() -> std::string {
            std::ostringstream out;
            out.precision(12);
            InputModel m;
            if (const std::string why = storedAr1(m) + whiteNoiseOutput(); !why.empty()) return why;
            const int nob = SER.NOB, np = MODTAB.NPMOD;
            const double* x = set.historical.data();
            double see = 0, saa = 0;
            for (int t = 1; t < nob; ++t) see += std::pow(x[t] - m.c - m.phi * x[t - 1], 2);
            // The output as handed in: the run leaves its own working values in the table.
            const double* y = x + (set.dataProperties[0] - 1) * set.dataProperties[4];
            for (int t = 1; t <= nob; ++t) {
                double a = y[t - 1] - (MODTAB.ICONST == 1 ? MODTAB.CONST : 0.0);
                for (int k = 1; k < SER.NSERIE; ++k)
                    a -= MODTAB.COEF(1, static_cast<std::size_t>(k)) *
                         SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k));
                saa += a * a;
            }
            const double varE = see / (nob - 1 - np), varA = saa / (nob - np);
            const double w = MODTAB.COEF(1, 1);
            if (MODTAB.ICONST != 1 || SER.NSERIE != 2) return "not a constant and one input";
            // Z'Z of the constant and the input
            double sx = 0, sxx = 0;
            for (int t = 1; t <= nob; ++t) {
                const double v = SER.XVAL(static_cast<std::size_t>(t), 1);
                sx += v;
                sxx += v * v;
            }
            const double det = nob * sxx - sx * sx;
            const auto leverage = [&](double v) { return (sxx - 2 * v * sx + v * v * nob) / det; };
            // Student's t for the degrees of freedom of the output's variance.
            const double crit = studentQuantile(0.975, nob - np);
            double psi = 0;
            for (int h = 1; h <= kForecasts; ++h) {
                psi += std::pow(m.phi, 2 * (h - 1));
                const double low = call->forecasts[static_cast<std::size_t>(kForecasts + h - 1)];
                const double upp = call->forecasts[static_cast<std::size_t>(2 * kForecasts + h - 1)];
                const double engine = std::pow((upp - low) / (2 * crit), 2);
                const double own = varA * (1 + leverage(inputForecast(h)));
                const double expected = own + w * w * varE * psi;
                if (!near(engine, expected, 1e-6)) {
                    out << "lead " << h << ": variance " << engine << ", psi-weight formula " << expected << " (own "
                        << own << ", input " << w * w * varE * psi << ")";
                    return out.str();
                }
            }
            return "OK";
        });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_EQ(run.after, "OK");
}

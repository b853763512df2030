// The psi-weight limits of the forecasting stage on fixed models: the
// error variances against the psi weights computed here, and against R's
// standard errors of the same models (tests/fixtures/fore/make-fore.R).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/units.h"
#include "engine/forecast/bjfor.h"
#include "engine/forecast/bjmainf.h"
#include "engine/identify/work_space.h"
#include "engine/identify/distributions.h"
#include "tests/forecast/fore_fixture.h"

namespace {

using namespace tamberly;
using vxtest::FactorSpec;
using vxtest::foreColumn;

constexpr int kLeads = 24;
constexpr double kZ = 1.96;

// The critical value of the output's limits: Student's t at 97.5 % for the
// degrees of freedom of its residual variance, the residuals of the
// equation's complete periods less the parameters.
double outputCritical() {
    return studentQuantile(0.975, SER.NOB - FST.NRLOST - MODTAB.NPMOD);
}

// A polynomial in B from its non-zero terms {lag, coefficient}.
std::vector<double> poly(const std::map<int, double>& terms) {
    std::vector<double> p(static_cast<std::size_t>(terms.rbegin()->first + 1), 0.0);
    for (const auto& [lag, c] : terms) p[static_cast<std::size_t>(lag)] = c;
    return p;
}

// The first n psi weights of left(B) y = right(B) a: psi = right / left.
std::vector<double> psiWeights(const std::vector<double>& left, const std::vector<double>& right, int n) {
    std::vector<double> psi(static_cast<std::size_t>(n), 0.0);
    for (std::size_t j = 0; j < psi.size(); ++j) {
        double v = j < right.size() ? right[j] : 0.0;
        for (std::size_t i = 1; i <= j && i < left.size(); ++i) v -= left[i] * psi[j - i];
        psi[j] = v;
    }
    return psi;
}

// The stage's work areas after the driver's run.
struct Areas {
    const double* rvar;
    const double* fvar;
    const double* flow;
    const double* fupp;
};
Areas areas(int nseries) {
    const ForecastWorkAreas a = forecastWorkAreas(nseries, kLeads);
    const double* base = &WKS.RWS(1);
    return {base + a.start[3], base + a.start[4], base + a.start[5], base + a.start[6]};
}

class PsiWeightLimits : public vxtest::ForecastModel {
protected:
    void SetUp() override {
        ForecastModel::SetUp();
        OPT.OPTREAL(opt::LEVEL_FORECAST) = 95.0;
        OPT.OPTREAL(opt::CRIT_FORECAST) = kZ;
    }
    void forecastAll() {
        setForecastCount(kLeads);
        ASSERT_TRUE(io::open(81, "VX50PRO.123"));
        BJMAINF(0, 81);
        ASSERT_EQ(IRETC, 0);
    }
};

struct UnivariateCase {
    const char* name;
    const char* series;  // fixture of the observations
    int nper;
    double power;  // 0: the model is of the logarithms
    std::vector<FactorSpec> left, right;
    std::vector<int> differencing;
    double constant;
    std::map<int, double> phi, theta;  // the same model multiplied out, left side with its differencing
    const char* rFile;
    double rTolerance;  // relative, against predict()
};

const UnivariateCase kUnivariate[] = {
    {"AR(1)", "ar1-series.csv", 1, 1.0, {{{1}, {0.5}}}, {}, {}, 5.0, {{0, 1}, {1, -0.5}}, {{0, 1}}, "ar1-fixed-se.csv",
     1e-6},
    {"ARIMA(1,1,1) with a constant", "arima111-series.csv", 1, 1.0, {{{1}, {0.6}}}, {{{1}, {0.3}}}, {1}, 0.2,
     {{0, 1}, {1, -1.6}, {2, 0.6}}, {{0, 1}, {1, -0.3}}, "arima111-fixed-se.csv", 1e-6},
    // predict() starts from the exact state of a diffuse start, whose
    // uncertainty after 144 months still moves its errors by 3.8e-6.
    {"airline model of the logarithms", "airpassengers.csv", 12, 0.0, {}, {{{1}, {0.4}}, {{12}, {0.6}}}, {1, 12}, 0.0,
     {{0, 1}, {1, -1}, {12, -1}, {13, 1}}, {{0, 1}, {1, -0.4}, {12, -0.6}, {13, 0.24}}, "airline-fixed-se.csv", 5e-6},
};

TEST_F(PsiWeightLimits, FixedUnivariateModelsMatchThePsiFormulaAndR) {
    for (const UnivariateCase& c : kUnivariate) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<double> y = foreColumn(c.series, 1);
        const bool logs = c.power == 0.0;
        if (logs)
            for (double& v : y) v = std::log(v);
        dataSet({"SERIES"}, static_cast<int>(y.size()), c.nper, 1949, 1);
        values(1, y);
        vxtest::setSeriesModel(1, c.left, c.right, c.differencing, c.power);
        MODTAB.ICONST = c.constant != 0.0 ? 1 : 0;
        MODTAB.CONST = c.constant;
        MODTAB.NPMOD = 0;
        forecastAll();

        const Areas a = areas(1);
        const std::vector<double> psi = psiWeights(poly(c.phi), poly(c.theta), kLeads);
        const std::vector<double> se = foreColumn(c.rFile, 1), psise = foreColumn(c.rFile, 2);
        const double sigma2 = foreColumn(c.rFile, 3)[0];
        // Both divide the same conditional residuals by the same count.
        EXPECT_NEAR(a.rvar[0] / sigma2, 1.0, 1e-9);
        double sum = 0;
        for (int h = 1; h <= kLeads; ++h) {
            const auto i = static_cast<std::size_t>(h - 1);
            sum += psi[i] * psi[i];
            EXPECT_NEAR(a.fvar[i] / (a.rvar[0] * sum), 1.0, 1e-9) << "lead " << h;
            const double unit = std::sqrt(a.fvar[i] / a.rvar[0]);
            EXPECT_NEAR(unit / (psise[i] / std::sqrt(sigma2)), 1.0, 1e-9) << "lead " << h;
            EXPECT_NEAR(unit / (se[i] / std::sqrt(sigma2)), 1.0, c.rTolerance) << "lead " << h;
            // The limits on the model's scale, back-transformed with the forecast.
            const double fc = logs ? std::log(forecast(h)) : forecast(h);
            const double half = outputCritical() * std::sqrt(a.fvar[i]);
            const auto back = [&](double v) { return logs ? std::exp(v) : v; };
            EXPECT_NEAR(a.flow[i] / back(fc - half), 1.0, 1e-12) << "lead " << h;
            EXPECT_NEAR(a.fupp[i] / back(fc + half), 1.0, 1e-12) << "lead " << h;
        }
        EXPECT_GT(a.fupp[kLeads - 1] - a.flow[kLeads - 1], a.fupp[0] - a.flow[0]);
    }
}

// A transfer function y = 0.8 x + a whose input is forecast by its own
// model: the output's variance adds the input's shocks through the
// response 0.8 times the input's psi weights.
struct InputCase {
    const char* name;
    std::vector<FactorSpec> inputLeft;  // the input's own model
    int inputDifferencing;              // its differencing, in its own model and in the equation
    double inputConstant;
    std::map<int, double> inputPhi;     // its left side multiplied out
};

const InputCase kInputs[] = {
    {"AR(1) input", {{{1}, {0.5}}}, 0, 1.0, {{0, 1}, {1, -0.5}}},
    // Differenced on both sides: the response stays 0.8 at every lag.
    {"random-walk input of a differenced equation", {}, 1, 0.0, {{0, 1}, {1, -1}}},
};

TEST_F(PsiWeightLimits, AStochasticInputAddsItsOwnShocksThroughTheResponse) {
    for (const InputCase& c : kInputs) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int nob = 60;
        std::vector<double> x(nob), y(nob);
        for (int t = 0; t < nob; ++t) {
            x[static_cast<std::size_t>(t)] = 2.0 + std::sin(0.7 * t) + 0.3 * std::cos(2.3 * t) + 0.02 * t;
            y[static_cast<std::size_t>(t)] = 0.8 * x[static_cast<std::size_t>(t)] + 0.4 * std::sin(1.9 * t);
        }
        dataSet({"DRIVER", "SALES"}, nob, 1, 2000, 0);
        values(1, x);
        values(2, y);
        const std::vector<int> diff = c.inputDifferencing ? std::vector<int>{1} : std::vector<int>{};
        vxtest::setSeriesModel(1, {}, {{{0}, {0.8}}}, diff);
        vxtest::setSeriesModel(2, {}, {}, diff);
        MODTAB.NPMOD = 0;
        INPMOD.NPWFAC(1, 1) = static_cast<int>(c.inputLeft.size());
        if (!c.inputLeft.empty()) {
            INPMOD.NPWCOF(1, 1) = 1;
            INPMOD.LPWLAG(1, 1) = c.inputLeft[0].lags[0];
            INPMOD.PWCOEF(1, 1) = c.inputLeft[0].coefs[0];
        }
        INPMOD.NPWDIF(1) = c.inputDifferencing;
        INPMOD.LPWDIF(1, 1) = 1;
        INPMOD.IPWCON(1) = c.inputConstant != 0.0 ? 1 : 0;
        INPMOD.PWCON(1) = c.inputConstant;
        INPMOD.PWLAM(1) = 1.0;
        forecastAll();

        const Areas a = areas(2);
        // The input's residual variance from its own model, recomputed.
        const std::vector<double> phi = poly(c.inputPhi);
        double ss = 0;
        for (int t = static_cast<int>(phi.size()); t <= nob; ++t) {
            double e = -c.inputConstant;
            for (std::size_t i = 0; i < phi.size(); ++i) e += phi[i] * x[static_cast<std::size_t>(t) - 1 - i];
            ss += e * e;
        }
        EXPECT_NEAR(a.rvar[0] / (ss / (nob - static_cast<int>(phi.size()) + 1)), 1.0, 1e-9);

        const std::vector<double> psiInput = psiWeights(phi, {1.0}, kLeads);
        const std::vector<double> psiOutput = psiWeights(c.inputDifferencing ? poly({{0, 1}, {1, -1}}) : poly({{0, 1}}),
                                                         {1.0}, kLeads);
        double own = 0, through = 0;
        for (int h = 1; h <= kLeads; ++h) {
            const auto i = static_cast<std::size_t>(h - 1);
            own += psiOutput[i] * psiOutput[i];
            // The equation's differencing of the input cancels the output's.
            const double v = 0.8 * psiInput[i];
            through += v * v;
            EXPECT_NEAR(a.fvar[i] / (a.rvar[1] * own + a.rvar[0] * through), 1.0, 1e-9) << "lead " << h;
            const double half = outputCritical() * std::sqrt(a.fvar[i]);
            EXPECT_NEAR(a.fupp[i] - forecast(h), half, 1e-9 * half) << "lead " << h;
            EXPECT_NEAR(forecast(h) - a.flow[i], half, 1e-9 * half) << "lead " << h;
        }
    }
}

TEST_F(PsiWeightLimits, WhiteNoiseKeepsOneVarianceAndNoLevelLeavesTheLimitsAtTheForecasts) {
    const struct {
        double level;
        bool limits;
    } cases[] = {{95.0, true}, {0.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        OPT.OPTREAL(opt::LEVEL_FORECAST) = c.level;
        dataSet({"SALES"}, 40, 1, 2000, 0);
        std::vector<double> y(40);
        for (int t = 0; t < 40; ++t) y[static_cast<std::size_t>(t)] = 10.0 + std::sin(1.3 * t);
        values(1, y);
        vxtest::setSeriesModel(1, {}, {}, {});
        MODTAB.ICONST = 1;
        MODTAB.CONST = 10.0;
        forecastAll();
        const Areas a = areas(1);
        for (int h = 1; h <= kLeads; ++h) {
            const auto i = static_cast<std::size_t>(h - 1);
            EXPECT_DOUBLE_EQ(forecast(h), 10.0);
            if (c.limits) {
                EXPECT_NEAR(a.fvar[i], a.rvar[0], 1e-12) << "lead " << h;
                EXPECT_NEAR(a.fupp[i] - 10.0, outputCritical() * std::sqrt(a.rvar[0]), 1e-12) << "lead " << h;
            } else {
                EXPECT_EQ(a.flow[i], forecast(h));
                EXPECT_EQ(a.fupp[i], forecast(h));
            }
        }
        std::ifstream multipliers("FOREMUL.TXT");
        double m = 0;
        int count = 0;
        while (multipliers >> m) {
            EXPECT_DOUBLE_EQ(m, 1.0);
            ++count;
        }
        EXPECT_EQ(count, kLeads);
    }
}

}  // namespace

namespace {

// With simulated limits on, the stage's limits are the simulated ones of
// SIPLIM.TXT; the psi-weight limits stay in REGLIM.TXT. Both describe the
// same spread, so the bands agree to the error of 1,000 replications.
TEST_F(PsiWeightLimits, SimulatedLimitsTakeThePlaceOfThePsiWeightLimits) {
    const UnivariateCase& c = kUnivariate[0];
    const std::vector<double> y = foreColumn(c.series, 1);
    dataSet({"SERIES"}, static_cast<int>(y.size()), c.nper, 1949, 1);
    values(1, y);
    vxtest::setSeriesModel(1, c.left, c.right, c.differencing, c.power);
    MODTAB.ICONST = 1;
    MODTAB.CONST = c.constant;
    MODTAB.NPMOD = 0;
    OPT.OPTINT(opt::SIMULATED_LIMITS) = 1;
    OPT.OPTREAL(opt::SEED) = 4711.0;
    ENT.simTrials = 1000;
    FIN.RSQEQ = 0.5;
    forecastAll();

    const Areas a = areas(1);
    std::ifstream siplim("SIPLIM.TXT"), reglim("REGLIM.TXT");
    for (int h = 1; h <= kLeads; ++h) {
        const auto i = static_cast<std::size_t>(h - 1);
        double low = 0, upp = 0, median = 0, fc = 0, least = 0, most = 0;
        ASSERT_TRUE(siplim >> low >> upp >> median >> fc >> least >> most) << "lead " << h;
        int lead = 0;
        double psiLow = 0, psiUpp = 0, psiFc = 0;
        ASSERT_TRUE(reglim >> lead >> psiLow >> psiUpp >> psiFc) << "lead " << h;
        EXPECT_NEAR(a.flow[i], low, 1e-9) << "lead " << h;
        EXPECT_NEAR(a.fupp[i], upp, 1e-9) << "lead " << h;
        EXPECT_NEAR(fc, forecast(h), 1e-9) << "lead " << h;
        EXPECT_NEAR((upp - low) / (psiUpp - psiLow), 1.0, 0.15) << "lead " << h;
    }
    EXPECT_GT(a.fupp[kLeads - 1] - a.flow[kLeads - 1], a.fupp[0] - a.flow[0]);
}

}  // namespace

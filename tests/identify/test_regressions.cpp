// The least-squares regression OLW against the certified values of the NIST
// StRD linear regression data sets (fixtures/regression/nist-strd), with
// the digits matched per data set recorded as test properties.
//
// The regression runs through the engine's non-linear least squares:
// forward-difference derivatives, at most 5 iterations, an improvement must
// exceed 1e-11 to be accepted, and normal equations inverted without
// pivoting. Its variance divides by the number of residuals, not by the
// residual degrees of freedom, so its standard errors are the certified
// ones times sqrt((n - p) / n).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/estnls.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/model_table.h"
#include "engine/identify/regressions.h"
#include "tests/identify/model_fixture.h"
#include "tests/identify/stats_reference.h"
#include "tests/support/request_stop.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// Certified values: parameter name -> estimate and standard deviation.
struct Certified {
    std::map<std::string, double> estimate, sd;
};

std::map<std::string, Certified> readCertified() {
    std::map<std::string, Certified> out;
    std::istringstream in(vxtest::readFile(vxtest::fixture("regression/nist-strd/certified.csv")));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string s; std::getline(fields, s, ',');) f.push_back(s);
        if (f.size() < 3) continue;
        out[f[0]].estimate[f[1]] = std::stod(f[2]);
        if (f.size() > 3 && !f[3].empty()) out[f[0]].sd[f[1]] = std::stod(f[3]);
    }
    return out;
}

struct DataSet {
    std::string name;
    std::vector<std::string> columns;  // regressors named in the data file
    int degree = 0;                    // or: powers 1..degree of column x
    double unit = 1;                   // x measured in this unit: coefficient k scales by unit^k
    double yUnit = 1;                  // y measured in this unit: every coefficient scales by 1/yUnit
};

// Output y and the regressors of a data set.
void loadSeries(const DataSet& d, std::vector<double>& y, std::vector<std::vector<double>>& xs) {
    const vxstats::ReferenceTable data("../regression/nist-strd/" + d.name + ".csv");
    y = data.column("y");
    for (double& v : y) v /= d.yUnit;
    xs.clear();
    for (const std::string& c : d.columns) xs.push_back(data.column(c));
    for (int p = 1; p <= d.degree; ++p) {
        std::vector<double> x = data.column("x");
        for (double& v : x) v = std::pow(v / d.unit, p);
        xs.push_back(x);
    }
}

// What OLW gave: estimates, standard errors, t-values, fit measures.
struct Regression {
    std::vector<double> b, se, t;
    double residSd = 0, rsq = 0;
    int n = 0;
};

// The series table holds the regressors as inputs and y as the output; the
// options are the control file's defaults.
Regression runOlw(const std::vector<double>& y, const std::vector<std::vector<double>>& xs) {
    const int k = static_cast<int>(xs.size());
    const int n = static_cast<int>(y.size());
    vxmodel::resetTables(k + 1, n);
    for (int i = 0; i < k; ++i) vxmodel::setSeries(i + 1, xs[static_cast<std::size_t>(i)]);
    vxmodel::setSeries(k + 1, y);
    MODTAB.XLAM(k + 1) = 1.0;
    OPT.OPTREAL(opt::SSQ_CHANGE) = 0.0;
    OPT.OPTREAL(opt::PARAM_CHANGE) = static_cast<double>(0.001f);
    OPT.OPTINT(opt::ITERATIONS) = 10;

    OLW();
    Regression r;
    r.n = n;
    const int np = k + 1;
    const StagePartitions p = stagePartitions();
    r.b.assign(p.b, p.b + np);
    r.se.assign(p.se, p.se + np);
    r.t.assign(p.Ascaled, p.Ascaled + np);
    double resvar = 0, sse = 0, serr = 0, var = 0, mean = 0, sst = 0;
    RSQCOM(n, np, resvar, sse, serr, var, mean, sst, SER.XVAL.column(MAX_SERIES + 1), y.data());
    r.residSd = std::sqrt(resvar);
    r.rsq = FIN.RSQEQ;
    return r;
}

// Fewest significant digits matched over the estimates, over the standard
// errors, and of the residual standard deviation and the R-squared.
struct Digits {
    double estimates = 17, errors = 17, residSd = 17, rsq = 17;
};
constexpr double kUnchecked = -99;  // a measure recorded only

Digits compare(const Regression& r, const Certified& c, double unit, double yUnit) {
    using vxstats::significantDigits;
    Digits d;
    const int np = static_cast<int>(r.b.size());
    const double dof = std::sqrt(static_cast<double>(r.n - np) / r.n);
    for (int k = 0; k < np; ++k) {
        const std::string name = "B" + std::to_string(k);
        const double scale = std::pow(unit, k) / yUnit;
        d.estimates = std::min(d.estimates, significantDigits(r.b[k], c.estimate.at(name) * scale));
        d.errors = std::min(d.errors, significantDigits(r.se[k], c.sd.at(name) * scale * dof));
    }
    d.residSd = significantDigits(r.residSd, c.estimate.at("resid_sd") / yUnit);
    d.rsq = significantDigits(r.rsq, c.estimate.at("r_squared"));
    return d;
}

std::string describe(const Digits& d) {
    char text[80];
    std::snprintf(text, sizeof text, "estimates %.1f, errors %.1f, resid sd %.1f, R2 %.1f", d.estimates, d.errors,
                  d.residSd, d.rsq);
    return text;
}

// One data set in one setting, with the digits it must keep matching: the
// digits measured when the case was written, rounded down.
struct NistCase {
    DataSet data;
    bool longRun;  // CONVERGE.ZMT allows 200 iterations with both criteria off
    Digits floor;
};

const std::vector<NistCase> kNistCases{
    // As the engine runs it: the estimation's own 5 iterations, the control file's default criteria.
    {{"norris", {"x"}}, false, {8.0, 10.5, 14.5, 15.0}},
    {{"pontius", {}, 2}, false, {kUnchecked, kUnchecked, kUnchecked, kUnchecked}},
    {{"pontius", {}, 2, 1e6}, false, {3.0, 6.5, 6.5, 13.0}},
    {{"longley", {"x1", "x2", "x3", "x4", "x5", "x6"}}, false, {kUnchecked, 0.0, 0.0, 1.5}},
    {{"wampler5", {}, 5}, false, {kUnchecked, 8.5, 10.0, 7.0}},
    // With 200 iterations: the limits of the method itself.
    {{"norris", {"x"}}, true, {8.0, 10.5, 14.5, 15.0}},
    {{"norris", {"x"}, 0, 1, 1e-3}, true, {12.5, 11.0, 14.0, 15.0}},
    {{"pontius", {}, 2, 1e6, 1e-4}, true, {11.0, 10.5, 13.5, 15.5}},
    {{"longley", {"x1", "x2", "x3", "x4", "x5", "x6"}}, true, {8.0, 8.0, 12.0, 14.0}},
    {{"wampler5", {}, 5}, true, {0.0, 7.0, 14.5, 13.5}},
};

std::string caseName(const NistCase& c) {
    std::string name = c.data.name;
    if (c.data.unit != 1) name += " (x in " + std::to_string(static_cast<long>(c.data.unit)) + ")";
    if (c.data.yUnit != 1) {
        char text[32];
        std::snprintf(text, sizeof text, " (y in %g)", c.data.yUnit);
        name += text;
    }
    return name + (c.longRun ? ", 200 iterations" : ", 5 iterations");
}

}  // namespace

// Digits matched per data set, recorded as "<case> digits" properties. The
// published Pontius set cannot be fitted at all: its B2 (-3.2e-15) lies below
// the estimation's zero threshold (1e-11), which resets it to 1e-4 whenever
// it comes near. The absolute threshold on an accepted improvement (1e-11)
// limits Norris and Pontius, whose sums of squares are small; the 5
// iterations limit Longley and Pontius.
TEST(Olw, NistDataSetsAgainstTheirCertifiedValues) {
    const std::map<std::string, Certified> certified = readCertified();
    vxtest::RunFolder folder;
    vxtest::writeFile(folder.file("CONVERGE.ZMT"), "200\n0\n0\n");
    for (const NistCase& c : kNistCases) {
        TRG.ITRIGGER(TRIG_CONVERGE) = c.longRun ? 1 : 0;
        std::vector<double> y;
        std::vector<std::vector<double>> xs;
        loadSeries(c.data, y, xs);
        const Regression r = runOlw(y, xs);
        const std::string name = caseName(c);
        ASSERT_EQ(IRETC, 0) << name;
        for (std::size_t k = 0; k < r.b.size(); ++k) {
            EXPECT_TRUE(std::isfinite(r.b[k]) && std::isfinite(r.se[k])) << name << " B" << k;
            EXPECT_DOUBLE_EQ(r.t[k], std::fabs(r.b[k] / r.se[k])) << name << " B" << k;
        }
        const Digits d = compare(r, certified.at(c.data.name), c.data.unit, c.data.yUnit);
        ::testing::Test::RecordProperty(name + " digits", describe(d));
        EXPECT_GE(d.estimates, c.floor.estimates) << name << ": " << describe(d);
        EXPECT_GE(d.errors, c.floor.errors) << name << ": " << describe(d);
        EXPECT_GE(d.residSd, c.floor.residSd) << name << ": " << describe(d);
        EXPECT_GE(d.rsq, c.floor.rsq) << name << ": " << describe(d);
    }
    TRG.ITRIGGER(TRIG_CONVERGE) = 0;
}

TEST(Olw, StoresEstimatesInTheModelAndKeepsTheIterationLimit) {
    std::vector<double> y;
    std::vector<std::vector<double>> xs;
    loadSeries({"norris", {"x"}}, y, xs);
    OPT.OPTINT(opt::ESTIMATION) = 0;
    const Regression r = runOlw(y, xs);
    ASSERT_EQ(IRETC, 0);
    EXPECT_EQ(OPT.OPTINT(opt::ITERATIONS), 10);
    EXPECT_EQ(OPT.OPTINT(opt::ESTIMATION), 1);
    EXPECT_DOUBLE_EQ(MODTAB.CONST, r.b[0]);
    EXPECT_DOUBLE_EQ(MODTAB.COEF(1, 1), r.b[1]);
    EXPECT_DOUBLE_EQ(MODTAB.CONSTSE, r.se[0]);
    EXPECT_DOUBLE_EQ(MODTAB.COEFSE(1, 1), r.se[1]);
}

TEST(Olw, InputEqualToTheOutputFitsACoefficientOfOne) {
    std::vector<double> x(30);
    for (int t = 0; t < 30; ++t) x[static_cast<std::size_t>(t)] = 5.0 * std::sin(0.7 * t) + t;
    const Regression r = runOlw(x, {x});
    ASSERT_EQ(IRETC, 0);
    EXPECT_NEAR(r.b[1], 1.0, 1e-9);
    EXPECT_NEAR(r.b[0], 0.0, 1e-8);
    for (int k = 0; k < 2; ++k) EXPECT_DOUBLE_EQ(r.t[k], std::fabs(r.b[k] / r.se[k])) << k;
}

TEST(Olw, StopRequestAndValuesThatAreNoNumbersEndWithTheirCodes) {
    std::vector<double> x(20), y(20);
    for (int t = 0; t < 20; ++t) {
        x[static_cast<std::size_t>(t)] = t;
        y[static_cast<std::size_t>(t)] = 3.0 + 2.0 * t + std::cos(1.3 * t);
    }
    {
        vxtest::RunFolder folder;
        vxtest::requestStop(folder.file("KILLFREE.ZMT"), "");
        runOlw(y, {x});
        EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
    }
    y[7] = std::nan("");
    const Regression r = runOlw(y, {x});
    EXPECT_EQ(IRETC, RC_VALUE_NOT_NUMBER);
    for (double b : r.b) EXPECT_FALSE(std::isnan(b));
    IRETC = 0;
}

/*
 * Loads reference series from CSV into the shared tables SER and MODTAB, sets up a model as series
 * 1 and runs one least-squares call on it. Data passes between the functions through those tables
 * and the stage's work partitions, not through arguments. So a model function has to run before
 * estimate, and parameters and standardErrors read what that call left behind. The two start
 * functions work from the CSV files instead, whatever the tables hold.
 */
#include "tests/identify/estimation_fixture.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/correlations.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/estnls.h"
#include "engine/identify/estpsv.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/work_space.h"
#include "tests/identify/model_fixture.h"
#include "tests/identify/stats_reference.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace vxest {

namespace {

// The carriage return has to go first, or the cut would take it in place of the closing quote:
// "ar1" followed by \r would keep its last quote mark.
std::string unquote(std::string s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    if (s.size() >= 2 && s.front() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// Sample autocovariances of x at lags 0..nlags.
std::vector<double> autocovariances(const std::vector<double>& x, int nlags) {
    const int n = static_cast<int>(x.size());
    double mean = 0, ss = 0, var = 0;
    SSVAR(x.data(), 1, n, n - 1, mean, ss, var);
    std::vector<double> v(static_cast<std::size_t>(nlags + 1));
    // SSVAR runs first because its mean and variance are inputs here. The count is nlags + 1 since
    // lag 0 takes the first slot.
    SSCCOR(CORR_AUTOCOV, x.data(), nullptr, n, nlags + 1, mean, var, 0.0, 0.0, v.data(), nullptr);
    return v;
}

}  // namespace

std::vector<double> column(const std::string& file, const std::string& name) {
    // ReferenceTable looks under stats/, so the leading ../ steps across to the sibling folder.
    // The result is a copy, which outlives the temporary table.
    return vxstats::ReferenceTable("../estimation/" + file).column(name);
}

std::map<std::string, double> rEstimates(const std::string& file, const std::string& field) {
    std::ifstream in(vxtest::fixture("estimation/" + file));
    if (!in) throw std::runtime_error("missing fixture " + file);
    std::string line;
    // The header is dropped unread; the columns are taken by position.
    std::getline(in, line);
    std::map<std::string, double> out;
    while (std::getline(in, line)) {
        std::stringstream s(line);
        std::string parameter, estimate, se;
        std::getline(s, parameter, ',');
        std::getline(s, estimate, ',');
        std::getline(s, se, ',');
        const std::string value = unquote(field == "se" ? se : estimate);
        // A parameter marked NA gets no entry in the map, so callers must allow for a missing key.
        if (value != "NA") out[unquote(parameter)] = std::stod(value);
    }
    return out;
}

void airlineModel(double theta, double seasonalTheta) {
    std::vector<double> y = column("airpassengers.csv", "value");
    for (double& v : y) v = std::log(v);
    vxmodel::resetTables(1, static_cast<int>(y.size()));
    vxmodel::setSeries(1, y);
    // No left factors, and two right factors of one coefficient each, so the product term at lag
    // 13 is implied and not stored. This has to follow resetTables, which clears the model table.
    vxmodel::setModel(1, {}, {{{1}, {theta}}, {{12}, {seasonalTheta}}}, {1, 12});
    MODTAB.ICONST = 0;
    SER.NPER = 12;
    commitValues();
}

void ar2Model(double phi1, double phi2, double constant) {
    const std::vector<double> y = column("ar2.csv", "value");
    vxmodel::resetTables(1, static_cast<int>(y.size()));
    vxmodel::setSeries(1, y);
    // One factor holding two lags, not two factors: the operator is 1 - phi1 B - phi2 B^2 and not
    // a product.
    vxmodel::setModel(1, {{{1, 2}, {phi1, phi2}}}, {});
    MODTAB.ICONST = 1;
    MODTAB.CONST = constant;
    SER.NPER = 1;
    commitValues();
}

void commitValues() {
    copyValuesToRaw();
    for (int i = 1; i <= SER.NSERIE; ++i) MODTAB.XLAM(i) = 1.0;
}

std::vector<double> airlineStart() {
    const std::vector<double> y = column("airpassengers.csv", "value");
    std::vector<double> z;
    // Multiplying out (1-B)(1-B^12) reaches back 13 values, hence the start at index 13; 144
    // observations leave 131 differences.
    for (std::size_t t = 13; t < y.size(); ++t)
        z.push_back(std::log(y[t]) - std::log(y[t - 1]) - std::log(y[t - 12]) + std::log(y[t - 13]));
    // The two moving-average factors multiply to a term at lag 1 + 12 = 13, the last lag at which
    // the model's autocovariance can differ from zero.
    const std::vector<double> v = autocovariances(z, 13);
    const int nfac[2] = {0, 2}, ncoef[2] = {1, 1}, lags[2] = {1, 12};
    std::vector<double> est(2);
    int fail = 0;
    ESTPSV(MOMENTS_NOISE, v.data(), static_cast<int>(v.size()), nfac, ncoef, lags, est.data(), fail);
    if (fail != 0) throw std::runtime_error("no moment estimates of the airline model");
    return est;
}

std::vector<double> ar2Start() {
    const std::vector<double> v = autocovariances(column("ar2.csv", "value"), 2);
    // Here the single factor is on the left with both lags, so ncoef needs one entry, where the
    // airline form has two.
    const int nfac[2] = {1, 0}, ncoef[1] = {2}, lags[2] = {1, 2};
    std::vector<double> est(2);
    int fail = 0;
    ESTPSV(MOMENTS_NOISE, v.data(), static_cast<int>(v.size()), nfac, ncoef, lags, est.data(), fail);
    if (fail != 0) throw std::runtime_error("no moment estimates of the AR(2) model");
    return est;
}

NlsCall estimate(int final, double crit1, double crit2) {
    NlsCall c;
    const StagePartitions ws = stagePartitions();
    double* resid = SER.XVAL.column(RESIDUAL_COLUMN);
    int nres = 0;
    // Cleared so that the check after EFFIT sees this call's code and not one left by earlier
    // work.
    IRETC = 0;
    EFFIT(2, ws.b, nullptr, SER.NSERIE, resid, nres, c.np);
    if (IRETC != 0) {
        // On this path ESTNLS has not run, so sse and var keep their zeros and the standard errors
        // are not from this call.
        c.iretc = IRETC;
        return c;
    }
    // The residuals sit at the end of the column: with 144 observations and 131 residuals, first
    // is 14, stored at resid[13]. Their sum of squares is handed to ESTNLS as its input.
    const int first = SER.NOB - nres + 1;
    for (int t = first; t <= SER.NOB; ++t) c.sse += resid[t - 1] * resid[t - 1];
    ESTNLS(final, crit1, crit2, c.maxit, SER.NOB, SER.NSERIE, c.np, first, resid, c.sse, c.var, ws.b, ws.se,
           ws.Ascaled, ws.A, ws.s, ws.g, ws.h, ws.D, SER.XVAL.column(WEIGHT_COLUMN), 0, c.estimable, 0, 0, 0, 0);
    c.iretc = IRETC;
    return c;
}

std::vector<double> parameters(int np) {
    // Copied out of the shared partition, so a later estimate cannot change a vector already
    // returned. np is the count in NlsCall.
    const double* b = stagePartitions().b;
    return {b, b + np};
}

std::vector<double> standardErrors(int np) {
    const double* se = stagePartitions().se;
    return {se, se + np};
}

}  // namespace vxest

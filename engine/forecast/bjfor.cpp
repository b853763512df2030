#include "engine/forecast/bjfor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/forecast/forecast_rules.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/adjusted_series.h"
#include "engine/forecast/constant_error.h"
#include "engine/forecast/parameter_error.h"
#include "engine/forecast/persistence_bias.h"
#include "engine/data/day_of_month.h"
#include "engine/data/month_dummies.h"
#include "engine/forecast/forecast_history.h"
#include "engine/forecast/forecast_table.h"
#include "engine/forecast/forecast_variance.h"
#include "engine/forecast/future_events.h"
#include "engine/forecast/intervention_readings.h"
#include "engine/forecast/level_spread.h"
#include "engine/forecast/limits_heading.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/msfili.h"
#include "engine/forecast/retained_actuals.h"
#include "engine/forecast/search_degrees.h"
#include "engine/forecast/simulated_limits.h"
#include "engine/forecast/stored_input_forecasts.h"
#include "engine/forecast/weight_listings.h"
#include "engine/forecast/wrfore.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/moments.h"
#include "engine/identify/polynomials.h"
#include "engine/identify/work_space.h"
#include "engine/identify/working_equation.h"
#include "engine/model/final_stage.h"
#include "engine/model/later_stages.h"
#include "engine/model/unit_circle_repair.h"
#include "engine/model/variance_change.h"

namespace tamberly {

FinalWeightsArea FWT;
ForecastStageArea FST;

namespace {

constexpr int RESID_COL = MAX_SERIES + 1;
constexpr int PRINT_FORECASTING = 4;  // print mode of the model statistics block

// The working equation of an input's own model, kept apart from WEQ.
WorkingEquation inputEquation;

double* column(double* table, int k) {
    return table + static_cast<std::ptrdiff_t>(k - 1) * WEIGHT_ROWS;
}
double* xcol(int k) {
    return &SER.XVAL(1, static_cast<std::size_t>(k));
}
const double* eqcol(const WorkingEquation& eq, int k) {
    return &eq.EQPOLY(1, static_cast<std::size_t>(k));
}
int eqlen(const WorkingEquation& eq, int k) {
    return eq.NEQPOL(static_cast<std::size_t>(k));
}
bool transformed(double lambda) {
    return std::fabs(lambda - 1.0) >= 0.0001;
}

// out(1..n) = num / den; the numerator copied when den is the constant 1.
void divide(const double* den, int nden, const double* num, int nnum, int n, double* out) {
    std::fill(out, out + n, 0.0);
    if (nden <= 1)
        std::copy(num, num + std::min(nnum, n), out);
    else
        RMPDIV(den, nden, num, nnum, n, out);
}

// Length of a polynomial without its trailing zero terms (at least 1).
int significant(const double* p, int n) {
    while (n > 1 && p[n - 1] == 0.0) --n;
    return n;
}

// Uncentred variance of residuals res(first..last) with divisor n less the
// parameters charged; 0 when no degree of freedom is left.
double residualVariance(const double* res, int first, int last, double parameters) {
    const int n = last - first + 1;
    if (n - parameters < 1) return 0.0;
    double mean = 0, ss = 0, var = 0;
    SSVAR(res + first - 1, 0, n, n, mean, ss, var);
    return var != 0.0 ? ss / (n - parameters) : 0.0;  // 0 after a huge value, as SSVAR leaves it
}

// The first period of each variance regime of the output's residuals, in
// order: 1, then the change points the variance test kept.
std::vector<int> varianceRegimes() {
    std::vector<int> starts{1};
    if (VCH.IGLS == 1)
        for (int k = 1; k <= std::min(VCH.NVCHG, MAX_VARIANCE_CHANGES); ++k)
            starts.push_back(std::abs(VCH.IVCHG(static_cast<std::size_t>(k))));
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// The output's residuals 1..NOB in the variance regime of its forecasts:
// each earlier regime's residuals (from first on) scaled to the root mean
// square of the last one's.
std::vector<double> regimeResiduals(int first) {
    const double* e = xcol(RESID_COL);
    std::vector<double> r(e, e + SER.NOB);
    const std::vector<int> starts = varianceRegimes();
    const auto rms = [&](int from, int to) {
        double ss = 0;
        int n = 0;
        for (int t = std::max(from, first); t <= to; ++t, ++n) ss += e[t - 1] * e[t - 1];
        return n > 0 ? std::sqrt(ss / n) : 0.0;
    };
    const double last = rms(starts.back(), SER.NOB);
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        const double own = rms(starts[k], starts[k + 1] - 1);
        if (own > 0 && last > 0)
            for (int t = starts[k]; t < starts[k + 1]; ++t) r[static_cast<std::size_t>(t - 1)] *= last / own;
    }
    return r;
}

// Rounds half away from zero.
double nearest(double v) {
    return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
}

// The stage's conversions of forecasts and limits in the untransformed metric.
void integerForecasts(double* fc, double* flow, double* fupp, int nf) {
    if (!forecastsRounded()) return;
    for (int h = 0; h < nf; ++h) {
        fc[h] = nearest(fc[h]);
        if (flow[h] > 0) flow[h] = std::floor(flow[h] + 0.5);
        if (fupp[h] > 0) fupp[h] = std::floor(fupp[h] + 0.5);
    }
}

// The forecasts carry psi-weight limits unless they are made by the
// intermittent-demand method or the confidence option is 0.
bool psiWeightLimits() {
    return FIN.INTDEM != 1 && FST.NOLIM == 0;
}

void positiveForecasts(double* fc, double* flow, int nf) {
    if (OPT.OPTINT(opt::POSITIVE_FORECASTS) != 1 || TRG.ITRIGGER(TRIG_PALONEX) == 1) return;
    for (int h = 0; h < nf; ++h) {
        fc[h] = std::max(fc[h], 0.0);
        flow[h] = std::max(flow[h], 0.0);
    }
}

// The positive-value conversion of the model pass: negative forecasts
// become 0, unless PALONEX.ZMT keeps those of a transfer-function model.
void positiveModelForecasts(double* fc, bool univariate, int nf) {
    if (OPT.OPTINT(opt::POSITIVE_FORECASTS) != 1) return;
    if (!univariate && TRG.ITRIGGER(TRIG_PALONEX) == 1) return;
    for (int h = 0; h < nf; ++h) fc[h] = std::max(fc[h], 0.0);
}

// Under the same option a lower limit never falls below 0.
void positiveModelLimits(double* flow, int nf) {
    if (OPT.OPTINT(opt::POSITIVE_FORECASTS) != 1) return;
    for (int h = 0; h < nf; ++h) flow[h] = std::max(flow[h], 0.0);
}

// An interval model spreads its pulses' effect over the forecasts: the mean
// effect of the detected pulse inputs is added to every forecast.
void addAveragePulseEffect(double* fc, int nf) {
    if (SER.SERNAM(1).rfind("INTERVAL", 0) != 0 || TRG.ITRIGGER(TRIG_NOPULADJ) == 1) return;
    double c = 0;
    for (int k = 1; k < SER.NSERIE; ++k)
        if (SER.SERNAM(static_cast<std::size_t>(k)).rfind("I~P", 0) == 0)
            c += MODTAB.COEF(1, static_cast<std::size_t>(k)) / SER.NOB;
    std::string line = " A CONSTANT WAS ADDED TO REFLECT THE AVERAGE EFFECT OF PULSES=";
    text::putAt(line, 63, numberField(c, 10, 3), 10);
    io::writeLine(FSV.LUOUT, "");
    io::writeLine(FSV.LUOUT, line);
    io::writeLine(FSV.LUOUT, "");
    for (int h = 0; h < nf; ++h) fc[h] += c;
}

// With estimation off the stage reports the fit: the fitted values, the
// fitted-values file and the model statistics block.
void reportFitWithoutEstimation() {
    if (OPT.OPTINT(opt::ESTIMATION) == 1) return;
    const int n = SER.NSERIE, nob = SER.NOB, nres = nob - FST.NRLOST;
    const double* y = xcol(n);
    const double* res = xcol(RESID_COL);
    for (int i = 1; i <= nob; ++i) FNS.FITV(static_cast<std::size_t>(i)) = y[i - 1] - res[i - 1];
    FITTY(3, nres, transformed(MODTAB.XLAM(static_cast<std::size_t>(n))) ? 2 : 1);
    PRTEH(1, 0, n, nres, nob, MODTAB.NPMOD, res, y, FST.NRLOST + 1, PRINT_FORECASTING);
}

// Forecasts of a stochastic input from its own model from the origin; its
// weight columns at the first origin only (a later one would multiply its
// PSIWT column by the input's model again).
void forecastInput(int k, int nf, double* piwt, double* psiwt, double* rvar, bool weights) {
    const auto ks = static_cast<std::size_t>(k);
    if (std::fabs(MODTAB.XLAM(ks) - INPMOD.PWLAM(ks)) > 0.01) {
        IRETC = RC_INPUT_TRANSFORM;
        return;
    }
    int np = 0;
    MSEXPM(0, 0, nullptr, nullptr, 1, 1, inputModel(k), np, inputEquation, 501);
    if (IRETC != 0) return;
    const WorkingEquation& e = inputEquation;
    const int nob = SER.NOB, orig = FST.ORIG, ntot = FST.NTOT;
    const int nlost = e.NSTART;

    // Psi weights of the input's model, and the input's share of the output's psi weights.
    if (weights) {
        const double* thetak = eqcol(e, 1);
        const int ntheta = significant(thetak, eqlen(e, 1));
        divide(&e.EQLEFT(1), e.NEQLFT, thetak, ntheta, ntot, column(piwt, k));
        IRETC = 0;
        std::vector<double> product(static_cast<std::size_t>(ntot));
        int nprod = 0;
        const int npsi = significant(column(psiwt, k), ntot);
        RMPMLT(column(psiwt, k), npsi, thetak, ntheta, ntot, product.data(), nprod);
        divide(&e.EQLEFT(1), e.NEQLFT, product.data(), nprod, ntot, column(psiwt, k));
        IRETC = 0;
    }

    double* x = xcol(k);
    const double c = INPMOD.IPWCON(ks) == 1 ? INPMOD.PWCON(ks) : 0.0;
    if (nob > nlost) {
        MSFILT(1, 1, nlost + 1, orig + nf, orig, e, c, x, XVAL_ROWS, xcol(RESID_COL));
        if (IRETC != 0) return;
    } else {
        for (int j = 1; j <= nf; ++j) x[orig + j - 1] = x[orig + j - 1 - SER.NPER];
    }

    // A season position whose value never changed keeps that value.
    const int nper = SER.NPER;
    if (nper >= 1 && 3 * nper < nob)
        for (int t = orig + 1; t <= orig + nf; ++t) {
            const int s = t % nper == 0 ? nper : t % nper;
            bool constant = true;
            for (int u = s + nper; u <= t - nper && constant; u += nper)
                constant = std::fabs(x[u - 1] - x[s - 1]) <= 1e-5;
            if (constant) x[t - 1] = x[s - 1];
        }
    rvar[k - 1] = residualVariance(xcol(RESID_COL), nlost + 1, orig, MODTAB.NPMOD);
}

// Expanded weight tables of the full equation before the origin pass.
void weightTables(double* piwt, double* psiwt) {
    const int n = SER.NSERIE, ntot = FST.NTOT;  // NOB + NF
    const double* phi = &WEQ.EQLEFT(1);
    const int nphi = WEQ.NEQLFT;
    const double* theta = eqcol(WEQ, n);
    const int ntheta = eqlen(WEQ, n);
    for (int k = 1; k < n; ++k) {
        divide(theta, ntheta, eqcol(WEQ, k), eqlen(WEQ, k), ntot, column(piwt, k));
        // The input's column holds its differencing already: the output's
        // response to the input, which its own model's weights multiply later.
        divide(phi, nphi, eqcol(WEQ, k), eqlen(WEQ, k), ntot, column(psiwt, k));
        if (IRETC != 0) return;
    }
    divide(theta, ntheta, phi, nphi, ntot, column(piwt, n));
    if (IRETC != 0) return;
    // Only the psi weights of a univariate model run to the whole table: pi
    // weights of a noise model that is not invertible grow geometrically and
    // overflow long before 10600 lags, and so do the psi weights of an
    // explosive AR estimate of a starting model kept as given.
    if (n == 1 && !explosiveAutoregression()) FST.NTOT = WEIGHT_ROWS;
    divide(phi, nphi, theta, ntheta, FST.NTOT, column(psiwt, n));
}

// The equation's weight representation for the light model.
void keepWeights() {
    const int n = SER.NSERIE;
    FWT.NPIW = std::max(WEQ.NEQLFT, 1);
    std::copy(&WEQ.EQLEFT(1), &WEQ.EQLEFT(1) + FWT.NPIW, FWT.PIWT.begin());
    for (int j = 1; j <= n; ++j) {
        FWT.NTFW(static_cast<std::size_t>(j)) = eqlen(WEQ, j);
        std::copy(eqcol(WEQ, j), eqcol(WEQ, j) + eqlen(WEQ, j), &FWT.tfwt(1, j));
    }
}

// The stage's work arrays, as the driver laid them out.
struct StageArrays {
    double *ract, *piwt, *psiwt, *rvar, *fvar, *flow, *fupp;
    double* ractcol(int k) const {
        return ract + static_cast<std::ptrdiff_t>(k - 1) * ENT.NF;
    }
};

// In series k's metric (mode 1) or back from it (mode 2); false when a
// value cannot be transformed.
bool outputMetricOf(int k, double* v, int n, int mode) {
    double companion = 0;
    MSDATR(v, n, MODTAB.XLAM(static_cast<std::size_t>(k)), companion, mode);
    return mode != -1;
}

bool outputMetric(double* v, int n, int mode) {
    return outputMetricOf(SER.NSERIE, v, n, mode);
}

// Both limits back to the output's own scale, or neither.
bool backTransformLimits(const StageArrays& a, int nf) {
    std::vector<double> low(a.flow, a.flow + nf), upp(a.fupp, a.fupp + nf);
    if (!outputMetric(low.data(), nf, 2) || !outputMetric(upp.data(), nf, 2)) return false;
    std::copy(low.begin(), low.end(), a.flow);
    std::copy(upp.begin(), upp.end(), a.fupp);
    return true;
}

// The first origin's results, which the driver writes and plots: put back
// once the later origins are done.
class FirstOrigin {
public:
    void save(const StageArrays& a) {
        const int nf = ENT.NF, n = SER.NSERIE;
        rows_.clear();
        for (int c : columns()) rows_.insert(rows_.end(), xcol(c) + SER.NOB, xcol(c) + XVAL_ROWS);
        flow_.assign(a.flow, a.flow + nf);
        fupp_.assign(a.fupp, a.fupp + nf);
        fvar_.assign(a.fvar, a.fvar + nf);
        ract_.assign(a.ract, a.ract + static_cast<std::ptrdiff_t>(nf) * n);
        rvar_.assign(a.rvar, a.rvar + n);
    }
    void restore(const StageArrays& a) const {
        auto at = rows_.begin();
        for (int c : columns()) {
            std::copy(at, at + (XVAL_ROWS - SER.NOB), xcol(c) + SER.NOB);
            at += XVAL_ROWS - SER.NOB;
        }
        std::copy(flow_.begin(), flow_.end(), a.flow);
        std::copy(fupp_.begin(), fupp_.end(), a.fupp);
        std::copy(fvar_.begin(), fvar_.end(), a.fvar);
        std::copy(ract_.begin(), ract_.end(), a.ract);
        std::copy(rvar_.begin(), rvar_.end(), a.rvar);
    }

private:
    // The rows after the observations of every series and of the residuals.
    static std::vector<int> columns() {
        std::vector<int> c;
        for (int k = 1; k <= SER.NSERIE; ++k) c.push_back(k);
        c.push_back(RESID_COL);
        return c;
    }
    std::vector<double> rows_, flow_, fupp_, fvar_, ract_, rvar_;
};

// The simulated limits of the output's forecasts fc, as the recursion left
// them on the model's scale; empty when the output is not simulated.
struct SimulatedLimits {
    std::vector<double> low, upp;
};

// The detected interventions' weights by period, on the model's scale.
struct DetectedInterventions {
    std::vector<double> pulse, shift, seasonal;
};

DetectedInterventions detectedInterventions(int n) {
    return {interventionWeights(WEQ, n, "I~P"), interventionWeights(WEQ, n, "I~L"), interventionWeights(WEQ, n, "I~S")};
}

// The first period whose equation is complete: the residual pool the
// simulation draws from, and the level spread is estimated on, begin there.
int poolStart() {
    return std::max(WEQ.NEQLFT, FST.NRLOST + 1);
}

// The level-spread factors of the output's forecast variance (level_spread.h),
// for an output on its own scale with a single variance regime and no
// stochastic input; none otherwise. The chosen power goes to `power`.
std::vector<double> outputLevelSpread(const double* psi, const double* fc, double& power) {
    const int n = SER.NSERIE;
    power = 0.0;
    if (transformed(MODTAB.XLAM(static_cast<std::size_t>(n))) || varianceRegimes().size() > 1) return {};
    for (int k = 1; k < n; ++k)
        if (SER.ITYP(static_cast<std::size_t>(k)) == TYPE_PROJECTED) return {};
    return levelSpreadFactors(xcol(n), xcol(RESID_COL), poolStart(), std::min(FST.ORIG, SER.NOB), psi, fc, ENT.NF,
                              &power);
}

SimulatedLimits simulateOutput(int n, int nf, const double* fc, const double* psi, const double* res, int regime,
                               const ParameterError& error, const DetectedInterventions& detected,
                               const std::vector<double>& spread) {
    SimulatedLimits s;
    std::vector<std::vector<double>> weights;
    for (int k = 1; k < n; ++k) weights.emplace_back(eqcol(WEQ, k), eqcol(WEQ, k) + eqlen(WEQ, k));
    if (subRun() || !psiWeightLimits() || !simulationEligible(n, nf, weights)) return s;
    s.low.assign(static_cast<std::size_t>(nf), 0.0);
    s.upp.assign(static_cast<std::size_t>(nf), 0.0);
    SIMCAST(FST.ORIG, nf, fc, psi, res, poolStart(), detected.pulse, s.low.data(), s.upp.data(), regime, error,
            detected.shift, detected.seasonal, spread);
    if (OPT.OPTINT(opt::SIMULATED_LIMITS) != 1) s = {};
    return s;
}

// The critical value of the output's limits: Student's t for the degrees of
// freedom of its residual variance, that of the last variance regime (the
// normal value when the confidence option gives no limits).
double estimatedCritical() {
    const double z = OPT.OPTREAL(opt::CRIT_FORECAST);
    if (std::fabs(z) <= 1e-6) return z;
    const int n = SER.NOB - FST.NRLOST, own = SER.NOB - std::max(varianceRegimes().back(), FST.NRLOST + 1) + 1;
    return limitCritical(n > 0 ? own - static_cast<int>(chargedParameters(n) * own / n) : 1);
}

// Limits of the output's forecasts fc from the psi weights of every series
// of the equation: the variances summed afresh for each origin; simulated
// limits, where there are any, in their place. With a negative power the
// order of the limits turns over on the way back. True when simulated
// limits stand that are not the psi weights' own.
bool outputLimits(const StageArrays& a, const double* fc, const SimulatedLimits& simulated,
                  const ParameterError& error, const DetectedInterventions& detected,
                  const std::vector<double>& spread) {
    const int n = SER.NSERIE, nf = ENT.NF;
    std::fill(a.fvar, a.fvar + nf, 0.0);
    if (!psiWeightLimits()) {
        std::copy(fc, fc + nf, a.flow);
        std::copy(fc, fc + nf, a.fupp);
        return false;
    }
    // An output the transform alone kept from the simulation meets the
    // future events its paths would have drawn, on the model's scale.
    const FutureEvents events =
        SIM.eventsWithoutPaths ? futureEvents(detected.pulse, detected.shift, detected.seasonal, poolStart(), FST.ORIG)
                               : FutureEvents{};
    const double* psi = column(a.psiwt, n);
    // The sums start from the variance the error of the estimates brings,
    // that of the psi weights at the future shocks' variance, and the events'.
    for (int h = 1; h <= nf; ++h)
        a.fvar[h - 1] = error.variance(h) + leadSpread(spread, h) * a.rvar[n - 1] * error.weightVariance(h) +
                        futureEventVariance(events, psi, h, SER.NPER);
    SSFVAR(n, a.psiwt, WEIGHT_ROWS, nf, a.rvar, &SER.ITYP(1), estimatedCritical(), fc, a.fvar, a.flow, a.fupp, spread);
    const bool departs = !simulated.low.empty() && simulationDeparts(simulated.low, simulated.upp, a.flow, a.fupp, nf);
    if (!simulated.low.empty()) {
        std::copy(simulated.low.begin(), simulated.low.end(), a.flow);
        std::copy(simulated.upp.begin(), simulated.upp.end(), a.fupp);
    }
    if (MODTAB.XLAM(static_cast<std::size_t>(n)) < -0.0001)
        for (int h = 0; h < nf; ++h) std::swap(a.flow[h], a.fupp[h]);
    return departs;
}

// One forecast table of series k on the report.
void printTable(int k, double* fc, double* flow, double* fupp, std::vector<double> act, int kind, int sumok,
                double totvar, int nolimf) {
    ForecastTable t;
    t.kind = kind;
    t.orig = FST.ORIG;
    t.nf = ENT.NF;
    t.fc = fc;
    t.flow = flow;
    t.fupp = fupp;
    t.nact = static_cast<int>(act.size());
    t.act = act.data();
    t.confi = FST.CONFI;
    t.crit = OPT.OPTREAL(opt::CRIT_FORECAST);
    t.sumok = sumok;
    t.totvar = totvar;
    t.ityps = SER.ITYP(static_cast<std::size_t>(k));
    t.iser = k;
    t.nser = SER.NSERIE;
    t.nolimf = nolimf;
    PRTFT(t, FST.SABSF, FST.SABSA);
}

// The output's forecast table in its own metric, under the heading that
// says what its limits are. The variance of the total comes from the
// output's psi weights while the forecasts are those of the model's scale.
void printOutputTable(const StageArrays& a, double* fc, std::vector<double> act, int kind, const LimitsKind& limits) {
    if (FSV.LUOUT == 0) return;
    const int n = SER.NSERIE, nf = ENT.NF;
    const int sumok = kind == 4 ? 1 : 0;
    double totvar = 0;
    const double* psi = column(a.psiwt, n);
    if (sumok == 1 && std::any_of(psi + 1, psi + nf, [](double w) { return w != 0.0; }))
        SSAVAR(nf, a.fvar, psi, totvar);
    if (psiWeightLimits())
        for (const std::string& line : limitsHeading(limits)) io::writeLine(FSV.LUOUT, line);
    printTable(n, fc, a.flow, a.fupp, std::move(act), kind, sumok, totvar, psiWeightLimits() ? 0 : 1);
}

// The output's forecasts from this origin against the actuals that came
// after it; the naive forecast repeats the value at the origin.
void printHistory(const double* fc, const double* act, int nact) {
    const int n = SER.NSERIE;
    double last = fc[0];
    if (FST.ORIG >= 1 && FST.ORIG <= SER.NOB)
        last = rawOutput(FST.ORIG);
    else if (!FST.PASSES.empty() && !FST.PASSES.back().ACT.empty())
        last = FST.PASSES.back().ACT.front();
    const std::vector<double> naive(static_cast<std::size_t>(std::max(nact, 0)), last);
    PRTFH(1, 0, n, n, ENT.NF, nact, 0, fc, act, naive.data());
}

bool reportedInput(const std::string& name) {
    return name.rfind("I~", 0) != 0 && name.rfind("FIXED_", 0) != 0;
}

void printPredictorLines(int k) {
    io::writeLine(FSV.LUOUT, "            ***** THIS IS A PREDICTOR SERIES MODEL *****");
    io::writeLine(FSV.LUOUT, "                  INPUT SERIES NAME IS : " + text::trimRight(SER.SERNAM(static_cast<std::size_t>(k))));
}

void printInputHeader(int k) {
    io::writeLine(FSV.LUOUT, "");
    printPredictorLines(k);
    PRTFH(2, 0, SER.NSERIE, k, ENT.NF, 0, 0, nullptr, nullptr, nullptr);
    io::writeLine(FSV.LUOUT, " SERIES NAME IS : " + text::trimRight(SER.SERNAM(static_cast<std::size_t>(k))));
}

void printBlankPair() {
    io::writeLine(FSV.LUOUT, "");
    io::writeLine(FSV.LUOUT, "");
}

// The equation of the input's own pass, on the report once.
void printStoredEquation(const std::string& stem) {
    const std::string file = stem + ".QUE";
    if (!fileExists(file)) return;
    const int unit = openPoolFile(file);
    if (unit == 0) return;
    if (FSV.LUOUT != 0) printBlankPair();
    std::string record;
    while (io::readLine(unit, record))
        if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, record.substr(0, std::min<std::size_t>(record.size(), 100)));
    FILECL(unit, 1, 0);
    if (FSV.LUOUT != 0) printBlankPair();
}

// The forecasts of input k's own modelling pass in place of the projection
// just made, when that pass kept them (its model may hold interventions
// that the stored univariate model has not). The projection's weights
// still give the input's share of the output's limits. False when there
// are none.
bool takeStoredInputForecasts(int k) {
    const std::string name = SER.SERNAM(static_cast<std::size_t>(k));
    const std::string stem = storedForecastStem(name);
    if (!fileExists(stem + ".ORP")) return false;
    if (FSV.LUOUT != 0) {
        printInputHeader(k);
        printBlankPair();
        printPredictorLines(k);
        printBlankPair();
        io::writeLine(FSV.LUOUT, " THE MODEL FOR THIS SERIES INCLUDES DETERMINISTIC STRUCTURE.");
        io::writeLine(FSV.LUOUT, " WE WILL USE STORED FORECASTS FOR INPUT SERIES: " + text::trimRight(name));
        printBlankPair();
    }
    printStoredEquation(stem);
    if (OPT.OPTINT(opt::SIMULATED_LIMITS) == 1 && ENT.IMODE == 0) {
        if (!FST.baselineNoted) std::cerr << '\n';
        FST.baselineNoted = true;
        std::cerr << text::fixed("* IN BJFOR READING BASELINE FORECASTS FROM " + stem + ".ORP", 60) << '\n';
    }
    const int nf = ENT.NF;
    double* x = xcol(k) + FST.ORIG;
    std::vector<double> fc(x, x + nf);
    if (!readStoredForecasts(name, nf, fc)) return false;
    std::copy(fc.begin(), fc.end(), x);
    if (FSV.LUOUT == 0) return true;
    // A subrun word of 99 keeps the table off SIPLIM.TXT.
    int& subrun = OPT.OPTINT(143);
    const int kept = subrun;
    subrun = 99;
    printTable(k, fc.data(), fc.data(), fc.data(), {}, 1, 0, 0.0, 1);
    subrun = kept;
    return true;
}

// The table of a stochastic input's forecasts from its own model, with
// limits from its own psi weights; a transformed input's again in its own
// metric. The input's values in the data stay in the model's metric.
void printStochasticInputTable(const StageArrays& a, int k, int nact) {
    const auto ks = static_cast<std::size_t>(k);
    const int nf = ENT.NF;
    std::vector<double> fc(xcol(k) + FST.ORIG, xcol(k) + FST.ORIG + nf);
    std::vector<double> low(fc), upp(fc), fvar(static_cast<std::size_t>(nf), 0.0);
    if (psiWeightLimits()) {
        SSFVAR(1, column(a.piwt, k), WEIGHT_ROWS, nf, &a.rvar[k - 1], &SER.ITYP(ks), OPT.OPTREAL(opt::CRIT_FORECAST),
               fc.data(), fvar.data(), low.data(), upp.data());
        if (IRETC != 0) return;
        if (INPMOD.PWLAM(ks) < -0.0001) std::swap(low, upp);
    }
    printInputHeader(k);
    const std::vector<double> act(a.ractcol(k), a.ractcol(k) + nact);
    const bool untransformed = !transformed(MODTAB.XLAM(ks));
    double totvar = 0;
    if (untransformed) SSAVAR(nf, fvar.data(), column(a.piwt, k), totvar);
    std::vector<double> modelAct = act;
    if (!untransformed && !outputMetricOf(k, modelAct.data(), nact, 1)) modelAct.clear();
    printTable(k, fc.data(), low.data(), upp.data(), modelAct, 2, untransformed ? 1 : 0, totvar,
               psiWeightLimits() ? 0 : 1);
    if (IRETC != 0 || untransformed) return;
    if (!outputMetricOf(k, fc.data(), nf, 2) || !outputMetricOf(k, low.data(), nf, 2) ||
        !outputMetricOf(k, upp.data(), nf, 2))
        return;
    printTable(k, fc.data(), low.data(), upp.data(), act, 3, 1, 0.0, psiWeightLimits() ? 0 : 1);
}

// The table of an input whose future values came with the data: its
// values, no limits.
void printSuppliedInputTable(int k) {
    const auto ks = static_cast<std::size_t>(k);
    const int nf = ENT.NF;
    std::vector<double> fc(xcol(k) + FST.ORIG, xcol(k) + FST.ORIG + nf);
    PRTFH(1, 0, SER.NSERIE, k, nf, 0, 0, nullptr, nullptr, nullptr);
    io::writeLine(FSV.LUOUT, "");
    io::writeLine(FSV.LUOUT, text::fixed(" " + text::trimRight(SER.SERNAM(ks)), 23));
    io::writeLine(FSV.LUOUT, "");
    printTable(k, fc.data(), fc.data(), fc.data(), {}, 1, 0, 0.0, 1);
}

// One origin pass: the inputs, the output through the full equation, the
// conversions and the back-transform. False when the stage ends here.
bool originPass(int luret, int lufut, const StageArrays& a, bool first) {
    const int n = SER.NSERIE, nob = SER.NOB, nf = ENT.NF;
    const auto ns = static_cast<std::size_t>(n);
    const int nrem = FST.NREM, nact = std::min(FST.NCOMP, nrem);
    for (int k = 1; k < n; ++k) {
        if (SER.ITYP(static_cast<std::size_t>(k)) != TYPE_PROJECTED) continue;
        if (nact > 0) inputActuals(luret, k, nrem, nact, a.ractcol(k));
        forecastInput(k, nf, a.piwt, a.psiwt, a.rvar, first);
        if (IRETC != 0) return false;
    }
    for (int k = 1; k < n; ++k) {
        if (!reportedInput(SER.SERNAM(static_cast<std::size_t>(k)))) continue;
        if (SER.ITYP(static_cast<std::size_t>(k)) == TYPE_PROJECTED) {
            if (!takeStoredInputForecasts(k) && FSV.LUOUT != 0) printStochasticInputTable(a, k, nact);
        } else if (FSV.LUOUT != 0) {
            printSuppliedInputTable(k);
        }
        if (IRETC != 0) return false;
    }

    FST.ITRST = transformed(MODTAB.XLAM(ns)) ? 2 : 1;
    // A stored model's day-of-month and month dummies come back by their rules.
    if (TRG.ITRIGGER(TRIG_USEMOD) == 1)
        for (int k = 1; k < n; ++k) {
            const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
            if (name.starts_with("FIXED_DAY")) GENDAY2(k);
            if (name.starts_with("FIXED_MON")) rebuildMonthDummy(k);
        }
    SSFVAZ(n, a.psiwt, WEIGHT_ROWS, nf, OPT.OPTREAL(opt::CRIT_FORECAST));
    if (IRETC != 0) return false;
    std::vector<int> lead(ns, 0);
    for (int k = 1; k < n; ++k) lead[static_cast<std::size_t>(k - 1)] = FIN.ISHIFT(static_cast<std::size_t>(k));
    // Every forecast period is developed, even when the lags reach past the data.
    const int jfirst = std::min(FST.NRLOST + 1, FST.ORIG + 1);
    MSFILI(n == 1 ? 1 : 2, 1, n, jfirst, FST.ORIG, FST.ORIG + nf, WEQ, FST.CSAVE, xcol(1), XVAL_ROWS, xcol(RESID_COL),
           lead.data());
    if (IRETC != 0) return false;
    const std::vector<double> regime = regimeResiduals(FST.NRLOST + 1);
    a.rvar[n - 1] = residualVariance(regime.data(), FST.NRLOST + 1, nob, chargedParameters(nob - FST.NRLOST));
    // The limits, simulated and of the psi weights, and the estimates' error
    // in them take the noise's persistence unbiased.
    const std::optional<Persistence> unbiased = persistenceInLimits(nob - FST.NRLOST);
    const ParameterError error = parameterError(
        FST.ORIG, nf,
        constantError(column(a.psiwt, n), std::min(FST.NTOT, WEIGHT_ROWS), nf, std::sqrt(a.rvar[n - 1])), unbiased);
    std::optional<PersistenceInLimits> persistence(std::in_place, column(a.psiwt, n), nf, unbiased);
    const DetectedInterventions detected = detectedInterventions(n);
    LimitsKind limits;
    limits.power = MODTAB.XLAM(ns);
    const std::vector<double> spread = outputLevelSpread(column(a.psiwt, n), xcol(n) + FST.ORIG, limits.spreadPower);
    const SimulatedLimits simulated = simulateOutput(n, nf, xcol(n) + FST.ORIG, column(a.psiwt, n), regime.data(),
                                                     varianceRegimes().back(), error, detected, spread);
    if (IRETC != 0) return false;

    if (subRun()) {
        if (nrem == 0)
            WRFORE(FORECASTS_WITH_LIMITS, a.flow, a.fupp, lufut, nf, FST.ORIG - nob, SER.SERNAM(ns), n == 1 ? 10 : 11);
        return false;
    }
    reportFitWithoutEstimation();
    double* fc = xcol(n) + FST.ORIG;
    positiveModelForecasts(fc, n == 1, nf);
    if (n >= 2) addAveragePulseEffect(fc, nf);
    // The limits around the forecasts as they stand, before the calendar
    // rules and the conversions edit both.
    limits.simulated = !simulated.low.empty();
    limits.simulationDeparts = outputLimits(a, fc, simulated, error, detected, spread);
    persistence.reset();
    if (IRETC != 0) return false;
    positiveModelLimits(a.flow, nf);
    if (n >= 2 && SER.NPER == 7) RULE(a.fupp, a.flow);
    if (FST.ITRST == 1) {
        integerForecasts(fc, a.flow, a.fupp, nf);
        positiveForecasts(fc, a.flow, nf);
    }
    if (TRG.ITRIGGER(TRIG_POSITIVE) == 1 && TRG.ITRIGGER(TRIG_PALONEX) != 1)
        for (int h = 0; h < nf; ++h) {
            fc[h] = std::max(fc[h], 0.0);
            a.flow[h] = std::max(a.flow[h], 0.0);
            a.fupp[h] = std::max(a.fupp[h], 0.0);
        }

    // The actuals after the origin. The output's forecast table of the
    // transformed metric, printed at this point, reads them in that metric.
    double* act = a.ractcol(n);
    if (nact > 0) stageActuals(luret, nrem, nact, a.ract, nf);
    if (IRETC != 0) return false;
    const std::vector<double> actuals(act, act + nact);
    if (FST.ITRST == 2) outputMetric(act, nact, 1);

    if (FST.ITRST == 2) {
        // Each limit is the back-transform of the limit on the model's
        // scale; the actuals as they were read.
        if (!outputMetric(fc, nf, 2)) {
            IRETC = RC_BACK_TRANSFORM;
            return false;
        }
        if (!psiWeightLimits() || !backTransformLimits(a, nf)) {
            std::copy(fc, fc + nf, a.flow);
            std::copy(fc, fc + nf, a.fupp);
        }
        std::copy(actuals.begin(), actuals.end(), act);
        FST.ITRST = 1;
        if (forecastsRounded())
            for (int h = 0; h < nf; ++h) {
                fc[h] = std::max(nearest(fc[h]), 0.0);
                a.flow[h] = nearest(a.flow[h]);
                a.fupp[h] = std::max(nearest(a.fupp[h]), 0.0);
            }
        replacementActuals(nf, act);
        if (IRETC != 0) return false;
    }
    if (FSV.LUOUT != 0) printHistory(fc, act, nact);
    printOutputTable(a, fc, std::vector<double>(act, act + nact), transformed(MODTAB.XLAM(ns)) ? 5 : 4, limits);
    if (IRETC != 0) return false;
    FST.PASSES.push_back({FST.ORIG, std::vector<double>(fc, fc + nf), std::vector<double>(a.flow, a.flow + nf),
                          std::vector<double>(a.fupp, a.fupp + nf), std::vector<double>(act, act + nact)});
    return true;
}

// Another origin follows while NF forecasts still fall inside the retained
// span and the caller supplied future values. (The stop rule on actual
// values seen, IWNU = ISNU with NF = NREM, is within this one.)
bool anotherOrigin() {
    return WDS.IWNU >= 1 && FST.NREM - 1 >= ENT.NF;
}

// The origin moves one period on: the retained value of that period becomes
// the observation of the output (in its model's metric) and of every
// stochastic input with a sequence number (whose observations stay in their
// own metric here); supplied inputs hold theirs already. False when the output's value
// cannot be transformed.
bool moveOrigin(const StageArrays& a) {
    --FST.NREM;
    ++FST.ORIG;
    const int n = SER.NSERIE;
    for (int k = 1; k <= n; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        if (SER.ITYP(ks) != TYPE_PROJECTED || (k < n && SER.ISERNO(ks) == 0)) continue;
        SER.XVAL(static_cast<std::size_t>(FST.ORIG), ks) = a.ractcol(k)[0];
    }
    return outputMetric(&SER.XVAL(static_cast<std::size_t>(FST.ORIG), static_cast<std::size_t>(n)), 1, 1);
}

}  // namespace

// The forecasting stage: inputs from their own models, the output through
// the full equation, conversions and the back-transform, from the last
// observation and then from each later origin inside the retained span.
bool forecastsRounded() {
    if (OPT.OPTINT(opt::INTEGER_FORECASTS) != 1) return false;
    return transformed(MODTAB.XLAM(static_cast<std::size_t>(SER.NSERIE))) || TRG.ITRIGGER(TRIG_PALONEX) != 1;
}

void BJFOR(int luret, int lufut, int& nfc, double* ract, double* piwt, double* psiwt, double* rvar, double* fvar,
           double* flow, double* fupp) {
    Routine r("BJFOR");
    const int n = SER.NSERIE, nob = SER.NOB, nf = ENT.NF;
    const auto ns = static_cast<std::size_t>(n);
    FST.NTOT = nf + nob;
    FST.baselineNoted = false;
    if (transformed(MODTAB.XLAM(ns))) OPT.OPTINT(opt::POSITIVE_FORECASTS) = 0;
    // The retained values the driver wrote, for the comparison with them.
    IRIDA("TEMP.ZMT");
    COPY("TEMP4.ZMT", "TEMP.ZMT");
    std::fill(fvar, fvar + nf, 0.0);
    // In the real work space (BJMAINF's areas): the pages the weights never reach stay untouched.
    WKS.RWS.clear(psiwt, psiwt + static_cast<std::ptrdiff_t>(WEIGHT_ROWS) * n);
    FST.CONFI = static_cast<int>(OPT.OPTREAL(opt::LEVEL_FORECAST));
    FST.NOLIM = std::fabs(OPT.OPTREAL(opt::LEVEL_FORECAST)) <= 1e-6 ? 1 : 0;
    if (FST.NOLIM == 1) OPT.OPTREAL(opt::CRIT_FORECAST) = 0.0;

    int np = 0;
    MSEXPM(0, 0, nullptr, nullptr, n, n, currentEquation(), np, WEQ, 500);
    if (IRETC != 0) return;
    FST.NRLOST = WEQ.NSTART;
    weightTables(piwt, psiwt);
    if (IRETC != 0) return;
    if (n == 1) writeThetaReport(column(psiwt, 1), FST.NTOT, nf);
    if (n < 61) writeWeightListing(piwt, WEIGHT_ROWS, nob, n, MODTAB.ICONST == 1 ? MODTAB.CONST : 0.0);
    if (IRETC != 0) return;
    keepWeights();
    FST.CSAVE = MODTAB.ICONST == 1 ? MODTAB.CONST : 0.0;

    FST.ORIG = nob;
    FST.NREM = WDS.ISNU;
    FST.NCOMP = std::min(nfc, WDS.ISNU);
    FST.PASSES.clear();
    FST.SABSF = FST.SABSA = 0;
    const StageArrays a{ract, piwt, psiwt, rvar, fvar, flow, fupp};
    FirstOrigin firstOrigin;
    bool moved = false;
    // The origin moves only when another pass follows, so that no forecast
    // is left in the model's metric as the new observation.
    for (bool first = true;; first = false) {
        if (!originPass(luret, lufut, a, first) || !anotherOrigin()) break;
        if (first) firstOrigin.save(a);
        moved = true;
        if (!moveOrigin(a)) break;
    }
    if (IRETC != 0 || !moved) return;
    firstOrigin.restore(a);
    FST.ORIG = nob;
    FST.NREM = WDS.ISNU;
}

}  // namespace tamberly

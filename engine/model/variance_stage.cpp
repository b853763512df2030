// The variance stage and the final checks.
#include "engine/model/variance_stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/seasonal_strength.h"
#include "engine/identify/stop_request.h"
#include "engine/model/bjdcn.h"
#include "engine/model/bjdcs.h"
#include "engine/model/bjmain.h"
#include "engine/model/bjmain2.h"
#include "engine/model/bjmain5.h"
#include "engine/model/both1.h"
#include "engine/model/deletion_rules.h"
#include "engine/model/detection_fit.h"
#include "engine/model/early_detection.h"
#include "engine/model/level_line.h"
#include "engine/model/level_moving_average.h"
#include "engine/model/line_noise_persistence.h"
#include "engine/model/model_edits.h"
#include "engine/model/moving_average_start.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/parameter_budget.h"
#include "engine/model/pulse_candidates.h"
#include "engine/model/regular_moving_average.h"
#include "engine/model/scale_deletions.h"
#include "engine/model/scale_unit_root.h"
#include "engine/model/seasonal_moving_average.h"
#include "engine/model/stage_access.h"
#include "engine/model/unit_circle_repair.h"
#include "engine/model/variance_change.h"
#include "engine/model/wandering_level.h"
#include "engine/model/weak_terms.h"

namespace tamberly {

namespace {

constexpr int RC_CHECKS_ENDED = 6666;
constexpr double kNearUnitMa = 0.98;
// |t| beyond which a coefficient lowers Akaike's criterion (t^2 > 2).
constexpr double kAkaike = std::numbers::sqrt2;
constexpr int kMonths = 12;

using namespace stage;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int parameters() { return stage::parameters(950); }

// Necessity, when the model has two parameters and a constant; true when
// it removed parameters.
bool necessity(double crit) {
    const int np = parameters();
    if (np < 2 || MODTAB.ICONST != 1) return false;
    BJDCN(crit, MLP.ICHK, 1, 955);
    return parameters() != np;
}

// What tells one equation from another: the series count, their factors,
// lags, coefficients and differencing, and the constant. Taken of series
// 1..n only, not of the whole table, since a check stage is judged by it.
struct EquationForm {
    int n = 0;
    int iconst = 0;
    double constant = 0;
    std::vector<double> coef;
    std::vector<int> lags, ncof, nfac, ldif, ndif;
    bool operator==(const EquationForm&) const = default;
};

EquationForm currentEquation() {
    EquationForm e;
    e.n = SER.NSERIE;
    e.iconst = MODTAB.ICONST;
    e.constant = MODTAB.CONST;
    const auto add = [](auto& to, auto& table, std::size_t k, std::size_t rows) {
        to.insert(to.end(), table.column(k), table.column(k) + rows);
    };
    for (int k = 1; k <= e.n; ++k) {
        const auto c = at(k);
        add(e.coef, MODTAB.COEF, c, MAXCOEF);
        add(e.lags, MODTAB.LAGS, c, MAXCOEF);
        add(e.ncof, MODTAB.NCOF, c, MAXFAC);
        add(e.nfac, MODTAB.NFAC, c, 2);
        add(e.ldif, MODTAB.LDIF, c, MAXDIF);
        e.ndif.push_back(MODTAB.NDIF(c));
    }
    return e;
}

// Necessity and estimation until the parameter count stands.
bool untilStable(double crit, int tag) {
    for (int k = 0; k < MLP.NESTMX; ++k) {
        const int np = parameters();
        BJDCN(crit, MLP.ICHK, 1, tag);
        if (IRETC != RC_OK) return false;
        if (parameters() == np) return true;
        if (!refitAfterEdit(tag)) return false;
    }
    return true;
}

// Whether the variance test may run; the reason it may not is reported.
void varianceGate() {
    int& test = optint(opt::VARIANCE_TEST);
    VCH.IPOWONLY = 0;
    if (test == 0) {
        report(" VARIANCE CONSTANCY TEST DISABLED(B)");
        OPT.IPRSW(44) = 0;
        return;
    }
    if (optint(opt::ESTIMATION) == 0) {
        report(" VARIANCE CONSTANCY TEST DISABLED(C)");
        test = 0;
        return;
    }
    // Too few values for the change test, or too many of them spent on the
    // model's start; a seasonal swing that clearly grows with the level
    // still has its power test.
    if (SER.NOB < 41) {
        report(" VARIANCE CONSTANCY TEST DISABLED(D) DUE TO SMALL SAMPLE SIZE ");
        if (!outputSwingClearlyGrows()) {
            test = 0;
            return;
        }
        VCH.IPOWONLY = 1;
    } else if (static_cast<double>(EST.NFIRST) / SER.NOB > 0.15) {
        report(" VARIANCE CONSTANCY TEST DISABLED DUE TO ESTIMABILITY ISSUES ");
        if (outputSwingClearlyGrows()) VCH.IPOWONLY = 1;
        else test = 0;
    } else if (optint(opt::LAMBDA_COUNT) >= 2 && std::fabs(MODTAB.XLAM(at(output())) - 1.0) > 1.0e-6) {
        test = 0;
        report(" VARIANCE CONSTANCY TEST DISABLED DUE TO EXISTING BOX-COX TRANSFORMATION");
    }
    if (MODTAB.NDIF(at(output())) == SER.NPER && SER.NPER >= 2) {
        test = 0;
        report(" VARIANCE CONSTANCY TEST DISABLED DUE TO PATCH OF LEADING ZEROES IN RESIDUALS");
    }
}

// What necessity removed on the old scale, tried on the new one; false when
// the stage must end. Without one kept, the model is the estimated one it was
// (its estimate again, not one from the starts the trial left).
bool reoffered() {
    if (MLP.callNest >= MLP.NESTMX) return true;
    const ModelTable without = MODTAB;
    const int np = parameters();
    if (!reofferScaleDeletions()) return IRETC == RC_OK;
    if (!refitAfterEdit(54)) return false;
    if (!withdrawWeakOffers(MLP.TCRIT)) return true;
    if (parameters() == np) MODTAB = without;
    return refitAfterEdit(54);
}

// The regular difference the unit root of the new scale asks for; false
// when the stage must end. Taken on that scale only: when the estimation of
// the differenced model chooses another power, the model is the one it was.
bool differencedOnNewScale() {
    const ModelTable undifferenced = MODTAB;
    const double power = MODTAB.XLAM(at(output()));
    if (!differenceOnNewScale()) return true;
    if (!refitAfterEdit(54)) return false;
    if (MODTAB.XLAM(at(output())) == power) return true;
    MODTAB = undifferenced;
    return refitAfterEdit(54);
}

// The regular difference fewer the new scale asks for; false when the stage
// must end.
bool undifferencedOnNewScale() { return !undifferenceOnNewScale() || refitAfterEdit(54); }

// A tournament's winner without the search was judged on the original
// scale, where a step to a low level is measured against the spread of the
// high stretches (UKDriverDeaths' fall at the seat-belt law of 1983: t 3.5
// there, 4.2 in logs). On the new scale its level shifts are searched, the
// interventions the forecasts start from; pulses would only rework the
// noise model the tournament chose without them (N1786 of M3: sMAPE 26 ->
// 44). As the series' second search, it takes half the false-alarm rate.
void levelShiftsOnNewScale() {
    if (TRN.stepsOnNewScale != 1 || MLP.IDSSAV == 1 || optint(opt::MAX_OUTLIERS) < 1) return;
    optint(opt::PULSES) = optint(opt::SEASONAL_PULSES) = optint(opt::LOCAL_TRENDS) = 0;
    optint(opt::STEPS) = 1;
    double& confidence = OPT.OPTREAL(at(opt::LEVEL_DETERMINISTIC));
    confidence = 100.0 - 0.5 * (100.0 - confidence);
    optint(opt::SUFF_DETERMINISTIC) = 1;
    MLP.IDSSAV = 1;
    MLP.IDETDN = 0;
}

// Steps 6 to 8: the test, and the cycle of estimation and checks after it.
bool varianceCycle() {
    if (optint(opt::VARIANCE_TEST) == 1 && !scratchMode()) {
        int extra = 0;
        const double power = MODTAB.XLAM(at(output()));
        BJMAIN2(0, 0, 6, extra);
        if (IRETC != RC_OK) return false;
        // On a new scale every term is tested anew, though necessity had
        // ended on the old one: a drift of t 0.4 in levels stayed, and in
        // logs compounded into every limit.
        if (MODTAB.XLAM(at(output())) != power) {
            optint(opt::NECESSITY) = MLP.necessityAtStart;
            levelShiftsOnNewScale();
        }
        if (std::fabs(MODTAB.XLAM(at(output())) - 1.0) > 1.0e-6) {
            if (MLP.ISSSAV == 1) optint(opt::SUFF_STOCHASTIC) = 1;
            optint(opt::VARIANCE_TEST) = 0;
            if (!differencedOnNewScale() || !undifferencedOnNewScale()) return false;
            if (!reoffered()) return false;
            const EquationForm before = currentEquation();
            PREBJDCS(54);
            if (IRETC == RC_OK) BJDCS(MLP.ICHK, 54);
            if (IRETC == RC_CHECKS_ENDED) {
                IRETC = RC_OK;
                MLP.modelChanged = 1;
            }
            if (IRETC != RC_OK) return false;
            // A factor the test added is estimated even when the call has
            // used up its estimations: the final model's residuals are its own.
            if (MLP.modelChanged == 0 && currentEquation() != before && !refitAfterEdit(54)) return false;
        }
    }
    // MAXIMUM NUM OF OUTLIERS 0 keeps the detection off for the whole pass.
    if (optint(opt::MAX_OUTLIERS) >= 1) optint(opt::SUFF_DETERMINISTIC) = MLP.IDSSAV;
    // A call that used up its estimations re-estimates no more.
    if (MLP.callNest >= MLP.NESTMX) return IRETC == RC_OK;
    for (int k = 0; k < MLP.NNECMX; ++k) {
        if (!refitAfterEdit(54)) return false;
        const bool removed = necessity(MLP.TCRIT);
        if (IRETC != RC_OK || !refitAfterEdit(55)) return false;
        if (!removed) break;
        if (!refitAfterEdit(56)) return false;
    }
    if (optint(opt::SUFF_STOCHASTIC) == 1) {
        const int np = parameters();
        const EquationForm before = currentEquation();
        PREBJDCS(57);
        if (IRETC == RC_OK) BJDCS(MLP.ICHK, 57);
        if (IRETC == RC_CHECKS_ENDED) {
            IRETC = RC_OK;
            MLP.modelChanged = 1;
            return true;
        }
        if (IRETC != RC_OK) return false;
        // A repair may change the model and keep its parameter count (an AR
        // factor near a unit root becomes differencing and a constant): any
        // change asks for the estimation.
        if (parameters() != np || currentEquation() != before) {
            if (!refitAfterEdit(57)) return false;
            if (necessity(MLP.TCRIT) && !refitAfterEdit(58)) return false;
        }
    }
    if (MLP.IDSSAV == 1 && MLP.IDETDN == 0) {
        earlyDetection(7, MLP.ICHK);
        if (IRETC != RC_OK || !refitAfterEdit(59)) return false;
        if (necessity(MLP.TCRIT) && !refitAfterEdit(60)) return false;
    }
    return IRETC == RC_OK;
}

// The inputs explain nothing: the output alone with a constant.
bool univariateFallback() {
    if (optint(opt::AUTOMATIC) != 1 || subRun() || scratchMode() || MLP.RSQ > 1.0e-6 || SER.NSERIE < 2 ||
        optint(opt::CONSTANCY) != 0)
        return true;
    const auto o = at(output());
    SER.SERNAM(1) = SER.SERNAM(o);
    for (int t = 1; t <= SER.NOB + MAX_FORECASTS && t <= XVAL_ROWS; ++t) SER.XVAL(at(t), 1) = SER.XVAL(at(t), o);
    // The output's values as read: its column holds them on the scale of its
    // power after a transformed fit, and the constant model starts in levels.
    const std::size_t read = (o - 1) * at(SER.NOB);
    for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(at(t), 1) = SER.ZRAW(at(t)) = SER.ZRAW(read + at(t));
    SER.NSERIE = 1;
    SER.NINP = 0;
    SER.ITYP(1) = 0;
    ACON1(0.1);
    if (optint(opt::ESTIMATION) == 1 && !refitAfterEdit(61)) return false;
    return untilStable(MLP.TCRIT, 62);
}

// Pulses at residuals beyond the pulses' critical value, re-examined one by one.
bool finalPulseTest() {
    const bool control = TRG.ICTLFL == 1;
    if (subRun() || scratchMode() || trig(TRIG_NOPULSE) || (control && MLP.IDSSAV == 0) ||
        (OPT.OBJ1 != 0 && !trig(TRIG_ALLOWMOD)) || (trig(TRIG_ENGINE_ZMT) && optint(opt::PULSES) == 0) ||
        MLP.RSQ > 0.9999)
        return true;
    if (fillPulseCandidates(false, 1.0e-16) == 0) return true;
    optint(opt::SUFF_DETERMINISTIC) = MLP.IDSSAV;
    const int maxOutliers = optint(opt::MAX_OUTLIERS);
    const int necessitySaved = optint(opt::NECESSITY);
    const int np = parameters();
    const int series = SER.NSERIE;
    if (!fileExists("FAST.SPA") && !(trig(TRIG_OSPRINAL) && !control) && maxOutliers >= 1) {
        optint(opt::SUFF_DETERMINISTIC) = 1;
        optint(opt::PULSES) = 1;
        int changed = 0;
        BJMAIN5(2, changed);
        if (IRETC != RC_OK) return false;
    }
    optint(opt::NECESSITY) = necessitySaved;
    for (int k = 0; k < 2 && parameters() != np; ++k) {
        report(" SIGNIFICANCE TESTING !!");
        if (!refitAfterEdit(63)) return false;
        const int first = std::max(SER.NOB - MLP.NRES + 1, 1);
        double m = 0, s = 0;
        for (int t = first; t <= SER.NOB; ++t) {
            const double e = SER.XVAL(at(t), RESIDUAL_COLUMN);
            m += e;
            s += e * e;
        }
        const int d = MLP.NRES - MODTAB.NPMOD;
        m = MLP.NRES > 0 ? m / MLP.NRES : 0.0;
        // Without degrees of freedom or residual spread there is no mean to test.
        if (d > 0 && s > 0.0 && std::fabs(std::sqrt(static_cast<double>(d)) * m / std::sqrt(s / d)) > 3.0) {
            MODTAB.ICONST = 1;
            MODTAB.CONST = 0.1;
            if (!refitAfterEdit(64)) return false;
        }
        if (trig(TRIG_OSPRINAL)) optint(opt::NECESSITY) = 0;
        BJDCN(0.7 * MLP.TCRIT, MLP.ICHK, 1, 63);
        if (IRETC != RC_OK) return false;
    }
    optint(opt::MAX_OUTLIERS) = maxOutliers;
    if (SER.NSERIE != series) optint(opt::SUFF_STOCHASTIC) = MLP.ISSSAV;
    if (stopRequested()) return false;
    return untilStable(MLP.TCRIT, 65) && refitAfterEdit(65);
}

// No final factor of the output keeps a root on or inside the unit circle.
// The repaired model is a new one: the necessity test judges each of its
// terms anew, with or without a constant, though the test had ended on the
// model before (a repair that drops an MA(3) of near-cancelling terms left
// beside it an AR coefficient of t 0.1, and the AR's lags carried the last
// quarters' fall on into every forecast). Necessity may leave such a factor
// again (an AR(2) without its second coefficient), so the repair runs once
// more after it.
bool rootsRepaired() {
    const bool mayDifference = !trig(TRIG_NODIF);
    const bool changed = rootsOutsideCircle(mayDifference, 70);
    if (IRETC != RC_OK) return false;
    if (!changed) return true;
    int& test = optint(opt::NECESSITY);
    const int saved = test;
    test = MLP.necessityAtStart;
    bool judged = true;
    for (int k = 0; k < MLP.NNECMX && judged; ++k) {
        const int np = parameters(), series = SER.NSERIE;
        judged = refitAfterEdit(71);
        if (judged) BJDCN(MLP.TCRIT, MLP.ICHK, 1, 71);
        judged = judged && IRETC == RC_OK;
        if (parameters() == np && SER.NSERIE == series) break;
    }
    test = saved;
    if (!judged || !refitAfterEdit(71)) return false;
    rootsOutsideCircle(mayDifference, 72);
    return IRETC == RC_OK;
}

// Differenced, a TIME trend is a constant: beside the constant neither
// can be estimated (their estimates run off in opposite directions).
bool trendWithoutConstant() {
    if (MODTAB.ICONST != 1 || MODTAB.NDIF(at(output())) == 0 || !anyInput("TIME")) return true;
    MODTAB.ICONST = 0;
    return refitAfterEdit(75);
}

// Twice differenced at lag 1, a constant is a quadratic trend: the
// forecasts, and their limits, bend away ever faster from the last values.
// The checking stages' unit-root repairs and re-identification leave one
// beside the second difference whenever its estimate clears the necessity
// test, often over a short stretch of growth that does not go on; as it
// weighs most at the longest leads, it stays only on strong evidence: its
// |t| beyond the two-sided 0.1 % point of the normal, the level the power
// search holds for the logarithm, which bends the forecasts too.
bool noQuadraticTrend() {
    if (MODTAB.ICONST != 1 || regularDifferences() < 2) return true;
    if (strongConstant()) return true;
    MODTAB.ICONST = 0;
    return refitAfterEdit(78);
}

// The seasonal MA factor a seasonally differenced output's negative seasonal
// AR stands in for; without a seasonal term, the one the necessity test
// keeps (none when the run tests no necessity). The seasonal difference of a
// stable pattern leaves a seasonal MA of about 0.5 that the residuals' lag-12
// correlation alone often misses; without it every forecast year copies the
// last year's noise. A run that forbids ARIMA or seasonal terms gets none.
bool seasonalMovingAverage() {
    if (trig(TRIG_NOARIMA) || trig(TRIG_NOSEASAR)) return true;
    if (seasonalArAsMovingAverage(79)) return refitAfterEdit(79);
    if (MLP.necessityAtStart != 1 || !seasonalMovingAverageFits()) return true;
    const ModelTable without = MODTAB;
    if (!seasonalMovingAverageAdded(79)) return true;
    if (!refitAfterEdit(79)) return false;
    const auto o = at(output());
    const int pos = coefficientsOf(output());
    const double se = MODTAB.COEFSE(at(pos), o);
    if (se > 0.0 && std::fabs(MODTAB.COEF(at(pos), o) / se) > MLP.TCRIT) return true;
    MODTAB = without;
    return refitAfterEdit(79);
}

// The residual variance of the current fit over its last `count`
// residuals, per degree of freedom.
double residualVariance(int count) {
    const int df = count - MODTAB.NPMOD;
    return df < 1 ? 0.0 : residualSquares(count) / df;
}

// The same with the moving-average factors' start-up taken out of the
// squares (outputStartUpSquares): an estimate of the shocks' variance.
double shockVariance(int count) {
    const int df = count - MODTAB.NPMOD;
    return df < 1 ? 0.0 : residualSquares(count) / (df + outputStartUpSquares(count));
}

// The current (edited) model's refit, kept when it stays on the power the
// model before the edit was chosen on; else that model, refitted.
bool refitOnThePower(const ModelTable& before) {
    const double power = MODTAB.XLAM(at(output()));
    if (!refitAfterEdit(81)) return false;
    if (MODTAB.XLAM(at(output())) == power) return true;
    MODTAB = before;
    return refitAfterEdit(81);
}

// The current model, differenced at the period by an edit of `before`,
// kept when it fits at least as well, by `variance`, over the periods both
// fits have residuals for (the difference loses the first year); else
// `before`, refitted.
bool differenceFitsNoWorse(const ModelTable& before, double (*variance)(int) = residualVariance) {
    const ModelTable differenced = MODTAB;
    MODTAB = before;
    if (!refitAfterEdit(81)) return false;
    const ModelTable fitted = MODTAB;
    const int span = MLP.NRES - SER.NPER;
    const double beforeVariance = variance(span);
    MODTAB = differenced;
    if (!refitAfterEdit(81)) return false;
    const double differencedVariance = variance(std::min(span, MLP.NRES));
    if (differencedVariance > 0.0 && differencedVariance <= beforeVariance) return true;
    MODTAB = fitted;
    return refitAfterEdit(81);
}

// The seasonal difference and MA factor offered to a monthly output without
// any seasonal term whose values hold a stable pattern by the F test of its
// strength, kept when it fits no worse by the shocks' variance (not beside a
// factor on or inside the unit circle: the repair takes that first).
// Seasonal pulses and level shifts found before the noise model was
// complete take up much of a pattern, so neither the residuals' correlation
// at the period nor the fixed strength bound sees it, though nine years show
// it plainly at a strength of 0.3. The seasonal MA's first years learn the
// pattern from zero shocks, which the plain residual variance counted as
// misfit: over nine years, patterns the F test finds well beyond its level
// fitted up to 1.6 times worse that way. The seasonal AR's swap keeps the
// plain variance: charged the start-up there, quarterly seasonal ARs gave
// way to differences that forecast worse. Quarterly data hold their seasons
// on their own roads (dummies, seasonal pulses); there the difference
// overreaches.
bool seasonalDifferenceForPattern() {
    if (scratchMode() || trig(TRIG_NOARIMA) || trig(TRIG_NOSEASAR) || trig(TRIG_NODIF) || anyInput("FIXED_EFF"))
        return true;
    if (SER.NPER < kMonths || factorOnOrInsideCircle() != 0) return true;
    if (!stableSeasonality(SER.XVAL.column(SER.NSERIE), SER.NOB, SER.NPER)) return true;
    const ModelTable before = MODTAB;
    if (!seasonalDifferenceAdded(81)) return true;
    return differenceFitsNoWorse(before, shockVariance);
}

// The series shows a stable seasonal pattern of its own (seasonalStrength
// above kSeasonalPattern) about a level: no regular difference and no fixed
// seasonal effects (the seasonal difference leaves them nothing to
// estimate).
bool patternAboutALevel() {
    return regularDifferences() == 0 && !anyInput("FIXED_EFF") &&
           seasonalStrength(SER.XVAL.column(SER.NSERIE), SER.NOB, SER.NPER) > kSeasonalPattern;
}

// The seasonal difference and MA factor a positive seasonal AR stands in for
// (seasonalArAsDifference). A stable pattern beside noise gives a seasonal
// AR well below 1 that fades the pattern from the forecasts within two
// years. About a level, where the series holds a stable pattern, the AR
// estimates only the pattern's share of the variance, not a fading, and the
// seasonal MA that keeps the pattern is near 1, where its fit over a few
// years is poor: the difference replaces it there (unless its fit leaves
// the power the AR's was chosen on: no like-for-like swap). Without any
// seasonal term, the strength alone is the evidence; noise shows a strength
// of about 1 / (years - 1), half the bound at six years, so the difference
// comes only over six years or more, and not beside a factor on or inside
// the unit circle (the repair takes that first). Beside a regular
// difference the seasonal one holds a second unit root at lag 1, so it is
// kept only when it fits at least as well over the periods both fits have
// residuals for (the difference loses the first year).
bool seasonalPatternKept() {
    // Without seasons there is neither a pattern nor a seasonal AR to swap.
    if (scratchMode() || trig(TRIG_NOARIMA) || trig(TRIG_NOSEASAR) || SER.NPER < 2) return true;
    const ModelTable ar = MODTAB;
    const bool aboutALevel = patternAboutALevel();
    const bool longEnough = SER.NOB >= (1.0 + 2.0 / kSeasonalPattern) * SER.NPER;
    if (aboutALevel && longEnough && factorOnOrInsideCircle() == 0 && seasonalDifferenceAdded(81))
        return refitOnThePower(ar);
    const bool fading = fadingSeasonalAr();
    if (!seasonalArAsDifference(81)) return true;
    if (aboutALevel && fading) return refitOnThePower(ar);
    return differenceFitsNoWorse(ar);
}

// The regular difference a near-unit AR(1) beside the seasonal difference
// stands in for (nearUnitArAsDifference).
bool regularDifferenceKept() {
    if (scratchMode() || trig(TRIG_NODIF)) return true;
    if (!nearUnitArAsDifference(85)) return true;
    return refitAfterEdit(85);
}

// The current model's edit (a moving average in place of an AR factor),
// kept when it fits at least as well over the AR's periods (the AR's
// residuals start p periods later, and the MA's first ones carry what the
// AR's skip; the variance per degree of freedom charges the parameters)
// and `accepted` holds for its estimates; else the model before, refitted.
template <class Accepted>
bool movingAverageKept(bool (*edit)(int), Accepted accepted, int itag) {
    if (!refitAfterEdit(itag)) return false;
    const ModelTable ar = MODTAB;
    const int span = MLP.NRES;
    const double arVariance = residualVariance(span);
    if (!edit(itag)) return true;
    if (!refitAfterEdit(itag)) return false;
    const double maVariance = residualVariance(std::min(span, MLP.NRES));
    if (maVariance > 0.0 && maVariance <= arVariance && accepted()) return true;
    MODTAB = ar;
    return refitAfterEdit(itag);
}

// The term passes the necessity test.
bool needed(const LagOneTerm& term) { return term.se > 0.0 && std::fabs(term.coef) / term.se >= MLP.TCRIT; }

// The MA factor a regularly differenced output's negative AR (or a
// twice-differenced one's white noise) stands in for, in the final model:
// kept when it fits at least as well, passes the necessity test and stays
// below 0.98 (at 1 it undoes the difference; the identified form stays).
// The tournament's trials keep the form identification gave: their
// comparison with the output differenced once less is a test of an MA root
// at 1, which the unit-root tests that took the difference made with more
// power.
bool regularMovingAverage() {
    if (scratchMode() || !movingAverageStandIn()) return true;
    return movingAverageKept(
        negativeArAsMovingAverage,
        [] {
            const LagOneTerm ma = lagOneMovingAverage();
            return ma.coef > 0.0 && needed(ma) && ma.coef < kNearUnitMa;
        },
        80);
}

// The MA(1), else the ARMA(1,1), a short AR of an undifferenced output
// stands in for (shortArOfLevel), in the final model: kept when it fits at
// least as well with no more parameters, on the same power, every
// coefficient passes the necessity test, the MA stays invertible (|theta|
// below 0.98) and the AR stationary. The AR weights of an MA(1) die out
// geometrically, and an AR of two or three terms cuts them off early.
bool levelMovingAverage() {
    if (scratchMode() || trig(TRIG_NOARIMA) || shortArOfLevel() == 0) return true;
    const double power = MODTAB.XLAM(at(output()));
    const auto invertible = [power] {
        const LagOneTerm ma = lagOneMovingAverage();
        return MODTAB.XLAM(at(output())) == power && needed(ma) && std::fabs(ma.coef) < kNearUnitMa;
    };
    if (!movingAverageKept(levelArAsMovingAverage, invertible, 87)) return false;
    if (shortArOfLevel() == 0) return true;
    return movingAverageKept(
        levelArAsMixedModel,
        [&invertible] {
            const LagOneTerm ar = lagOneAutoregression();
            return invertible() && needed(ar) && std::fabs(ar.coef) < 1.0;
        },
        87);
}

// The lag-1 AR of the noise about the quarterly road's line, kept where
// its estimate is a persistence (linePersistenceSupported) that pays for
// its parameter by Akaike's criterion: the question is the forecasts' noise
// model, not a significance test.
bool linePersistenceKept() {
    if (scratchMode() || trig(TRIG_NOARIMA) || !linePersistenceFits()) return true;
    const ModelTable white = MODTAB;
    if (!linePersistenceAdded(86)) return true;
    if (!refitAfterEdit(86)) return false;
    if (linePersistenceSupported(kAkaike)) return true;
    MODTAB = white;
    return refitAfterEdit(86);
}

// The line through the values of a level model that is seen to move and
// whose residuals trend (lineMayRunThroughLevel, levelLineAdded), kept when
// its slope passes the necessity test on the power the level was chosen
// on. A kept line leaves the level no reason to wander.
bool levelLineKept() {
    if (scratchMode() || trig(TRIG_NOTREND) || !lineMayRunThroughLevel(MLP.TCRIT)) return true;
    const ModelTable level = MODTAB;
    if (!levelLineAdded(87)) return true;
    if (!refitAfterEdit(87)) return false;
    if (MODTAB.XLAM(at(output())) == level.XLAM(at(output())) && levelLineSupported(MLP.TCRIT)) return true;
    levelLineRemoved(87);
    MODTAB = level;
    return refitAfterEdit(87);
}

// The lag-1 AR of a seasonally differenced output's yearly changes
// (yearlyChangePersistenceAdded), kept where its estimate is a persistence
// short of the unit root that passes the necessity test, on the power the
// model was chosen on. The changes of a level that moves
// persist from month to month, and their lag-1 correlation, shared with the
// seasonal MA's, often stays below the sufficiency checks' bound; without
// the AR the seasonal MA comes out near 0 standing in for it, and every
// forecast year copies the last year's values and their noise.
bool yearlyChangePersistenceKept() {
    if (scratchMode() || trig(TRIG_NOARIMA) || !yearlyChangePersistenceFits()) return true;
    const ModelTable before = MODTAB;
    const int f = yearlyChangePersistenceAdded(88);
    if (f == 0) return true;
    if (!refitAfterEdit(88)) return false;
    const auto o = at(output());
    const auto pos = at(firstPositionOf(output(), f));
    const double phi = MODTAB.COEF(pos, o), se = MODTAB.COEFSE(pos, o);
    const bool samePower = MODTAB.XLAM(o) == before.XLAM(o);
    if (samePower && phi > 0.0 && phi < 1.0 && se > 0.0 && phi / se > MLP.TCRIT) return true;
    MODTAB = before;
    return refitAfterEdit(88);
}

// The refitted model's MA at `lag` lies between 0 and 0.98 (at 1 the level
// or pattern is fixed again; below 0 the differences run on, which is no
// level that strays), on the power `before` was chosen on.
bool wanderingMaAccepted(const ModelTable& before, int lag) {
    const LagOneTerm ma = movingAverageAt(lag);
    return MODTAB.XLAM(at(output())) == before.XLAM(at(output())) && ma.coef > 0.0 && ma.coef < kNearUnitMa;
}

// The moving level in place of the fixed one (wanderingLevelAdded): kept when it fits at least as well over the periods
// both fits have residuals for (the difference loses the first) and its MA
// is accepted (wanderingMaAccepted). Both spend one parameter on the level,
// the constant or the MA coefficient.
bool wanderingLevelKept() {
    if (scratchMode() || trig(TRIG_NODIF) || !levelMayWander()) return true;
    const ModelTable level = MODTAB;
    const int span = MLP.NRES - 1;
    const double levelVariance = residualVariance(span);
    if (!wanderingLevelAdded(86)) return true;
    if (!refitAfterEdit(86)) return false;
    const double wanderingVariance = residualVariance(std::min(span, MLP.NRES));
    if (wanderingVariance > 0.0 && wanderingVariance <= levelVariance && wanderingMaAccepted(level, 1)) return true;
    MODTAB = level;
    return refitAfterEdit(86);
}

// The moving seasonal pattern in place of fixed dummies where the
// residuals show it moving (seasonsMayWander, wanderingSeasonsAdded), kept
// when its seasonal MA is accepted (wanderingMaAccepted). No comparison of
// fits: the dummies' residuals are deviations from the pattern averaged
// over all the years, the differenced model's one-step errors, and over a
// dozen years of a pattern that wanders by twice the noise the dummies
// still fit better.
bool wanderingSeasonsKept() {
    if (scratchMode() || trig(TRIG_NOARIMA) || trig(TRIG_NOSEASAR) || trig(TRIG_NODIF) || !seasonsMayWander())
        return true;
    const ModelTable dummies = MODTAB;
    const SeriesTable series = SER;
    const InputModelTable inputs = INPMOD;
    if (wanderingSeasonsAdded(89)) {
        if (!refitAfterEdit(89)) return false;
        if (wanderingMaAccepted(dummies, SER.NPER)) return true;
    }
    SER = series;
    INPMOD = inputs;
    MODTAB = dummies;
    return refitAfterEdit(89);
}

// The interventions a differencing added by the last adjustment wipes out
// (deletion rule 18) leave the model, which is refitted without them.
bool wipedOutDropped() {
    int deleted = 0;
    deletionRule(18, deleted);
    if (IRETC != RC_OK) return false;
    return deleted == 0 || refitAfterEdit(90);
}

// The form of the current model: the series, the output's factors, lags
// and differencing, and the constant; the estimates aside.
struct ModelForm {
    std::vector<std::string> names;
    std::vector<int> shape;
    bool operator==(const ModelForm&) const = default;
};

ModelForm currentForm() {
    ModelForm m;
    // room made once: the form is taken four times for each adjustment
    m.names.reserve(at(std::max(SER.NSERIE, 0)));
    m.shape.reserve(at(std::max(SER.NSERIE, 0)) * (3 + MAXFAC + MAXCOEF + MAXDIF) + 1);
    for (int i = 1; i <= SER.NSERIE; ++i) {
        const auto c = at(i);
        m.names.push_back(SER.SERNAM(c));
        m.shape.insert(m.shape.end(), {MODTAB.NFAC(1, c), MODTAB.NFAC(2, c), MODTAB.NDIF(c)});
        for (int f = 1; f <= MAXFAC; ++f) m.shape.push_back(MODTAB.NCOF(at(f), c));
        for (int k = 1; k <= MAXCOEF; ++k) m.shape.push_back(MODTAB.LAGS(at(k), c));
        for (int d = 1; d <= MODTAB.NDIF(c) && d <= MAXDIF; ++d) m.shape.push_back(MODTAB.LDIF(at(d), c));
    }
    m.shape.push_back(MODTAB.ICONST);
    return m;
}

void reportAdjustment(const char* what) {
    if (!subRun() && !scratchMode()) report(std::string(" FINAL ADJUSTMENT: ") + what);
}

struct Adjustment {
    bool (*adjusted)();
    const char* what;
};

// The final adjustments in their order, each with the line that says what
// it did when it changed the model.
constexpr Adjustment kAdjustments[] = {
    {seasonalPatternKept, "A SEASONAL DIFFERENCE HOLDS THE SEASONAL PATTERN"},
    {seasonalDifferenceForPattern, "A SEASONAL DIFFERENCE AND MA FACTOR FOR A STABLE SEASONAL PATTERN"},
    {seasonalMovingAverage, "A SEASONAL MA FACTOR, ADDED OR IN PLACE OF A SEASONAL AR"},
    {regularDifferenceKept, "A REGULAR DIFFERENCE IN PLACE OF A NEAR-UNIT AR(1)"},
    {trendWithoutConstant, "THE CONSTANT LEAVES A DIFFERENCED MODEL WITH A TIME TREND"},
    {rootsRepaired, "A FACTOR WITH A ROOT ON OR INSIDE THE UNIT CIRCLE IS REPAIRED"},
    {noQuadraticTrend, "THE CONSTANT LEAVES A TWICE DIFFERENCED MODEL"},
    {levelLineKept, "A LINE THROUGH THE MOVING LEVEL"},
    {wanderingLevelKept, "A MOVING LEVEL (DIFFERENCE AND MA FACTOR) IN PLACE OF THE FIXED ONE"},
    {wanderingSeasonsKept, "A MOVING SEASONAL PATTERN IN PLACE OF FIXED SEASONAL EFFECTS"},
    {regularMovingAverage, "AN MA FACTOR IN PLACE OF THE AR FACTOR OF THE DIFFERENCED OUTPUT"},
    {levelMovingAverage, "AN MA (OR ARMA) FACTOR IN PLACE OF A SHORT AR OF THE LEVEL"},
    {linePersistenceKept, "A LAG-1 AR OF THE NOISE ABOUT THE LINE"},
    {yearlyChangePersistenceKept, "A LAG-1 AR OF THE YEARLY CHANGES"}};

// The final adjustments before the final stage.
bool finalAdjustments() {
    if (!scratchMode() && optint(opt::INTERMITTENT) == 1 && SER.NSERIE == 1 && optint(opt::ESTIMATION) == 1 &&
        optint(opt::FORECASTING) == 1) {
        optint(opt::INTERMITTENT) = 0;
        if (fileExists("FAST.SPA")) COPY("FAST.SPA", "FAST.DAT");
        if (WDS.ISNU > 0) RDATA4(84);
        else RDATA2(84);
        if (IRETC != RC_OK) return false;
        report(" INTERMITTENT DEMAND MODEL IS NOT USEFUL");
        MLP.modelChanged = 1;
        if (!refitAfterEdit(69)) return false;
        optint(opt::NECESSITY) = 0;
        optint(opt::SUFF_STOCHASTIC) = 0;
    }
    // The univariate rule compares a word that is 0 in every run with 3.0:
    // it never fires, so a single series keeps the model it was given.
    const auto o = at(output());
    if (MLP.modelChanged == 1) {
        if (!subRun()) {
            if (!refitAfterEdit(73)) return false;
        } else {
            optint(opt::INTERMITTENT) = 0;
            if (SER.NSERIE > 1) {
                SER.SERNAM(1) = SER.SERNAM(o);
                for (int t = 1; t <= XVAL_ROWS; ++t) SER.XVAL(at(t), 1) = SER.XVAL(at(t), o);
                for (int t = 1; t <= SER.NOB; ++t) SER.ZRAW(at(t)) = SER.XVAL(at(t), 1);
            }
            SER.NINP = 0;
            SER.ITYP(1) = 0;
            SER.NSERIE = 1;
            MODTAB.NDIF(1) = 1;
            MODTAB.LDIF(1, 1) = 1;
            MODTAB.NFAC(1, 1) = MODTAB.NFAC(2, 1) = 0;
            MODTAB.ICONST = 1;
            if (!refitAfterEdit(72)) return false;
        }
    }
    if (trig(TRIG_NOCONSTA) && MODTAB.ICONST == 1) {
        MODTAB.ICONST = 0;
        if (!refitAfterEdit(74)) return false;
    }
    // A starting model is spared only when it may not be modified: the form
    // the run chose itself (seasonal dummies for quarterly data) is open to
    // the checks, and an explosive factor they left in it is no final model.
    const bool startingModelFixed =
        (fileExists("STARTMOD.ASD") || fileExists("STARTMOD.123")) && !trig(TRIG_ALLOWMOD);
    if (startingModelFixed || optint(opt::ESTIMATION) != 1) return true;
    // Each adjustment starts from the form the one before left.
    ModelForm form = currentForm();
    for (const auto& a : kAdjustments) {
        const ModelForm before = std::move(form);
        if (!a.adjusted()) return false;
        const ModelForm kept = currentForm();
        if (kept != before) reportAdjustment(a.what);
        if (!wipedOutDropped()) return false;
        form = currentForm();
        if (form != kept) reportAdjustment("INTERVENTIONS THE NEW DIFFERENCING WIPES OUT LEAVE THE MODEL");
    }
    // A removal within the budget may leave an AR explosive again.
    if (keepParameterBudget(76) && IRETC == RC_OK && rootsOutsideCircle(!trig(TRIG_NODIF), 77))
        reportAdjustment("A FACTOR WITH A ROOT ON OR INSIDE THE UNIT CIRCLE IS REPAIRED");
    return IRETC == RC_OK && weakTermsRemoved(91);
}

}  // namespace

void varianceStage() {
    Routine routine("VARSTAGE");
    varianceGate();
    if (!varianceCycle()) return;
    if (!univariateFallback()) return;
    if (!finalPulseTest()) return;
    finalAdjustments();
}

}  // namespace tamberly

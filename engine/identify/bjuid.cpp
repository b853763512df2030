// BJUID.
#include "engine/identify/bjuid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_printers.h"
#include "engine/identify/differencing.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/form_search.h"
#include "engine/identify/identification_statistics.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/seasonal_strength.h"
#include "engine/identify/unit_root.h"
#include "engine/identify/work_space.h"

namespace tamberly {

StageCounterArea STG;

namespace {

constexpr int kOutput = 1;              // the output series: the only one while the stage runs
constexpr int kMaxFactors = MAXDIF;     // differencing factors a series may carry
constexpr int kReportSwitch = 17;       // IPRSW word of the identification reports
constexpr int kPlotSwitch = 19;         // IPRSW word of the correlation plot
constexpr int kPlotTag = 8;
constexpr int kQuarterly = 4;
constexpr int kShortQuarterly = 40;     // observations up to which the quarterly rule applies
constexpr double kQuarterlyR4 = 0.4;
constexpr double kSeasonalR = 0.8;
constexpr int kShortSeries = 20;        // observations up to which the looser threshold applies
constexpr double kShortThreshold = 1.0;
constexpr double kVanishingError = 1e-10;
constexpr double kUntransformed = 1e-4;  // a power this near 1 leaves the values as read
const double kSignificance = static_cast<double>(0.6f);
const double kFirstMa = static_cast<double>(0.05f);
const double kWeakSeasonalPacf = static_cast<double>(0.3f);
constexpr int kNoteDifferencing = 4;    // note lines 4-5: nothing left after differencing
constexpr int kCallerCode = 4;          // the form search's caller code of this stage
constexpr char kStageText[] = "MODEL STAGE:          IDEN";
constexpr int kStageTextLength = 26;

// The statistics of the current working series.
struct Statistics {
    double mean = 0;
    double ss = 0;
    double var = 0;
};

void report(std::string_view line) { io::writef(FSV.LUOUT, "(200A)", {std::string(line)}); }
void blankRecords() { io::writef(FSV.LUOUT, "(/)", {}); }

// The output series' values as read, value t of NOB.
double asRead(int t) { return SER.ZRAW((SER.NSERIE - 1) * SER.NOB + t); }

// Fills WSER with the output series as read, transformed and differenced
// as the current equation says; returns the number of values left.
int prepareWorkingSeries() {
    for (int t = 1; t <= SER.NOB; ++t) WKS.WSER(t) = asRead(t);
    int mode = 1;  // forward; a refused transform leaves the values as they are
    MSDATR(WKS.WSER.data(), SER.NOB, MODTAB.XLAM(kOutput), MODTAB.XLAMC(kOutput), mode);
    int nw = SER.NOB;
    if (MODTAB.NDIF(kOutput) > 0 && MODTAB.LDIF(1, kOutput) != 0)
        MSDIFF(WKS.WSER.data(), SER.NOB, MODTAB.NDIF(kOutput), MODTAB.LDIF.column(kOutput), WKS.WSER.data(), nw);
    return nw;
}

// The statistics of the working series into the stage's arrays, cleared
// first so that no lag keeps a value of an earlier, longer series. False
// (IRETC set) when differencing left no value, a value is not a number, or
// the sums failed.
bool identificationStatistics(int nw, int nlags, int ndim, double* acf, double* se, double* pacf, double* acov,
                              double* work, Statistics& st) {
    if (nw < 1) {
        PRTMSG(kNoteDifferencing, 2, 1);
        IRETC = RC_STAGE_STOP;
        return false;
    }
    // The data checks keep NaN out; should one come in, it must not reach the model.
    if (!std::all_of(WKS.WSER.data(), WKS.WSER.data() + nw, [](double x) { return !std::isnan(x); })) {
        IRETC = RC_VALUE_NOT_NUMBER;
        return false;
    }
    std::fill(acf, acf + ndim, 0.0);
    std::fill(se, se + ndim, 0.0);
    std::fill(pacf, pacf + ndim, 0.0);
    std::fill(acov, acov + nlags + 1, 0.0);
    MODTAB.NPMOD = 1;
    IDUS(WKS.WSER.data(), nw, nlags, 1, st.mean, st.ss, st.var, acf, se, pacf, acov, work,
         MODTAB.NDIF(kOutput) > 0 ? 1 : 0);
    return IRETC == RC_OK;
}

void identificationHeader(int nw, const Statistics& st) {
    PRTIH(SER.NSERIE, 0, MODTAB.NDIF(kOutput), MODTAB.LDIF.column(kOutput), MODTAB.XLAM(kOutput), nw, st.mean,
          st.var);
}

// One more differencing factor of lag `lag`, while fewer than the most are present.
void addFactor(int lag) {
    int& ndif = MODTAB.NDIF(kOutput);
    if (ndif >= kMaxFactors) return;
    ++ndif;
    MODTAB.LDIF(ndif, kOutput) = lag;
}

// The output's differencing factors at lag 1.
int regularFactors() {
    const int* lags = MODTAB.LDIF.column(kOutput);
    return static_cast<int>(std::count(lags, lags + MODTAB.NDIF(kOutput), 1));
}

// The output carries a differencing factor of the seasonal lag.
bool seasonalFactorPresent() {
    const int ndif = MODTAB.NDIF(kOutput);
    for (int k = 1; k <= ndif; ++k)
        if (MODTAB.LDIF(k, kOutput) == SER.NPER) return true;
    return false;
}

// A differencing decision, and what the correlations alone asked for.
struct Decision {
    int lag = 0;                    // of the factor added, 0 for none
    bool byTests = false;           // a regular difference the unit-root tests alone asked for
    int plainLag = 0;               // the correlations' choice ...
    int plainNdif = 0;              // ... and the factors it left
    int plainLdif[kMaxFactors] = {};
};

// One differencing decision on the working series of nw values.
Decision decision(int nw, int nlags, double crit, const double* acf, const double* se, const double* pacf) {
    Decision r;
    r.plainNdif = MODTAB.NDIF(kOutput);
    std::copy_n(MODTAB.LDIF.column(kOutput), kMaxFactors, r.plainLdif);
    IDUDIF(SER.NPER, crit, nlags, acf, se, pacf, kMaxFactors, r.plainNdif, r.plainLdif, r.plainLag, SER.NOB, false,
           false);
    // The tests cost a hundred regressions each: the unit-root test matters
    // only where the rule takes no regular difference, the shifted level only
    // where a regular difference is to be taken.
    const bool unitRoot = r.plainLag != 1 && regularUnitRoot(WKS.WSER.data(), nw);
    // The tests' difference of a series in levels that moves along a line
    // is not forgone for the shift test's sake: the model about a level has
    // no slope, and no shift would stand for the line.
    const bool alongLine = unitRoot && MODTAB.NDIF(kOutput) == 0 && lineFitsBetterThanShift(WKS.WSER.data(), nw);
    const bool shiftedLevel =
        (r.plainLag == 1 || (unitRoot && !alongLine)) && stationaryAboutShiftedLevel(WKS.WSER.data(), nw);
    IDUDIF(SER.NPER, crit, nlags, acf, se, pacf, kMaxFactors, MODTAB.NDIF(kOutput), MODTAB.LDIF.column(kOutput),
           r.lag, SER.NOB, unitRoot, shiftedLevel);
    // A second regular difference stands on a unit root left in the
    // differences, not on a first autocorrelation that slowly moving growth
    // lifts; a regular difference beside the seasonal one on a unit root left
    // in the annual changes: stationary, they would be forecast as a trend
    // of each quarter from last year's change.
    if (r.lag == 1 && (regularFactors() > 1 || (SER.NPER > 1 && seasonalFactorPresent())) &&
        !differencesKeepUnitRoot(WKS.WSER.data(), nw)) {
        --MODTAB.NDIF(kOutput);
        r.lag = 0;
    }
    r.byTests = r.lag == 1 && r.plainLag != 1;
    return r;
}

// A seasonal difference takes the place of the regular one the unit-root
// tests alone asked for: 1 - B^L holds 1 - B, so a series with a seasonal
// unit root shows one at frequency zero too, and the next decision tests
// the series the seasonal difference leaves. The factors become those the
// correlations chose when they chose it, else the regular one gives way.
void seasonalInPlaceOfRegular(const Decision& first) {
    if (first.plainLag == SER.NPER) {
        MODTAB.NDIF(kOutput) = first.plainNdif;
        std::copy_n(first.plainLdif, kMaxFactors, MODTAB.LDIF.column(kOutput));
        return;
    }
    --MODTAB.NDIF(kOutput);
    addFactor(SER.NPER);
}

// The differencing decision with the stage's own seasonal rules.
Decision firstDecision(int nw, int nlags, double crit, const double* acf, const double* se, const double* pacf,
                       double mean) {
    Decision first = decision(nw, nlags, crit, acf, se, pacf);
    int& d = first.lag;
    MODTAB.CONST = mean;
    // A short quarterly series with a strong lag-4 correlation takes one
    // seasonal difference in place of any factors it had.
    if (d == 0 && SER.NPER == kQuarterly && SER.NOB <= kShortQuarterly && std::fabs(acf[kQuarterly - 1]) > kQuarterlyR4) {
        d = 1;
        MODTAB.NDIF(kOutput) = 1;
        MODTAB.LDIF(1, kOutput) = kQuarterly;
    }
    return first;
}

// A seasonal correlation near 1 asks for one more seasonal difference,
// unless the decision has just taken that difference for it: counted
// twice, it left a series stationary after one difference differenced
// twice.
bool seasonalCorrelationHigh(int d, const double* acf) {
    return SER.NPER > 1 && d != SER.NPER && std::fabs(acf[SER.NPER - 1]) > kSeasonalR;
}

// The decision took a factor other than the seasonal one: the seasonal
// correlation must then persist in the series that factor leaves (the
// decision's own seasonal bound). Undifferenced, a series with a unit root
// has a correlation near 1 at every lag, the seasonal one too, and took a
// seasonal difference it does not need.
bool seasonalRuleNeedsDifferenced(int d) {
    const int ndif = MODTAB.NDIF(kOutput);
    return d != 0 && ndif > 0 && MODTAB.LDIF(ndif, kOutput) != SER.NPER;
}

// The strength of the seasonal pattern of the working series (nw values);
// 0 when seasonal differencing is switched off.
double patternStrength(int nw) {
    return TRG.ITRIGGER(TRIG_NOSEASAR) == 1 ? 0.0 : seasonalStrength(WKS.WSER.data(), nw, SER.NPER);
}

// A pattern of that strength asks for a seasonal difference, unless a
// factor of the seasonal lag is present now (the decision or the quarterly
// rule has just taken it).
bool strongSeasonalPattern(double strength) { return strength > kStrongSeasonality && !seasonalFactorPresent(); }

// Marks the significant lags in sig; -1 when a standard error vanishes
// (the stage then ends), else the number of significant lags.
int significantLags(int nlags, double crit, const double* acf, const double* se, int* sig) {
    const double base = SER.NOB <= kShortSeries ? kShortThreshold : crit;
    int count = 0;
    for (int k = 1; k <= nlags; ++k) {
        // The only series read is tested at half the threshold at its seasonal lags.
        const double t = SER.NSERIN == 1 && k % SER.NPER == 0 ? base / 2 : base;
        sig[k - 1] = 0;
        if (std::fabs(se[k - 1]) <= kVanishingError) return -1;
        if (std::fabs(acf[k - 1] / se[k - 1]) >= kSignificance * t) sig[k - 1] = 1;
        count += sig[k - 1];
    }
    return count;
}

// The seasonal period the form search may use: none after a seasonal
// difference too long for the series, or when the partial autocorrelation
// at the seasonal lag is weak and the series holds no seasonal pattern of
// its own (strength, of the series before differencing; none once a
// seasonal difference removed it). Noise shares the variance of a stable
// pattern and keeps that partial correlation small: such series were
// forecast with no seasonality at all.
int searchPeriod(const double* pacf, double strength) {
    const int nper = SER.NPER;
    const bool longSeasonal = MODTAB.NDIF(kOutput) == 1 && MODTAB.LDIF(1, kOutput) == nper && nper * nper > 2 * SER.NOB;
    const bool pattern = strength > kSeasonalPattern && !seasonalFactorPresent();
    const bool weakSeasonal = nper != 1 && std::fabs(pacf[nper - 1]) < kWeakSeasonalPacf && !pattern;
    return longSeasonal || weakSeasonal ? 1 : nper;
}

// The changes of the logarithms of the output as read, when every value is
// positive; empty otherwise.
std::vector<double> logChanges() {
    std::vector<double> c;
    for (int t = 1; t <= SER.NOB; ++t) {
        if (!(asRead(t) > 0.0)) return {};
        if (t > 1) c.push_back(std::log(asRead(t)) - std::log(asRead(t - 1)));
    }
    return c;
}

// A non-seasonal series differenced once whose differences do not keep
// one mean: the drift moves, and a second difference follows it. A steady
// rate of growth moves the drift of the values as read with their level;
// the logarithms keep it, and the power the variance stage chooses
// decides.
bool driftWanders(int nw) {
    if (SER.NPER != 1 || MODTAB.NDIF(kOutput) != 1 || MODTAB.LDIF(1, kOutput) != 1 ||
        !meanWanders(WKS.WSER.data(), nw))
        return false;
    if (std::fabs(MODTAB.XLAM(kOutput) - 1.0) >= kUntransformed) return true;
    const std::vector<double> c = logChanges();
    return c.empty() || meanWanders(c.data(), static_cast<int>(c.size()));
}

// The starting noise model from the significant lags.
void startingForm(int est, int nlags, int nw, double mean, double strength, double* rw, const double* pacf,
                  const double* acov, const int* sig) {
    for (int t = 1; t <= nw; ++t) SER.XVAL(t, SER.NSERIE) = WKS.WSER(t);
    if (nlags == 1) {
        MODTAB.NFAC(2, kOutput) = 1;
        MODTAB.NCOF(1, kOutput) = 1;
        MODTAB.LAGS(1, kOutput) = 1;
        MODTAB.COEF(1, kOutput) = kFirstMa;
        return;
    }
    MODTAB.NFAC(1, kOutput) = 0;
    MODTAB.NFAC(2, kOutput) = 0;
    MODTAB.NCOF(1, kOutput) = 0;
    MODTAB.NCOF(2, kOutput) = 0;
    MODTAB.LAGS(1, kOutput) = 0;
    if (est != 1) return;
    int origin = FORM_FIRST;
    const int caller[4] = {kCallerCode, 0, 0, 0};
    FSR.NOBFS = SER.NOB;
    IDFBNDX(FORM_NOISE, SER.XVAL.column(SER.NSERIE), searchPeriod(pacf, strength), acov, nlags + 1, SER.NOB, mean,
            sig, rw, rw + MAXWSER, MODTAB.NFAC.column(kOutput), MODTAB.NCOF.column(kOutput),
            MODTAB.LAGS.column(kOutput), MODTAB.COEF.column(kOutput), origin, 0, 0, caller);
}

}  // namespace

// BJUID: the identification stage; see the header for the arguments.
void BJUID(int ident, int est, int nlags, double crit, int& nw, double* rw, double* acf, double* se, double* pacf,
           double* acov, double* work, int* sig, int ndim) {
    Routine rt("BJUID");
    OPT.IPRSW(kReportSwitch) = 0;
    FSV.TXTBUF = text::fixed(kStageText, FSV.TXTBUF.size());
    ++STG.NSTAGE;
    text::putAt(FSV.TXTBUF, 18, fmt::write("(BN,I4)", {STG.NSTAGE}), 4);
    if (TRG.ISNOOP == 1) report(FSV.TXTBUF.substr(0, kStageTextLength));
    blankRecords();

    std::fill(acf, acf + nlags, 0.0);
    std::fill(se, se + nlags, 0.0);
    std::fill(pacf, pacf + nlags, 0.0);
    const bool noConstant = TRG.ITRIGGER(TRIG_NOCONSTA) == 1;
    if (ident != 0) {
        MODTAB.NFAC(1, kOutput) = 0;
        MODTAB.NFAC(2, kOutput) = 0;
        if (!noConstant) MODTAB.ICONST = 1;
    }
    if (TRG.ITRIGGER(TRIG_NOARIMA) == 1) return;

    Statistics st;
    nw = prepareWorkingSeries();
    if (!identificationStatistics(nw, nlags, ndim, acf, se, pacf, acov, work, st)) return;
    identificationHeader(nw, st);
    PRTUSS(0, acf, se, pacf, nlags, nw, 0);

    if (ident == 1) {
        // Of the series as the stage found it: differencing swells the noise.
        const double strength = patternStrength(nw);
        const Decision first = firstDecision(nw, nlags, crit, acf, se, pacf, st.mean);
        int d = first.lag;
        bool seasonal = seasonalCorrelationHigh(d, acf);
        // Where the correlations chose the seasonal difference and the tests
        // the regular one, the seasonal correlation of the regularly
        // differenced series decides.
        const bool seasonalChosen = first.byTests && first.plainLag == SER.NPER;
        if ((seasonal || seasonalChosen) && seasonalRuleNeedsDifferenced(d)) {
            nw = prepareWorkingSeries();
            if (!identificationStatistics(nw, nlags, ndim, acf, se, pacf, acov, work, st)) return;
            seasonal = std::fabs(acf[SER.NPER - 1]) > seasonalBound(nlags, SER.NOB);
        }
        // A strong stable seasonal pattern is differenced away too.
        if (!seasonal && strongSeasonalPattern(strength)) seasonal = true;
        if (seasonal && first.byTests) {
            seasonalInPlaceOfRegular(first);
            d = 1;
        } else if (seasonal) {
            addFactor(SER.NPER);
            d = 1;
        }
        if (d != 0) {
            report(" WE NOW DIFFERENCE THE DATA ");
            blankRecords();
            nw = prepareWorkingSeries();
            if (!identificationStatistics(nw, nlags, ndim, acf, se, pacf, acov, work, st)) return;
            if (TRG.ISNOOP == 1) {
                identificationHeader(nw, st);
                PRTUSS(0, acf, se, pacf, nlags, nw, 0);
            }
            if (OPT.IPRSW(kReportSwitch) != 0 || OPT.IPRSW(kPlotSwitch) != 0)
                PRTPLT(kPlotTag, 0, 1, crit, nlags, acf, se, pacf);
        }

        int d2 = decision(nw, nlags, crit, acf, se, pacf).lag;
        if (d2 == 0 && driftWanders(nw)) {
            addFactor(1);
            d2 = 1;
        }
        MODTAB.CONST = st.mean;
        if (d2 != 0) {
            nw = prepareWorkingSeries();
            if (!identificationStatistics(nw, nlags, ndim, acf, se, pacf, acov, work, st)) return;
            identificationHeader(nw, st);
            PRTUSS(0, acf, se, pacf, nlags, nw, 0);
        } else {
            PRTUSS(1, acf, se, pacf, nlags, nw, 0);
        }

        const int significant = significantLags(nlags, crit, acf, se, sig);
        if (significant < 0) return;
        if (significant > 0) startingForm(est, nlags, nw, st.mean, strength, rw, pacf, acov, sig);

        // The working series leaves the table; the constant starts at its mean.
        for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(t, SER.NSERIE) = asRead(t);
        MODTAB.CONST = st.mean;
        if (MODTAB.NDIF(kOutput) == 0 && nlags == 1) {
            Statistics plain;
            SSVAR(SER.ZRAW.data() + (SER.NSERIE - 1) * SER.NOB, 1, SER.NOB, SER.NOB, plain.mean, plain.ss, plain.var);
            MODTAB.CONST = plain.mean;
        }
        if (IRETC == RC_OK && !noConstant) MODTAB.ICONST = 1;
    }
    report(" ADDED ARIMA MODEL STRUCTURE");
}

}  // namespace tamberly

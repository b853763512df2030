// LTR, MODQ, MODQ1.
#include "engine/identify/local_trend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/identify/effit.h"
#include "engine/identify/fit_reuse.h"
#include "engine/identify/moments.h"
#include "engine/identify/output_scale.h"

namespace tamberly {

LocalTrendArea LTR;

namespace {

constexpr int kResidualColumn = MAX_SERIES + 1;  // the series table's residual column
const double kStartTimeTrend = static_cast<double>(0.11111f);
const double kStartCornerTrend = static_cast<double>(0.22222f);
const double kStartLocalTrend = static_cast<double>(0.33333f);
const double kStartConstant = static_cast<double>(0.1f);
const double kCriterion = static_cast<double>(0.001f);
constexpr int kIterations = 5;
constexpr int kNpazTag = 85;
const char* const kCopyName = "FIRST-TREND";

// Column col over observations 1..n: an intervention of the given type at onset.
void writeIntervention(int col, int type, int onset, int period, int n) {
    double* x = SER.XVAL.column(static_cast<std::size_t>(col));
    const int every = std::max(period, 1);
    for (int t = 1; t <= n; ++t) {
        double v = 0.0;
        if (t >= onset) {
            switch (type) {
                case INT_PULSE: v = t == onset ? 1.0 : 0.0; break;
                case INT_LEVEL: v = 1.0; break;
                case INT_SEASONAL_PULSE: v = (t - onset) % every == 0 ? 1.0 : 0.0; break;
                case INT_TREND: v = t - onset + 1; break;
                default: break;
            }
        }
        x[t - 1] = v;
    }
}

// Series i becomes an input of one lag-0 coefficient with starting value start.
void makeLagZeroInput(int i, double start) {
    SER.ITYP(i) = TYPE_SUPPLIED;
    MODTAB.NDIF(i) = 0;
    MODTAB.NFAC(1, i) = 0;
    MODTAB.NFAC(2, i) = 1;
    MODTAB.NCOF(1, i) = 1;
    MODTAB.LAGS(1, i) = 0;
    MODTAB.COEF(1, i) = start;
    MODTAB.COEFSE(1, i) = 0.0;
}

// Starting values of the trend terms (and of the constant in mode 0) before
// each fit; the tested trend is in column trendColumn, a time trend before it.
// They come in the output's units: a series in small units starts in its own.
void setTrendStarts(int mode, int trendColumn, double unit) {
    if (mode == TREND_CORNER) {
        MODTAB.COEF(1, trendColumn - 1) = kStartTimeTrend * unit;
        MODTAB.COEF(1, trendColumn) = kStartCornerTrend * unit;
        MODTAB.CONST = kStartConstant * unit;
    } else {
        MODTAB.COEF(1, trendColumn) = kStartLocalTrend * unit;
    }
}

struct Fit {
    double sse = 0, gain = 0, coef = 0;
    bool ok = false;  // the estimation ended without a code
};

// One fit; the return code of a failed fit is cleared, except a stop request.
Fit fitOnce(int n, double refss, const StagePartitions& work, int dim, int& print1, int& print2) {
    Fit f;
    int nres = n;
    MODQ1(nres, dim, kIterations, kCriterion, kCriterion, work, f.gain, f.coef, refss, f.sse, print1, print2);
    f.ok = IRETC == 0;
    if (IRETC != RC_STOP_REQUESTED) IRETC = 0;
    return f;
}

bool hasTrendAt(int nint, const int* onsets, const int* types, int onset) {
    for (int j = 0; j < nint; ++j)
        if (types[j] == INT_TREND && onsets[j] == onset) return true;
    return false;
}

}  // namespace

// One fit of the temporary regression.
// In: n, dim, maxit, crit1, crit2, refss, the series table, MODTAB.
// Out: n (residuals), gain, coef, sse, work.b, work.se, the residual column,
// MODTAB (the estimates), print1, print2.
void MODQ1(int& n, int dim, int maxit, double crit1, double crit2, const StagePartitions& work, double& gain,
           double& coef, double refss, double& sse, int& print1, int& print2) {
    Routine r("MODQ1");
    const int nser = SER.NSERIE;
    SER.SERNAM(static_cast<std::size_t>(nser)) = text::fixed(kCopyName, NAME_LENGTH);
    const auto failed = [&] { sse = gain = coef = 0.0; };

    // The parameter vector comes from the table (mode 2), so the table
    // decides its length; it must fit the caller's arrays before it is written.
    int np = 0;
    NPAZ(np, kNpazTag);
    if (np > std::min(dim, MAXTNP)) IRETC = RC_MAXTNP;
    if (IRETC != 0) return failed();
    double* resid = SER.XVAL.column(kResidualColumn);
    int nres = 0;
    EFFIT(2, work.b, work.se, nser, resid, nres, np);
    if (IRETC != 0) return failed();

    const int nob = SER.NOB;
    double mean = 0.0, var = 0.0;
    SSVAR(resid, 0, nob, nob, mean, sse, var);
    if (IRETC == 0 && std::isnan(sse)) IRETC = RC_VALUE_NOT_NUMBER;
    if (IRETC != 0) return failed();

    int iterations = maxit;
    int estimable = 1;
    reusedESTNLS(1, crit1, crit2, iterations, nob, nser, np, 1, resid, sse, var, work.b, work.se, work.Ascaled, work.A,
                 work.s, work.g, work.h, work.D, nullptr, 0, estimable, 0, 0, 0, 0);
    if (IRETC != 0) return failed();

    n = nres;
    SSVAR(resid + (nob - nres), 1, nres, std::max(nres, 1), mean, sse, var);
    if (IRETC != 0) return failed();
    gain = refss - sse;
    coef = np > 0 ? work.b[np - 1] : 0.0;

    if (TRG.ISNOOP == 1) {
        logLine(fmt::listWrite({n, np, sse, gain, coef}));
        for (int k = 0; k < np; ++k) logLine(fmt::listWrite({k + 1, work.b[k], work.se[k]}));
        print1 = 1;
        print2 = 1;
    }
}

// The local-trend test at one onset.
// In: see the header; the series table and MODTAB. Out: coef, gain, sse,
// stepbetter, work.b, work.se, the residual column, MODTAB, print1, print2.
void MODQ(int n, int mode, int onset, int nint, const int* onsets, const int* types, const double* coefs, double& coef,
          double& gain, double constant, double refss, double& sse, int& stepbetter, const int* passflags, int period,
          int dim, const StagePartitions& work, int& print1, int& print2) {
    Routine r("MODQ");
    gain = 0.0;
    coef = 0.0;
    const int nser = SER.NSERIE;
    const int m = nser - 1;
    const int trendTerms = mode == TREND_CORNER ? 2 : 1;
    const int temporary = m + nint + trendTerms + 1;
    if (nser < 1 || n < 1 || n > SER.NOB || temporary > MAX_SERIES) return;
    if (mode != TREND_CORNER && hasTrendAt(nint, onsets, types, onset)) return;

    for (int i = 1; i <= MAX_SERIES; ++i) LTR.savedTypes(i) = SER.ITYP(i);
    const int nob = SER.NOB;
    const std::string copyName = SER.SERNAM(static_cast<std::size_t>(temporary));
    SER.NOB = n;

    const int firstNew = m + 1;           // the interventions from the output's column on
    const int trendColumn = temporary - 1;  // then the trend terms, the tested one last

    // The output copy goes last, whole (observations and later rows).
    const double unit = outputUnit();
    const double* output = SER.XVAL.column(static_cast<std::size_t>(nser));
    std::copy(output, output + XVAL_ROWS, SER.XVAL.column(static_cast<std::size_t>(temporary)));
    SER.NSERIE = temporary;
    SER.NINP = temporary - 1;
    SER.ITYP(temporary) = TYPE_PROJECTED;
    MODTAB.NFAC(1, temporary) = 0;
    MODTAB.NFAC(2, temporary) = 0;
    MODTAB.NDIF(temporary) = 0;

    for (int j = 0; j < nint; ++j) {
        makeLagZeroInput(firstNew + j, coefs[j]);
        writeIntervention(firstNew + j, types[j], onsets[j], period, n);
    }
    if (mode == TREND_CORNER) {
        makeLagZeroInput(trendColumn - 1, kStartTimeTrend * unit);
        writeIntervention(trendColumn - 1, INT_TREND, 1, period, n);
    }
    makeLagZeroInput(trendColumn, kStartLocalTrend * unit);
    writeIntervention(trendColumn, INT_TREND, onset, period, n);
    MODTAB.ICONST = 1;
    MODTAB.CONST = mode == TREND_CORNER ? kStartConstant * unit : constant;

    stepbetter = 0;
    if (nint > 0) {
        setTrendStarts(mode, trendColumn, unit);
        const Fit f = fitOnce(n, refss, work, dim, print1, print2);
        sse = f.sse;
        gain = f.gain;
        coef = f.coef;
    } else {
        // Trend against a level step at the same onset.
        const int kept = std::clamp(dim, 0, MAXTNP);
        const bool trendPass = !(onset == 1 && passflags[1] == 0);
        Fit trend;
        if (trendPass) {
            setTrendStarts(mode, trendColumn, unit);
            trend = fitOnce(n, refss, work, dim, print1, print2);
            std::copy(work.b, work.b + kept, LTR.firstPar.data());
            std::copy(work.se, work.se + kept, LTR.firstSe.data());
            const double* resid = SER.XVAL.column(kResidualColumn);
            std::copy(resid, resid + n, LTR.firstResid.data());
        }
        if (IRETC != RC_STOP_REQUESTED) {
            writeIntervention(trendColumn, INT_LEVEL, onset, period, n);
            setTrendStarts(mode, trendColumn, unit);
            const Fit step = fitOnce(n, refss, work, dim, print1, print2);
            // A failed fit (zero sums) wins only against another failed one.
            if (trendPass && trend.ok && (!step.ok || trend.sse <= step.sse)) {
                std::copy(LTR.firstPar.data(), LTR.firstPar.data() + kept, work.b);
                std::copy(LTR.firstSe.data(), LTR.firstSe.data() + kept, work.se);
                std::copy(LTR.firstResid.data(), LTR.firstResid.data() + n, SER.XVAL.column(kResidualColumn));
                sse = trend.sse;
                gain = trend.gain;
                coef = trend.coef;
            } else {
                stepbetter = 1;
                sse = step.sse;
                gain = step.gain;
                coef = step.coef;
            }
        }
    }

    // The series table as it was. Of the output's column the interventions
    // took rows 1..n; the fits write no other row of it (their residual
    // passes end at the last observation, n).
    const double* copy = SER.XVAL.column(static_cast<std::size_t>(temporary));
    std::copy(copy, copy + n, SER.XVAL.column(static_cast<std::size_t>(nser)));
    SER.SERNAM(static_cast<std::size_t>(temporary)) = copyName;
    SER.NSERIE = nser;
    SER.NINP = nser - 1;
    SER.NOB = nob;
    for (int i = 1; i <= MAX_SERIES; ++i) SER.ITYP(i) = LTR.savedTypes(i);
}

}  // namespace tamberly

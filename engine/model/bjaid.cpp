// BJAID: the full detection on the residuals of the current model, with a
// trend pass on a plain regression when local trends are included.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/detection_report.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_plots.h"
#include "engine/identify/correlations.h"
#include "engine/identify/effit.h"
#include "engine/identify/estnls.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/output_scale.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/pi_innovations.h"
#include "engine/identify/polynomials.h"
#include "engine/identify/work_space.h"
#include "engine/identify/working_equation.h"
#include "engine/model/aid.h"
#include "engine/model/bbfout.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_building_state.h"
#include "engine/model/save_slots.h"

namespace tamberly {

namespace {

constexpr int kResidualColumn = MAX_SERIES + 1;
constexpr int kSliceStart = rws::DERIVATIVES + MAX_OBS * MAXTNP;  // after the partitions the trend fits use
constexpr double kNoVariance = 1e-10;    // in the output's small unit, squared
constexpr double kZeroResidual = 1e-10;  // in the output's small unit
constexpr int kNoteTrendsPossible = 48, kNoteInitialModel = 49;
constexpr int kTrendIterations = 5;
constexpr double kTrendConstant = 10.0;

int& option(int word) { return OPT.OPTINT(static_cast<std::size_t>(word)); }
double* slice(int k) { return WKS.RWS.data() + kSliceStart - 1 + static_cast<std::ptrdiff_t>(k) * MAX_OBS; }
double* residColumn() { return SER.XVAL.column(kResidualColumn); }

// Residuals and their variance are read in the output's small unit, so that
// a series in small units is searched as it is in its own.
double noVariance() { return kNoVariance * outputUnit() * outputUnit(); }

// The last residual of the current fit that is (near) zero, 0 when none.
int lastZeroResidual() {
    const double* e = residColumn();
    const double zero = kZeroResidual * outputUnit();
    for (int t = SER.NOB; t >= 1; --t)
        if (std::abs(e[t - 1]) < zero) return t;
    return 0;
}

// The residuals a pass searches, e(1..n) in the pass's slice, with the
// number of observations before the first of them.
struct PassSeries {
    double* e = nullptr;
    int n = 0;
    int lost = 0;
    double variance = 0;
};

// Residuals of the current fit with the output's differencing as it stands
// when called.
void modelResiduals(PassSeries& p) {
    const int nob = SER.NOB;
    int nres = 0, np = 0;
    EFFIT(0, stagePartitions().b, stagePartitions().se, SER.NSERIE, residColumn(), nres, np);
    if (IRETC != RC_OK) return;
    p.n = nres;
    p.lost = nob - nres;
    std::copy(residColumn() + p.lost, residColumn() + nob, p.e);
}

// The output minus its mean (univariate), else the residuals of a least
// squares fit of the current equation with a constant.
void trendPassResiduals(PassSeries& p, bool univariate) {
    const int nob = SER.NOB;
    if (univariate) {
        const double* y = SER.XVAL.column(static_cast<std::size_t>(SER.NSERIE));
        double mean = 0.0;
        SSMEAN(y, nob, mean);
        for (int t = 0; t < nob; ++t) p.e[t] = y[t] - mean;
        p.n = nob;
        p.lost = 0;
        return;
    }
    const int iterations = option(opt::ITERATIONS);
    option(opt::ITERATIONS) = kTrendIterations;
    MODTAB.ICONST = 1;
    MODTAB.CONST = kTrendConstant * outputUnit();  // in the output's units
    int nres = 0, p1 = 0, p2 = 0;
    double gain = 0, coef = 0, sse = 0;
    MODQ1(nres, MAXTNP, kTrendIterations, OPT.OPTREAL(opt::SSQ_CHANGE), OPT.OPTREAL(opt::PARAM_CHANGE),
          stagePartitions(), gain, coef, 0.0, sse, p1, p2);
    option(opt::ITERATIONS) = iterations;
    if (IRETC != RC_OK) return;
    p.n = nres;
    p.lost = nob - nres;
    std::copy(residColumn() + p.lost, residColumn() + nob, p.e);
}

// pi(B) = phi(B) / theta(B) of the working equation, n weights.
void piWeights(int n, double* w) {
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    const double one = 1.0;
    const int ntheta = WEQ.NEQPOL(o);
    const double* theta = ntheta >= 1 ? WEQ.EQPOLY.column(o) : &one;
    RMPDIV(theta, std::max(ntheta, 1), WEQ.EQLEFT.data(), std::max(WEQ.NEQLFT, 1), n, w);
}

// The trend pass's residuals e(1..n) measured as innovations, like the first
// pass's. A differenced output, whose differencing a winning trend replaces,
// sees them through the first pass's pi weights over its last observations
// (innovationVariance): the trend pass must do better under that very model.
// An undifferenced output keeps its model's form whichever pass wins, and
// its re-estimation leaves the one-step errors of an autoregression of the
// model's order on them (Durbin-Levinson).
double innovationVariance(const double* e, int n, const double* w, int m) {
    std::vector<double> a(static_cast<std::size_t>(m));
    piInnovations(e, n, w, m, a.data());
    double mean = 0.0, ss = 0.0, var = 0.0;
    SSVAR(a.data(), 1, m, m, mean, ss, var);
    return var;
}

double refittedInnovationVariance(const double* e, int n, int order) {
    double mean = 0.0, ss = 0.0, var = 0.0;
    SSVAR(e, 1, n, n, mean, ss, var);
    order = std::clamp(order, 0, n / 4);
    if (IRETC != RC_OK || var <= noVariance() || order < 1) return var;
    std::vector<double> r(static_cast<std::size_t>(order)), se(r.size()), pacf(r.size()), work(2 * r.size());
    SSCCOR(CORR_AUTO, e, e, n, order, mean, var, 0.0, 0.0, r.data(), se.data());
    if (IRETC != RC_OK) return var;
    int k = order;
    SSPCOR(order, k, r.data(), pacf.data(), work.data());
    for (int j = 0; j < k; ++j) var *= 1.0 - pacf[static_cast<std::size_t>(j)] * pacf[static_cast<std::size_t>(j)];
    return var;
}

bool hasTrend(const FoundList& l) {
    for (int j = 1; j <= l.count; ++j)
        if (l.kind(static_cast<std::size_t>(j)) == INT_TREND) return true;
    return false;
}

}  // namespace

void BJAID(int /*kind*/, double threshold, int& verdict, int maxout) {
    Routine r("BJAID");
    verdict = 0;
    const int nser = SER.NSERIE;
    const int nob = SER.NOB;
    const auto o = static_cast<std::size_t>(nser);
    const int trendsAtEntry = option(opt::LOCAL_TRENDS);
    const bool univariate = nser == 1;
    if (option(opt::INTERMITTENT) == 1) option(opt::SEASONAL_PULSES) = option(opt::LOCAL_TRENDS) = 0;

    if (DSA.residualPlotShown == 0 && fileExists("MINCOUNT.ZMT")) {
        DSA.residualPlotShown = 1;
        plotDetectionResiduals(FSV.LUOUT, " PLOT OF RESIDUALS PRIOR TO DETECTION", "PRE-INTERVENTION");
    }
    if (nob - lastZeroResidual() <= 5) option(opt::LOCAL_TRENDS) = 0;

    // Whatever a pass does to the model and the data is undone from here.
    SAFE1(1, 11);
    const auto giveUp = [&](int tag) {
        verdict = 2;
        SAFE1(2, tag);
        option(opt::LOCAL_TRENDS) = trendsAtEntry;
        SER.NOB = nob;
    };
    FoundList empty;
    const auto printEmpty = [&](int tag) {
        int veto = 0;
        if (maxout >= 1) PRTAID(tag, threshold, empty, option(opt::SUFF_DETERMINISTIC), nser, 1, veto);
    };

    PassSeries pass;
    pass.e = slice(0);
    double* weights = slice(1);
    const int ndif = MODTAB.NDIF(o);
    if (MAX_SERIES - nser < 2) option(opt::LOCAL_TRENDS) = 0;
    const int trendsOn = option(opt::LOCAL_TRENDS);
    // With local trends, the model's own residuals are searched first in
    // any case: the trend pass alone judged an undifferenced output's pulses
    // against its noise's spread, not its innovations.
    const int passes = ndif > 0 || trendsOn != 0 ? 2 : 1;

    FoundList result;
    double resultLevel = threshold;  // the level the result's search tested at, for the page
    double resultVariance = 0.0;
    int levelPreferred = 0;
    bool lastPassWon = false;
    int firstPassResiduals = 0;  // the first pass's residual count, the span its pi weights cover
    int arOrder = 0;             // the degree of its autoregressive side
    for (int j = 1; j <= passes; ++j) {
        if (j == 2 && trendsOn == 0) break;
        IRETC = RC_OK;
        int ceiling = j == passes && trendsOn != 0 ? 4 : 3;
        option(opt::LOCAL_TRENDS) = trendsOn;
        if (ceiling == 4 && MAX_SERIES - nser < 2) {
            ceiling = 3;
            PRTMSG(kNoteInitialModel, 1, 0);
        }
        int filter = 0;
        if (ceiling == 3) {
            // The model's own residuals, the output's differencing kept, and
            // the candidates seen through its pi weights with the differencing
            // in them: a level shift of the output is then a level shift of
            // the search. Without the differencing the residuals of a
            // differenced model wander, and the search takes their wandering
            // for level shifts and pulses.
            modelResiduals(pass);
            filter = 1;
            if (IRETC != RC_OK) return giveUp(14);
            if (pass.n <= 1) {
                printEmpty(31);
                return giveUp(13);
            }
            int np = 0;
            MSEXPM(0, 0, stagePartitions().b, stagePartitions().se, nser, nser, currentEquation(), np, WEQ, 12);
            if (IRETC != RC_OK) return giveUp(14);
            piWeights(pass.n, weights);
            if (IRETC != RC_OK) return giveUp(14);
            firstPassResiduals = pass.n;
            arOrder = WEQ.NEQLFT - 1;
            double mean = 0, ss = 0;
            SSVAR(pass.e, 1, pass.n, pass.n, mean, ss, pass.variance);
            if (IRETC != RC_OK) return giveUp(14);
            if (pass.variance <= noVariance()) {
                printEmpty(32);
                return giveUp(14);
            }
        } else {
            if (trendsOn != 0 && OPT.IPRSW(DETECTION_NOTE_SWITCH) != 0) PRTMSG(kNoteTrendsPossible, 1, 0);
            trendPassResiduals(pass, univariate);
            if (IRETC != RC_OK) return giveUp(14);
        }

        SAFE1(2, 15);
        if (!subRun()) STOEQUA(1);
        SAFE1(1, 16);
        SearchRequest request;
        request.mode = 1;
        request.resid = pass.e;
        request.n = pass.n;
        request.nper = SER.NPER;
        request.filter = filter;
        request.weights = weights;
        request.threshold = threshold;
        request.ceiling = ceiling;
        if (ceiling == 4 && ndif > 0 && firstPassResiduals > 0) {
            // The trend pass searches the output itself, and a winning trend
            // replaces its differencing; but a line fits a walk far better
            // than its mean does. Its trends are judged under the first
            // pass's model, differencing and all.
            request.trendWeights = weights;
            request.trendSpan = std::min(firstPassResiduals, pass.n);
        }
        SearchResult found;
        BBFOUT(request, found);
        MBS.searchCandidates = j == 1 ? found.candidates : std::max(MBS.searchCandidates, found.candidates);
        if (IRETC != RC_OK) {
            // The caller tests the stop request again; any other failure is
            // logged, and the model goes back to what it was.
            if (IRETC != RC_STOP_REQUESTED) logLine(" BJAID: SEARCH FAILED, CODE " + std::to_string(IRETC));
            IRETC = RC_OK;
            SAFE1(2, 16);
            if (!subRun()) STOEQUA(2);
            option(opt::LOCAL_TRENDS) = trendsAtEntry;
            SER.NOB = nob;
            return;
        }
        FoundList& list = found.found;
        if (list.count + nser >= MAX_SERIES) list.count = std::max(std::min(list.count, MAX_SERIES - nser - 5), 0);
        convertFound(list, pass.lost);
        SAFE1(2, 16);
        if (!subRun()) STOEQUA(2);

        for (int i = 1; i <= list.count; ++i) list.position(static_cast<std::size_t>(i)) += pass.lost;
        if (j == 1) {
            result = list;
            resultLevel = found.level;
            resultVariance = found.variance;
            levelPreferred = found.levelPreferred;
            continue;
        }
        // The trend pass searched the output itself: its residuals still hold
        // the noise model's autocorrelation, which the first pass's
        // innovations do not. Measured as innovations, the two compare. With
        // no differencing to replace, its list needs no local trend to win.
        const double variance = ndif > 0
                                    ? innovationVariance(pass.e, pass.n, weights, std::min(firstPassResiduals, pass.n))
                                    : refittedInnovationVariance(pass.e, pass.n, arOrder);
        if (IRETC != RC_OK) return giveUp(14);
        const bool listWins = hasTrend(list) || (ndif == 0 && list.count > 0);
        if (variance <= resultVariance && listWins && option(opt::STEPS) != 0) {
            result = list;
            resultLevel = found.level;
            resultVariance = variance;
            levelPreferred = found.levelPreferred;
            lastPassWon = j == passes;
        }
    }
    // The winning trend pass replaces the output's differencing.
    MODTAB.NDIF(o) = lastPassWon ? 0 : ndif;
    if (passes == 1) levelPreferred = 0;

    verdict = result.count > 0 && option(opt::SUFF_DETERMINISTIC) != 0 ? 2 : 0;
    tidyFound(result, levelPreferred, true);
    int veto = 0;
    if (maxout >= 1) PRTAID(33, resultLevel, result, option(opt::SUFF_DETERMINISTIC), nser, 1, veto);
    DSA.result = result;
    SER.NSERIE = nser;
    if (nser == MAX_SERIES || veto == 1) verdict = 0;
    else result.count = std::min({result.count, MLP.NVMAX, MAX_SERIES - nser});
    SER.NOB = nob;

    if (verdict == 0 || result.count < 1) {
        // Nothing to add: the model as it was, estimated once more.
        verdict = 2;
        SAFE1(2, 17);
        option(opt::LOCAL_TRENDS) = trendsAtEntry;
        option(opt::ESTIMATION) = 1;
        return;
    }
    if (result.kind(1) == INT_TREND) result.position(1) = 1;
    if (DSA.beforeAdding) DSA.beforeAdding(result);
    ADDDET(3, 1, result);
    MLP.NVMAX = std::max(MLP.NVMAX - result.count, 0);
    option(opt::LOCAL_TRENDS) = trendsAtEntry;
    SER.NOB = nob;
    verdict = 2;
}

}  // namespace tamberly

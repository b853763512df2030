// DETAID: the reduced detection on the raw series, before a noise model has
// been identified.
#include <algorithm>
#include <string>

#include "engine/control/catalogue.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/data/series_table.h"
#include "engine/forecast/detection_report.h"
#include "engine/identify/estnls.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/work_space.h"
#include "engine/model/aid.h"
#include "engine/model/bbfout.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_building_state.h"
#include "engine/model/save_slots.h"

namespace tamberly {

namespace {

constexpr int kResidualColumn = MAX_SERIES + 1;
constexpr int kWeightColumn = MAX_SERIES + 2;
// The position counts from 1, hence the - 1 where the pointer is formed. It lies past a full
// derivative block of MAX_OBS by MAXTNP, so a fit of the largest size does not reach the searched
// series.
constexpr int kSliceStart = rws::DERIVATIVES + MAX_OBS * MAXTNP;
constexpr int kNoteTrendsPossible = 48;
constexpr int kIterations = 5;
constexpr double kStartConstant = 10.0;

int& option(int word) { return OPT.OPTINT(static_cast<std::size_t>(word)); }

// Every series' observation rows from the values as read.
void refreshFromRaw() {
    const int nob = SER.NOB;
    for (int i = 1; i <= SER.NSERIE; ++i)
        for (int t = 1; t <= nob; ++t)
            SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(i)) =
                SER.ZRAW(static_cast<std::size_t>((i - 1) * nob + t));
}

// The searched series: the output minus its mean, or with inputs the
// residuals of a least-squares fit without noise factors.
bool searchedSeries(double* e, int& n) {
    const int nob = SER.NOB;
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    if (SER.NSERIE == 1) {
        const double* y = SER.XVAL.column(o);
        double mean = 0.0;
        SSMEAN(y, nob, mean);
        for (int t = 0; t < nob; ++t) e[t] = y[t] - mean;
        n = nob;
        return true;
    }
    // The output gets no noise factors and only a constant, so what the inputs do not explain
    // stays in the residuals to be searched.
    MODTAB.NFAC(1, o) = 0;
    MODTAB.NFAC(2, o) = 0;
    MODTAB.ICONST = 1;
    MODTAB.CONST = kStartConstant;
    const int iterations = option(opt::ITERATIONS);
    option(opt::ITERATIONS) = kIterations;
    int nres = 0, p1 = 0, p2 = 0;
    double gain = 0, coef = 0, sse = 0;
    MODQ1(nres, MAXTNP, kIterations, OPT.OPTREAL(opt::SSQ_CHANGE), OPT.OPTREAL(opt::PARAM_CHANGE), stagePartitions(),
          gain, coef, 0.0, sse, p1, p2);
    // The option is put back before the return code is looked at, so a failed fit does not leave
    // the run with five iterations.
    option(opt::ITERATIONS) = iterations;
    if (IRETC != RC_OK) return false;
    // The fit has no lags: every observation has its residual.
    std::fill(e, e + nob, 0.0);
    const double* resid = SER.XVAL.column(kResidualColumn);
    // Residuals are aligned at the end of the series: with 100 observations and 97 residuals, e[3]
    // to e[99] are filled and the first three stay 0.
    std::copy(resid + (nob - nres), resid + nob, e + (nob - nres));
    n = nob;
    return true;
}

}  // namespace

// The verdict is 2 only when interventions were found, wanted, not vetoed and handed to ADDDET;
// every other path gives 0. The model is left with a constant and no noise factors or
// differencing, except when the fit for the searched series fails.
void DETAID(int kind, double threshold, int& verdict) {
    Routine r("DETAID");
    verdict = 0;
    const int nser = SER.NSERIE;
    const int nob = SER.NOB;
    const auto o = static_cast<std::size_t>(nser);
    refreshFromRaw();
    std::fill(SER.XVAL.column(kWeightColumn), SER.XVAL.column(kWeightColumn) + nob, 1.0);
    MODTAB.ICONST = 1;
    SER.NINP = nser - 1;
    SAFE1(1, 21);

    // After this stage the output's noise model is identified anew.
    const auto constantOnlyNoise = [&] {
        SER.NSERIE = nser;
        MODTAB.NDIF(o) = 0;
        MODTAB.NFAC(1, o) = 0;
        MODTAB.NFAC(2, o) = 0;
        MODTAB.ICONST = 1;
    };
    MODTAB.NDIF(o) = 0;
    if (nob <= 1) return constantOnlyNoise();

    if (option(opt::LOCAL_TRENDS) != 0 && OPT.IPRSW(DETECTION_NOTE_SWITCH) != 0) PRTMSG(kNoteTrendsPossible, 1, 0);
    double* e = WKS.RWS.data() + kSliceStart - 1;
    int n = 0;
    if (!searchedSeries(e, n)) {
        // Here IRETC is kept for the caller, unlike a failed search below, which is cleared.
        SAFE1(2, 22);
        return;
    }
    SAFE1(2, 22);

    SearchRequest request;
    request.mode = kind;
    request.resid = e;
    request.n = n;
    request.nper = SER.NPER;
    request.filter = 0;
    request.threshold = threshold;
    request.ceiling = 4;
    SearchResult found;
    BBFOUT(request, found);
    MBS.searchCandidates = found.candidates;
    // A failed search counts as nothing found: the code is logged, except for a stop request, then
    // cleared, and the verdict stays 0.
    if (IRETC != RC_OK) {
        if (IRETC != RC_STOP_REQUESTED) logLine(" DETAID: SEARCH FAILED, CODE " + std::to_string(IRETC));
        IRETC = RC_OK;
        SAFE1(2, 22);
        return constantOnlyNoise();
    }
    FoundList result = found.found;
    convertFound(result, 0);
    SAFE1(2, 22);
    refreshFromRaw();

    // This looks at the count before tidyFound has worked on the list, which is why the count is
    // tested again before anything is added.
    verdict = result.count > 0 && option(opt::SUFF_DETERMINISTIC) != 0 ? 2 : 0;
    int levelPreferred = found.levelPreferred;
    tidyFound(result, levelPreferred, false);
    int veto = 0;
    PRTAID(3, found.level, result, option(opt::SUFF_DETERMINISTIC), nser, 0, veto);
    // The list is stored before the cut to NVMAX below, so it can hold more entries than are added
    // to the model.
    DSA.result = result;
    if (veto == 1) verdict = 0;
    constantOnlyNoise();
    if (verdict != 2) return;

    // The budget limits what is added and is then reduced by it: with NVMAX 5, seven found give
    // five added and 0 left, three found give three added and 2 left.
    result.count = std::min(MLP.NVMAX, result.count);
    if (result.count < 1) {
        verdict = 0;
        return;
    }
    // Only the first entry is looked at; a trend there is made to start at observation 1.
    if (result.kind(1) == INT_TREND) result.position(1) = 1;
    if (DSA.beforeAdding) DSA.beforeAdding(result);
    ADDDET(7, 1, result);
    MLP.NVMAX = std::max(MLP.NVMAX - result.count, 0);
}

}  // namespace tamberly

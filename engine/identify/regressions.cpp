// OLW.
#include "engine/identify/regressions.h"

#include <algorithm>
#include <cmath>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/data/series_table.h"
#include "engine/identify/effit.h"
#include "engine/identify/estnls.h"
#include "engine/identify/fit_reuse.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/work_space.h"

namespace tamberly {

namespace {

constexpr int kResidualColumn = MAX_SERIES + 1;  // the series table's residual column
constexpr double kFirstTrialSse = 1.0E100;       // so that the first trial step is always accepted

}  // namespace

// Least-squares regression of the output on all inputs at lag 0.
// In: the series table, OPTINT(5), OPTREAL(35), OPTREAL(36).
// Out: RWS partitions (estimates, standard errors, t-values), MODTAB,
// the residual column, OPTINT(3) = 1.
void OLW() {
    Routine r("OLW");
    std::fill(WKS.RWS.data(), WKS.RWS.data() + MAXRWS, 0.0);
    std::fill(WKS.IWS.data(), WKS.IWS.data() + MAXIWS, 0);
    installResetModel();
    OPT.OPTINT(opt::ESTIMATION) = 1;

    const StagePartitions p = stagePartitions();
    double* resid = SER.XVAL.column(kResidualColumn);
    int nres = 0, np = 0;
    EFFIT(2, p.b, p.se, SER.NSERIE, resid, nres, np);
    if (IRETC != 0) return;

    // The sum of squares at the start only screens the residuals for values
    // beyond 1.0E100 or not numbers; the estimation starts from a huge one.
    const int first = SER.NOB - nres + 1;
    double mean = 0.0, sse = 0.0, var = 0.0;
    SSVAR(resid + (first - 1), 0, nres, nres, mean, sse, var);
    if (IRETC == 0 && std::isnan(sse)) IRETC = RC_VALUE_NOT_NUMBER;
    if (IRETC != 0) return;
    sse = kFirstTrialSse;

    // The iteration limit goes in as a copy: the estimation rewrites it.
    int maxit = OPT.OPTINT(opt::ITERATIONS);
    int estimable = 1;
    reusedESTNLS(1, OPT.OPTREAL(opt::SSQ_CHANGE), OPT.OPTREAL(opt::PARAM_CHANGE), maxit, SER.NOB, SER.NSERIE, np, first,
                 resid, sse, var, p.b, p.se, p.Ascaled, p.A, p.s, p.g, p.h, p.D, nullptr, 0, estimable, 0, 0, 0, 0);
    if (IRETC != 0) return;

    double* t = p.Ascaled;
    for (int k = 0; k < np; ++k) t[k] = p.se[k] != 0.0 ? std::fabs(p.b[k] / p.se[k]) : 0.0;
}

}  // namespace tamberly

// RSQCOM.
#include "engine/identify/fit_measures.h"

#include <cmath>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"

namespace tamberly {

FitMeasures FIT;

namespace {

constexpr double kNegligibleRsq = 1.0E-5;

bool outputTransformed() { return SER.NSERIE >= 1 && MODTAB.XLAM(SER.NSERIE) != 1.0; }

}  // namespace

// Fit measures of a residual series against its output.
// In: n, np, resid(1..n), y(1..n), the output series of the series table.
// Out: resvar, sse, serr, var, mean, sst, FIT, FIN.RSQEQ, FIN.residualSumOfSquares.
void RSQCOM(int n, int np, double& resvar, double& sse, double& serr, double& var, double& mean, double& sst,
            const double* resid, const double* y) {
    Routine r("RSQCOM");
    double residMean = 0.0;
    var = 0.0;
    SSVAR(resid, 0, n, n - 1, residMean, sse, var);
    if (IRETC != 0) return;

    const int dof = n - np;
    resvar = dof < 1 ? 0.0 : sse / dof;
    serr = dof < 1 ? 0.0 : std::sqrt(resvar) / std::sqrt(static_cast<double>(dof));

    SSVAR(y, 1, n, outputTransformed() ? n : n - 1, mean, sst, var);
    if (IRETC != 0) return;

    double rsq = sst > 0.0 ? 1.0 - sse / sst : 0.0;
    if (std::fabs(rsq) <= kNegligibleRsq || sse >= sst) rsq = 0.0;
    FIN.RSQEQ = rsq;
    // Handed back as the run's residual sum of squares, which the pooled F test compares.
    FIN.residualSumOfSquares = sse;
    FIT.resvar = resvar;
    FIT.sse = sse;
    FIT.sst = sst;

    const int nob = SER.NOB;
    if (SER.NSERIE < 1 || nob < 1) return;
    FIT.outputVar = 0.0;
    SSVAR(SER.XVAL.column(SER.NSERIE), 1, nob, nob - 1, FIT.outputMean, FIT.outputSS, FIT.outputVar);
}

}  // namespace tamberly

/*
 * Turns the residual column back into the model's own residuals and tests it against a second run
 * of the filter. It divides the weights out in place, has EFFIT refilter the series into a
 * separate vector, then takes the largest absolute gap over the usable periods. Because the
 * division changes the column itself, a second call under a weighted fit would divide again
 * wherever a weight differs from 1.
 */
#include "engine/model/final_residuals.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/variance_change.h"

namespace tamberly {

namespace {

// Agreement asked of a residual, relative to the residuals' root mean square:
// the column and the recomputation run the same filter on the same values.
constexpr double kAgreement = 1e-6;

double& residual(int t) { return SER.XVAL(static_cast<std::size_t>(t), RESIDUAL_COLUMN); }
double weight(int t) { return SER.XVAL(static_cast<std::size_t>(t), WEIGHT_COLUMN); }

}  // namespace

bool checkFinalResiduals() {
    Routine routine("FINRESID");
    const int nob = SER.NOB;
    if (nob < 1) return true;
    // A period with weight 0 keeps its stored value, as there is nothing to divide by.
    if (VCH.IGLS == 1)
        for (int t = 1; t <= nob; ++t)
            if (weight(t) != 0.0) residual(t) /= weight(t);
    std::vector<double> fresh(static_cast<std::size_t>(nob), 0.0);
    std::vector<double> unused(static_cast<std::size_t>(MAXTNP) + 1, 0.0);
    int nres = 0, np = 0;
    EFFIT(0, unused.data(), nullptr, SER.NSERIE, fresh.data(), nres, np);
    if (IRETC != RC_OK) return false;
    // Only periods usable in both runs are compared, so the shorter tail counts: nob 100, nres 95
    // and MLP.NRES 97 give first = 6.
    const int first = nob - std::min(nres, MLP.NRES) + 1;
    double ss = 0;
    for (int t = first; t <= nob; ++t) ss += fresh[static_cast<std::size_t>(t - 1)] * fresh[static_cast<std::size_t>(t - 1)];
    const double scale = std::sqrt(ss / std::max(nob - first + 1, 1));
    int worst = 0;
    double gap = 0;
    for (int t = first; t <= nob; ++t) {
        const double d = std::fabs(residual(t) - fresh[static_cast<std::size_t>(t - 1)]);
        if (d > gap) {
            gap = d;
            worst = t;
        }
    }
    // The limit scales with the residuals: a root mean square of 2 allows a gap of 2e-6.
    if (gap <= kAgreement * std::max(scale, 1e-300) || gap == 0.0) return true;
    if (FSV.LUOUT != 0)
        io::writeLine(FSV.LUOUT, " THE FINAL RESIDUALS DISAGREE WITH THE MODEL'S COEFFICIENTS AT OBSERVATION" +
                                     fmt::write("(I6)", {worst}));
    IRETC = RC_RESIDUALS_DISAGREE;
    return false;
}

}  // namespace tamberly

// IDUS.
#include "engine/identify/identification_statistics.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/identify/correlations.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"

namespace tamberly {

// IDUS: see the header. A series too short for its variance (n < 2) gets
// var 0, so every correlation is left as it was.
void IDUS(const double* x, int n, int nlags, int icentre, double& mean, double& ss, double& var, double* acf,
          double* se, double* pacf, double* acov, double* work, int /*flag*/) {
    Routine rt("IDUS");
    var = 0.0;
    SSVAR(x, icentre, n, n - 1, mean, ss, var);
    if (IRETC == RC_HUGE_VALUE) return;
    // The autocorrelations and the autocovariances divide the same product
    // sums: one pass takes those of lags 0..nlags for both.
    std::vector<double> sums(static_cast<std::size_t>(std::max(nlags + 1, 1)), 0.0);
    if (!vanishingVariance(var)) laggedCrossSums(x, mean, x, mean, n, 0, nlags + 1, sums.data());
    SSCCOR(CORR_AUTO, sums.data() + 1, n, nlags, mean, var, 0.0, 0.0, acf, se);
    if (MODTAB.NPMOD + 1 < n && IRETC == RC_OK) {
        int k = nlags;
        SSPCOR(nlags, k, acf, pacf, work);
        SSCCOR(CORR_AUTOCOV, sums.data(), n, nlags + 1, mean, var, 0.0, 0.0, acov, se);
    }
}

}  // namespace tamberly

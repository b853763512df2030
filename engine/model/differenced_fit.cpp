/*
 * Computes R squared on the differenced output. The transformed values are differenced in place,
 * and the last k of them are compared with the last k residuals.
 */
#include "engine/model/differenced_fit.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/differencing.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

double differencedRSquared() {
    const int out = SER.NSERIE;
    const auto o = static_cast<std::size_t>(out);
    if (out < 1 || MODTAB.NDIF(o) == 0) return MLP.RSQ;
    const int n = SER.NOB;
    std::vector<double> w = outputOnItsPower();
    int m = 0;
    MSDIFF(w.data(), n, MODTAB.NDIF(o), MODTAB.LDIF.column(o), w.data(), m);
    // Both spans end at the last observation: with NOB 100, m 87 and NRES 85, k is 85, and
    // residual row 16 meets w[2], which also belongs to observation 16.
    const int k = std::min(MLP.NRES, m);
    if (k < 2) return 0.0;
    const double* resid = SER.XVAL.column(RESIDUAL_COLUMN) + (n - k);
    const double* values = w.data() + (m - k);
    double mean = 0.0;
    for (int t = 0; t < k; ++t) mean += values[t];
    mean /= k;
    double sse = 0.0, sst = 0.0;
    for (int t = 0; t < k; ++t) {
        sse += resid[t] * resid[t];
        sst += (values[t] - mean) * (values[t] - mean);
    }
    return sst > 0.0 ? 1.0 - sse / sst : 0.0;
}

}  // namespace tamberly

// The intermittent-demand choice of a pass.
#include "engine/control/intermittent_demand.h"

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/data/makefdaz.h"
#include "engine/data/sparse_data.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

constexpr int MIN_OBSERVATIONS = 8;
constexpr int MIN_NONZERO_AFTER_ZERO = 4;
constexpr double DEFAULT_ZERO_SHARE = 0.25;

}  // namespace

bool intermittentPattern(const double* values, int nob, double share) {
    if (nob < MIN_OBSERVATIONS) return false;
    int zeros = 0, afterZero = 0;
    for (int t = 0; t < nob; ++t) {
        if (values[t] == 0.0) {
            // A non-zero value counts only where it opens a run, and the first observation counts
            // as if a zero preceded it: 5 0 3 2 0 1 gives 3, since the 2 follows a 3.
            ++zeros;
        } else if (t == 0 || values[t - 1] == 0.0) {
            ++afterZero;
        }
    }
    // The cast drops the fraction, so 10 observations at a share of 0.25 need 2 zeros, not 3.
    return zeros >= static_cast<int>(nob * share) && afterZero >= MIN_NONZERO_AFTER_ZERO;
}

SparseOutcome settleIntermittentDemand() {
    int& intermittent = OPT.OPTINT(opt::INTERMITTENT);
    if (intermittent == 0) return SPARSE_PREPARED;
    // Cleared through the reference before the tests, so each early return below leaves the switch
    // off; SPARSE_PREPARED alone does not tell the caller that PRESPAR ran.
    intermittent = 0;
    if (fileExists("SWISS.ZMT") || WDS.ISNU > 0 || fileExists("RWFPARAMS.RWF")) return SPARSE_PREPARED;
    double share = DEFAULT_ZERO_SHARE;
    if (TRG.ITRIGGER(TRIG_SPARSE) == 1) readTriggerValue("SPARSE.ZMT", share);
    const auto output = static_cast<std::size_t>(SER.NSERIE);
    // The series count is tested first, so XVAL is not indexed with a column below 1.
    if (SER.NSERIE < 1 || SER.NSERIE >= SER.NOB || !intermittentPattern(&SER.XVAL(1, output), SER.NOB, share))
        return SPARSE_PREPARED;
    WDS.IWNU = 0;
    intermittent = 1;
    int outcome = SPARSE_PREPARED;
    PRESPAR(outcome);
    return static_cast<SparseOutcome>(outcome);
}

}  // namespace tamberly

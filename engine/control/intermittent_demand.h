// The intermittent-demand choice of a pass, once its options are loaded.
#pragma once

#include "engine/data/sparse_data.h"

namespace tamberly {

// Settles the intermittent-demand switch (OPTINT(144)) from the output
// series: it goes off for fewer than 8 observations, for too few zeros (a
// share of NOB below the one SPARSE.ZMT gives, else 0.25), for 3 or fewer
// non-zero values after a zero, and with SWISS.ZMT, retained values or
// RWFPARAMS.RWF. Data that keep it on go through the sparse preparation
// (PRESPAR), whose outcome is returned; the switch then says whether an
// interval model follows.
SparseOutcome settleIntermittentDemand();

// True when the output series' values keep the intermittent-demand switch
// on (the count and pattern rules above, SPARSE.ZMT aside).
bool intermittentPattern(const double* values, int nob, double share);

}  // namespace tamberly

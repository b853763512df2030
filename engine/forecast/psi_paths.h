// The psi-weighted sums of the simulated paths at one lead, every path's
// in the same order of addition as a lone sum over its future periods.
#pragma once

namespace tamberly {

// For each path i of nsim: path[i] = sum over s = 1..h of psi[h - s] times
// shocks[(s - 1) nsim + i], added in the order of s from 0; normal[i] the
// same of deviates.
void psiWeightedPaths(const double* psi, int h, const double* shocks, const double* deviates, int nsim, double* path,
                      double* normal);

}  // namespace tamberly

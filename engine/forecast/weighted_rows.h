// Weighted sums of rows taken column by column, every column's sum in the
// same order of addition as a lone sum over the rows: the simulated paths'
// psi-weighted shocks and their errors of the estimates.
#pragma once

namespace tamberly {

// out[i] = w[0] rows[0][i] + w[1] rows[1][i] + ... + w[count - 1]
// rows[count - 1][i], added in that order from 0, for i = 0..n-1.
void weightedRows(const double* w, const double* const* rows, int count, int n, double* out);

}  // namespace tamberly

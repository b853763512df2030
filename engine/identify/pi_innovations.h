// The innovations of a series through the pi weights of a model: what the
// model leaves of each of the last m observations, its terms summed in the
// order of the weights. Many innovations are summed side by side, one to a
// register lane, so that the sums do not wait on one another; each lane
// rounds as the lone sum would, so the bits are those of a plain loop.
//
// Routines: piInnovations.
#pragma once

namespace tamberly {

// a(k) = w(0) e(t) + w(1) e(t - 1) + ... + w(J) e(t - J), summed from 0 in
// that order, t = n - m + k, J = min(t, m - 1), for k = 0..m - 1: the last
// m of e(0..n - 1) through the weights w(0..m - 1). m <= n.
void piInnovations(const double* e, int n, const double* w, int m, double* a);

}  // namespace tamberly

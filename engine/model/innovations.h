// Residuals of a fit measured as innovations: seen through the pi weights
// of the noise model they are to be judged under.
//
// Routines: innovations, innovationVariance.
#pragma once

namespace tamberly {

// a(1..m) at a[0..m-1]: the innovations of the last m of e(1..n) through
// the pi weights w(1..m) (w[0] = 1), a(k) = sum over j of w(j) e(t - j)
// with t the k-th of those observations and the sum over the observations
// that e holds. Each innovation sums its terms in the order of j.
void innovations(const double* e, int n, const double* w, int m, double* a);

// The variance (sum of squares about the mean over m) of those innovations.
double innovationVariance(const double* e, int n, const double* w, int m);

}  // namespace tamberly

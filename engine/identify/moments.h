// Sums of squares, means and cross products of series, and the variance of a
// sum of forecast errors.
//
// Routines: SSVAR, SSMEAN, SSAVAR, SSCVAR. Series are x(1..n) handed over as
// a pointer to x(1); all work is in 64-bit reals.
#pragma once

namespace tamberly {

// Mean, sum of squares and variance of x(1..n).
// In: x, icentre (1: ss about the mean, else the raw sum of squares), n,
// ndiv (divisor of the variance; callers pass n - 1 for the sample variance).
// Out: mean, ss, var. With n or ndiv 0 mean = ss = 0 and var is not written.
// A value beyond 1.0E100 sets IRETC 28 and leaves the running sums undivided
// (mean = sum of x so far, ss = sum of x squared so far), var not written.
void SSVAR(const double* x, int icentre, int n, int ndiv, double& mean, double& ss, double& var);

// Mean of x(1..n); 0 when n is not positive.
void SSMEAN(const double* x, int n, double& mean);

// Variance s of the sum of n forecast errors, from the error variances
// v(1..n) of leads 1..n and the model's psi weights psi(1..n) (psi(1) the
// weight of lead 1). s is 0 when a variance or the sum is not finite; a
// zero variance or psi sum leaves its lead out of the cross terms.
void SSAVAR(int n, const double* v, const double* psi, double& s);

// sum = sum over t = 1..m of (x(t) - xmean)(y(t) - ymean), c = sum/(n - 1):
// the divisor follows the series length n, not the number of products m.
// c is 0 when n is 1 or less.
void SSCVAR(const double* x, double xmean, const double* y, double ymean, int m, int n, double& sum, double& c);

// SSCVAR of a sum taken already (by laggedCrossSums): c = sum/(n - 1), 0
// when n is 1 or less.
void SSCVAR(double sum, int n, double& c);

// The sums of SSCVAR of x(1..n) against y(1 + lag ..), sums[j] for lag =
// firstLag + j, j = 0..count-1, each over t = 1..n - lag (none written for a
// lag of n or more): all lags in one pass over the series, each sum in the
// order of t, as SSCVAR takes it.
void laggedCrossSums(const double* x, double xmean, const double* y, double ymean, int n, int firstLag, int count,
                     double* sums);

}  // namespace tamberly

// Auto- and cross-covariances and correlations by lag with their standard
// errors, and partial autocorrelations.
//
// Routines: SSCCOR, SSPCOR, negligibleDeviation, vanishingVariance. Arrays are handed over as pointers to element 1.
#pragma once

namespace tamberly {

// What SSCCOR computes, and from which lag.
enum CorrelationMode : int {
    CORR_AUTO = 1,        // autocorrelations of x from lag 1, Bartlett standard errors
    CORR_AUTOCOV = 2,     // autocovariances of x from lag 0
    CORR_CROSS = 3,       // cross-correlations of x and y from lag 0, standard errors 1/sqrt(n - j + 1)
    CORR_CROSSCOV = 4,    // cross-covariances of x and y from lag 0
};

// Covariances or correlations r(1..k) by lag and, for modes 1 and 3, their
// standard errors se(1..k). Lag L pairs x(t) with y(t + L); every product
// sum is divided by n - 1, so xvar and yvar are variances with divisor n - 1
// (from SSVAR). y is not read in modes 1 and 2. A lag with no pairs leaves
// its r(j) as it was. With a vanishing or negative xvar no correlation is
// written; mode 1 still sets the standard errors (all as for se = 1). With a
// vanishing or negative yvar, modes 3 and 4 write nothing.
void SSCCOR(int mode, const double* x, const double* y, int n, int k, double xmean, double xvar, double ymean,
            double yvar, double* r, double* se);

// SSCCOR of the product sums taken already by laggedCrossSums: sums[j - 1]
// of the lag of r(j) (of x against itself in modes 1 and 2), as the first
// SSCCOR would take them; so one pass serves the several modes of a series.
void SSCCOR(int mode, const double* sums, int n, int k, double xmean, double xvar, double ymean, double yvar,
            double* r, double* se);

// A variance too small (or negative) for any correlation to be divided by it.
bool vanishingVariance(double variance);

// A series whose standard deviation is below a hundred-thousandth of its
// values' root mean square: numerically constant, in whatever units it comes.
bool negligibleDeviation(double mean, double variance);

// Partial autocorrelations pacf(1..k) from the autocorrelations r(1..k) by
// the Durbin-Levinson recursion; k is first cut to kmax. work holds 2k
// reals (the old and the new coefficients). A vanishing denominator at lag i
// gives pacf(i) = r(i) and 0 at every later lag.
void SSPCOR(int kmax, int& k, const double* r, double* pacf, double* work);

}  // namespace tamberly

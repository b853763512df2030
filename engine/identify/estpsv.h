// Preliminary (moment) estimates of an operator: the starting values that
// the form search gives its candidate forms.
//
// Routines: ESTPSV, MSBJS1, MSBJS2. The moment equations of an ARMA(p, q)
// structure are solved as in Box and Jenkins' preliminary estimation: the
// left-side coefficients from p linear equations in the covariances beyond
// lag q, the right-side coefficients from the covariances of the series
// filtered by the left side (a Newton iteration on the factor of the
// covariance generating function), or, for a transfer function, directly
// from the impulse-response weights.
#pragma once

namespace tamberly {

// What the values v hold.
enum MomentKind : int {
    MOMENTS_NOISE = 1,     // autocovariances of a noise series, v(1) at lag 0
    MOMENTS_TRANSFER = 2,  // impulse-response weights of an input, v(1) at the input's delay
    MOMENTS_SEASONAL = 3,  // autocovariances, as for kind 1 (seasonal-only search)
};

// Coefficients est (COEF order: left-side factors, then right-side ones) of
// the operator with factor counts nfac(1..2), coefficient counts ncoef and
// lags lags, from v(1..nv). Every regular factor (first lag 0 or 1) of a
// side is solved together with the regular factor of the other side; a
// seasonal factor (first lag 2 or more, lags consecutive multiples of the
// first) alone, from v at lag 0 and at its lags. fail = 1, with every
// coefficient 0.1 (single precision), when no estimate could be formed: two
// regular factors on one side, a seasonal factor with other lags, a lag the
// values do not reach, or a Newton iteration whose first step fails.
void ESTPSV(int kind, const double* v, int nv, const int* nfac, const int* ncoef, const int* lags, double* est,
            int& fail);

// Solves the moment equations of p left-side coefficients phi(1..p) and the
// right-side coefficients theta(0..m), m = max(p, q), from v(1..nv) (v(1)
// at lag 0). Kind 2: theta(0..m) are a numerator's coefficients
// (theta(0) = v at lag 0). Other kinds: theta(0) = -1 and theta(1..q) the
// moving-average coefficients (1 - theta(1) B - ...). A singular left-side
// system gives 0.1 (single precision) for every phi and theta; fail = 1
// when the Newton iteration fails at its first step or a needed lag lies
// beyond nv. MSBJS1 serves p = 0, MSBJS2 p > 0 (its left-side system
// starts one lag later except in kind 2).
void MSBJS1(int kind, int p, int q, const double* v, int nv, double* phi, double* theta, int& fail);
void MSBJS2(int kind, int p, int q, const double* v, int nv, double* phi, double* theta, int& fail);

}  // namespace tamberly

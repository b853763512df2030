// Operator polynomials: products, long division and the stationarity and
// invertibility test of single factors.
//
// Routines: RMPMLT, RMPDIV, MSCINV. A polynomial p(1..n) holds the
// coefficient of B^(k-1) in p(k); arrays are handed over as a pointer to
// their first element.
#pragma once

namespace tamberly {

// c = a times b, nc = min(na + nb - 1, max) terms; c is cleared first and
// must not share storage with a or b. Terms beyond max are left out, so a
// short max gives the product's first max terms.
void RMPMLT(const double* a, int na, const double* b, int nb, int max, double* c, int& nc);

// The first nw weights w of num/den by long division. The divisor is the
// first coefficient of den whose magnitude exceeds 1.0E-41 (at position m);
// each weight of magnitude below 1.0E-41 becomes 0, and a product
// w(g) den(j) of magnitude 1.0E-5 or less is left out of the subtraction
// from w(g + j - m). A magnitude beyond 1.0E300 met before a subtraction
// sets IRETC 32 (the weight being updated), 36 (w(g)) or 37 (den(j)); a den
// without a usable divisor sets 37. w must not share storage with den or num.
void RMPDIV(const double* den, int nden, const double* num, int nnum, int nw, double* w);

// Tests each of nfac (at most 4) factors of one series, factor k having
// ncoef(k) coefficients coef at lags lags (consecutive, factor after
// factor), for lying outside the stationarity (or invertibility) region of
// bound b. flags(1..4): 1 for a factor outside, 0 inside or not tested; with
// more than 4 factors nothing is tested. For a factor of two or three
// coefficients poly(1..npoly) receives 1 followed by its coefficients, as
// stored, at their lag positions (positions beyond npoly are dropped).
// itag labels the trace.
void MSCINV(int nfac, const int* ncoef, const int* lags, const double* coef, int* flags, double* poly, int npoly,
            double bound, int itag);

}  // namespace tamberly

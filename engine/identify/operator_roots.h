// The roots of one operator factor 1 - c1 B^l1 - ... - cn B^ln, for the
// check that a final model keeps no autoregressive or moving-average factor
// with a root on or inside the unit circle.
//
// A factor whose lags share the divisor g is a polynomial in u = B^g: its
// roots in B have modulus |u|^(1/g), so they lie on or inside the unit
// circle exactly when the roots in u do. The routines work in u.
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace tamberly {

struct FactorRoots {
    int step = 1;                             // g, the lags' common divisor
    std::vector<double> poly;                 // p(u): poly[k] the coefficient of u^k, poly[0] = 1
    std::vector<std::complex<double>> roots;  // the roots of p in u
};

// The factor of n coefficients coef at lags lags (increasing, positive).
FactorRoots factorRoots(int n, const int* lags, const double* coef);

// The smallest modulus among the roots (in u); infinity for a factor without roots.
double smallestModulus(const FactorRoots& f);

// The position in f.roots of the least real positive root (in u) no greater
// than bound; f.roots.size() when there is none.
std::size_t leastPositiveRoot(const FactorRoots& f, double bound);

// The real polynomial in u, 1 at u^0, whose roots are `roots` (complex
// ones in conjugate pairs): the inverse of factorRoots' root finding.
std::vector<double> polynomialOfRoots(const std::vector<std::complex<double>>& roots);

}  // namespace tamberly

// The roots of an operator factor, by simultaneous (Weierstrass) iteration.
#include "engine/identify/operator_roots.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tamberly {

namespace {

constexpr int kSweeps = 500;
constexpr double kConverged = 1.0e-14;
constexpr double kImaginaryZero = 1.0e-9;  // relative: a smaller imaginary part makes a root real

// Horner's scheme from the highest power down, with p[k] the coefficient of u^k.
std::complex<double> valueAt(const std::vector<double>& p, std::complex<double> u) {
    std::complex<double> v = 0.0;
    for (std::size_t k = p.size(); k-- > 0;) v = v * u + p[k];
    return v;
}

// Roots of p (degree >= 1, nonzero leading coefficient).
std::vector<std::complex<double>> rootsOf(const std::vector<double>& p) {
    const std::size_t d = p.size() - 1;
    const double lead = p[d];
    // Every root lies within 1 + max |p_k / p_d| (Cauchy's bound).
    double bound = 0.0;
    for (std::size_t k = 0; k < d; ++k) bound = std::max(bound, std::fabs(p[k] / lead));
    // The cap keeps a tiny leading coefficient, which makes the bound huge, from throwing the
    // starting points too far out.
    const double r = std::min(1.0 + bound, 1.0e6);
    std::vector<std::complex<double>> z(d);
    const std::complex<double> seed(0.4, 0.9);
    // The starts lie on the circle of radius r / 2, each turned about 66 degrees from the one
    // before. They have to differ, since the step divides by their differences, and purely real
    // starts could never leave the real axis to reach complex roots.
    for (std::size_t k = 0; k < d; ++k) z[k] = r * std::pow(seed / std::abs(seed), static_cast<double>(k)) * 0.5;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        double moved = 0.0;
        for (std::size_t i = 0; i < d; ++i) {
            std::complex<double> den = lead;
            for (std::size_t j = 0; j < d; ++j)
                if (j != i) den *= z[i] - z[j];
            if (std::abs(den) == 0.0) den = 1.0e-300;
            // Corrected in place: the roots later in the sweep already see the new value.
            const std::complex<double> step = valueAt(p, z[i]) / den;
            z[i] -= step;
            // Relative for a root of modulus above 1, absolute for a smaller one.
            moved = std::max(moved, std::abs(step) / std::max(1.0, std::abs(z[i])));
        }
        if (moved < kConverged) break;
    }
    // leastPositiveRoot takes a root as real only when its imaginary part is exactly zero, so
    // rounding residue has to go here.
    for (auto& root : z)
        if (std::fabs(root.imag()) <= kImaginaryZero * std::max(1.0, std::abs(root))) root = root.real();
    return z;
}

}  // namespace

// Lags 12 and 24 with coefficients 0.5 and 0.3 give step 12 and poly {1, -0.5, -0.3}.
FactorRoots factorRoots(int n, const int* lags, const double* coef) {
    FactorRoots f;
    if (n < 1) {
        f.poly = {1.0};
        return f;
    }
    int g = 0;
    for (int k = 0; k < n; ++k) g = std::gcd(g, lags[k]);
    f.step = std::max(g, 1);
    // The last lag sets the degree, so it must be the largest.
    f.poly.assign(static_cast<std::size_t>(lags[n - 1] / f.step) + 1, 0.0);
    f.poly[0] = 1.0;
    for (int k = 0; k < n; ++k) f.poly[static_cast<std::size_t>(lags[k] / f.step)] -= coef[k];
    while (f.poly.size() > 1 && f.poly.back() == 0.0) f.poly.pop_back();
    // With every coefficient zero only the constant 1 is left, and roots stays empty.
    if (f.poly.size() > 1) f.roots = rootsOf(f.poly);
    return f;
}

double smallestModulus(const FactorRoots& f) {
    double m = std::numeric_limits<double>::infinity();
    for (const auto& r : f.roots) m = std::min(m, std::abs(r));
    return m;
}

std::size_t leastPositiveRoot(const FactorRoots& f, double bound) {
    std::size_t least = f.roots.size();
    for (std::size_t k = 0; k < f.roots.size(); ++k) {
        const auto& z = f.roots[k];
        if (z.imag() == 0.0 && z.real() > 0.0 && z.real() <= bound &&
            (least == f.roots.size() || z.real() < f.roots[least].real()))
            least = k;
    }
    return least;
}

// Roots 2 and 4 give {1, -0.5} after the first and {1, -0.75, 0.125} after the second. No root may
// be zero, as each is divided by.
std::vector<double> polynomialOfRoots(const std::vector<std::complex<double>>& roots) {
    // Product of (1 - u / r) over the roots.
    std::vector<std::complex<double>> p{1.0};
    for (const auto& r : roots) {
        std::vector<std::complex<double>> next(p.size() + 1, 0.0);
        for (std::size_t k = 0; k < p.size(); ++k) {
            next[k] += p[k];
            next[k + 1] -= p[k] / r;
        }
        p = std::move(next);
    }
    std::vector<double> real(p.size());
    std::transform(p.begin(), p.end(), real.begin(), [](std::complex<double> c) { return c.real(); });
    return real;
}

}  // namespace tamberly

// RMPMLT, RMPDIV, MSCINV.
#include "engine/identify/polynomials.h"

#include <algorithm>
#include <cmath>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/data/data_units.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr double kNegligible = 1.0E-41;    // below this a weight or divisor counts as 0
constexpr double kSkippedProduct = 1.0E-5;  // products this small are not subtracted
constexpr double kOverflow = 1.0E300;

// True when one factor 1 - c1 B^l1 - ... lies outside the region of bound b.
bool outsideRegion(int n, const int* lag, const double* c, double b) {
    if (n == 1) return std::fabs(c[0]) > b;
    if (n == 2) {
        if (lag[0] == 1 && (lag[1] == 2 || lag[1] == 3))
            return c[0] + c[1] > b || c[1] - c[0] > b || std::fabs(c[1]) > b;
        if (lag[0] == 2 && lag[1] == 3)
            return c[0] + c[1] > b || c[0] - c[1] > b || c[1] * c[1] - c[0] > b || std::fabs(c[1]) > b;
        return false;
    }
    if (n == 3 && lag[0] == 1 && lag[1] == 2 && lag[2] == 3)
        return c[0] + c[1] + c[2] > b || c[1] - c[0] - c[2] > b || c[2] * (c[2] - c[0]) - c[1] > b ||
               std::fabs(c[2]) > b;
    return false;
}

}  // namespace

// Polynomial product.
// In: a(1..na), b(1..nb), max. Out: c(1..nc), nc.
void RMPMLT(const double* a, int na, const double* b, int nb, int max, double* c, int& nc) {
    Routine r("RMPMLT");
    nc = (na < 1 || nb < 1) ? 0 : std::max(0, std::min(na + nb - 1, max));
    std::fill(c, c + nc, 0.0);
    for (int i = 0; i < na; ++i) {
        if (a[i] == 0.0) continue;
        const int jmax = std::min(nb, nc - i);
        for (int j = 0; j < jmax; ++j) c[i + j] += a[i] * b[j];
    }
}

// Weights of num/den by long division.
// In: den(1..nden), num(1..nnum), nw. Out: w(1..nw); IRETC 32, 36 or 37.
void RMPDIV(const double* den, int nden, const double* num, int nnum, int nw, double* w) {
    Routine r("RMPDIV");
    for (int g = 0; g < nw; ++g) w[g] = g < nnum ? num[g] : 0.0;
    int m = 0;
    while (m < nden && std::fabs(den[m]) <= kNegligible) ++m;
    if (m == nden) {
        IRETC = RC_RMPDIV_DIVISOR;
        return;
    }
    const double divisor = den[m];
    // Every weight is finished in turn; the subtractions stop at the last
    // weight, so all nw weights are complete.
    for (int g = 0; g < nw; ++g) {
        w[g] = std::fabs(w[g]) >= kNegligible ? w[g] / divisor : 0.0;
        for (int j = m + 1; j < nden; ++j) {
            const int target = g + j - m;
            if (target >= nw) break;
            const double p = w[g] * den[j];
            if (std::fabs(p) <= kSkippedProduct) continue;
            if (std::fabs(w[target]) > kOverflow) {
                IRETC = RC_RMPDIV_WEIGHT;
                return;
            }
            if (std::fabs(w[g]) > kOverflow) {
                IRETC = RC_RMPDIV_LEADING;
                return;
            }
            if (std::fabs(den[j]) > kOverflow) {
                IRETC = RC_RMPDIV_DIVISOR;
                return;
            }
            w[target] -= p;
        }
    }
}

// Stationarity and invertibility test of up to four factors.
// In: nfac, ncoef, lags, coef, npoly, bound. Out: flags(1..4), poly.
void MSCINV(int nfac, const int* ncoef, const int* lags, const double* coef, int* flags, double* poly, int npoly,
            double bound, int itag) {
    Routine r(taggedName("MSCINV", itag));
    std::fill(flags, flags + MAXFAC, 0);
    if (nfac > MAXFAC) return;
    int base = 0;
    for (int k = 0; k < nfac; ++k) {
        const int n = ncoef[k];
        if (n < 0 || base + n > MAXCOEF) return;
        const int* lag = lags + base;
        const double* c = coef + base;
        flags[k] = outsideRegion(n, lag, c, bound) ? 1 : 0;
        if ((n == 2 || n == 3) && npoly >= 1) {
            std::fill(poly, poly + npoly, 0.0);
            poly[0] = 1.0;
            for (int q = 0; q < n; ++q)
                if (lag[q] >= 1 && lag[q] < npoly) poly[lag[q]] = c[q];
        }
        base += n;
    }
}

}  // namespace tamberly

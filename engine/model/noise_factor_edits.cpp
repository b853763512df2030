// Factor and differencing edits of the current equation.
#include "engine/model/noise_factor_edits.h"

#include <cstddef>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

}  // namespace

int factorsOf(int i) { return MODTAB.NFAC(1, at(i)) + MODTAB.NFAC(2, at(i)); }

int coefficientsOf(int i) {
    int n = 0;
    for (int f = 1; f <= factorsOf(i) && f <= MAXFAC; ++f) n += MODTAB.NCOEF(at(f), at(i));
    return n;
}

int firstPositionOf(int i, int f) {
    int pos = 1;
    for (int g = 1; g < f; ++g) pos += MODTAB.NCOEF(at(g), at(i));
    return pos;
}

void removeFactor(int i, int f) {
    const int factors = factorsOf(i);
    if (f < 1 || f > factors) return;
    const int first = firstPositionOf(i, f);
    const int n = MODTAB.NCOEF(at(f), at(i));
    const int total = coefficientsOf(i);
    for (int p = first; p + n <= total; ++p) {
        MODTAB.COEF(at(p), at(i)) = MODTAB.COEF(at(p + n), at(i));
        MODTAB.SECOEF(at(p), at(i)) = MODTAB.SECOEF(at(p + n), at(i));
        MODTAB.LAGS(at(p), at(i)) = MODTAB.LAGS(at(p + n), at(i));
    }
    for (int p = total - n + 1; p <= total; ++p) {
        MODTAB.COEF(at(p), at(i)) = 0.0;
        MODTAB.SECOEF(at(p), at(i)) = 0.0;
        MODTAB.LAGS(at(p), at(i)) = 0;
    }
    for (int g = f; g < factors; ++g) MODTAB.NCOEF(at(g), at(i)) = MODTAB.NCOEF(at(g + 1), at(i));
    MODTAB.NCOEF(at(factors), at(i)) = 0;
    const int side = f <= MODTAB.NFAC(1, at(i)) ? 1 : 2;
    --MODTAB.NFAC(at(side), at(i));
    MODTAB.NPMOD -= n;
}

void removeCoefficient(int i, int pos) {
    const int total = coefficientsOf(i);
    if (pos < 1 || pos > total) return;
    int f = 1;
    while (f < factorsOf(i) && firstPositionOf(i, f + 1) <= pos) ++f;
    if (MODTAB.NCOEF(at(f), at(i)) == 1) {
        removeFactor(i, f);
        return;
    }
    for (int p = pos; p < total; ++p) {
        MODTAB.COEF(at(p), at(i)) = MODTAB.COEF(at(p + 1), at(i));
        MODTAB.SECOEF(at(p), at(i)) = MODTAB.SECOEF(at(p + 1), at(i));
        MODTAB.LAGS(at(p), at(i)) = MODTAB.LAGS(at(p + 1), at(i));
    }
    MODTAB.COEF(at(total), at(i)) = 0.0;
    MODTAB.SECOEF(at(total), at(i)) = 0.0;
    MODTAB.LAGS(at(total), at(i)) = 0;
    --MODTAB.NCOEF(at(f), at(i));
    --MODTAB.NPMOD;
}

void addDifferencing(int i, int lag) {
    const int n = MODTAB.NDIF(at(i));
    if (n >= MAXDIF) return;
    MODTAB.NDIF(at(i)) = n + 1;
    MODTAB.LDIF(at(n + 1), at(i)) = lag;
}

void differenceAll(int lag) {
    for (int i = 1; i <= SER.NSERIE; ++i) addDifferencing(i, lag);
}

}  // namespace tamberly

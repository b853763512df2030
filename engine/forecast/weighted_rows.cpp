#include "engine/forecast/weighted_rows.h"

#include <cstring>

namespace tamberly {

namespace {

// Two columns side by side in a register; each lane rounds as a lone sum would.
typedef double Pair __attribute__((vector_size(16)));

Pair load(const double* p) {
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store(double* p, Pair v) {
    std::memcpy(p, &v, sizeof v);
}

}  // namespace

void weightedRows(const double* w, const double* const* rows, int count, int n, double* out) {
    int i = 0;
    // Eight columns at a time: their sums stay in registers over the rows.
    for (; i + 8 <= n; i += 8) {
        Pair s[4] = {};
        for (int r = 0; r < count; ++r) {
            const double* x = rows[r] + i;
            for (int g = 0; g < 4; ++g) s[g] += w[r] * load(x + 2 * g);
        }
        for (int g = 0; g < 4; ++g) store(out + i + 2 * g, s[g]);
    }
    for (; i < n; ++i) {
        double s = 0;
        for (int r = 0; r < count; ++r) s += w[r] * rows[r][i];
        out[i] = s;
    }
}

}  // namespace tamberly

#include "engine/forecast/psi_paths.h"

#include <cstring>

namespace tamberly {

namespace {

// Two paths side by side in a register; each lane rounds as a lone sum would.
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

void psiWeightedPaths(const double* psi, int h, const double* shocks, const double* deviates, int nsim, double* path,
                      double* normal) {
    int i = 0;
    // Eight paths at a time: their sums stay in registers over the periods.
    for (; i + 8 <= nsim; i += 8) {
        Pair p[4] = {}, q[4] = {};
        for (int s = 1; s <= h; ++s) {
            const double w = psi[h - s];
            const double* e = shocks + static_cast<long>(s - 1) * nsim + i;
            const double* z = deviates + static_cast<long>(s - 1) * nsim + i;
            for (int g = 0; g < 4; ++g) {
                p[g] += w * load(e + 2 * g);
                q[g] += w * load(z + 2 * g);
            }
        }
        for (int g = 0; g < 4; ++g) {
            store(path + i + 2 * g, p[g]);
            store(normal + i + 2 * g, q[g]);
        }
    }
    for (; i < nsim; ++i) {
        double p = 0, q = 0;
        for (int s = 1; s <= h; ++s) {
            const long k = static_cast<long>(s - 1) * nsim + i;
            p += psi[h - s] * shocks[k];
            q += psi[h - s] * deviates[k];
        }
        path[i] = p;
        normal[i] = q;
    }
}

}  // namespace tamberly

// innovations, innovationVariance.
#include "engine/model/innovations.h"

#include <algorithm>
#include <vector>

#include "engine/identify/moments.h"

namespace tamberly {

// A long series has as many weights as observations: four innovations are
// summed side by side, each in its own register in the order of j (the
// same bits), so that the sums do not wait on one another. The long
// division leaves the weights past the last it could resolve at zero: the
// sums end at the last non-zero one, for zero terms add nothing.
void innovations(const double* e, int n, const double* w, int m, double* a) {
    int last = m - 1;
    while (last > 0 && w[last] == 0.0) --last;
    const auto innovation = [&](int k, int fromJ, double v) {
        const int t = n - m + k;  // index of the observation in e
        for (int j = fromJ; j <= t && j <= last; ++j) v += w[j] * e[t - j];
        a[k] = v;
    };
    int k = 0;
    for (; k + 4 <= m; k += 4) {
        const int t = n - m + k;
        const int shared = std::min(t, last);  // the last j of the first of the four
        double v0 = 0.0, v1 = 0.0, v2 = 0.0, v3 = 0.0;
        for (int j = 0; j <= shared; ++j) {
            const double wj = w[j];
            const double* x = e + (t - j);
            v0 += wj * x[0];
            v1 += wj * x[1];
            v2 += wj * x[2];
            v3 += wj * x[3];
        }
        a[k] = v0;
        innovation(k + 1, shared + 1, v1);
        innovation(k + 2, shared + 1, v2);
        innovation(k + 3, shared + 1, v3);
    }
    for (; k < m; ++k) innovation(k, 0, 0.0);
}

double innovationVariance(const double* e, int n, const double* w, int m) {
    std::vector<double> a(static_cast<std::size_t>(std::max(m, 0)));
    innovations(e, n, w, m, a.data());
    double mean = 0.0, ss = 0.0, var = 0.0;
    SSVAR(a.data(), 1, m, m, mean, ss, var);
    return var;
}

}  // namespace tamberly

// SSVAR, SSMEAN, SSAVAR, SSCVAR.
#include "engine/identify/moments.h"

#include <cmath>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"

namespace tamberly {

namespace {

constexpr double kHugeValue = 1.0E100;
constexpr double kHugeVariance = 1.0E10;
constexpr double kTinyVariance = 0.00001;

}  // namespace

void SSVAR(const double* x, int icentre, int n, int ndiv, double& mean, double& ss, double& var) {
    Routine r("SSVAR");
    mean = 0.0;
    ss = 0.0;
    if (ndiv == 0 || n == 0) return;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        if (std::fabs(x[i]) > kHugeValue) {
            mean = sum;
            IRETC = RC_HUGE_VALUE;
            return;
        }
        ss += x[i] * x[i];
        sum += x[i];
    }
    if (icentre == 1) ss -= sum * sum / n;
    var = ss / ndiv;
    mean = sum / n;
}

void SSMEAN(const double* x, int n, double& mean) {
    Routine r("SSMEAN");
    mean = 0.0;
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) mean += x[i];
    mean /= n;
}

void SSAVAR(int n, const double* v, const double* psi, double& s) {
    Routine r("SSAVAR");
    s = 0.0;
    for (int i = 0; i < n; ++i) {
        if (v[i] > kHugeVariance) {
            s = 0.0;
            return;
        }
        s += v[i];
    }
    // sigma(i) and the running sums of squared psi weights, 1-based.
    std::vector<double> sigma(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<double> psiSquares(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        sigma[i] = v[i - 1] > kTinyVariance ? std::sqrt(v[i - 1]) : 0.0;
        psiSquares[i] = psiSquares[i - 1] + psi[i - 1] * psi[i - 1];
    }
    // Errors of leads i < k share the shocks of the first i leads.
    for (int i = 1; i <= n; ++i) {
        for (int k = i + 1; k <= n; ++k) {
            double cross = 0.0;
            for (int m = 1; m <= i; ++m) cross += psi[m - 1] * psi[m + k - i - 1];
            const double ab = psiSquares[i] * psiSquares[k];
            const double rho = ab > kTinyVariance ? cross / std::sqrt(ab) : 0.0;
            s += 2.0 * sigma[i] * sigma[k] * rho;
        }
    }
}

void SSCVAR(const double* x, double xmean, const double* y, double ymean, int m, int n, double& sum, double& c) {
    Routine r("SSCVAR");
    sum = 0.0;
    for (int t = 0; t < m; ++t) sum += (x[t] - xmean) * (y[t] - ymean);
    c = n > 1 ? sum / (n - 1) : 0.0;
}

}  // namespace tamberly

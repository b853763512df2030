// SSVAR, SSMEAN, SSAVAR, SSCVAR, laggedCrossSums.
#include "engine/identify/moments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"

namespace tamberly {

namespace {

constexpr double kHugeValue = 1.0E100;
constexpr double kHugeSquare = kHugeValue * kHugeValue;
constexpr int kLagBlock = 8;  // lags whose sums run side by side

double covarianceOf(double sum, int n) { return n > 1 ? sum / (n - 1) : 0.0; }

// The sum and the sum of squares of x(1..n), each in the order of t, four
// values a step.
void uncheckedSums(const double* x, int n, double& sum, double& squares) {
    double s = 0.0, q = 0.0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        q += x[i] * x[i];
        s += x[i];
        q += x[i + 1] * x[i + 1];
        s += x[i + 1];
        q += x[i + 2] * x[i + 2];
        s += x[i + 2];
        q += x[i + 3] * x[i + 3];
        s += x[i + 3];
    }
    for (; i < n; ++i) {
        q += x[i] * x[i];
        s += x[i];
    }
    sum = s;
    squares = q;
}

}  // namespace

void SSVAR(const double* x, int icentre, int n, int ndiv, double& mean, double& ss, double& var) {
    Routine r("SSVAR");
    mean = 0.0;
    ss = 0.0;
    if (ndiv == 0 || n == 0) return;
    // Local sums: through the references every addition would be stored and
    // read back, since they may alias x (four times the cost a residual pass).
    double sum = 0.0, squares = 0.0;
    uncheckedSums(x, n, sum, squares);
    // A value beyond the bound puts its square, and so the sum of squares,
    // past the bound's square: only then are the values looked at one by one.
    if (!(squares < kHugeSquare)) {
        sum = 0.0;
        squares = 0.0;
        for (int i = 0; i < n; ++i) {
            if (std::fabs(x[i]) > kHugeValue) {
                ss = squares;
                mean = sum;
                IRETC = RC_HUGE_VALUE;
                return;
            }
            squares += x[i] * x[i];
            sum += x[i];
        }
    }
    if (icentre == 1) squares -= sum * sum / n;
    ss = squares;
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
    // Only an overflowed variance stops the sum: a test against a fixed size
    // would drop the leads' correlation for a series in large units.
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(v[i])) {
            s = 0.0;
            return;
        }
        s += v[i];
    }
    // sigma(i) and the running sums of squared psi weights, 1-based.
    std::vector<double> sigma(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<double> psiSquares(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        sigma[i] = std::sqrt(std::max(v[i - 1], 0.0));
        psiSquares[i] = psiSquares[i - 1] + psi[i - 1] * psi[i - 1];
    }
    // Errors of leads i < k share the shocks of the first i leads.
    for (int i = 1; i <= n; ++i) {
        for (int k = i + 1; k <= n; ++k) {
            double cross = 0.0;
            for (int m = 1; m <= i; ++m) cross += psi[m - 1] * psi[m + k - i - 1];
            const double ab = psiSquares[i] * psiSquares[k];
            const double rho = ab > 0.0 ? cross / std::sqrt(ab) : 0.0;
            s += 2.0 * sigma[i] * sigma[k] * rho;
        }
    }
    if (!std::isfinite(s)) s = 0.0;
}

void SSCVAR(const double* x, double xmean, const double* y, double ymean, int m, int n, double& sum, double& c) {
    Routine r("SSCVAR");
    sum = 0.0;
    for (int t = 0; t < m; ++t) sum += (x[t] - xmean) * (y[t] - ymean);
    c = covarianceOf(sum, n);
}

void SSCVAR(double sum, int n, double& c) {
    Routine r("SSCVAR");
    c = covarianceOf(sum, n);
}

void laggedCrossSums(const double* x, double xmean, const double* y, double ymean, int n, int firstLag, int count,
                     double* sums) {
    if (n <= 0) return;
    // The deviations; y's padded with zeros for the lanes of a block past
    // its end, whose sums are not kept.
    std::vector<double> dx(static_cast<std::size_t>(n)), dy(static_cast<std::size_t>(n) + kLagBlock, 0.0);
    for (int t = 0; t < n; ++t) {
        dx[static_cast<std::size_t>(t)] = x[t] - xmean;
        dy[static_cast<std::size_t>(t)] = y[t] - ymean;
    }
    // A block of lags at a time, their sums apart from one another, so that
    // they run side by side: over the products all of them have, then the
    // rest of each one's own. The sums are named, not an array, so that they
    // stay in registers.
    for (int j0 = 0; j0 < count; j0 += kLagBlock) {
        const int lag0 = firstLag + j0;
        const int lags = std::min(kLagBlock, count - j0);
        if (lag0 >= n) break;
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0, s5 = 0.0, s6 = 0.0, s7 = 0.0;
        const int shared = n - (lag0 + lags - 1);
        for (int t = 0; t < shared; ++t) {
            const double d = dx[static_cast<std::size_t>(t)];
            const double* ahead = dy.data() + t + lag0;
            s0 += d * ahead[0];
            s1 += d * ahead[1];
            s2 += d * ahead[2];
            s3 += d * ahead[3];
            s4 += d * ahead[4];
            s5 += d * ahead[5];
            s6 += d * ahead[6];
            s7 += d * ahead[7];
        }
        double block[kLagBlock] = {s0, s1, s2, s3, s4, s5, s6, s7};
        for (int i = 0; i < lags; ++i) {
            const int lag = lag0 + i;
            for (int t = std::max(shared, 0); t < n - lag; ++t)
                block[i] += dx[static_cast<std::size_t>(t)] * dy[static_cast<std::size_t>(t + lag)];
            if (lag < n) sums[j0 + i] = block[i];
        }
    }
}

}  // namespace tamberly

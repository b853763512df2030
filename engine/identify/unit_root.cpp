// dickeyFullerTau, dickeyFullerLags, zivotAndrewsTau, levelShiftTau,
// dickeyFullerCritical5, kpssLevel, regularUnitRoot, stationaryAboutShiftedLevel.
#include "engine/identify/unit_root.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/identify/normal_equations.h"
#include "engine/identify/small_matrix.h"

namespace tamberly {

namespace {

constexpr int kFewestValues = 30;
constexpr double kKpssCritical5 = 0.463;       // level case, asymptotic
constexpr double kCollinear = 1e-10;           // determinant of the scaled cross products
// 10 % point of the Zivot-Andrews statistic (level shift with a trend,
// asymptotic): a stationary series with one shift is left to the
// intervention search more often, for a few integrated ones more undifferenced.
constexpr double kZivotAndrewsCritical10 = -4.58;
// 1 % point of the least t-statistic with a level shift and no trend: 0.5
// to 1.5 % of simulated random walks of 100 to 300 values fall below it
// (the 5 % point is about -4.3). A difference is forgone only on strong
// evidence; a shift of 3 deviations in AR(1) noise gives about -6 to -7.
constexpr double kLevelShiftCritical1 = -4.8;
constexpr double kTrim = 0.15;                 // share of either end where no break is tried
constexpr int kBreaks = 100;                   // most break positions tried

// The most augmentation lags of the Dickey-Fuller regression, (n - 1)^(1/3),
// and the Bartlett lags of the KPSS variance, 4 (n / 100)^(1/4) (both
// truncated).
int mostDickeyFullerLags(int n) { return static_cast<int>(std::cbrt(n - 1.0)); }
int kpssLags(int n) { return static_cast<int>(4.0 * std::pow(n / 100.0, 0.25)); }

// Centres column c (rows values), and scales it to unit length when asked;
// false when it has no variation.
bool centre(double* c, int rows, bool unitLength) {
    double mean = 0.0;
    for (int t = 0; t < rows; ++t) mean += c[t];
    mean /= rows;
    double ss = 0.0;
    for (int t = 0; t < rows; ++t) {
        c[t] -= mean;
        ss += c[t] * c[t];
    }
    if (!(ss > 0.0)) return false;
    if (!unitLength) return true;
    const double scale = 1.0 / std::sqrt(ss);
    for (int t = 0; t < rows; ++t) c[t] *= scale;
    return true;
}

struct Regression {
    double tau;  // t-statistic of rho
    double rss;  // residual sum of squares
};

// The Dickey-Fuller regression with k augmentation lags over the last
// `rows` values of dx; with a break position (0-based, above 0) also a
// level shift from that position on, and a trend when asked.
std::optional<Regression> regression(const double* x, int n, int k, int rows, int shiftAt = 0, bool trend = false) {
    // Centred columns take the constant's place; unit length keeps the
    // cross products well scaled. Neither changes the t-statistic.
    const int extra = shiftAt > 0 ? (trend ? 2 : 1) : 0;
    const int np = k + 1 + extra;
    if (k < 0 || rows > n - k - 1 || rows - np - 1 < 1) return std::nullopt;
    std::vector<double> X(static_cast<std::size_t>(rows) * np), y(static_cast<std::size_t>(rows));
    auto column = [&](int j) { return X.data() + static_cast<std::ptrdiff_t>(j) * rows; };
    for (int r = 0; r < rows; ++r) {
        const int t = n - rows + r;  // 0-based position of dx(t) = x[t] - x[t-1]
        y[static_cast<std::size_t>(r)] = x[t] - x[t - 1];
        column(0)[r] = x[t - 1];
        for (int j = 1; j <= k; ++j) column(j)[r] = x[t - j] - x[t - j - 1];
        if (shiftAt > 0) column(k + extra)[r] = t >= shiftAt ? 1.0 : 0.0;
        if (shiftAt > 0 && trend) column(k + 1)[r] = t;
    }
    for (int j = 0; j < np; ++j)
        if (!centre(column(j), rows, true)) return std::nullopt;
    centre(y.data(), rows, false);

    std::vector<double> A(static_cast<std::size_t>(np) * np), b(static_cast<std::size_t>(np));
    normalEquations(X.data(), rows, np, 1, y.data(), A.data(), b.data());
    double det = 0.0;
    RMMATI(np, A.data(), np, b.data(), 1, det);
    if (!(std::fabs(det) > kCollinear)) return std::nullopt;

    double rss = 0.0;
    for (int r = 0; r < rows; ++r) {
        double e = y[static_cast<std::size_t>(r)];
        for (int j = 0; j < np; ++j) e -= b[static_cast<std::size_t>(j)] * column(j)[r];
        rss += e * e;
    }
    const double se = std::sqrt(rss / (rows - np - 1) * A[0]);
    if (!(se > 0.0)) return std::nullopt;
    return Regression{b[0] / se, rss};
}

// The first and last break positions the shift tests try, 0-based: the
// later segment starts there.
int firstBreak(int n) { return static_cast<int>(std::ceil(kTrim * n)); }
int lastBreak(int n) { return static_cast<int>(std::floor((1.0 - kTrim) * n)); }

// The least t-statistic of rho over the breaks of the middle 70 % (at most
// kBreaks of them, evenly spread), with or without a trend.
std::optional<double> leastOverBreaks(const double* x, int n, int k, bool trend) {
    const int first = firstBreak(n), last = lastBreak(n);
    const int step = std::max(1, (last - first) / kBreaks);
    std::optional<double> least;
    for (int b = std::max(first, k + 2); b <= last; b += step) {
        const std::optional<Regression> r = regression(x, n, k, n - k - 1, b, trend);
        if (r && (!least || r->tau < *least)) least = r->tau;
    }
    return least;
}

// The break of the tests' range whose two segment means differ most (the
// largest sum of squares between them); 0 when the range is empty.
int mostEvidentShift(const double* x, int n) {
    std::vector<double> partial(static_cast<std::size_t>(n) + 1, 0.0);
    for (int t = 0; t < n; ++t) partial[static_cast<std::size_t>(t) + 1] = partial[static_cast<std::size_t>(t)] + x[t];
    const double total = partial[static_cast<std::size_t>(n)];
    int at = 0;
    double best = 0.0;
    for (int b = std::max(1, firstBreak(n)); b <= std::min(n - 1, lastBreak(n)); ++b) {
        const double gap = partial[static_cast<std::size_t>(b)] / b - (total - partial[static_cast<std::size_t>(b)]) / (n - b);
        const double between = static_cast<double>(b) * (n - b) / n * gap * gap;
        if (at == 0 || between > best) {
            at = b;
            best = between;
        }
    }
    return at;
}

// The augmentation lags 0 .. kmax with the least AIC, each order fitted over
// the rows kmax lags leave; with a break position, the level shift there in
// every regression.
int aicLags(const double* x, int n, int kmax, int shiftAt) {
    const int rows = n - kmax - 1;
    const int shift = shiftAt > 0 ? 1 : 0;
    int best = 0;
    double bestAic = 0.0;
    for (int k = 0; k <= kmax; ++k) {
        const std::optional<Regression> r = regression(x, n, k, rows, shiftAt);
        if (!r || !(r->rss > 0.0)) continue;
        const double aic = rows * std::log(r->rss / rows) + 2.0 * (k + 2 + shift);
        if (k == 0 || aic < bestAic) {
            best = k;
            bestAic = aic;
        }
    }
    return best;
}

}  // namespace

std::optional<double> dickeyFullerTau(const double* x, int n, int k) {
    const std::optional<Regression> r = regression(x, n, k, n - k - 1);
    if (!r) return std::nullopt;
    return r->tau;
}

int dickeyFullerLags(const double* x, int n, int kmax) { return aicLags(x, n, kmax, 0); }

std::optional<double> zivotAndrewsTau(const double* x, int n, int k) { return leastOverBreaks(x, n, k, true); }

std::optional<double> levelShiftTau(const double* x, int n, int k) { return leastOverBreaks(x, n, k, false); }

double dickeyFullerCritical5(int nobs) {
    const double t = 1.0 / nobs;
    return -2.86154 - 2.8903 * t - 4.234 * t * t - 40.040 * t * t * t;
}

double kpssLevel(const double* x, int n, int l) {
    double mean = 0.0;
    for (int t = 0; t < n; ++t) mean += x[t];
    mean /= n;
    std::vector<double> e(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) e[static_cast<std::size_t>(t)] = x[t] - mean;
    double partial = 0.0, sumSquares = 0.0;
    for (double v : e) {
        partial += v;
        sumSquares += partial * partial;
    }
    double lrv = 0.0;
    for (double v : e) lrv += v * v;
    for (int j = 1; j <= l && j < n; ++j) {
        double c = 0.0;
        for (int t = j; t < n; ++t) c += e[static_cast<std::size_t>(t)] * e[static_cast<std::size_t>(t - j)];
        lrv += 2.0 * (1.0 - j / (l + 1.0)) * c;
    }
    lrv /= n;
    if (!(lrv > 0.0)) return 0.0;
    return sumSquares / (static_cast<double>(n) * n * lrv);
}

bool regularUnitRoot(const double* x, int n) {
    if (n < kFewestValues) return false;
    const int k = dickeyFullerLags(x, n, mostDickeyFullerLags(n));
    const std::optional<double> tau = dickeyFullerTau(x, n, k);
    if (!tau || *tau <= dickeyFullerCritical5(n - k - 1)) return false;
    if (!(kpssLevel(x, n, kpssLags(n)) > kKpssCritical5)) return false;
    // A stationary series with one shift of its level fails both tests
    // alike; the intervention search is there for it.
    const std::optional<double> shifted = zivotAndrewsTau(x, n, k);
    return !shifted || *shifted > kZivotAndrewsCritical10;
}

bool stationaryAboutShiftedLevel(const double* x, int n) {
    if (n < kFewestValues) return false;
    // Lags chosen without the shift would spend themselves on it (it looks
    // like persistence) and take the test's power.
    const int k = aicLags(x, n, mostDickeyFullerLags(n), mostEvidentShift(x, n));
    const std::optional<double> tau = levelShiftTau(x, n, k);
    return tau && *tau < kLevelShiftCritical1;
}

}  // namespace tamberly

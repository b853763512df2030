// dickeyFullerTau, dickeyFullerLags, zivotAndrewsTau, levelShiftTau,
// dickeyFullerCritical5, kpssLevel, dickeyFullerUnitRoot, regularUnitRoot, differencesKeepUnitRoot,
// stationaryAboutShiftedLevel, meanWanders, levelShiftsOnce, lineFitsBetterThanShift.
#include "engine/identify/unit_root.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/identify/normal_equations.h"
#include "engine/identify/small_matrix.h"
#include "engine/identify/unit_root_sums.h"

namespace tamberly {

namespace {

constexpr int kFewestValues = 30;
constexpr int kFewestDifferences = 10;         // a regression of a few rows left to judge by
constexpr double kKpssCritical5 = 0.463;       // level case, asymptotic
constexpr double kKpssCritical1 = 0.739;
// 5 % point of the KPSS statistic of white noise of 13 to 40 values with
// the Bartlett lags below (0.40 to 0.42 in 4,000 simulated series each).
constexpr double kKpssShortCritical5 = 0.41;
constexpr double kCollinear = 1e-10;           // determinant of the scaled cross products
// 5 % point of the least t-statistic with a level shift and no trend, its
// lags chosen by AIC without the shift: -4.46, -4.36 and -4.31 for 2,000
// simulated random walks each of 60, 120 and 240 values.
constexpr double kLevelShiftCritical5 = -4.36;
// 1 % point of the least t-statistic with a level shift and no trend: 0.5
// to 1.5 % of simulated random walks of 100 to 300 values fall below it
// (the 5 % point is about -4.3). A difference is forgone only on strong
// evidence; a shift of 3 deviations in AR(1) noise gives about -6 to -7.
constexpr double kLevelShiftCritical1 = -4.8;
// A shift of about 3 deviations. At the 1 % point, integrated moving
// averages with a strong MA part (theta .5, n 120) pass too often to be
// routed by it.
constexpr double kLevelShiftClear = -6.0;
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
    const double ss = centreColumn(c, rows);
    if (!(ss > 0.0)) return false;
    if (unitLength) scaleColumn(c, rows, 1.0 / std::sqrt(ss));
    return true;
}

struct Regression {
    double tau;  // t-statistic of rho
    double rss;  // residual sum of squares
};

// The centred, unit-length columns of the Dickey-Fuller regression with k
// augmentation lags over the last `rows` values of dx (column-major), a
// trend column when asked, a level shift from break position `shiftAt`
// (0-based, above 0) when given, and the centred response. Centred columns
// take the constant's place; unit length keeps the cross products well
// scaled. Neither changes the t-statistic.
struct Design {
    int rows = 0;
    int np = 0;
    std::unique_ptr<double[]> X, y;  // every value written before it is read
    std::vector<bool> varies;        // by column
    bool allVary() const { return std::find(varies.begin(), varies.end(), false) == varies.end(); }
    const double* column(int j) const { return X.get() + static_cast<std::ptrdiff_t>(j) * rows; }
};

// Each column's variation is noted: a regression with a column that has
// none has no result. The response and the lagged differences are copies
// of the one run of differences.
Design design(const double* x, int n, int k, int rows, bool trend, int shiftAt) {
    Design d;
    d.rows = rows;
    d.np = k + 1 + (trend ? 1 : 0) + (shiftAt > 0 ? 1 : 0);
    d.X = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(rows) * d.np);
    d.y = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(rows));
    auto column = [&](int j) { return d.X.get() + static_cast<std::ptrdiff_t>(j) * rows; };
    const int first = n - rows;  // 0-based position of the first row's dx(t) = x[t] - x[t-1]
    // dx from position first - k on: lag j of row r at r + k - j
    std::vector<double> dx(static_cast<std::size_t>(rows + k));
    for (int i = 0; i < rows + k; ++i) dx[static_cast<std::size_t>(i)] = x[first - k + i] - x[first - k + i - 1];
    std::copy_n(dx.data() + k, rows, d.y.get());
    std::copy_n(x + first - 1, rows, column(0));
    for (int j = 1; j <= k; ++j) std::copy_n(dx.data() + k - j, rows, column(j));
    for (int r = 0; r < rows; ++r) {
        const int t = first + r;
        if (trend) column(k + 1)[r] = t;
        if (shiftAt > 0) column(d.np - 1)[r] = t >= shiftAt ? 1.0 : 0.0;
    }
    for (int j = 0; j < d.np; ++j) d.varies.push_back(centre(column(j), rows, true));
    centre(d.y.get(), rows, false);
    return d;
}

// The solutions taken so far, each one a routine entry in the run log.
thread_local long solutions = 0;

// Solves the normal equations A b = g in place (A turns into its inverse, g
// into b); false when they are (nearly) singular.
bool solveNormal(std::vector<double>& A, std::vector<double>& g) {
    const int np = static_cast<int>(g.size());
    ++solutions;
    double det = 0.0;
    RMMATI(np, A.data(), np, g.data(), 1, det);
    return std::fabs(det) > kCollinear;
}

// The t-statistic of rho from its estimate, the first diagonal element of
// the inverse and the residual sum of squares; none without a spread.
std::optional<double> tauOf(double rho, double inverse0, double rss, int rows, int np) {
    const double se = std::sqrt(rss / (rows - np - 1) * inverse0);
    if (!(se > 0.0)) return std::nullopt;
    return rho / se;
}

// The regression of y on the columns from its normal equations A b = g (A
// and g are used up); empty when they are (nearly) singular.
std::optional<Regression> solve(const std::vector<const double*>& columns, const double* y, int rows,
                                std::vector<double>& A, std::vector<double>& g) {
    const int np = static_cast<int>(columns.size());
    if (!solveNormal(A, g)) return std::nullopt;
    const double rss = residualSquares(columns.data(), np, g.data(), y, rows);
    const std::optional<double> tau = tauOf(g[0], A[0], rss, rows, np);
    if (!tau) return std::nullopt;
    return Regression{*tau, rss};
}

bool tooFewRows(int n, int k, int rows, int np) { return k < 0 || rows > n - k - 1 || rows - np - 1 < 1; }

std::vector<const double*> columnsOf(const Design& d) {
    std::vector<const double*> columns;
    for (int j = 0; j < d.np; ++j) columns.push_back(d.column(j));
    return columns;
}

// The Dickey-Fuller regression with k augmentation lags (and a trend when
// asked) over the rows they leave: its columns and their normal equations,
// which the shift test with the same lags takes as they are. None when it
// has no degrees of freedom left or a column does not vary.
struct LagFit {
    Design d;
    std::vector<double> A, g;
};

std::optional<LagFit> lagFit(const double* x, int n, int k, bool trend) {
    const int rows = n - k - 1;
    if (tooFewRows(n, k, rows, k + 1 + (trend ? 1 : 0))) return std::nullopt;
    LagFit f{design(x, n, k, rows, trend, 0), {}, {}};
    if (!f.d.allVary()) return std::nullopt;
    const int np = f.d.np;
    f.A.resize(static_cast<std::size_t>(np) * np);
    f.g.resize(static_cast<std::size_t>(np));
    normalEquations(f.d.X.get(), rows, np, 1, f.d.y.get(), f.A.data(), f.g.data());
    return f;
}

std::optional<Regression> regressionOf(const LagFit& f) {
    std::vector<double> A = f.A, g = f.g;
    return solve(columnsOf(f.d), f.d.y.get(), f.d.rows, A, g);
}

// The first and last break positions the shift tests try, 0-based: the
// later segment starts there.
int firstBreak(int n) { return static_cast<int>(std::ceil(kTrim * n)); }
int lastBreak(int n) { return static_cast<int>(std::floor((1.0 - kTrim) * n)); }

// The breaks of the middle 70 % (at most kBreaks of them, evenly spread)
// whose shift column varies over the last `rows` values; each sum of
// centre() over the rows in order, as its own column would take it.
ShiftColumns shiftColumns(int n, int k, int rows) {
    ShiftColumns s;
    const int first = firstBreak(n), last = lastBreak(n);
    const int step = std::max(1, (last - first) / kBreaks);
    for (int b = std::max(first, k + 2); b <= last; b += step) {
        const int from = std::clamp(b - (n - rows), 0, rows);
        if (from == 0 || from == rows) continue;  // no variation
        s.from.push_back(from);
        // the mean of the zeros and ones: its sum is exact
        const double mean = static_cast<double>(rows - from) / rows;
        s.before.push_back(0.0 - mean);
        s.after.push_back(1.0 - mean);
    }
    s.count = static_cast<int>(s.from.size());
    const auto lanes = static_cast<std::size_t>((s.count + kBreakLanes - 1) / kBreakLanes * kBreakLanes);
    s.from.resize(lanes, rows);
    s.before.resize(lanes, 0.0);
    s.after.resize(lanes, 0.0);
    std::vector<double> ss(lanes);
    shiftSquares(s, rows, ss.data());
    for (int b = 0; b < s.count; ++b) {
        const double scale = 1.0 / std::sqrt(ss[static_cast<std::size_t>(b)]);
        s.before[static_cast<std::size_t>(b)] *= scale;
        s.after[static_cast<std::size_t>(b)] *= scale;
    }
    return s;
}

// The least t-statistic of rho over the breaks of shiftColumns, with or
// without a trend. Only the shift column differs from break to break: the
// other columns, their cross products and the response are taken once, and
// the sums each break's regression takes with its shift column (its cross
// products, then its residuals) are taken for a block of breaks side by
// side, each in row order as that regression would take it. `fitted`, when
// given, is the regression without the shift, lagFit(x, n, k, trend).
std::optional<double> leastOverBreaks(const double* x, int n, int k, bool trend, const LagFit* fitted = nullptr) {
    const int rows = n - k - 1;
    const int np = k + 2 + (trend ? 1 : 0);
    if (tooFewRows(n, k, rows, np)) return std::nullopt;
    std::optional<LagFit> ownFit;
    if (!fitted) {
        ownFit = lagFit(x, n, k, trend);
        if (!ownFit) return std::nullopt;
        fitted = &*ownFit;
    }
    const Design& base = fitted->d;
    const std::vector<double>& keptA = fitted->A;
    const std::vector<double>& keptG = fitted->g;
    const int kept = np - 1;
    std::vector<const double*> columns = columnsOf(base);
    columns.push_back(base.y.get());

    const ShiftColumns shifts = shiftColumns(n, k, rows);
    const int lanes = shifts.lanes();
    // By break: cross[j * lanes + b], the shift's products with column j
    // (j == kept: the response); own[b], with itself.
    std::vector<double> cross(static_cast<std::size_t>(kept + 1) * lanes), own(static_cast<std::size_t>(lanes));
    shiftCrossProducts(shifts, rows, columns.data(), kept + 1, cross.data());
    shiftSquares(shifts, rows, own.data());

    // By break: coef[j * lanes + b], the estimates (j == kept: the shift's),
    // and the first diagonal element of the inverse; zeros for a break
    // whose equations could not be solved (and the padding).
    std::vector<double> coef(static_cast<std::size_t>(np) * lanes, 0.0), inverse0(static_cast<std::size_t>(lanes));
    std::vector<bool> solved(static_cast<std::size_t>(lanes), false);
    std::vector<double> A(static_cast<std::size_t>(np) * np), g(static_cast<std::size_t>(np));
    for (int b = 0; b < shifts.count; ++b) {
        auto crossOf = [&](int j) { return cross[static_cast<std::size_t>(j) * lanes + b]; };
        for (int j = 0; j < kept; ++j) {
            for (int i = 0; i < kept; ++i)
                A[static_cast<std::size_t>(j) * np + i] = keptA[static_cast<std::size_t>(j) * kept + i];
            A[static_cast<std::size_t>(j) * np + kept] = crossOf(j);
            A[static_cast<std::size_t>(kept) * np + j] = crossOf(j);
            g[static_cast<std::size_t>(j)] = keptG[static_cast<std::size_t>(j)];
        }
        A[static_cast<std::size_t>(kept) * np + kept] = own[static_cast<std::size_t>(b)];
        g[static_cast<std::size_t>(kept)] = crossOf(kept);
        solved[static_cast<std::size_t>(b)] = solveNormal(A, g);
        if (!solved[static_cast<std::size_t>(b)]) continue;
        for (int j = 0; j < np; ++j) coef[static_cast<std::size_t>(j) * lanes + b] = g[static_cast<std::size_t>(j)];
        inverse0[static_cast<std::size_t>(b)] = A[0];
    }

    // The residuals of every break's regression, its terms in column order.
    std::vector<double> rss(static_cast<std::size_t>(lanes));
    shiftResidualSquares(shifts, rows, columns.data(), kept, base.y.get(), coef.data(), rss.data());

    std::optional<double> least;
    for (int b = 0; b < shifts.count; ++b) {
        if (!solved[static_cast<std::size_t>(b)]) continue;
        const std::optional<double> tau = tauOf(coef[static_cast<std::size_t>(b)], inverse0[static_cast<std::size_t>(b)],
                                                rss[static_cast<std::size_t>(b)], rows, np);
        if (tau && (!least || *tau < *least)) least = tau;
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
// every regression. The orders share their columns: the normal equations of
// the longest serve every order, with the very sums its own would take.
int aicLags(const double* x, int n, int kmax, int shiftAt) {
    const int rows = n - kmax - 1;
    const int shift = shiftAt > 0 ? 1 : 0;
    // No order has rows enough when the shortest has not.
    if (kmax < 0 || tooFewRows(n, 0, rows, 1 + shift)) return 0;
    const Design all = design(x, n, kmax, rows, false, shiftAt);
    std::vector<double> allA(static_cast<std::size_t>(all.np) * all.np), allG(static_cast<std::size_t>(all.np));
    normalEquations(all.X.get(), rows, all.np, 1, all.y.get(), allA.data(), allG.data());
    int best = 0;
    double bestAic = 0.0;
    for (int k = 0; k <= kmax; ++k) {
        const int np = k + 1 + shift;
        if (tooFewRows(n, k, rows, np)) continue;
        // Order k's columns: rho, its k lags and the shift.
        std::vector<int> in(static_cast<std::size_t>(k) + 1);
        for (int j = 0; j <= k; ++j) in[static_cast<std::size_t>(j)] = j;
        if (shift) in.push_back(all.np - 1);
        std::vector<const double*> columns;
        std::vector<double> A(static_cast<std::size_t>(np) * np), g(static_cast<std::size_t>(np));
        bool vary = true;
        for (int a = 0; a < np; ++a) {
            const int from = in[static_cast<std::size_t>(a)];
            vary = vary && all.varies[static_cast<std::size_t>(from)];
            columns.push_back(all.column(from));
            g[static_cast<std::size_t>(a)] = allG[static_cast<std::size_t>(from)];
            for (int b = 0; b < np; ++b)
                A[static_cast<std::size_t>(b) * np + a] = allA[static_cast<std::size_t>(in[static_cast<std::size_t>(b)]) * all.np + from];
        }
        const std::optional<Regression> r = vary ? solve(columns, all.y.get(), rows, A, g) : std::nullopt;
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
    const std::optional<LagFit> f = lagFit(x, n, k, false);
    if (!f) return std::nullopt;
    const std::optional<Regression> r = regressionOf(*f);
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

namespace {

// The lag order the Dickey-Fuller test of x chose, and its regression,
// when it cannot reject a unit root at 5 %; none when it rejects one or
// has too few values.
struct UnitRootLags {
    int k;
    LagFit fit;
};

std::optional<UnitRootLags> unitRootLags(const double* x, int n) {
    if (n < kFewestValues) return std::nullopt;
    const int k = dickeyFullerLags(x, n, mostDickeyFullerLags(n));
    std::optional<LagFit> f = lagFit(x, n, k, false);
    if (!f) return std::nullopt;
    const std::optional<Regression> r = regressionOf(*f);
    if (r && r->tau > dickeyFullerCritical5(n - k - 1)) return UnitRootLags{k, std::move(*f)};
    return std::nullopt;
}

}  // namespace

bool dickeyFullerUnitRoot(const double* x, int n) { return unitRootLags(x, n).has_value(); }

bool meanWanders(const double* x, int n) {
    return n >= kFewestValues && kpssLevel(x, n, kpssLags(n)) > kKpssCritical1;
}

namespace {

// The verdicts on the last few series a test was given, each kept with the
// series (its very bits): a run's identification passes and model stages
// put the same test to the same few series again and again, each time a
// hundred regressions. The run log lists every solution a verdict takes,
// so a kept one lists them again. A verdict that set a return code is not
// kept.
class RecentVerdicts {
public:
    template <class Test>
    bool on(const double* x, int n, Test test) {
        if (n <= 0) return test();
        const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(double);
        for (const Kept& k : kept_)
            if (k.series.size() == static_cast<std::size_t>(n) && std::memcmp(k.series.data(), x, bytes) == 0) {
                for (long i = 0; i < k.solutions; ++i) Routine logged("RMMATI");
                return k.verdict;
            }
        const int code = IRETC;
        const long before = solutions;
        const bool verdict = test();
        if (IRETC != code) return verdict;
        Kept& k = kept_[next_];
        next_ = (next_ + 1) % kept_.size();
        k.series.assign(x, x + n);
        k.verdict = verdict;
        k.solutions = solutions - before;
        return verdict;
    }

private:
    struct Kept {
        std::vector<double> series;  // empty: none yet
        bool verdict = false;
        long solutions = 0;
    };
    std::array<Kept, 4> kept_;
    std::size_t next_ = 0;
};

bool unitRootVerdict(const double* x, int n) {
    const std::optional<UnitRootLags> lags = unitRootLags(x, n);
    if (!lags) return false;
    if (!(kpssLevel(x, n, kpssLags(n)) > kKpssCritical5)) return false;
    // A stationary series with one shift of its level fails both tests
    // alike; the intervention search is there for it. A series stationary
    // only about a line is not spared: the model about a level has no slope
    // and would take it back to its mean, where the difference keeps it.
    const std::optional<double> shifted = leastOverBreaks(x, n, lags->k, false, &lags->fit);
    return !shifted || *shifted > kLevelShiftCritical5;
}

bool shiftedLevelVerdict(const double* x, int n) {
    if (n < kFewestValues) return false;
    // Lags chosen without the shift would spend themselves on it (it looks
    // like persistence) and take the test's power.
    const int k = aicLags(x, n, mostDickeyFullerLags(n), mostEvidentShift(x, n));
    const std::optional<double> tau = levelShiftTau(x, n, k);
    return tau && *tau < kLevelShiftCritical1;
}

bool differencesVerdict(const double* x, int n) {
    if (n < kFewestDifferences) return true;
    const int k = dickeyFullerLags(x, n, mostDickeyFullerLags(n));
    const std::optional<double> tau = dickeyFullerTau(x, n, k);
    if (tau && *tau <= dickeyFullerCritical5(n - k - 1)) return false;
    return kpssLevel(x, n, kpssLags(n)) > kKpssShortCritical5;
}

bool plainShiftVerdict(const double* x, int n) {
    if (!meanWanders(x, n)) return false;
    const int k = aicLags(x, n, mostDickeyFullerLags(n), mostEvidentShift(x, n));
    const std::optional<double> tau = levelShiftTau(x, n, k);
    return tau && *tau < kLevelShiftClear;
}

}  // namespace

bool lineFitsBetterThanShift(const double* x, int n) {
    const int at = mostEvidentShift(x, n);
    if (at == 0) return false;
    double mean = 0.0, before = 0.0;
    for (int t = 0; t < n; ++t) mean += x[t];
    for (int t = 0; t < at; ++t) before += x[t];
    const double after = (mean - before) / (n - at);
    before /= at;
    mean /= n;
    const double centre = (n - 1) / 2.0;
    double sxx = 0.0, sxy = 0.0, step = 0.0, total = 0.0;
    for (int t = 0; t < n; ++t) {
        sxx += (t - centre) * (t - centre);
        sxy += (t - centre) * (x[t] - mean);
        total += (x[t] - mean) * (x[t] - mean);
        const double level = t < at ? before : after;
        step += (x[t] - level) * (x[t] - level);
    }
    return total - sxy * sxy / sxx < step;
}

bool regularUnitRoot(const double* x, int n) {
    static thread_local RecentVerdicts recent;
    return recent.on(x, n, [&] { return unitRootVerdict(x, n); });
}

bool stationaryAboutShiftedLevel(const double* x, int n) {
    static thread_local RecentVerdicts recent;
    return recent.on(x, n, [&] { return shiftedLevelVerdict(x, n); });
}

bool differencesKeepUnitRoot(const double* x, int n) {
    static thread_local RecentVerdicts recent;
    return recent.on(x, n, [&] { return differencesVerdict(x, n); });
}

bool levelShiftsOnce(const double* x, int n) {
    static thread_local RecentVerdicts recent;
    return recent.on(x, n, [&] { return plainShiftVerdict(x, n); });
}

}  // namespace tamberly

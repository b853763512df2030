// ESTNLS, stagePartitions.
#include "engine/identify/estnls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/control/catalogue.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/control/file_services.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/effit.h"
#include "engine/identify/model_table.h"
#include "engine/identify/normal_equations.h"
#include "engine/identify/parameter_covariance.h"
#include "engine/identify/output_scale.h"
#include "engine/identify/small_matrix.h"
#include "engine/identify/work_space.h"
#include "engine/identify/working_equation.h"

namespace tamberly {

namespace {

const double kStartLambda = static_cast<double>(0.1f);
const double kZeroReplacement = static_cast<double>(1.0e-4f);
const double kDerivativeStep = static_cast<double>(0.01f);
const double kDegreesPerRadian = static_cast<double>(57.295f);
constexpr double kZeroParameter = 1.0E-11;
constexpr double kNoInfluence = 1.0E-60;
constexpr double kLongestStep = 1.0E128;
constexpr double kNoDirection = 1.0E-30;
constexpr double kImprovement = 1.0E-11;
constexpr double kFailedSse = 1.0E126;
constexpr double kSmallestVariance = 1.0E-5;
constexpr double kLargestVariance = 1.0E150;
constexpr double kNoStandardError = 1.0E-6;
constexpr double kHugeValue = 1.0E100;  // a residual beyond it fails the pass
constexpr double kVanishingDeterminant = 1.0E-225;
constexpr double kHugeDeterminant = 1.0E160;
constexpr int kMaxDifferencing = MAXDIF;
constexpr int kDefaultIterations = 5;
constexpr int kTwoSeasonIterations = 100;
constexpr int kMaxAdjustments = 35;
constexpr int kNoteMaxtnp = 76;  // note lines 76-77

// Column-major element (i, j), 1-based.
double& at(double* m, int ld, int i, int j) { return m[(j - 1) * ld + (i - 1)]; }

// Two periods side by side in one register: each lane rounds as a lone
// scalar would.
typedef double Pair __attribute__((vector_size(16)));

// A pair's comparison: all bits set in the lanes where it holds.
typedef long long Lanes __attribute__((vector_size(16)));

Pair magnitude(Pair v) {
    const Lanes noSign = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
    return reinterpret_cast<Pair>(reinterpret_cast<Lanes>(v) & noSign);
}

Pair pairAt(const double* x) {
    Pair p;
    std::memcpy(&p, x, sizeof p);
    return p;
}

// Four periods to a register of the wider kind, where the processor has
// them; each lane still rounds as a lone scalar would.
typedef double Quad __attribute__((vector_size(32), aligned(8), may_alias));

// after(t) = (before(t) - after(t)) / delta.
void quotientsNarrow(const double* before, double* after, int n, double delta) {
    const Pair d = {delta, delta};
    int t = 0;
    for (; t + 2 <= n; t += 2) {
        const Pair q = (pairAt(before + t) - pairAt(after + t)) / d;
        std::memcpy(after + t, &q, sizeof q);
    }
    for (; t < n; ++t) after[t] = (before[t] - after[t]) / delta;
}

[[gnu::target("avx")]] void quotientsWide(const double* before, double* after, int n, double delta) {
    const Quad d = {delta, delta, delta, delta};
    int t = 0;
    for (; t + 4 <= n; t += 4) {
        Quad* out = reinterpret_cast<Quad*>(after + t);
        *out = (*reinterpret_cast<const Quad*>(before + t) - *out) / d;
    }
    for (; t < n; ++t) after[t] = (before[t] - after[t]) / delta;
}

void quotients(const double* before, double* after, int n, double delta) {
    static const bool wide = __builtin_cpu_supports("avx");
    (wide ? quotientsWide : quotientsNarrow)(before, after, n, delta);
}

// out(k) = a(k) / (s(k) sj), k < n, two at a time.
void scaledColumn(const double* a, const double* s, double sj, int n, double* out) {
    const Pair pj = {sj, sj};
    int k = 0;
    for (; k + 2 <= n; k += 2) {
        const Pair q = pairAt(a + k) / (pairAt(s + k) * pj);
        std::memcpy(out + k, &q, sizeof q);
    }
    for (; k < n; ++k) out[k] = a[k] / (s[k] * sj);
}

// e(t) = e(t) w(t).
void weighted(double* e, const double* w, int n) {
    int t = 0;
    for (; t + 2 <= n; t += 2) {
        const Pair p = pairAt(e + t) * pairAt(w + t);
        std::memcpy(e + t, &p, sizeof p);
    }
    for (; t < n; ++t) e[t] *= w[t];
}

}  // namespace

// The limit and criteria of CONVERGE.ZMT, all three or none.
void readConvergeFile(int& maxit, double& crit1, double& crit2) {
    const int unit = openPoolFile("CONVERGE.ZMT");
    if (unit == 0) return;
    int limit = 0;
    double c1 = 0.0, c2 = 0.0;
    const bool ok = io::readList(unit, {&limit, &c1, &c2}) == fmt::ReadStatus::Ok;
    FILECL(unit, 0, 99999);
    if (!ok || limit < 0) {
        logLine(" CONVERGE.ZMT DOES NOT HOLD ITERATIONS, CRITERION 1 AND CRITERION 2");
        return;
    }
    maxit = limit;
    crit1 = c1;
    crit2 = c2;
}

namespace {

// Whether an elimination ran through: false when it stopped or met a value
// that is not a number.
bool ranThrough(double det) {
    if (IRETC != 0) return false;
    const double size = std::fabs(det);
    return size >= kVanishingDeterminant && size <= kHugeDeterminant;
}

// Inverts the n x n matrix a in place.
bool invert(double* a, int n) {
    double det = 0.0;
    RMMATI(n, a, n, nullptr, 0, det);
    return ranThrough(det);
}

// Replaces rhs by a^-1 rhs (work: n x n scratch).
bool solve(const double* a, double* work, int n, double* rhs) {
    double det = 0.0;
    solveWithoutInverse(n, a, work, rhs, det);
    return ranThrough(det);
}

// The state of one estimation: the caller's arrays and the iteration's own.
class Marquardt {
public:
    Marquardt(int n, int np, int first, double* resid, double* b, double* Ascaled, double* A, double* s, double* g,
              double* h, double* D, const double* w, int weighted, int& estimable, std::vector<double>& scaled)
        : n_(n), np_(np), first_(first), resid_(resid), b_(b), Ascaled_(Ascaled), A_(A), s_(s),
          g_(g), h_(h), D_(D), w_(weighted == 1 ? w : nullptr), estimable_(estimable), scaled_(scaled) {}

    // Residuals at par into out, weighted when asked; false on a failed pass.
    bool residualsAt(double* par, double* out) {
        int nres = 0, np = 0;
        EFFIT(1, par, nullptr, SER.NSERIE, out, nres, np);
        if (IRETC != 0) return false;
        weigh(out);
        return true;
    }

    void weigh(double* e) const {
        if (w_) weighted(e, w_, n_);
    }

    // A parameter at 0 has no relative step: it moves to 1e-4 for good.
    // True when one moved (the residuals at b are then out of date).
    bool moveZeroParameters() {
        bool moved = false;
        for (int k = 0; k < np_; ++k)
            if (std::fabs(b_[k]) <= kZeroParameter) {
                b_[k] = kZeroReplacement;
                moved = true;
            }
        return moved;
    }

    // Derivative columns at b: D(t,k) becomes (e(t) - e_k(t)) / delta_k, the
    // change of the residual per unit of parameter k, sign reversed; then
    // the normal matrix A, the gradient g and the scales s.
    bool derivatives() {
        for (int k = 1; k <= np_; ++k) {
            double& bk = b_[k - 1];
            const double delta = kDerivativeStep * bk;
            const double keep = bk;
            bk = keep + delta;
            double* column = D_ + static_cast<std::ptrdiff_t>(k - 1) * n_;
            const bool ok = residualsAt(b_, column);
            bk = keep;
            if (!ok) return false;
            // One division a period: a branch around the zero changes of an
            // intervention's column cost more than it saved.
            quotients(resid_ + (first_ - 1), column + (first_ - 1), n_ - first_ + 1, delta);
        }
        normalEquations(D_, n_, np_, first_, resid_, A_, g_);
        for (int k = 1; k <= np_; ++k) s_[k - 1] = std::sqrt(at(A_, np_, k, k));
        scaledCurrent_ = false;
        return true;
    }

    // Whether parameter k (from 1) moves the residuals at the last derivatives.
    bool influences(int k) const { return std::sqrt(at(A_, np_, k, k)) >= kNoInfluence; }

    // A parameter without influence gets the scale 1.
    void guardScales() {
        for (int k = 0; k < np_; ++k)
            if (!influences(k + 1)) {
                scaledCurrent_ &= s_[k] == 1.0;
                s_[k] = 1.0;
                estimable_ = 0;
            }
    }

    // Whether some parameter's step is within crit2 of its value. A parameter
    // without influence has no step at all, which says nothing of the
    // others: it would end the iteration after the first step. The scaled
    // step h carries the output's units: read in the series' small unit.
    bool parameterSettled(double crit2, double unit) const {
        for (int k = 1; k <= np_; ++k)
            if (influences(k) && std::fabs(h_[k - 1] / unit / b_[k - 1]) <= crit2) return true;
        return false;
    }

    // A* = the scaled normal matrix with diagonal d. Between two derivative
    // passes only the diagonal changes from trial to trial: the other
    // elements are worked out once.
    const double* scaledMatrix(double diagonal) {
        double* m = scaled_.data();
        if (!scaledCurrent_) {
            scaled_.resize(static_cast<std::size_t>(np_) * static_cast<std::size_t>(np_));
            m = scaled_.data();
            for (int j = 1; j <= np_; ++j) scaledColumn(&at(A_, np_, 1, j), s_, s_[j - 1], np_, &at(m, np_, 1, j));
            scaledCurrent_ = true;
        }
        for (int k = 1; k <= np_; ++k) at(m, np_, k, k) = diagonal;
        return m;
    }

    // The Marquardt step h of A* h = g in scaled units (g scaled first);
    // Ascaled is the elimination's scratch.
    bool solveStep(double lambda) {
        guardScales();
        for (int k = 0; k < np_; ++k) g_[k] /= s_[k];
        const double* scaled = scaledMatrix(1.0 + lambda);
        std::copy(g_, g_ + np_, h_);
        return solve(scaled, Ascaled_, np_, h_);
    }

    void unscaleGradient() {
        for (int k = 0; k < np_; ++k) g_[k] *= s_[k];
    }

    // Sum of squares of e over first..n, each square added in order; false
    // with IRETC on a value beyond the limit (looked at two by two). A sum
    // that is not a number counts as one of huge values.
    bool sumOfSquares(const double* e, double& ss) const {
        const double* x = e + (first_ - 1);
        const int m = n_ - first_ + 1;
        const Pair limit = {kHugeValue, kHugeValue};
        Lanes beyond = {};
        double squares = 0.0;
        int t = 0;
        for (; t + 2 <= m; t += 2) {
            const Pair v = pairAt(x + t);
            beyond |= magnitude(v) > limit;
            const Pair square = v * v;
            squares += square[0];
            squares += square[1];
        }
        bool huge = (beyond[0] | beyond[1]) != 0;
        for (; t < m; ++t) {
            huge |= std::fabs(x[t]) > kHugeValue;
            squares += x[t] * x[t];
        }
        ss = squares;
        if (huge || (IRETC == 0 && !std::isfinite(ss))) IRETC = RC_HUGE_VALUE;
        return IRETC == 0;
    }

    // Covariance, standard errors and correlations from the normal matrix
    // at b: the inverse of the scaled matrix with unit diagonal, scaled
    // back (a parameter without influence counts with scale 1).
    void covariance(double var, double* se) {
        guardScales();
        const double* scaled = scaledMatrix(1.0);
        std::copy(scaled, scaled + np_ * np_, Ascaled_);
        invert(Ascaled_, np_);
        for (int j = 1; j <= np_; ++j)
            for (int k = 1; k <= np_; ++k) at(Ascaled_, np_, k, j) *= var / (s_[k - 1] * s_[j - 1]);
        for (int k = 1; k <= np_; ++k) {
            const double c = at(Ascaled_, np_, k, k);
            se[k - 1] = c > 0.0 && std::isfinite(c) ? std::sqrt(c) : kNoStandardError;
        }
        for (int j = 1; j <= np_; ++j)
            for (int k = 1; k <= np_; ++k) {
                const double ck = at(Ascaled_, np_, k, k), cj = at(Ascaled_, np_, j, j);
                const bool usable = ck <= kLargestVariance && cj <= kLargestVariance && ck > kSmallestVariance &&
                                    cj > kSmallestVariance;
                at(A_, np_, k, j) = k == j ? 1.0 : usable ? at(Ascaled_, np_, k, j) / std::sqrt(ck * cj) : 0.0;
            }
    }

    int n_, np_, first_;
    double* resid_;
    double* b_;
    double* Ascaled_;
    double* A_;
    double* s_;
    double* g_;
    double* h_;
    double* D_;
    const double* w_;
    int& estimable_;
    std::vector<double>& scaled_;  // the scaled normal matrix at the last derivatives
    bool scaledCurrent_ = false;   // whether scaled_ is (but for its diagonal)
};

}  // namespace

StagePartitions stagePartitions() {
    auto at = [](int offset) { return &WKS.RWS(static_cast<std::size_t>(offset)); };
    return {at(rws::PARAMETERS), at(rws::STD_ERRORS), at(rws::SCALED), at(rws::NORMAL), at(rws::SCALES),
            at(rws::GRADIENT),   at(rws::STEP),       at(rws::BEST),   at(rws::DERIVATIVES)};
}

// Non-linear least squares of the current equation (Marquardt).
// In: final, crit1, crit2, n, series, np, first, w, weighted, the series
// table, MODTAB, 2SEASON.ZMT and CONVERGE.ZMT, KSKIPE. In/out: maxit,
// resid, sse, b. Out: var, se, Ascaled (covariance), A (correlations),
// estimable, MODTAB (with final not 0). Scratch: s, g, h, D.
void ESTNLS(int final, double crit1, double crit2, int& maxit, int n, int series, int np, int first, double* resid,
            double& sse, double& var, double* b, double* se, double* Ascaled, double* A, double* s, double* g,
            double* h, double* D, const double* w, int weighted, int& estimable, int, int, int, int) {
    Routine r("ESTNLS");
    const SteadyInputs steady;
    if (MODTAB.NDIF(series) > kMaxDifferencing) {
        IRETC = RC_MAX_DIFFERENCING;
        return;
    }
    if (RPT.KSKIPE != 0) return;
    maxit = kDefaultIterations;
    if (TRG.ITRIGGER(TRIG_2SEASON) == 1) {
        maxit = kTwoSeasonIterations;
        crit1 = 0.0;
        crit2 = 0.0;
    }
    if (TRG.ITRIGGER(TRIG_CONVERGE) == 1) readConvergeFile(maxit, crit1, crit2);
    if (np <= 0) return;
    if (np > MAXTNP) {
        IRETC = RC_MAXTNP;
        PRTMSG(kNoteMaxtnp, 2, 1);
        return;
    }

    static thread_local std::vector<double> scaled;
    Marquardt m(n, np, first, resid, b, Ascaled, A, s, g, h, D, w, weighted, estimable, scaled);
    const int nresid = n - first + 1;
    m.weigh(resid);
    if (!std::isfinite(sse)) {
        IRETC = RC_HUGE_VALUE;
        sse = kFailedSse;
        return;
    }
    // A series in small units: steps and sums of squares in its own unit.
    const double unit = smallUnit(series);
    const double improvement = kImprovement * unit * unit;
    bool residAtB = true;  // resid holds the residuals at b (not those of a refused trial)
    bool filteredAtB = false;  // and this estimation's own pass at b left them there
    double lambda = kStartLambda;
    int iteration = 1;
    bool converged = false;

    // Each pass: derivatives at b, then trial steps until one improves the fit.
    for (;;) {
        lambda *= 0.1;
        // The derivatives need the residuals at b itself: after a move of a
        // parameter from 0 they are taken again.
        if (m.moveZeroParameters()) {
            if (!m.residualsAt(b, resid)) {
                sse = kFailedSse;
                return;
            }
            filteredAtB = true;
            if (!m.sumOfSquares(resid, sse)) {
                if (IRETC == RC_HUGE_VALUE) sse = kFailedSse;
                return;
            }
        }
        if (!m.derivatives()) {
            sse = kFailedSse;
            return;
        }
        if (maxit == 0 || converged) break;

        bool accepted = false;
        bool stop = false;
        int adjustments = 0;
        while (!accepted && !stop) {
            if (!m.solveStep(lambda)) {
                if (IRETC != 0) return;
                stop = true;
                break;
            }
            double sgh = 0.0, shh = 0.0, sgg = 0.0;
            for (int k = 0; k < np; ++k) {
                sgh += g[k] * h[k];
                shh += h[k] * h[k];
                sgg += g[k] * g[k];
            }
            if (shh > kLongestStep) {
                stop = true;
                break;
            }
            double factor = 1.0;
            for (;;) {
                for (int k = 0; k < np; ++k) se[k] = b[k] + factor * h[k] / s[k];
                residAtB = false;
                filteredAtB = false;
                if (!m.residualsAt(se, resid)) return;
                double S = 0.0;
                if (!m.sumOfSquares(resid, S)) {
                    if (IRETC == RC_HUGE_VALUE) sse = kFailedSse;
                    return;
                }
                if (std::fabs(S - sse) - crit1 * sse <= 0.0) converged = true;
                if (sse - S > improvement) {
                    std::copy(se, se + np, b);
                    sse = S;
                    residAtB = true;
                    filteredAtB = true;
                    accepted = true;
                    break;
                }
                const double norms = std::sqrt(shh) * std::sqrt(sgg);
                if (norms <= kNoDirection) {
                    converged = true;
                    stop = true;
                    break;
                }
                if (++adjustments > kMaxAdjustments) {
                    stop = true;
                    break;
                }
                const double gamma = std::acos(std::min(1.0, sgh / norms)) * kDegreesPerRadian;
                if (gamma - 30.0 <= lambda) {
                    factor /= 2.0;
                    continue;
                }
                m.unscaleGradient();
                lambda *= 10.0;
                break;
            }
        }
        if (stop) break;

        if (!converged && crit2 > 0.0 && m.parameterSettled(crit2, unit)) converged = true;
        if (!converged && ++iteration >= maxit) converged = true;
        if (converged && final != 1) break;
    }

    // Every ending that is not a failure leaves the estimates at b with their
    // unweighted residuals; with final set, the covariance and the stored
    // model too (the residual pass of mode 3 gives the residuals, unless
    // this estimation's last pass at b left them unweighted).
    var = sse / nresid;
    int nres = 0, npx = 0;
    if (final != 0) {
        m.covariance(var, se);
        if (IRETC != 0) return;
        EFFIT(3, b, se, SER.NSERIE, resid, nres, npx, filteredAtB && weighted != 1);
        keepCovariance(b, Ascaled, np, nresid);
    } else if (!residAtB || weighted == 1) {
        EFFIT(1, b, nullptr, SER.NSERIE, resid, nres, npx);
    }
}

}  // namespace tamberly

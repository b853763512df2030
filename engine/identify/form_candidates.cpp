// Candidate forms and the judging rules of IDFBNDX.
#include "engine/identify/form_candidates.h"

#include <cmath>

#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/distributions.h"
#include "engine/identify/stationarity.h"
#include "engine/identify/theoretical_acf.h"

namespace tamberly::formsearch {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr double kTinyCoefficient = 1e-6;
constexpr double kTinyTheoretical = 1e-6;
const double kDenominatorFloor = -static_cast<double>(0.9f);
const double kRedundant = static_cast<double>(0.1f);
constexpr double kWeakAr = 0.2;
constexpr double kStrongMa = 0.7;
constexpr double kNoScore = 1e30;
constexpr double kFlatScale = 1e-5;
constexpr double kSimplerRatio = 2.0;
constexpr double kShortSimplerRatio = 1.0;
constexpr int kShortSeries = 20;
constexpr double kLevel = 0.2;
constexpr double kLongLevel = 0.1;
constexpr int kLongSeries = 1000;
constexpr int kMostNumerator = 10001;

// The candidate's one-series model for THEORYA: no constant, no differencing.
ModelTable candidateTable;

// Appends a factor of `count` coefficients at consecutive lags from `first`
// on one side; left-side factors are appended before right-side ones.
void appendFactor(Candidate& cand, int side, int first, int count) {
    if (count <= 0) return;
    OperatorForm& f = cand.form;
    ++cand.factors;
    f.nfac(side) += 1;
    f.ncoef(cand.factors) = count;
    for (int q = 0; q < count; ++q) {
        ++cand.n;
        f.lags(cand.n) = first + q;
        f.coef(cand.n) = 0.0;
    }
}

// Noise-model form k of one side: none, (1), (1,2), (1,2,3), (s), (1)(s), (1,2)(s).
void appendNoiseForm(Candidate& cand, int side, int k, int s) {
    if (k >= 2 && k <= 4) appendFactor(cand, side, 1, k - 1);
    if (k == 5) appendFactor(cand, side, s, 1);
    if (k == 6 || k == 7) {
        appendFactor(cand, side, 1, k - 5);
        appendFactor(cand, side, s, 1);
    }
}

bool noiseModel(const SearchContext& c) { return c.mode != FORM_TRANSFER; }

// The coefficients of factor k of a form, from position first.
int factorStart(const OperatorForm& f, int k) {
    int first = 1;
    for (int q = 1; q < k; ++q) first += f.ncoef(q);
    return first;
}

// Outside the stationarity region of bound 1 (factors of 1 to 3 coefficients).
bool outsideRegion(const double* c, int count) {
    if (count == 1) return ARCHK1(c[0]);
    if (count == 2) return ARCHK2(c[0], c[1]);
    if (count == 3) return ARCHK3(c[0], c[1], c[2]);
    return false;
}

ModelView candidateView() {
    ModelView v;
    v.ICONST = &candidateTable.ICONST;
    v.CONST = &candidateTable.CONST;
    v.CONSTSE = &candidateTable.CONSTSE;
    v.NFAC = &candidateTable.NFAC;
    v.NCOF = &candidateTable.NCOF;
    v.LAGS = &candidateTable.LAGS;
    v.COEF = &candidateTable.COEF;
    v.COEFSE = &candidateTable.COEFSE;
    v.NDIF = &candidateTable.NDIF;
    v.LDIF = &candidateTable.LDIF;
    return v;
}

void loadCandidate(const Candidate& cand) {
    candidateTable.ICONST = 0;
    candidateTable.CONST = 0.0;
    candidateTable.NDIF(1) = 0;
    candidateTable.NFAC(1, 1) = cand.form.nfac(1);
    candidateTable.NFAC(2, 1) = cand.form.nfac(2);
    for (int k = 1; k <= MAXFAC; ++k) candidateTable.NCOF(k, 1) = k <= cand.factors ? cand.form.ncoef(k) : 0;
    for (int k = 1; k <= cand.n; ++k) {
        candidateTable.LAGS(k, 1) = cand.form.lags(k);
        candidateTable.COEF(k, 1) = cand.form.coef(k);
    }
}

}  // namespace

Candidate buildCandidate(const SearchContext& c, int i, int j) {
    Candidate cand;
    if (noiseModel(c)) {
        appendNoiseForm(cand, kLeft, i, c.s);
        appendNoiseForm(cand, kRight, j, c.s);
        return cand;
    }
    // Transfer function: an optional denominator at lag 1, then the numerator from lag 0.
    if (i == 2) appendFactor(cand, kLeft, 1, 1);
    cand.p = i == 2 ? j : j - 1;
    appendFactor(cand, kRight, 0, cand.p);
    return cand;
}

bool skipCandidate(const SearchContext& c, int i, int j, const Candidate& cand) {
    const bool modify = c.origin == FORM_MODIFY;
    if (noiseModel(c) && j == 3) return true;
    if (c.mode == FORM_NOISE && modify && (i == 3 || i == 4 || j == 3 || j == 4)) return true;
    if (modify && ((i == 3 && j == 1) || (j == 4 && i <= 6))) return true;
    // An undifferenced series gets no moving-average part.
    if (noiseModel(c) && MODTAB.NDIF(SER.NSERIE) == 0 && j > 1) return true;
    if (cand.factors == 0) return true;
    if (c.m - cand.n < 0) return true;
    return cand.n + cand.p + 1 >= c.nobs || cand.p >= kMostNumerator;
}

bool usableEstimates(const SearchContext& c, int i, const Candidate& cand) {
    for (int k = 1; k <= cand.n; ++k)
        if (std::fabs(cand.form.coef(k)) <= kTinyCoefficient) return false;
    return !(c.mode == FORM_TRANSFER && i == 2 && cand.form.coef(1) < kDenominatorFloor);
}

bool admissible(const SearchContext& c, const Candidate& cand) {
    const OperatorForm& f = cand.form;
    // A transfer function's numerator is not tested.
    const int tested = c.mode == FORM_TRANSFER ? f.nfac(1) : cand.factors;
    for (int k = 1; k <= tested; ++k)
        if (outsideRegion(&f.coef(factorStart(f, k)), f.ncoef(k))) return false;
    if (c.mode == FORM_NOISE && cand.factors == 1 && cand.n == 1 && f.lags(1) == 1) {
        if (std::fabs(f.coef(1)) <= kWeakAr) return false;
        if (c.m >= 2 && std::fabs(FSR.sample(2)) <= kWeakAr) return false;
    }
    return true;
}

void shortenTransferNumerator(const SearchContext& c, int i, int j, Candidate& cand) {
    if (c.mode != FORM_TRANSFER || i != 1 || j != 3 || std::fabs(cand.form.coef(1)) >= 2.0) return;
    cand.form.ncoef(1) = 1;
    cand.form.lags(1) = 1;
    cand.form.coef(1) = cand.form.coef(2);
    cand.n = 1;
    cand.p = 1;
}

bool theoreticalValues(const SearchContext& c, int i, int j, const Candidate& cand, double* work1, double* work2) {
    loadCandidate(cand);
    double constant = 0.0, resvar = 0.0;
    int nstart = 0, np = 0;
    THEORYA(0, c.mode - 1, 1, c.nobs, work1, work2, c.m, c.mode, c.series, c.mean, constant, resvar, candidateView(),
            nstart, np, 1);
    if (IRETC != RC_OK) return false;
    const OperatorForm& f = cand.form;
    if (noiseModel(c) && f.nfac(2) == 1 && std::fabs(f.coef(f.ncoef(1) + f.ncoef(2))) > kStrongMa) return false;

    const double lag0 = noiseModel(c) ? work1[0] : 1.0;
    for (int k = 1; k <= c.m; ++k)
        FSR.theoretical(k) = std::fabs(work1[k - 1]) < kTinyTheoretical ? 0.0 : work1[k - 1] / lag0;
    // A pure seasonal autoregression: the value at twice the period is the
    // square of the value at the period.
    const int twice = 2 * SER.NPER + 1;
    if (i == 5 && j == 1 && twice <= FORM_VALUES)
        FSR.theoretical(twice) = FSR.theoretical(SER.NPER + 1) * FSR.theoretical(SER.NPER + 1);
    return true;
}

double candidateScore(const SearchContext& c, const Candidate& cand) {
    if (cand.n == c.m) return kNoScore;
    double score = 0.0;
    for (int k = 1; k <= c.m; ++k) {
        const double d = FSR.sample(k) - FSR.theoretical(k);
        score += d * d;
    }
    return score;
}

bool wins(const SearchContext& c, double score, const Candidate& cand) {
    const double best = FSR.bestScore;
    const int nb = FSR.bestCount;
    const int n = cand.n;
    const int m = c.m;
    bool winner = false;
    if (score >= best) {
        if (n >= nb) return false;
        // A simpler form that fits worse wins when its loss of fit per
        // coefficient it lacks is small against the best form's residual
        // mean square (ratio at least 2; at least 1 for a short seasonal
        // series); a best form that fits perfectly is kept.
        winner = true;
        if (m - nb >= 1) {
            const double noise = best / (m - nb);
            const double loss = (score - best) / (nb - n);
            if (std::fabs(noise) <= kFlatScale) {
                winner = false;
            } else if (loss > 0.0) {
                const double ratio = std::sqrt(noise / loss);
                if (ratio < kSimplerRatio) winner = c.s != 1 && c.nobs <= kShortSeries && ratio >= kShortSimplerRatio;
            }
        }
    } else if (n <= nb) {
        winner = true;
    } else if (m - n < 1) {
        winner = true;
    } else {
        // A richer form that fits better must do so significantly.
        const double scale = score / (m - n);
        if (std::fabs(scale) > kFlatScale) {
            const double f = ((best - score) / (n - nb)) / scale;
            winner = FPROB(f, n - nb, m - n) < (SER.NOB > kLongSeries ? kLongLevel : kLevel);
        }
    }
    // A transfer function whose denominator cancels its second numerator coefficient is redundant.
    const OperatorForm& f = cand.form;
    if (winner && c.mode == FORM_TRANSFER && f.nfac(1) > 0 && f.ncoef(f.nfac(1) + 1) >= 2 &&
        std::fabs(f.coef(1) + f.coef(3)) <= kRedundant)
        winner = false;
    return winner;
}

int formNumber(int i, int j) { return 76000 + 10 * i + j; }

}  // namespace tamberly::formsearch

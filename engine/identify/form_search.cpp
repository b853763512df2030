// IDFBNDX.
#include "engine/identify/form_search.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/estpsv.h"
#include "engine/identify/form_candidates.h"
#include "engine/identify/form_search_reuse.h"
#include "engine/identify/stop_request.h"

namespace tamberly {

FormSearchArea FSR;

namespace {

using namespace formsearch;

constexpr int kReviewUnit = 91;       // unit of the review file while the search runs
constexpr int kReportUnit = 14;       // the report unit that hears of a kept review file
constexpr int kFewestObservations = 5;
constexpr int kMostWeights = 6;       // impulse-response weights a transfer-function search uses
constexpr double kNoScore = 1e30;
constexpr int kNoCount = 1000;
constexpr double kNoValue = 1e-31;    // magnitude below which a sample value does not count
constexpr double kNearZero = 1e-6;    // share of the output's largest magnitude at or below which a value counts as 0
constexpr int kFewNonZero = 11;       // fewer non-zero output values: intermittent data
constexpr int kFewZeros = 4;
constexpr int kShortSeries = 21;
constexpr int kShortTransfer = 41;
constexpr double kWeakSeasonal = 0.2;
const double kSafety = static_cast<double>(0.4f);
const double kFallbackAr = static_cast<double>(0.1f);
const double kMonthlyRatio = static_cast<double>(0.4f);
constexpr double kQuarterlyLag4 = 0.5;
constexpr int kMonthlyObservations = 36;

char originLetter(int origin) { return origin == FORM_FIRST ? 'I' : 'R'; }

char modeLetter(int mode) { return mode == FORM_NOISE ? 'A' : mode == FORM_TRANSFER ? 'T' : 'S'; }

int lastDigit(int k) { return std::abs(k) % 10; }

// "Z_" trial "_" caller "_" origin mode "." counter, e.g. Z_0_4_IA.001.
std::string reviewFileName(int origin, int mode, int callerCode) {
    return "Z_" + std::to_string(lastDigit(FSR.NTRIAL)) + "_" + std::to_string(lastDigit(callerCode)) + "_" +
           originLetter(origin) + modeLetter(mode) + "." + fmt::write("(I3.3)", {FSR.NCALLS});
}

void review(std::string_view line) { io::writef(kReviewUnit, "(200A)", {std::string(line)}); }

int outputSeries() { return SER.NSERIE; }

// Coefficients held by the output's row of the current equation.
int outputCoefficients() {
    const int i = outputSeries();
    int n = 0;
    for (int k = 1; k <= std::min(MODTAB.NFAC(1, i) + MODTAB.NFAC(2, i), MAXFAC); ++k) n += MODTAB.NCOF(k, i);
    return n;
}

// The seasonal period in effect before the fixed-effect dummies are looked at.
int proposedPeriod(int period, const int* sig, int nv) {
    const bool noSeasonal = TRG.ITRIGGER(TRIG_NOSEASAR) == 1;
    if (period < 1) return 1;
    int s = period;
    // The flags reach only the values handed over; beyond them the period
    // has too few values for a seasonal form anyway.
    if (period != 1 && (period > nv || sig[period - 1] == 0 || noSeasonal)) s = 1;
    if (nv / s < 2) s = 1;
    if (SER.NSERIN > 1 && SER.NOB <= 3 * s) s = 1;
    if (noSeasonal) s = 1;
    return s;
}

// No seasonal form when fixed-effect dummies of that period model the
// season already, when the user forbids it, or when a modification has
// too few observations.
int periodAfterDummies(int s, int origin) {
    for (int k = 1; k <= SER.NINP; ++k) {
        const std::string& name = SER.SERNAM(k);
        if (name.rfind("FIXED_EFF", 0) != 0 || name.size() < 15) continue;
        int dummyPeriod = -1;
        if (fmt::read("(BN,I2)", name.substr(13, 2), {&dummyPeriod}) != fmt::ReadStatus::Ok) continue;
        if (dummyPeriod == s && s != 5 && SER.NPER != 7) s = 1;
    }
    if (TRG.ITRIGGER(TRIG_NOSEASAR) == 1) s = 1;
    if (origin == FORM_MODIFY && FSR.NOBFS < 2 * SER.NPER) s = 1;
    return s;
}

// The bounds line of the review file.
void reviewBounds(int mode, int origin) {
    std::string line = " DENOMINATOR MIN=    MAX=   ;NUMERATOR MIN=    MAX=";
    text::putAt(line, 18, fmt::write("(I3)", {FSR.ISTARTD}));
    text::putAt(line, 26, fmt::write("(I3)", {FSR.IENDD}));
    text::putAt(line, 44, fmt::write("(I3)", {FSR.ISTARTN}));
    text::putAt(line, 52, fmt::write("(I3)", {FSR.IENDN}));
    if (mode == FORM_TRANSFER) text::putAt(line, 1, "  TF  ");
    if (origin == FORM_MODIFY) text::putAt(line, 8, "  MOD  ");
    if (mode == FORM_SEASONAL) text::putAt(line, 18, " SEAS ONLY ");
    review(line);
}

// The output's values that count as non-zero. Zero is read against the
// output's largest magnitude, so that a series in small units is not taken
// for one of zeros.
int nonZeroOutputValues() {
    const auto raw = [](int t) { return std::fabs(SER.ZRAW((outputSeries() - 1) * SER.NOB + t)); };
    double largest = 0.0;
    for (int t = 1; t <= SER.NOB; ++t) largest = std::max(largest, raw(t));
    int nonZero = 0;
    for (int t = 1; t <= SER.NOB; ++t)
        if (raw(t) > kNearZero * largest) ++nonZero;
    return nonZero;
}

// The ranges of left-side (denominator) forms i and right-side (numerator)
// forms j that the data allow.
void setBounds(const SearchContext& c, const double* v, const int* sig, int callerCode) {
    const bool transfer = c.mode == FORM_TRANSFER;
    const int m = c.m;
    auto cap = [](int& bound, int most) { bound = std::min(bound, most); };

    FSR.IENDN = std::min(m, 4);
    if (transfer) {
        FSR.IENDD = m < 5 || callerCode == 1 ? 1 : 2;
    } else {
        FSR.IENDD = 4;
        if (c.s != 1 && m >= 2 * c.s) {
            FSR.IENDN = 5;
            FSR.IENDD = 7;
        }
    }
    FSR.ISTARTD = 1;
    FSR.ISTARTN = 1;

    // Intermittent output: at most an autoregression of order 1.
    const int nonZero = nonZeroOutputValues();
    if (nonZero < kFewNonZero) {
        FSR.IENDN = 1;
        FSR.IENDD = SER.NOB - nonZero < kFewZeros ? 1 : 2;
    }
    if (transfer && TRG.ITRIGGER(TRIG_NOARIMA) == 1) FSR.IENDD = 1;
    if (c.nobs == 6) cap(FSR.IENDN, 3);
    if (c.nobs == 5) cap(FSR.IENDN, 2);
    if (c.nobs <= 5) cap(FSR.IENDD, 2);
    if (transfer) {
        if (c.nobs / SER.NSERIE < 4) FSR.ISTARTD = FSR.IENDD = 1;
        // Weights that change sign right after the delay leave no room for a
        // denominator; v starts at the delay.
        if (c.nv >= 2 && v[1] < 0.0 && 0.0 < v[0]) FSR.IENDD = 1;
    } else {
        if (FSR.IENDD == 1) FSR.IENDD = 2;
        if (SER.NOB < kShortSeries) FSR.IENDN = 1;
    }
    if (transfer) {
        FSR.ISTARTN = 2;
    } else {
        FSR.ISTARTN = 1;
        if (MODTAB.NDIF(outputSeries()) == 0) FSR.IENDN = 1;
    }
    if (c.s == 1) {
        cap(FSR.IENDD, 4);
        cap(FSR.IENDN, 4);
    }
    reviewBounds(c.mode, c.origin);

    if (c.nobs < kShortSeries && c.s == 1) {
        cap(FSR.IENDD, 3);
        cap(FSR.IENDN, 3);
    }
    if (MODTAB.NFAC(1, outputSeries()) == 2) cap(FSR.IENDD, 2);
    // A weak correlation at the seasonal lag: no seasonal form.
    for (int k = 1; k <= m - 1; ++k)
        if (k == c.s && std::fabs(FSR.sample(k + 1)) < kWeakSeasonal) {
            cap(FSR.IENDD, 4);
            cap(FSR.IENDN, 4);
        }
    const bool noTransferDenominator = TRG.ITRIGGER(TRIG_MAKENOTR2) == 1;
    if (transfer && noTransferDenominator) FSR.ISTARTD = FSR.IENDD = 1;
    if (!transfer && sig[1] == 0 && c.s == 1) FSR.ISTARTN = FSR.IENDN = 1;
    if (transfer && c.origin == FORM_MODIFY) FSR.ISTARTD = FSR.IENDD = 1;
    if (transfer && SER.NOB < kShortTransfer) FSR.IENDN = 3;
    if (transfer && noTransferDenominator) FSR.IENDD = 1;
}

// The sample values: autocorrelations from lag 0, or the weights. m, the
// lags used, counts the values that are not vanishingly small.
void setSample(SearchContext& c, const double* v) {
    c.m = c.mode == FORM_TRANSFER ? std::min(c.nv, kMostWeights) : c.nv;
    c.m = static_cast<int>(std::count_if(v, v + c.m, [](double x) { return std::fabs(x) > kNoValue; }));
    if (c.mode == FORM_TRANSFER) {
        for (int k = 1; k <= c.m; ++k) FSR.sample(k) = v[k - 1];
    } else {
        FSR.sample(1) = 1.0;
        for (int k = 1; k <= c.m - 1; ++k) FSR.sample(k + 1) = v[k] / v[0];
    }
}

// One line of the review file per candidate scored.
void reviewCandidate(int i, int j, const Candidate& cand, double score) {
    std::vector<fmt::Value> items = {formNumber(i, j), cand.n, score};
    for (int k = 1; k <= cand.n; ++k) items.emplace_back(cand.form.coef(k));
    io::writeList(kReviewUnit, items);
}

// Estimates, checks and scores candidate (i, j), and keeps it when it beats
// the best so far. A failure of one candidate only drops it, except a stop
// request, which ends the search (IRETC 21 stays).
void tryCandidate(const SearchContext& c, int i, int j, const double* v, double* work1, double* work2,
                  KeptFormSearch& kept) {
    Candidate cand = buildCandidate(c, i, j);
    if (skipCandidate(c, i, j, cand)) return;

    IRETC = RC_OK;
    int fail = 0;
    ESTPSV(c.mode, v, c.nv, cand.form.nfac.data(), cand.form.ncoef.data(), cand.form.lags.data(), cand.form.coef.data(),
           fail);
    if (IRETC != RC_OK || fail == 1 || !usableEstimates(c, i, cand) || !admissible(c, cand)) return;
    shortenTransferNumerator(c, i, j, cand);
    kept.formed = true;
    kept.formedI = i;
    kept.formedJ = j;
    kept.formedContext = c;
    kept.formedCandidate = cand;
    if (!theoreticalValues(c, i, j, cand, work1, work2)) return;

    const double score = candidateScore(c, cand);
    reviewCandidate(i, j, cand, score);
    if (!wins(c, score, cand)) return;
    FSR.bestScore = score;
    FSR.bestCount = cand.n;
    FSR.best = cand.form;
    FSR.bestTheoretical = FSR.theoretical;
}

// The safety rules: a weak lone moving-average coefficient is kept as an
// autoregressive one, and a weak moving-average factor beside an
// autoregressive one is dropped.
void safetyRules() {
    OperatorForm& b = FSR.best;
    if (b.nfac(1) == 0 && b.nfac(2) == 1 && b.ncoef(1) == 1 && std::fabs(b.coef(1)) <= kSafety) {
        b.nfac(1) = 1;
        b.nfac(2) = 0;
    }
    if (b.nfac(1) == 1 && b.nfac(2) == 1 && b.ncoef(1) == 1 && b.ncoef(2) == 1 && std::fabs(b.coef(2)) <= kSafety) {
        b.nfac(2) = 0;
        b.ncoef(2) = 0;
    }
}

// The chosen form into the caller's row.
void writeResult(const SearchContext& c, const double* v, int delay, int* nfac, int* ncoef, int* lags, double* coef) {
    const OperatorForm& b = FSR.best;
    nfac[0] = b.nfac(1);
    nfac[1] = b.nfac(2);
    const int factors = b.nfac(1) + b.nfac(2);
    if (factors == 0) {
        // No winner: a first identification still starts from something.
        if (c.origin == FORM_FIRST && c.mode != FORM_TRANSFER) {
            nfac[0] = 1;
            ncoef[0] = 1;
            lags[0] = 1;
            coef[0] = kFallbackAr;
        } else if (c.origin == FORM_FIRST) {
            nfac[1] = 1;
            ncoef[0] = 1;
            lags[0] = delay;
            coef[0] = v[0];
        }
    } else {
        int k = 0;
        for (int f = 1; f <= factors; ++f) {
            ncoef[f - 1] = b.ncoef(f);
            for (int q = 1; q <= b.ncoef(f); ++q) {
                ++k;
                lags[k - 1] = b.lags(k) + (c.mode == FORM_TRANSFER && f > b.nfac(1) ? delay : 0);
                coef[k - 1] = b.coef(k);
            }
        }
    }
    IRETC = RC_OK;

    // Quarterly data: an autoregression of lags 1-3 is given lag 4 too.
    if (c.s == 4 && nfac[0] == 1 && nfac[1] == 0 && ncoef[0] == 3) {
        ncoef[0] = 4;
        lags[3] = 4;
        coef[3] = kQuarterlyLag4;
    }
    if (nfac[0] + nfac[1] == 0) {
        ncoef[0] = ncoef[1] = 0;
        lags[0] = lags[1] = 0;
    }
    // Monthly data with a quarterly pattern: lag 3 times lag 12.
    if (SER.NPER == 12 && nfac[0] + nfac[1] == 1 && c.mode == FORM_NOISE && c.origin == FORM_FIRST &&
        c.nobs >= kMonthlyObservations && c.nv >= 4 && std::fabs(v[0]) > kNoValue) {
        const double r3 = std::fabs(v[3] / v[0]);
        const double r1 = std::fabs(v[1] / v[0]);
        if (r3 > kMonthlyRatio && r1 < kMonthlyRatio) {
            const double first = coef[0];
            nfac[0] = 2;
            nfac[1] = 0;
            ncoef[0] = ncoef[1] = 1;
            ncoef[2] = ncoef[3] = 0;
            lags[0] = 3;
            lags[1] = 12;
            coef[0] = r3;
            coef[1] = first;
        }
    }
}

void reviewResult(const int* nfac, const int* ncoef, const int* lags, const double* coef) {
    review(" LVNG IDFBNDX ");
    const int factors = std::min(nfac[0] + nfac[1], MAXFAC);
    int n = 0;
    for (int f = 0; f < factors; ++f) n += ncoef[f];
    std::vector<fmt::Value> items = {nfac[0], nfac[1]};
    for (int f = 0; f < MAXFAC; ++f) items.emplace_back(ncoef[f]);
    for (int k = 0; k < n; ++k) items.emplace_back(lags[k]);
    for (int k = 0; k < n; ++k) items.emplace_back(coef[k]);
    io::writeList(kReviewUnit, items);
}

// A search's writes put into the caller's arrays.
void putBack(const KeptFormSearch& k, double* work1, double* work2, int* nfac, int* ncoef, int* lags, double* coef) {
    putWritten(k.nfac, nfac);
    putWritten(k.ncoef, ncoef);
    putWritten(k.lags, lags);
    putWritten(k.coef, coef);
    putWritten(k.work1, work1);
    putWritten(k.work2, work2);
}

// A kept search served: its last candidate's working equation formed
// again, its writes put back.
void serve(const KeptFormSearch& k, const double* series, int nv, double* work1, double* work2, int* nfac,
           int* ncoef, int* lags, double* coef) {
    ++FORMREUSE.served;
    if (k.formed) {
        SearchContext c = k.formedContext;
        c.series = series;
        RecordedArray<double> scratch1(nv), scratch2(nv);
        theoreticalValues(c, k.formedI, k.formedJ, k.formedCandidate, scratch1.data(), scratch2.data());
    }
    putBack(k, work1, work2, nfac, ncoef, lags, coef);
    FSR.ISTARTD = k.istartd;
    FSR.IENDD = k.iendd;
    FSR.ISTARTN = k.istartn;
    FSR.IENDN = k.iendn;
    FSR.bestScore = k.bestScore;
    FSR.bestCount = k.bestCount;
    FSR.best = k.best;
    IRETC = RC_OK;
}

}  // namespace

// IDFBNDX: the form search; see the header for the arguments.
void IDFBNDX(int mode, const double* series, int period, const double* v, int nv, int nobs, double mean,
             const int* sig, double* work1, double* work2, int* nfac, int* ncoef, int* lags, double* coef, int& origin,
             int iser, int delay, const int* caller) {
    const int callerCode = caller[0];
    Routine rt(std::string("IDFBNDX") + originLetter(origin) + modeLetter(mode) +
               std::to_string(lastDigit(callerCode)));
    MODTAB.NPMOD = 0;
    const int savedUnit = FSV.LUOUT;

    SearchContext c;
    c.mode = mode;
    c.nobs = nobs;
    c.nv = nv;
    c.series = series;
    c.mean = mean;
    c.s = proposedPeriod(period, sig, nv);
    if (TRG.ITRIGGER(TRIG_NOARIMA) == 1 && mode != FORM_TRANSFER) return;
    if (outputCoefficients() == 0) origin = FORM_FIRST;
    c.origin = origin;
    // A search repeats one kept in the run unless its review file is kept
    // (the trace is on); a stop request ends it as it would have ended the
    // first.
    const bool reuse = !FORMREUSE.off && TRG.ISNOOP != 1;
    KeptFormSearch kept;
    if (reuse) {
        // The flags read as proposedPeriod and setBounds read them.
        const bool loop = FSR.NOBFS >= kFewestObservations && (mode == FORM_TRANSFER || std::fabs(v[0]) > kNoValue);
        const int periodFlag = period >= 2 && period <= nv ? sig[period - 1] : INT_MIN;
        const int lagTwoFlag = loop && mode != FORM_TRANSFER ? sig[1] : INT_MIN;
        kept.key = formSearchKey({mode, period, v, nv, nobs, mean, periodFlag, lagTwoFlag, origin, iser, delay,
                                  callerCode, nonZeroOutputValues()});
    }
    const KeptFormSearch* found = reuse ? keptFormSearch(kept.key) : nullptr;
    if (found != nullptr && stopRequested()) found = nullptr;
    nfac[0] = nfac[1] = 0;
    std::fill(ncoef, ncoef + MAXFAC, 0);
    std::fill(lags, lags + 4, 0);

    FSR.NCALLS = FSR.NCALLS >= FORM_CALLS ? 0 : FSR.NCALLS + 1;
    c.s = periodAfterDummies(c.s, origin);
    FSV.LUOUT = kReviewUnit;
    const std::string reviewName = reviewFileName(origin, mode, callerCode);
    ZMTOPEN(kReviewUnit, reviewName);
    if (found != nullptr) {
        serve(*found, series, nv, work1, work2, nfac, ncoef, lags, coef);
        ZMTCLOSE(kReviewUnit, 1);
        FSV.LUOUT = savedUnit;
        return;
    }
    io::writeList(kReviewUnit, {std::string("IDFBNDX"), mode, origin, iser, delay, callerCode, c.s, nv, nobs,
                                FSR.NOBFS});

    // The search writes into arrays of its own, which tell the entries it
    // wrote; it reads none of their entries before it writes them.
    RecordedArray<int> ownNfac(2), ownNcoef(MAXFAC), ownLags(MAXCOEF);
    RecordedArray<double> ownCoef(MAXCOEF), ownWork1(nv), ownWork2(nv);
    ownNfac.data()[0] = ownNfac.data()[1] = 0;
    std::fill(ownNcoef.data(), ownNcoef.data() + MAXFAC, 0);
    std::fill(ownLags.data(), ownLags.data() + 4, 0);

    FSR.best = OperatorForm{};
    FSR.bestScore = kNoScore;
    FSR.bestCount = kNoCount;
    const bool usableVariance = mode == FORM_TRANSFER || std::fabs(v[0]) > kNoValue;
    if (FSR.NOBFS >= kFewestObservations && usableVariance) {
        FSR.sample.fill(0.0);
        FSR.theoretical.fill(0.0);
        FSR.bestTheoretical.fill(0.0);
        setSample(c, v);
        setBounds(c, v, sig, callerCode);
        for (int i = FSR.ISTARTD; i <= FSR.IENDD && IRETC != RC_STOP_REQUESTED; ++i)
            for (int j = FSR.ISTARTN; j <= FSR.IENDN && IRETC != RC_STOP_REQUESTED; ++j)
                tryCandidate(c, i, j, v, ownWork1.data(), ownWork2.data(), kept);
        if (mode != FORM_TRANSFER) safetyRules();
    }

    const bool stopped = IRETC == RC_STOP_REQUESTED;
    if (!stopped) writeResult(c, v, delay, ownNfac.data(), ownNcoef.data(), ownLags.data(), ownCoef.data());
    kept.nfac = ownNfac.written();
    kept.ncoef = ownNcoef.written();
    kept.lags = ownLags.written();
    kept.coef = ownCoef.written();
    kept.work1 = ownWork1.written();
    kept.work2 = ownWork2.written();
    putBack(kept, work1, work2, nfac, ncoef, lags, coef);
    reviewResult(nfac, ncoef, lags, coef);
    ZMTCLOSE(kReviewUnit, TRG.ISNOOP == 1 ? 0 : 1);
    if (TRG.ISNOOP == 1) io::writef(kReportUnit, "(200A)", {" REVIEW  " + reviewName});
    FSV.LUOUT = savedUnit;
    if (stopped) IRETC = RC_STOP_REQUESTED;
    if (reuse && IRETC == RC_OK) {
        kept.istartd = FSR.ISTARTD;
        kept.iendd = FSR.IENDD;
        kept.istartn = FSR.ISTARTN;
        kept.iendn = FSR.IENDN;
        kept.bestScore = FSR.bestScore;
        kept.bestCount = FSR.bestCount;
        kept.best = FSR.best;
        keepFormSearch(std::move(kept));
    }
}

}  // namespace tamberly

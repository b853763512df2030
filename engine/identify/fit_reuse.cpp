// reusedESTNLS, forgetFits.
#include "engine/identify/fit_reuse.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/data/series_table.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/estnls.h"
#include "engine/identify/model_table.h"
#include "engine/identify/parameter_covariance.h"
#include "engine/identify/stop_request.h"
#include "engine/identify/work_space.h"
#include "engine/identify/working_equation.h"

namespace tamberly {

FitReuseSwitches FITREUSE;

namespace {

// Kept estimations: the last few, within a byte budget (a long series'
// derivative columns take n x np values).
constexpr std::size_t kKeptFits = 256;
constexpr std::size_t kKeptBytes = 8u << 20;

// Two lanes of 64 bits, each word folded in as xxHash64's round does, the
// second lane with other constants; the lengths go in too, so that blocks
// of other sizes cannot line up. A long block runs four lanes of its own
// side by side (word k into lane k mod 4), seeded from the two and folded
// back into them.
class Digest {
public:
    void word(std::uint64_t v) {
        low_ = round(low_, v);
        high_ = std::rotl(high_ ^ (v * 0x165667B19E3779F9ULL), 27) * 0x85EBCA77C2B2AE63ULL + 0x27D4EB2F165667C5ULL;
    }
    void bytes(const void* p, std::size_t size) {
        word(size);
        const auto* c = static_cast<const unsigned char*>(p);
        std::size_t k = 0;
        if (size >= 4 * kWord) {
            std::uint64_t lane[4] = {low_, high_, low_ ^ 0x61C8864E7A143579ULL, high_ ^ 0x27D4EB2F165667C5ULL};
            for (; k + 4 * kWord <= size; k += 4 * kWord)
                for (std::size_t j = 0; j < 4; ++j) lane[j] = round(lane[j], load(c + k + j * kWord));
            for (std::uint64_t v : lane) word(v);
        }
        for (; k + kWord <= size; k += kWord) word(load(c + k));
        if (k < size) {
            std::uint64_t v = 0;
            std::memcpy(&v, c + k, size - k);
            word(v);
        }
    }
    template <class T>
    void values(const T* p, int count) {
        bytes(p, sizeof(T) * static_cast<std::size_t>(std::max(count, 0)));
    }
    void number(double v) { word(std::bit_cast<std::uint64_t>(v)); }
    void number(int v) { word(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    FitKey key() const {
        // A last mix, so that the two lanes do not share a weakness.
        const std::uint64_t a = low_ ^ (high_ >> 29), b = high_ ^ std::rotl(low_, 17);
        return {a * 0x9E3779B97F4A7C15ULL, b * 0xC2B2AE3D27D4EB4FULL};
    }

private:
    static constexpr std::size_t kWord = sizeof(std::uint64_t);
    static std::uint64_t round(std::uint64_t acc, std::uint64_t v) {
        return std::rotl(acc + v * 0xC2B2AE3D27D4EB4FULL, 31) * 0x9E3779B97F4A7C15ULL;
    }
    static std::uint64_t load(const unsigned char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, kWord);
        return v;
    }
    std::uint64_t low_ = 0x27D4EB2F165667C5ULL, high_ = 0x61C8864E7A143579ULL;
};

std::size_t count(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

// The series' columns rarely change between estimations: each column's digest
// is kept with a copy of the values it was taken of, and taken again only
// when the values differ (a compare costs a fraction of a digest).
class ColumnDigests {
public:
    FitKey of(int column, const double* values, int n) {
        if (static_cast<std::size_t>(column) >= kept_.size()) kept_.resize(static_cast<std::size_t>(column) + 1);
        Column& c = kept_[static_cast<std::size_t>(column)];
        const std::size_t size = count(n);
        if (!c.taken || c.values.size() != size ||
            (size > 0 && std::memcmp(c.values.data(), values, size * sizeof(double)) != 0)) {
            Digest d;
            d.values(values, n);
            c.digest = d.key();
            c.values.assign(values, values + size);
            c.taken = true;
        }
        return c.digest;
    }
    void clear() { kept_ = {}; }

private:
    struct Column {
        std::vector<double> values;
        FitKey digest;
        bool taken = false;
    };
    std::vector<Column> kept_;
};

ColumnDigests& columnDigests() {
    static ColumnDigests c;
    return c;
}

// What an estimation wrote, in one run of values.
struct Outcome {
    std::vector<double> values;
    std::vector<double> covEstimates, covMatrix;
    int maxit = 0, estimable = 0, code = 0, covResiduals = 0;
    int nleft = 0, nstart = 0;
    std::vector<int> npoly;
};

// The regions an estimation writes that are read after it, in a fixed
// order: the caller's arrays, sse and var, the equation's coefficients,
// errors and constant, and the working equation's polynomials. outcomeOf
// copies them out, putBack puts them back. The derivative columns (n x np,
// most of what a fit writes) are the estimation's scratch: no caller reads
// them, and every estimation writes them before it reads them.
template <class Visit>
void regions(const FitCall& c, int nser, const int nleft, const int* npoly, Visit visit) {
    const std::size_t n = count(c.n), np = count(c.np);
    visit(c.resid, n);
    visit(&c.sse, 1);
    visit(&c.var, 1);
    for (double* p : {c.b, c.se, c.s, c.g, c.h}) visit(p, np);
    visit(c.Ascaled, np * np);
    visit(c.A, np * np);
    visit(&MODTAB.CONST, 1);
    for (int i = 1; i <= nser; ++i) visit(MODTAB.COEF.column(static_cast<std::size_t>(i)), MAXCOEF);
    // The errors are no input: only those the last residual pass stores
    // (with final not 0) are the estimation's.
    if (c.final != 0) {
        if (MODTAB.ICONST == 1) visit(&MODTAB.CONSTSE, 1);
        for (int i = 1; i <= nser; ++i)
            visit(MODTAB.COEFSE.column(static_cast<std::size_t>(i)), count(std::min(seriesCoefficients(i), MAXCOEF)));
    }
    visit(WEQ.EQLEFT.data(), count(nleft));
    for (int i = 1; i <= nser; ++i) visit(WEQ.EQPOLY.column(static_cast<std::size_t>(i)), count(npoly[i - 1]));
}

Outcome outcomeOf(const FitCall& c) {
    Outcome o;
    const int nser = SER.NSERIE;
    o.maxit = c.maxit;
    o.estimable = c.estimable;
    o.code = IRETC;
    o.nleft = WEQ.NEQLFT;
    o.nstart = WEQ.NSTART;
    o.npoly.assign(WEQ.NEQPOL.data(), WEQ.NEQPOL.data() + count(nser));
    // Only the last call of an estimation keeps its covariance.
    if (c.final != 0) {
        o.covEstimates = COV.estimates;
        o.covMatrix = COV.matrix;
        o.covResiduals = COV.residuals;
    }
    // Sized first: the budget counts what is held.
    std::size_t total = 0;
    regions(c, nser, o.nleft, o.npoly.data(), [&](const double*, std::size_t size) { total += size; });
    o.values.reserve(total);
    regions(c, nser, o.nleft, o.npoly.data(), [&](const double* p, std::size_t size) {
        o.values.insert(o.values.end(), p, p + size);
    });
    return o;
}

void putBack(const Outcome& o, const FitCall& c) {
    const int nser = SER.NSERIE;
    c.maxit = o.maxit;
    c.estimable = o.estimable;
    IRETC = o.code;
    WEQ.NEQLFT = o.nleft;
    WEQ.NSTART = o.nstart;
    std::copy(o.npoly.begin(), o.npoly.end(), WEQ.NEQPOL.data());
    if (c.final != 0) {
        COV.estimates = o.covEstimates;
        COV.matrix = o.covMatrix;
        COV.residuals = o.covResiduals;
    }
    std::size_t at = 0;
    regions(c, nser, o.nleft, o.npoly.data(), [&](double* p, std::size_t size) {
        std::copy(o.values.begin() + static_cast<std::ptrdiff_t>(at),
                  o.values.begin() + static_cast<std::ptrdiff_t>(at + size), p);
        at += size;
    });
}

std::size_t bytesOf(const Outcome& o) {
    return sizeof(double) * (o.values.size() + o.covEstimates.size() + o.covMatrix.size()) +
           sizeof(int) * o.npoly.size();
}

bool same(const Outcome& a, const Outcome& b) {
    const auto bits = [](const std::vector<double>& x, const std::vector<double>& y) {
        return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
    };
    return a.maxit == b.maxit && a.estimable == b.estimable && a.code == b.code && a.nleft == b.nleft &&
           a.nstart == b.nstart && a.npoly == b.npoly && a.covResiduals == b.covResiduals &&
           bits(a.values, b.values) && bits(a.covEstimates, b.covEstimates) && bits(a.covMatrix, b.covMatrix);
}

// Every table an estimation may write, whole, with the caller's scalars:
// what a checked repeat compares, the estimation's own outcome against the
// kept one put back (the work space but the derivative columns, which are
// not put back).
struct Tables {
    std::vector<double> coef, coefse, eqleft, eqpoly, rws, xval, covEstimates, covMatrix;
    std::vector<int> neqpol;
    std::vector<double> scalars;
    std::vector<int> counts;
    std::size_t scratchFrom = 0, scratchTo = 0;  // the derivative columns' place in rws, when there

    template <class A>
    static std::vector<double> whole(A& a) {
        const double* p = a.column(1);
        return {p, p + A::rows() * A::cols()};
    }
    template <class A>
    static void back(A& a, const std::vector<double>& v) {
        std::copy(v.begin(), v.end(), a.column(1));
    }

    static Tables of(const FitCall& c) {
        Tables t;
        t.coef = whole(MODTAB.COEF);
        t.coefse = whole(MODTAB.COEFSE);
        t.eqpoly = whole(WEQ.EQPOLY);
        t.xval = whole(SER.XVAL);
        t.eqleft.assign(WEQ.EQLEFT.begin(), WEQ.EQLEFT.end());
        t.rws.assign(WKS.RWS.begin(), WKS.RWS.end());
        const double* space = WKS.RWS.data();
        if (c.D >= space && c.D < space + t.rws.size()) {
            t.scratchFrom = static_cast<std::size_t>(c.D - space);
            t.scratchTo = std::min(t.rws.size(), t.scratchFrom + count(c.n) * count(c.np));
        }
        t.neqpol.assign(WEQ.NEQPOL.begin(), WEQ.NEQPOL.end());
        t.covEstimates = COV.estimates;
        t.covMatrix = COV.matrix;
        t.scalars = {MODTAB.CONST, MODTAB.CONSTSE, c.sse, c.var};
        t.counts = {WEQ.NEQLFT, WEQ.NSTART, COV.residuals, c.maxit, c.estimable, IRETC};
        return t;
    }
    void restore(const FitCall& c) const {
        back(MODTAB.COEF, coef);
        back(MODTAB.COEFSE, coefse);
        back(WEQ.EQPOLY, eqpoly);
        back(SER.XVAL, xval);
        std::copy(eqleft.begin(), eqleft.end(), WEQ.EQLEFT.begin());
        std::copy(rws.begin(), rws.end(), WKS.RWS.begin());
        std::copy(neqpol.begin(), neqpol.end(), WEQ.NEQPOL.begin());
        COV.estimates = covEstimates;
        COV.matrix = covMatrix;
        MODTAB.CONST = scalars[0];
        MODTAB.CONSTSE = scalars[1];
        c.sse = scalars[2];
        c.var = scalars[3];
        WEQ.NEQLFT = counts[0];
        WEQ.NSTART = counts[1];
        COV.residuals = counts[2];
        c.maxit = counts[3];
        c.estimable = counts[4];
        IRETC = counts[5];
    }
    bool operator==(const Tables& o) const {
        const auto bits = [](const std::vector<double>& x, const std::vector<double>& y) {
            return x.size() == y.size() &&
                   (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
        };
        const auto workSpace = [&] {
            if (rws.size() != o.rws.size() || scratchFrom != o.scratchFrom || scratchTo != o.scratchTo) return false;
            const auto same = [&](std::size_t from, std::size_t to) {
                return from == to || std::memcmp(rws.data() + from, o.rws.data() + from, (to - from) * sizeof(double)) == 0;
            };
            return same(0, scratchFrom) && same(scratchTo, rws.size());
        };
        return bits(coef, o.coef) && bits(coefse, o.coefse) && bits(eqleft, o.eqleft) && bits(eqpoly, o.eqpoly) &&
               workSpace() && bits(xval, o.xval) && bits(covEstimates, o.covEstimates) &&
               bits(covMatrix, o.covMatrix) && bits(scalars, o.scalars) && neqpol == o.neqpol && counts == o.counts;
    }
};

struct Kept {
    FitKey key;
    Outcome outcome;
};

struct KeptFits {
    std::vector<Kept> fits;  // oldest first
    std::size_t bytes = 0;
    FitReuseCounts counts;
};

KeptFits& kept() {
    static KeptFits k;
    return k;
}

void keep(const FitKey& key, Outcome outcome) {
    KeptFits& k = kept();
    const std::size_t size = bytesOf(outcome);
    if (size > kKeptBytes) return;
    while (!k.fits.empty() && (k.fits.size() >= kKeptFits || k.bytes + size > kKeptBytes)) {
        k.bytes -= bytesOf(k.fits.front().outcome);
        k.fits.erase(k.fits.begin());
    }
    k.bytes += size;
    k.fits.push_back({key, std::move(outcome)});
    ++k.counts.kept;
}

const Kept* find(const FitKey& key) {
    for (const Kept& f : kept().fits)
        if (f.key == key) return &f;
    return nullptr;
}

void estimate(const FitCall& c) {
    ESTNLS(c.final, c.crit1, c.crit2, c.maxit, c.n, c.series, c.np, c.first, c.resid, c.sse, c.var, c.b, c.se,
           c.Ascaled, c.A, c.s, c.g, c.h, c.D, c.w, c.weighted, c.estimable, c.print1, c.print2, c.print3, c.print4);
}

}  // namespace

bool reusable(const FitCall& c) {
    return IRETC == RC_OK && RPT.KSKIPE == 0 && TRG.ITRIGGER(TRIG_CONVERGE) != 1 && c.np >= 1 && c.np <= MAXTNP &&
           c.series >= 1 && c.series <= SER.NSERIE && MODTAB.NDIF(static_cast<std::size_t>(c.series)) <= MAXDIF &&
           c.n == SER.NOB && c.n >= 1 && c.first >= 1 && c.first <= c.n && SER.NSERIE >= 1 &&
           SER.NSERIE <= MAX_SERIES;
}

// Everything the estimation reads (see estnls.h and the residual pass
// EFFIT): the arguments and the values the arrays hold on entry, the
// current equation's columns of MODTAB but the errors (written, never
// read), the series' names and observed values, the filter's options and
// the pooling groups, every trigger and the skip switch.
FitKey fitKey(const FitCall& c) {
    Digest d;
    for (int v : {c.final, c.maxit, c.n, c.series, c.np, c.first, c.weighted, c.estimable, c.print1, c.print2,
                  c.print3, c.print4, IRETC})
        d.number(v);
    for (double v : {c.crit1, c.crit2, c.sse, c.var}) d.number(v);
    d.values(c.resid, c.n);
    d.values(c.b, c.np);
    if (c.weighted == 1) d.values(c.w, c.n);

    const int nser = SER.NSERIE;
    for (int v : {SER.NSERIE, SER.NINP, SER.NOB, SER.NPER}) d.number(v);
    for (int i = 1; i <= nser; ++i) {
        const auto col = static_cast<std::size_t>(i);
        const std::string& name = SER.SERNAM(col);
        d.bytes(name.data(), name.size());
        const FitKey values = columnDigests().of(i, SER.XVAL.column(col), SER.NOB);
        d.word(values.low);
        d.word(values.high);
        d.values(MODTAB.COEF.column(col), MAXCOEF);
        d.values(MODTAB.NFAC.column(col), 2);
        d.values(MODTAB.NCOF.column(col), MAXFAC);
        d.values(MODTAB.LAGS.column(col), MAXCOEF);
        d.values(MODTAB.LDIF.column(col), MAXDIF);
        d.number(MODTAB.NDIF(col));
        d.number(MODTAB.XLAM(col));
        d.number(MODTAB.XLAMC(col));
    }
    for (double v : {MODTAB.CONST, MODTAB.STABND}) d.number(v);
    for (int v : {MODTAB.ICONST, MODTAB.NPMOD}) d.number(v);

    // Of the options, the residual pass reads the two that run the filter
    // over all periods in one piece and the pooling groups; model building
    // changes the others between fits that are otherwise the same.
    for (int v : {OPT.OPTINT(30), OPT.OPTINT(143), OPT.NGROUP}) d.number(v);
    d.values(TRG.ITRIGGER.data(), static_cast<int>(TRG.ITRIGGER.size()));
    d.number(RPT.KSKIPE);
    return d.key();
}

void reusedESTNLS(int final, double crit1, double crit2, int& maxit, int n, int series, int np, int first,
                  double* resid, double& sse, double& var, double* b, double* se, double* Ascaled, double* A,
                  double* s, double* g, double* h, double* D, const double* w, int weighted, int& estimable,
                  int print1, int print2, int print3, int print4) {
    const FitCall call{final, crit1, crit2, maxit, n, series, np, first, resid, sse, var, b, se, Ascaled, A, s, g,
                       h, D, w, weighted, estimable, print1, print2, print3, print4};
    if (FITREUSE.off || !reusable(call)) {
        estimate(call);
        return;
    }
    const FitKey key = fitKey(call);
    const Kept* found = find(key);
    // A stop request ends the estimation as it would have ended the first.
    if (found != nullptr && !stopRequested()) {
        ++kept().counts.served;
        if (!FITREUSE.checked) {
            putBack(found->outcome, call);
            return;
        }
        // The estimation and the kept outcome, each from the same tables.
        const Outcome expected = found->outcome;
        const Tables before = Tables::of(call);
        estimate(call);
        const Tables estimated = Tables::of(call);
        const bool sameOutcome = same(outcomeOf(call), expected);
        before.restore(call);
        putBack(expected, call);
        const bool sameTables = Tables::of(call) == estimated;
        estimated.restore(call);
        if (!sameOutcome || !sameTables) ++kept().counts.mismatched;
        return;
    }
    estimate(call);
    if (IRETC == RC_OK) keep(key, outcomeOf(call));
}

void forgetFits() {
    kept() = KeptFits{};
    columnDigests().clear();
}

FitReuseCounts fitReuseCounts() { return kept().counts; }

}  // namespace tamberly

// WEQ, EXPM1, MSEXPM, MSFILT, observationGroups.
#include "engine/identify/working_equation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/data_units.h"
#include "engine/identify/polynomials.h"
#include "engine/identify/spanned_sums.h"
#include "engine/identify/stop_request.h"
#include "engine/identify/zero_stretch.h"

namespace tamberly {

WorkingEquation WEQ;

namespace {

constexpr double kHuge = 1.0E100;

// An input whose name carries its number of lag terms: DYNnn in 6
// characters or M_DYNnn in 8, nn a non-zero integer. Asked of every input
// at every full build of the equation: the name is looked at in place.
bool isNumberedDistributedLag(const std::string& name) {
    if (name.empty() || (name[0] != 'D' && name[0] != 'M')) return false;  // most names, without trimming them
    const std::string_view s = text::significant(name);
    std::string digits;
    if (s.size() == 6 && s.substr(0, 3) == "DYN")
        digits = s.substr(4, 2);
    else if (s.size() == 8 && s.substr(0, 5) == "M_DYN")
        digits = s.substr(6, 2);
    else
        return false;
    int count = 0;
    return fmt::read("(I2)", digits, {&count}) == fmt::ReadStatus::Ok && count != 0;
}

// target(1..n) = target times factor(1..nf), through the scratch product.
void multiplyInPlace(double* target, int& n, const double* factor, int nf, double* product) {
    int nc = 0;
    RMPMLT(target, n, factor, nf, MAXPOLY, product, nc);
    std::copy(product, product + nc, target);
    n = nc;
}

// The differencing factor 1 - B^d in eq.factor; its length, 0 for a lag
// that no polynomial can hold.
int differencingFactor(WorkingEquation& eq, int d) {
    if (d < 1 || d >= MAXPOLY) return 0;
    std::fill(eq.factor.data(), eq.factor.data() + d + 1, 0.0);
    eq.factor(1) = 1.0;
    eq.factor(static_cast<std::size_t>(d) + 1) = -1.0;
    return d + 1;
}

}  // namespace

int observationGroups() { return std::max(1, OPT.NGROUP); }

namespace {

// EXPM1's work; poll false within MSEXPM, which looked for a stop request on
// entry: its factors are expanded in microseconds, and one look per factor
// cost a system call per coefficient group of every derivative.
void expandNextFactor(bool poll, int& ifac, double& first, int& icoef, const int* ncoef, const int* lags,
                      double* poly, int& npoly, double* coef, double* secoef, int mode, int& ipar, double* par,
                      const double* se, bool freeFirst, int max) {
    Routine r("EXPM1");
    if (poll && stopRequested()) return;
    ++ifac;
    if (ifac < 1 || ifac > MAXFAC) {
        IRETC = RC_EXPM1_LIMIT;
        return;
    }
    const int n = ncoef[ifac - 1];
    const int b = icoef;
    if (n < 0 || b + 1 > MAXCOEF || b + n > MAXCOEF) {
        IRETC = RC_EXPM1_LIMIT;
        return;
    }
    const int lowestLag = freeFirst ? 0 : 1;
    int lastLag = 0;
    for (int q = b; q < b + n; ++q) {
        if (lags[q] < lowestLag || lags[q] >= max) {
            IRETC = RC_EXPM1_LIMIT;
            return;
        }
        lastLag = std::max(lastLag, lags[q]);
    }
    if (mode != 0 && ipar + n - 1 > MAXTNP) {
        IRETC = RC_MAXTNP;
        return;
    }

    npoly = lastLag + 1;
    std::fill(poly, poly + npoly, 0.0);
    if (!freeFirst) poly[0] = 1.0;
    first = 0.0;
    for (int q = 0; q < n; ++q, ++ipar) {
        double& stored = coef[b + q];
        if (mode == 2) par[ipar - 1] = stored;
        if (mode == 3) {
            stored = par[ipar - 1];
            if (secoef) secoef[b + q] = se[ipar - 1];
        }
        const double value = mode == 0 ? stored : par[ipar - 1];
        if (q == 0) first = value;
        poly[lags[b + q]] = (freeFirst && q == 0) ? value : -value;
    }
    icoef = b + n;
}

}  // namespace

// Expands the next factor of a series (see the header for the arguments).
void EXPM1(int& ifac, double& first, int& icoef, const int* ncoef, const int* lags, double* poly, int& npoly,
           double* coef, double* secoef, int mode, int& ipar, double* par, const double* se, bool freeFirst, int max) {
    expandNextFactor(true, ifac, first, icoef, ncoef, lags, poly, npoly, coef, secoef, mode, ipar, par, se, freeFirst,
                     max);
}

namespace {

bool columnsStandStill();

// Where a parameter acts: a series' left-side factor acts on the left side
// and every other column, a right-side factor on the series' own column;
// the constant (series 0) on none.
struct ParameterPlace {
    int series = 0;
    bool leftSide = false;
};

// Where a series' right-side factors start: the factor, coefficient and
// parameter counts before them; npar their parameters.
struct RightSide {
    int ifac = 0, icoef = 0, ipar = 0, npar = 0;
};

// A column as it stood before its last build, with its right-side
// parameters then: a derivative pass moves one parameter and puts back the
// one the pass before it moved, whose column is this one again.
struct FormerColumn {
    bool valid = false;
    std::vector<double> par;
    std::vector<double> polynomial;
    unsigned long id = 0;  // the polynomial's id (see KeptEquation::ids)
};

// The equation as last built by mode 1 while the columns stand still, with
// the parameters it was built from, their places and the left-side factors
// as expanded: the next build redoes only the columns a changed parameter
// enters (a derivative moves one parameter; a right-side one enters one
// column), each from its product as it stood before its own right side.
// The form of the model stands still with the columns, and nothing but
// these builds writes the equation meanwhile: it holds the kept polynomials.
struct KeptEquation {
    bool valid = false;
    const WorkingEquation* eq = nullptr;
    int kind = 0, nser = 0, nuse = 0, first = 0, np = 0;
    const void* table = nullptr;
    std::vector<double> par;
    std::vector<ParameterPlace> places;
    std::vector<std::vector<double>> leftFactors;  // in the order the build meets them
    std::vector<std::size_t> leftFrom;             // by series: its first in leftFactors (nuse + 2 of them)
    std::vector<RightSide> rightSides;             // by series
    std::vector<int> leftSeries;                   // the series with left-side factors, ascending
    std::vector<std::vector<double>> beforeRight;  // by series: its column before its right-side factors
    std::vector<std::vector<double>> polynomials;  // 0 the left side, j column j
    std::vector<int> lengths;                      // by column: the length of the one kept
    int nstart = 0;
    std::vector<bool> lagNamed;                    // by input: named as a numbered distributed lag
    std::vector<int> targets;                      // the columns whose parameters moved
    std::vector<int> rebuilt;                      // those built again
    std::vector<FormerColumn> former;              // by column; none after a full build
    // By column: an id of the polynomial it holds, new at each build of it
    // and back with a former column. Two columns of one id hold the same
    // polynomial: the filter keeps what it found of an input by its id.
    std::vector<unsigned long> ids;
    unsigned long issued = 0;  // the last id handed out, never handed out again
};

KeptEquation& keptEquation() {
    static KeptEquation kept;
    return kept;
}

double* polynomialOf(WorkingEquation& eq, int target) {
    return target == 0 ? eq.EQLEFT.data() : eq.EQPOLY.column(static_cast<std::size_t>(target));
}

int& lengthOf(WorkingEquation& eq, int target) {
    return target == 0 ? eq.NEQLFT : eq.NEQPOL(static_cast<std::size_t>(target));
}

// The build of MSEXPM: every factor expanded, every product taken. With
// `kept`, each parameter's place, each left-side factor and where each
// series' right side starts go there.
void build(int kind, int mode, double* par, const double* se, int nser, int nuse, const ModelView& model, int& np,
           WorkingEquation& eq, KeptEquation* kept) {
    double* factor = eq.factor.data();
    double* product = eq.product.data();
    const auto multiply = [&](int target, int nf) {
        multiplyInPlace(polynomialOf(eq, target), lengthOf(eq, target), factor, nf, product);
    };
    for (int target = 0; target <= nser; ++target) {
        polynomialOf(eq, target)[0] = 1.0;
        lengthOf(eq, target) = 1;
    }
    np = 0;
    if (kept) {
        kept->places.clear();
        kept->leftFactors.clear();
        kept->leftFrom.assign(static_cast<std::size_t>(nuse) + 2, 0);
        kept->rightSides.assign(static_cast<std::size_t>(nuse) + 1, {});
        kept->leftSeries.clear();
        kept->beforeRight.resize(static_cast<std::size_t>(nuse) + 1);
        kept->former.assign(static_cast<std::size_t>(nser) + 1, {});
    }

    // Differencing of the inputs into their columns, of the output into the left side.
    for (int i = 1; i <= nser; ++i) {
        const int ndif = std::min(model.ndif(i), MAXDIF);
        for (int k = 1; k <= ndif; ++k) {
            const int nf = differencingFactor(eq, model.ldif(k, i));
            if (nf != 0) multiply(i < nser ? i : 0, nf);
        }
    }

    int ipar = 1;
    if (*model.ICONST == 1) {
        np = 1;
        ipar = 2;
        if (kept) kept->places.push_back({});
        if (mode == 2) par[0] = *model.CONST;
        if (mode == 3) {
            *model.CONST = par[0];
            if (model.CONSTSE) *model.CONSTSE = se[0];
        }
    }

    const auto place = [&](int from, int series, bool leftSide) {
        if (kept)
            for (int k = from; k < ipar; ++k) kept->places.push_back({series, leftSide});
    };
    for (int i = 1; i <= nuse; ++i) {
        int ifac = 0, icoef = 0, nf = 0;
        double first = 0.0;
        if (kept) kept->leftFrom[static_cast<std::size_t>(i)] = kept->leftFactors.size();
        // A left-side factor acts on the output and on every other column.
        for (int f = 1; f <= model.nfac(1, i); ++f) {
            const int from = ipar;
            expandNextFactor(false, ifac, first, icoef, model.ncoefOf(i), model.lagsOf(i), factor, nf,
                             model.coefOf(i), model.secoefOf(i), mode, ipar, par, se, false, MAXPOLY);
            np = ipar - 1;
            if (IRETC != 0) {
                logLine(" IEXE IS <> 0" + fmt::listWrite({IRETC}));
                return;
            }
            place(from, i, true);
            if (kept) {
                if (f == 1) kept->leftSeries.push_back(i);
                kept->leftFactors.emplace_back(factor, factor + nf);
            }
            multiply(0, nf);
            for (int j = 1; j <= nser; ++j)
                if (j != i) multiply(j, nf);
        }
        const int rightFrom = ipar;
        if (kept) {
            kept->rightSides[static_cast<std::size_t>(i)] = {ifac, icoef, ipar};
            const double* p = polynomialOf(eq, i);
            kept->beforeRight[static_cast<std::size_t>(i)].assign(p, p + lengthOf(eq, i));
        }
        // A right-side factor acts on the series' own column.
        const bool freeFirst = i < nser || kind == 1;
        for (int f = 1; f <= model.nfac(2, i); ++f) {
            const int from = ipar;
            expandNextFactor(false, ifac, first, icoef, model.ncoefOf(i), model.lagsOf(i), factor, nf,
                             model.coefOf(i), model.secoefOf(i), mode, ipar, par, se, freeFirst, MAXPOLY);
            np = ipar - 1;
            if (IRETC != 0) {
                logLine(" IEXE IS <> 0    POINT 2" + fmt::listWrite({IRETC}));
                return;
            }
            place(from, i, false);
            multiply(i, nf);
        }
        if (kept) kept->rightSides[static_cast<std::size_t>(i)].npar = ipar - rightFrom;
    }
    if (kept) kept->leftFrom[static_cast<std::size_t>(nuse) + 1] = kept->leftFactors.size();
    np = ipar - 1;
}

// The columns `targets` (ascending, inputs' and the noise's) built again,
// each by the very products of the full build in their order: from its
// product as kept before its own right-side factors (its differencing and
// the left-side factors of the series before it, which have not moved), its
// right-side factors expanded again from par, then the kept left-side
// factors of the series after it. The other columns and the left side are
// left as they are, and so are the factors and products only they need.
void rebuildColumns(int kind, int mode, double* par, const double* se, int nser, const ModelView& model,
                    WorkingEquation& eq, const std::vector<int>& targets, const KeptEquation& kept) {
    double* factor = eq.factor.data();
    double* product = eq.product.data();
    constexpr int kNone = std::numeric_limits<int>::max();
    std::size_t started = 0, nextLeft = 0;
    const std::size_t nleft = kept.leftSeries.size();
    while (started < targets.size() || nextLeft < nleft) {
        const int target = started < targets.size() ? targets[started] : kNone;
        const int withLeft = nextLeft < nleft ? kept.leftSeries[nextLeft] : kNone;
        const int i = std::min(target, withLeft);
        // Series i's left-side factors act on the columns started before it.
        if (withLeft == i) {
            const auto s = static_cast<std::size_t>(i);
            for (std::size_t l = kept.leftFrom[s]; l < kept.leftFrom[s + 1]; ++l) {
                const std::vector<double>& f = kept.leftFactors[l];
                for (std::size_t q = 0; q < started; ++q)
                    multiplyInPlace(polynomialOf(eq, targets[q]), lengthOf(eq, targets[q]), f.data(),
                                    static_cast<int>(f.size()), product);
            }
            ++nextLeft;
        }
        if (target != i) continue;
        ++started;
        const std::vector<double>& before = kept.beforeRight[static_cast<std::size_t>(i)];
        std::copy(before.begin(), before.end(), polynomialOf(eq, i));
        lengthOf(eq, i) = static_cast<int>(before.size());
        RightSide at = kept.rightSides[static_cast<std::size_t>(i)];
        int nf = 0;
        double first = 0.0;
        const bool freeFirst = i < nser || kind == 1;
        for (int f = 1; f <= model.nfac(2, i); ++f) {
            expandNextFactor(false, at.ifac, first, at.icoef, model.ncoefOf(i), model.lagsOf(i), factor, nf,
                             model.coefOf(i), model.secoefOf(i), mode, at.ipar, par, se, freeFirst, MAXPOLY);
            if (IRETC != 0) {
                logLine(" IEXE IS <> 0    POINT 2" + fmt::listWrite({IRETC}));
                return;
            }
            multiplyInPlace(polynomialOf(eq, i), lengthOf(eq, i), factor, nf, product);
        }
    }
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The columns the parameters moved since the kept build enter (ascending);
// false when one of them enters the left side (and so nearly everything) or
// the kept build is not of this equation.
bool keptTargets(const KeptEquation& kept, int kind, const double* par, int nser, int nuse, const ModelView& model,
                 const WorkingEquation& eq, std::vector<int>& targets) {
    if (!kept.valid || kept.eq != &eq || kept.kind != kind || kept.nser != nser || kept.nuse != nuse ||
        kept.first != model.first || kept.table != model.COEF)
        return false;
    targets.clear();
    // A pass moves one or two parameters: the others are passed over a block
    // at a time.
    constexpr int kBlock = 32;
    for (int from = 0; from < kept.np; from += kBlock) {
        const int to = std::min(from + kBlock, kept.np);
        const double* before = kept.par.data() + from;
        if (std::memcmp(par + from, before, static_cast<std::size_t>(to - from) * sizeof(double)) == 0) continue;
        for (int k = from; k < to; ++k) {
            if (sameBits(par[k], kept.par[static_cast<std::size_t>(k)])) continue;
            const ParameterPlace& at = kept.places[static_cast<std::size_t>(k)];
            if (at.leftSide) return false;
            if (at.series > 0 && (targets.empty() || targets.back() != at.series)) targets.push_back(at.series);
        }
    }
    return true;
}

// The build just made, as the next one starts from: of its polynomials
// those of `targets` (all when null), the others being the kept ones.
void keep(KeptEquation& kept, int kind, const double* par, int nser, int nuse, const ModelView& model, int np,
          WorkingEquation& eq, const std::vector<int>* targets) {
    kept.valid = true;
    kept.eq = &eq;
    kept.kind = kind;
    kept.nser = nser;
    kept.nuse = nuse;
    kept.first = model.first;
    kept.table = model.COEF;
    kept.np = np;
    kept.par.assign(par, par + np);
    const auto keepPolynomial = [&](int target) {
        const double* p = polynomialOf(eq, target);
        kept.polynomials[static_cast<std::size_t>(target)].assign(p, p + lengthOf(eq, target));
        kept.lengths[static_cast<std::size_t>(target)] = lengthOf(eq, target);
    };
    if (targets) {
        for (const int target : *targets) keepPolynomial(target);
        return;
    }
    kept.polynomials.resize(static_cast<std::size_t>(nser) + 1);
    kept.lengths.resize(static_cast<std::size_t>(nser) + 1);
    kept.ids.resize(static_cast<std::size_t>(nser) + 1);
    for (int target = 0; target <= nser; ++target) {
        keepPolynomial(target);
        kept.ids[static_cast<std::size_t>(target)] = ++kept.issued;
    }
    // The names stand still with the columns: looked at in a full build.
    kept.lagNamed.assign(static_cast<std::size_t>(nser) + 1, false);
    for (int i = 1; i < nser; ++i)
        kept.lagNamed[static_cast<std::size_t>(i)] = isNumberedDistributedLag(SER.SERNAM(model.column(i)));
}

// Of the columns whose parameters moved, those that come back to their
// former parameters take their former polynomial; the others go into
// kept.rebuilt. Either way the column as kept becomes the former one.
void takeFormerColumns(KeptEquation& kept, const double* par, WorkingEquation& eq) {
    kept.rebuilt.clear();
    for (const int j : kept.targets) {
        const RightSide& at = kept.rightSides[static_cast<std::size_t>(j)];
        const auto n = static_cast<std::size_t>(at.npar);
        const double* now = par + (at.ipar - 1);
        FormerColumn& former = kept.former[static_cast<std::size_t>(j)];
        unsigned long id = 0;
        if (former.valid && former.par.size() == n && std::memcmp(former.par.data(), now, n * sizeof(double)) == 0) {
            std::copy(former.polynomial.begin(), former.polynomial.end(), polynomialOf(eq, j));
            lengthOf(eq, j) = static_cast<int>(former.polynomial.size());
            id = former.id;
        } else {
            kept.rebuilt.push_back(j);
            id = ++kept.issued;
        }
        const double* before = kept.par.data() + (at.ipar - 1);
        former.par.assign(before, before + n);
        std::swap(former.polynomial, kept.polynomials[static_cast<std::size_t>(j)]);  // the kept one is taken anew
        former.id = kept.ids[static_cast<std::size_t>(j)];
        kept.ids[static_cast<std::size_t>(j)] = id;
        former.valid = true;
    }
}

}  // namespace

// Builds the working equation (see the header for the arguments).
void MSEXPM(int kind, int mode, double* par, const double* se, int nser, int nuse, const ModelView& model, int& np,
            WorkingEquation& eq, int itag) {
    Routine r(taggedName("MSEXPM", itag));
    if (stopRequested()) {
        logLine(" SET IEXE=21 AT Q1 ");
        return;
    }
    KeptEquation& kept = keptEquation();
    const bool keeping = mode == 1 && columnsStandStill();
    std::vector<int>& targets = kept.targets;
    const bool partial = keeping && keptTargets(kept, kind, par, nser, nuse, model, eq, targets);
    if (partial) {
        takeFormerColumns(kept, par, eq);
        rebuildColumns(kind, mode, par, se, nser, model, eq, kept.rebuilt, kept);
        np = kept.np;
    } else {
        build(kind, mode, par, se, nser, nuse, model, np, eq, keeping ? &kept : nullptr);
    }
    kept.valid = false;
    if (IRETC != 0) return;
    // The start changes only with the lengths of the columns.
    const bool sameLengths = partial && std::all_of(targets.begin(), targets.end(), [&](int j) {
        return lengthOf(eq, j) == kept.lengths[static_cast<std::size_t>(j)];
    });
    if (keeping) keep(kept, kind, par, nser, nuse, model, np, eq, partial ? &targets : nullptr);

    if (sameLengths) {
        eq.NSTART = kept.nstart;
        return;
    }
    eq.NSTART = eq.NEQLFT - 1;
    for (int i = 1; i < nser; ++i) {
        const bool lagNamed = keeping ? kept.lagNamed[static_cast<std::size_t>(i)]
                                      : isNumberedDistributedLag(SER.SERNAM(model.column(i)));
        if (!lagNamed) eq.NSTART = std::max(eq.NSTART, eq.NEQPOL(i) - 1);
    }
    kept.nstart = eq.NSTART;
}

namespace {

struct ValueSurvey;

// One input's polynomial and series as the filter meets them: the first
// coefficient beyond the limit, and the stretch of the series that is not
// zero (0-based; the whole series when a coefficient is not a number, whose
// product with a zero is no zero).
struct InputTerms {
    const double* p = nullptr;
    const double* x = nullptr;
    int n = 0;
    int tooLarge = 0;
    int firstNonZero = 0;
    int lastNonZero = -1;
    const ValueSurvey* values = nullptr;  // when looked at: see ValueSurvey
};

// What a sweep may skip of the values in an input's stretch: with all of
// them finite, a zero coefficient's terms are zeros (0 x inf would not be
// a number); with few of them not zero, each coefficient meets just those.
struct ValueSurvey {
    bool finite = false;
    bool sparse = false;
    std::vector<int> nonZero;  // 0-based places of the values that are not zero, when sparse
};

void surveyValues(const double* x, int from, int last, ValueSurvey& v) {
    const ValueCount count = countValues(x, from, last + 1);
    v.finite = count.finite;
    v.sparse = 4L * count.nonZero < last - from + 1;
    v.nonZero.clear();
    if (v.sparse) nonZeroPlaces(x, from, last + 1, v.nonZero);
}

// A survey costs about two sweeps: one taken for a single filter run pays
// from this many coefficients.
constexpr int kCoefficientsWorthASurvey = 3;

// The zero stretches found under SteadyInputs, by input number.
struct Stretch {
    const double* x = nullptr;
    int last = 0;
    int firstNonZero = 0;
    int lastNonZero = -1;
    bool surveyed = false;
    ValueSurvey values;
};

// The left side's sums of the observed periods as last taken under
// SteadyInputs, with what they were taken from: they change only with the
// output's own factors, not with an input's parameter. A few left sides are
// kept for the same periods: an estimation's derivative passes move one
// left-side coefficient after another and then come back to the left side
// of the parameters themselves for the other coefficients.
struct LeftSums {
    struct Kept {
        std::vector<double> left;
        std::vector<double> sums;
        unsigned long lastUse = 0;
    };
    const double* y = nullptr;
    int first = 0;
    int observedEnd = 0;
    std::size_t count = 0;
    std::vector<Kept> kept;
    unsigned long uses = 0;
    // the output's values as last surveyed, up to surveyedLast (0-based)
    const double* surveyedY = nullptr;
    int surveyedLast = -1;
    ValueSurvey survey;
};

// The inputs' sums as taken under SteadyInputs. They are added input after
// input, so those of a run whose first inputs are as they were go on from
// the sums after the last of those: an estimation's derivative passes move
// one parameter at a time. The sums are kept after inputs whose terms cost
// more to add again than to copy, for two runs (lines): a run that goes on
// from a line's sums keeps nothing of its own, since the next derivative
// pass comes back to that line's parameters; one that finds no sums to go on
// from takes the line used least lately (a trial step that may become the
// next passes' line, or the first pass of an input moved).
struct InputSums {
    struct Seen {
        const double* x = nullptr;
        std::vector<double> p;
    };
    struct Kept {
        std::size_t inputs = 0;  // the sums of inputs 1..inputs
        SpannedSums sums;
    };
    struct Line {
        std::vector<Seen> seen;  // the inputs of its run, as far as they could be kept
        std::vector<Kept> kept;  // ascending in inputs
        // the ids of the seen inputs' terms (see InputTermsKept), of that generation
        std::vector<unsigned long> ids;
        unsigned long generation = 0;
        std::size_t nseen = 0;
        std::size_t nkept = 0;
        unsigned long lastUse = 0;
        // By period (from first), the seen inputs whose terms may meet it,
        // ascending: a pass that moves one sparse input takes again only
        // the periods that input meets (see onePassOver).
        struct Reach {
            int state = 0;  // 0 not built, 1 built, -1 not worth it or not usable
            std::vector<int> start;
            std::vector<int> inputs;
        } reach;
    };
    int first = 0;
    int end = 0;
    int last = 0;
    std::array<Line, 2> lines;
    unsigned long uses = 0;
    // The kept sums of every input that a pass moving one input took again
    // in place, with the places' sums before: put back at the next run.
    SpannedSums* moved = nullptr;
    std::vector<std::pair<std::size_t, double>> before;
};

// The inputs' terms of the last filter run under SteadyInputs, with the
// ids of the kept equation's columns they were found from (0: found for
// that run alone). The run's series and periods are the key; the residuals
// move from run to run (a derivative pass writes its own column).
struct InputTermsKept {
    const WorkingEquation* eq = nullptr;
    const double* series = nullptr;
    int ldseries = 0, last = 0;
    std::vector<InputTerms> terms;   // by input - 1
    std::vector<unsigned long> ids;  // by input - 1
    int limited = 0;                 // the inputs with a coefficient beyond the limit
    unsigned long generation = 0;    // a new key, a new generation
    // this run's: every input's terms under an id, none shared with the residuals
    bool identified = false;
};

// An input's stretch and survey as the last estimation found them, with
// the values they were found from: the next estimation mostly meets the
// same columns again (the dummies and interventions of the model), and a
// comparison of the values costs a fraction of a survey.
struct CarriedStretch {
    std::vector<double> values;  // x[0..last)
    Stretch found;
    unsigned long lastUse = 0;
};

// What is remembered of the columns while they stand still; and what the
// estimations before found of as many columns as a model holds, the one
// used least lately given up for another (a model that gains or loses an
// input moves the others' numbers).
struct SteadyColumns {
    int depth = 0;
    std::vector<Stretch> known;
    std::vector<CarriedStretch> carried;  // up to MAX_SERIES + 1
    unsigned long carriedUses = 0;
    LeftSums lefts;
    InputSums inputs;
    InputTermsKept terms;
};

// At namespace scope: asked for at every filter run and every build, with
// no first-use guard to pass.
SteadyColumns steadyColumns;

SteadyColumns& steady() { return steadyColumns; }

// Surveys of this call's inputs that are not kept, by input number.
ValueSurvey& passingSurvey(int input) {
    static thread_local std::vector<ValueSurvey> surveys(MAX_SERIES + 1);
    return surveys[static_cast<std::size_t>(input)];
}

// Input `input`'s stretch and the survey of its values: looked up while the
// inputs stand still, unless the residuals being written share its memory.
void findStretch(InputTerms& in, int input, int last, const double* resid) {
    SteadyColumns& s = steady();
    const bool shared = in.x < resid + last && resid < in.x + last;
    const auto at = static_cast<std::size_t>(input);
    const bool keep = s.depth > 0 && !shared && at < s.known.size();
    Stretch* known = keep ? &s.known[at] : nullptr;
    const auto values = static_cast<std::size_t>(std::max(last, 0));
    CarriedStretch* carried = nullptr;
    if (!known || known->x != in.x || known->last != last) {
        in.firstNonZero = firstNonZero(in.x, 0, last);
        in.lastNonZero = lastNonZero(in.x, in.firstNonZero, last);
        if (known) *known = {in.x, last, in.firstNonZero, in.lastNonZero, false, {}};
        if (known && in.firstNonZero <= in.lastNonZero) {
            for (CarriedStretch& c : s.carried) {
                const Stretch& f = c.found;
                if (f.firstNonZero != in.firstNonZero || f.lastNonZero != in.lastNonZero || !f.surveyed ||
                    c.values.size() != values || std::memcmp(c.values.data(), in.x, values * sizeof(double)) != 0)
                    continue;
                known->values = f.values;
                known->surveyed = true;
                c.lastUse = ++s.carriedUses;
                break;
            }
            if (!known->surveyed && s.carried.size() <= static_cast<std::size_t>(MAX_SERIES))
                carried = &s.carried.emplace_back();
            if (!known->surveyed && !carried)
                carried = &*std::min_element(s.carried.begin(), s.carried.end(),
                                             [](const CarriedStretch& a, const CarriedStretch& b) {
                                                 return a.lastUse < b.lastUse;
                                             });
        }
    } else {
        in.firstNonZero = known->firstNonZero;
        in.lastNonZero = known->lastNonZero;
    }
    // A kept survey serves every call of the estimation; one for this call
    // alone pays only against a polynomial of several coefficients.
    if (in.firstNonZero > in.lastNonZero || (!known && in.n < kCoefficientsWorthASurvey)) return;
    if (known && known->surveyed) {
        in.values = &known->values;
        return;
    }
    ValueSurvey& v = known ? known->values : passingSurvey(input);
    surveyValues(in.x, in.firstNonZero, in.lastNonZero, v);
    in.values = &v;
    if (!known) return;
    known->surveyed = true;
    if (carried) {
        carried->values.assign(in.x, in.x + values);
        carried->found = *known;
        carried->lastUse = ++s.carriedUses;
    }
}

InputTerms inputTerms(const double* p, int n, const double* x, int last, int input, const double* resid) {
    InputTerms in{p, x, n, n, 0, -1};
    bool notANumber = false;
    for (int k = 0; k < n; ++k) {
        if (std::fabs(p[k]) <= kHuge) continue;  // most coefficients: one look
        notANumber = notANumber || std::isnan(p[k]);
        if (in.tooLarge == n && std::fabs(p[k]) > kHuge) in.tooLarge = k;
    }
    if (notANumber) {
        in.lastNonZero = last - 1;
        return in;
    }
    findStretch(in, input, last, resid);
    return in;
}

// The ids of eq's columns when eq is the kept build of nser series.
const unsigned long* keptColumnIds(const WorkingEquation& eq, int nser) {
    const KeptEquation& kept = keptEquation();
    const bool usable = kept.valid && kept.eq == &eq && kept.nser == nser &&
                        kept.ids.size() == static_cast<std::size_t>(nser) + 1;
    return usable ? kept.ids.data() : nullptr;
}

// The terms of inputs 1..nser-1 of a filter run, and stop, the period
// after the last before the first coefficient beyond the limit (last + 1
// when none). While the columns stand still and eq is the kept build, an
// input whose column holds the polynomial it held at the last run keeps
// the terms found then: a derivative pass moves one column.
// Not inlined: within MSFILT it cost the periods' loop an instruction a period.
[[gnu::noinline]] const std::vector<InputTerms>& termsOfInputs(const WorkingEquation& eq, int nser, const double* series,
                                                               int ldseries, int last, const double* resid, int& stop) {
    stop = last + 1;
    const auto count = static_cast<std::size_t>(std::max(nser - 1, 0));
    const auto termsOf = [&](int i) {
        return inputTerms(&eq.EQPOLY(1, static_cast<std::size_t>(i)), eq.NEQPOL(static_cast<std::size_t>(i)),
                          series + static_cast<std::ptrdiff_t>(i - 1) * ldseries, last, i, resid);
    };
    SteadyColumns& s = steady();
    if (s.depth == 0) {
        static thread_local std::vector<InputTerms> passing;
        passing.clear();
        for (int i = 1; i < nser; ++i) {
            passing.push_back(termsOf(i));
            if (passing.back().tooLarge < passing.back().n) stop = std::min(stop, passing.back().tooLarge + 1);
        }
        return passing;
    }
    InputTermsKept& k = s.terms;
    const unsigned long* ids = keptColumnIds(eq, nser);
    if (k.eq != &eq || k.series != series || k.ldseries != ldseries || k.last != last || k.terms.size() != count) {
        k.eq = &eq;
        k.series = series;
        k.ldseries = ldseries;
        k.last = last;
        k.terms.assign(count, {});
        k.ids.assign(count, 0);
        k.limited = 0;
        ++k.generation;
    }
    const auto limited = [](const InputTerms& in) { return in.tooLarge < in.n; };
    // An input whose memory the residuals share has its stretch and survey
    // for this run alone: kept under no id, and found again at every run.
    const auto shared = [&](int i) {
        const double* x = series + static_cast<std::ptrdiff_t>(i - 1) * ldseries;
        return x < resid + last && resid < x + last;
    };
    const bool mayShare = count > 0 && series < resid + last &&
                          resid < series + static_cast<std::ptrdiff_t>(count - 1) * ldseries + last;
    // Ids are never 0: a block of them as kept is passed over at once.
    constexpr int kBlock = 32;
    for (int from = 1; from < nser; from += kBlock) {
        const int to = std::min(from + kBlock, nser);
        if (ids && !mayShare &&
            std::memcmp(k.ids.data() + (from - 1), ids + from, static_cast<std::size_t>(to - from) * sizeof *ids) == 0)
            continue;
        for (int i = from; i < to; ++i) {
            const auto at = static_cast<std::size_t>(i - 1);
            const unsigned long id = ids ? ids[i] : 0;
            const bool alone = mayShare && shared(i);
            if (id != 0 && k.ids[at] == id && !alone) continue;
            InputTerms& in = k.terms[at];
            k.limited -= limited(in);
            in = termsOf(i);
            k.limited += limited(in);
            k.ids[at] = alone ? 0 : id;
        }
    }
    k.identified = ids && !mayShare;
    if (k.limited > 0)
        for (const InputTerms& in : k.terms)
            if (limited(in)) stop = std::min(stop, in.tooLarge + 1);
    return k.terms;
}

// sums[t - first] += the input's terms of period t over the coefficients
// ks (ascending) for one period at the stretch's edges, where some terms
// fall outside it.
[[gnu::always_inline]] inline void sweepEdge(const InputTerms& in, const int* ks, int nks, int first, int t,
                                             double* sums) {
    double a = sums[t - first];
    for (int q = 0; q < nks; ++q)
        if (const int k = ks[q], i = t - 1 - k; i >= in.firstNonZero && i <= in.lastNonZero) a += in.p[k] * in.x[i];
    sums[t - first] = a;
}

// Four periods' sums in one register of the wider kind, two of the narrow.
using FourPeriods = double __attribute__((vector_size(32)));
// The same four where they lie in memory: a period's sum starts anywhere.
using FourPeriodsAt = double __attribute__((vector_size(32), aligned(8), may_alias));

// The same for 4 x `groups` periods side by side from t on, while every term
// of them is in the stretch (up to innerHi); t ends after the last.
template <int groups>
[[gnu::always_inline]] inline void sweepSideBySide(const InputTerms& in, const int* ks, int nks, int first, int innerHi,
                                                   int& t, double* sums) {
    constexpr int periods = 4 * groups;
    for (; t + periods - 1 <= innerHi; t += periods) {
        double* s = sums + (t - first);
        const double* x = in.x + (t - 1);
        FourPeriods a[groups];
#pragma GCC unroll 12
        for (int g = 0; g < groups; ++g) a[g] = *reinterpret_cast<const FourPeriodsAt*>(s + 4 * g);
        for (int q = 0; q < nks; ++q) {
            const double pk = in.p[ks[q]];
            const double* xk = x - ks[q];
#pragma GCC unroll 12
            for (int g = 0; g < groups; ++g) a[g] += pk * *reinterpret_cast<const FourPeriodsAt*>(xk + 4 * g);
        }
#pragma GCC unroll 12
        for (int g = 0; g < groups; ++g) *reinterpret_cast<FourPeriodsAt*>(s + 4 * g) = a[g];
    }
}

// sums[t - first] += the input's terms of period t over the coefficients
// ks (ascending), period by period: a period's terms are summed in the
// order of k, 4 x groups periods side by side (in registers), then four, so
// each sum is the one a sweep per coefficient makes.
template <int groups>
[[gnu::always_inline]] inline void sweepTerms(const InputTerms& in, const int* ks, int nks, int first, int end,
                                              double* sums) {
    const int fnz = in.firstNonZero, lnz = in.lastNonZero;
    const int lo = std::max(first, fnz + 1), hi = std::min(end, lnz + in.n);
    // Periods that every coefficient meets.
    const int innerLo = std::max(lo, fnz + in.n), innerHi = std::min(hi, lnz + 1);
    int t = lo;
    for (; t <= hi && t < innerLo; ++t) sweepEdge(in, ks, nks, first, t, sums);
    sweepSideBySide<groups>(in, ks, nks, first, innerHi, t, sums);
    sweepSideBySide<1>(in, ks, nks, first, innerHi, t, sums);  // what a short stretch leaves
    for (; t <= hi; ++t) sweepEdge(in, ks, nks, first, t, sums);
}

// The sweep in the processor's wider registers, four periods to one and
// forty-eight side by side (twelve of the sixteen registers): each term is
// still a product and then a sum (the instructions that would fuse them are
// not asked for), so the sums are the very same.
[[gnu::target("avx2")]] void sweepWide(const InputTerms& in, const int* ks, int nks, int first, int end,
                                       double* sums) {
    sweepTerms<12>(in, ks, nks, first, end, sums);
}

// Sixteen side by side in the narrow registers, two periods to one.
void sweepNarrow(const InputTerms& in, const int* ks, int nks, int first, int end, double* sums) {
    sweepTerms<4>(in, ks, nks, first, end, sums);
}

void sweepByPeriods(const InputTerms& in, const int* ks, int nks, int first, int end, double* sums) {
    static const bool wide = __builtin_cpu_supports("avx2");
    (wide ? sweepWide : sweepNarrow)(in, ks, nks, first, end, sums);
}

// Room for the coefficients of a long polynomial, the thread's own.
int* longCoefficientList(int n) {
    static thread_local std::vector<int> list;
    list.resize(static_cast<std::size_t>(n));
    return list.data();
}

// sums[t0 + ks[j]] += ps[j] * the value at each place q (t0 = q + 1 -
// first), j = 0..count-1, place by place from the last, for periods 0 up
// to `periods`; count held in registers.
template <int count>
void placesTimesCoefficients(const std::vector<int>& at, const double* x, const int* ks, const double* ps,
                             std::ptrdiff_t shift, std::ptrdiff_t periods, int n, double* sums) {
    std::ptrdiff_t k[count];
    double p[count];
    for (int j = 0; j < count; ++j) {
        k[j] = ks[j];
        p[j] = ps[j];
    }
    for (auto q = at.rbegin(); q != at.rend(); ++q) {
        const std::ptrdiff_t place = *q;
        const double v = x[place];
        const std::ptrdiff_t t0 = place + shift;
        if (t0 >= 0 && t0 + n <= periods) {
#pragma GCC unroll 4
            for (int j = 0; j < count; ++j) sums[t0 + k[j]] += p[j] * v;
            continue;
        }
        for (int j = 0; j < count; ++j)
            if (const std::ptrdiff_t t = t0 + k[j]; t >= 0 && t < periods) sums[t] += p[j] * v;
    }
}

// The sparse sweep of a short polynomial with every coefficient finite:
// place by place, from the last, each value times every coefficient, the
// value at place q meeting period q + 1 + k. A period's terms come from the
// places before it, the one right before it first (k = 0): taken from the
// last place on, they are added in the order of k, as a sweep per
// coefficient adds them. False, nothing added, for a longer polynomial or
// a coefficient that is not finite.
bool addSparseByPlaces(const InputTerms& in, int first, int end, bool skipZeroCoefficients, double* sums) {
    constexpr int kMost = 4;
    if (in.n > kMost) return false;
    int ks[kMost];
    double ps[kMost];
    int nks = 0;
    for (int k = 0; k < in.n; ++k) {
        const double pk = in.p[k];
        if (!std::isfinite(pk)) return false;
        if (pk == 0.0 && skipZeroCoefficients) continue;
        ks[nks] = k;
        ps[nks++] = pk;
    }
    const std::vector<int>& at = in.values->nonZero;
    const std::ptrdiff_t shift = 1 - first, periods = end - first + 1;
    switch (nks) {
        case 1: placesTimesCoefficients<1>(at, in.x, ks, ps, shift, periods, in.n, sums); break;
        case 2: placesTimesCoefficients<2>(at, in.x, ks, ps, shift, periods, in.n, sums); break;
        case 3: placesTimesCoefficients<3>(at, in.x, ks, ps, shift, periods, in.n, sums); break;
        case 4: placesTimesCoefficients<4>(at, in.x, ks, ps, shift, periods, in.n, sums); break;
        default: break;
    }
    return true;
}

// sums[t - first] += the input's terms of period t, t = first..end, each
// period's terms in the order of k, so each sum is the one a
// period-by-period loop makes. Terms that are zeros add nothing and are left
// out: those on the input's zeros, and, with its values surveyed, those of a
// zero coefficient (expanded operators hold many) and those on zeros within
// the stretch against a finite coefficient. A sum starts at +0 and so never
// becomes -0, which adding a zero could turn.
void addInputTerms(const InputTerms& in, int first, int end, double* sums) {
    const ValueSurvey* values = in.values;
    const bool skipZeroCoefficients = values && values->finite;
    if (values && values->sparse) {
        if (addSparseByPlaces(in, first, end, skipZeroCoefficients, sums)) return;
        for (int k = 0; k < in.n; ++k) {
            const int from = std::max(first, in.firstNonZero + 1 + k);
            const int to = std::min(end, in.lastNonZero + 1 + k);
            if (from > to) continue;
            const double pk = in.p[k];
            if (pk == 0.0 && skipZeroCoefficients) continue;
            if (std::isfinite(pk)) {
                // The value at place q meets period q + 1 + k. The places
                // lie in the stretch: most coefficients meet all of them.
                const std::vector<int>& at = values->nonZero;
                if (at.empty()) continue;
                const int lo = from - 1 - k, hi = to - 1 - k;
                const auto q0 = lo <= at.front() ? at.begin() : std::lower_bound(at.begin(), at.end(), lo);
                const auto q1 = hi >= at.back() ? at.end() : std::upper_bound(q0, at.end(), hi);
                // Each place widened once, its period's index then taken
                // without another widening.
                const std::ptrdiff_t shift = 1 + k - first;
                for (auto q = q0; q != q1; ++q) {
                    const std::ptrdiff_t place = *q;
                    sums[place + shift] += pk * in.x[place];
                }
                continue;
            }
            const double* x = in.x + (from - 1 - k);
            double* s = sums + (from - first);
            for (int t = 0; t <= to - from; ++t) s[t] += pk * x[t];
        }
        return;
    }
    if (in.firstNonZero > in.lastNonZero) return;  // no period meets a term (x may be null then)
    // The coefficients the sweep meets: on the stack for a short polynomial.
    constexpr int kShort = 64;
    int onStack[kShort];
    int* ks = in.n > kShort ? longCoefficientList(in.n) : onStack;
    int nks = 0;
    for (int k = 0; k < in.n; ++k)
        if (!(skipZeroCoefficients && in.p[k] == 0.0)) ks[nks++] = k;
    sweepByPeriods(in, ks, nks, first, end, sums);
}

// An input as the sweep of several meets it: its coefficients ks[0..nks),
// and the periods every one of its terms meets (within a run's periods).
struct SweptInput {
    const InputTerms* in = nullptr;
    const double* p = nullptr;
    const double* x = nullptr;
    const int* ks = nullptr;
    int nks = 0;
    int innerLo = 0, innerHi = 0;
};

// Inputs whose terms addInputTerms sweeps period by period over their stretch.
bool sweptByPeriods(const InputTerms& in) {
    return !(in.values && in.values->sparse) && in.firstNonZero <= in.lastNonZero;
}

// sums[t - first] += the terms of the inputs ins[0..count) in turn, for the
// periods from t to hi that every term of every one of them meets, 4 x
// `groups` periods side by side, the sums kept in registers from one input
// to the next; t ends after the last group. Each period's terms are added in
// the order of the inputs and of k, as addInputTerms input after input adds
// them.
template <int groups>
[[gnu::always_inline]] inline void sweepInputsSideBySide(const SweptInput* ins, int count, int first,
                                                         int hi, int& t, double* sums) {
    constexpr int periods = 4 * groups;
    for (; t + periods - 1 <= hi; t += periods) {
        double* s = sums + (t - first);
        FourPeriods a[groups];
#pragma GCC unroll 12
        for (int g = 0; g < groups; ++g) a[g] = *reinterpret_cast<const FourPeriodsAt*>(s + 4 * g);
        for (const SweptInput* in = ins; in != ins + count; ++in) {
            const double* x = in->x + (t - 1);
            for (const int* k = in->ks; k != in->ks + in->nks; ++k) {
                const double pk = in->p[*k];
                const double* xk = x - *k;
#pragma GCC unroll 12
                for (int g = 0; g < groups; ++g) a[g] += pk * *reinterpret_cast<const FourPeriodsAt*>(xk + 4 * g);
            }
        }
#pragma GCC unroll 12
        for (int g = 0; g < groups; ++g) *reinterpret_cast<FourPeriodsAt*>(s + 4 * g) = a[g];
    }
}

// The same over periods lo..hi: 4 x groups side by side, then four, then
// one at a time. The periods that a whole group leaves at the end are swept
// as the last 4 x groups periods, in a copy of their sums: each lane's sum
// is a chain of one addition after another, and so a sweep of one lane or
// one four at a time waits out every addition; the lanes summed before are
// taken from the copy again, their second sums left.
template <int groups>
[[gnu::always_inline]] inline void sweepInputsTogether(const SweptInput* ins, int count, int first,
                                                       int lo, int hi, double* sums) {
    int t = lo;
    sweepInputsSideBySide<groups>(ins, count, first, hi, t, sums);
    constexpr int periods = 4 * groups;
    if (t <= hi && hi - periods + 1 >= lo) {
        const int from = hi - periods + 1;
        double copy[periods];
        std::memcpy(copy, sums + (from - first), sizeof copy);
        int u = from;
        sweepInputsSideBySide<groups>(ins, count, from, hi, u, copy);
        std::memcpy(sums + (t - first), copy + (t - from), static_cast<std::size_t>(hi - t + 1) * sizeof(double));
        return;
    }
    sweepInputsSideBySide<1>(ins, count, first, hi, t, sums);
    for (; t <= hi; ++t) {
        double a = sums[t - first];
        for (const SweptInput* in = ins; in != ins + count; ++in)
            for (const int* k = in->ks; k != in->ks + in->nks; ++k) a += in->p[*k] * in->x[t - 1 - *k];
        sums[t - first] = a;
    }
}

[[gnu::target("avx2")]] void sweepTogetherWide(const SweptInput* ins, int count, int first, int lo,
                                               int hi, double* sums) {
    sweepInputsTogether<12>(ins, count, first, lo, hi, sums);
}

void sweepTogetherNarrow(const SweptInput* ins, int count, int first, int lo, int hi, double* sums) {
    sweepInputsTogether<4>(ins, count, first, lo, hi, sums);
}

// The inputs ins[0..count), each swept by periods, added in turn over
// first..end: the periods that every term of all of them meets in one sweep
// (see sweepInputsTogether), those before and after input by input.
void addSweptInputs(const SweptInput* ins, int count, int first, int end, double* sums) {
    int lo = first, hi = end;
    for (const SweptInput* s = ins; s != ins + count; ++s) {
        lo = std::max(lo, s->innerLo);
        hi = std::min(hi, s->innerHi);
    }
    const auto eachInput = [&](int from, int to) {
        if (from > to) return;
        for (const SweptInput* s = ins; s != ins + count; ++s)
            sweepByPeriods(*s->in, s->ks, s->nks, from, to, sums + (from - first));
    };
    if (lo > hi) {
        eachInput(first, end);
        return;
    }
    eachInput(first, lo - 1);
    static const bool wide = __builtin_cpu_supports("avx2");
    (wide ? sweepTogetherWide : sweepTogetherNarrow)(ins, count, first, lo, hi, sums);
    eachInput(hi + 1, end);
}

// An input swept by periods as addInputs last found it, with the id and
// generation of the terms it was found from (see InputTermsKept): a
// derivative pass meets the inputs after the one it moved again, as they
// were.
struct SweptKept {
    unsigned long generation = 0, id = 0;
    SweptInput swept;
    std::vector<int> ks;
};

// The runs of inputs swept together and their coefficients, filled in
// place, and what is kept of the inputs by number. At namespace scope like
// the steady columns: reached at every filter run, with no first-use guard
// to pass.
struct InputRuns {
    std::vector<SweptInput> run;
    std::vector<int> ks;
    std::vector<SweptKept> kept;
};
InputRuns inputRuns;

// Input in as the sweep of several meets it, its coefficients written to
// ks (room for in.n).
SweptInput sweptInput(const InputTerms& in, int* ks) {
    SweptInput s;
    s.in = &in;
    s.p = in.p;
    s.x = in.x;
    s.ks = ks;
    const bool skipZeroCoefficients = in.values && in.values->finite;
    for (int k = 0; k < in.n; ++k)
        if (!(skipZeroCoefficients && in.p[k] == 0.0)) ks[s.nks++] = k;
    s.innerLo = in.firstNonZero + in.n;
    s.innerHi = in.lastNonZero + 1;
    return s;
}

// sums[t - first] += the terms of inputs[from..to) in turn, as addInputTerms
// adds each, t = first..end; runs of inputs swept by periods go over their
// common periods together. The inputs of the filter run's kept terms (see
// termsOfInputs) are taken as last found while their ids stand.
void addInputs(const std::vector<InputTerms>& inputs, std::size_t from, std::size_t to, int first, int end,
               double* sums) {
    std::vector<SweptInput>& run = inputRuns.run;
    std::vector<int>& ks = inputRuns.ks;
    std::vector<SweptKept>& kept = inputRuns.kept;
    const InputTermsKept& terms = steady().terms;
    const bool byIds = steady().depth > 0 && &inputs == &terms.terms && terms.identified;
    if (byIds && kept.size() < inputs.size()) kept.resize(inputs.size());
    std::size_t coefficients = 0;
    if (!byIds)
        for (std::size_t i = from; i < to; ++i) coefficients += static_cast<std::size_t>(std::max(inputs[i].n, 0));
    if (run.size() < to - from) run.resize(to - from);
    if (ks.size() < coefficients) ks.resize(coefficients);
    int nrun = 0, nks = 0;
    const auto flush = [&] {
        if (nrun == 1) addInputTerms(*run.front().in, first, end, sums);
        if (nrun > 1) addSweptInputs(run.data(), nrun, first, end, sums);
        nrun = nks = 0;
    };
    for (std::size_t i = from; i < to; ++i) {
        const InputTerms& in = inputs[i];
        if (!sweptByPeriods(in)) {
            flush();
            addInputTerms(in, first, end, sums);
            continue;
        }
        SweptInput& s = run[static_cast<std::size_t>(nrun++)];
        if (!byIds) {
            s = sweptInput(in, ks.data() + nks);
            nks += s.nks;
            continue;
        }
        SweptKept& k = kept[i];
        if (k.id != terms.ids[i] || k.generation != terms.generation) {
            k.ks.resize(static_cast<std::size_t>(std::max(in.n, 0)));
            k.swept = sweptInput(in, k.ks.data());
            k.id = terms.ids[i];
            k.generation = terms.generation;
        }
        s = k.swept;
    }
    flush();
}

// sums(first..end) = the left side's terms of the observed periods up to
// observedEnd (0 after it). Differencing operators hold zero coefficients:
// the output's values are surveyed from two; with `kept`, the survey of the
// same stretch of values serves again (a run writes the output only after
// the periods it observes, where a survey that serves it never looked).
void sumLeftSide(const WorkingEquation& eq, const double* y, int first, int end, int observedEnd,
                 std::vector<double>& sums, LeftSums* kept = nullptr) {
    sums.assign(static_cast<std::size_t>(std::max(end - first + 1, 0)), 0.0);
    const double* left = &eq.EQLEFT(1);
    InputTerms output{left, y, eq.NEQLFT, eq.NEQLFT, 0, std::max(observedEnd, 0) - 1};
    if (output.lastNonZero >= 0 && std::count(left, left + eq.NEQLFT, 0.0) >= 2) {
        ValueSurvey& survey = kept ? kept->survey : passingSurvey(0);
        if (!kept || kept->surveyedY != y || kept->surveyedLast != output.lastNonZero) {
            surveyValues(y, 0, output.lastNonZero, survey);
            if (kept) {
                kept->surveyedY = y;
                kept->surveyedLast = output.lastNonZero;
            }
        }
        output.values = &survey;
    } else if (kept) {
        kept->surveyedY = nullptr;  // the run may write where the survey looked
    }
    addInputTerms(output, first, observedEnd, sums.data());
}

// The left side's sums as sumLeftSide gives them. While the columns stand
// still they are taken again only when the left side differs from those
// kept or the periods from the last time: an input's parameter leaves them
// as they were. A run writes the output only after its own observed periods,
// so one that writes where the kept sums read has fewer of them and replaces
// all those sums. Not kept when the residuals share the output's memory.
const double* leftSums(const WorkingEquation& eq, const double* y, int first, int end, int observedEnd, int last,
                       const double* resid) {
    SteadyColumns& s = steady();
    LeftSums& known = s.lefts;
    if (s.depth == 0 || (y < resid + last && resid < y + last)) {
        known.y = nullptr;
        known.surveyedY = nullptr;
        static thread_local std::vector<double> sums;
        sumLeftSide(eq, y, first, end, observedEnd, sums);
        return sums.data();
    }
    const double* left = &eq.EQLEFT(1);
    const auto nleft = static_cast<std::size_t>(eq.NEQLFT);
    const auto count = static_cast<std::size_t>(std::max(end - first + 1, 0));
    // Other periods or another output: the kept sums read other values.
    if (known.y != y || known.first != first || known.observedEnd != observedEnd || known.count != count) {
        known.y = y;
        known.first = first;
        known.observedEnd = observedEnd;
        known.count = count;
        known.kept.clear();
    }
    ++known.uses;
    for (LeftSums::Kept& k : known.kept)
        if (k.left.size() == nleft && std::memcmp(k.left.data(), left, nleft * sizeof(double)) == 0) {
            k.lastUse = known.uses;
            return k.sums.data();
        }
    constexpr std::size_t kKeptLeftSides = 4;
    LeftSums::Kept* slot = nullptr;
    if (known.kept.size() < kKeptLeftSides) {
        slot = &known.kept.emplace_back();
    } else {
        slot = &*std::min_element(known.kept.begin(), known.kept.end(),
                                  [](const LeftSums::Kept& a, const LeftSums::Kept& b) { return a.lastUse < b.lastUse; });
    }
    slot->left.assign(left, left + nleft);
    slot->lastUse = known.uses;
    sumLeftSide(eq, y, first, end, observedEnd, slot->sums, &known);
    return slot->sums.data();
}

// About the operations that adding an input's terms takes.
long termWork(const InputTerms& in, int first, int end) {
    if (in.values && in.values->sparse) return static_cast<long>(in.values->nonZero.size()) * in.n;
    const int from = std::max(first, in.firstNonZero + 1), to = std::min(end, in.lastNonZero + in.n);
    return from > to ? 0 : static_cast<long>(to - from + 1) * in.n;
}

// The sums(first..end) of the terms of the inputs, each input's added in
// turn, in `sums` or in kept sums as they are. While the columns stand
// still, a run goes on from the kept sums of the inputs it shares with a
// kept run (see InputSums); an input that the residuals being written share
// memory with ends what is kept.
// Sums of no terms: zeros that no run writes, cleared once, not at every run.
const double* noTerms(std::size_t count) {
    static thread_local std::vector<double> zeros;
    if (zeros.size() < count) zeros.assign(count, 0.0);
    return zeros.data();
}

// How many of a(0..n) and b(0..n), from the first, are the same, a block
// at a time: a pass moves one input.
std::size_t sameIdsAhead(const unsigned long* a, const unsigned long* b, std::size_t n) {
    constexpr std::size_t kBlock = 32;
    std::size_t same = 0;
    while (same + kBlock <= n && std::memcmp(a + same, b + same, kBlock * sizeof *a) == 0) same += kBlock;
    while (same < n && a[same] == b[same]) ++same;
    return same;
}

// The places of sums(first..end) that inputs[from..to) write: each input's
// terms meet only the periods from the one after its first value that is not
// zero to the one its last such value reaches.
inline void noteWritten(const std::vector<InputTerms>& inputs, std::size_t from, std::size_t to, int first, int end,
                        SpannedSums& sums) {
    if (sums.holds(0, end - first)) return;  // dense inputs: the first of them spans the run
    for (std::size_t i = from; i < to; ++i) {
        const InputTerms& in = inputs[i];
        sums.written(std::max(first, in.firstNonZero + 1) - first, std::min(end, in.lastNonZero + in.n) - first);
    }
}

// sums(first..end) = the terms of inputs[from..to) added to them.
void addWritten(const std::vector<InputTerms>& inputs, std::size_t from, std::size_t to, int first, int end,
                SpannedSums& sums) {
    addInputs(inputs, from, to, first, end, sums.data());
    noteWritten(inputs, from, to, first, end, sums);
}

// f(t) once for each period t of first..end, ascending, that a term of `in`
// on a value that is not zero may meet: for a sparse input the periods
// q + 1..q + n after each of its places q, otherwise its stretch's reach.
template <class F>
void eachPeriodReached(const InputTerms& in, int first, int end, F&& f) {
    if (in.firstNonZero > in.lastNonZero) return;
    if (in.values && in.values->sparse) {
        int done = first - 1;
        for (const int q : in.values->nonZero) {
            const int hi = std::min(q + in.n, end);
            for (int t = std::max(q + 1, done + 1); t <= hi; ++t) f(t);
            done = std::max(done, hi);
        }
        return;
    }
    const int hi = std::min(end, in.lastNonZero + in.n);
    for (int t = std::max(first, in.firstNonZero + 1); t <= hi; ++t) f(t);
}

bool finiteCoefficients(const InputTerms& in) {
    return std::all_of(in.p, in.p + in.n, [](double v) { return std::isfinite(v); });
}

// The line's inputs that may meet each period first..end, ascending by
// period (see InputSums::Line::Reach), from this run's inputs, the line's
// but for one moved sparse input's coefficients. Not built, false, where it
// does not pay (more than a few inputs to a period) or cannot serve: with a
// seen coefficient that is not finite, a product with a zero is no zero.
bool buildReach(InputSums::Line& line, const std::vector<InputTerms>& inputs, int first, int end) {
    constexpr long kInputsAPeriod = 8;
    InputSums::Line::Reach& r = line.reach;
    const int count = end - first + 1;
    long most = 0;
    for (std::size_t i = 0; i < line.nseen; ++i) {
        const std::vector<double>& p = line.seen[i].p;
        if (!std::all_of(p.begin(), p.end(), [](double v) { return std::isfinite(v); })) return false;
    }
    for (const InputTerms& in : inputs) {
        if (in.firstNonZero > in.lastNonZero) continue;
        most += in.values && in.values->sparse ? static_cast<long>(in.values->nonZero.size()) * in.n
                                               : in.lastNonZero - in.firstNonZero + in.n;
    }
    if (most > kInputsAPeriod * count) return false;
    r.start.assign(static_cast<std::size_t>(count) + 1, 0);
    for (const InputTerms& in : inputs)
        eachPeriodReached(in, first, end, [&](int t) { ++r.start[static_cast<std::size_t>(t - first) + 1]; });
    for (std::size_t t = 1; t < r.start.size(); ++t) r.start[t] += r.start[t - 1];
    r.inputs.resize(static_cast<std::size_t>(r.start.back()));
    static thread_local std::vector<int> next;
    next.assign(r.start.begin(), r.start.end() - 1);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        eachPeriodReached(inputs[i], first, end, [&](int t) {
            r.inputs[static_cast<std::size_t>(next[static_cast<std::size_t>(t - first)]++)] = static_cast<int>(i);
        });
    return true;
}

// Period t's sum taken again from +0: the terms of the inputs at[0..n) in
// turn, each in the order of k, as the sweeps add them. The inputs left out
// meet t only with zeros, whose products with finite coefficients are
// zeros: a sum from +0 never becomes -0, so adding a zero leaves it as it is.
double periodSum(const std::vector<InputTerms>& inputs, const int* at, const int* atEnd, int t) {
    double a = 0.0;
    for (; at != atEnd; ++at) {
        const InputTerms& in = inputs[static_cast<std::size_t>(*at)];
        for (int k = std::max(0, t - 1 - in.lastNonZero); k < in.n; ++k) {
            const int q = t - 1 - k;
            if (q < in.firstNonZero) break;
            a += in.p[k] * in.x[q];
        }
    }
    return a;
}

// Kept apart from MSFILT, its caller: taken as the thread's own sums (by
// inlining or by propagating the one argument), each use of them after a
// call looked up the thread's storage again.
[[gnu::noipa]] const double* sumInputs(const std::vector<InputTerms>& inputs, int first, int end, int last,
                                          const double* resid, SpannedSums& sums) {
    const auto count = static_cast<std::size_t>(std::max(end - first + 1, 0));
    SteadyColumns& s = steady();
    if (s.depth == 0) {
        if (inputs.empty()) return noTerms(count);
        sums.clear(count);
        addWritten(inputs, 0, inputs.size(), first, end, sums);
        return sums.data();
    }
    InputSums& known = s.inputs;
    if (known.moved) {
        double* kept = known.moved->data();
        for (const auto& [at, sum] : known.before) kept[at] = sum;
        known.moved = nullptr;
    }
    const auto forget = [&] {
        for (InputSums::Line& line : known.lines) {
            line.nseen = line.nkept = 0;
            line.reach.state = 0;
        }
    };
    if (known.first != first || known.end != end || known.last != last) {
        known.first = first;
        known.end = end;
        known.last = last;
        forget();
    }
    if (inputs.empty()) {
        forget();
        return noTerms(count);
    }
    const auto shared = [&](const InputTerms& in) { return in.x < resid + last && resid < in.x + last; };
    const auto sameAsSeen = [&](const InputSums::Line& line, std::size_t i) {
        const InputTerms& in = inputs[i];
        const InputSums::Seen& seen = line.seen[i];
        if (seen.x != in.x || shared(in) || seen.p.size() != static_cast<std::size_t>(in.n)) return false;
        for (int k = 0; k < in.n; ++k)
            if (!sameBits(seen.p[static_cast<std::size_t>(k)], in.p[k])) return false;
        return true;
    };
    // Inputs of one id in one generation are the same: their terms are not
    // looked at.
    const InputTermsKept& terms = s.terms;
    const bool byIds = &inputs == &terms.terms && terms.identified;
    const auto sameInput = [&](const InputSums::Line& line, std::size_t i) {
        return (byIds && line.generation == terms.generation && line.ids[i] == terms.ids[i]) || sameAsSeen(line, i);
    };
    // The kept sums that reach furthest into this run's inputs.
    const InputSums::Kept* start = nullptr;
    InputSums::Line* used = nullptr;
    std::array<std::size_t, std::tuple_size_v<decltype(known.lines)>> sameAhead{};
    for (std::size_t l = 0; l < known.lines.size(); ++l) {
        InputSums::Line& line = known.lines[l];
        const std::size_t most = std::min(inputs.size(), line.nseen);
        std::size_t same = byIds && line.generation == terms.generation
                               ? sameIdsAhead(line.ids.data(), terms.ids.data(), most)
                               : 0;
        while (same < most && sameAsSeen(line, same)) ++same;
        sameAhead[l] = same;
        // the kept sums of no more inputs than the same ones (ascending)
        const std::size_t k = static_cast<std::size_t>(
            std::partition_point(line.kept.begin(), line.kept.begin() + static_cast<std::ptrdiff_t>(line.nkept),
                                 [&](const InputSums::Kept& kept) { return kept.inputs <= same; }) -
            line.kept.begin());
        if (k > 0 && (!start || line.kept[k - 1].inputs > start->inputs)) {
            start = &line.kept[k - 1];
            used = &line;
        }
    }
    ++known.uses;
    if (used && start->inputs == inputs.size()) {
        used->lastUse = known.uses;
        return start->sums.data();
    }
    // A pass that moves one sparse input of a line whose sums of every input
    // are kept: those sums, with the periods that input meets taken again
    // in place (put back at the next run).
    for (std::size_t l = 0; l < known.lines.size(); ++l) {
        InputSums::Line& line = known.lines[l];
        const std::size_t moved = sameAhead[l];
        if (line.nseen != inputs.size() || moved >= inputs.size() || line.nkept == 0 ||
            line.kept[line.nkept - 1].inputs != inputs.size())
            continue;
        const InputTerms& in = inputs[moved];
        if (!in.values || !in.values->sparse || in.x != line.seen[moved].x || shared(in) ||
            line.seen[moved].p.size() != static_cast<std::size_t>(in.n) || !finiteCoefficients(in))
            continue;
        bool others = true;
        for (std::size_t i = moved + 1; others && i < inputs.size(); ++i) others = sameInput(line, i);
        if (!others) continue;
        InputSums::Line::Reach& reach = line.reach;
        if (reach.state == 0) reach.state = buildReach(line, inputs, first, end) ? 1 : -1;
        if (reach.state < 0) continue;
        line.lastUse = known.uses;
        known.moved = &line.kept[line.nkept - 1].sums;
        known.before.clear();
        double* out = known.moved->data();
        const int* at = reach.inputs.data();
        eachPeriodReached(in, first, end, [&](int t) {
            const auto p = static_cast<std::size_t>(t - first);
            known.before.emplace_back(p, out[p]);
            out[p] = periodSum(inputs, at + reach.start[p], at + reach.start[p + 1], t);
        });
        return out;
    }
    if (used) {
        used->lastUse = known.uses;
        sums.copyOf(start->sums, count);
        addWritten(inputs, start->inputs, inputs.size(), first, end, sums);
        return sums.data();
    }
    InputSums::Line& line = *std::min_element(
        known.lines.begin(), known.lines.end(),
        [](const InputSums::Line& a, const InputSums::Line& b) { return a.lastUse < b.lastUse; });
    line.lastUse = known.uses;
    line.nseen = 0;
    line.nkept = 0;
    line.reach.state = 0;
    line.generation = terms.generation;
    if (line.ids.size() < inputs.size()) line.ids.resize(inputs.size());
    sums.clear(count);
    long work = 0;
    bool keeping = true;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const InputTerms& in = inputs[i];
        addInputTerms(in, first, end, sums.data());
        noteWritten(inputs, i, i + 1, first, end, sums);
        keeping = keeping && !shared(in);
        if (!keeping) continue;
        if (line.nseen == line.seen.size()) line.seen.emplace_back();
        InputSums::Seen& seen = line.seen[line.nseen++];
        seen.x = in.x;
        seen.p.assign(in.p, in.p + in.n);
        line.ids[line.nseen - 1] = byIds ? terms.ids[i] : 0;
        work += termWork(in, first, end);
        if (work < static_cast<long>(sums.spannedPlaces())) continue;
        if (line.nkept == line.kept.size()) line.kept.emplace_back();
        InputSums::Kept& k = line.kept[line.nkept++];
        k.inputs = i + 1;
        k.sums.copyOf(sums, count);
        work = 0;
    }
    // The sums of every input kept for the passes that move one sparse input.
    if (line.nseen == inputs.size() && (line.nkept == 0 || line.kept[line.nkept - 1].inputs != inputs.size()) &&
        std::any_of(inputs.begin(), inputs.end(), [](const InputTerms& in) { return in.values && in.values->sparse; })) {
        if (line.nkept == line.kept.size()) line.kept.emplace_back();
        InputSums::Kept& k = line.kept[line.nkept++];
        k.inputs = inputs.size();
        k.sums.copyOf(sums, count);
    }
    return sums.data();
}

// Which of the past residuals the noise terms meet are beyond the limit or
// not a number: with none in a period's reach, a zero coefficient's term is
// a zero and can be left out. Each is looked at as its period leaves it
// (the value just written, at no load), those before the first period when
// the run starts; a noise sum from lag 0 reads its own period's residual
// before the period writes it, which is looked at then as well.
class PastResiduals {
public:
    // resid[from..first - 2] (0-based), as they stand before the run.
    PastResiduals(const double* resid, int from, int first) {
        for (int at = std::max(from, 0); at < first - 1; ++at) note(at, resid[at]);
    }

    // True when resid[from..] up to the last one noted holds none of them.
    bool usable(int from) const { return lastUnusable_ < from; }

    // resid[at] holds e; at never falls.
    void note(int at, double e) {
        if (!(std::fabs(e) <= kHuge)) lastUnusable_ = at;
    }

private:
    int lastUnusable_ = -1;
};

}  // namespace
SteadyInputs::SteadyInputs() {
    // Room for every input at once: the surveys handed out stay in place.
    if (steady().depth++ == 0) steady().known.resize(MAX_SERIES + 1);
}

namespace {

bool columnsStandStill() { return steady().depth > 0; }

}  // namespace

SteadyInputs::~SteadyInputs() {
    SteadyColumns& s = steady();
    if (--s.depth > 0) return;
    s.known.clear();
    s.lefts.y = nullptr;
    s.lefts.kept.clear();
    s.lefts.surveyedY = nullptr;
    s.inputs = {};
    s.terms = {};
    keptEquation().valid = false;
}

// Runs the working equation over periods first..last (see the header).
void MSFILT(int mode, int nser, int first, int last, int lastobs, const WorkingEquation& eq, double c, double* series,
            int ldseries, double* resid, bool clearUnwritten) {
    Routine r("MSFILT");
    first = std::max(first, 1);
    last = std::min(last, ldseries);
    if (nser < 1 || first > last) return;
    double* y = series + static_cast<std::ptrdiff_t>(nser - 1) * ldseries;
    if (observationGroups() == 1 && mode == 1) {
        std::fill(resid, resid + first, 0.0);
        if (last > lastobs) std::fill(resid + std::max(lastobs, 0), resid + last, 0.0);
    }
    if (last > lastobs) std::fill(y + std::max(lastobs, 0), y + last, 0.0);

    const double* left = &eq.EQLEFT(1);
    const double* noise = &eq.EQPOLY(1, static_cast<std::size_t>(nser));
    const int nnoise = eq.NEQPOL(static_cast<std::size_t>(nser));

    // The inputs do not depend on the output, so their sums are taken first,
    // up to the period before the first coefficient beyond the limit.
    int stop = last + 1;
    const std::vector<InputTerms>& inputs = termsOfInputs(eq, nser, series, ldseries, last, resid, stop);
    const int end = std::min(last, stop - 1);
    static thread_local SpannedSums inputSums;
    const double* sums = sumInputs(inputs, first, end, last, resid, inputSums);
    // The output's observed values are not written here either: the left
    // side's sums of the observed periods are taken the same way.
    const int observedEnd = std::min(end, lastobs);
    const double* lefts = leftSums(eq, y, first, end, observedEnd, last, resid);

    // Expanded seasonal and differencing operators hold mostly zero noise
    // coefficients: the lags of the others, in order, so each sum is the
    // one over every lag (from +0, it never turns -0).
    static thread_local std::vector<int> noiseLags;
    noiseLags.clear();
    for (int j = mode; j < nnoise; ++j)
        if (noise[j] != 0.0) noiseLags.push_back(j);
    const bool skipZeroNoise = static_cast<int>(noiseLags.size()) < nnoise - mode;
    PastResiduals past(resid, first - nnoise, first);

    // One loop for either: the noise sums over every lag cost no look at
    // the past residuals.
    const auto periods = [&](auto skipping) {
        constexpr bool skip = decltype(skipping)::value;
        int t = first;
        // Without noise terms an observed period's residual is its sums'
        // alone (less the noise sum +0, which changes no bit).
        if (nnoise <= mode) {
            const int observed = std::min(end, lastobs);
            // two periods side by side, each lane as the lone period
            typedef double TwoPeriods __attribute__((vector_size(16)));
            const TwoPeriods cc = {c, c};
            for (; t + 1 <= observed; t += 2) {
                TwoPeriods l, x;
                std::memcpy(&l, lefts + (t - first), sizeof l);
                std::memcpy(&x, sums + (t - first), sizeof x);
                const TwoPeriods e = l - cc - x;
                std::memcpy(resid + (t - 1), &e, sizeof e);
            }
            for (; t <= observed; ++t) resid[t - 1] = lefts[static_cast<std::size_t>(t - first)] - c - sums[t - first];
        }
        for (; t <= end; ++t) {
            double a = lefts[static_cast<std::size_t>(t - first)];
            if (t > lastobs)
                for (int k = 0, kmax = std::min(eq.NEQLFT, t); k < kmax; ++k) a += left[k] * y[t - 1 - k];
            const double x = sums[t - first];

            double m = 0.0;
            bool overflow = false;
            const int jmax = std::min(nnoise, t);
            if (skip && mode == 0) past.note(t - 1, resid[t - 1]);
            if (skip && past.usable(t - jmax)) {
                for (const int j : noiseLags) {
                    if (j >= jmax) break;
                    m += noise[j] * resid[t - 1 - j];
                }
            } else {
                for (int j = mode; j < jmax; ++j) {
                    const double e = resid[t - 1 - j];
                    if (std::fabs(e) > kHuge) {
                        IRETC = RC_RESIDUAL_OVERFLOW;
                        overflow = true;
                        break;
                    }
                    m += noise[j] * e;
                }
            }
            if (overflow) {
                if (clearUnwritten && t <= lastobs) resid[t - 1] = 0.0;
                if (skip) past.note(t - 1, resid[t - 1]);
                continue;
            }

            if (t <= lastobs) {
                const double e = a - c - x - m;
                resid[t - 1] = e;
                if (skip) past.note(t - 1, e);
            } else {
                y[t - 1] = c - a + x + m;
                if (skip) past.note(t - 1, resid[t - 1]);
            }
        }
    };
    if (skipZeroNoise)
        periods(std::true_type{});
    else
        periods(std::false_type{});
    if (stop <= last) {
        IRETC = RC_MSFILT_COEFFICIENT;
        if (clearUnwritten && end < lastobs) std::fill(resid + std::max(end, 0), resid + std::min(last, lastobs), 0.0);
    }
}

}  // namespace tamberly

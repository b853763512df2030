// The parameter budget of a short series.
#include "engine/model/parameter_budget.h"

#include <algorithm>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/acan.h"
#include "engine/model/bjdcn.h"
#include "engine/model/bjmain.h"
#include "engine/model/delse.h"
#include "engine/model/detection_fit.h"
#include "engine/model/merged_seasons.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {


std::size_t at(int i) { return static_cast<std::size_t>(i); }

int parameters() {
    int np = 0;
    NPAZ(np, 960);
    MODTAB.NPMOD = np;
    return np;
}

// The report line of one change: what the budget did, with the |t| of
// what it took.
void report(const std::string& what, double t) {
    if (FSV.LUOUT == 0) return;
    io::writeLine(FSV.LUOUT, fmt::write("(A,I3,A,I4,A)", {" PARAMETER BUDGET OF", parameterBudget(), " FOR", SER.NOB,
                                                           " OBSERVATIONS"}) +
                                 what + fmt::write("(A,F9.3,A)", {" (T-RATIO", t, ")"}));
}

// An input the user put in the problem set: one of the series read before
// the engine generated its own (dummies, the line, interventions).
bool userInput(int i) {
    const int read = SER.ISERNO(at(i));
    const std::string& name = SER.SERNAM(at(i));
    const bool generated = name.starts_with("I~") || name.starts_with("FIXED_") || name.starts_with("MONTH_EFF") ||
                           text::trimRight(name) == "TIME";
    return i < SER.NSERIE && read >= 1 && read < SER.NSERIN && !generated;
}

bool anyUserInput() {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (userInput(i)) return true;
    return false;
}

struct Term {
    int series = 0, factor = 0, position = 0;  // series 0: none
    double t = 0.0;
};

// The coefficient of smallest |t| over the series' factors. A user's input
// is no candidate where it passes the necessity test or the rules
// constrain it: it goes only by that test's verdict.
Term weakest() {
    Term w;
    const bool constrained = OPT.OPTINT(opt::CONSTRAIN_CAUSAL) == 1;
    for (int i = 1; i <= SER.NSERIE; ++i) {
        const bool input = userInput(i);
        if (input && constrained) continue;
        for (int f = 1; f <= factorsOf(i); ++f) {
            const int first = firstPositionOf(i, f);
            for (int p = first; p < first + MODTAB.NCOF(at(f), at(i)); ++p) {
                const double t = tRatio(MODTAB.COEF(at(p), at(i)), MODTAB.COEFSE(at(p), at(i)));
                if (input && t >= MLP.TCRIT) continue;
                if (w.series == 0 || t < w.t) w = {i, f, p, t};
            }
        }
    }
    return w;
}

// Two seasons may share one effect in place of the weakest term where that
// is an input the run did not search for (a dummy, the line): a detected
// pulse's |t| is the best of many dates', and a noise term kept in place of
// a season takes up the seasons' difference (an AR at the period).
bool seasonsMergedInstead(const Term& w, int tag) {
    if (w.series == 0 || w.series == SER.NSERIE || SER.SERNAM(at(w.series)).starts_with("I~")) return false;
    const SeasonPair closest = closestSeasons();
    if (closest.first == 0 || closest.t >= w.t) return false;
    const std::string first = text::trimRight(SER.SERNAM(at(closest.first)));
    const std::string second = text::trimRight(SER.SERNAM(at(closest.second)));
    if (!seasonsMerged(closest, tag)) return false;
    report(" MERGES THE SEASONS OF " + first + " AND " + second, closest.t);
    return true;
}

void removeTerm(const Term& w, int tag) {
    const bool whole = MODTAB.NCOF(at(w.factor), at(w.series)) == 1;
    stepdownSeries(whole ? STEPDOWN_TOTAL : STEPDOWN_PARTIAL, w.series, w.factor, w.position, tag);
    // An input left without coefficients leaves the data set.
    if (w.series < SER.NSERIE && factorsOf(w.series) == 0) DELSE(w.series, nullptr, 0, tag);
}

// The weakest term goes, else the constant; a user's input that passes
// the necessity test stays, over the budget if nothing else is left.
void removeWeakest(int tag) {
    const Term w = weakest();
    if (seasonsMergedInstead(w, tag)) return;
    if (w.series != 0) {
        const std::string why = userInput(w.series) ? ", WHICH FAILS THE NECESSITY TEST," : "";
        report(" DELETES " + coefficientName(w.series, w.factor, w.position) + why, w.t);
        removeTerm(w, tag);
        return;
    }
    if (MODTAB.ICONST == 1) {
        report(" DELETES THE CONSTANT", constantT());
        MODTAB.ICONST = 0;
    }
}

// Necessity and estimation until the parameter count stands.
void judgedAgain(int tag) {
    int& test = OPT.OPTINT(opt::NECESSITY);
    const int saved = test;
    test = 1;
    for (int k = 0; k < MLP.NNECMX && IRETC == RC_OK; ++k) {
        const int np = parameters();
        BJDCN(MLP.TCRIT, MLP.ICHK, 1, tag);
        if (IRETC != RC_OK || parameters() == np || !refitAfterEdit(tag)) break;
    }
    test = saved;
}

}  // namespace

int parameterBudget() {
    const auto o = at(SER.NSERIE);
    int span = 0;
    for (int d = 1; d <= MODTAB.NDIF(o); ++d) span += MODTAB.LDIF(at(d), o);
    return std::max(1, (SER.NOB - span) / OBSERVATIONS_PER_PARAMETER);
}

bool keepParameterBudget(int tag) {
    Routine routine("PARBUDGT");
    bool changed = false;
    while (parameters() > parameterBudget()) {
        const int before = parameters();
        removeWeakest(tag);
        if (parameters() >= before) break;
        changed = true;
        if (!refitAfterEdit(tag)) return changed;
    }
    // A user's input kept over a stronger term may be needed no more
    // without it: the necessity test judges the model the removals leave.
    if (changed && MLP.necessityAtStart == 1 && anyUserInput()) judgedAgain(tag);
    return changed;
}

}  // namespace tamberly

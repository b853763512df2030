// The parameter budget of a short series.
#include "engine/model/parameter_budget.h"

#include <algorithm>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/acan.h"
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

// An input read from the data whose coefficients the rules constrain stays.
bool kept(int i) {
    return i < SER.NSERIE && OPT.OPTINT(opt::CONSTRAIN_CAUSAL) == 1 && SER.ISERNO(at(i)) != 0 &&
           SER.SERNAM(at(i)).rfind("I~", 0) != 0;
}

struct Term {
    int series = 0, factor = 0, position = 0;  // series 0: none
    double t = 0.0;
};

// The coefficient of smallest |t| over every series' factors.
Term weakest() {
    Term w;
    for (int i = 1; i <= SER.NSERIE; ++i) {
        if (kept(i)) continue;
        for (int f = 1; f <= factorsOf(i); ++f) {
            const int first = firstPositionOf(i, f);
            for (int p = first; p < first + MODTAB.NCOF(at(f), at(i)); ++p) {
                const double t = tRatio(MODTAB.COEF(at(p), at(i)), MODTAB.COEFSE(at(p), at(i)));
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
    return closest.first != 0 && closest.t < w.t && seasonsMerged(closest, tag);
}

void removeWeakest(int tag) {
    const Term w = weakest();
    if (seasonsMergedInstead(w, tag)) return;
    if (w.series == 0) {
        MODTAB.ICONST = 0;
        return;
    }
    const bool whole = MODTAB.NCOF(at(w.factor), at(w.series)) == 1;
    stepdownSeries(whole ? STEPDOWN_TOTAL : STEPDOWN_PARTIAL, w.series, w.factor, w.position, tag);
    // An input left without coefficients leaves the data set.
    if (w.series < SER.NSERIE && factorsOf(w.series) == 0) DELSE(w.series, nullptr, 0, tag);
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
        if (parameters() >= before) return changed;
        changed = true;
        if (!refitAfterEdit(tag)) return changed;
    }
    return changed;
}

}  // namespace tamberly

// Removed noise factors of the output, by the power they were removed under.
#include "engine/model/scale_deletions.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/model_edits.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

// Carries single-coefficient noise factors of the output across a change of its power.
// noteScaleDeletion copies a factor into removed before it goes, reofferScaleDeletions adds back
// those noted under another power and lists the accepted ones in offered, and withdrawWeakOffers
// deletes the ones that estimation leaves weak. The two lists carry the state between these calls.
constexpr double SAME_POWER = 0.0001;

// Side and lag identify the factor, since factor numbers shift when others are added or deleted.
struct Removed {
    int side;  // 1 AR, 2 MA
    int lag;
    double coef;
    double power;
};

std::vector<Removed> removed;
std::vector<Removed> offered;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

double outputPower() { return MODTAB.XLAM(at(SER.NSERIE)); }

// The factor on that side of the output holding a coefficient at lag; 0 when none.
int factorAt(int side, int lag) {
    const int out = SER.NSERIE;
    // AR factors are numbered before MA factors: with two AR and one MA, side 1 covers 1 to 2 and
    // side 2 covers 3 alone. A side without factors gives last below first, so the result is 0.
    const int first = side == 1 ? 1 : MODTAB.NFAC(1, at(out)) + 1;
    const int last = side == 1 ? MODTAB.NFAC(1, at(out)) : factorsOf(out);
    for (int f = first; f <= last; ++f) {
        const int p = firstPositionOf(out, f);
        for (int j = p; j < p + MODTAB.NCOF(at(f), at(out)); ++j)
            if (MODTAB.LAGS(at(j), at(out)) == lag) return f;
    }
    return 0;
}

}  // namespace

void forgetScaleDeletions() {
    if (subRun()) return;
    removed.clear();
    offered.clear();
}

void noteScaleDeletion(int f) {
    const int out = SER.NSERIE;
    if (subRun() || f < 1 || f > factorsOf(out) || MODTAB.NCOF(at(f), at(out)) != 1) return;
    const int p = firstPositionOf(out, f);
    const int side = f <= MODTAB.NFAC(1, at(out)) ? 1 : 2;
    removed.push_back({side, MODTAB.LAGS(at(p), at(out)), MODTAB.COEF(at(p), at(out)), outputPower()});
}

bool reofferScaleDeletions() {
    if (subRun()) return false;
    const auto o = at(SER.NSERIE);
    bool added = false;
    for (const Removed& r : removed) {
        if (std::fabs(r.power - outputPower()) < SAME_POWER || factorAt(r.side, r.lag) != 0) continue;
        int ifac = 0, refused = 0;
        MSADDM(1, r.side, ifac, 1, &r.lag, &r.coef, MODTAB.NFAC.column(o), MODTAB.NCOF.column(o),
               MODTAB.LAGS.column(o), MODTAB.COEF.column(o), MAXTNP, refused, 7);
        // After a failure removed keeps its entries; a later call skips those already back,
        // because factorAt finds their lag.
        if (IRETC != RC_OK) return added;
        if (refused == 0) offered.push_back(r);
        added = added || refused == 0;
    }
    removed.clear();
    return added;
}

bool withdrawWeakOffers(double tcrit) {
    bool withdrawn = false;
    const int out = SER.NSERIE;
    for (const Removed& r : offered) {
        const int f = factorAt(r.side, r.lag);
        if (f == 0 || MODTAB.NCOF(at(f), at(out)) != 1) continue;
        const int p = firstPositionOf(out, f);
        const double se = MODTAB.COEFSE(at(p), at(out));
        // Without a positive standard error t is 0, below any positive tcrit. A coefficient of 0.3
        // with an error of 0.2 gives 1.5 and goes at a tcrit of 1.96.
        const double t = se > 0.0 ? std::fabs(MODTAB.COEF(at(p), at(out)) / se) : 0.0;
        if (t >= tcrit) continue;
        stepdownSeries(STEPDOWN_TOTAL, out, f, p, 8);
        withdrawn = true;
    }
    offered.clear();
    return withdrawn;
}

}  // namespace tamberly

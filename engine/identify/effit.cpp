// EFFIT.
#include "engine/identify/effit.h"

#include <algorithm>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/stop_request.h"
#include "engine/identify/working_equation.h"

namespace tamberly {

// Residuals of the current equation.
// In: mode, par, se, nuse, MODTAB, the series table, NGROUP, OPTINT(30),
// OPTINT(143), filtered. Out: resid(1..NOB), nres, np, WEQ.
void EFFIT(int mode, double* par, const double* se, int nuse, double* resid, int& nres, int& np, bool filtered) {
    Routine r("EFFIT");
    if (stopRequested()) return;
    const int nser = SER.NSERIE;
    MSEXPM(0, mode, par, se, nser, nuse, currentEquation(), np, WEQ, 10);
    if (IRETC != 0) return;

    const int nob = SER.NOB;
    const int nstart = WEQ.NSTART;
    nres = nob - nstart;
    if (filtered) return;
    const int groups = observationGroups();
    // One group's run writes every residual up to nob or clears it; the
    // periods between groups are written by none.
    const bool filterClears = groups == 1 && nser >= 1 && nob >= 1 && nob <= XVAL_ROWS;
    if (!filterClears) std::fill(resid, resid + std::max(nob, 0), 0.0);
    const double c = MODTAB.ICONST == 1 ? (mode == 1 ? par[0] : MODTAB.CONST) : 0.0;
    double* series = SER.XVAL.column(1);

    const auto run = [&](int start, int end) {
        start = std::min(start, nob);
        end = std::min(end, nob);
        MSFILT(1, nser, start, end, end, WEQ, c, series, XVAL_ROWS, resid, filterClears);
    };
    if (OPT.OPTINT(30) == 1 || OPT.OPTINT(143) == 1) {
        run(nstart + 1, nob);
        return;
    }
    const int length = nob / groups;
    int start = nstart + 1;
    for (int g = 1; g <= groups && IRETC == 0; ++g) {
        if (g > 1) start += length;
        const int end = groups == 1 ? nob : start + length - (nstart + 1);
        run(start, end);
    }
}

}  // namespace tamberly

// MSDELM: the stepdown.
#include "engine/model/msdelm.h"

#include <string>

#include "engine/control/trace.h"
#include "engine/data/data_units.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

// Removes count entries of one series' lists from 0-based position first on.
void shiftDown(int first, int count, int total, int* lags, double* coef, double* se) {
    for (int p = first; p + count < total; ++p) {
        lags[p] = lags[p + count];
        coef[p] = coef[p + count];
        if (se != nullptr) se[p] = se[p + count];
    }
}

}  // namespace

// MSDELM: removes a coefficient or a factor of one series.
//   in:  itype, ipoly, ipar, itag, iser, iconst
//   out: kfac, ncof, lags, coef, se of that series
void MSDELM(int itype, int ipoly, int ipar, int* kfac, int itag, double* se, int* ncof, int* lags, double* coef,
            int iser, int iconst) {
    Routine r(taggedName("MSDELM", itag));
    const int factors = kfac[0] + kfac[1];
    if (ipoly < 1 || ipoly > factors || factors > MAXFAC) return;
    int total = 0, first = 0;  // coefficients of the series; 0-based start of factor ipoly
    for (int f = 0; f < factors; ++f) {
        if (f == ipoly - 1) first = total;
        total += ncof[f];
    }
    if (total > MAXCOEF) return;
    const int inFactor = ncof[ipoly - 1];
    const int position = (ipar == 0 ? 1 : ipar) - 1;  // 0-based
    const bool wholeFactor = itype == STEPDOWN_TOTAL || inFactor <= 1;
    if (itype != STEPDOWN_TOTAL && (position < first || position >= first + inFactor)) return;
    if (TRC.LUSNP != 0)
        logLine(" STEPDOWN (NECESSITY TESTING) IN PROGRESS " + std::string(wholeFactor ? "TOTAL" : "PARTIAL") +
                " FACTOR " + std::to_string(ipoly) + " POSITION " + std::to_string(position + 1) + " SERIES " +
                std::to_string(iser) + " CONSTANT " + std::to_string(iconst));

    if (!wholeFactor) {
        shiftDown(position, 1, total, lags, coef, se);
        --ncof[ipoly - 1];
    } else {
        shiftDown(first, inFactor, total, lags, coef, se);
        for (int f = ipoly - 1; f + 1 < factors; ++f) ncof[f] = ncof[f + 1];
        ncof[factors - 1] = 0;
        --kfac[ipoly <= kfac[0] ? 0 : 1];
    }

    // Two lag-1 AR factors of the output series are one AR(2) factor.
    if (iser == SER.NSERIE && kfac[0] == 2 && kfac[1] == 0 && ncof[0] == 1 && ncof[1] == 1 && lags[0] == 1 &&
        lags[1] == 1) {
        kfac[0] = 1;
        ncof[0] = 2;
        ncof[1] = 0;
        lags[0] = 1;
        lags[1] = 2;
        coef[0] = 0.3;
        coef[1] = 0.4;
    }
}

void stepdownSeries(int itype, int i, int ipoly, int ipar, int itag) {
    const auto c = static_cast<std::size_t>(i);
    const int before = coefficientsOf(i);
    MSDELM(itype, ipoly, ipar, MODTAB.NFAC.column(c), itag, MODTAB.COEFSE.column(c), MODTAB.NCOF.column(c),
           MODTAB.LAGS.column(c), MODTAB.COEF.column(c), i, MODTAB.ICONST);
    MODTAB.NPMOD -= before - coefficientsOf(i);
}

}  // namespace tamberly

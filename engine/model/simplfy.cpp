// SIMPLFY: operator simplification.
#include "engine/model/simplfy.h"

#include <algorithm>
#include <cmath>

#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

constexpr int TAG_ENTRY = 51;
constexpr int TAG_STEPDOWN = 55;
constexpr double AGREEMENT = static_cast<double>(0.1f);  // two coefficients agree within this share

std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// SIMPLFY: a difference in place of a two-lag numerator.
//   in:  imode, iser, nref; the current equation, the option NECESSITY
//   out: ipoly, ipar, ichg, itag; the input's factors and differencing
void SIMPLFY(int imode, int iser, int nref, int& ipoly, int& ipar, int& ichg, int& itag) {
    Routine r("SIMP");
    itag = TAG_ENTRY;
    ichg = 0;
    if (iser < 1 || iser >= SER.NSERIE) return;
    if (OPT.OPTINT(opt::NECESSITY) != 1 || MODTAB.NFAC(2, at(SER.NSERIE)) <= nref) return;
    if (imode != SIMPLIFY_NUMERATOR) return;

    const auto c = at(iser);
    if (MODTAB.NFAC(2, c) != 1) return;
    ipoly = MODTAB.NFAC(1, c) + 1;
    if (ipoly > MAXFAC || MODTAB.NCOF(at(ipoly), c) != 2) return;
    ipar = 1;
    for (int f = 1; f < ipoly; ++f) ipar += MODTAB.NCOF(at(f), c);
    if (ipar + 1 > MAXCOEF || MODTAB.LAGS(at(ipar + 1), c) != MODTAB.LAGS(at(ipar), c) + 1) return;
    const double c1 = MODTAB.COEF(at(ipar), c), c2 = MODTAB.COEF(at(ipar + 1), c);
    const double tolerance = AGREEMENT * std::max(std::fabs(c1), std::fabs(c2));
    if (c1 < 0.0 || std::fabs(c1 - c2) > tolerance) return;
    if (MODTAB.NDIF(c) >= MAXDIF) return;

    addDifferencing(iser, 1);
    itag = TAG_STEPDOWN;
    stepdownSeries(STEPDOWN_PARTIAL, iser, ipoly, ipar + 1, itag);
    if (IRETC == RC_OK) ichg = 1;
}

}  // namespace tamberly

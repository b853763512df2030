// differenceOnNewScale, undifferenceOnNewScale.
#include "engine/model/scale_unit_root.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/unit_root.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/stage_access.h"

namespace tamberly {

namespace {

constexpr double kStartingMa = 0.5;

// The mean step of x: the drift of its differences.
double meanStep(const std::vector<double>& x) { return (x.back() - x.front()) / static_cast<double>(x.size() - 1); }

}  // namespace

bool differenceOnNewScale() {
    Routine r("differenceOnNewScale");
    using namespace stage;
    const auto o = static_cast<std::size_t>(output());
    if (SER.NSERIN != 1 || MODTAB.NDIF(o) != 0 || trig(TRIG_NODIF) || std::fabs(MODTAB.XLAM(o) - 1.0) < 1.0e-4)
        return false;
    const int n = SER.NOB;
    std::vector<double> x(SER.ZRAW.data() + (o - 1) * n, SER.ZRAW.data() + o * n);
    double companion = 0.0;
    int mode = 1;
    MSDATR(x.data(), n, MODTAB.XLAM(o), companion, mode);
    if (mode == -1 || !regularUnitRoot(x.data(), n)) return false;
    differenceAll(1);
    // A level with noise about it: the integrated moving average, which
    // forecasts a weighted mean of the recent values. The factors fitted to
    // the undifferenced values would difference the noise over again.
    MODTAB.NFAC(1, o) = 0;
    MODTAB.NFAC(2, o) = 1;
    MODTAB.NCOF(1, o) = 1;
    MODTAB.LAGS(1, o) = 1;
    MODTAB.COEF(1, o) = kStartingMa;
    if (MODTAB.ICONST == 1) MODTAB.CONST = meanStep(x);
    report(" A UNIT ROOT ON THE NEW SCALE: THE SERIES IS DIFFERENCED");
    return true;
}

bool undifferenceOnNewScale() {
    Routine r("undifferenceOnNewScale");
    using namespace stage;
    const auto o = static_cast<std::size_t>(output());
    const double power = MODTAB.XLAM(o);
    if (std::fabs(power - 1.0) < 1.0e-4 || !secondDifferenceGoesOnPower(power)) return false;
    undifferenceAll(1);
    driftRestored(meanStep(outputOnItsPower()));
    report(" NO UNIT ROOT LEFT ON THE NEW SCALE: ONE REGULAR DIFFERENCE FEWER");
    return true;
}

}  // namespace tamberly

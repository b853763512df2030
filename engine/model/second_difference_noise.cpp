// overDifferencedForm, negativeArAsMovingAverage, lagOneMovingAverage.
#include "engine/model/second_difference_noise.h"

#include <cstddef>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

// Recognises an output differenced twice at lag 1 whose noise is white or a short negative AR, and
// replaces that noise by an MA factor at lag 1. lagOneMovingAverage reads the factor back, with
// its standard error once the caller has estimated the model.
constexpr double kWhiteStart = 0.5;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Both counts must be 2: lags {1, 1} pass, while {1, 1, 12} fails on NDIF.
bool twiceRegularlyDifferenced(int o) { return MODTAB.NDIF(at(o)) == 2 && regularDifferences() == 2; }

// The output's noise is white, or one AR factor at lags short of the
// period with every coefficient negative.
bool whiteOrNegativeAr(int o) {
    if (MODTAB.NFAC(2, at(o)) != 0 || MODTAB.NFAC(1, at(o)) > 1) return false;
    if (MODTAB.NFAC(1, at(o)) == 0) return true;
    const int first = firstPositionOf(o, 1);
    for (int k = 0; k < MODTAB.NCOF(1, at(o)); ++k) {
        const int pos = first + k;
        const int lag = MODTAB.LAGS(at(pos), at(o));
        // With period 12, coefficients of -0.4 at lags 1 and 2 pass; a zero coefficient or lag 12
        // fails. A period of 1 sets no limit on the lag.
        if (MODTAB.COEF(at(pos), at(o)) >= 0.0 || (SER.NPER > 1 && lag >= SER.NPER)) return false;
    }
    return true;
}

}  // namespace

bool overDifferencedForm() {
    const int o = SER.NSERIE;
    return twiceRegularlyDifferenced(o) && whiteOrNegativeAr(o);
}

bool negativeArAsMovingAverage(int itag) {
    const int o = SER.NSERIE;
    if (!overDifferencedForm()) return false;
    // 0 stands for no factor to replace, the white noise case.
    return movingAverageInPlaceOf(MODTAB.NFAC(1, at(o)) == 1 ? 1 : 0, 1, kWhiteStart, itag);
}

LagOneMovingAverage lagOneMovingAverage() {
    const int o = SER.NSERIE;
    // MA factors are numbered after the AR ones, so this is the first of them.
    const int f = MODTAB.NFAC(1, at(o)) + 1;
    if (MODTAB.NFAC(2, at(o)) != 1) return {};
    const int pos = firstPositionOf(o, f);
    if (MODTAB.NCOF(at(f), at(o)) != 1 || MODTAB.LAGS(at(pos), at(o)) != 1) return {};
    return {MODTAB.COEF(at(pos), at(o)), MODTAB.COEFSE(at(pos), at(o))};
}

}  // namespace tamberly

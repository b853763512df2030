// shortArOfLevel, levelArAsMovingAverage, levelArAsMixedModel.
#include "engine/model/level_moving_average.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/interventions.h"
#include "engine/model/msdelm.h"
#include "engine/model/noise_factor_edits.h"

namespace tamberly {

namespace {

constexpr int kShortestAr = 2, kLongestAr = 3;
constexpr double kLargestStart = 0.9;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

double coefficient(int pos) { return MODTAB.COEF(at(pos), at(SER.NSERIE)); }

// The constant is the AR's intercept, the mean times 1 - a1 - a2 ..; the
// new form starts at the same mean, times 1 - phi (0 for an MA alone), or
// its estimation starts far off and stops short of the optimum.
void constantForTheNewAr(double phi) {
    if (MODTAB.ICONST != 1) return;
    double sum = 0.0;
    for (int k = 1; k <= MODTAB.NCOF(1, at(SER.NSERIE)); ++k) sum += coefficient(k);
    if (sum < 1.0) MODTAB.CONST *= (1.0 - phi) / (1.0 - sum);
}

bool onlyInterventionInputs() {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (interventionKindLetter(SER.SERNAM(at(i))) == 0) return false;
    return true;
}

// The output's AR factor becomes an MA(1) starting at theta, beside an
// AR(1) starting at phi when there is one; false, with the model as it
// was, when the MA cannot be added.
bool shortArReplaced(std::optional<double> phi, double theta, int itag) {
    const int o = SER.NSERIE;
    const SeriesFactors before(o);
    const double constant = MODTAB.CONST;
    constantForTheNewAr(phi.value_or(0.0));
    if (phi) {
        for (int pos = MODTAB.NCOF(1, at(o)); pos > 1; --pos) stepdownSeries(STEPDOWN_PARTIAL, o, 1, pos, itag);
        MODTAB.COEF(1, at(o)) = *phi;
    } else {
        stepdownSeries(STEPDOWN_TOTAL, o, 1, 0, itag);
    }
    if (movingAverageInPlaceOf(0, 1, theta, itag)) return true;
    before.restore();
    MODTAB.CONST = constant;
    return false;
}

}  // namespace

int shortArOfLevel() {
    const int o = SER.NSERIE;
    if (MODTAB.NDIF(at(o)) != 0 || MODTAB.NFAC(1, at(o)) != 1 || MODTAB.NFAC(2, at(o)) != 0) return 0;
    const int p = MODTAB.NCOF(1, at(o));
    if (p < kShortestAr || p > kLongestAr || (SER.NPER > 1 && p >= SER.NPER) || !onlyInterventionInputs()) return 0;
    for (int k = 1; k <= p; ++k)
        if (MODTAB.LAGS(at(k), at(o)) != k) return 0;
    return p;
}

bool levelArAsMovingAverage(int itag) {
    if (shortArOfLevel() == 0) return false;
    return shortArReplaced(std::nullopt, std::clamp(-coefficient(1), -kLargestStart, kLargestStart), itag);
}

bool levelArAsMixedModel(int itag) {
    if (shortArOfLevel() == 0 || coefficient(1) == 0.0) return false;
    const double theta = std::clamp(coefficient(2) / coefficient(1), -kLargestStart, kLargestStart);
    return shortArReplaced(std::clamp(coefficient(1) + theta, -kLargestStart, kLargestStart), theta, itag);
}

}  // namespace tamberly

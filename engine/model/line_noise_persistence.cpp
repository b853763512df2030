/*
 * Gives the output's white noise a lag-1 AR term and later judges its estimate. The caller
 * estimates the model between the two steps, which share only the global model and series tables.
 */
#include "engine/model/line_noise_persistence.h"

#include <cstddef>

#include "engine/data/series_table.h"
#include "engine/forecast/persistence_bias.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/parameter_budget.h"
#include "engine/model/stage_access.h"

namespace tamberly {

namespace {

constexpr double kStart = 0.3;

std::size_t output() { return static_cast<std::size_t>(SER.NSERIE); }

}  // namespace

bool linePersistenceFits() {
    const auto o = output();
    if (MODTAB.NDIF(o) != 0 || MODTAB.NFAC(1, o) != 0 || MODTAB.NFAC(2, o) != 0) return false;
    return stage::anyInput("TIME") || stage::anyInput("FIXED_EFF");
}

bool linePersistenceAdded(int itag) {
    if (!linePersistenceFits()) return false;
    if (stage::parameters(961) >= parameterBudget()) return false;
    return autoregressionAdded(1, kStart, itag) != 0;
}

bool linePersistenceSupported(double crit) {
    const auto o = output();
    // Position 1 holds the AR coefficient because the output had no noise factor before this one
    // was added.
    const double phi = MODTAB.COEF(1, o), se = MODTAB.COEFSE(1, o);
    // The negated comparisons also turn away NaN estimates.
    if (!(phi > 0.0) || !(phi < 1.0) || !(se > 0.0)) return false;
    return unbiasedPersistence(phi, MLP.NRES, MODTAB.ICONST == 1, trendInput()) >= crit * se;
}

}  // namespace tamberly

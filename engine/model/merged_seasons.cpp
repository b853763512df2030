// closestSeasons, seasonsMerged.
#include "engine/model/merged_seasons.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/data/deterministic_inputs.h"
#include "engine/data/fixed_effects.h"
#include "engine/data/series_table.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/model_table.h"
#include "engine/identify/parameter_covariance.h"
#include "engine/model/delse.h"
#include "engine/model/interventions.h"

namespace tamberly {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The season k (0..s-1, the rows t with t mod s = k) of input i's dummy;
// -1 for any other input.
int seasonOf(int i, int s) {
    const std::string name = text::trimRight(SER.SERNAM(at(i)));
    for (int k = 0; k < s; ++k)
        if (name == fixedEffectName(1, k, s)) return k;
    return -1;
}

bool singleCoefficient(int i) {
    return MODTAB.NFAC(1, at(i)) + MODTAB.NFAC(2, at(i)) == 1 && seriesCoefficients(i) == 1 &&
           MODTAB.LAGS(1, at(i)) == 0;
}

// The dummies' series by season (0 for the season without one); empty
// unless exactly one season lacks a dummy.
std::vector<int> dummiesBySeason(int s) {
    // Beside a second level the first level's dummies mark blocks of rows.
    if (tableRuleContext().innerPeriod != 0) return {};
    std::vector<int> series(at(s), 0);
    int count = 0;
    for (int i = 1; i < SER.NSERIE; ++i) {
        const int k = seasonOf(i, s);
        if (k < 0) continue;
        if (series[at(k)] != 0 || !singleCoefficient(i)) return {};
        series[at(k)] = i;
        ++count;
    }
    return count == s - 1 ? series : std::vector<int>{};
}

}  // namespace

SeasonPair closestSeasons() {
    const int s = SER.NPER, o = SER.NSERIE;
    if (s < 3 || MODTAB.NDIF(at(o)) != 0 || MODTAB.ICONST != 1) return {};
    const std::vector<int> series = dummiesBySeason(s);
    const std::vector<double> cov = modelCovariance();
    if (series.empty() || cov.empty()) return {};
    const std::size_t np = modelParameters().size();
    const auto v = [&](int a, int b) {
        return cov[at(parameterPosition(a, 1) - 1) + at(parameterPosition(b, 1) - 1) * np];
    };
    SeasonPair best;
    for (int a : series) {
        for (int b : series) {
            if (a == 0 || b <= a) continue;
            const double var = v(a, a) + v(b, b) - 2.0 * v(a, b);
            if (!(var > 0.0)) continue;
            const double t = std::fabs(MODTAB.COEF(1, at(a)) - MODTAB.COEF(1, at(b))) / std::sqrt(var);
            if (best.first == 0 || t < best.t) best = {a, b, t};
        }
    }
    return best;
}

bool seasonsMerged(const SeasonPair& pair, int itag) {
    const int s = SER.NPER;
    const std::vector<int> series = dummiesBySeason(s);
    if (series.empty()) return false;
    int lacking = 0;
    while (series[at(lacking)] != 0) ++lacking;
    // The merged seasons take the constant at their mean effect; every other
    // season's effect is measured from it.
    const double shared = 0.5 * (MODTAB.COEF(1, at(pair.first)) + MODTAB.COEF(1, at(pair.second)));
    const int before = SER.NSERIE;
    DELSE(pair.second, nullptr, 0, itag);
    if (SER.NSERIE == before) return false;
    DELSE(pair.first, nullptr, 0, itag);
    if (SER.NSERIE != before - 2) return true;
    MODTAB.CONST += shared;
    for (int i = 1; i < SER.NSERIE; ++i)
        if (seasonOf(i, s) >= 0) MODTAB.COEF(1, at(i)) -= shared;
    // A seasonal pulse from the season's first row is its dummy.
    BDDDET(itag, lacking > 0 ? lacking : s, -shared, INT_SEASONAL_PULSE);
    SER.SERNAM(at(SER.NSERIE - 1)) = text::fixed(fixedEffectName(1, lacking, s), NAME_LENGTH);
    return true;
}

}  // namespace tamberly

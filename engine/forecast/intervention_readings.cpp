/*
 * Collects an equation's detected interventions as weights by period, then works out how far
 * forecasts and limits move when the last one is read as the other kind.
 */
#include "engine/forecast/intervention_readings.h"

#include <algorithm>
#include <string>

#include "engine/data/series_table.h"

namespace tamberly {

std::vector<double> interventionWeights(const WorkingEquation& eq, int n, const char* kind) {
    std::vector<double> weight(static_cast<std::size_t>(SER.NOB) + 1, 0.0);
    for (int k = 1; k < n; ++k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        // Needs the prefix and five digits, checked before stoi could throw: I~P00012 sets
        // weight[12]. A later input with the same period overwrites the earlier one.
        if (name.rfind(kind, 0) != 0 || name.size() < 8) continue;
        const std::string digits = name.substr(3, 5);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        const int t = std::stoi(digits);
        if (t >= 1 && t <= SER.NOB) weight[static_cast<std::size_t>(t)] = eq.EQPOLY(1, static_cast<std::size_t>(k));
    }
    return weight;
}

double otherReading(const std::vector<double>& pulse, const std::vector<double>& shift, int origin) {
    const auto at = [origin](const std::vector<double>& weight) {
        const auto t = static_cast<std::size_t>(origin);
        return origin >= 0 && t < weight.size() ? weight[t] : 0.0;
    };
    return at(pulse) - at(shift);
}

double otherReading(const WorkingEquation& eq, int n, int origin) {
    return otherReading(interventionWeights(eq, n, "I~P"), interventionWeights(eq, n, "I~L"), origin);
}

// With other 3, chosenReach 2 and otherReach 2.5, low is min(0, 2.5) = 0 and upp is max(0, 3.5) =
// 3.5.
ReadingsUnion bothReadings(double other, double chosenReach, double otherReach) {
    return {std::min(0.0, other - otherReach + chosenReach), std::max(0.0, other + otherReach - chosenReach)};
}

}  // namespace tamberly

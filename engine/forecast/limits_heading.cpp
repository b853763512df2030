/*
 * Words the heading of the forecast table from a LimitsKind value, and separately measures whether
 * simulated limits differ from the psi-weight ones. limitsHeading makes no comparison itself: it
 * trusts the simulationDeparts field handed to it. A transformed output is settled first and
 * returns early, so the simulation and spread lines appear only when the power is 1.
 */
#include "engine/forecast/limits_heading.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/control/options.h"
#include "engine/core/format.h"

namespace tamberly {

namespace {

// Simulated limits within this share of the band's half-width of the psi
// weights' are theirs: what is left is the rounding of the quantiles.
constexpr double kSameLimits = 1e-4;

}  // namespace

std::vector<std::string> limitsHeading(const LimitsKind& limits) {
    std::vector<std::string> lines;
    if (std::fabs(limits.power - 1.0) > 1e-6) {
        // Powers within 1e-4 of zero are called logs; 0.5 instead prints its own value after Y**.
        const bool logs = std::fabs(limits.power) < 1e-4;
        lines.push_back(" NOSIM LIMITS ARE BASED ON MODEL PSI WGTS & ERROR VARIANCE " +
                        (logs ? std::string("IN LOGS") : "ON THE SCALE OF Y**" + fmt::write("(F5.2)", {limits.power})));
        lines.emplace_back(" THEY ARE TRANSFORMED BACK WITH THE FORECAST, SO THEY ARE NOT SYMMETRIC ABOUT IT");
        return lines;
    }
    if (limits.simulated && limits.simulationDeparts) {
        lines.emplace_back(" SIMCAST LIMITS ARE PERCENTILES OF SIMULATED FUTURE PATHS OF THE MODEL SHOCKS");
    } else {
        lines.emplace_back(" SYMMETRIC NOSIM LIMITS ARE BASED ON MODEL PSI WGTS & ERROR VARIANCE ");
        if (limits.simulated) lines.emplace_back(" THE SIMULATED FUTURE PATHS GIVE THE SAME LIMITS");
    }
    // Exact comparison works because 0.5 and 1.0 have exact binary forms; other powers, 0
    // included, add no line.
    if (limits.spreadPower == 0.5)
        lines.emplace_back(" THE SHOCKS' STAND DEV GROWS AS THE SQUARE ROOT OF THE FORECAST LEVEL");
    else if (limits.spreadPower == 1.0)
        lines.emplace_back(" THE SHOCKS' STAND DEV GROWS IN PROPORTION TO THE FORECAST LEVEL");
    return lines;
}

bool simulationDeparts(const std::vector<double>& simLow, const std::vector<double>& simUpp, const double* low,
                       const double* upp, int nf) {
    // The simulated limits come with the positive-value and integer options
    // taken already.
    const bool positive = OPT.OPTINT(opt::POSITIVE_FORECASTS) == 1;
    const double rounding = OPT.OPTINT(opt::INTEGER_FORECASTS) == 1 ? 0.5 : 0.0;
    const auto n = std::min({static_cast<std::size_t>(std::max(nf, 0)), simLow.size(), simUpp.size()});
    for (std::size_t h = 0; h < n; ++h) {
        // Limits of 90 and 110 have half-width 10, so the tolerance is 0.001; whole-number
        // forecasts raise it to 0.5.
        const double same = std::max(kSameLimits * 0.5 * std::fabs(upp[h] - low[h]), rounding);
        const auto departs = [&](double simulated, double psi) {
            // The psi limit is floored at zero here because the simulated one already was;
            // otherwise a lower limit of -3 against 0 would count as a departure.
            return std::fabs(simulated - (positive ? std::max(psi, 0.0) : psi)) > same;
        };
        if (departs(simLow[h], low[h]) || departs(simUpp[h], upp[h])) return true;
    }
    return false;
}

}  // namespace tamberly

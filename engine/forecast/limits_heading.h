// The heading of the output's forecast table: what its limits are.
#pragma once

#include <string>
#include <vector>

namespace tamberly {

struct LimitsKind {
    double power = 1.0;              // the output's power transform (0: logarithms)
    bool simulated = false;          // simulated limits stand in the table
    bool simulationDeparts = false;  // and they are not the psi weights' own
    double spreadPower = 0.0;        // the shocks' spread grows as the level to this power (0: constant)
};

// The heading lines of the table.
std::vector<std::string> limitsHeading(const LimitsKind& limits);

// Whether the simulated limits simLow/simUpp of leads 1..nf depart from
// the psi-weight limits low/upp by more than rounding: paths of normal
// shocks with no future events give the psi weights' limits.
bool simulationDeparts(const std::vector<double>& simLow, const std::vector<double>& simUpp, const double* low,
                       const double* upp, int nf);

}  // namespace tamberly

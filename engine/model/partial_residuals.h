// Partial-residual plots (mode 7 of BJMAIN2): for each input, the model's
// residuals with that input's own contribution added back, drawn as a line
// plot when YESPLOT.ZMT asks for plots.
//
// Routines: partialResidualPlots, partialResiduals.
#pragma once

#include <vector>

namespace tamberly {

// Residuals 1..NOB plus input k's contribution: an intervention's effect
// from its event observation on (by its kind), or for an ordinary input
// its transfer function's response weights applied to its values.
std::vector<double> partialResiduals(int k);

// Every input's plot to LUOUT, under YESPLOT.ZMT only.
void partialResidualPlots();

}  // namespace tamberly

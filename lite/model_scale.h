// The output's two scales: its own, on which the caller hands over its
// observations and receives the forecasts, and the model's power scale, on
// which the light model's terms and baseline are written.
#pragma once

namespace vxlite {

// v on the model's scale: ln v for lambda near 0, v^lambda otherwise. False,
// v unchanged, when the transform cannot take v (0 or below).
bool toModelScale(double& v, double lambda);

// v back on the output's scale: the exponential for a log model, the inverse
// power for any other transform (a value the power cannot take becomes 0).
void toOutputScale(double& v, double lambda);

}  // namespace vxlite

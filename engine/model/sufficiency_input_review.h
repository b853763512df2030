// The sufficiency stage's review of the inputs: numerator lags added to a
// transfer function where the residuals still correlate with the
// pre-whitened input.
//
// Routine: reviewInputs.
#pragma once

namespace tamberly {

constexpr int MAX_REVIEWED_SERIES = 75;  // beyond this the review asks for a new identification

// On the cross correlations the stage left in DCS. ichk the verdict word
// (2 when a lag was added and the switch is on); noiseChanged 1 when the
// noise review changed the model, for the closing report. IRETC tells a
// failure of a callee.
void reviewInputs(int& ichk, int noiseChanged);

}  // namespace tamberly

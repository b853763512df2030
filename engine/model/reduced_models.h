// Reduced-model comparisons of the final model.
//
// Routines: MINUS, LIMIT.
#pragma once

#include <string>

namespace tamberly {

// How much worse the final model fits without its detected interventions
// (imode 1), without its noise structure (2) or without both (3): the
// reduced model is estimated and reported on the current report unit, its
// residuals go to <stem>.EEE, and the change in the residual mean square is
// printed. Afterwards the model table holds the reduced equation and the
// data set lacks the deleted series; the full model's mean square,
// R-squared and residual column are put back. IRETC 21 on a stop request;
// codes of the estimation other than 2196 stay.
void MINUS(int imode);

// With BREAK.ZMT: keeps at most the number of detected intervention series
// that LIMIT.ZMT gives (those nearest the output), deletes the others and
// reports the fit of the remaining model, whose equation and data set are
// saved. IRETC 21 on a stop request.
void LIMIT();

// The line of the comparison: the change of the mean square in percent.
std::string mseEffectLine(double fullMse, double reducedMse, int imode);

}  // namespace tamberly

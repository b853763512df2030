// The pulse candidates handed to the pulse re-examination (BJMAIN5): the
// standardized residuals of the current fit and the periods beyond a
// threshold.
//
// Routine: fillPulseCandidates.
#pragma once

namespace tamberly {

// Clears PCT, then for t from the first usable residual to NOB: z(t) =
// |e(t)| / sigma (0 when |e(t)| <= 1e-6), period(t) = t, and t a candidate
// when z(t) > interventionCritical() (aid.h). sigma is the residuals'
// searchScale (intervention_windows.h), the pulses held counting as
// absorbed residuals. A period that an input "I~P" already holds gets no
// z-value; with flagHeld it still counts as a candidate. Returns the number of
// candidates; 0 when the residuals' variance is at most floor.
int fillPulseCandidates(bool flagHeld, double floor);

}  // namespace tamberly

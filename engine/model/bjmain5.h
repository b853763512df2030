// Re-examination of pulse interventions from the residuals of a model with
// a white-noise noise part: pulses at the largest standardized residuals
// are added one at a time and re-estimated, pulses that cannot be estimated
// are removed, and the necessity check removes what is not significant.
//
// Routine: BJMAIN5.
#pragma once

namespace tamberly {

// mode 1 the pulse augmentation, any other value the final pulse test
// (announced with "(A)" and "(B)"). changed out: 1 when the last
// coefficient examined could not be estimated and was removed.
void BJMAIN5(int mode, int& changed);

}  // namespace tamberly

// BJMAIN4: the Chow test for the constancy of the model's parameters.
//
// The current model form is fitted separately before and after each
// candidate break point; the two regimes' error sums of squares against the
// global one give an F test. The most recent significant break is chosen;
// the safe slot then holds the data from the break on. TESTCON.TXT keeps one
// record per evaluated point, DOPARCON.TXT the trial estimations.
#pragma once

namespace tamberly {

// nres the usable residuals of the accepted fit (updated by every fit);
// ioff out, the offset of the regime last fitted; nmin the smallest and
// nlast the largest candidate break index; ngap unused.
// Out: MLP.IOBSBEG (the break observation, 1 without a break; unchanged when
// the test does not run); the state of the safe slot (restored without a
// break, the truncated data set with one). IRETC from the power transform.
void BJMAIN4(int& nres, int& ioff, int nmin, int nlast, int ngap);

}  // namespace tamberly

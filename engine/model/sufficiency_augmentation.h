// The second half of the sufficiency stage: whether the residuals still
// carry autocorrelation the noise model should absorb, the missing ARMA
// structure proposed by the form search and added to the model, the
// report of the noise review, and the review of the inputs.
//
// Routine: augmentModel.
#pragma once

namespace tamberly {

// On the residuals resid(1..nres) of a model of nparm parameters, with the
// statistics and slices the stage left in DCS. ichk the verdict word (the
// call returns at once when it is already non-zero). IRETC tells a
// failure of a callee.
void augmentModel(int& ichk, const double* resid, int nres, int nparm);

}  // namespace tamberly

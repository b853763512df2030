// The pre-whitening pass: before a run with stochastic inputs, every input
// gets its own univariate model (the modelling pass of input_models_pass.h),
// which the transfer-function stage filters it with. The old pre-whitening
// files are deleted first; the run's options stand as they were afterwards.
//
// Routine: PREDOIT. Its report goes to PREFILT.TXT (unit 14), kept only
// while snooping or after a stop request.
#pragma once

namespace tamberly {

// itag (two digits) goes into characters 7-8 of the routine name; ictl is
// handed to the modelling pass. IRETC 21 after a stop request.
void PREDOIT(int itag, int ictl = 0);

}  // namespace tamberly

// The constancy stage of the model-building loop: the accepted model's
// parameters are tested for a break (BJMAIN4); a break trims the data set
// for good to the most recent regime and model building starts again.
//
// Routine: constancyStage.
#pragma once

namespace tamberly {

constexpr int CONSTANCY_GO_ON = 0;     // no break (or no test): on to the variance stage
constexpr int CONSTANCY_NEW_PASS = 1;  // the data set was trimmed: a new pass
constexpr int CONSTANCY_FINAL = 2;     // an estimation ended the checks: the final stage

// MLP.NOBCT and MLP.IOBSBEG tell what was kept. result one of the codes
// above; IRETC as the estimation or the file routines left it.
void constancyStage(int& result);

}  // namespace tamberly

// The variance stage and the final checks of the model-building loop: the
// variance-change and Box-Cox tests (BJMAIN2 mode 6) when they may run, one
// more cycle of estimation and checks, the fallback to a univariate model
// when the inputs explain nothing, the final pulse test, and the last
// adjustments before the final stage.
//
// Routine: varianceStage.
#pragma once

namespace tamberly {

// IRETC: 21 on a stop request, or what a stage left; estimation code 2196
// is cleared and the next step follows.
void varianceStage();

}  // namespace tamberly

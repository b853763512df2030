// BJMAIN2: the sub-stages of the model-building loop behind one entry:
// mode 1 (and any mode not named here) the dependent-series report at the
// start of a pass, 6 the variance-test stage, 7 the partial-residual plots,
// 10 the final stage with the hand-over to forecasting.
//
// Routines: BJMAIN2, varianceTestStage.
#pragma once

namespace tamberly {

// lu1, lu2 the pass's two file units (mode 10); iextra kept, without effect.
// Nothing at all under UCM.ZMT. IRETC as the sub-stage left it.
void BJMAIN2(int lu1, int lu2, int mode, int& iextra);

// Mode 6: the Box-Cox test, then, when it leaves the output untransformed
// and the series has values enough (VCH.IPOWONLY 0), the variance-change
// test; a change switches the model to weighted estimation (VCH.IGLS 1) and
// re-estimates it, with the detection run again on the weighted model when
// it had run without interventions.
void varianceTestStage();

}  // namespace tamberly

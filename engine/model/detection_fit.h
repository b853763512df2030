// Estimation and parameter count of the detection and pruning stages, which
// re-estimate the current equation after every change as the model-building
// loop does: the loop's words follow the fit and its test hook runs.
//
// Routines: loopFit, refitAfterEdit, detectionFit, detectionParameterCount.
#pragma once

namespace tamberly {

// Estimates the current equation (BJESET with call site tag, MBS.ISTEP =
// stepCode) when ENABLE MODEL ESTIMATION is on: MODTAB.NPMOD, MLP.NRES and
// MLP.RSQ follow the fit, MLP.NEST advances, then MLP.afterEstimation runs.
// IRETC as the estimation left it.
void loopFit(int tag, int stepCode);

// The fit after an edit of the model: loopFit(tag, tag), with the
// estimation's stop (RC_STOP_ESTIMATING) cleared as a sound end. False when
// the estimation left another code (IRETC kept).
bool refitAfterEdit(int tag);

// The fits of the detection and pruning stages: loopFit with step code 0.
void detectionFit(int tag);

// NPAZ into MODTAB.NPMOD; returns the count.
int detectionParameterCount(int itag);

}  // namespace tamberly

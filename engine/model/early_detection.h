// The calls of the intervention detection from the model-building loop,
// each with the budget of variables it may add, the causal pre-pass with
// the lag and lead extensions of event inputs, and the pulse augmentation
// that proposes pulses at large residuals to the pulse re-examination.
//
// Routines: earlyDetection, causalPrePass, eventLagExtension,
// eventLeadExtension, pulseAugmentation.
#pragma once

namespace tamberly {

// Detection in mode 3 (the raw univariate series), 4 (a causal model after
// its first estimation), 5 (the checking loop), 6 (after a trim) or 7 (the
// variance stage) with that mode's budget in MLP.NVMAX; ichk the verdict
// (2 after a detection, 0 when the budget leaves nothing to detect).
// IDETDN 1 afterwards, NECESSITY as it was. IRETC as the detection left it.
void earlyDetection(int mode, int& ichk);

// The causal pre-pass of a given causal model: estimation, rule B1, the
// event-input extensions, detection in mode 1 and rules B2-B4. final out:
// true when an estimation ended the checks. IRETC as the stages left it.
void causalPrePass(bool& final);

// One more lag for each event input whose event is followed by a residual
// beyond 2 sigma; true when an input grew.
bool eventLagExtension();

// One more lead for each event input whose event is preceded by a residual
// beyond 3 sigma: its values (and future rows) move one period earlier and
// its lead count rises; true when an input changed.
bool eventLeadExtension();

// Once per call: pulses at residuals beyond 0.8 sigma of a white-noise
// output model, examined by BJMAIN5 (mode 1). changed out: 1 when the
// parameter count changed. Blocked under the conditions of the trigger
// files, the run kind and the budget.
void pulseAugmentation(int& changed);

}  // namespace tamberly

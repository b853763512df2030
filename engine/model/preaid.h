// The call site of intervention detection in the model-building loop:
// removes inputs that cannot be estimated, runs the detection stage,
// re-estimates, then removes what the new fit shows redundant or not
// significant (the numbered " (Pn>DELETING " rules), keeping a snapshot of
// the model in STARTMOD.999.
//
// Routine: PREAID.
#pragma once

namespace tamberly {

// mode: the caller's detection mode (trace only); kind: 1 full detection,
// 2 reduced detection (the stage may set it to 1). IRETC on return: 0, 21
// for a stop request, or what an estimation left.
void PREAID(int mode, int& kind);

}  // namespace tamberly

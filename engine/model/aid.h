// The intervention detection stage of the model-building loop: the full
// detection on the residuals of the current model (BJAID) or the reduced
// detection on the raw series with a constant-only noise model (DETAID),
// each searching with BBFOUT and adding what it accepts with ADDDET.
//
// Routines: AID, BJAID, DETAID, PRTAID.
#pragma once

namespace tamberly {

// Runs one detection: kind 1 the full detection, any other value the
// reduced one. verdict out: 2 the caller re-estimates, 0 nothing to do.
// callNo labels trace lines only. IRETC: 0, 55 or 65 when the work spaces
// are too small, or what an expansion or fit left.
void AID(int kind, int& verdict, int callNo);

}  // namespace tamberly

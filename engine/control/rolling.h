// The rolling-horizon review: MAKESCA writes one problem-set file per
// forecast origin (ROLL0001.SCA, ...), and the entry runs one pass per step
// file, keeping each step's results under the step's name.
#pragma once

#include "engine/control/entry.h"

namespace tamberly {

struct RollingArea {
    int NRSTEP = 1;  // observations between two origins
    int NROLL0 = 0;  // step files written
};
extern RollingArea ROL;

// w is the window length from FINDWIND.ZMT (0 when there is none). Sets no
// return code; a refusal only switches ROLLING.ZMT off, with the reason in
// the run log. Works on the first pass of a call only (beside the one-origin
// set-up of RETAINED.ZMT with CURRENT.INP).
void MAKESCA(int w);

// The origins a request allows: at most ceil((nob - nf) / step), so the
// last step file keeps an observation, and nob - nf - 2.
int rollingOrigins(int requested, int step, int nob, int nf);

// The first step, right after the set-up: ROLL0001.SCA becomes the array
// file of the next pass.
void startRollingSteps();

// The end of a step's pass: its results copied under the step's name and
// the next step file put in place. False when the last step has ended: the
// final message and status are then in args (the call returns at once).
bool nextRollingStep(const EntryArgs& args);

}  // namespace tamberly

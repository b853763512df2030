// GOLOG: the Box-Cox test of the output series (diagnostic check #6). The
// estimation stage estimates the current model under each power of a small
// table and keeps the best as the output's power; the verdict is reported.
#pragma once

namespace tamberly {

// Runs when DISCRETE CHANGE TEST FOR VARIANCE is on. Floors the output's
// values at 1e-6, refuses a mean above 600, sets the lambda table (1 and 0,
// or the first k of 1, 0.5, 0, -0.5, -1 from BOX-COX.ZMT), estimates (call
// site 81, weighted when VCH.IGLS is 1) and writes the verdict to LUOUT.
// A power of 1 sets the lambda count to 0. IRETC as the estimation left it.
void GOLOG();

}  // namespace tamberly

// Services of model building that the estimation stage calls.
//
// Routines: STAGE; DELSE (delse.h).
#pragma once

#include "engine/model/delse.h"

namespace tamberly {

// Records n as the current stage (ISTAGE: 1 run start, 2 estimation, 3
// intervention detection, 4 diagnostic checking), which the details report's
// next section heading shows, and keeps the marker STAGEn.123 of stages 1-4
// in the run folder for the progress windows, one at a time.
void STAGE(int n);

// Deletes the marker STAGE left in the run folder.
void removeStageMarker();

}  // namespace tamberly

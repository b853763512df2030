// Services of model building that the estimation stage calls. Model
// building itself comes later; these keep its contracts in the meantime.
//
// Routines: STAGE; DELSE (delse.h).
#pragma once

#include "engine/model/delse.h"

namespace tamberly {

// Records n as the current stage number (2 = estimation) for the progress
// display.
void STAGE(int n);

}  // namespace tamberly

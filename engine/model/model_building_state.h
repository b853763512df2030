// Shared items of model building, checking and interventions that the run
// control, data and identification stages read or set.
//
// Every field holds its run-start value as its default; the run
// initialisation restores them all at once (resetModelBuildingState), so a
// field added here starts every call from its default.
#pragma once

#include "engine/core/array1.h"
#include "engine/data/series_table.h"

namespace tamberly {

constexpr int WORK_FILE_UNITS = 10;  // unit holders of the work files of the later stages

struct ModelBuildingState {
    Vec1<double> OBSMUL = Vec1<double>(MAX_OBS, 1.0);  // observation factors of model building, 1.0 unless it changes them
    int MAXLAG = 12;   // maximum lag of transfer-function identification and model building
    int MAXITR = 20;   // limit on the passes of the model-building loop; model building may lower it to 5
    int ISTAGE = 1;    // stage number of the next section heading of the details report
    int markerStage = 0;  // the stage whose marker STAGEn.123 the run folder holds; 0 for none
    int IHARD = 0;     // 1 while the hard-wired customer model is in force
    int ISTEP = 0;     // step code of model building, set before each estimation
    int NROLL0 = 0;    // rolling-horizon origins built by the rolling set-up
    int MPASSF = 0;    // flag of the modelling passes; the option defaults set it to 0
    int IMBSW1 = 0;    // model-building pass switch: while set, no forecast files, light model or autocorrelation table
    int IMBSW2 = 0;    // set while the input-series baseline passes model an input series; acts as IMBSW1
    int IPULSB = 0;    // pulses the pulse re-examination estimates one at a time (later ones together); kept between its calls
    int searchCandidates = 0;  // the candidates the last detection call's search scored in one iteration, every kind together
    Array1<int, WORK_FILE_UNITS> LUWORK;  // units of the ten work files of the later stages until a pool unit replaces them

    ModelBuildingState();
};

extern ModelBuildingState MBS;

// Every field back to its run-start value.
void resetModelBuildingState();

}  // namespace tamberly

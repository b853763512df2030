// The final stage of a model-building pass: the final model's statistics
// and model file, its fitted values, and the hand-over to forecasting.
//
// Routine: finalStage (mode 10 of the sub-stage dispatcher BJMAIN2).
#pragma once

#include "engine/core/array1.h"
#include "engine/data/series_table.h"

namespace tamberly {

struct FinalStageArea {
    Vec1<double> FITV = Vec1<double>(MAX_OBS, 0.0);  // fitted values of the final model, observation minus residual
    double RACF1 = 0;       // lag-1 autocorrelation of the final residuals
    double RACF1T = 0;      // its ratio to its standard error, 0 when that is not above 1e-6
    int firstFitted = 0;    // IFIRST as the result hand-back reads it
};

extern FinalStageArea FNS;

// lu1, lu2: units of the pass's data and forecast files. isuff: SUFFICIENCY
// (STOCHASTIC STRUCTURE) as the loop found it. Out: iflag 1 when
// RECOVER.TXT exists (RESID then holds its values), else 0; the statistics
// block, PASS2MOD.123, FITV, the forecasts (BJMAINF) or NF 0; IRETC 21 when
// the model has more usable residuals than observations, or BJMAINF's code.
void finalStage(int lu1, int lu2, int isuff, int& iflag);

}  // namespace tamberly

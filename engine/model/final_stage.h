// The final stage of a model-building pass: the final model with its
// statistics and residual checks, its model file and fitted values, the
// hand-over to forecasting, and the end-of-model reports.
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
    int adjustedWritten = 0;  // 1 once this stage wrote the outlier-adjusted series in this run
    int reducedModelN = 0;  // n of the last MINUS.ZMT step (0: none ran)
};

extern FinalStageArea FNS;

// The run's start: nothing of an earlier run's final stage carries over.
void resetFinalStage();

// lu1, lu2: units of the pass's data and forecast files. isuff: SUFFICIENCY
// (STOCHASTIC STRUCTURE) as the loop found it. Out: iflag 1 when
// RECOVER.TXT exists (RESID then holds its values), else 0; the statistics
// block, the final model print, the residual checks and plots, the model
// file, FITV, the forecasts (BJMAINF) or NF 0; IRETC RC_RESIDUAL_COUNT when
// the model has more usable residuals than observations, or BJMAINF's code.
// The MINUS.ZMT step leaves the model and the data set as it found them.
void finalStage(int lu1, int lu2, int isuff, int& iflag);

}  // namespace tamberly

// Words of the final model and of the forecasting stage that the result
// hand-back returns to the caller. The model-building, estimation and
// forecasting stages set them; the run set-up clears them.
#pragma once

#include "engine/core/array1.h"
#include "engine/data/series_table.h"

namespace tamberly {

constexpr int SIM_PERIODS = MAX_FORECASTS + 1;  // entries of the simulated-peak tables

struct FinalModelArea {
    double RSQEQ = 0;                    // R-squared of the final model, as the fit measures left it
    double residualMeanSquare = 0;       // residual mean square of the final model
    double residualSumOfSquares = 0;     // residual sum of squares of the final model
    int residualDF = 0;                  // residuals less parameters and the estimation's further deductions; 0 when below 1
    int firstFitted = 0;                 // first observation with a fitted value; 0 or below when not set
    double pooledVariance = 0;           // pooled-variance word; the run set-up and the estimation across groups set it to 0
    int countWord = 0;                   // count word of the run set-up (0), handed back as statistics element 12
    int NDROP = 0;                       // leading observations the model stage dropped
    int INTDEM = 0;                      // 1 when the forecast was made by the intermittent-demand method
    int NOBSAV = 0;                      // number of observations the entry kept aside
    Array1<int, MAX_SERIES> ISHIFT;      // lead of each input found by the lead evaluation, 0 for none
    Array1<double, SIM_PERIODS> simLow;  // lowest simulated value of each forecast period
    Array1<double, SIM_PERIODS> simHigh; // highest simulated value of each forecast period
};

extern FinalModelArea FIN;

}  // namespace tamberly

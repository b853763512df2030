// BJMAINF: the forecasting driver of one series with a final model. Lays
// out the forecasting stage's work areas in the real work space, runs the
// stage, exports the light model and has the forecast files written.
#pragma once

namespace tamberly {

// Offsets (0-based, in RWS) and sizes of the stage's seven work areas.
struct ForecastWorkAreas {
    long start[7] = {};
    long end = 0;  // one past area 7
};

// The layout for nseries series and nf forecasts.
ForecastWorkAreas forecastWorkAreas(int nseries, int nf);

// Forecasts the output series.
//   iuret  unit of the retained-values data set
//   iupro  unit of the forecast work file VX50PRO.123
// IRETC 57 when the work areas and the retained values do not fit the real
// work space (nothing forecast); codes of the stage and of LITE pass through.
void BJMAINF(int iuret, int iupro);

}  // namespace tamberly

// BJMAINF: the forecasting driver of one series with a final model. Lays
// out the forecasting stage's work areas in the real work space, runs the
// stage, exports the light model and has the forecast files written.
#pragma once

#include <vector>

#include "engine/data/series_table.h"

namespace tamberly {

// Words of the forecasting run that the driver sets and later stages read.
struct ForecastDriverArea {
    int NSERF = 0;    // series count at the start of forecasting (the simulated limits)
    int INTVRUN = 0;  // 1 when the first series is an INTERVAL series
    int ISPARSE = 0;  // 1 while sparse data are modelled as intervals and sizes (FAST.SPA keeps the data as given)
    int IDETIN = 0;   // 1 when an input has supplied future values
    int NRETF = 0;    // retained values taken into the forecasting stage
    int NFORG = 0;    // offset of the forecast origin of the sparse-data forecast files
    double SPTHR = 0; // magnitude above which a sparse value counts as a demand
    std::vector<double> FCSTSV = std::vector<double>(MAX_FORECASTS);  // the output's forecasts as the stage left them
};

extern ForecastDriverArea FDR;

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
// Writes TEMP4.ZMT (the retained values of every series, for the stage) and
// draws the actual-and-forecast plot on the report unit.
// IRETC 57 when the work areas and the retained values do not fit the real
// work space (nothing forecast); 2162 when sparse data lack FAST.SPA; codes
// of the stage and of LITE pass through.
void BJMAINF(int iuret, int iupro);

}  // namespace tamberly

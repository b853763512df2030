// PRTFH: the forecast-history page of the details report: the forecasts of
// an origin against the actual values that arrived after it (bias,
// percentage errors, absolute deviations, the error of a naive forecast).
#pragma once

namespace tamberly {

// Accuracy measures of nact forecasts fc against the actuals act and the
// naive forecasts naive.
struct ForecastHistory {
    int n = 0;
    double bias = 0, mpe = 0, mad = 0, mape = 0, variance = 0, biasSquared = 0, mse = 0, rae = 0;
    double sumActuals = 0, sumForecasts = 0, totalDeviation = 0, naiveDeviation = 0;
    double deviationOverActuals = 0, netError = 0;
    bool zero = false;  // an actual of 0 was met: no percentage errors
};

ForecastHistory forecastHistory(int nact, const double* fc, const double* act, const double* naive);

// icase 1 or 2 chooses the report switch (49 or 50); nohead non-zero
// leaves out the title block of series iser (iout the output series). The
// table is written for nact of 1 or more and nfc (the run's forecast
// count) of 2 or more. Nothing for the output without actuals, or when
// report switch 46 (51 for an input) is off.
void PRTFH(int icase, int nohead, int iout, int iser, int nfc, int nact, int iaux, const double* fc,
           const double* act, const double* naive);

}  // namespace tamberly

// Calendar services of the data subsystem that forecasting calls: the
// fixed-day and end-of-month effects over the forecast periods and the
// calendar rules of daily forecasts. They come with the calendar variables;
// until then they leave every value as it is.
#pragma once

namespace tamberly {

// Rebuilds the fixed-day and end-of-month effect values (FIXED_DAY,
// FIXED_EFF, FIXED_EFF_EOM) over nf forecast periods, iunit its work file.
void RECONB(int iunit, int nf);

// The calendar rules of daily data: modified forecasts go to the output's
// XVAL column and to both vectors (the stage passes its upper and lower limits).
void RULE(double* fore1, double* fore2);

}  // namespace tamberly

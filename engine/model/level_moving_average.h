// The MA(1) and ARMA(1,1) forms a short AR of an undifferenced output
// may stand in for.
//
// Routines: shortArOfLevel, levelArAsMovingAverage, levelArAsMixedModel.
#pragma once

namespace tamberly {

// The output, undifferenced and with no inputs but detected interventions,
// has one noise factor: an AR at lags 1..p (p 2 or 3, each short of the
// period). An MA(1) or ARMA(1,1) leaves such an AR: the identification
// tries moving averages only for differenced outputs, and the sufficiency
// stage adds AR factors only. An AR(1) stays: an MA(1) of as many
// parameters fitting as well returns the forecasts to the mean after one
// lead, where the AR's persistence forecast short yearly series better.
// The order p (0 outside the form).
int shortArOfLevel();

// The AR factor becomes an MA(1), starting at minus its first coefficient
// (an MA(1)'s AR weights start at -theta). True when the model changed;
// the caller estimates it.
bool levelArAsMovingAverage(int itag);

// The AR factor of coefficients a1, a2.. becomes an ARMA(1,1),
// starting where the ARMA's first two AR weights are a1 and a2 (theta
// a2 / a1, phi a1 + theta). True when the model changed.
bool levelArAsMixedModel(int itag);

}  // namespace tamberly

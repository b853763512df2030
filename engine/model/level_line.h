// The straight line through the values of an output modelled about a level.
//
// Routines: lineMayRunThroughLevel, levelLineAdded, levelLineSupported,
// levelLineRemoved.
#pragma once

namespace tamberly {

// The output about a constant, undifferenced, its noise white, with no
// inputs but detected pulses and level shifts (no trend, no seasonal
// pulses), room for one more parameter in its budget, evidence that the
// level moves (levelMayWander: a detected level shift, or the residuals'
// autocorrelations at lags 1..s past white noise's 1 % point) and evidence
// of a slope: the current residuals' slope on time, beside the constant and
// the inputs, has |t| beyond crit. The 5 % slope test alone finds a line in
// one white-noise level of twenty. A series that moves along a line under
// much noise passes the unit-root tests as stationary, and its level model
// forecasts the mean of all the years (or the final checks let the level
// wander, with no drift): the slope is in no term of the model, only in its
// residuals. Beside an AR the slope's t-ratio over a few years is no test:
// the AR's estimate, biased towards 0, leaves the slope's error too small.
bool lineMayRunThroughLevel(double crit);

// A trend from the first observation as an input of the output (the local
// trend of the detection stage at observation 1), starting at the slope of
// the current residuals on time. True when the table took it; the caller
// estimates the model.
bool levelLineAdded(int itag);

// The line's slope has |t| beyond crit.
bool levelLineSupported(double crit);

// The line leaves the data set again (the caller puts the level model back).
void levelLineRemoved(int itag);

}  // namespace tamberly

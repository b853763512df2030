// The moving level of an output modelled about a constant.
//
// Routines: levelMayWander, wanderingLevelAdded, seasonsMayWander,
// wanderingSeasonsAdded.
#pragma once

namespace tamberly {

// The output about a constant, undifferenced, its noise white or AR at lags
// other than 1 (an AR(1) holds its own answer to how far the level strays),
// no inputs but detected pulses and shifts (no trend), with evidence that
// the level moves: a detected level shift, or, for data with a period s
// and m >= 4 s residuals, residual autocorrelations at lags 1..s whose sum
// passes the one-sided 1 % point of white noise's, 2.33 sqrt(s / m). A
// level that strays slowly under much noise leaves small positive
// correlations at every lag, each too small for the checks lag by lag.
bool levelMayWander();

// In that form (the caller asks levelMayWander first) every series is
// differenced at lag 1, the constant goes and the noise takes an MA factor
// at lag 1: the shifts stay, and between them the level moves as much as
// the MA's 1 - theta says. A level that drifts slowly under much noise
// gives the search a few steps that end where the drift was, not where it
// is, and the constant model forecasts the mean of all the years. True when
// the model changed; the caller estimates it and compares the fits.
bool wanderingLevelAdded(int itag);

// The output carries fixed seasonal dummies (FIXED_EFF inputs) beside
// detected pulses and shifts alone, differenced at lag 1 at most, its noise
// without a term at a multiple of the period s, and its residuals show the
// pattern moving: for m >= 8 s residuals, their autocorrelations at lags s
// and 2 s sum past the one-sided 1 % point of white noise's,
// 2.33 sqrt(2 / m); or, for m >= 4 s, the seasons' residual means differ
// between the first and second half by the 1 % F test of the
// season-by-half interaction. Dummies fitted to a pattern that faded or
// grew leave each season's residuals running on from year to year.
bool seasonsMayWander();

// In that form (the caller asks seasonsMayWander first) the dummies go,
// every series is differenced at the period, the constant goes and the
// noise takes a seasonal MA factor: the pattern moves from year to year as
// much as the MA's 1 - theta says. True when the model holds the
// difference; with false the caller restores the series and model tables.
bool wanderingSeasonsAdded(int itag);

}  // namespace tamberly

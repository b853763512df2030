// The strength of a series' seasonal pattern, by which identification takes
// a seasonal difference.
//
// A stable seasonal pattern on a wandering level keeps the autocorrelation
// at the seasonal lag well below 1 (the level's wander shares the
// variance), so a bound on that correlation refuses the seasonal
// difference to strongly seasonal series; their seasonality then came out
// as a handful of seasonal pulses.
#pragma once

namespace tamberly {

// 1 - var(remainder) / var(detrended) of the classical decomposition of
// x(1..n) with period L: the trend a centred moving average of L values (2 x
// L for even L), the seasonal figure the centred means of the detrended
// values by position in the period, counted from the first value; 0 at
// least. 0 for L below 2, fewer than 3 L values, or no variation.
double seasonalStrength(const double* x, int n, int L);

// The strength above which the seasonal pattern asks for a seasonal
// difference.
constexpr double kStrongSeasonality = 0.64;

// The strength above which a seasonal pattern left undifferenced asks the
// form search for seasonal terms.
constexpr double kSeasonalPattern = 0.4;

// The strength's F test of a stable pattern: the figure's L - 1 degrees of
// freedom against the remainder's, beyond the 0.1 % point. Unlike a fixed
// bound on the strength it weighs the years the series holds.
bool stableSeasonality(const double* x, int n, int L);

}  // namespace tamberly

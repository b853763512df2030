// Unit-root tests of the differencing decision: the augmented Dickey-Fuller
// test (null hypothesis: a unit root) and the KPSS test (null hypothesis:
// stationary about a level), and the verdict that joins them.
//
// The first autocorrelation of a wandering series is biased well below 1
// in samples of a few hundred values, so a fixed bound on it misses most
// integrated moving averages; these tests hold their level at every length.
#pragma once

#include <optional>

namespace tamberly {

// The t-statistic of rho in the regression of dx(t) on a constant, x(t-1)
// and dx(t-1) .. dx(t-k) over t = k+2 .. n, x(1..n) given as x[0..n-1].
// None when the regression has no degrees of freedom left, a regressor has
// no variation or the regressors are collinear.
std::optional<double> dickeyFullerTau(const double* x, int n, int k);

// The augmentation lags 0 .. kmax of that regression with the least AIC,
// each fitted over the rows kmax lags leave, t = kmax+2 .. n.
int dickeyFullerLags(const double* x, int n, int kmax);

// The least t-statistic of rho over breaks b in the middle 70 % of the
// series (at most 100 of them, evenly spread) of the regression above with
// a trend and a level shift from x(b+1) on (Zivot-Andrews, shift in the
// intercept). None when no regression could be formed.
std::optional<double> zivotAndrewsTau(const double* x, int n, int k);

// The 5 % critical value of that statistic for nobs regression rows
// (response surface of the finite-sample quantiles, constant case).
double dickeyFullerCritical5(int nobs);

// The least t-statistic of rho over the breaks of zivotAndrewsTau, with
// the level shift and no trend: a series stationary about a level that
// moves once.
std::optional<double> levelShiftTau(const double* x, int n, int k);

// The KPSS statistic of stationarity about a level: the partial sums of the
// demeaned x(1..n), their mean square over n, divided by the long-run
// variance with Bartlett weights up to lag l. 0 for a series without
// variation.
double kpssLevel(const double* x, int n, int l);

// True when the Dickey-Fuller test of x(1..n), its lags chosen by AIC up to
// (n - 1)^(1/3), cannot reject a unit root at 5 %. False below 30 values.
bool dickeyFullerUnitRoot(const double* x, int n);

// True when the series x(1..n) shows a unit root at frequency zero: the
// Dickey-Fuller test (its lags chosen by AIC up to (n - 1)^(1/3)) cannot
// reject one at 5 %, the KPSS test (4 (n / 100)^(1/4) lags) rejects
// stationarity at 5 %, and the test with a level shift and no trend
// (levelShiftTau, the same lags) cannot reject a unit root at 5 % either.
// Each of the first two alone would call too many short stationary series
// integrated, the two together a stationary series with a level shift. A
// series stationary about a line has a unit root by this verdict: the
// undifferenced model has no slope for it. False below 30 values, where
// none says much.
bool regularUnitRoot(const double* x, int n);

// True when the differenced series x(1..n), once at lag 1 or at the period,
// keeps a unit root, so that a further regular difference stands on the
// data: the Dickey-Fuller test (lags as in
// regularUnitRoot) cannot reject one at 5 %, at the critical value of its own
// number of rows, and the KPSS test rejects stationarity about a level at
// its 5 % point for 13 to 40 values. Both are asked because neither alone
// says much of a dozen differences: the differences of a trending series
// that move about their mean need no second difference, which would carry
// the last slope on with too narrow a band. True below 10 values, where the
// tests are not asked.
bool differencesKeepUnitRoot(const double* x, int n);

// True when the series x(1..n) is stationary about a level that shifts
// once: the Dickey-Fuller test with a level shift at its least favourable
// break (levelShiftTau; its lags up to (n - 1)^(1/3) chosen by AIC with the
// shift where the two segment means differ most) rejects a unit root at
// 1 %. A shift of a few deviations puts the first autocorrelation of such a
// series near 1, and a difference would leave of the shift a single
// innovation the intervention search cannot tell from chance. False below
// 30 values.
bool stationaryAboutShiftedLevel(const double* x, int n);

// True when the series x(1..n) plainly moves about a level that shifts
// once: the KPSS test rejects one level at 1 % and the Dickey-Fuller test
// with a level shift (lags as in stationaryAboutShiftedLevel) falls below
// -6, where a shift of about 3 deviations in AR(1) noise lies. False below
// 30 values.
bool levelShiftsOnce(const double* x, int n);

// True when a straight line fitted to x(1..n) leaves a smaller residual sum
// of squares than the two segment means about the break where they differ
// most (in the tests' range): the series moves along a line rather than
// between two levels. False when no break can be tried.
bool lineFitsBetterThanShift(const double* x, int n);

// True when the KPSS test rejects stationarity of x(1..n) about one level
// at 1 %. False below 30 values.
bool meanWanders(const double* x, int n);

}  // namespace tamberly

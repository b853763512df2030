// The differencing decision of univariate identification, and the
// differencing of a series by its factors.
//
// Routines: IDUDIF, MSDIFF. Arrays are handed over as pointers to element 1.
#pragma once

namespace tamberly {

// Decides whether a series needs one more differencing factor, from its
// autocorrelations acf, their standard errors se and its partial
// autocorrelations pacf (nlags lags; the arrays hold at least nper values).
// In: nper (the data's period), crit (critical value), maxd (most factors a
// series may carry), nob (observations). In/out: ndif and ldif(1..maxd), the
// series' differencing factors; a chosen factor is appended, and a seasonal
// factor may replace the factors present. unitRoot: the unit-root tests
// of the series (regularUnitRoot) find one; it asks for a regular
// difference where the correlations' regular rule does not. shiftedLevel:
// the series is stationary about a level that shifts once
// (stationaryAboutShiftedLevel); where either regular rule asks for a
// difference, no factor is chosen. Out: idif, 0 when no further
// differencing is chosen, else the lag of the chosen factor.
void IDUDIF(int nper, double crit, int nlags, const double* acf, const double* se, const double* pacf, int maxd,
            int& ndif, int* ldif, int& idif, int nob, bool unitRoot, bool shiftedLevel);

// The autocorrelation at the seasonal lag a seasonal difference needs at
// least, for nlags lags of nob observations (0.71 below 51 ... 0.78 from
// 351 on).
double seasonalBound(int nlags, int nob);

// y = x(1..n) differenced by the nd factors 1 - B^lags(k) in turn; the
// differenced values move to the front of y and m (out) counts them (0 or
// below when the lags use up the series; later lags then only lower m). x
// and y may be the same array. No trace entry, no return code.
void MSDIFF(const double* x, int n, int nd, const int* lags, double* y, int& m);

}  // namespace tamberly

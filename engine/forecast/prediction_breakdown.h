// PRTRST: one value of the output series explained term by term from the
// model in its mixed form (lags of Y, lags of each input, lags of the
// errors), with the running total, in RHSIDE.TXT and <stem>.RHS. The period
// explained is NOB + 1 (the first forecast) when forecasting is enabled,
// else NOB. A transformed output gets no breakdown.
#pragma once

namespace tamberly {

constexpr int LU_RHSIDE = 90;
constexpr int LU_RHS = 91;

// phiexp(1..nphi): the output's left-side polynomial (lag i-1 at i); wexp
// columns of maxw rows: input k's weights (lag f-1 at f), column nser the
// noise weights; nwexp their lengths. constv is not used: the constant is
// the model table's.
void PRTRST(int nser, const double* phiexp, int nphi, const double* wexp, const int* nwexp, int maxw, double constv);

// The running total of the breakdown PRTRST last wrote (the net prediction).
double lastBreakdownTotal();

}  // namespace tamberly

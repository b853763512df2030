// SSFVAR, SSFVAZ: forecast error variances and the symmetric limits of the
// psi weights, and the per-lead shock multipliers of the simulation.
//
// Weights w(j, i), leading dimension ldw, multiply the shock of series i
// j-1 periods back; the last series of a call is the one forecast. A series
// adds to a lead's variance when it is that last series or a stochastic
// input (type 0):
//   fvar(l) += var(i) * (w(1,i)^2 + .. + w(l,i)^2)
//   flow(l), fupp(l) = fc(l) -/+ crit * sqrt(fvar(l))
// Files: REGLIM.TXT (lead, lower, upper, forecast; "(I4,3F25.10)" each),
// CANWE.TXT (lead, forecast, variance, the output's autocorrelation of that
// lag from <stem>.AC3), FOREMUL.TXT (sqrt of the summed squared weights of
// the last series, one a record).
#pragma once

#include <vector>

#include "engine/core/array1.h"

namespace tamberly {

// What the simulation reads of the variance stage.
struct ForecastVarianceArea {
    int IDAYBT = 0;            // 1: the simulation draws shocks by day of the week
    Array1<double, 7> DAYSD;   // residual standard deviation of each day of the week
    double CRIT = 0;           // critical value of the last SSFVAZ call
};

extern ForecastVarianceArea FVA;

// The output's autocorrelations of lags 1, 2 ... from <stem>.AC3; none
// when it is missing. A record that does not read counts as one and leaves
// its value 0.
std::vector<double> outputAutocorrelations();

// Adds each contributing series' share to fvar(1..nf) and sets the limits
// around fc (left as they are when |crit| <= 1e-6; a negative sum counts as
// 0). When the call covers the whole equation (nser = NSERIE) and the
// output is white noise (no factors, no differencing), its weights become
// 1, 0, 0 ... CANWE.TXT is kept only outside sub-runs, without ROLLING.ZMT
// and with an autocorrelation for every lead. spread(l), where given,
// multiplies lead l's summed shock variance (level_spread.h), not the
// estimates' error fvar comes in with.
void SSFVAR(int nser, double* w, int ldw, int nf, double* var, const int* ityp, double crit, const double* fc,
            double* fvar, double* flow, double* fupp, const std::vector<double>& spread = {});

// Before the output is forecast: the day-type switch IDAYBT (USEDAILY.ZMT,
// simulated limits on, weekly periodicity, ten weeks of data and no
// "INTERVAL" data set), the daily residual deviations of a long daily
// series (printed on the report unit), and FOREMUL.TXT.
void SSFVAZ(int nser, double* w, int ldw, int nf, double crit);

}  // namespace tamberly

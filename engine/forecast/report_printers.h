// Report printers of the forecasting and report stage that identification
// and estimation call. PRTIH and PRTTSS are in identification_reports.cpp,
// PRTUSS and PRTPLT in autocorrelation_reports.cpp, PRTEH in
// model_statistics.h, PRTMOD in model_report.cpp.
#pragma once

#include "engine/forecast/model_statistics.h"

namespace tamberly {

// Identification page of a series (when IPRSW(17) is on): its title block
// unless mode is non-zero, then its differencing lags ldif(1..ndif), the
// transform power, the number of values n, the mean, the variance var, the
// standard deviation, the standard error of the mean and their ratio.
void PRTIH(int series, int mode, int ndif, const int* ldif, double power, int n, double mean, double var);

// Pre-whitened input kin against the output kout (kind 1, identification)
// or against the residuals (kind 2, checking): means, variances and
// standard deviations; the cross correlations ccf1/se1 and ccf2/se2 over
// nlag lags with their t-ratios; for kind 1 the nwt impulse-response weights
// wt/sewt. inoccf 1: no correlations to show (one weight row). Nothing
// under ROLLING.ZMT or when the print switches are off.
void PRTTSS(int kind, int inoccf, int kin, int kout, int nlag, int nwt, double xmean, double xvar, double ymean,
            double yvar, const double* ccf1, const double* se1, const double* ccf2, const double* se2, const double* wt,
            const double* sewt);

// Autocorrelation table of a series: acf, se and pacf over nlags lags of a
// series of n effective values, with the portmanteau statistic and its
// probability for lags - flag degrees of freedom (flag: the number of model
// parameters); kind 0 or 1 chooses the title. Also writes <stem>.ACF.
void PRTUSS(int kind, const double* acf, const double* se, const double* pacf, int nlags, int n, int flag);

// Bar plot of the correlations r (and r2) with marks at +- crit standard
// errors se, over nlags lags, into RESIDACF.TXT and the report; switch1
// non-zero numbers the rows from lag 0.
void PRTPLT(int tag, int switch1, int switch2, double crit, int nlags, const double* r, const double* se,
            const double* r2);

// Parameter table and equation of nser series from the model table's fields
// (columns of leading dimensions lddif, ldncoef and ldcoef): imod 0 an
// estimated model (standard errors, P and T values), 1 a filter of an input,
// 2 of the output, 3 a starting model, 4 a forecast model; tag 100 the
// final model (EQUATION.TXT too), 2 printed whatever the loop step. See
// model_report.h.
void PRTMOD(int imod, int nser, int lddif, int ldncoef, int ldcoef, const double* power, int kconst, double constv,
            double secons, const int* nfac, const int* ndif, const int* ldif, const int* ncoef, const int* lags,
            const double* coef, double* se, int printOption, int tag);

}  // namespace tamberly

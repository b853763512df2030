// Report printers of the forecasting and report stage that identification
// and estimation call. The reports themselves come with the forecasting
// stage; until then these print nothing.
#pragma once

namespace tamberly {

// Identification header of a series: its differencing lags ldif(1..ndif),
// transform power, the number of values n, the mean and the variance var.
void PRTIH(int series, int mode, int ndif, const int* ldif, double power, int n, double mean, double var);

// Autocorrelation table of a series: acf, se and pacf over nlags lags of a
// series of n values, with the portmanteau statistic; kind 0 or 1.
void PRTUSS(int kind, const double* acf, const double* se, const double* pacf, int nlags, int n, int flag);

// Bar plot of the correlations r (and r2) with marks at +- crit standard
// errors se, over nlags lags.
void PRTPLT(int tag, int switch1, int switch2, double crit, int nlags, const double* r, const double* se,
            const double* r2);

// Model-statistics and equation block of an estimation: nres residuals
// resid of a model of np parameters fitted to the output y of nob values,
// the first usable observation first; kind 2 marks a transformed output.
// It stores the R-squared of the fit through RSQCOM.
void PRTEH(int kind, int mode, int nser, int nres, int nob, int np, const double* resid, const double* y, int first,
           int flag);

// Model equations of nser series from the model table's fields (columns of
// leading dimensions ldfac, lddif and ldcoef): transforms, constant with its
// standard error, factors, differencing, coefficients with standard errors.
void PRTMOD(int modeDigit, int nser, int ldfac, int lddif, int ldcoef, const double* power, int kconst, double constv,
            double secons, const int* nfac, const int* ndif, const int* ldif, const int* ncoef, const int* lags,
            const double* coef, double* se, int printOption, int tag);

}  // namespace tamberly

// Final-stage files of the model-building loop: the output's
// autocorrelation file, the fitted-values report with the final model file,
// and the prediction breakdown.
//
// Routines: BJMAIN22, FITTY, PRTRST (ADJVAL is in adjusted_series.h,
// PRESTAT in executive_summary.h).
#pragma once

namespace tamberly {

// The autocorrelation file <stem>.AC3 of the output series
// (autocorrelation_file.cpp); sets MLP.NRES to NOB.
void BJMAIN22();

// Lags of the .AC3 file.
int autocorrelationLags(int nob, int nper, int nserie, int nf);

// The fitted-values report and FITRESID.123 of the final model, then the
// final model file; nres the fit's residuals, ival 1 untransformed, 2
// transformed output.
void FITTY(int itag, int nres, int ival);

// The prediction breakdown RHSIDE.TXT of the final model
// (prediction_breakdown.cpp).
void PRTRST();

}  // namespace tamberly

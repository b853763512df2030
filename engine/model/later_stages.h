// Stages and reports of model building that come with later work: their
// callers call each where its turn comes, and until then each returns at
// once, leaving the model, the data set and the verdict word as they were
// (FITTY writes the fitted-values report and files and the final model file).
//
// Routines: BJMAIN22,
// BJMAINS, FITTY, PRTRST, ADJVAL, PRESTAT, MINUS.
#pragma once

namespace tamberly {

// The autocorrelation file <stem>.AC3 of the output series
// (autocorrelation_file.cpp); sets MLP.NRES to NOB.
void BJMAIN22();

// Lags of the .AC3 file.
int autocorrelationLags(int nob, int nper, int nserie, int nf);

// The simulated-series runs from SIMULATE.MOD on the plain path.
void BJMAINS();

// The fitted-values report and FITRESID.123 of the final model, then the
// final model file; nres the fit's residuals, ival 1 untransformed, 2
// transformed output.
void FITTY(int itag, int nres, int ival);

// The prediction breakdown RHSIDE.TXT of the final model
// (prediction_breakdown.cpp).
void PRTRST();

// The outlier-adjusted series files (adjusted_values.cpp): MODIFIED.123 and
// ADJUSTED.TXT in mode 1 (the final stage), MODIFIED.XXX and ADJUSTED.XXX
// in mode 2 (the constancy stage, local trends adjusted too), .CLS else.
void ADJVAL(int mode);

// The executive model summary STAT.HTM.
void PRESTAT(int mode);

// The reduced-model step of MINUS.ZMT: n 1 without the intervention
// series, 2 without the noise structure, 3 without both.
void MINUS(int n);

}  // namespace tamberly

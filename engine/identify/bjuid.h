// The univariate identification stage: differencing, correlations and a
// starting ARIMA form for the noise model of the output series.
//
// Routine: BJUID. Run by model building while the data set holds the
// output series alone (NSERIE 1). Its statistics and differencing decisions
// are IDUS (identification_statistics.h), IDUDIF and MSDIFF
// (differencing.h); the starting form comes from the form search IDFBNDX
// (form_search.h).
#pragma once

namespace tamberly {

struct StageCounterArea {
    int NSTAGE = 0;  // running number of the stage headings of a run, shared with model building
};

extern StageCounterArea STG;

// Identifies the output series: transforms and differences it as the
// current equation says, adds differencing factors when its
// autocorrelations ask for them, and writes the starting noise model into
// the current equation: white noise, one moving-average coefficient (when
// nlags is 1), or the form search's choice. In: ident (OPTINT(1), 1 to
// identify), est (OPTINT(3), 1 to let the form search estimate), nlags
// (lags to compute), crit (OPTREAL(31), the critical value), ndim (declared
// length of acf, se, pacf and sig: the larger of nlags and NPER). Out: nw
// (length of the working series WSER), acf, se, pacf (nlags each), acov
// (nlags + 1, lags 0..nlags), sig (1 at each significant lag). Scratch:
// work (2 x nlags), rw (2 x MAXWSER, the form search's two halves). The
// caller clears the arrays beforehand. Failures through IRETC: 1 when
// differencing leaves no value, 28 for a value beyond 1.0E100, and any code
// of the form search (21 for a stop request).
void BJUID(int ident, int est, int nlags, double crit, int& nw, double* rw, double* acf, double* se, double* pacf,
           double* acov, double* work, int* sig, int ndim);

}  // namespace tamberly

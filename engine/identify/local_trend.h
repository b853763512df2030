// The local-trend fit of intervention detection: how much a time trend
// starting at a tested period explains of the output series, beyond the
// interventions found so far.
//
// Routines: MODQ, MODQ1. MODQ builds a temporary regression inside the
// series table and MODTAB: the existing inputs keep their places and
// models; the interventions, then the trend terms, become new inputs of one
// lag-0 coefficient each (no left-side factor, no differencing, type 1),
// starting in the output's column; a copy of the output series becomes the
// last series, with no noise model; the equation has a constant. At the
// end the series table is as before (MODTAB keeps the temporary model).
#pragma once

#include "engine/core/array1.h"
#include "engine/data/series_table.h"
#include "engine/identify/estnls.h"
#include "engine/identify/model_table.h"

namespace tamberly {

// Intervention series: 0 before the onset; from the onset on a pulse is 1
// at the onset only, a level shift 1, a seasonal pulse 1 at the onset and
// every period-th observation after it, a local trend 1, 2, 3, ...
enum InterventionType : int {
    INT_PULSE = 1,
    INT_LEVEL = 2,
    INT_SEASONAL_PULSE = 3,
    INT_TREND = 4,
};

// The two kinds of trend test.
enum TrendMode : int {
    TREND_CORNER = 0,  // a time trend over all observations and a local trend from the onset
    TREND_LOCAL = 1,   // a local trend from the onset only
};

// What MODQ keeps of its first pass while the second runs.
struct LocalTrendArea {
    Array1<int, MAX_SERIES> savedTypes;      // series types at entry, restored at exit
    Array1<double, MAXTNP> firstPar;         // first pass: estimates
    Array1<double, MAXTNP> firstSe;          // first pass: standard errors
    Array1<double, MAX_OBS> firstResid;      // first pass: residuals
};

extern LocalTrendArea LTR;

// Fits the first n observations of the output series on its existing
// inputs, nint interventions (onsets, types, coefs: onset, InterventionType
// and starting coefficient of each) and the trend terms of mode
// (TrendMode) at onset, and tells how much the trend explains.
// In: constant (mode 1: the constant to start from; mode 0 starts from
// 0.1), refss (residual sum of squares of the model without the trend),
// passflags(2) (1: the trend pass runs even at onset 1), period (of
// seasonal pulses), dim (capacity of work.b and work.se; at most MAXTNP).
// Out: sse (the fit's residual sum of squares about the residuals' mean),
// gain = refss - sse, coef (the last parameter: the trend coefficient),
// work.b and work.se (estimates and standard errors), the residual column
// (XVAL column 151). With no interventions the local trend is compared
// with a level step at onset (0 before it, 1 from it on): stepbetter = 1
// when the step fits better (its results are kept), else 0 and the trend's
// results are kept; at onset 1 without passflags(2) only the step is fitted.
// Nothing is fitted (gain, coef 0) in mode 1 when an intervention already
// is a trend at onset, and when the temporary layout would pass MAX_SERIES
// series. print1 and print2 become 1 when the fits are traced (snooping).
// A failed fit gives sse, gain and coef 0; IRETC is 0 on return unless a
// stop request (21) ended a fit.
void MODQ(int n, int mode, int onset, int nint, const int* onsets, const int* types, const double* coefs, double& coef,
          double& gain, double constant, double refss, double& sse, int& stepbetter, const int* passflags, int period,
          int dim, const StagePartitions& work, int& print1, int& print2);

// One fit of a temporary regression already laid out in the series table
// and MODTAB (the output copy last): the non-linear least squares with
// final 1, maxit, crit1 and crit2 from observation 1, parameters and
// standard errors in work.b and work.se (capacity dim), residuals in XVAL
// column 151. The last series is named "FIRST-TREND".
// Out: n = the number of residuals; sse = their sum of squares about their
// mean; gain = refss - sse; coef = the last parameter. A failed estimation
// (its IRETC stays) or more than dim parameters (IRETC 66) gives sse, gain
// and coef 0. While snooping the fit is written to the run log and print1
// and print2 become 1.
void MODQ1(int& n, int dim, int maxit, double crit1, double crit2, const StagePartitions& work, double& gain,
           double& coef, double refss, double& sse, int& print1, int& print2);

}  // namespace tamberly

// The pre-whitening step of transfer-function identification and of the
// checking stage: every stochastic input is filtered through its own
// univariate model (INPMOD), the output through the same autoregressive and
// moving-average factors with its own differencing, and the two filtered
// series are cross-correlated.
//
// Routine: IDTFS. Inputs of types 0 and 2 are filtered; types 1 and 3 are
// not (their work columns keep what the caller left in them).
#pragma once

#include "engine/core/array1.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"

namespace tamberly {

struct PrewhiteningArea {
    Array2<double, MAXWSER, MAX_SERIES> WORK;  // column j: pre-whitened input j
    Array1<int, MAX_SERIES> NSTART;            // start-up observations of input j's filters
    int SHIFT = 0;                             // observations dropped by the last alignment
};

extern PrewhiteningArea PWH;

// The result tables of one call, each a pointer to element 1 of the
// caller's partition: meanx, varx, meany, vary (NINP values); ccf, se, rccf,
// rse (nlags values per input, input j from (j - 1) * nlags + 1, lag 0
// first).
struct PrewhiteningTables {
    double* meanx = nullptr;
    double* varx = nullptr;
    double* meany = nullptr;
    double* vary = nullptr;
    double* ccf = nullptr;
    double* se = nullptr;
    double* rccf = nullptr;
    double* rse = nullptr;
};

// Pre-whitens the inputs and (filtery 1) filters the output into WSER once
// per input, with input j's factors. wantccf 1: ccf of pre-whitened input j
// (leading) against the filtered output at lags 0..nlags-1 with standard
// errors, the reverse pairs in rccf and rse unless KITCSNK2.TXT exists.
// start: the least number of leading observations dropped. align 1 shifts
// every work column and WSER so that they start at the first observation
// that every filter has. Out: len (the aligned length), enough (0 when an
// input is shorter than nlags plus its filter's start-up). An input whose
// filter fails gets one numerator coefficient 0.1 at lag 0 and is skipped.
// IRETC from the statistics routines ends the call.
// The filter that IDTFS runs the output through for input j: column 1 holds
// input j's factors with the output's differencing and constant.
InputModelTable& outputFilterOf(int j);

void IDTFS(int itag, int align, int filtery, int wantccf, int nlags, int start, int& len,
           const PrewhiteningTables& t, int& enough);

}  // namespace tamberly

// The form search: the starting form of one operator of the current
// equation, chosen among fixed candidate forms inside bounds drawn from the
// data.
//
// Routine: IDFBNDX. Each candidate is estimated from the sample
// autocovariances (or impulse-response weights) by the moment method
// (ESTPSV), its theoretical autocorrelations (or weights) come from THEORYA,
// and it is scored by the sum of squared differences from the sample
// values; a winner must beat the best so far by rules that weigh the score
// against the number of coefficients.
//
// Candidate forms of the noise model (modes 1 and 3), s the seasonal period
// in effect; the left side (autoregressive) form i and the right side
// (moving-average) form j, each a list of factors and their lags:
//   i = 1 none, 2 (1), 3 (1,2), 4 (1,2,3), 5 (s), 6 (1)(s), 7 (1,2)(s)
//   j = 1 none, 2 (1), 3 (1,2), 4 (1,2,3), 5 (s), 6 (1)(s)
// Candidate forms of a transfer function (mode 2): i = 1 a numerator of
// j - 1 coefficients at lags 0..j-2; i = 2 a denominator at lag 1 and a
// numerator of j coefficients at lags 0..j-1.
#pragma once

#include "engine/core/array1.h"
#include "engine/identify/model_table.h"

namespace tamberly {

constexpr int FORM_VALUES = 10000;  // entries of each value table of the search
constexpr int FORM_CALLS = 999;     // the review files' call counter runs 1..999, then 0

// What a search models.
enum FormSearchMode : int {
    FORM_NOISE = 1,     // the ARIMA noise model of the output (letter A)
    FORM_TRANSFER = 2,  // the transfer function of an input (letter T)
    FORM_SEASONAL = 3,  // the seasonal part of the noise model only (letter S)
};

// Whether the operator is identified for the first time or modified.
enum FormSearchOrigin : int {
    FORM_FIRST = 1,     // first identification (letter I)
    FORM_MODIFY = 2,    // modification of an existing model (letter R)
};

// One operator form: factor counts, coefficient counts, lags and values in
// the model table's order (left-side factors first).
struct OperatorForm {
    Array1<int, 2> nfac;              // left-side (1) and right-side (2) factor counts
    Array1<int, MAXFAC> ncoef;        // coefficients of each factor
    Array1<int, MAXCOEF> lags;        // lag of each coefficient
    Array1<double, MAXCOEF> coef;     // value of each coefficient
};

struct FormSearchArea {
    int NOBFS = 0;                    // observations of the coming search; the caller sets it (NOB) before the call
    int NTRIAL = 0;                   // trial number of model building, 0 outside a tournament; names the review file
    int NCALLS = 0;                   // calls so far, 1..999 then 0; names the review file
    int ISTARTD = 1;                  // first left-side (denominator) form tried
    int IENDD = 1;                    // last left-side form tried
    int ISTARTN = 1;                  // first right-side (numerator) form tried
    int IENDN = 1;                    // last right-side form tried
    double bestScore = 0;             // score of the best form so far
    int bestCount = 0;                // coefficients of the best form so far
    OperatorForm best;                // the best form so far
    Array1<double, FORM_VALUES> sample;           // sample values: autocorrelations from lag 0, or weights
    Array1<double, FORM_VALUES> theoretical;      // the candidate's theoretical values
    Array1<double, FORM_VALUES> bestTheoretical;  // the best form's theoretical values
};

extern FormSearchArea FSR;

// Chooses the starting form of one operator and writes it into nfac(1..2),
// ncoef(1..4), lags and coef (the operator's row of the model table).
// In: mode (FormSearchMode), series (the series modelled, for THEORYA),
// period (the seasonal period proposed; 1 for none), v(1..nv) (modes 1 and
// 3: autocovariances from lag 0; mode 2: impulse-response weights from the
// input's delay on), nobs (observations of the series), mean (its mean),
// sig (1 at each significant autocorrelation lag, indexed by lag), iser
// (for the trace), delay (mode 2: the input's delay, added to the chosen
// numerator's lags), caller(1) (the caller code). In/out: origin
// (FormSearchOrigin; becomes FORM_FIRST when the output's row holds no
// coefficient). Scratch: work1, work2 (FORM_VALUES reals each). IRETC 0
// after a search; with NOARIMA.ZMT on in modes 1 and 3 nothing is done; 21
// when a stop request ends the search. The review file "Z_t_c_OM.nnn"
// receives the search's lines; it is kept only while snooping.
void IDFBNDX(int mode, const double* series, int period, const double* v, int nv, int nobs, double mean,
             const int* sig, double* work1, double* work2, int* nfac, int* ncoef, int* lags, double* coef, int& origin,
             int iser, int delay, const int* caller);

}  // namespace tamberly

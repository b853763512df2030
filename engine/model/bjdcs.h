// The sufficiency stage of the model-building loop: after each estimation
// it looks at the residuals and at the estimated noise factors, repairs a
// noise model outside or at the edge of the stationarity and invertibility
// region, and otherwise adds the ARMA structure and the input lags the
// residuals still show. Its answer is the loop's verdict word: 0 the model
// stands, 1 identify again, 2 the model table changed (estimate and check
// again).
//
// Routines: PREBJDCS, BJDCS, BJDCEX (this file's family); the repairs are in
// sufficiency_repairs.h, the augmentation in sufficiency_augmentation.h, the
// report page in engine/forecast/sufficiency_report.h.
#pragma once

#include "engine/core/array1.h"
#include "engine/identify/model_table.h"

namespace tamberly {

constexpr int SUFFICIENCY_CALL_LIMIT = 21;  // calls of one loop call after which the stage switches itself off

// The stage's slices of the work spaces, cut by PREBJDCS (pointers to element 1).
struct SufficiencySlices {
    double* RACF = nullptr;   // residual autocorrelations, lags 1..MLAG
    double* RSE = nullptr;    // their standard errors
    double* RPACF = nullptr;  // residual partial autocorrelations, lags 1..MLAG
    double* RACF0 = nullptr;  // residual autocovariances, lags 0..MLAG (the form search's input)
    double* RW1 = nullptr;    // 2 MLAG reals of scratch
    double* RREST = nullptr;  // the form search's scratch, 2 x FORM_VALUES reals
    double* CCF = nullptr;    // residuals against each pre-whitened input, KLAG lags per input, lag 0 first
    double* CCFSE = nullptr;  // their standard errors
    double* CCF2 = nullptr;   // the reverse pairs
    double* CCFSE2 = nullptr; // their standard errors
    double* VARX = nullptr;   // per input: mean of the pre-whitened input
    double* VARY = nullptr;   // its variance
    double* VARX2 = nullptr;  // mean of the residuals over the same span
    double* VARY2 = nullptr;  // their variance
    int* IFAC = nullptr;      // per-factor flags of the region check, 4 per series
    int* SIGLAG = nullptr;    // 1 at each significant lag, indexed by lag, max(MLAG, KLAG) entries
    int lags = 0;             // MLAG the slices were cut for
};

// What the stage keeps and what it hands to the loop and to the reports.
struct SufficiencyArea {
    int DCCNT = 0;          // calls of the stage in this loop call
    int NDCPAS = 0;         // calls made with the checks wanted (ICALKD 2); the loop and the detection read it
    int skipCancel = 0;     // 1 once the unit-root cancellation found the output already differenced at the lag
    int LOOPNP = 0;         // the loop's parameter-count copy; 0 after a repair dropped factors
    int IDCCHG = 0;         // 1 when the input review left the verdict 2
    double THRUR = 0.95;    // near-unit-root bound of this call (10 disables it for a single series)
    double RACF1 = 0;       // residual lag-1 autocorrelation of the last call
    double RACF1T = 0;      // its ratio to its standard error, 0 when that is not above 1e-6
    double meanT = 0;       // t-ratio of the residual mean of this call
    // Once-flags of one loop pass (the loop clears them with clearSufficiencyPassFlags).
    int IAUGAR = 0;         // an AR factor was proposed for a near-unit-root MA factor
    int IAUGMA = 0;         // an MA factor was proposed for a near-unit-root AR factor
    int IURD1 = 0;          // a near-unit-root factor at lag 1 was cancelled
    int IURDS = 0;          // the same at another lag
    int IDIF1 = 0;          // a lag-1 differencing was added for a near-unit-root factor
    int IDIFS = 0;          // the same at another lag
    int IARCNT = 0;         // AR factors of the noise model when a low-lag proposal followed a significant lag 1
    SufficiencySlices slices;
};

extern SufficiencyArea DCS;

// Everything back to its state at the start of a loop call.
void resetSufficiencyStage();
// The once-flags of one loop pass cleared.
void clearSufficiencyPassFlags();

// The residual autocorrelation lags the stage examines for mlag and nres
// residuals: two seasons and two more once the residuals cover three
// seasons, never more than the residuals allow.
int sufficiencyLags(int mlag, int nres);

// Cuts and clears the stage's slices of RWS and IWS for the loop's MLAG
// and KLAG, when SUFFICIENCY (STOCHASTIC STRUCTURE) is on (else nothing).
// IRETC 54 (reals) or 64 (integers) when they do not fit. itag the call site.
void PREBJDCS(int itag);

// The stage on the current fit: residuals in the XVAL residual column, the
// loop's MLAG, KLAG, NRES and diagnostic-cycle count (MLP). ichk out: the
// verdict. IRETC: what a failing callee set (the residual statistics'
// failure is cleared). itag the call site.
void BJDCS(int& ichk, int itag);

// NPMOD := ICONST plus every series' coefficients over its factors.
void BJDCEX();

}  // namespace tamberly

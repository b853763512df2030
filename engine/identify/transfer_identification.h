// Transfer-function identification: the starting model of an output with
// input series, from the cross correlations of each pre-whitened input with
// the output filtered by the same factors.
//
// Routines: BJTFID (the stage IDEN of model building), IDTF (the same stage
// for the input screening, with its own work-space partition). Impulse
// weights are w(k) = ccf(k) * sd(filtered output) / sd(pre-whitened input);
// a weight whose t-value passes the bounds marks the delay, and the form
// search (mode 2) chooses numerator and denominator from the weights on.
#pragma once

#include "engine/core/array1.h"
#include "engine/data/series_table.h"
#include "engine/identify/prewhitening.h"

namespace tamberly {

constexpr int CCF_LAGS = 12;  // cross correlations kept per series

struct TransferIdentificationArea {
    Array2<double, CCF_LAGS, MAX_SERIES> CCFTAB;  // row i: input i's cross correlations at lags 0..; the output's row 0
    int MAXLAG = 12;                              // largest delay searched: 12, or 3 for monthly data
    Array1<int, MAX_SERIES> dynamic;              // 1 for an input modelled as a free distributed lag in this call
};

extern TransferIdentificationArea TFI;

// The stage's partitions, each a pointer to element 1: the pre-whitening
// tables, w and wse (nlags per input, lag 0 first), work1 and work2 (the
// form search's scratch, at least MAXWSER each), sig (nlags + 1 flags).
struct TransferTables {
    PrewhiteningTables pw;
    double* w = nullptr;
    double* wse = nullptr;
    double* work1 = nullptr;
    double* work2 = nullptr;
    int* sig = nullptr;
};

// Reals that the tables of ninp inputs at nlags lags take, with scratch
// reals for each of work1 and work2.
long transferTablesLength(int ninp, int nlags, int scratch);
// The tables cut in that order from base (meanx, varx, meany, vary, ccf,
// se, rccf, rse, w, wse, work1, work2); sig is the caller's.
TransferTables cutTransferTables(double* base, int ninp, int nlags, int scratch, int* sig);

// The stage. ident (OPTINT(1)); finish 1: transform and difference the
// series table and compute the residuals of the starting model into WSER
// (their count into nres); crit the plot's critical value; nlags (at most
// 12, lowered to MAXLAG + 1); est (OPTINT(3): the delay and form search run
// when it is 2 or less); usediff (OPTINT(19)); prtopt (OPTINT(145)); itag
// for the trace. IRETC from the pre-whitening, the form search or the
// residuals ends the stage.
void BJTFID(int ident, int finish, double crit, int& nlags, int& nres, int est, int usediff, int prtopt,
            const TransferTables& t, int itag);

// The stage for the input screening: nlags from the length of the data,
// the work spaces partitioned, every input model reset. IRETC 52 or 62 when
// the partitions do not fit.
void IDTF(int& nlags);

}  // namespace tamberly

// The psi (or pi) weights of a model and its theoretical autocorrelations,
// against which the form search scores its candidate forms.
//
// Routine: THEORYA.
#pragma once

#include "engine/identify/model_table.h"

namespace tamberly {

// Weights and theoretical autocorrelations of the model `model` of nser
// series (the last the one whose noise is analysed), built into WEQ from the
// table values (MSEXPM with kind, tag 16; kind 1 gives the last series'
// right-side factors a free first coefficient).
// In: filter (1: also run the equation over series(1..n), nser columns of n
// rows, from period NEQLFT on), n, nw (weights wanted), weightsOnly (2:
// return the weights), mean (of the analysed series), which (1: psi weights
// = noise / left side, else pi weights = left side / noise).
// Out: nstart = NEQLFT - 1 and np (parameter count) of the equation; unless
// weightsOnly is 2, constant = the left-side polynomial at B = 1 times mean
// and resvar (with filter 1 the mean square of the residuals, else 1);
// acf(1..nw): the weights when weightsOnly is 2, else acf(1) = 1 and
// acf(k+1) = sum(j = 1..nw-k) w(j) w(j+k) / sum(j = 1..nw) w(j)^2.
// Work: resid (at least max(n, nw) values): the filter's residuals, then the
// weights. IRETC 1 when nw < 1 or the sum of squared weights passes 1.0E30
// (acf not written); codes of MSEXPM, MSFILT, SSVAR and RMPDIV pass through.
void THEORYA(int filter, int kind, int nser, int n, double* acf, double* resid, int nw, int weightsOnly,
             const double* series, double mean, double& constant, double& resvar, const ModelView& model, int& nstart,
             int& np, int which);

}  // namespace tamberly

// The variance-change test of the residuals and the weights it derives:
// the residuals are split at candidate points, the later regime's variance
// against the earlier one's gives an F test, and each accepted change
// rescales the earlier regime (and its observation weights) to the later
// one, until no significant change remains.
//
// Routines: GOTSAY (the driver), BJVARD (the test).
#pragma once

#include "engine/core/array1.h"

namespace tamberly {

constexpr int MAX_VARIANCE_CHANGES = 10;

struct VarianceChangeArea {
    int IGLS = 0;   // 1 while the model is estimated with the weights of the weight column
    int NVCHG = 0;  // changes kept by the last test
    int IPOWONLY = 0;  // 1: the stage runs the power test alone (too few values for the change test)
    Array1<int, MAX_VARIANCE_CHANGES> IVCHG;  // their change points, negative for a reduction
};

extern VarianceChangeArea VCH;

// The accepted changes of one test, in order.
struct VarianceChanges {
    int count = 0;
    Array1<int, MAX_VARIANCE_CHANGES> point;      // first observation of the new regime
    Array1<int, MAX_VARIANCE_CHANGES> direction;  // 1 an increase, 2 a reduction
    Array1<double, MAX_VARIANCE_CHANGES> p;       // probability of the change
    Array1<double, MAX_VARIANCE_CHANGES> f;       // its F value
};

// The test on x(1..n) (rescaled in place), the first nstart values left
// out; alpha the significance level, maxit the iterations at most. wgt
// (1..n) out, the weights; the summary (PRTVST) and the iteration tables
// to luout. NVCHG and IVCHG are set when changes were found.
void BJVARD(double* x, int n, int nstart, double alpha, int maxit, VarianceChanges& changes, double* wgt, int luout);

// The driver: plots the residuals, runs the test on them with the weight
// column as weights; with a change the control options, the equation (slot
// B) and the data set saved by the caller come back and IGLS is 1,
// otherwise IGLS is 0. nchg out, the number of changes.
void GOTSAY(int nstart, int& nchg);

}  // namespace tamberly

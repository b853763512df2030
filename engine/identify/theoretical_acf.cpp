// THEORYA.
#include "engine/identify/theoretical_acf.h"

#include <algorithm>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/identify/moments.h"
#include "engine/identify/polynomials.h"
#include "engine/identify/working_equation.h"

namespace tamberly {

namespace {

constexpr double kHugeVariance = 1.0E30;
constexpr int kTag = 16;

// Mean square of the residuals of the equation run over periods first..n.
double filteredVariance(int nser, int n, double constant, const double* series, double* resid) {
    const int first = WEQ.NEQLFT;
    // Periods end at the last observation, so the filter writes no forecast into the series.
    MSFILT(1, nser, first, n, n, WEQ, constant, const_cast<double*>(series), n, resid);
    const int count = n - first + 1;
    if (IRETC != 0 || count < 1) return 1.0;
    double mean = 0.0, ss = 0.0, var = 1.0;
    SSVAR(resid + (first - 1), 0, count, count, mean, ss, var);
    return var;
}

// acf(1..nw) from the weights w(1..nw); false when their sum of squares overflows.
bool autocorrelations(const double* w, int nw, double* acf) {
    double gamma0 = 0.0;
    for (int j = 0; j < nw; ++j) {
        gamma0 += w[j] * w[j];
        if (gamma0 > kHugeVariance) return false;
    }
    acf[0] = 1.0;
    for (int k = 1; k < nw; ++k) {
        double sum = 0.0;
        for (int j = 0; j + k < nw; ++j) sum += w[j] * w[j + k];
        acf[k] = sum / gamma0;
    }
    return true;
}

}  // namespace

// Psi or pi weights and theoretical autocorrelations of a model.
// In: filter, kind, nser, n, nw, weightsOnly, series, mean, model, which.
// Out: acf, constant, resvar, nstart, np, WEQ; resid as work.
void THEORYA(int filter, int kind, int nser, int n, double* acf, double* resid, int nw, int weightsOnly,
             const double* series, double mean, double& constant, double& resvar, const ModelView& model, int& nstart,
             int& np, int which) {
    Routine r("THEORYA");
    MSEXPM(kind, 0, nullptr, nullptr, nser, nser, model, np, WEQ, kTag);
    if (IRETC != 0) return;
    nstart = WEQ.NEQLFT - 1;

    const bool weightsWanted = weightsOnly == 2;
    if (!weightsWanted) {
        double atOne = 0.0;
        for (int k = 1; k <= WEQ.NEQLFT; ++k) atOne += WEQ.EQLEFT(k);
        constant = atOne * mean;
        resvar = filter == 1 ? filteredVariance(nser, n, constant, series, resid) : 1.0;
        if (IRETC != 0) return;
    }

    if (nw < 1) {
        IRETC = RC_STAGE_STOP;
        return;
    }
    const double* left = &WEQ.EQLEFT(1);
    const double* noise = &WEQ.EQPOLY(1, static_cast<std::size_t>(nser));
    const int nnoise = WEQ.NEQPOL(static_cast<std::size_t>(nser));
    double* weights = weightsWanted ? acf : resid;
    if (which == 1)
        RMPDIV(left, WEQ.NEQLFT, noise, nnoise, nw, weights);
    else
        RMPDIV(noise, nnoise, left, WEQ.NEQLFT, nw, weights);
    if (IRETC != 0 || weightsWanted) return;
    if (!autocorrelations(weights, nw, acf)) IRETC = RC_STAGE_STOP;
}

}  // namespace tamberly

// The identification statistics of one series.
//
// Routine: IDUS, shared by identification, checking, simulation and global
// estimation. Arrays are handed over as pointers to element 1.
#pragma once

namespace tamberly {

// Mean, centred sum of squares ss and variance var = ss / (n - 1) of
// x(1..n) (icentre as for SSVAR; callers pass 1); the autocorrelations
// acf(1..nlags) with their standard errors se(1..nlags); and, while the
// current model's NPMOD + 1 < n, the partial autocorrelations
// pacf(1..nlags) and the autocovariances acov(1..nlags + 1) at lags
// 0..nlags (otherwise those two keep what they held). work: 2 x nlags
// reals of scratch for the partial autocorrelations. flag (1 for a
// differenced series) is accepted and has no effect. IRETC 28 for a value
// beyond 1.0E100: the statistics after the sums are not computed.
void IDUS(const double* x, int n, int nlags, int icentre, double& mean, double& ss, double& var, double* acf,
          double* se, double* pacf, double* acov, double* work, int flag);

}  // namespace tamberly

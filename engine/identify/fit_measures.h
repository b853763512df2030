// Fit measures of an estimated equation: residual variance, error and total
// sums of squares, R-squared.
//
// Routine: RSQCOM. Its results stay in FIT for the reports, the R-squared in
// the final-model words (FIN.RSQEQ).
#pragma once

namespace tamberly {

// The last fit that RSQCOM measured.
struct FitMeasures {
    double resvar = 0;      // residual variance sse / (n - np), 0 without degrees of freedom
    double sse = 0;         // error sum of squares of the residuals
    double sst = 0;         // total sum of squares of the output about its mean over the fitted values
    double outputMean = 0;  // mean of the output series over all NOB observations
    double outputSS = 0;    // its sum of squares about that mean
    double outputVar = 0;   // its variance, divisor NOB - 1
};

extern FitMeasures FIT;

// Fit measures of n residuals resid(1..n) of a model with np parameters
// fitted to the output values y(1..n).
// Out: sse (sum of squared residuals, no mean correction); resvar =
// sse/(n - np) and serr = sqrt(resvar)/sqrt(n - np), both 0 when n - np < 1;
// mean and sst (mean and sum of squares about it of y); var the variance of
// y, divisor n when the output series is transformed (POWER not 1), else
// n - 1. FIN.RSQEQ = 1 - sse/sst, 0 when sst is not positive, when sse >= sst
// or when its magnitude is 1.0E-5 or less. FIT also receives the output
// series' mean, sum of squares and variance over its NOB observations.
// IRETC 28 from SSVAR on a value beyond 1.0E100.
void RSQCOM(int n, int np, double& resvar, double& sse, double& serr, double& var, double& mean, double& sst,
            const double* resid, const double* y);

}  // namespace tamberly

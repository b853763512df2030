// PRTFAT: the fitted values and residuals of the final model, as the table
// of page 8 of the details report, FITTED.TXT (fitted value and residual of
// every fitted observation), FITTED.CSV (every observation, fixed columns)
// and, in batch modes, <stem>-AFF.CSV; then the three accuracy ratios, also
// handed to MAPECOMP in mode 4.
#pragma once

#include <optional>
#include <string>

namespace tamberly {

constexpr int FITTED_CSV_WIDTH = 164;

// The three ratios of a fit, in percent: the model's absolute residuals, a
// random walk's absolute changes and the absolute deviations from the mean,
// each summed and divided by the sum of the actuals.
struct FitAccuracy {
    double model = 0, randomWalk = 0, average = 0;
    int excluded = 0;  // fitted observations with a zero actual
};

// n observations: resid and actual (fitted = actual - resid), wgt the
// stabilising weights; ifirst the first fitted observation. Returns the ratios.
FitAccuracy PRTFAT(int ival, const double* resid, const double* actual, const double* wgt, int n, int ifirst);

// The FITTED.CSV line of observation i from its report row (columns 1-24)
// and its values; pct empty when the actual is zero. Without a residual (a
// start-up value of the differencing) the fit and residual fields are blank.
std::string fittedCsvLine(const std::string& reportRow, double actual, std::optional<double> resid, const std::string& pct);

// FITRESID.123: NOB and nres, then the fitted values, then the residuals.
void writeFittedResiduals(const double* resid, const double* actual, int n, int nres);

}  // namespace tamberly

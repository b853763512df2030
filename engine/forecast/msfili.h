// MSFILI: the fit-and-forecast recursion of the final equation with the
// partition of every fitted and forecast value into its sources.
//
// The recursion runs the working equation (working_equation.h) over periods
// jfirst..ntot: for observed periods it leaves the residual, for forecast
// periods the point forecast of the output. Per period it keeps in FPA.COMP
// the contribution of each input, the lagged output, the error terms and the
// fitted (or forecast) value.
#pragma once

#include <vector>

#include "engine/core/zero_pages.h"
#include "engine/data/series_table.h"
#include "engine/identify/working_equation.h"

namespace tamberly {

constexpr int COMP_ROWS = MAX_OBS;  // periods of the component table

struct FitPartitionArea {
    // COMP(j, k), column-major: input k's part of period j; column NS the lagged
    // output, NS+1 the error part, NS+2 the fitted value or forecast
    ZeroPageArray<double, static_cast<std::size_t>(COMP_ROWS) * XVAL_COLS> COMP;
    double& comp(int j, int k) {
        return COMP[static_cast<std::size_t>(k - 1) * COMP_ROWS + static_cast<std::size_t>(j - 1)];
    }
};

// The component table of the last recursion.
extern FitPartitionArea FPA;

// Runs the final equation eq of ns series (inputs 1..ns-1, output ns) over
// periods jfirst..ntot, the last observed period nobs.
//   icall  call-site code (1 univariate, 2 transfer function), for the trace
//   ist    leading noise coefficients skipped (1 skips the fixed 1)
//   cnst   the equation's constant
//   x      ns columns of ldx rows: the series; the output's rows after nobs
//          receive the forecasts
//   res    the residual column: residuals of periods up to nobs
//   lead   lead of each input (lead(k), k = 1..ns; may be null)
// Inputs' values beyond ntot are padded with their last value, input values
// of the output's lead periods are padded as the data lack them. Daily data
// follow the holiday rules of recursion_holidays.h in the forecast periods.
// The partition goes to BREAKIN.TXT and BREAKOUT.TXT (partition_reports.h).
// IRETC 67 for an input weight beyond 1.0E100 (the output column restored,
// immediate return); 29 for a residual beyond 1.0E100 in the error sum (that
// period is skipped).
void MSFILI(int icall, int ist, int ns, int jfirst, int nobs, int ntot, const WorkingEquation& eq, double cnst,
            double* x, int ldx, double* res, const int* lead);

}  // namespace tamberly

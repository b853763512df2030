// LITE, MSFILF: the light model of the final equation and its files
// VELXLITE.VXL, .HIS and .FUT (layout in engine/core/light_model_files.h).
//
// The light model re-forecasts the output from its own past and from the
// dynamic inputs, whose future values a scenario may change; everything else
// of a forecast is the fixed baseline b(h):
//   y(NOB+h) = b(h) - sum_{k>=2} PIWT(k) y(NOB+h-k+1) + sum_dyn sum_k TFWT(k,j) x_j(NOB+h-k+1)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/array1.h"
#include "engine/data/series_table.h"

namespace tamberly {

struct LightModelArea {
    // copy of XVAL, leading dimension XVAL_ROWS
    ZeroPageArray<double, static_cast<std::size_t>(XVAL_ROWS) * MAX_SERIES> XCOPY;
    Array1<int, MAX_SERIES> IDYN;  // 1 when input j is a dynamic input series
};

extern LightModelArea LMA;

// Whether input name (22 characters) may become a dynamic input: generated
// calendar and intervention variables never do.
bool dynamicCandidate(std::string_view name);

// Writes the light model of the final equation (FWT of the forecasting
// stage) and the output's forecasts in XVAL; var(1..NF) are the forecast
// error variances per lead. Nothing is written under ROLLING.ZMT or with no
// forecasts. IRETC 67 or 29 from MSFILF; the files are then removed.
void LITE(const double* var);

// The recursion of the light model over periods ifirst..nlast (nobs
// observed): residuals of observed periods into res, then forecasts whose
// baseline replaces them in x's output column ns.
//   piw(1..npw) the output's left side; tfw(k, j), leading dimension ldtf,
//   ntf(j) terms of column j (column ns: the noise weights, used from
//   istart+1); x, leading dimension ldx; idyn(j) marks dynamic inputs.
// The residuals of the forecast periods are 0. IRETC 67 for a weight beyond
// 1.0E100 (immediate return), 29 for a residual beyond 1.0E100 (period skipped).
void MSFILF(int& istart, int ns, int ifirst, int nlast, int nobs, const double* piw, int npw, const double* tfw,
            const int* ntf, int ldtf, double cnst, double* x, int ldx, double* res, const int* idyn);

}  // namespace tamberly

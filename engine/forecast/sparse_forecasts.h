// The forecasts of sparse (intermittent) data modelled as intervals and
// sizes, turned back into forecasts of the series as the caller gave it.
#pragma once

namespace tamberly {

// The mean interval between demands over the observations (detected
// interventions' own periods left out), written to the forecast work file
// iupro as "INTERVAL" and NF lines of it; iupro is rewound before and after.
void writeMeanInterval(int iupro);

// Re-reads the data as given (FAST.SPA copied to FAST.DAT) and places the
// forecasts: for an INTERVAL series, the size forecast (or the constant
// size) at every I-th lead after the last demand, I the first interval
// forecast; otherwise every forecast is the data's mean. flow and fupp
// (NF each) are the limits. IRETC 2162 when FAST.SPA is missing.
void placeSparseForecasts(double* flow, double* fupp);

}  // namespace tamberly

// SUMMAPE: one line per series over its retained values in SUMMAPE.CSV,
// the cross-series MAPE table of the run folder, copied to MAPE.DAT.
#pragma once

namespace tamberly {

// wmape the weighted MAPE, actual and forecast the totals over the
// retained values. Nothing without retained values. The file keeps every
// earlier line; the first series of a folder writes its header.
void SUMMAPE(double wmape, double actual, double forecast);

}  // namespace tamberly

// Diagnostic print of the working data matrix of the forecast-rule step into
// the run log.
//
// Routine: MATRIX.
#pragma once

#include <string_view>

namespace tamberly {

// Tag 888 on the first pass of a call (NPASS at most 1) prints to the run
// log (unit 17): a heading of the caller's name (padded to 9) and the output
// series' name, the series names, and one line per row 1..NOB + NF with the
// row number ("*" in column 1 on forecast rows), the values of every series
// (F7.0 in 7 columns for 0/1-like series: type 3, names beginning
// "FIXED_EFF" or with "~" second; G10.3 in 15 columns otherwise; the output
// series blank on forecast rows), then on observation rows the residual
// (XVAL column 151) and the output value plus the residual, on forecast rows
// the forecast stage's working value (XVAL column 152) in the second slot.
// Any other tag prints nothing.
void MATRIX(std::string_view name, int tag);

}  // namespace tamberly

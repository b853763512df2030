// The forecast record file FORECAST.LIT: one record per call, the sum of a
// set of values and a name.
#pragma once

#include <string_view>

namespace vxlite {

// Appends to FORECAST.LIT in the current folder (direct access, 45-character
// records; record 1 counts the data records, data record k is record k+1)
// one record: the sum of values(0..n-1) as E20.10 and the 12-character name.
void LITEDAF(std::string_view name, int n, const double* values);

}  // namespace vxlite

// The forecast listing: forecasts with their limits under a dated header.
#pragma once

#include <string>
#include <string_view>

namespace vxlite {

// Writes to the open unit `iunit` a header record (80 characters: date,
// time, title and NF) and one 120-character record per forecast period:
// year/period, forecast, lower and upper limit, series name. `line` is the
// caller's line buffer (at least 120 characters; the header keeps its
// columns 11 and 22-37). year and period enter as those of the first
// observation and come back as those of observation NOB+1.
void LITEPRT(const double* forecasts, const double* lower, const double* upper, int iunit, std::string& line,
             int NOB, int NF, int nper, int& year, int& period, std::string_view name);

}  // namespace vxlite

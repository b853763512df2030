// The day-of-month methods of user-defined series for daily (7) and
// business-daily (5) data: "Day", "1st of each Month", "15th of each
// Month", "1st and 15th of each Month", "Last day of each Month".
#pragma once

#include <string_view>

#include "engine/core/civil_date.h"

namespace vxgen {

// True when the row dated `d` is marked. `weekday` is the weekday chosen
// for "Day", Sunday 1 to Saturday 7 (0: none chosen). Business-daily rows
// of a Friday also take a pattern day of the weekend after them. Other
// seasonalities and method texts mark nothing.
bool dayOfMonthMark(std::string_view method, const vxcal::CivilDate& d, int seasonality, int weekday);

// Sunday 1 ... Saturday 7.
int weekdaySundayFirst(const vxcal::CivilDate& d);

}  // namespace vxgen

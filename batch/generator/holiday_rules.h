// Whether a period of a data set holds one of the 18 holidays. What a period
// covers depends on the seasonality: a day (7), a working day (5), a month
// (12, any day of it) or the seven days from its date (52); no other
// seasonality has holidays.
#pragma once

#include <QString>

#include "engine/core/civil_date.h"

namespace vxgen {

// The name is one of the 18 series names, exactly (case counts).
bool isHoliday(const vxcal::CivilDate& date, const QString& holidayName, int seasonality);

// Good Friday for 5, 7 and 52; for 12 the month of Easter Sunday.
bool isGoodFriday(const vxcal::CivilDate& date, int seasonality);

}  // namespace vxgen

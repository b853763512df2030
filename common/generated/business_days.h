// The "Business Days" method of user-defined series: the weekdays of a
// row's period less the standard holidays that fall in it.
#pragma once

#include <optional>

#include "engine/core/civil_date.h"

namespace vxgen {

// The value of the row dated `d` (a day, the first day of a week, or a day
// of the month for monthly data); none for a seasonality other than 5, 7,
// 12 and 52. Monthly values take a fixed allowance and may be negative.
std::optional<int> businessDays(const vxcal::CivilDate& d, int seasonality);

}  // namespace vxgen

// Whether an observation carries a holiday, by the seasonality of its
// problem set: 7 daily, 5 business-daily, 12 monthly, 52 weekly (the week
// named by its first day). Every other seasonality carries none.
#pragma once

#include <string_view>

#include "engine/core/civil_date.h"

namespace vxgen {

// `name` is the holiday series' name, exact ("M_CHRISTMAS" ...); an unknown
// name gives false. Monthly observations are read by year and month only.
bool isHoliday(const vxcal::CivilDate& observation, std::string_view name, int seasonality);

}  // namespace vxgen

/*
 * Computes a row's business days by seasonality. Daily and weekly rows start from a value set by
 * the weekday and lose one for each listed holiday that isHoliday() confirms; monthly rows count
 * weekdays and subtract a fixed allowance instead.
 */
#include "common/generated/business_days.h"

#include <array>
#include <vector>
#include <string_view>

#include "common/generated/day_of_month.h"
#include "common/generated/holiday_rules.h"

namespace vxgen {
namespace {

// The holidays asked for a row, by the month of its date.
const std::vector<std::string_view>& holidaysOfMonth(int month) {
    // July 4th also stands under June and New Year's under December, since a week dated 30 June
    // reaches 4 July.
    static const std::array<std::vector<std::string_view>, 12> table{{
        {"M_NEWYEARS", "M_MARTINLKING"},
        {"M_STVALENTINES", "M_PRESIDENTSDAY"},
        {"M_STPATRICKS"},
        {},
        {"M_MOTHERSDAY", "M_MEMORIALDAY"},
        {"M_FATHERSDAY", "M_JULY4TH"},
        {"M_JULY4TH"},
        {},
        {"M_LABORDAY"},
        {"M_COLUMBUSDAY"},
        {"M_THANKSGIVING", "M_VETERANSDAY"},
        {"M_CHRISTMAS", "M_NEWYEARS"},
    }};
    return table[static_cast<std::size_t>(month - 1)];
}

// June and December allow 1 although the table lists two names, as the second holiday falls in the
// next month.
constexpr std::array<int, 12> kMonthlyAllowance{2, 2, 1, 0, 2, 1, 1, 0, 1, 1, 2, 1};

int lessHolidays(int value, const vxcal::CivilDate& d, int seasonality) {
    for (std::string_view name : holidaysOfMonth(d.month))
        if (isHoliday(d, name, seasonality)) --value;
    return value;
}

}  // namespace

std::optional<int> businessDays(const vxcal::CivilDate& d, int seasonality) {
    const int weekday = weekdaySundayFirst(d);
    switch (seasonality) {
        case 5: return weekday >= 2 && weekday <= 6 ? lessHolidays(1, d, 5) : 0;
        case 7: return weekday <= 6 ? lessHolidays(1, d, 7) : 0;
        case 52: return weekday <= 6 ? lessHolidays(8 - weekday, d, 52) : 0;
        case 12: {
            int count = 0;
            // Counting starts at d itself: a row dated Sunday 31 January counts 0 and returns 0 -
            // 2 = -2.
            for (vxcal::CivilDate x = d; x.month == d.month; x = vxcal::addDays(x, 1))
                if (vxcal::weekdayOf(x) <= vxcal::Friday) ++count;
            return count - kMonthlyAllowance[static_cast<std::size_t>(d.month - 1)];
        }
        default: return std::nullopt;
    }
}

}  // namespace vxgen

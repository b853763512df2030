/*
 * Tests a row's own date against the chosen pattern, and for a business-daily Friday the dates of
 * the following Saturday and Sunday too.
 */
#include "common/generated/day_of_month.h"

namespace vxgen {
namespace {

bool ownDate(std::string_view method, const vxcal::CivilDate& x, int weekday) {
    if (method == "Day") return weekdaySundayFirst(x) == weekday;
    if (method == "1st of each Month") return x.day == 1;
    if (method == "15th of each Month") return x.day == 15;
    if (method == "1st and 15th of each Month") return x.day == 1 || x.day == 15;
    // The next day being a 1st identifies the month's end without a table of month lengths.
    if (method == "Last day of each Month") return vxcal::addDays(x, 1).day == 1;
    return false;
}

}  // namespace

// The remainder wraps Sunday to 1, while Saturday, 6, becomes 7.
int weekdaySundayFirst(const vxcal::CivilDate& d) { return vxcal::weekdayOf(d) % 7 + 1; }

bool dayOfMonthMark(std::string_view method, const vxcal::CivilDate& d, int seasonality, int weekday) {
    if (seasonality != 7 && seasonality != 5) return false;
    if (ownDate(method, d, weekday)) return true;
    // Business-daily data have no weekend rows: the Friday takes them.
    if (seasonality == 5 && vxcal::weekdayOf(d) == vxcal::Friday)
        return ownDate(method, vxcal::addDays(d, 1), weekday) || ownDate(method, vxcal::addDays(d, 2), weekday);
    return false;
}

}  // namespace vxgen

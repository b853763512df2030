#include "common/generated/holiday_rules.h"

#include <optional>

#include "common/calendar/moving_feasts.h"
#include "common/calendar/us_holidays.h"

namespace vxgen {
namespace {

using vxcal::CivilDate;
using vxcal::Holiday;

// How a business-daily observation near a holiday counts it.
enum class Workday { DateOnly, FridayBefore, TwoDaysAhead };

Workday workdayRule(Holiday h) {
    switch (h) {
        case Holiday::MardiGras:
        case Holiday::GoodFriday:
        case Holiday::PresidentsDay:
        case Holiday::MartinLutherKing:
        case Holiday::Thanksgiving: return Workday::DateOnly;
        case Holiday::MothersDay:
        case Holiday::MemorialDay:
        case Holiday::FathersDay:
        case Holiday::LaborDay:
        case Holiday::ColumbusDay: return Workday::TwoDaysAhead;
        default: return Workday::FridayBefore;
    }
}

// The month a monthly observation carries the holiday in; none for the
// holidays without a monthly rule. Good Friday goes with Easter Sunday.
std::optional<int> monthOf(Holiday h, int year) {
    switch (h) {
        case Holiday::MardiGras:
        case Holiday::PresidentsDay:
        case Holiday::MartinLutherKing: return std::nullopt;
        case Holiday::GoodFriday: return vxcal::easterSunday(year).month;
        case Holiday::MemorialDay: return 5;
        default: return vxcal::holidayDate(h, 2000)->month;
    }
}

// The holiday's date in the year of `day`.
bool falls(Holiday h, const CivilDate& day, vxcal::ThanksgivingRule rule) {
    const std::optional<CivilDate> date = vxcal::holidayDate(h, day.year, rule);
    return date && *date == day;
}

bool businessDaily(Holiday h, const CivilDate& d) {
    if (falls(h, d, vxcal::ThanksgivingRule::FourthThursday)) return true;
    switch (workdayRule(h)) {
        case Workday::DateOnly: return false;
        case Workday::FridayBefore:
            if (vxcal::weekdayOf(d) != vxcal::Friday) return false;
            for (int ahead : {1, 2})
                if (falls(h, vxcal::addDays(d, ahead), vxcal::ThanksgivingRule::FourthThursday)) return true;
            return false;
        case Workday::TwoDaysAhead:
            // Before 1971 Memorial Day is the 30 May observation itself.
            if (h == Holiday::MemorialDay && d.year < 1971) return false;
            for (int ahead : {1, 2})
                if (falls(h, vxcal::addDays(d, ahead), vxcal::ThanksgivingRule::FourthThursday)) return true;
            return false;
    }
    return false;
}

}  // namespace

bool isHoliday(const CivilDate& d, std::string_view name, int seasonality) {
    const std::optional<Holiday> holiday = vxcal::holidayByName(name);
    if (!holiday) return false;
    const Holiday h = *holiday;
    // The year limits are those of the observation's own year.
    if (h == Holiday::PresidentsDay && d.year < 1971) return false;
    if (h == Holiday::MartinLutherKing && d.year < 1986) return false;
    switch (seasonality) {
        case 7: return falls(h, d, vxcal::ThanksgivingRule::FourthThursday);
        case 5: return businessDaily(h, d);
        case 12: {
            const std::optional<int> month = monthOf(h, d.year);
            return month && *month == d.month;
        }
        case 52:
            for (int k = 0; k < 7; ++k)
                if (falls(h, vxcal::addDays(d, k), vxcal::ThanksgivingRule::LastThursday)) return true;
            return false;
        default: return false;
    }
}

}  // namespace vxgen

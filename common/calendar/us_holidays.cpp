/*
 * Tells what a holiday's series is called and when the holiday falls, from one constant table of
 * names and one switch of date rules. The table feeds the list of all holidays and the lookups in
 * both directions. The switch returns fixed days directly and leaves Easter and weekday counting
 * to the moving_feasts functions. No call depends on an earlier one.
 */
#include "common/calendar/us_holidays.h"

#include "common/calendar/moving_feasts.h"

namespace vxcal {

namespace {

struct HolidayEntry {
    Holiday holiday;
    std::string_view name;
};

// Rows must stand in the order of the enumerators, because holidayName uses the holiday's value as
// its index. A swapped pair would exchange two names there, while holidayByName, which reads the
// stored enumerator, would still answer correctly.
constexpr std::array<HolidayEntry, kHolidayCount> kHolidays{{
    {Holiday::NewYears, "M_NEWYEARS"},
    {Holiday::MartinLutherKing, "M_MARTINLKING"},
    {Holiday::StValentines, "M_STVALENTINES"},
    {Holiday::PresidentsDay, "M_PRESIDENTSDAY"},
    {Holiday::MardiGras, "M_MARDIGRAS"},
    {Holiday::StPatricks, "M_STPATRICKS"},
    {Holiday::GoodFriday, "M_GOODFRIDAY"},
    {Holiday::CincoDeMayo, "M_CINCODEMAYO"},
    {Holiday::MothersDay, "M_MOTHERSDAY"},
    {Holiday::MemorialDay, "M_MEMORIALDAY"},
    {Holiday::FathersDay, "M_FATHERSDAY"},
    {Holiday::July4th, "M_JULY4TH"},
    {Holiday::LaborDay, "M_LABORDAY"},
    {Holiday::ColumbusDay, "M_COLUMBUSDAY"},
    {Holiday::Halloween, "M_HALLOWEEN"},
    {Holiday::VeteransDay, "M_VETERANSDAY"},
    {Holiday::Thanksgiving, "M_THANKSGIVING"},
    {Holiday::Christmas, "M_CHRISTMAS"},
}};

}  // namespace

const std::array<Holiday, kHolidayCount>& allHolidays() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::array<Holiday, kHolidayCount> all = [] {
        std::array<Holiday, kHolidayCount> a{};
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = kHolidays[i].holiday;
        return a;
    }();
    return all;
}

// The index is not checked, so the argument must be one of the enumerators.
std::string_view holidayName(Holiday holiday) { return kHolidays[static_cast<std::size_t>(holiday)].name; }

// Scans the table; an empty or unknown name matches no row and gives no value.
std::optional<Holiday> holidayByName(std::string_view name) {
    for (const HolidayEntry& e : kHolidays)
        if (e.name == name) return e.holiday;
    return std::nullopt;
}

std::optional<CivilDate> holidayDate(Holiday holiday, int year, ThanksgivingRule rule) {
    switch (holiday) {
        case Holiday::NewYears: return CivilDate{year, 1, 1};
        case Holiday::MartinLutherKing:
            if (year < 1986) return std::nullopt;
            return nthWeekdayOfMonth(year, 1, Monday, 3);
        case Holiday::StValentines: return CivilDate{year, 2, 14};
        case Holiday::PresidentsDay:
            if (year < 1971) return std::nullopt;
            return nthWeekdayOfMonth(year, 2, Monday, 3);
        case Holiday::MardiGras: return mardiGras(year);
        case Holiday::StPatricks: return CivilDate{year, 3, 17};
        case Holiday::GoodFriday: return goodFriday(year);
        case Holiday::CincoDeMayo: return CivilDate{year, 5, 5};
        case Holiday::MothersDay: return nthWeekdayOfMonth(year, 5, Sunday, 2);
        case Holiday::MemorialDay:
            // An early year still yields a date here, where Presidents' Day yields none.
            if (year < 1971) return CivilDate{year, 5, 30};
            return lastWeekdayOfMonth(year, 5, Monday);
        case Holiday::FathersDay: return nthWeekdayOfMonth(year, 6, Sunday, 3);
        case Holiday::July4th: return CivilDate{year, 7, 4};
        case Holiday::LaborDay: return firstMonday(year, 9);
        case Holiday::ColumbusDay: return nthWeekdayOfMonth(year, 10, Monday, 2);
        case Holiday::Halloween: return CivilDate{year, 10, 31};
        case Holiday::VeteransDay: return CivilDate{year, 11, 11};
        case Holiday::Thanksgiving:
            // The two rules differ only when November has five Thursdays: in 2023 this gives the
            // 30th and the fourth-Thursday rule the 23rd.
            if (rule == ThanksgivingRule::LastThursday) return lastWeekdayOfMonth(year, 11, Thursday);
            return nthWeekdayOfMonth(year, 11, Thursday, 4);
        case Holiday::Christmas: return CivilDate{year, 12, 25};
    }
    return std::nullopt;
}

}  // namespace vxcal

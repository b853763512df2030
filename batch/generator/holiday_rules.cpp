/*
 * Decides whether a date, standing for a whole period, holds a given holiday. isHoliday turns the
 * name into a Holiday, picks one of the four tests in its Rule by the seasonality, and applies
 * that test with the day helpers. A name or seasonality it does not know gives false, not an
 * error.
 */
#include "batch/generator/holiday_rules.h"

#include <optional>

#include "common/calendar/moving_feasts.h"
#include "common/calendar/us_holidays.h"

namespace vxgen {

namespace {

using vxcal::CivilDate;
using vxcal::Holiday;

// The tests of a period: the day; the day or the Friday before a weekend
// holiday; the day or the two days before it; a month; the week; the week
// of Cinco de Mayo, marked only from a date in May.
enum class Test { Day, DayOrFridayBefore, DayOrTwoBefore, InMonth, EasterMonth, Week, WeekInMay, Never };

// One test for each seasonality: 7, 5, 12 and 52 in that order. The month is 0 where the monthly
// test does not look at it.
struct Rule {
    Test daily7, daily5, monthly, weekly;
    int month;  // of the monthly test
};

Rule ruleOf(Holiday h) {
    using enum Test;
    switch (h) {
    case Holiday::NewYears: return {Day, DayOrFridayBefore, InMonth, Week, 1};
    case Holiday::MartinLutherKing: return {Day, DayOrTwoBefore, Never, Week, 0};
    case Holiday::StValentines: return {Day, DayOrFridayBefore, InMonth, Week, 2};
    case Holiday::PresidentsDay: return {Day, Day, Never, Week, 0};
    case Holiday::MardiGras: return {Day, Day, Never, Never, 0};
    case Holiday::StPatricks: return {Day, DayOrFridayBefore, InMonth, Week, 3};
    case Holiday::GoodFriday: return {Day, Day, EasterMonth, Week, 0};
    case Holiday::CincoDeMayo: return {Day, DayOrFridayBefore, InMonth, WeekInMay, 5};
    case Holiday::MothersDay: return {Day, DayOrTwoBefore, InMonth, Week, 5};
    case Holiday::MemorialDay: return {Day, DayOrTwoBefore, InMonth, Week, 5};
    case Holiday::FathersDay: return {Day, DayOrTwoBefore, InMonth, Week, 6};
    case Holiday::July4th: return {Day, DayOrFridayBefore, InMonth, Week, 7};
    case Holiday::LaborDay: return {Day, DayOrTwoBefore, InMonth, Week, 9};
    case Holiday::ColumbusDay: return {Day, DayOrTwoBefore, Never, Never, 0};
    case Holiday::Halloween: return {Day, DayOrFridayBefore, InMonth, Week, 10};
    case Holiday::VeteransDay: return {Day, DayOrFridayBefore, InMonth, Week, 11};
    case Holiday::Thanksgiving: return {Day, Day, InMonth, Week, 11};
    case Holiday::Christmas: return {Day, DayOrFridayBefore, InMonth, Week, 12};
    }
    return {Never, Never, Never, Never, 0};
}

// Whether the day is the holiday of its own year.
bool isTheDay(Holiday h, const CivilDate& day, vxcal::ThanksgivingRule rule) {
    // There is no date in a year before the holiday existed, and then no day matches.
    const std::optional<CivilDate> date = vxcal::holidayDate(h, day.year, rule);
    return date && *date == day;
}

// Each day is compared with the holiday of its own year, so a span may cross the new year: from 28
// December, k = 4 reaches 1 January and finds that year's New Year's Day.
bool anyOfDays(Holiday h, const CivilDate& d, int from, int to, vxcal::ThanksgivingRule rule) {
    for (int k = from; k <= to; ++k)
        if (isTheDay(h, vxcal::addDays(d, k), rule)) return true;
    return false;
}

}  // namespace

bool isGoodFriday(const CivilDate& date, int seasonality) {
    // Follows Easter Sunday, not the Friday. In 2018 Good Friday was 30 March and Easter 1 April,
    // so April is the month that counts.
    if (seasonality == 12) return date.month == vxcal::easterSunday(date.year).month;
    if (seasonality == 5 || seasonality == 7 || seasonality == 52) return date == vxcal::goodFriday(date.year);
    return false;
}

bool isHoliday(const CivilDate& d, const QString& holidayName, int seasonality) {
    const std::optional<Holiday> h = vxcal::holidayByName(holidayName.toStdString());
    if (!h) return false;
    // Before their first year these holidays are no holidays at all.
    if (!vxcal::holidayDate(*h, d.year)) return false;
    const Rule rule = ruleOf(*h);
    // Stays Never for any seasonality not listed below.
    Test test = Test::Never;
    if (seasonality == 7) test = rule.daily7;
    else if (seasonality == 5) test = rule.daily5;
    else if (seasonality == 12) test = rule.monthly;
    else if (seasonality == 52) test = rule.weekly;
    const auto fourth = vxcal::ThanksgivingRule::FourthThursday;
    switch (test) {
    case Test::Day: return isTheDay(*h, d, fourth);
    case Test::DayOrFridayBefore:
        // From a Friday, one and two days on are Saturday and Sunday, so only a weekend holiday
        // moves. 4 July 2021 was a Sunday, and Friday 2 July is marked for it.
        return isTheDay(*h, d, fourth) || (vxcal::weekdayOf(d) == vxcal::Friday && anyOfDays(*h, d, 1, 2, fourth));
    // Lets a Sunday holiday reach working-day data: Mother's Day on 12 May 2024 marks Friday 10
    // May.
    case Test::DayOrTwoBefore: return anyOfDays(*h, d, 0, 2, fourth);
    case Test::InMonth: return d.month == rule.month;
    case Test::EasterMonth: return isGoodFriday(d, 12);
    // The week test uses the last Thursday, the other tests the fourth. They part in a November
    // with five Thursdays: in 2023 the fourth was the 23rd, the last the 30th.
    case Test::Week: return anyOfDays(*h, d, 0, 6, vxcal::ThanksgivingRule::LastThursday);
    // A week from 1 May holds the 5th and is marked; one from 29 April holds it too but is not.
    case Test::WeekInMay: return d.month == 5 && anyOfDays(*h, d, 0, 6, fourth);
    case Test::Never: return false;
    }
    return false;
}

}  // namespace vxgen

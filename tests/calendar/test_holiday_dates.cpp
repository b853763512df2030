// Easter and the holidays of 1900-2099 against independent computations:
// Easter by the anonymous Gregorian algorithm (Meeus, Jones, Butcher), the
// weekday holidays by scanning the days of their month.
#include <gtest/gtest.h>

#include "common/calendar/moving_feasts.h"
#include "common/calendar/us_holidays.h"
#include "tests/calendar/day_walk.h"

namespace vxcal {
namespace {

// Integer arithmetic throughout, so each division drops its remainder. For 2018: a = 4, h = 10, l
// = 0, m = 0, and h + l - 7 * m + 114 = 124; 124 / 31 gives month 4 and 124 % 31 + 1 gives day 1,
// that is 1 April.
CivilDate easterByMeeus(int year) {
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    return {year, month, (h + l - 7 * m + 114) % 31 + 1};
}

TEST(MovingFeasts, EasterAgreesWithASecondAlgorithm) {
    for (int y = 1900; y <= 2099; ++y) {
        ASSERT_EQ(easterSunday(y), easterByMeeus(y)) << y;
        ASSERT_EQ(weekdayOf(easterSunday(y)), Sunday) << y;
        // Good Friday is two days before Easter. The 47 days below are six weeks and five days,
        // which takes a Sunday back to a Tuesday.
        ASSERT_EQ(daySerial(goodFriday(y)), daySerial(easterSunday(y)) - 2) << y;
        ASSERT_EQ(daySerial(mardiGras(y)), daySerial(easterSunday(y)) - 47) << y;
        ASSERT_EQ(weekdayOf(mardiGras(y)), Tuesday) << y;
    }
}

TEST(MovingFeasts, PublishedEasterDates) {
    // 1818 and 2285 lie outside the walked years and give 22 March, the earliest possible Easter;
    // 2038 gives 25 April, the latest.
    const CivilDate cases[] = {{1818, 3, 22}, {1970, 3, 29}, {2000, 4, 23}, {2008, 3, 23}, {2018, 4, 1},
                               {2019, 4, 21}, {2024, 3, 31}, {2038, 4, 25}, {2285, 3, 22}};
    for (const CivilDate& c : cases) EXPECT_EQ(easterSunday(c.year), c) << c.year;
    EXPECT_EQ(goodFriday(2018), (CivilDate{2018, 3, 30}));
    EXPECT_EQ(mardiGras(2018), (CivilDate{2018, 2, 13}));
    EXPECT_EQ(goodFriday(2001), dateOfSerial(36994));
    EXPECT_EQ(goodFriday(2027), dateOfSerial(46472));
}

TEST(MovingFeasts, NthAndLastWeekdayAgreeWithAScanOfTheMonth) {
    for (int y = 1900; y <= 2099; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int w = Monday; w <= Sunday; ++w) {
                const auto wd = static_cast<Weekday>(w);
                // n stops at 4 because a month has at least 28 days and so four of each weekday. A
                // fifth may not exist, and the scan would then return a zero date.
                for (int n = 1; n <= 4; ++n) ASSERT_EQ(nthWeekdayOfMonth(y, m, wd, n), scannedWeekday(y, m, wd, n));
                ASSERT_EQ(lastWeekdayOfMonth(y, m, wd), scannedWeekday(y, m, wd, 0));
            }
    EXPECT_EQ(firstMonday(2018, 1), (CivilDate{2018, 1, 1}));
    EXPECT_EQ(firstMonday(2018, 5), (CivilDate{2018, 5, 7}));
    // 1850 is before the first walked day, so the expected date has to be a literal;
    // scannedWeekday cannot reach it.
    EXPECT_EQ(firstMonday(1850, 7), (CivilDate{1850, 7, 1}));
}

// The holiday of a year by its own definition, computed from the scan.
std::optional<CivilDate> scannedHoliday(Holiday h, int y, ThanksgivingRule rule) {
    switch (h) {
        case Holiday::NewYears: return CivilDate{y, 1, 1};
        case Holiday::MartinLutherKing:
            // Years before 1986 have no date at all. Wrapping the scan in std::optional gives both
            // branches of the conditional a common type.
            return y < 1986 ? std::nullopt : std::optional(scannedWeekday(y, 1, Monday, 3));
        case Holiday::StValentines: return CivilDate{y, 2, 14};
        case Holiday::PresidentsDay:
            return y < 1971 ? std::nullopt : std::optional(scannedWeekday(y, 2, Monday, 3));
        case Holiday::MardiGras: return addDays(easterByMeeus(y), -47);
        case Holiday::StPatricks: return CivilDate{y, 3, 17};
        case Holiday::GoodFriday: return addDays(easterByMeeus(y), -2);
        case Holiday::CincoDeMayo: return CivilDate{y, 5, 5};
        case Holiday::MothersDay: return scannedWeekday(y, 5, Sunday, 2);
        // Before 1971 the date is fixed at 30 May; from 1971 on, n = 0 asks the scan for the last
        // Monday.
        case Holiday::MemorialDay: return y < 1971 ? CivilDate{y, 5, 30} : scannedWeekday(y, 5, Monday, 0);
        case Holiday::FathersDay: return scannedWeekday(y, 6, Sunday, 3);
        case Holiday::July4th: return CivilDate{y, 7, 4};
        case Holiday::LaborDay: return scannedWeekday(y, 9, Monday, 1);
        case Holiday::ColumbusDay: return scannedWeekday(y, 10, Monday, 2);
        case Holiday::Halloween: return CivilDate{y, 10, 31};
        case Holiday::VeteransDay: return CivilDate{y, 11, 11};
        case Holiday::Thanksgiving:
            // The two rules differ in years whose November has five Thursdays, when 0 selects the
            // fifth.
            return scannedWeekday(y, 11, Thursday, rule == ThanksgivingRule::LastThursday ? 0 : 4);
        case Holiday::Christmas: return CivilDate{y, 12, 25};
    }
    return std::nullopt;
}

// Running both Thanksgiving rules for every holiday also checks that the rule changes no other
// date, since the scanned side reads it for Thanksgiving alone.
TEST(Holidays, EveryHolidayFrom1900To2099AgreesWithItsScannedDefinition) {
    for (int y = 1900; y <= 2099; ++y)
        for (Holiday h : allHolidays())
            for (ThanksgivingRule rule : {ThanksgivingRule::FourthThursday, ThanksgivingRule::LastThursday})
                ASSERT_EQ(holidayDate(h, y, rule), scannedHoliday(h, y, rule)) << holidayName(h) << " " << y;
}

TEST(Holidays, KnownDatesAndYearLimits) {
    struct Case {
        Holiday holiday;
        int year;
        std::optional<CivilDate> date;
    };
    // Neighbouring years pin the first year of a rule: Memorial Day goes from the fixed 30 May in
    // 1970 to Monday 31 May in 1971, and Martin Luther King Day has no date in 1985 but one in
    // 1986.
    const Case cases[] = {
        {Holiday::MothersDay, 2000, CivilDate{2000, 5, 14}},  {Holiday::FathersDay, 2000, CivilDate{2000, 6, 18}},
        {Holiday::MemorialDay, 1970, CivilDate{1970, 5, 30}}, {Holiday::MemorialDay, 1971, CivilDate{1971, 5, 31}},
        {Holiday::LaborDay, 2003, CivilDate{2003, 9, 1}},     {Holiday::ColumbusDay, 2000, CivilDate{2000, 10, 9}},
        {Holiday::PresidentsDay, 1971, CivilDate{1971, 2, 15}}, {Holiday::PresidentsDay, 1970, std::nullopt},
        {Holiday::MartinLutherKing, 1986, CivilDate{1986, 1, 20}}, {Holiday::MartinLutherKing, 1985, std::nullopt},
        {Holiday::Thanksgiving, 2017, CivilDate{2017, 11, 23}}, {Holiday::Christmas, 2001, dateOfSerial(37250)},
        {Holiday::Christmas, 2027, dateOfSerial(46746)},
    };
    // No rule is passed here, so the 2017 Thanksgiving row also fixes the default: 23 November is
    // the fourth Thursday, not the last.
    for (const Case& c : cases) EXPECT_EQ(holidayDate(c.holiday, c.year), c.date) << holidayName(c.holiday);
    // November 2017 has five Thursdays: the weekly rule takes the last.
    EXPECT_EQ(holidayDate(Holiday::Thanksgiving, 2017, ThanksgivingRule::LastThursday), (CivilDate{2017, 11, 30}));
    // November 2024 has four Thursdays, so the last is also the fourth.
    EXPECT_EQ(holidayDate(Holiday::Thanksgiving, 2024, ThanksgivingRule::LastThursday), (CivilDate{2024, 11, 28}));
}

TEST(Holidays, NamesRoundTripExactly) {
    for (Holiday h : allHolidays()) EXPECT_EQ(holidayByName(holidayName(h)), h);
    // Lookup by name is exact: case is not folded, a trailing blank is not trimmed, and a name
    // without a match gives no value instead of a default.
    EXPECT_EQ(holidayByName("m_christmas"), std::nullopt);
    EXPECT_EQ(holidayByName("M_CHRISTMAS "), std::nullopt);
    EXPECT_EQ(holidayName(Holiday::Thanksgiving), "M_THANKSGIVING");
}

}  // namespace
}  // namespace vxcal

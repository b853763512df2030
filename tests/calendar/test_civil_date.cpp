// Calendar dates and day serials against a plain day-by-day count from
// 1 January 1900 (serial 2, a Monday) to 31 December 2099.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/civil_date.h"
#include "tests/calendar/day_walk.h"

namespace vxcal {
namespace {

// The walk covers 73,049 days (200 x 365 plus 49 leap days) and ends at serial 73050. ASSERT ends
// the test at the first mismatch, so one slipped day is not reported again for the days after it.
TEST(CivilDate, EveryDayFrom1900To2099MatchesACountedWalk) {
    for (const WalkedDay& d : walkedDays()) {
        ASSERT_EQ(daySerial(d.date), d.serial) << d.date.year << "-" << d.date.month << "-" << d.date.day;
        ASSERT_EQ(dateOfSerial(d.serial), d.date) << d.serial;
        ASSERT_EQ(weekdayOf(d.date), d.weekday) << d.serial;
        ASSERT_TRUE(isValidDate(d.date));
    }
}

TEST(CivilDate, PublishedSerialsAndWeekdays) {
    struct Case {
        CivilDate date;
        int serial;
        Weekday weekday;
    };
    // Literal values, so a mistake shared by the walk and the library would still show. 28
    // February 1900 is 60 and 1 March is 61, which leaves no serial for a 29 February 1900. 1
    // March 2100 lies past the end of the walk.
    const Case cases[] = {
        {{1900, 1, 1}, 2, Monday},         {{1900, 2, 28}, 60, Wednesday},
        {{1900, 3, 1}, 61, Thursday},      {{1901, 1, 1}, 367, Tuesday},
        {{2000, 2, 29}, 36585, Tuesday},   {{2001, 1, 7}, 36898, Sunday},
        {{2005, 1, 1}, 38353, Saturday},   {{2039, 12, 31}, 51135, Saturday},
        {{2040, 1, 1}, 51136, Sunday},     {{2040, 12, 31}, 51501, Monday},
        {{2100, 3, 1}, 73110, Monday},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daySerial(c.date), c.serial) << c.date.year;
        EXPECT_EQ(dateOfSerial(c.serial), c.date) << c.serial;
        EXPECT_EQ(weekdayOf(c.date), c.weekday) << c.serial;
    }
}

TEST(CivilDate, LeapYearsAndInvalidDates) {
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(2100));
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_FALSE(isValidDate({2001, 2, 29}));
    EXPECT_FALSE(isValidDate({2001, 13, 1}));
    EXPECT_FALSE(isValidDate({2001, 4, 31}));
    EXPECT_EQ(daysInMonth(2001, 0), 0);
    EXPECT_EQ(addDays({2004, 2, 28}, 1), (CivilDate{2004, 2, 29}));
    // Going back 366 days lands on the same day of 2003 because the span contains 29 February
    // 2004.
    EXPECT_EQ(addDays({2004, 3, 1}, -366), (CivilDate{2003, 3, 1}));
}

}  // namespace
}  // namespace vxcal

// Day serial numbers, weekdays and the start date carried by an output name.
#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "engine/data/day_serial.h"

namespace tamberly {
namespace {

using namespace std::chrono;

// Independent oracle: the standard library's civil calendar.
int chronoSerial(int y, int m, int d) {
    // Counting from 30 December 1899 as day 0 makes 1 January 1900 serial 2, the first value of
    // the tests below. The casts are needed because the month and day types take unsigned numbers.
    return static_cast<int>((sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}} -
                             sys_days{year{1899} / December / day{30}})
                                .count());
}

// FINDSEQ hands its result back through the first argument; this wrapper lets the tests use it
// inside expressions.
int serialOf(int month, int day, int year) {
    int s = 0;
    FINDSEQ(s, month, day, year);
    return s;
}

// ---- Known dates ---------------------------------------------------------

TEST(DaySerial, WorkedDates) {
    struct Case { int month, day, year, serial; };
    const Case cases[] = {
        {1, 1, 1900, 2},     {2, 28, 1900, 60},   {3, 1, 1900, 61},    {1, 1, 1901, 367},
        {2, 29, 2000, 36585}, {3, 1, 2000, 36586}, {12, 31, 2039, 51135}, {12, 31, 2040, 51501},
        {1, 1, 2005, 38353},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(serialOf(c.month, c.day, c.year), c.serial);
        int m = 0, d = 0, y = 0;
        // The way back is checked only up to 2039, so the 2040 row tests FINDSEQ alone.
        if (c.year <= 2039) {
            FINDDATE(c.serial, m, d, y);
            EXPECT_EQ(m, c.month);
            EXPECT_EQ(d, c.day);
            EXPECT_EQ(y, c.year);
        }
    }
}

// Serials 60 and 61 are neighbours with no 29 February between them, which fixes the century rule
// in FINDDATE as well as in FINDSEQ.
TEST(DaySerial, NineteenHundredIsACommonYear) {
    int m = 0, d = 0, y = 0;
    FINDDATE(60, m, d, y);
    EXPECT_EQ((std::array{m, d, y}), (std::array{2, 28, 1900}));
    FINDDATE(61, m, d, y);
    EXPECT_EQ((std::array{m, d, y}), (std::array{3, 1, 1900}));
    // 1900 has 365 days: 1 January 1901 is 365 days after 1 January 1900.
    EXPECT_EQ(serialOf(1, 1, 1901) - serialOf(1, 1, 1900), 365);
}

TEST(DaySerial, YearStartTable) {
    // Neighbouring starts differ by 365, except after a leap year: 1905 begins 1828 - 1462 = 366
    // days after 1904.
    const int starts[][2] = {{1900, 2},    {1901, 367},   {1902, 732},  {1903, 1097},
                             {1904, 1462}, {1905, 1828},  {2039, 50771}, {2040, 51136}};
    for (const auto& s : starts) EXPECT_EQ(serialOf(1, 1, s[0]), s[1]) << s[0];
}

// ---- Round trip over the whole range ----------------------------------------

TEST(DaySerial, RoundTripOverEveryDayFrom1900To2039) {
    // The counter rises by one per calendar day, so a gap or a repeated serial at a month or year
    // end shows at once, independently of the chrono comparison. The assertions are fatal so that
    // one early slip does not report every later day.
    int expected = 2;
    for (int y = 1900; y <= 2039; ++y) {
        for (int m = 1; m <= 12; ++m) {
            // The month length comes from the standard library, leap years included. The qualified
            // std::chrono::last is required because the variable being declared already hides that
            // name in its own initialiser.
            const unsigned last = static_cast<unsigned>(
                (year{y} / month{static_cast<unsigned>(m)} / std::chrono::last).day());
            for (int d = 1; d <= static_cast<int>(last); ++d, ++expected) {
                const int s = serialOf(m, d, y);
                ASSERT_EQ(s, expected) << y << "-" << m << "-" << d;
                ASSERT_EQ(s, chronoSerial(y, m, d)) << y << "-" << m << "-" << d;
                int mm = 0, dd = 0, yy = 0;
                FINDDATE(s, mm, dd, yy);
                ASSERT_EQ((std::array{mm, dd, yy}), (std::array{m, d, y})) << s;
            }
        }
    }
    // The loop leaves the counter one past the last day, hence the subtraction.
    EXPECT_EQ(expected - 1, 51135);  // the last serial of 2039
}

TEST(DaySerial, DayBeyondTheMonthCarries) {
    // February 2001 has 28 days, so day 30 runs two days into March; the next line carries across
    // the year end.
    EXPECT_EQ(serialOf(2, 30, 2001), serialOf(3, 2, 2001));
    EXPECT_EQ(serialOf(12, 32, 2010), serialOf(1, 1, 2011));
}

// Sunday is 0 by default and 7 with the second argument true, while Monday is 1. The results fit
// the remainder of serial - 1 by 7: 51135 is 7 times 7305, which gives 0 for serial 51136.
TEST(DaySerial, Weekdays) {
    EXPECT_EQ(weekdayOf(2), 1);                          // 1 January 1900, a Monday
    EXPECT_EQ(weekdayOf(51136), 0);                      // 1 January 2040, a Sunday
    EXPECT_EQ(weekdayOf(51136, true), 7);
    EXPECT_EQ(weekdayOf(serialOf(12, 16, 2026)), 3);     // a Wednesday
    EXPECT_EQ(weekdayOf(1), 0);                          // 31 December 1899, a Sunday
}

// ---- Dated output-series names --------------------------------------------------

TEST(DatedName, StartDateOfDailyData) {
    struct Case { const char* name; int nper; int iday0; };
    // The result is the serial of the day before the first observation, so observation t falls on
    // iday0 + t: 38352 + 1 is 1 January 2005. A name without a usable date gives -1.
    const Case cases[] = {
        {"__010105SALES", 7, 38352},  // 1 January 2005, less one day
        {"__123199STORE", 7, serialOf(12, 31, 1999) - 1},
        {"___10105SALES", 7, -1},     // a third underscore: no date
        {"__010105SALES", 12, -1},    // not daily data
        {"__01A105SALES", 7, -1},     // the fields are not digits
        {"__0101", 7, -1},            // too short for a date
        {"SALES", 7, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(dayBeforeStart(c.name, c.nper), c.iday0) << c.name;
}

// The century turns between 90 and 91: up to 90 the year is in the 2000s, from 91 on in the 1900s.
TEST(DatedName, TwoDigitYears) {
    EXPECT_EQ(nameYear(0), 2000);
    EXPECT_EQ(nameYear(90), 2090);
    EXPECT_EQ(nameYear(91), 1991);
    EXPECT_EQ(nameYear(99), 1999);
    NameDate d;
    ASSERT_TRUE(nameDate("__071530X", d));
    EXPECT_EQ(d.month, 7);
    EXPECT_EQ(d.day, 15);
    // nameDate leaves the year at two digits; the century is added by nameYear.
    EXPECT_EQ(d.year2, 30);
}

}  // namespace
}  // namespace tamberly

// The holiday rules of each seasonality on the dates the calendar is known
// for, and a full walk over 1900-2099 against a direct count of the days.
#include <gtest/gtest.h>

#include <string>

#include "common/calendar/moving_feasts.h"
#include "common/calendar/us_holidays.h"
#include "common/generated/holiday_rules.h"

namespace vxgen {
namespace {

using vxcal::CivilDate;

struct Case {
    CivilDate date;
    const char* name;
    int seasonality;
    bool expected;
};

TEST(HolidayRules, KnownObservations) {
    const Case cases[] = {
        // Monthly data: Good Friday counts for the month of Easter Sunday.
        {{2018, 4, 1}, "M_GOODFRIDAY", 12, true},
        {{2018, 3, 1}, "M_GOODFRIDAY", 12, false},
        {{2024, 3, 1}, "M_GOODFRIDAY", 12, true},
        {{2000, 5, 1}, "M_MEMORIALDAY", 12, true},
        {{1960, 5, 1}, "M_MEMORIALDAY", 12, true},
        {{2000, 2, 1}, "M_PRESIDENTSDAY", 12, false},
        {{2000, 1, 1}, "M_MARTINLKING", 12, false},
        {{2000, 2, 1}, "M_MARDIGRAS", 12, false},
        {{2000, 11, 1}, "M_THANKSGIVING", 12, true},
        // Daily data.
        {{2000, 5, 14}, "M_MOTHERSDAY", 7, true},
        {{2000, 6, 18}, "M_FATHERSDAY", 7, true},
        {{1970, 5, 30}, "M_MEMORIALDAY", 7, true},
        {{1971, 5, 31}, "M_MEMORIALDAY", 7, true},
        {{1971, 5, 30}, "M_MEMORIALDAY", 7, false},
        {{2003, 9, 1}, "M_LABORDAY", 7, true},
        {{2000, 10, 9}, "M_COLUMBUSDAY", 7, true},
        {{1971, 2, 15}, "M_PRESIDENTSDAY", 7, true},
        {{1986, 1, 20}, "M_MARTINLKING", 7, true},
        {{1985, 1, 21}, "M_MARTINLKING", 7, false},
        {{1970, 2, 16}, "M_PRESIDENTSDAY", 7, false},
        {{2017, 11, 23}, "M_THANKSGIVING", 7, true},
        {{2018, 3, 30}, "M_GOODFRIDAY", 7, true},
        {{2018, 2, 13}, "M_MARDIGRAS", 7, true},
        // Business-daily data.
        {{2004, 12, 31}, "M_NEWYEARS", 5, true},
        {{2011, 12, 23}, "M_CHRISTMAS", 5, true},
        {{2000, 5, 12}, "M_MOTHERSDAY", 5, true},
        {{2017, 11, 22}, "M_THANKSGIVING", 5, false},
        {{1970, 5, 30}, "M_MEMORIALDAY", 5, true},
        {{1970, 5, 29}, "M_MEMORIALDAY", 5, false},
        {{1970, 6, 30}, "M_MEMORIALDAY", 5, false},
        {{2018, 3, 29}, "M_GOODFRIDAY", 5, false},
        // Weekly data: the week of its first day and the six after it.
        {{2017, 11, 27}, "M_THANKSGIVING", 52, true},
        {{2017, 11, 20}, "M_THANKSGIVING", 52, false},
        {{2024, 11, 25}, "M_THANKSGIVING", 52, true},
        {{2018, 4, 30}, "M_CINCODEMAYO", 52, true},
        {{2021, 6, 28}, "M_JULY4TH", 52, true},
        {{2016, 12, 26}, "M_NEWYEARS", 52, true},
        {{1970, 5, 25}, "M_MEMORIALDAY", 52, true},
        // Other seasonalities, unknown and lower-case names.
        {{2000, 12, 25}, "M_CHRISTMAS", 4, false},
        {{2000, 12, 25}, "M_CHRISTMAS", 1, false},
        {{2000, 12, 25}, "m_christmas", 7, false},
        {{2000, 12, 25}, "M_EASTER", 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isHoliday(c.date, c.name, c.seasonality), c.expected)
            << c.name << " " << c.date.year << "-" << c.date.month << "-" << c.date.day << " s=" << c.seasonality;
}

// Every day of 1900-2099: a daily observation carries exactly the holidays
// whose date it is, a weekly one those of its seven days, a monthly one
// those of its month (Good Friday by Easter's month).
TEST(HolidayRules, AgreeWithTheCalendarOverTwoCenturies) {
    for (vxcal::Holiday h : vxcal::allHolidays()) {
        const std::string name(vxcal::holidayName(h));
        for (int year = 1900; year <= 2099; ++year) {
            const auto date = vxcal::holidayDate(h, year);
            const bool limited = (h == vxcal::Holiday::PresidentsDay && year < 1971) ||
                                 (h == vxcal::Holiday::MartinLutherKing && year < 1986);
            if (!date) {
                ASSERT_TRUE(limited) << name << year;
                continue;
            }
            ASSERT_TRUE(isHoliday(*date, name, 7)) << name << year;
            ASSERT_FALSE(isHoliday(vxcal::addDays(*date, 1), name, 7)) << name << year;
            const bool noMonth = h == vxcal::Holiday::MardiGras || h == vxcal::Holiday::PresidentsDay ||
                                 h == vxcal::Holiday::MartinLutherKing;
            const int month = h == vxcal::Holiday::GoodFriday ? vxcal::easterSunday(year).month : date->month;
            ASSERT_EQ(isHoliday({year, month, 1}, name, 12), !noMonth) << name << year;
            ASSERT_FALSE(isHoliday({year, month % 12 + 1, 1}, name, 12)) << name << year;
            if (h != vxcal::Holiday::Thanksgiving) {
                for (int back = 0; back < 7; ++back)
                    ASSERT_TRUE(isHoliday(vxcal::addDays(*date, -back), name, 52)) << name << year << back;
                ASSERT_FALSE(isHoliday(vxcal::addDays(*date, -7), name, 52)) << name << year;
            }
        }
    }
}

}  // namespace
}  // namespace vxgen

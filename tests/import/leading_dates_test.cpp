// The calendar of a table whose series follow a column of dates.
#include <gtest/gtest.h>

#include "common/import/leading_dates.h"
#include "platform/data/delimited_text.h"

namespace {

TEST(LeadingDates, TheDatesGiveTheCalendarAndAreNoSeries) {
    // columns counts what stands before the series, so a row-number column ahead of the dates
    // makes it 2. The period is the place of the first date in its cycle: April opens quarter 2,
    // and 5 March 2010 is day 64 of its year, (64 - 1) / 7 + 1 = week 10. 31 December 2008 is day
    // 366, which would be week 53 and is held at 52. A step from Friday to Monday makes working
    // days, but two neighbouring dates without such a jump are taken as daily, even Thursday and
    // Friday.
    const struct {
        const char* what;
        const char* csv;
        int columns, seasonality, year, period;  // columns 0: no calendar
    } cases[] = {
        {"R's write.csv, monthly", "\"\",\"date\",\"x\"\n\"1\",1969-01-01,1\n\"2\",1969-02-01,2\n\"3\",1969-03-01,3\n", 2, 12, 1969, 1},
        {"dates first, month ends", "date,x\n1990/05/31,1\n1990/06/30,2\n1990/07/31,3\n", 1, 12, 1990, 5},
        {"quarterly", "d,x\n2001-04-01,1\n2001-07-01,2\n2001-10-01,3\n", 1, 4, 2001, 2},
        {"yearly", "d,x\n1950-01-01,1\n1951-01-01,2\n1952-01-01,3\n", 1, 1, 1950, 1},
        // Days and working days count no years; their period is the weekday (1 Monday).
        {"daily, from a Thursday", "d,x\n2009-01-01,1\n2009-01-02,2\n2009-01-03,3\n", 1, 7, 1, 4},
        {"daily, two days from a Saturday", "\"\",\"d\",\"x\"\n\"1\",2009-01-31,1\n\"2\",2009-02-01,2\n", 2, 7, 1, 6},
        {"working days over a weekend", "d,x\n2009-01-01,1\n2009-01-02,2\n2009-01-05,3\n2009-01-06,4\n", 1, 5, 1, 4},
        {"working days with a Saturday", "d,x\n2009-01-02,1\n2009-01-03,2\n2009-01-05,3\n", 0, 0, 0, 0},
        {"working days with a gap", "d,x\n2009-01-05,1\n2009-01-06,2\n2009-01-08,3\n", 0, 0, 0, 0},
        // Weeks: the week of the year, the days after the 52nd week count as it.
        {"weekly", "d,x\n2010-01-03,1\n2010-01-10,2\n2010-01-17,3\n", 1, 52, 2010, 1},
        {"weekly from March", "d,x\n2010-03-05,1\n2010-03-12,2\n2010-03-19,3\n", 1, 52, 2010, 10},
        {"weekly from 31 December", "d,x\n2008-12-31,1\n2009-01-07,2\n2009-01-14,3\n", 1, 52, 2008, 52},
        {"uneven steps", "d,x\n2009-01-01,1\n2009-02-01,2\n2009-04-01,3\n", 0, 0, 0, 0},
        {"no heading line", "2009-01-01,1\n2009-01-02,2\n", 1, 7, 1, 4},
        {"no dates", "a,b\n1,2\n3,4\n5,6\n", 0, 0, 0, 0},
        {"too short to tell", "d,x\n2009-01-01,1\n", 0, 0, 0, 0},
        {"one dated line", "2009-01-01,1\n", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = bulkimport::leadingDates(data::parseDelimitedText(QString::fromLatin1(c.csv), QLatin1Char(',')));
        ASSERT_EQ(found.has_value(), c.columns > 0);
        // Where no calendar is expected the other numbers of the case mean nothing, and an empty
        // optional must not be read.
        if (!found) continue;
        EXPECT_EQ(found->columns, c.columns);
        EXPECT_EQ(found->seasonality, c.seasonality);
        EXPECT_EQ(found->year, c.year);
        EXPECT_EQ(found->period, c.period);
    }
}

TEST(LeadingDates, TheFirstDateIsKept) {
    // The dates cross a leap day in steps of one day, so this is a daily table. Its year is given
    // as 1, which leaves first as the place to find the real date.
    const auto found = bulkimport::leadingDates(
        data::parseDelimitedText(QStringLiteral("d,x\n2012-02-28,1\n2012-02-29,2\n2012-03-01,3\n"), QLatin1Char(',')));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first, QDate(2012, 2, 28));
}

TEST(LeadingDates, DroppingTheColumnsKeepsTheSeries) {
    data::Sheet sheet = data::parseDelimitedText(QStringLiteral("\"\",\"date\",\"x\"\n\"1\",1969-01-01,5\n"), QLatin1Char(','));
    // The sheet is changed in place and the heading row loses its columns as well, so "x" stays
    // above its values. The count is what leadingDates reports as columns.
    bulkimport::dropLeadingColumns(sheet, 2);
    EXPECT_EQ(sheet.rows, (std::vector<std::vector<QString>>{{"x"}, {"5"}}));
}

}  // namespace

// The holiday file our tool writes, read back by the engine, and the
// holiday and long-weekend series built from it.
#include <gtest/gtest.h>

#include <fstream>

#include "common/calendar/us_holidays.h"
#include "engine/data/day_serial.h"
#include "engine/data/holiday_file.h"
#include "engine/data/holiday_series.h"
#include "tests/data/data_fixture.h"
#include "tools/holiday_file.h"

namespace tamberly::datatest {
namespace {

class HolidayFileTest : public DataTest {};

TEST_F(HolidayFileTest, TheShippedFileReadsBackWithEveryRuleDate) {
    const std::vector<std::string> lines = vxtools::defaultCountryHolidayLines();
    // Every line has the same width of 54 characters, whatever it holds.
    for (const std::string& line : lines) ASSERT_EQ(line.size(), 54u);
    // The file is written under a fixed name but opened through countryNumber(), so the test also
    // needs the fixture's country to be 1.
    ASSERT_TRUE(vxtools::writeHolidayFile(folder.file("ROS01.HLD"), lines));
    std::vector<HolidayDates> holidays;
    ASSERT_TRUE(readHolidayFile(holidayFileName(countryNumber()), holidays));
    ASSERT_EQ(holidays.size(), 18u);
    EXPECT_EQ(holidays.front().name, "M_CHRISTMAS");
    EXPECT_EQ(holidays.back().name, "M_VETERANSDAY");
    for (const HolidayDates& h : holidays) {
        const auto holiday = vxcal::holidayByName(h.name);
        ASSERT_TRUE(holiday) << h.name;
        // One serial per year with both end years included, hence the + 1. The index is therefore
        // the offset from the first year.
        ASSERT_EQ(h.serials.size(), static_cast<std::size_t>(vxtools::kHolidayLastYear - vxtools::kHolidayFirstYear + 1));
        for (std::size_t i = 0; i < h.serials.size(); ++i)
            EXPECT_EQ(h.serials[i], vxcal::daySerial(*vxcal::holidayDate(*holiday, vxtools::kHolidayFirstYear +
                                                                                           static_cast<int>(i))));
    }
    // The dates the built-in calendar gives for 2001 and 2027.
    EXPECT_EQ(holidays[0].serials[1], 37250);
    EXPECT_EQ(holidays[3].name, "M_GOODFRIDAY");
    EXPECT_EQ(holidays[3].serials[1], 36994);
    EXPECT_EQ(holidays[3].serials[27], 46472);
    EXPECT_EQ(lastHolidayYear(holidays), vxtools::kHolidayLastYear);
}

TEST_F(HolidayFileTest, CountryFileNameAndBrokenFiles) {
    EXPECT_EQ(holidayFileName(1), "ROS01.HLD");
    EXPECT_EQ(holidayFileName(12), "ROS12.HLD");
    std::vector<HolidayDates> holidays;
    EXPECT_FALSE(readHolidayFile("ROS01.HLD", holidays));  // missing
    std::vector<std::string> lines = vxtools::defaultCountryHolidayLines(2001, 2003);
    // Cutting lines from the end leaves a file that opens but is incomplete, which the reader must
    // report as false, just like a missing one.
    lines.resize(lines.size() - 5);  // pointers of the last holidays lost
    vxtools::writeHolidayFile(folder.file("ROS02.HLD"), lines);
    EXPECT_FALSE(readHolidayFile("ROS02.HLD", holidays));
    // A bad holiday file is reported through the return value alone; it does not stop the run with
    // a code.
    EXPECT_EQ(IRETC, RC_OK);
}

// One holiday on a row of a daily set whose first row is `first` days
// after Monday 3 January 2005.
struct LongWeekendCase {
    int first;
    int row;  // row of the holiday
    int nrows;
    std::vector<int> before, after, weekend;
};

// Rows count from 1 as in the case table, so index 0 is reported as row 1.
std::vector<int> markedRows(const GeneratedSeries& g) {
    std::vector<int> rows;
    for (std::size_t t = 0; t < g.values.size(); ++t)
        if (g.values[t] == 1.0) rows.push_back(static_cast<int>(t) + 1);
    return rows;
}

TEST(HolidaySeries, LongWeekendMarksAtTheEdges) {
    int monday = 0;
    FINDSEQ(monday, 1, 3, 2005);
    // The offsets of all cases rest on this day being a Monday, counted as 1.
    ASSERT_EQ(weekdayOf(monday, true), 1);
    // A Saturday on row 6 marks Friday 5, Monday 8 and the span 5 to 8. A Monday or Friday holiday
    // needs its whole span inside the set: Monday on row 3 would put Friday on row 0, so nothing
    // is marked. A Sunday on the last row still marks the rows that exist, 5 to 7, and only the
    // Monday after is lost.
    const LongWeekendCase cases[] = {
        {-2, 3, 20, {}, {}, {}},                 // Monday on row 3: no room before it
        {-3, 4, 20, {1}, {}, {1, 2, 3, 4}},      // Monday on row 4
        {0, 5, 20, {}, {8}, {5, 6, 7, 8}},       // Friday
        {0, 19, 21, {}, {}, {}},                 // Friday two rows before the last
        {0, 6, 20, {5}, {8}, {5, 6, 7, 8}},      // Saturday
        {0, 7, 20, {5}, {8}, {5, 6, 7, 8}},      // Sunday
        {0, 7, 7, {5}, {}, {5, 6, 7}},           // Sunday on the last row
        {0, 2, 20, {}, {}, {}},                  // Tuesday
    };
    for (const LongWeekendCase& c : cases) {
        const int first = monday + c.first;
        // Row 1 has the serial first, so the holiday lies row - 1 days later. For first = monday -
        // 3 and row 4 that is the Monday itself.
        const std::vector<HolidayDates> cal{{"M_TEST", {first + c.row - 1}}};
        const auto series = dailyHolidaySeries(cal, first, c.nrows, true);
        // With the flag set, the holiday's own series comes first, followed by the Friday before,
        // the Monday after and the whole weekend.
        ASSERT_EQ(series.size(), 4u);
        EXPECT_EQ(markedRows(series[0]), std::vector<int>{c.row}) << c.row;
        EXPECT_EQ(series[1].name, "FRIDAY-BEFORE");
        EXPECT_EQ(markedRows(series[1]), c.before) << c.row;
        EXPECT_EQ(markedRows(series[2]), c.after) << c.row;
        EXPECT_EQ(markedRows(series[3]), c.weekend) << c.row;
        EXPECT_EQ(series[0].type, 3);
        EXPECT_EQ(series[3].type, 1);
    }
    // Without the flag only the holiday's own series is built.
    EXPECT_EQ(dailyHolidaySeries({{"M_TEST", {monday}}}, monday, 20, false).size(), 1u);
}

// 1 January 2001 is a Monday. Any day maps to the Sunday that closes its week, and a Sunday maps
// to itself.
TEST(HolidaySeries, WeeksEndOnSundays) {
    int jan1 = 0, jan7 = 0, jan8 = 0;
    FINDSEQ(jan1, 1, 1, 2001);
    FINDSEQ(jan7, 1, 7, 2001);
    FINDSEQ(jan8, 1, 8, 2001);
    EXPECT_EQ(weekEndingOn(jan1), jan7);
    EXPECT_EQ(weekEndingOn(jan7), jan7);
    EXPECT_EQ(weekEndingOn(jan8), jan7 + 7);
    // Rows are weeks named by their closing Sunday, the first being 7 January. M_C falls on Sunday
    // 31 December, which closes the week before the first row, so it marks nothing.
    const auto weeks = weeklyHolidaySeries({{"M_A", {jan1}}, {"M_B", {jan8}}, {"M_C", {jan1 - 1}}}, jan7, 3);
    EXPECT_EQ(weeks[0].values, (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(weeks[1].values, (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(weeks[2].values, (std::vector<double>{0, 0, 0}));
}

}  // namespace
}  // namespace tamberly::datatest

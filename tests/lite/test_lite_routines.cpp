// The library's further routines: power transform, forecast record file,
// forecast listing and its copies of the engine's services.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/units.h"
#include "lite/listing.h"
#include "lite/power_transform.h"
#include "lite/record_file.h"
#include "lite/services.h"
#include "tests/support/run_folder.h"

namespace {

using namespace vxlite;

// Direction 1 transforms forward and 2 takes the inverse. The value left in it afterwards is part
// of the result, with -1 for a series that could not be transformed.
TEST(LiteTransform, EdgeCases) {
    struct Case {
        const char* what;
        double lambda;
        int direction;
        std::vector<double> values;
        std::vector<double> expected;
        int directionAfter;
    };
    // The inverse raises to 1 / lambda, and that power decides what a negative value does. For 0.5
    // it is 2, and -3 becomes 0 while the rest are squared; for 1/3 it is 3, and -8 gives -512;
    // for 0.4 it is 2.5, so the -1 is set to 0 and the 4 stays 4 instead of becoming 32. The
    // inverse log turns 101 into 0 instead of exp(101).
    const std::vector<Case> cases = {
        {"lambda near 1: nothing", 1.00005, 1, {-1.0, 0.0, 2.0}, {-1.0, 0.0, 2.0}, 1},
        {"forward log", 0.0, 1, {1.0, std::exp(2.0)}, {0.0, 2.0}, 1},
        {"forward power, not Box-Cox", 0.5, 1, {4.0, 9.0}, {2.0, 3.0}, 1},
        {"forward with a zero: unchanged", 0.5, 1, {4.0, 0.0, 9.0}, {4.0, 0.0, 9.0}, -1},
        {"inverse log", 0.0, 2, {0.0, 101.0, 1.0}, {1.0, 0.0, std::exp(1.0)}, 2},
        {"inverse square with a negative", 0.5, 2, {2.0, -3.0, 4.0}, {4.0, 0.0, 16.0}, 2},
        {"inverse cube of a negative", 1.0 / 3.0, 2, {-8.0, 2.0}, {-512.0, 8.0}, 2},
        {"inverse fractional power stops at a negative", 0.4, 2, {4.0, -1.0, 9.0}, {4.0, 0.0, 9.0}, -1},
        {"inverse negative lambda stops at zero", -0.5, 2, {4.0, 0.0, 9.0}, {4.0, 0.0, 9.0}, -1},
    };
    for (const auto& c : cases) {
        auto v = c.values;
        // A marker to show whether aux was written: the lambda near 1 leaves the 7 alone, and the
        // other cases set it to 0, even those that end with direction -1.
        double aux = 7.0;
        int direction = c.direction;
        LITEXFRM(v.data(), static_cast<int>(v.size()), c.lambda, aux, direction);
        for (std::size_t k = 0; k < v.size(); ++k) EXPECT_NEAR(v[k], c.expected[k], 1e-9) << c.what << " value " << k;
        EXPECT_EQ(direction, c.directionAfter) << c.what;
        EXPECT_EQ(aux, c.lambda == 1.00005 ? 7.0 : 0.0) << c.what;
    }
}

TEST(LiteRecordFile, AppendsCountedRecords) {
    vxtest::RunFolder run;
    const double a[] = {1.5, 2.5};
    LITEDAF("FIRST", 2, a);
    auto lines = vxtest::readLines(run.file("FORECAST.LIT"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "   1" + std::string(40, ' ') + "+");
    // The record carries the sum of the values, 1.5 + 2.5 = 4, in 20 columns, then the name in 12,
    // 12 blanks and the closing mark, 45 characters in all.
    EXPECT_EQ(lines[1], tamberly::fmt::write("(E20.10)", {4.0}) + "FIRST       " + std::string(12, ' ') + "+");

    const double b[] = {-1.0};
    LITEDAF("SECOND", 1, b);
    lines = vxtest::readLines(run.file("FORECAST.LIT"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 4), "   2");
    EXPECT_EQ(lines[1].substr(20, 5), "FIRST");
    EXPECT_EQ(lines[2].substr(20, 6), "SECOND");
    EXPECT_EQ(lines[2].size(), 45u);
}

class LiteListing : public ::testing::Test {
protected:
    void SetUp() override { tamberly::clock::setSource([] { return tamberly::clock::LocalTime{2024, 3, 7, 9, 5, 2}; }); }
    void TearDown() override { tamberly::clock::setSource({}); }
};

TEST_F(LiteListing, HeaderAndPeriodLines) {
    vxtest::RunFolder run;
    ASSERT_TRUE(tamberly::io::open(40, "LIST.TXT"));
    const double f[] = {1.25, 2.5}, lo[] = {1.0, 2.0}, hi[] = {1.5, 3.0};
    // The # filler shows which columns LITEPRT leaves alone: those still in the header line below
    // were never overwritten.
    std::string line(120, '#');
    int year = 2010, period = 11;
    // Three observations from 2010/11 end at 2011/1, so the first forecast falls on 2011/2. year
    // and period go in as the start of the series and come back as that date, not as the date of
    // the last forecast.
    LITEPRT(f, lo, hi, 40, line, 3, 2, 12, year, period, "SALES");
    tamberly::io::close(40);
    EXPECT_EQ(year, 2011);
    EXPECT_EQ(period, 2);

    const auto lines = vxtest::readLines(run.file("LIST.TXT"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "03/07/2024#09:05:02  ################ velxlite    2 FORECAST VALUES & L/U LIMITS");
    namespace fmt = tamberly::fmt;
    const std::string f25 = "(F25.10)";
    EXPECT_EQ(lines[1], "2011/  2 " + fmt::write(f25, {1.25}) + fmt::write(f25, {1.0}) + fmt::write(f25, {1.5}) + " " +
                            "SALES" + std::string(17, ' ') + std::string(13, ' '));
    EXPECT_EQ(lines[2].substr(0, 8), "2011/  3");
}

TEST_F(LiteListing, AnnualPeriodsShowTheYearAlone) {
    vxtest::RunFolder run;
    ASSERT_TRUE(tamberly::io::open(40, "LIST.TXT"));
    const double f[] = {1.0};
    std::string line(120, ' ');
    int year = 1990, period = 1;
    LITEPRT(f, f, f, 40, line, 5, 1, 1, year, period, "Y");
    tamberly::io::close(40);
    EXPECT_EQ(year, 1995);
    EXPECT_EQ(vxtest::readLines(run.file("LIST.TXT"))[1].substr(0, 9), "1995     ");
}

TEST(LiteServices, CopiesOfTheEngineServices) {
    int last = -1;
    // The length is given because the text holds a NUL. Trailing blanks and NULs do not count, but
    // the carriage return in position 4 does.
    STREND(std::string("AB \r  \0 ", 8), 8, last);
    EXPECT_EQ(last, 4);  // no stop at the carriage return
    STREND("  ", 2, last);
    EXPECT_EQ(last, 0);

    int year = 0, period = 0;
    // The start counts as period 1, so the fourth from 2010/11 is 2011/2. With one period a year
    // the third from 2010 is 2012, and the period comes back as 0.
    PRTS22(4, year, period, 12, 2010, 11);
    EXPECT_EQ(year, 2011);
    EXPECT_EQ(period, 2);
    PRTS22(3, year, period, 1, 2010, 1);
    EXPECT_EQ(year, 2012);
    EXPECT_EQ(period, 0);

    tamberly::clock::setSource([] { return tamberly::clock::LocalTime{2024, 12, 31, 23, 59, 58}; });
    int mode = 11;
    NOW1(mode);
    EXPECT_EQ(SVC.TSTAMP, "          Time=23:59:58   ");
    mode = 12;
    NOW1(mode);
    EXPECT_EQ(SVC.TSTAMP, "          Date=12/31/2024 ");
    tamberly::clock::setSource({});

    vxtest::RunFolder run;
    int exists = -1;
    CHKFIL("  ", exists);
    EXPECT_EQ(exists, 0);
    vxtest::writeFile(run.file("snoop.zmt"), "1\n");
    CHKFIL("SNOOP.ZMT   ", exists);
    EXPECT_EQ(exists, 1);
    IRIDA("SNOOP.ZMT");
    CHKFIL("SNOOP.ZMT", exists);
    EXPECT_EQ(exists, 0);

    int first = 0, second = 0;
    FIOGTU(first);
    FIOGTU(second);
    EXPECT_EQ(second, first + 1);
    // With second still taken, the freed lower number is the one handed out next. Both are
    // released at the end so that later tests find them free.
    releaseUnit(first);
    int again = 0;
    FIOGTU(again);
    EXPECT_EQ(again, first);
    releaseUnit(again);
    releaseUnit(second);
}

TEST(LiteServices, CopyCutsLinesAndReplacesTheTarget) {
    vxtest::RunFolder run;
    vxtest::writeFile(run.file("OLD.TXT"), "a line that must go\nand another\nand a third\n");
    COPY("MISSING.TXT ", "OLD.TXT     ");
    EXPECT_EQ(vxtest::readLines(run.file("OLD.TXT")).size(), 3u) << "no source leaves the target alone";

    // 260 characters, so the cut at 256 keeps the 250 x and six of the y.
    const std::string longLine = std::string(250, 'x') + "yyyyyyyyyy";
    vxtest::writeFile(run.file("SRC.TXT"), "AB   \n" + std::string("CD\0\0 ", 6) + "\n\n" + longLine + "\n");
    COPY("SRC.TXT     ", "OLD.TXT     ");
    const auto lines = vxtest::readLines(run.file("OLD.TXT"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "AB");
    EXPECT_EQ(lines[1], "CD");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], longLine.substr(0, 256));
    for (int unit : {91, 92, 93}) EXPECT_FALSE(tamberly::io::isConnected(unit));
}

}  // namespace

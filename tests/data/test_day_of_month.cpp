// The day-of-month dummies of dated daily data: their values over the
// observations and forecast periods, and the search that keeps the days
// whose effect shows.
#include <gtest/gtest.h>

#include <random>

#include "engine/control/triggers.h"
#include "engine/data/day_of_month.h"
#include "engine/data/generated_series.h"
#include "tests/data/calendar_table.h"

namespace tamberly::datatest {
namespace {

class DayOfMonthTest : public CalendarTest {
protected:
    // 400 days from the name's date: 100 plus 25 on every 15th, and noise.
    void search(const std::string& name) {
        std::mt19937 random(15);
        std::uniform_real_distribution<double> noise(-3.0, 3.0);
        table(name, 7, std::vector<double>(400, 0.0), 14);
        std::vector<double> y;
        for (int t = 1; t <= 400; ++t) {
            int m = 0, d = 0, yr = 0;
            FINDDATE(DSN.IDAY0 + t, m, d, yr);
            y.push_back(100 + (d == 15 ? 25 : 0) + (DSN.IDAY0 >= 0 ? noise(random) : 0.0));
        }
        table(name, 7, y, 14);
        copyValuesToRaw();
        MODTAB.ICONST = 1;
        MODTAB.CONST = 100;
        TRG.ISNOOP = 1;
        GENDAY();
    }
};

TEST_F(DayOfMonthTest, TheFifteenthIsOneInHistoryAndForecastsAlike) {
    table("__010105SALES", 7, std::vector<double>(60, 5.0), 31, 1);
    SER.SERNAM(1) = text::fixed("FIXED_DAY15", NAME_LENGTH);
    copyValuesToRaw();
    GENDAY1(1);
    std::vector<int> ones;
    for (int t = 1; t <= 91; ++t)
        if (value(t, 1) == 1.0) ones.push_back(t);
    EXPECT_EQ(ones, (std::vector<int>{rowOf(2005, 1, 15), rowOf(2005, 2, 15), rowOf(2005, 3, 15)}));
    // GENDAY1 takes every series' observations back from ZRAW first; GENDAY2
    // leaves them as the forecasting stage has them.
    SER.XVAL(1, 2) = 7.0;
    GENDAY2(1);
    EXPECT_EQ(value(1, 2), 7.0);
    EXPECT_EQ(value(rowOf(2005, 3, 15), 1), 1.0);
    GENDAY1(1);
    EXPECT_EQ(value(1, 2), 5.0);
}

TEST_F(DayOfMonthTest, TheSearchKeepsTheDayWithAnEffect) {
    search("__010105SALES");
    const int day = seriesNamed("FIXED_DAY15");
    ASSERT_GT(day, 0);
    EXPECT_EQ(seriesNamed("FIXED_DAY31"), 0);
    EXPECT_EQ(text::trimRight(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE))), "__010105SALES");
    EXPECT_NEAR(MODTAB.COEF(1, static_cast<std::size_t>(day)), 25, 1.5);
    EXPECT_LE(SER.NSERIE, 5);  // a few days at most pass 1.5 by chance
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_NE(vxtest::readFile(folder.file("TESTDAY.HTM")).find(" EVALUATING THE GENDAY                          15"),
              std::string::npos);
}

TEST_F(DayOfMonthTest, NoSearchWithoutItsConditions) {
    struct Case {
        const char* name;
        int slot;  // a switch that stops it, 0 for none
    };
    const Case cases[] = {{"__010199SALES", 0}, {"SALES", 0}, {"__010105SALES", TRIG_NOFIXDAY},
                          {"__010105SALES", TRIG_2SEASON}, {"__010105SALES", TRIG_ROLLING}};
    for (const Case& c : cases) {
        TRG = TriggerArea{};
        if (c.slot != 0) TRG.ITRIGGER(static_cast<std::size_t>(c.slot)) = 1;
        search(c.name);
        EXPECT_EQ(SER.NSERIE, 1) << c.name << " " << c.slot;
        const std::string report = vxtest::readFile(folder.file("TESTDAY.HTM"));
        EXPECT_EQ(report.find("GO"), std::string::npos) << c.name << " " << c.slot;
    }
}

}  // namespace
}  // namespace tamberly::datatest

// A whole run of three daily years with a day-of-week pattern and a drop of
// 30 on every Christmas and the day after: the model stage builds the
// weekday dummies, the final model keeps them with the Christmas input, and
// the forecasts show the weekday pattern and the drop on the next Christmas
// (found with a lead, so its future values are shifted once, not twice).
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/holiday_file.h"

using namespace tamberly;

namespace {

constexpr int kObservations = 1095;  // 1 December 2004 to 30 November 2007
constexpr int kForecasts = 31;       // December 2007
// Effects by day of week, Monday first; row 1 is a Wednesday.
constexpr double kWeekday[7] = {20, 0, 15, -12, 30, -20, -35};

vxtools::ProblemSet dailySales() {
    vxtools::ProblemSet set;
    const std::int16_t properties[8] = {1, 7, 2004, 1, kObservations, 0, 0, kForecasts};
    std::copy(properties, properties + 8, set.dataProperties);
    set.names = {"__120104SALES"};
    set.types = {0};
    std::mt19937 random(20241225);
    std::uniform_real_distribution<double> noise(-5.0, 5.0);
    // Day numbers from 1 Dec 2004 through the month lengths of the years.
    int month = 12, day = 1, year = 2004, weekday = 2;  // Monday 0
    const auto monthLength = [](int m, int y) {
        static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return m == 2 && y % 4 == 0 ? 29 : lengths[m - 1];
    };
    for (int t = 1; t <= kObservations; ++t) {
        double v = 500 + kWeekday[weekday] + noise(random);
        if (month == 12 && (day == 25 || day == 26)) v -= 30;
        set.historical.push_back(v);
        weekday = (weekday + 1) % 7;
        if (++day > monthLength(month, year)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return set;
}

// The final model's inputs among these names, as EQUATION.CSV lists them.
std::set<std::string> modelInputs(const std::vector<std::string>& names) {
    const std::string table = vxtest::readFile("EQUATION.CSV");
    std::set<std::string> found;
    for (const std::string& name : names)
        if (table.find(name) != std::string::npos) found.insert(name);
    return found;
}

}  // namespace

TEST(DailyCalendarRun, WeekdayDummiesAndTheChristmasDropAreKeptAndForecast) {
    vxtest::RunFolder folder;
    // The country holiday file the application folder ships.
    ASSERT_TRUE(vxtools::writeHolidayFile("ROS01.HLD", vxtools::defaultCountryHolidayLines()));
    const auto run = vxtest::runForecasts(dailySales(), kForecasts);
    ASSERT_EQ(run.status, RC_OK) << run.message;
    const std::vector<double>& forecast = run.forecasts;
    ASSERT_EQ(forecast.size(), static_cast<std::size_t>(kForecasts));

    const std::vector<std::string> expected{"FIXED_EFF_N10107", "FIXED_EFF_N10207", "FIXED_EFF_N10307", "FIXED_EFF_N10407",
                                            "FIXED_EFF_N10507", "FIXED_EFF_N10607", "M_CHRISTMAS"};
    const std::set<std::string> inputs = modelInputs(expected);
    EXPECT_EQ(inputs, std::set<std::string>(expected.begin(), expected.end()));

    // 1 December 2007 is a Saturday: leads 1..7 run Saturday to Friday.
    const auto at = [&](int lead) { return forecast[static_cast<std::size_t>(lead - 1)]; };
    for (int lead = 2; lead <= 7; ++lead) {
        const int weekday = (lead + 4) % 7;  // lead 1 Saturday (5)
        EXPECT_NEAR(at(lead) - at(1), kWeekday[weekday] - kWeekday[5], 4.0) << "lead " << lead;
    }
    // Christmas (a Tuesday, lead 25) against the Tuesday a week before: the
    // holiday rule forecasts the mean of the past Christmases (a Saturday, a
    // Sunday and a Monday, each 30 down), about 40 below.
    EXPECT_LT(at(25) - at(18), -20);
    EXPECT_GT(at(25) - at(18), -50);
    // The days around it keep their weekday level.
    EXPECT_NEAR(at(24) - at(17), 0, 2);
    EXPECT_NEAR(at(26) - at(19), 0, 2);
}

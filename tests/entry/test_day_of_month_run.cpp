// A whole run of 600 daily observations with a rise of 25 on every 15th of
// a month: the day-of-month search keeps FIXED_DAY15 near 25, and the
// forecasts show the rise on the next 15th, against the same weekday a
// week before.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/holiday_file.h"

using namespace tamberly;

namespace {

constexpr int kObservations = 600;  // 1 January 2005 to 23 August 2006
constexpr int kForecasts = 28;      // 24 August to 20 September 2006

vxtools::ProblemSet paydaySales() {
    vxtools::ProblemSet set;
    const std::int16_t properties[8] = {1, 7, 2005, 1, kObservations, 0, 0, kForecasts};
    std::copy(properties, properties + 8, set.dataProperties);
    set.names = {"__010105PAYDAY"};
    set.types = {0};
    std::mt19937 random(1515);
    std::uniform_real_distribution<double> noise(-4.0, 4.0);
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0, day = 1;
    for (int t = 1; t <= kObservations; ++t) {
        set.historical.push_back(300 + (day == 15 ? 25 : 0) + noise(random));
        if (++day > lengths[month]) {
            day = 1;
            month = (month + 1) % 12;
        }
    }
    return set;
}

}  // namespace

TEST(DayOfMonthRun, TheFifteenthIsKeptAndForecast) {
    vxtest::RunFolder folder;
    ASSERT_TRUE(vxtools::writeHolidayFile("ROS01.HLD", vxtools::defaultCountryHolidayLines()));
    const auto run = vxtest::runForecasts(paydaySales(), kForecasts);
    ASSERT_EQ(run.status, RC_OK) << run.message;
    const std::vector<double>& forecast = run.forecasts;
    ASSERT_EQ(forecast.size(), static_cast<std::size_t>(kForecasts));

    const std::string table = vxtest::readFile("EQUATION.CSV");
    const auto at = table.find("FIXED_DAY15");
    ASSERT_NE(at, std::string::npos) << table;
    // 15 September 2006 is lead 23; 8 September lead 16.
    EXPECT_NEAR(forecast[22] - forecast[15], 25, 3);
    EXPECT_NEAR(forecast[21] - forecast[14], 0, 3);
}

// Year and period of an observation.
#include <gtest/gtest.h>

#include "engine/data/period_step.h"

namespace tamberly {
namespace {

TEST(PeriodStep, YearAndPeriodOfAnObservation) {
    struct Case { int nper, iyear0, iper0, iobs, year, period; };
    const Case cases[] = {
        {12, 2020, 11, 1, 2020, 11},
        {12, 2020, 11, 3, 2021, 1},   // worked example
        {12, 2020, 12, 2, 2021, 1},
        {12, 2020, 1, 25, 2022, 1},
        {4, 2019, 0, 2, 2020, 1},     // a start at period 0 turns the year at once
        {4, 2019, 0, 1, 2019, 0},
        {52, 2001, 52, 53, 2002, 52},
        {1, 1990, 0, 5, 1994, 0},     // worked example: annual data
        {1, 1990, 0, 1, 1990, 0},
        {1, 1990, 0, 0, 1990, 0},
        {0, 1990, 3, 4, 1993, 0},     // no periodicity counts as annual
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "nper " << c.nper << " start " << c.iyear0 << "/" << c.iper0
                                        << " obs " << c.iobs);
        int y = 0, p = -1;
        PRTS22(c.iobs, y, p, c.nper, c.iyear0, c.iper0);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(p, c.period);
        y = 0, p = -1;
        PERSTEP(c.iyear0, c.iper0, c.nper, c.iobs, y, p);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(p, c.period);
    }
}

// Whole cycles at once land where one step at a time lands, from any start:
// periods past the periodicity, at 0 and below it included.
TEST(PeriodStep, CyclesAtOnceLandWhereSingleStepsLand) {
    for (const int nper : {2, 4, 7, 12, 13, 52}) {
        for (int iper0 = -nper - 3; iper0 <= 2 * nper + 3; ++iper0) {
            int year = 1990, period = iper0;
            for (int iobs = 1; iobs <= 3 * nper + 5; ++iobs) {
                if (iobs > 1) {
                    if (period % nper == 0) {
                        period = 0;
                        ++year;
                    }
                    ++period;
                }
                int y = 0, p = 0;
                PRTS22(iobs, y, p, nper, 1990, iper0);
                ASSERT_EQ(y, year) << "nper " << nper << " start " << iper0 << " obs " << iobs;
                ASSERT_EQ(p, period) << "nper " << nper << " start " << iper0 << " obs " << iobs;
            }
        }
    }
}

}  // namespace
}  // namespace tamberly

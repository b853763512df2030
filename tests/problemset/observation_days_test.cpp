// The days that daily, working-day and weekly observations fall on, as both
// programs date them.
#include <gtest/gtest.h>

#include "common/problemset/observation_days.h"

namespace {

TEST(ObservationDays, EachSeasonalityStepsItsOwnWay) {
    const int friday = problemset::dayNumber(QDate(2010, 1, 1));
    const struct {
        int seasonality, n;
        QDate date;
    } cases[] = {
        {7, 1, QDate(2010, 1, 1)},   {7, 3, QDate(2010, 1, 3)},   {7, 366, QDate(2011, 1, 1)},
        // Working days pass over the weekend: Friday, Monday, Tuesday.
        {5, 1, QDate(2010, 1, 1)},   {5, 2, QDate(2010, 1, 4)},   {5, 6, QDate(2010, 1, 8)},
        {5, 7, QDate(2010, 1, 11)},  {52, 1, QDate(2010, 1, 1)},  {52, 53, QDate(2010, 12, 31)},
        // No calendar days for other seasonalities.
        {12, 1, QDate()},            {1, 1, QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seasonality << " observation " << c.n);
        EXPECT_EQ(problemset::observationDate(c.seasonality, friday, c.n), c.date);
    }
    EXPECT_EQ(problemset::dateOfDay(friday), QDate(2010, 1, 1));
    EXPECT_EQ(problemset::dayNumber(QDate(1899, 12, 30)), 0);
}

}  // namespace

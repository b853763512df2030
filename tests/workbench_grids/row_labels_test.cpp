// Row labels and working-day dates of the problem-set grids.
#include <gtest/gtest.h>

#include <QDate>

#include "workbench/grids/observation_dates.h"
#include "workbench/grids/row_labels.h"

namespace {

int day(int year, int month, int dayOfMonth) { return dayNumber(QDate(year, month, dayOfMonth)); }

TEST(WorkingDays, EachObservationFallsOnTheNextWorkingDay) {
    struct Case {
        QDate first;
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {QDate(2001, 1, 4), 1, "01/04/2001"},   // a Thursday keeps its day
        {QDate(2001, 1, 4), 2, "01/05/2001"},   // Friday
        {QDate(2001, 1, 4), 3, "01/08/2001"},   // then Monday
        {QDate(2001, 1, 4), 4, "01/09/2001"},
        {QDate(2001, 1, 5), 2, "01/08/2001"},   // Friday to Monday
        {QDate(2001, 1, 1), 6, "01/08/2001"},   // a whole week on
        {QDate(2001, 1, 1), 10000, "04/29/2039"},
        {QDate(2001, 1, 6), 1, "01/06/2001"},   // a first day on a Saturday stays,
        {QDate(2001, 1, 6), 2, "01/07/2001"},   // the Sunday after is no Saturday,
        {QDate(2001, 1, 6), 3, "01/08/2001"},   // and the days go on from Monday
        {QDate(2001, 1, 7), 2, "01/08/2001"},   // from a Sunday straight to Monday
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortDateText(workingDay(dayNumber(c.first), c.n)), QLatin1String(c.expected))
            << c.first.toString().toStdString() << " n=" << c.n;
}

TEST(WorkingDays, LabelsOfWorkingDayAndDailySetsCarryTheirDates) {
    struct Case {
        int16_t seasonality, beginYear, beginPeriod;
        std::optional<int> first;
        int16_t period;
        const char* expected;
    };
    const Case cases[] = {
        {5, 1, 4, day(2001, 1, 4), 1, "    1   1/4   01/04/2001"},
        {5, 1, 4, day(2001, 1, 4), 3, "    3   2/1   01/08/2001"},
        {5, 1, 4, day(2001, 1, 4), 10, "   10   3/3   01/17/2001"},
        {5, 1, 4, std::nullopt, 3, "    3   2/1"},  // no first day: periods alone
        {7, 1, 5, day(1999, 12, 31), 3, "    3   1/7   01/02/2000"},
        {12, 2001, 11, day(2001, 11, 1), 3, "    3   2002/1"},  // monthly sets are never dated
    };
    for (const Case& c : cases)
        EXPECT_EQ(periodLabel({c.beginYear, c.beginPeriod, c.seasonality, c.first}, c.period), QLatin1String(c.expected))
            << c.seasonality << " " << c.period;
}

TEST(WorkingDays, TheWeekendCounterIsCountedFromTheFirstDay) {
    // Day 0 is a Saturday; 4 January 2001 a Thursday.
    const std::tuple<int, int, int> cases[] = {
        {0, 1, -1}, {0, 7, -1}, {0, 8, 1}, {0, 13, 3}, {0, 100, 37},
        {day(2001, 1, 4), 2, -1}, {day(2001, 1, 4), 3, 1}, {day(2001, 1, 4), 8, 3},
    };
    for (const auto& [first, rows, skip] : cases) EXPECT_EQ(weekendSkip(first, rows), skip) << first << " " << rows;
}

}  // namespace

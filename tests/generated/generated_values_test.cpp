// Values of the generated series: interventions, the day-of-month,
// period and effect methods and business days, on the cases the calendar
// and the grids make hard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/generated/business_days.h"
#include "common/generated/day_of_month.h"
#include "common/generated/intervention_series.h"
#include "common/generated/period_methods.h"

namespace vxgen {
namespace {

using vxcal::CivilDate;

// A name is joined from II, a letter for the kind, the start padded to five digits and the series
// name in capitals, so Level at 37 for Sales gives IIL00037SALES. The way back reads the kind from
// a description and needs the series name to match.
TEST(Interventions, NamesAndKinds) {
    EXPECT_EQ(interventionName(InterventionKind::Level, 37, "Sales"), "IIL00037SALES");
    const struct {
        int start;
        const char* digits;
    } starts[] = {{7, "00007"}, {350, "00350"}, {2500, "02500"}, {10000, "10000"}};
    for (const auto& s : starts)
        EXPECT_EQ(interventionName(InterventionKind::Trend, s.start, "Y"), std::string("IIT") + s.digits + "Y");
    // The longer wording contains the plain pulse wording, so the two kinds must be told apart by
    // the whole text.
    EXPECT_EQ(interventionKindOf("Seasonal Pulse Intervention Series for AIRLINE", "AIRLINE"),
              InterventionKind::SeasonalPulse);
    EXPECT_EQ(interventionKindOf("Pulse Intervention Series for AIRLINE", "AIRLINE"), InterventionKind::Pulse);
    // One trailing space is enough to break the match, and the result is then empty instead of a
    // nearest kind.
    EXPECT_FALSE(interventionKindOf("Pulse Intervention Series for AIRLINE ", "AIRLINE").has_value());
}

// A trend counts up from 1 at its start and falls back to 0 after its end: with 25 to 40, t = 25
// gives 1, t = 40 gives 16 and t = 41 gives 0.
TEST(Interventions, ValuesAcrossHistoryAndFuture) {
    // Trend from 25 to 40 over 30 observations: 1..6 in the history, 7..16 after it.
    for (int t = 1; t <= 45; ++t)
        EXPECT_EQ(interventionValue(InterventionKind::Trend, t, 25, 40, 12), t >= 25 && t <= 40 ? t - 24 : 0) << t;
    // Seasonal pulse at 3, every 12 periods.
    std::vector<int> ones;
    // Gathering the positions checks the zeros too: a stray 1 between 3, 15, 27 and 39 would
    // lengthen the list.
    for (int t = 1; t <= 40; ++t)
        if (interventionValue(InterventionKind::SeasonalPulse, t, 3, 3, 12) == 1) ones.push_back(t);
    EXPECT_EQ(ones, (std::vector<int>{3, 15, 27, 39}));
    EXPECT_EQ(interventionValue(InterventionKind::Pulse, 30, 30, 30, 12), 1);
    EXPECT_EQ(interventionValue(InterventionKind::Pulse, 31, 30, 30, 12), 0);
    // A level holds 1 inside its range and does not stay on afterwards: from 4 to 6, period 5
    // gives 1 and period 7 gives 0.
    EXPECT_EQ(interventionValue(InterventionKind::Level, 5, 4, 6, 12), 1);
    EXPECT_EQ(interventionValue(InterventionKind::Level, 7, 4, 6, 12), 0);
}

// With seasonality 5 a Friday also answers for the Saturday and Sunday after it. Friday 30 August
// 2024 is marked for the 1st because 1 September is a Sunday, and for the last day because the
// 31st is a Saturday. Monday 3 June 2024 gets no mark for the 1st, as nothing looks back.
TEST(DayOfMonth, MarksAndTheWeekendRule) {
    const struct {
        const char* method;
        CivilDate date;
        int seasonality;
        bool marked;
    } cases[] = {
        {"Last day of each Month", {2023, 1, 31}, 7, true},
        {"Last day of each Month", {2023, 2, 28}, 7, true},
        {"Last day of each Month", {2024, 2, 29}, 7, true},
        {"Last day of each Month", {2024, 2, 28}, 7, false},
        {"Last day of each Month", {2023, 1, 30}, 7, false},
        {"1st of each Month", {2024, 5, 31}, 5, true},
        {"1st of each Month", {2024, 6, 3}, 5, false},
        {"1st of each Month", {2024, 8, 30}, 5, true},
        {"1st of each Month", {2024, 11, 29}, 5, true},
        {"1st of each Month", {2024, 12, 2}, 5, false},
        {"15th of each Month", {2024, 9, 13}, 5, true},
        {"15th of each Month", {2024, 3, 15}, 5, true},
        {"Last day of each Month", {2024, 6, 28}, 5, true},
        {"Last day of each Month", {2024, 8, 30}, 5, true},
        {"Last day of each Month", {2025, 2, 28}, 5, true},
        {"1st and 15th of each Month", {2025, 2, 28}, 5, true},
        // The weekend rule looks forward from a Friday only; monthly data take no marks.
        {"1st of each Month", {2024, 6, 1}, 5, true},
        {"1st of each Month", {2024, 6, 2}, 5, false},
        {"1st of each Month", {2024, 6, 1}, 12, false},
        {"Unknown", {2024, 6, 1}, 7, false},
    };
    // The last argument is the weekday, which only the "Day" method below needs, so 0 is passed
    // here.
    for (const auto& c : cases)
        EXPECT_EQ(dayOfMonthMark(c.method, c.date, c.seasonality, 0), c.marked)
            << c.method << " " << c.date.year << "-" << c.date.month << "-" << c.date.day;
    // "Day" with Wednesday (4): every Wednesday, nothing without a weekday;
    // a Saturday left from a daily set marks the Fridays of working-day data.
    EXPECT_TRUE(dayOfMonthMark("Day", {2024, 1, 3}, 7, 4));
    // Weekdays count from Sunday as 1, so 4 is Wednesday; 4 January 2024 is a Thursday and stays
    // unmarked.
    EXPECT_FALSE(dayOfMonthMark("Day", {2024, 1, 4}, 7, 4));
    EXPECT_FALSE(dayOfMonthMark("Day", {2024, 1, 3}, 7, 0));
    // 7 is Saturday, a day that five-day data do not have, so Friday 5 January 2024 takes the
    // mark.
    EXPECT_TRUE(dayOfMonthMark("Day", {2024, 1, 5}, 5, 7));
}

// For seasonality 5 the value is 0 or 1 for the single day: Monday 14 October 2024 is Columbus Day
// and gives 0, the Tuesday after it gives 1. For 12 it is a count over the month: April 2005 has
// 21 weekdays and no holiday to take off, so it gives 21. The result is signed and can fall below
// zero, as the -2 shows.
TEST(BusinessDays, CountsLessHolidays) {
    const struct {
        CivilDate date;
        int seasonality;
        int value;
    } cases[] = {
        {{2010, 12, 31}, 5, 0}, {{2005, 5, 6}, 5, 0},  {{2024, 10, 14}, 5, 0}, {{2024, 10, 15}, 5, 1},
        {{2024, 10, 12}, 5, 0}, {{2024, 10, 12}, 7, 0}, {{2024, 10, 13}, 7, 1}, {{2000, 5, 14}, 7, 0},
        {{2000, 6, 18}, 7, 0},  {{2005, 1, 1}, 12, 19}, {{2005, 4, 1}, 12, 21}, {{2009, 1, 31}, 12, -2},
        {{2010, 2, 14}, 52, 5}, {{2009, 6, 28}, 52, 6}, {{2009, 6, 27}, 52, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(businessDays(c.date, c.seasonality), c.value)
            << c.date.year << "-" << c.date.month << "-" << c.date.day << " s=" << c.seasonality;
    // A seasonality without a rule gives an empty result, which callers can tell from a true count
    // of 0.
    EXPECT_FALSE(businessDays({2024, 1, 1}, 4).has_value());
}

// Each object is built for one method, seasonality and number, then asked row by row through
// next().
TEST(PeriodMethods, MonthQuarterAndFourFourFive) {
    PeriodMethod april("Month", 12, 4, 2000, {2000, 1, 1});
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(april.next({m, m, 0}), m == 4 ? 1 : 0);
    // Number 0 matches no month, so the whole series is zero.
    PeriodMethod none("Month", 12, 0, 2000, {2000, 1, 1});
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(none.next({m, m, 0}), 0);
    PeriodMethod q2("Quarter", 4, 2, 2000, {2000, 1, 1});
    for (int q = 1; q <= 4; ++q) EXPECT_EQ(q2.next({q, q, 0}), q == 2 ? 1 : 0);
    PeriodMethod weeks("4-4-5", 7, 0, 2000, {2000, 1, 1});
    // Every third month has five weeks: months 3, 6, 9 and 12 give 5, the others 4.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(weeks.next({m, 1, 1}), m % 3 == 0 ? 5 : 4);
    // The same method on weekly data has no value at all, which is not the same as 0.
    EXPECT_FALSE(PeriodMethod("4-4-5", 52, 0, 2000, {2000, 1, 1}).next({3, 1, 1}).has_value());
    PeriodMethod q3("QuarterlyEffect", 7, 3, 2000, {2000, 1, 1});
    // The quarter is worked out from the month in the first field: quarter 3 covers months 7 to 9.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(q3.next({m, 0, 0}), m >= 7 && m <= 9 ? 1 : 0);
}

// The object keeps its own calendar, which each next() moves on by one row. The calls pass the
// same fields every time, so the change in the results comes from that state alone, and the order
// and number of calls matter.
TEST(PeriodMethods, WeeklyEffectOfWorkingDaysCountsAlongTheCalendar) {
    // From Thursday 2 January 2003, week 1: Thursday and Friday in week 1,
    // the Monday after starts week 2; one running calendar for both grids.
    PeriodMethod week1("WeeklyEffect", 5, 1, 1, {2003, 1, 2});
    std::vector<double> values;
    for (int r = 0; r < 7; ++r) values.push_back(*week1.next({1, 0, 0}));
    EXPECT_EQ(values, (std::vector<double>{1, 1, 0, 0, 0, 0, 0}));
    // Daily data from a beginning major period of 52: week 52 up to the
    // first Saturday, week 1 from the Sunday.
    PeriodMethod week1daily("WeeklyEffect", 7, 1, 52, {2003, 1, 1});
    std::vector<double> daily;
    // The rows run from Wednesday 1 to Monday 6 January 2003: four days up to Saturday fall in
    // week 52, then Sunday the 5th wraps round to week 1.
    for (int r = 0; r < 6; ++r) daily.push_back(*week1daily.next({1, 0, 0}));
    EXPECT_EQ(daily, (std::vector<double>{0, 0, 0, 0, 1, 1}));
}

// A family starts at the beginning period and runs round the cycle, one number short of the full
// seasonality. The monthly and quarterly ones leave out the highest number: from month 5 come 5 to
// 11, then 1 to 4, without 12.
TEST(EffectFamilies, NumbersInTheOrderTheyAreAdded) {
    const auto family = [](const char* method, int s, int begin, int steps, CivilDate first = {2003, 1, 6}) {
        return effectFamily(method, FamilyStart{s, begin, first, steps});
    };
    EXPECT_EQ(family("MonthlyEffect", 12, 12, 40), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(family("MonthlyEffect", 12, 5, 40), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 1, 2, 3, 4}));
    EXPECT_EQ(family("QuarterlyEffect", 4, 4, 10), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(family("QuarterlyEffect", 4, 2, 10), (std::vector<int>{2, 3, 1}));
    // Only periods reached within the given steps are added, so one step yields one number.
    EXPECT_EQ(family("QuarterlyEffect", 4, 1, 1), (std::vector<int>{1}));
    EXPECT_EQ(family("DailyEffect", 5, 5, 20), (std::vector<int>{5, 1, 2, 3}));
    EXPECT_EQ(family("DailyEffect", 5, 3, 20), (std::vector<int>{3, 4, 1, 2}));
    // One less than the 52 weeks; 200 steps are enough to go round the cycle more than once.
    EXPECT_EQ(family("WeeklyEffect", 52, 1, 200).size(), 51u);
    // The number is read from the digits at the end of a series name.
    EXPECT_EQ(effectNumber("WEEKLYEFFECT52"), 52);
    EXPECT_EQ(effectStem("QuarterlyEffect"), "QUARTERLYEFFECT");
}

}  // namespace
}  // namespace vxgen

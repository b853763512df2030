// The generators on a series table: which series they add and when, what
// the data files then hold, and a daily and a monthly series with known
// calendar effects.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/data/fixed_effects.h"
#include "engine/data/holiday_series.h"
#include "engine/data/month_dummies.h"
#include "engine/data/week_of_month.h"
#include "engine/forecast/calendar_services.h"
#include "tests/data/calendar_table.h"

namespace tamberly::datatest {
namespace {

std::vector<double> noise(int n, unsigned seed, double sd) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> e(0.0, sd);
    std::vector<double> y(static_cast<std::size_t>(n));
    for (double& v : y) v = e(gen);
    return y;
}

std::vector<double> level(int n, double v) { return std::vector<double>(static_cast<std::size_t>(n), v); }

TEST_F(CalendarTest, HolidaySeriesNeedAYearOfDailyDataAndRoom) {
    struct Case {
        int nob;
        int inputs;
        bool noMonFri;
        std::string name;
        int added;
    };
    const Case cases[] = {
        {365, 0, false, "__010105SALES", 0},  {366, 0, false, "__010105SALES", 21},
        {366, 0, true, "__010105SALES", 18},  {366, 128, false, "__010105SALES", 21},
        {366, 129, false, "__010105SALES", 0}, {400, 0, false, "___SALES", 0},
        {400, 0, false, "__010199SALES", 0},
    };
    for (const Case& c : cases) {
        SER = SeriesTable{};
        TRG.ITRIGGER(TRIG_NOMONFRI) = c.noMonFri ? 1 : 0;
        table(c.name, 7, level(c.nob, 50.0), 10, c.inputs);
        GENHOL();
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(SER.NSERIE, c.inputs + 1 + c.added) << c.nob << " " << c.inputs << " " << c.name;
        EXPECT_EQ(text::trimRight(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE))), text::trimRight(c.name).substr(0, 14));
    }
}

TEST_F(CalendarTest, HolidaySeriesAndTheirFutureValuesInTheDataFiles) {
    table("__120104SALES", 7, level(380, 50.0), 30);
    GENHOL();
    ASSERT_EQ(IRETC, RC_OK);
    ASSERT_EQ(SER.NSERIE, 22);
    const int xmas = seriesNamed("M_CHRISTMAS");
    ASSERT_EQ(xmas, 1);
    EXPECT_EQ(SER.ITYP(1), 3);
    EXPECT_EQ(SER.ITYP(static_cast<std::size_t>(seriesNamed("LONGWEEKEND"))), 1);
    EXPECT_EQ(value(rowOf(2004, 12, 25), xmas), 1.0);
    EXPECT_EQ(value(rowOf(2005, 12, 25), xmas), 1.0);  // a forecast period
    EXPECT_EQ(value(rowOf(2005, 12, 24), xmas), 0.0);
    // Christmas 2004 is a Saturday: Friday 24 before it, Monday 27 after it.
    EXPECT_EQ(value(rowOf(2004, 12, 24), seriesNamed("FRIDAY-BEFORE")), 1.0);
    EXPECT_EQ(value(rowOf(2004, 12, 27), seriesNamed("MONDAY_AFTER")), 1.0);
    // The output keeps its observations behind the new series; the model gets its constant.
    EXPECT_EQ(value(380, 22), 50.0);
    EXPECT_EQ(MODTAB.ICONST, 1);
    EXPECT_EQ(MODTAB.NFAC(2, 1), 1);
    EXPECT_DOUBLE_EQ(MODTAB.COEF(1, 1), 0.1);
    // DATAYOU.123: a block of 30 future values for every new series.
    const std::vector<std::string> you = lines("DATAYOU.123");
    ASSERT_EQ(you.size(), 21u * 31u);
    EXPECT_EQ(text::trimRight(you[0]), "M_CHRISTMAS");
    EXPECT_EQ(you[1].substr(you[1].find_first_not_of(" ")), "0.0000000000");
    EXPECT_TRUE(runLog().find(" READING COUNTRY ROS01.HLD") != std::string::npos);
}

TEST_F(CalendarTest, MonthDummiesOfDailyData) {
    struct Case {
        int nob;
        int inputs;
        bool existing;
        int added;
    };
    const Case cases[] = {{59, 0, false, 0}, {60, 0, false, 11}, {60, 131, false, 11}, {60, 132, false, 0}, {60, 0, true, 0}};
    for (const Case& c : cases) {
        SER = SeriesTable{};
        TRG.ITRIGGER(TRIG_NOWEEKLY) = 0;
        table("__031505SALES", 7, level(c.nob, 5.0), 10, c.inputs);
        if (c.existing) SER.SERNAM(1) = text::fixed("G_MONTHLYEFFECT", NAME_LENGTH);
        GENMON();
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(SER.NSERIE, c.inputs + 1 + c.added) << c.nob << " " << c.inputs;
        if (c.added == 0) continue;
        const int first = c.inputs + 1;
        EXPECT_EQ(text::trimRight(SER.SERNAM(static_cast<std::size_t>(first))), "MONTH_EFF03");
        EXPECT_EQ(text::trimRight(SER.SERNAM(static_cast<std::size_t>(first + 10))), "MONTH_EFF01");
        EXPECT_EQ(seriesNamed("MONTH_EFF02"), 0);  // the base
        EXPECT_EQ(value(17, first), 1.0);
        EXPECT_EQ(value(18, first), 0.0);
        EXPECT_EQ(value(18, first + 1), 1.0);
        EXPECT_EQ(TRG.ITRIGGER(TRIG_NOWEEKLY), 1);
    }
}

// A stored model's FIXED_MONmm input is rebuilt over the history and the
// forecast periods: position 1 is the start month (15 March 2005: rows
// 1-17), position 3 May (rows 48-78, the forecasts 61-70 among them), 12
// the base.
TEST_F(CalendarTest, StoredMonthDummiesAreRebuiltOverTheForecastPeriods) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, double>> rows;  // row, value
    };
    const Case cases[] = {
        {"FIXED_MON01", {{1, 1.0}, {17, 1.0}, {18, 0.0}, {70, 0.0}}},
        {"FIXED_MON03", {{47, 0.0}, {48, 1.0}, {60, 1.0}, {61, 1.0}, {70, 1.0}}},
        {"FIXED_MON12", {{1, 0.0}, {48, 0.0}, {70, 0.0}}},
    };
    for (const Case& c : cases) {
        SER = SeriesTable{};
        table("__031505SALES", 7, level(60, 5.0), 10, 1);
        SER.SERNAM(1) = text::fixed(c.name, NAME_LENGTH);
        for (int t = 1; t <= 70; ++t) SER.XVAL(static_cast<std::size_t>(t), 1) = -1;
        rebuildMonthDummy(1);
        for (const auto& [row, want] : c.rows) EXPECT_EQ(value(row, 1), want) << c.name << " row " << row;
    }
}

TEST_F(CalendarTest, WeekOfMonthDummiesNeedTheirSwitchRoomAndDates) {
    struct Case {
        bool on;
        int inputs;
        std::string name;
        int added;
    };
    const Case cases[] = {{false, 0, "__010705SALES", 0}, {true, 146, "__010705SALES", 3},
                          {true, 147, "__010705SALES", 0}, {true, 0, "___SALES", 0}};
    for (const Case& c : cases) {
        SER = SeriesTable{};
        TRG.ITRIGGER(TRIG_WEEKINMO) = c.on ? 1 : 0;
        table(c.name, 7, level(40, 5.0), 5, c.inputs);
        WEEKINMO();
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(SER.NSERIE, c.inputs + 1 + c.added);
        if (c.added == 0) continue;
        EXPECT_EQ(value(1, seriesNamed("WKINM01")), 1.0);  // 7 January
        EXPECT_EQ(value(2, seriesNamed("WKINM02")), 1.0);
        EXPECT_EQ(value(16, seriesNamed("WKINM03")), 0.0);  // 22 January
    }
}

// Three years of daily data with a weekday pattern and a drop of 30 on every
// Christmas and the day after.
TEST_F(CalendarTest, ChristmasDropAndWeekdaysOfThreeDailyYears) {
    const int nob = 1095, nf = 31;  // 1 December 2004 to 30 November 2007, forecasts to 31 December
    const double weekday[7] = {20, 0, 15, -12, 30, -20, -35};  // Monday ... Sunday
    std::vector<double> y = noise(nob, 20241225, 3.0);
    table("__120104SALES", 7, level(nob, 0.0), nf);
    for (int t = 1; t <= nob; ++t) {
        int m = 0, d = 0, yr = 0;
        FINDDATE(DSN.IDAY0 + t, m, d, yr);
        double& v = y[static_cast<std::size_t>(t - 1)];
        v += 500 + weekday[weekdayOf(DSN.IDAY0 + t, true) - 1];
        if (m == 12 && (d == 25 || d == 26)) v -= 30;
    }
    table("__120104SALES", 7, y, nf);
    GENHOL();
    GENMON();
    SEA.NSEAS = 1;
    SEA.ISEAS(1) = 7;
    SEA.ISEAS(2) = 0;
    THEXMAT();
    ASSERT_EQ(IRETC, RC_OK);
    const int xmas = seriesNamed("M_CHRISTMAS");
    const int firstPosition = seriesNamed("FIXED_EFF_N10107");
    ASSERT_GT(xmas, 0);
    ASSERT_GT(firstPosition, 0);
    ASSERT_EQ(seriesNamed("FIXED_EFF_N10707"), 0);  // the base position
    ASSERT_GT(seriesNamed("MONTH_EFF12"), 0);

    // The forecast periods, cleared and rebuilt, have their ones on the right dates.
    const int christmas2007 = rowOf(2007, 12, 25);
    ASSERT_EQ(christmas2007, nob + 25);
    for (int k = 1; k < SER.NSERIE; ++k)
        if (SER.SERNAM(static_cast<std::size_t>(k)).starts_with("FIXED_EFF") || SER.SERNAM(static_cast<std::size_t>(k)).starts_with("MONTH_EFF"))
            for (int t = nob + 1; t <= nob + nf; ++t) SER.XVAL(static_cast<std::size_t>(t), static_cast<std::size_t>(k)) = -1;
    RECONB(0, nf);
    EXPECT_EQ(value(christmas2007, xmas), 1.0);
    EXPECT_EQ(value(christmas2007, seriesNamed("MONTH_EFF12")), 1.0);
    EXPECT_EQ(value(nob + 1, seriesNamed("MONTH_EFF12")), 1.0);
    EXPECT_EQ(value(nob + 1, seriesNamed("MONTH_EFF11")), 0.0);
    // Row 1 is day position 1; 25 December 2007 is row 1120, position 0 (the base).
    EXPECT_EQ(value(christmas2007, firstPosition), 0.0);
    EXPECT_EQ(value(christmas2007 - 6, firstPosition), 1.0);

    // A fit on Christmas, the day after (Christmas a day later) and the
    // weekday dummies: all significant, near their true sizes.
    std::vector<std::vector<double>> x;
    auto column = [&](int k, int lag) {
        std::vector<double> c(static_cast<std::size_t>(nob + nf), 0.0);
        for (int t = 1 + lag; t <= nob + nf; ++t) c[static_cast<std::size_t>(t - 1)] = value(t - lag, k);
        return c;
    };
    x.push_back(column(xmas, 0));
    x.push_back(column(xmas, 1));
    for (int p = 1; p <= 6; ++p) x.push_back(column(seriesNamed("FIXED_EFF_N1" + std::string("0") + std::to_string(p) + "07"), 0));
    std::vector<std::vector<double>> history = x;
    for (auto& c : history) c.resize(static_cast<std::size_t>(nob));
    const Fit fit = leastSquares(history, y);
    EXPECT_NEAR(fit.beta[1], -30, 4);
    EXPECT_NEAR(fit.beta[2], -30, 4);
    EXPECT_LT(fit.t[1], -8);
    for (int p = 1; p <= 6; ++p) EXPECT_GT(std::fabs(fit.t[static_cast<std::size_t>(2 + p)]), 8) << p;
    // The forecasts from the rebuilt columns show the drop on the next Christmas.
    auto forecast = [&](int row) {
        double f = fit.beta[0];
        for (std::size_t j = 0; j < x.size(); ++j) f += fit.beta[j + 1] * x[j][static_cast<std::size_t>(row - 1)];
        return f;
    };
    EXPECT_NEAR(forecast(christmas2007) - forecast(christmas2007 - 7), -30, 4);
    EXPECT_NEAR(forecast(christmas2007 + 1) - forecast(christmas2007 - 6), -30, 4);
    EXPECT_NEAR(forecast(christmas2007 + 2) - forecast(christmas2007 - 5), 0, 1e-9);
}

// Monthly data: the eleven month dummies carry a known seasonal pattern
// and carry nothing in white noise.
TEST_F(CalendarTest, MonthDummiesOfMonthlyDataMatterOnlyWithASeasonalPattern) {
    const int nob = 120;
    const double pattern[12] = {-8, -6, -2, 1, 4, 8, 10, 7, 3, -1, -5, -11};
    for (bool seasonal : {true, false}) {
        SER = SeriesTable{};
        std::vector<double> y = noise(nob, 1201, 1.0);
        for (int t = 1; t <= nob; ++t) y[static_cast<std::size_t>(t - 1)] += 100 + (seasonal ? pattern[(t - 1) % 12] : 0.0);
        table("SALES", 12, y, 12);
        SEA.NSEAS = 1;
        SEA.ISEAS(1) = 12;
        SEA.ISEAS(2) = 0;
        THEXMAT();
        ASSERT_EQ(IRETC, RC_OK);
        ASSERT_EQ(SER.NSERIE, 12);
        EXPECT_EQ(text::trimRight(SER.SERNAM(1)), "FIXED_EFF_N10112");
        std::vector<std::vector<double>> x;
        for (int k = 1; k <= 11; ++k) {
            std::vector<double> c(static_cast<std::size_t>(nob));
            for (int t = 1; t <= nob; ++t) c[static_cast<std::size_t>(t - 1)] = value(t, k);
            x.push_back(c);
        }
        const Fit fit = leastSquares(x, y);
        int significant = 0;
        for (int k = 1; k <= 11; ++k) significant += std::fabs(fit.t[static_cast<std::size_t>(k)]) > 1.96 ? 1 : 0;
        if (seasonal) EXPECT_GE(significant, 10);
        else EXPECT_LE(significant, 2);
    }
}

}  // namespace
}  // namespace tamberly::datatest

// The forecast grid: period labels with and without dates, and the
// layouts with and without limits.
#include <gtest/gtest.h>

#include <QDate>

#include "platform/grid/SpreadGrid.h"
#include "tests/platform/qt_app.h"
#include "workbench/grids/forecast_grid.h"
#include "workbench/grids/observation_dates.h"

namespace {

// Drives forecastLabel and fillForecastGrid with small hand-worked calendars and compares their
// text and values cell by cell. calendar builds the shared input, leaving firstDay empty unless a
// date is given. labelOf then replays the weekend count over the observations and labels the
// forecast rows in order with that same counter, so a row's label depends on the rows before it.
// The layout test varies the number of returned values to select columns.
ForecastGridInput calendar(int seasonality, int observations, int16_t year, int16_t period, std::optional<QDate> first = {}) {
    ForecastGridInput in;
    in.seasonality = static_cast<int16_t>(seasonality);
    in.observations = observations;
    in.beginYear = year;
    in.beginPeriod = period;
    if (first) in.firstDay = dayNumber(*first);
    return in;
}

// The label of forecast row `row`, the rows before it labelled first (the
// working-day allowance carries over).
QString labelOf(ForecastGridInput in, int row) {
    int weekend = 0;
    // Ten observations from Monday 03/16: at r = 6 the date is Saturday 03/21, so weekend becomes
    // 2 and the tenth falls on Friday 03/27. Forecast row 1 then starts from Saturday 03/28 and
    // has to move to Monday 03/30.
    if (in.firstDay && in.seasonality == 5) {
        // What the historical grid counted over the observations.
        for (int r = 2; r <= in.observations; ++r)
            if (isSaturday(*in.firstDay + r - 1 + weekend)) weekend += 2;
    }
    QString label;
    for (int i = 1; i <= row; ++i) label = forecastLabel(in, i, weekend);
    return label;
}

TEST(ForecastGrid, PeriodLabelsFollowTheSetsCalendar) {
    const QDate monday(2009, 3, 16), wednesday(2009, 3, 18);
    const struct {
        const char* what;
        ForecastGridInput in;
        int row;
        const char* label;
    } cases[] = {
        {"annual: the year alone", calendar(1, 10, 2000, 0, monday), 1, "11   2010"},
        {"monthly", calendar(12, 120, 2000, 1), 1, "121   2010/1"},
        {"monthly with a date: no date", calendar(12, 120, 2000, 1, monday), 2, "122   2010/2"},
        {"days: the day after the last observation, Saturday too", calendar(7, 5, 1, 1, monday), 1,
         "    6   1/6   03/21/2009"},
        {"days: the pad shrinks at row 10", calendar(7, 5, 1, 1, monday), 10, "   15   3/1   03/30/2009"},
        {"working days: ten from a Monday end on a Friday, then Monday", calendar(5, 10, 1, 1, monday), 1,
         "    11   3/1   03/30/2009"},
        {"working days: three from a Wednesday, the first forecast on Monday", calendar(5, 3, 1, 1, wednesday), 1,
         "    4   1/4   03/23/2009"},
        {"working days: the allowance carries over", calendar(5, 3, 1, 1, wednesday), 6,
         "    9   2/4   03/30/2009"},
    };
    // The number's padding follows the forecast row, not the number's width: 11 in row 1 has four
    // spaces before it, 15 in row 10 has three.
    for (const auto& c : cases) EXPECT_EQ(labelOf(c.in, c.row).toStdString(), c.label) << c.what;
}

TEST(ForecastGrid, LayoutWithAndWithoutLimits) {
    vxtest::qtApp();
    ForecastGridInput in = calendar(12, 120, 2000, 1);
    in.forecasts = 2;
    in.returned = {10.5, -0.25, 9.0, -1.0, 12.0, 0.5};
    in.confidence = 97.5;
    in.outputName = "SALES";
    in.decimals = 2;
    // With two forecasts, six values are the forecasts, then the lower limits, then the upper
    // ones, so row 2 shows 9.0, 10.5, 12.0. Two values are forecasts alone, and five match neither
    // layout.
    const struct {
        int values;
        int cols;
        std::vector<const char*> headings;
        std::vector<double> row2;  // the value cells of the first forecast row
    } cases[] = {
        {6, 4, {"Period/Major,Minor", "Lower 97.5%", "SALES", "Upper 97.5%"}, {9.0, 10.5, 12.0}},
        {2, 2, {"Period/Major,Minor", "SALES"}, {10.5}},
        {5, 2, {"Period/Major,Minor", "SALES"}, {}},
    };
    for (const auto& c : cases) {
        SpreadGrid grid;
        in.values = c.values;
        fillForecastGrid(grid, in);
        ASSERT_EQ(grid.MaxCols(), c.cols) << c.values;
        EXPECT_EQ(grid.MaxRows(), 3);
        for (std::size_t k = 0; k < c.headings.size(); ++k)
            EXPECT_EQ(grid.cellText(static_cast<int>(k) + 1, 1), c.headings[k]) << c.values;
        // Cells are addressed column first. Row 1 holds the headings, so row 3 is the second
        // forecast, observation 122.
        EXPECT_EQ(grid.cellText(1, 3), "122   2010/2");
        if (c.row2.empty()) { EXPECT_TRUE(grid.cellText(2, 2).isEmpty()) << "no values when the count fits no layout"; }
        for (std::size_t k = 0; k < c.row2.size(); ++k) EXPECT_EQ(grid.cellValue(static_cast<int>(k) + 2, 2), c.row2[k]);
        EXPECT_TRUE(grid.redraw());
    }
}

}  // namespace

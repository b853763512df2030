// The result grids of a run: the period labels of covered observations,
// the error columns, which forecast column the retained comparison reads,
// and the order of the final model's series.
#include <gtest/gtest.h>

#include "platform/grid/SpreadGrid.h"
#include "tests/platform/qt_app.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/grids/result_grids.h"
#include "workbench/grids/result_names.h"

namespace {

// The application exists before the fixture's grids.
struct WithApp {
    WithApp() { vxtest::qtApp(); }
};

class ResultGrids : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so app has to stay above the grids.
    // Creating the application in SetUp() would come too late, since the grids are held by value
    // and exist before SetUp() runs.
    WithApp app;
    SpreadGrid grid, source, forecast;
};

TEST(ResultLabels, FollowTheFormOfTheSetsSeasonality) {
    // A Friday, so the second row tells the two daily forms apart: seasonality 7 goes on to
    // Saturday 01/03, seasonality 5 jumps to Monday 01/05.
    const int friday = dayNumber(QDate(2009, 1, 2));
    struct Case {
        const char* what;
        int16_t seasonality, setSeasonality;
        int first;
        bool dated;
        int row;
        const char* label;
    } cases[] = {
        {"yearly", 1, 1, 1, false, 3, "3   1992"},
        // Rows count from 1 whatever observation they stand for; dated rows name it.
        {"monthly rows of a later observation count from 1", 12, 12, 21, false, 1, "1   1990/1"},
        {"monthly later row", 12, 12, 21, false, 14, "14   1991/2"},
        {"yearly from a later observation", 1, 1, 58, false, 2, "2   1991"},
        {"daily dates run through weekends", 7, 7, 1, true, 2, "    2   1990/2   01/03/2009"},
        {"daily from a later observation", 7, 7, 11, true, 1, "    11   1990/1   01/12/2009"},
        {"working days: Friday, then Monday", 5, 5, 1, true, 2, "    2   1990/2   01/05/2009"},
        {"working days from a later observation", 5, 5, 6, true, 1, "    6   1990/1   01/09/2009"},
        {"pad shrinks at row 10", 7, 7, 1, true, 10, "   10   1991/3   01/11/2009"},
        {"a daily set without a date", 7, 7, 1, false, 2, "2   1990/2"},
    };
    // In dated labels the number is first + row - 1, while the blanks before it follow the row:
    // row 1 of observation 11 keeps four blanks, row 10 from observation 1 has three. The period
    // counts rows from beginYear/beginPeriod in either form, so that same row 1 is still 1990/1.
    for (const Case& c : cases) {
        ResultCalendar calendar;
        calendar.beginYear = 1990;
        calendar.beginPeriod = 1;
        calendar.seasonality = c.seasonality;
        calendar.setSeasonality = c.setSeasonality;
        calendar.firstObservation = c.first;
        if (c.dated) calendar.firstDay = friday;
        int weekend = 0;
        QString label;
        // The labels are made from row 1 upwards with the same weekend variable, which starts at 0
        // for each case, and only the last one is compared. For working days from observation 6
        // the first row must already lie past a weekend: Friday 01/02, Monday 01/05, then on to
        // Friday 01/09.
        for (int a = 1; a <= c.row; ++a) label = resultLabel(calendar, a, weekend);
        EXPECT_EQ(label, QLatin1String(c.label)) << c.what;
    }
}

TEST(ResultLabels, WorkingDaysSkipEveryWeekendOverLongRuns) {
    ResultCalendar calendar;
    calendar.beginYear = 2000;
    calendar.beginPeriod = 1;
    calendar.seasonality = calendar.setSeasonality = 5;
    calendar.firstDay = dayNumber(QDate(2009, 1, 2));
    int weekend = 0;
    QDate previous;
    for (int a = 1; a <= 300; ++a) {
        const QString label = resultLabel(calendar, a, weekend);
        // The date is the last ten characters of the label, whatever the width of the number and
        // period before it.
        const QDate date = QDate::fromString(label.right(10), QStringLiteral("MM/dd/yyyy"));
        // Has to stop the test: an invalid QDate reports day 0, which would pass the check for a
        // weekday below, and as previous it would switch off the check of the step.
        ASSERT_TRUE(date.isValid()) << label.toStdString();
        EXPECT_LT(date.dayOfWeek(), 6) << label.toStdString();
        // The next working day: Friday to Monday, else the next day.
        if (previous.isValid()) { EXPECT_EQ(previous.daysTo(date), previous.dayOfWeek() == 5 ? 3 : 1) << a; }
        previous = date;
    }
}

// The engine counts an intervention's observation from the first one it
// used and pads its names; the windows count from the series' own start.
TEST(ResultNames, CountFromTheSeriesStartWithoutPadding) {
    const struct {
        QString engine;
        int setAside;
        const char* shown;
    } cases[] = {
        {QStringLiteral("I~P00079AIRLINE") + QChar(0), 57, "I~P00136AIRLINE"},
        {QStringLiteral("I~P00079AIRLINE") + QChar(0x7f), 0, "I~P00079AIRLINE"},
        {QStringLiteral("I~L00010SALES   "), 3, "I~L00013SALES"},
        {QStringLiteral("AIRLINE") + QChar(0), 57, "AIRLINE"},
        {QStringLiteral("I~T"), 5, "I~T"},
        {QStringLiteral("I~Pabcde"), 5, "I~Pabcde"},
    };
    // The five digits after the "I~" and type letter are raised by setAside and keep their width:
    // 00079 + 57 gives 00136. A trailing null, 0x7f or blank is dropped even when nothing is
    // added. Names that are too short for the digits, or have letters in their place, come back
    // unchanged.
    for (const auto& c : cases) EXPECT_EQ(shownSeriesName(c.engine, c.setAside), QLatin1String(c.shown)) << c.shown;
}

TEST(PercentError, ZeroErrorIsZeroAndZeroActualIsFlagged) {
    struct Case {
        double actual, error;
        const char* text;
    } cases[] = {{200, 20, "10"}, {200, -50, "-25"}, {0, 3, "-99.99"}, {0, 0, "0"}, {5, 0, "0"}};
    // The percentage is error / actual * 100, so -50 on 200 gives -25. The zero error has to be
    // looked at before the zero actual: 0 on 0 is "0", while 3 on 0 cannot be divided and gives
    // the mark -99.99.
    for (const Case& c : cases) EXPECT_EQ(percentError(c.actual, c.error), QLatin1String(c.text)) << c.actual << " " << c.error;
}

TEST_F(ResultGrids, ActualAndFitCoverTheObservationsTheModelUsed) {
    // Ten observations, the model rests on the last four: rows stand for observations 7 to 10.
    source.setMaxCols(1);
    source.setMaxRows(10);
    source.setCellText(0, 0, QStringLiteral("Period/Major,Minor"));
    for (int r = 1; r <= 10; ++r) source.setCellText(1, r, QString::number(r * 10));
    // Observation 9 is the third one the model covers, so its zero actual puts the -99.99 into
    // grid row 4, below the heading row.
    source.setCellText(1, 9, QStringLiteral("0"));
    ActFitInput in;
    in.calendar.beginYear = 2001;
    in.calendar.beginPeriod = 3;
    in.calendar.seasonality = in.calendar.setSeasonality = 4;
    // Row a reads source row firstObservation + a - 1, so the four fitted values meet the actuals
    // of rows 7 to 10. The begin period belongs to the first row shown, not to observation 1.
    in.calendar.firstObservation = 7;
    in.labelRows = 4;
    in.fitted = {66, 70, 4, 104.5};
    in.decimals = 2;
    fillActFit(grid, source, in);
    ASSERT_EQ(grid.MaxCols(), 5);
    ASSERT_EQ(grid.MaxRows(), 5);
    const QStringList headings{"Period/Major,Minor", "Actual", "Fit", "Error", "% Error"};
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(grid.cellText(c, 1), headings[c - 1]);
    EXPECT_EQ(grid.cellFormat(3, 1).alignment, ALIGN_CENTRE);
    // The rows count from 1 over the observations they stand for.
    EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("1   2001/3"));
    EXPECT_EQ(grid.cellText(1, 5), QStringLiteral("4   2002/2"));
    EXPECT_EQ(grid.cellFormat(1, 3).alignment, ALIGN_LEFT);
    // The error is actual minus fit: 70 - 66 = 4, and 100 - 104.5 = -4.5. Row 1 of the grid holds
    // the headings, hence the a + 1 in the checks.
    const double actual[] = {70, 80, 0, 100}, error[] = {4, 10, -4, -4.5};
    for (int a = 1; a <= 4; ++a) {
        EXPECT_EQ(grid.cellValue(2, a + 1), actual[a - 1]) << a;
        EXPECT_EQ(grid.cellValue(3, a + 1), in.fitted[a - 1]) << a;
        EXPECT_EQ(grid.cellValue(4, a + 1), error[a - 1]) << a;
        EXPECT_EQ(grid.cellFormat(4, a + 1).type, CELL_NUMBER);
        EXPECT_EQ(grid.cellFormat(5, a + 1).decimals, 2);
    }
    EXPECT_NEAR(grid.cellValue(5, 2), 4.0 / 70 * 100, 1e-12);
    EXPECT_EQ(grid.cellText(5, 4), QStringLiteral("-99.99"));
    EXPECT_NEAR(grid.cellValue(5, 5), -4.5, 1e-12);

    // Start-up values of the differencing: those rows show no fit.
    in.fitted = {70, 80, 4, 104.5};
    in.startUp = 2;
    fillActFit(grid, source, in);
    for (int c = 3; c <= 5; ++c) {
        EXPECT_EQ(grid.cellText(c, 2), "") << c;
        EXPECT_EQ(grid.cellText(c, 3), "") << c;
    }
    EXPECT_EQ(grid.cellText(2, 2), "70") << "the actual stays";
    EXPECT_EQ(grid.cellValue(3, 4), 4);
    EXPECT_EQ(grid.cellValue(4, 4), -4);

    // A second fill keeps nothing of the first.
    in.fitted = {69};
    in.startUp = 0;
    fillActFit(grid, source, in);
    EXPECT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(grid.cellValue(4, 2), 1);
    EXPECT_EQ(grid.cellText(1, 3), "");
}

TEST_F(ResultGrids, ActualAgainstForecastReadsTheForecastColumn) {
    source.setMaxCols(1);
    source.setMaxRows(2);
    source.setCellText(0, 0, QStringLiteral(" Period/Major,Minor "));
    source.setCellText(0, 1, QStringLiteral("  11   2002/3"));
    source.setCellText(0, 2, QStringLiteral("  12   2002/4"));
    source.setCellText(1, 1, QStringLiteral("50"));
    source.setCellText(1, 2, QStringLiteral("0"));
    // Both layouts run against the same result grid, so the second pass also has to replace what
    // the first one wrote.
    for (int cols : {2, 4}) {
        forecast.setMaxCols(0);
        forecast.setMaxCols(cols);
        forecast.setMaxRows(3);
        // The forecast is in column 2 of a two-column grid and in column 3 of a four-column one.
        // The other columns hold 999, so reading a wrong one shows up in the forecast and in both
        // error columns.
        const int at = cols == 4 ? 3 : 2;
        for (int c = 1; c <= cols; ++c) {
            forecast.setCellText(c, 2, QString::number(c == at ? 40 : 999));
            forecast.setCellText(c, 3, QString::number(c == at ? 2 : 999));
        }
        fillActFore(grid, source, forecast, 2, 1);
        ASSERT_EQ(grid.MaxRows(), 3) << cols;
        // Heading and labels are taken from the source grid's column 0 with their outer blanks
        // removed.
        EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("Period/Major,Minor"));
        EXPECT_EQ(grid.cellText(1, 2), QStringLiteral("11   2002/3"));
        EXPECT_EQ(grid.cellText(3, 1), QStringLiteral("Forecast"));
        EXPECT_EQ(grid.cellValue(3, 2), 40) << cols << " columns";
        // 50 - 40 = 10, which is 20 percent of the actual 50. The second period has an actual of 0
        // and a forecast of 2, so its percentage is the mark -99.99.
        EXPECT_EQ(grid.cellValue(4, 2), 10);
        EXPECT_EQ(grid.cellValue(5, 2), 20);
        EXPECT_EQ(grid.cellText(5, 3), QStringLiteral("-99.99"));
        EXPECT_EQ(grid.cellFormat(1, 2).alignment, ALIGN_CENTRE);
        EXPECT_EQ(grid.cellFormat(3, 2).alignment, ALIGN_RIGHT);
    }
}

TEST_F(ResultGrids, FinalModelSeriesPutTheOutputFirst) {
    ActFVsInput in;
    in.calendar.beginYear = 1990;
    in.calendar.beginPeriod = 1;
    in.calendar.seasonality = in.calendar.setSeasonality = 12;
    in.periods = 3;
    // The output is the last name and has to move to column 2, right after the labels, with the
    // inputs following in their own order. The blanks around the names are not to be shown.
    in.names = {"X1  ", "X2", " SALES"};
    // One inner list per series, in the order of names. Names and values must move together: SALES
    // in period 3 is 300 and lands in column 2, row 4; X2 in period 2 is 20 and lands in column 4,
    // row 3.
    in.values = {{1, 2, 3}, {10, 20, 30}, {100, 200, 300}};
    fillActFVs(grid, in);
    ASSERT_EQ(grid.MaxCols(), 4);
    ASSERT_EQ(grid.MaxRows(), 4);
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("Period/Major,Minor"));
    EXPECT_EQ(grid.cellText(2, 1), QStringLiteral("SALES"));
    EXPECT_EQ(grid.cellText(3, 1), QStringLiteral("X1"));
    EXPECT_EQ(grid.cellText(4, 1), QStringLiteral("X2"));
    EXPECT_EQ(grid.cellText(1, 4), QStringLiteral("3   1990/3"));
    EXPECT_EQ(grid.cellValue(2, 4), 300);
    EXPECT_EQ(grid.cellValue(3, 2), 1);
    EXPECT_EQ(grid.cellValue(4, 3), 20);

    // Fewer values than periods is an error of the loader, not a read past the end.
    in.values[1].pop_back();
    EXPECT_ANY_THROW(fillActFVs(grid, in));
}

}  // namespace

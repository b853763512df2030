/*
 * Loads small made-up problem sets through LoadProblemSetGrids and checks the three data grids,
 * the notices, the program globals and the panel's text boxes afterwards. A test fills a GridSet,
 * sets whatever the load reads beforehand (decimals, bViewByDate, text boxes, callbacks) and calls
 * load(), which writes the globals and feeds the values behind a block of header lines. Values run
 * series by series: all observations, then the future values of the type 1 to 3 inputs, then the
 * retained values. A test that loads repeatedly calls SetUp() in between, which renews grids and
 * globals but keeps the panel's callbacks and text box pointers and the collected messages.
 */
#include "workbench/grids/problem_grids.h"

#include <QLineEdit>

#include "common/foundation/clSeriesProperties.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/color_value.h"
#include "tests/workbench_grids/grids_fixture.h"

namespace {

using vxtest::GridSet;

// Consecutive whole numbers as text: numbers(100, 12) runs from "100" to "111", so a cell's text
// tells which value line it came from.
QStringList numbers(int from, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) list << QString::number(from + i);
    return list;
}

// Two inputs of data type 1 (PRICE, a generated holiday series) and the
// output SALES, monthly from 2010/1: 12 observations, 2 future values, 2
// retained values, and a value in each section that is not a number.
GridSet monthlySet() {
    GridSet set;
    set.observations = 12;
    set.future = 2;
    set.retained = 2;
    set.forecasts = 2;
    set.names = {QStringLiteral("PRICE"), QStringLiteral("M_MARDIGRAS"), QStringLiteral("SALES")};
    // One type per name, the output's last. q() leaves that last entry out and counts the types 1
    // to 3 before it, here 2, which is the number of columns expected in the future grid.
    set.types = {1, 1, 0};
    QStringList v;
    v << numbers(1, 12);  // PRICE, lines 18-29
    v[2] = QStringLiteral("x");
    v << QStringList{"0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1"};  // M_MARDIGRAS, 30-41
    v << numbers(100, 12);  // SALES, 42-53
    v[24 + 3] = QString();  // line 45: empty, read as 0 without a notice
    // Only the two inputs have future values, PRICE first; the output has none. The retained block
    // after it covers all three series, again with the output last.
    v << QStringList{"13", "abc"} << QStringList{"0", "0"};  // future, 54-57
    v << QStringList{"q", "14"} << QStringList{"0", "0"} << QStringList{"112.75", "?"};  // retained, 58-63
    set.values = std::vector<QString>(v.begin(), v.end());
    return set;
}

class ProblemGrids : public vxtest::GridsTest {};

TEST_F(ProblemGrids, AMonthlySetFillsTheThreeGridsOutputFirst) {
    // The panel keeps plain pointers to these locals, so they must live through the load. A
    // QLineEdit starts out enabled, so finding both disabled at the end shows that the load did
    // it.
    QLineEdit txtForecasts, txtObservations;
    panel.txtForecasts = &txtForecasts;
    panel.txtObservations = &txtObservations;
    load(monthlySet());

    // Historical grid: SALES in column 1, the inputs after it in file order.
    EXPECT_EQ(fpSpread1->cellText(0, 0), QStringLiteral("Period/Major,Minor"));
    // The file order PRICE, M_MARDIGRAS, SALES becomes SALES, PRICE, M_MARDIGRAS in the grid:
    // v[24] lands in column 1 and v[0] in column 2.
    EXPECT_EQ(fpSpread1->cellText(1, 1), QStringLiteral("100"));
    // The empty v[27] is the fourth SALES value; further down, the "x" of v[2] is the third PRICE
    // value. Both are expected as 0.
    EXPECT_EQ(fpSpread1->cellText(1, 4), QStringLiteral("0"));
    EXPECT_EQ(fpSpread1->cellText(1, 12), QStringLiteral("111"));
    EXPECT_EQ(fpSpread1->cellText(2, 3), QStringLiteral("0"));
    EXPECT_EQ(fpSpread1->cellText(2, 12), QStringLiteral("12"));
    EXPECT_EQ(fpSpread1->cellText(3, 12), QStringLiteral("1"));
    EXPECT_EQ(fpSpread1->cellText(0, 7), QStringLiteral("    7   2010/7"));
    EXPECT_EQ(fpSpread1->cellText(0, 12), QStringLiteral("   12   2010/12"));

    // Future values: the inputs of data type 1 to 3, names padded to 22.
    EXPECT_EQ(fpFutureValues->MaxCols(), 2);
    EXPECT_EQ(fpFutureValues->MaxRows(), 2);
    EXPECT_EQ(fpFutureValues->cellText(1, 0), QStringLiteral("PRICE").leftJustified(22));
    EXPECT_EQ(fpFutureValues->cellText(2, 0), QStringLiteral("M_MARDIGRAS").leftJustified(22));
    // Future rows go on counting after the last observation: 12 months from 2010/1 end at 2010/12,
    // so the first future row is 13, 2011/1.
    EXPECT_EQ(fpFutureValues->cellText(0, 1), QStringLiteral("   13   2011/1"));
    EXPECT_EQ(fpFutureValues->cellText(1, 1), QStringLiteral("13"));
    EXPECT_EQ(fpFutureValues->cellText(1, 2), QStringLiteral("0"));
    EXPECT_EQ(fpFutureValues->Col(), 1);
    EXPECT_EQ(fpFutureValues->Row(), 1);

    // Retained values: the historical grid's columns, padded names.
    EXPECT_EQ(fpRetainedData->MaxCols(), 3);
    EXPECT_EQ(fpRetainedData->cellText(1, 0), QStringLiteral("SALES").leftJustified(22));
    EXPECT_EQ(fpRetainedData->cellText(2, 0), QStringLiteral("PRICE").leftJustified(22));
    EXPECT_EQ(fpRetainedData->cellText(0, 2), QStringLiteral("   14   2011/2"));
    EXPECT_EQ(fpRetainedData->cellText(1, 1), QStringLiteral("112.75"));
    EXPECT_EQ(fpRetainedData->cellText(1, 2), QStringLiteral("0"));
    EXPECT_EQ(fpRetainedData->cellText(2, 2), QStringLiteral("14"));

    // Retained values present: the panel's counts stay as loaded.
    EXPECT_FALSE(txtForecasts.isEnabled());
    EXPECT_FALSE(txtObservations.isEnabled());
    EXPECT_EQ(wbData().iNumObservations, 12);
    EXPECT_EQ(wbData().iWeekendSkip, -1);
}

TEST_F(ProblemGrids, EachNonNumericValueIsReadAsZeroAndNamedByItsLine) {
    load(monthlySet());
    const QString head = QStringLiteral(" of your asc file contains a nonnumeric character. ");
    const QStringList expected{
        QStringLiteral("Line 20") + head +
            QStringLiteral("Since Historic Data must be numeric characters only, we will make this equal zero (0)."),
        QStringLiteral("Line 55") + head +
            QStringLiteral("Since Future Values must be numeric characters only, we will make this equal zero (0)."),
        QStringLiteral("Line 58") + head +
            QStringLiteral("Since Retained Data must be numeric characters only, we will change this to equal zero(0)."),
        QStringLiteral("Line 63") + head +
            QStringLiteral("Since Retained Data must be numeric characters only, we will make this equal zero(0)."),
    };
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(fpFutureValues->cellText(1, 2), QStringLiteral("0"));
    EXPECT_EQ(fpRetainedData->cellText(2, 1), QStringLiteral("0"));
}

TEST_F(ProblemGrids, ValueCellsAreNumericOutputGreenAndGeneratedSeriesLocked) {
    // Must be set before the load, which takes it over into the cell formats. SetUp() leaves 2
    // here, so a 3 in a cell can only come from this line.
    vxmain().iDecimals = 3;
    load(monthlySet());
    const CellFormat output = fpSpread1->cellFormat(1, 5);
    EXPECT_EQ(output.type, CELL_NUMBER);
    EXPECT_EQ(output.decimals, 3);
    EXPECT_EQ(output.maximum, 99999999999.0);
    EXPECT_EQ(output.backColor, rgbValue(220, 255, 185));
    EXPECT_EQ(fpSpread1->cellFormat(2, 5).backColor, kColorWhite);
    EXPECT_FALSE(fpSpread1->cellFormat(1, 5).locked());
    EXPECT_FALSE(fpSpread1->cellFormat(2, 5).locked());
    // The holiday series is locked in all three grids, its header is not.
    for (SpreadGrid* grid : {fpSpread1.get(), fpRetainedData.get()})
        for (int r = 1; r <= grid->MaxRows(); ++r) EXPECT_TRUE(grid->cellFormat(3, r).locked()) << r;
    // The output has no column in the future grid, so the holiday series stands in column 2 here
    // instead of column 3.
    for (int r = 1; r <= 2; ++r) EXPECT_TRUE(fpFutureValues->cellFormat(2, r).locked());
    EXPECT_FALSE(fpFutureValues->cellFormat(1, 1).locked());
    EXPECT_FALSE(fpSpread1->cellFormat(3, 0).locked());
    EXPECT_EQ(fpSpread1->lockBackColor(), kColorLightGrey);
    EXPECT_EQ(fpSpread1->lockForeColor(), kColorBlack);
    EXPECT_EQ(fpRetainedData->cellFormat(1, 1).decimals, 3);
    // Redrawing must be on again when the load is done, or the grid would stay unpainted.
    EXPECT_TRUE(fpSpread1->redraw());
}

TEST_F(ProblemGrids, ColumnsAreWideEnoughForTheirTexts) {
    load(monthlySet());
    for (int c = 0; c <= 3; ++c) EXPECT_GE(fpSpread1->colWidth(c), fpSpread1->textWidth(c)) << c;
    EXPECT_GE(fpSpread1->colWidth(0), QStringLiteral("   12   2010/12").size());
}

TEST_F(ProblemGrids, YearlyAndQuarterlyLabels) {
    struct Case {
        int seasonality, year, period, row;
        const char* label;
    };
    // The row number is right-aligned to five characters, then come three blanks and the period.
    // The period carries over at the seasonality: quarterly from 2001/3, row 2 is 2001/4 and row 3
    // is 2002/1; weekly from 2020/52, row 2 is already 2021/1. Yearly labels show the year alone.
    const Case cases[] = {{1, 1990, 0, 1, "    1   1990"},     {1, 1990, 0, 11, "   11   2000"},
                          {4, 2001, 3, 3, "    3   2002/1"},    {12, 2010, 1, 7, "    7   2010/7"},
                          {52, 2020, 52, 2, "    2   2021/1"}};
    for (const Case& c : cases) {
        // Each case needs fresh grids and globals, otherwise labels and settings of the case
        // before could satisfy the check.
        SetUp();
        GridSet set;
        set.seasonality = c.seasonality;
        set.beginYear = c.year;
        set.beginPeriod = c.period;
        set.observations = 12;
        set.names = {QStringLiteral("Y")};
        set.types = {0};
        set.values.assign(12, QStringLiteral("1"));
        load(set);
        EXPECT_EQ(fpSpread1->cellText(0, c.row), QString::fromLatin1(c.label)) << c.seasonality;
    }
}

TEST_F(ProblemGrids, ADailySetDatesItsRowsFromTheOutputNamesPrefix) {
    GridSet set;
    set.seasonality = 7;
    set.beginYear = 1;
    set.beginPeriod = 5;
    set.observations = 4;
    set.future = 2;
    set.forecasts = 2;
    set.names = {QStringLiteral("TEMP"), QStringLiteral("__123199VISITS")};
    set.types = {1, 0};
    // Two series of 4 observations and 2 future values of the one type 1 input make 10 values.
    set.values.assign(10, QStringLiteral("2"));
    load(set);
    EXPECT_EQ(wbData().sFirstObsDate, QStringLiteral("12/31/1999"));
    EXPECT_EQ(fpSpread1->cellText(0, 0), QStringLiteral("Period/Major,Minor/Date"));
    // The prefix 123199 dates row 1; each row adds a day, weekends included, so row 3 is
    // 01/02/2000. Future row 5 is four days on, 01/04/2000, and its period runs from 1/5 past 1/7
    // to 2/2.
    EXPECT_EQ(fpSpread1->cellText(0, 1), QStringLiteral("    1   1/5   12/31/1999"));
    EXPECT_EQ(fpSpread1->cellText(0, 3), QStringLiteral("    3   1/7   01/02/2000"));
    EXPECT_EQ(fpFutureValues->cellText(0, 0), QStringLiteral("Period/Major,Minor/Date"));
    EXPECT_EQ(fpFutureValues->cellText(0, 1), QStringLiteral("    5   2/2   01/04/2000"));
    EXPECT_EQ(wbData().iWeekendSkip, -1);
}

TEST_F(ProblemGrids, ADailySetWithoutPrefixAsksForTheFirstDate) {
    GridSet set;
    set.seasonality = 7;
    set.beginYear = 1;
    set.beginPeriod = 1;
    set.observations = 2;
    set.names = {QStringLiteral("VISITS")};
    set.types = {0};
    set.values.assign(2, QStringLiteral("5"));

    int asked = 0;
    // Stands in for the dialog and answers through the global the load reads afterwards. The count
    // shows that it is asked once, not once per row or grid.
    panel.showFirstObservation = [&] {
        ++asked;
        wbData().sFirstObsDate = QStringLiteral("03/15/2009");
    };
    load(set);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fpSpread1->cellText(0, 2), QStringLiteral("    2   1/2   03/16/2009"));

    // Leaving the dialog without a date loads the set without dates.
    SetUp();
    // A date left over from before must not survive a cancelled dialog, so one is planted here and
    // expected to be empty after the load.
    wbData().sFirstObsDate = QStringLiteral("01/01/2001");
    // SetUp() does not reset the panel's callbacks, so the answering one from above has to be
    // replaced. bExit is how the dialog reports that it was left without a date.
    panel.showFirstObservation = [] { vxmain().bExit = true; };
    load(set);
    EXPECT_TRUE(wbData().sFirstObsDate.isEmpty());
    EXPECT_EQ(fpSpread1->cellText(0, 0), QStringLiteral("Period/Major,Minor"));
    EXPECT_EQ(fpSpread1->cellText(0, 2), QStringLiteral("    2   1/2"));
}

TEST_F(ProblemGrids, APrefixThatIsNoDateEndsTheLoadWithAnError) {
    // Month 13, a 30th of February with letters for the year, and a prefix that is too short: each
    // has to raise the type mismatch instead of being taken for a missing prefix.
    for (const char* name : {"__133199X", "__0230XX", "__1231"}) {
        SetUp();
        GridSet set;
        set.seasonality = 7;
        set.beginYear = 1;
        set.beginPeriod = 1;
        set.observations = 1;
        set.names = {QString::fromLatin1(name)};
        set.types = {0};
        set.values = {QStringLiteral("1")};
        try {
            load(set);
            ADD_FAILURE() << name;
        } catch (const forms::RuntimeError& e) {
            EXPECT_EQ(e.number(), forms::ERR_TYPE_MISMATCH) << name;
        }
        // Also holds after the throw: the error path has to switch redrawing back on.
        EXPECT_TRUE(fpSpread1->redraw());
    }
}

TEST_F(ProblemGrids, WithoutInputsOfDataTypes1To3TheSetHasNoFutureValues) {
    GridSet set;
    set.observations = 3;
    set.future = 12;
    set.forecasts = 12;
    set.names = {QStringLiteral("X"), QStringLiteral("Y")};
    set.types = {0, 0};
    // Two series of 3 observations and nothing more: although future is 12, no future values
    // follow in the file, so a load that tried to read them would run past the last line.
    set.values.assign(6, QStringLiteral("1"));
    fpFutureValues->setMaxCols(1);
    load(set);
    EXPECT_EQ(wbData().DataProp(6), 0);
    EXPECT_EQ(vxmain().objSeriesProperties().NumberOfFurtureValues, 0);
    EXPECT_EQ(fpFutureValues->MaxCols(), 1);  // left alone
    EXPECT_EQ(fpFutureValues->MaxRows(), 0);
}

TEST_F(ProblemGrids, RetainedRowsAreNumberedWhenRowsAreNotViewedByDate) {
    GridSet set;
    set.seasonality = 4;
    set.observations = 100;
    set.retained = 2;
    set.forecasts = 2;
    set.names = {QStringLiteral("Y")};
    set.types = {0};
    set.values.assign(102, QStringLiteral("1"));
    set.values[100] = QStringLiteral("bad");
    wbData().bViewByDate = false;
    QLineEdit txtForecasts;
    panel.txtForecasts = &txtForecasts;
    txtForecasts.setEnabled(true);
    load(set);
    EXPECT_EQ(fpRetainedData->cellText(0, 1), QStringLiteral("101"));
    EXPECT_EQ(fpRetainedData->cellText(0, 2), QStringLiteral("102"));
    // A one-series set's retained values are the output's: the output's notice.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Line 114 ")));
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("we will make this equal zero(0).")));
    EXPECT_FALSE(txtForecasts.isEnabled());
}

TEST_F(ProblemGrids, WorkingDayDataCountsWeekendsFromDayZero) {
    // Day 0 is a Saturday: the first Saturday reached is row 8, then every
    // five rows.
    const std::pair<int, int> cases[] = {{1, -1}, {7, -1}, {8, 1}, {12, 1}, {13, 3}, {100, 37}};
    for (const auto& [rows, skip] : cases) {
        SetUp();
        GridSet set;
        set.seasonality = 5;
        set.beginYear = 1;
        set.beginPeriod = 1;
        set.observations = rows;
        set.names = {QStringLiteral("Y")};
        set.types = {0};
        set.values.assign(static_cast<size_t>(rows), QStringLiteral("1"));
        load(set);
        EXPECT_EQ(wbData().iWeekendSkip, skip) << rows;
        EXPECT_EQ(fpSpread1->cellText(0, 0), QStringLiteral("Period/Major,Minor"));
    }
}

TEST_F(ProblemGrids, TheNumbersOfObservationsAndForecastsStayEditableWithoutRetainedValues) {
    GridSet set;
    set.observations = 2;
    set.names = {QStringLiteral("Y")};
    set.types = {0};
    set.values.assign(2, QStringLiteral("1"));
    QLineEdit txtForecasts, txtObservations;
    // Both start disabled, so the load itself has to enable them; leaving them alone would not
    // pass.
    txtForecasts.setEnabled(false);
    txtObservations.setEnabled(false);
    panel.txtForecasts = &txtForecasts;
    panel.txtObservations = &txtObservations;
    load(set);
    EXPECT_TRUE(txtForecasts.isEnabled());
    EXPECT_TRUE(txtObservations.isEnabled());
    EXPECT_EQ(fpRetainedData->MaxCols(), 0);
}

}  // namespace

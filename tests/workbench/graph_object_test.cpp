// The graph object on its own: set-up per kind, the fill of each kind,
// titles, legends, intervention letters and saved settings, over small
// hand-made run results.
#include <cmath>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/graph_settings_file.h"
#include "workbench/graph/plot_selection.h"

namespace {

// A run of one series: A actuals (10, 20, ...), fitted values one above
// them, and F forecasts with limits 5 below and above; a 12-month calendar
// from 2019/11, graphs labelled by date.
class GraphObject : public vxtest::WorkbenchTest {
protected:
    // The run's results live in the shared `wbData()` and `vxmain()`, while the graph object
    // carries its own copy of the counts. A test that changes the shape of the run has to change
    // both sides, or DrawGraph meets counts that disagree.
    void SetUp() override {
        WorkbenchTest::SetUp();
        graph.setObjectName("Graph1");
        graph.resize(600, 400);
        // Row 0 holds the headers and the observations start at row 1, so grid row i and
        // observation i are the same number.
        grid.setMaxCols(1);
        grid.setMaxRows(kA);
        grid.setCellText(1, 0, "SALES");
        WorkbenchData& d = wbData();
        d.bGraphByDate = true;
        // Series 1 of a buffer with DataProp(5) elements per series starts at offset 0, so
        // dHistDataCopy(i) is simply observation i. The length of 5 counts the two forecast
        // periods too; taking iMOdelP(1) away leaves the 3 historical ones.
        d.DataProp(1) = 1;
        d.DataProp(2) = 12;
        d.DataProp(5) = kA + kF;
        d.iMOdelP(1) = kF;
        d.iMOdelP(5) = kA;
        // Three lines per forecast period, 6 here, is the count that stands for a run with limits;
        // a count of 2 stands for forecasts alone.
        d.iMOdelP(8) = 3 * kF;
        d.dHistDataCopy = tamberly::Vec1<double>(kA + kF);
        d.dFitted = tamberly::Vec1<double>(kA);
        for (int i = 1; i <= kA; ++i) {
            d.dHistDataCopy(i) = 10.0 * i;
            d.dFitted(i) = 10.0 * i + 1;
            grid.setCellValue(1, i, 10.0 * i);
        }
        // Three consecutive blocks of kF values: the forecasts at 1..2 (101, 102), the lower
        // limits at 3..4 (96, 97) and the upper limits at 5..6 (106, 107). The sets on the graph
        // come in another order, with the upper limit before the forecasts and the lower limit
        // last.
        d.dForecasts = tamberly::Vec1<double>(3 * kF);
        for (int k = 1; k <= kF; ++k) {
            d.dForecasts(k) = 100.0 + k;
            d.dForecasts(kF + k) = 95.0 + k;
            d.dForecasts(2 * kF + k) = 105.0 + k;
        }
        vxmain().objSeriesProperties().setNumberOfObservations(kA);
        vxmain().objSeriesProperties().NumberOfForecasts = kF;
        g.NumberofActualData = kA;
        g.NumberofForecastData = kF;
        g.NumberofForecastLines = 3 * kF;
        g.NumberofFittedData = kA;
        g.BegYear = 2019;
        g.BegPeriod = 11;
        g.SSeasonality = 12;
        // The object holds plain pointers to the fixture's control and grid. A copy of `g`
        // therefore draws on the same `graph`, which is why the tests can draw through a copy and
        // read the result from the fixture.
        g.ActualsGrid = &grid;
        g.CtrolGraphRefObj = &graph;
    }

    static constexpr int kA = 3, kF = 2;
    // Members are constructed in the order they are declared, and Qt widgets can't be constructed
    // before the application object exists, so this line must stay above the control and the grid.
    QApplication& app = vxtest::qtApp();  // before the controls
    GraphControl graph;
    SpreadGrid grid;
    cGraph g;
};

// Sets are numbered from 1. The result has one entry per set, so comparing it with a list of names
// checks the number of sets as well.
std::vector<std::string> legendsOf(const GraphControl& graph) {
    std::vector<std::string> texts;
    for (int s = 1; s <= graph.NumSets(); ++s) texts.push_back(graph.LegendText(s).toStdString());
    return texts;
}

}  // namespace

// ---- the fill of each kind -------------------------------------------------

TEST_F(GraphObject, ActualsAndForecastsWithoutLimitsFollowOneAnother) {
    // The kind is chosen by raising one flag; the other kind flags of `g` stay as they were
    // constructed.
    g.gActForeNL = true;
    g.DrawGraph();
    ASSERT_FALSE(vxmain().bExit);
    ASSERT_EQ(graph.NumSets(), 2);
    ASSERT_EQ(graph.NumPoints(), 5);
    // The calendar starts at period 11 of 12, so the year turns after the second point: the third
    // is 2020/1, its month written without a leading zero.
    const char* labels[] = {"2019/11", "2019/12", "2020/1", "2020/2", "2020/3"};
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(graph.LabelText(p).toStdString(), labels[p - 1]);
        // Both sets span all 5 points and each is empty where the other has values: actuals fill 1
        // to 3, forecasts 4 and 5.
        EXPECT_EQ(graph.isEmptyPoint(1, p), p > 3) << p;
        EXPECT_EQ(graph.isEmptyPoint(2, p), p <= 3) << p;
    }
    EXPECT_EQ(graph.value(1, 3), 30);
    EXPECT_EQ(graph.value(2, 4), 101);
    // The largest value is the second forecast, 102, and not the upper limit of 107 that also lies
    // in dForecasts: limits that aren't drawn don't widen the range.
    EXPECT_EQ(g.maxValue(), 102);
    EXPECT_EQ(g.minValue(), 10);
    EXPECT_EQ(graph.XMax(), 5);
    EXPECT_EQ(legendsOf(graph), (std::vector<std::string>{"Actuals", "Forecasts"}));
    EXPECT_EQ(graph.GraphTitle(), "Actuals and Forecasts(No limits) - SALES");
    EXPECT_EQ(graph.BottomTitle(), "Periods 2019/11 to 2020/3(Seasonality of 12)");
}

TEST_F(GraphObject, EachKindFillsItsSetsInTheirOrder) {
    // The pointer to member lets one loop raise a different kind flag for each row of the table.
    struct Case {
        bool cGraph::*kind;
        int sets, points;
        // value of each set at the last historical point and the first forecast point; 0 = empty
        std::vector<double> atHistory, atForecast;
        std::vector<std::string> legends;
        int band;  // the upper limit's set, 0 without
    } cases[] = {
        {&cGraph::gActFore, 4, 5, {30, 0, 0, 0}, {0, 106, 101, 96}, {"Actuals", "Upper Limit", "Forecasts", "Lower Limit"}, 2},
        {&cGraph::gFitFore, 4, 5, {31, 0, 0, 0}, {0, 106, 101, 96}, {"Fit", "Upper Limit", "Forecasts", "Lower Limit"}, 2},
        {&cGraph::gActFitFore, 5, 5, {30, 31, 0, 0, 0}, {0, 0, 106, 101, 96},
         {"Actuals", "Fit", "Upper Limit", "Forecasts", "Lower Limit"}, 3},
    };
    for (const Case& c : cases) {
        // Each case starts from a copy of the untouched `g`, so the kind of the case before is not
        // still raised.
        cGraph fresh = g;
        fresh.*c.kind = true;
        fresh.DrawGraph();
        ASSERT_FALSE(vxmain().bExit);
        ASSERT_EQ(graph.NumSets(), c.sets);
        ASSERT_EQ(graph.NumPoints(), c.points);
        for (int s = 1; s <= c.sets; ++s) {
            SCOPED_TRACE(testing::Message() << c.legends[0] << " set " << s);
            // Zero can stand for an empty point because none of the values expected in the table
            // is 0. Point 3 is the last observation and point 4 the first forecast, with 106, 101
            // and 96 coming from elements 5, 1 and 3 of dForecasts.
            const double h = c.atHistory[s - 1], f = c.atForecast[s - 1];
            EXPECT_EQ(graph.isEmptyPoint(s, 3), h == 0);
            if (h != 0) {
                EXPECT_EQ(graph.value(s, 3), h);
            }
            EXPECT_EQ(graph.isEmptyPoint(s, 4), f == 0);
            if (f != 0) {
                EXPECT_EQ(graph.value(s, 4), f);
            }
        }
        EXPECT_EQ(legendsOf(graph), c.legends);
        EXPECT_TRUE(graph.isDashed(c.band));
        EXPECT_FALSE(graph.isDashed(c.band + 1)) << "the forecasts are a solid line";
        // With limits drawn the range reaches the last upper limit, 105 + 2.
        EXPECT_EQ(fresh.maxValue(), 107);
    }
}

// The number of forecast lines decides the variant: equal to the number of forecasts, 2 here, it
// means no limits, and three times that, 6, means limits.
TEST_F(GraphObject, WithoutLimitsOnlyTheForecastBlockIsRead) {
    wbData().iMOdelP(8) = kF;
    // With only two elements left, a read of either limit block would run past the end, and the
    // check of bExit below would catch it.
    wbData().dForecasts.resize(kF);
    g.NumberofForecastLines = kF;
    g.gActFitFore = true;
    g.DrawGraph();
    ASSERT_FALSE(vxmain().bExit);
    EXPECT_EQ(graph.NumSets(), 3);
    EXPECT_EQ(graph.value(3, 5), 102);
    EXPECT_EQ(legendsOf(graph), (std::vector<std::string>{"Actuals", "Fit", "Forecasts"}));
    EXPECT_EQ(graph.GraphTitle(), "Actuals, Fit and Forecasts - SALES");
}

TEST_F(GraphObject, ARunWithoutForecastsDrawsTheActualsAndFitOrTheGridsActuals) {
    // Only the run's own count is set to 0. The graph object still says 2 forecasts, so the 3
    // points expected below show that the run's count decides.
    wbData().iMOdelP(1) = 0;
    cGraph fit = g;
    fit.gActFit = true;
    fit.DrawGraph();
    EXPECT_EQ(graph.NumSets(), 2);
    EXPECT_EQ(graph.NumPoints(), kA);
    // The second fitted value, 10 * 2 + 1.
    EXPECT_EQ(graph.value(2, 2), 21);
    EXPECT_EQ(legendsOf(graph), (std::vector<std::string>{"Actuals", "Fit"}));

    cGraph actuals = g;
    actuals.gActFore = true;
    // dHistDataCopy still holds 20 for this observation, so the 0 expected at point 2 proves that
    // the values are read from the grid.
    grid.setCellText(1, 2, "x");  // a text without a number plots 0
    actuals.DrawGraph();
    EXPECT_EQ(graph.NumSets(), 1);
    EXPECT_EQ(graph.value(1, 1), 10);
    EXPECT_EQ(graph.value(1, 2), 0);
    EXPECT_EQ(graph.GraphTitle(), "SALES  Forecasts requested; but none generated.");
}

TEST_F(GraphObject, AHistoricalPlotOfOneSeriesHasOneUnnamedSet) {
    // The selection is shared by the whole program, so it is emptied first; a choice left by an
    // earlier plot would otherwise be used instead of the available series.
    plotSelection() = PlotSelection{};
    plotSelection().AvailSer = QStringList{"PRICE", "SALES"};  // nothing chosen: the first available series
    grid.setMaxCols(2);
    grid.setCellText(2, 0, "PRICE");
    // PRICE is first in the list but second in the grid, so the 7 is found at point 3 only if the
    // column is looked up by its header and not by its place in the list.
    grid.setCellValue(2, 3, 7);
    g.gPlotHistData = true;
    g.NumberofPlotSeries = 1;
    g.DrawGraph();
    ASSERT_FALSE(vxmain().bExit);
    EXPECT_EQ(graph.NumSets(), 1);
    EXPECT_EQ(graph.NumPoints(), kA);
    EXPECT_EQ(graph.value(1, 3), 7);
    EXPECT_EQ(graph.LegendText(1), "");
    EXPECT_EQ(graph.GraphTitle(), "Actuals - SALES") << "named after the first visible column";
    EXPECT_EQ(graph.BottomTitle(), "Periods 2019/11 to 2020/1(Seasonality of 12)");
    // The axis ends at the last observation, although the run has two forecasts.
    EXPECT_EQ(graph.XMax(), kA);
}

TEST_F(GraphObject, ForecastLinesThatFitNoVariantDrawNoData) {
    // The scripted replies have to exist before the drawing starts, since they record the message
    // that is checked afterwards.
    forms::ScriptedReplies replies;
    // 3 lines for 2 forecasts is neither 2 (no limits) nor 6 (with limits).
    g.NumberofForecastLines = kF + 1;
    g.gActFitFore = true;
    g.DrawGraph();
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Graph data was not generated");
    EXPECT_EQ(graph.GraphTitle(), "") << "no title for lines of neither count";
}

TEST_F(GraphObject, AnArrayShorterThanItsCountEndsTheDrawingWithTheErrorBox) {
    forms::ScriptedReplies replies;
    // The counts still promise 3 fitted values, so the fill fails at the second one. The failure
    // doesn't leave DrawGraph as an exception: it shows one message and raises bExit.
    wbData().dFitted.resize(1);
    g.gFitFore = true;
    g.DrawGraph();
    EXPECT_TRUE(vxmain().bExit);
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u);
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message)[0].text.startsWith("Error 9: "));
}

// ---- titles ----------------------------------------------------------------

TEST_F(GraphObject, TitlesFollowTheCalendarAndKeepAnEditedKind) {
    grid.setCellText(1, 0, "A SERIES NAME OF THIRTY CHARS.");
    g.SSeasonality = 4;
    g.BegYear = 2001;
    g.BegPeriod = 3;
    g.NumberofActualData = 10;
    g.NumberofForecastData = 4;
    g.gActFit = true;
    // Settitles is called without a drawing, so the titles depend on the counts and the calendar
    // alone and need no filled points.
    g.Settitles();
    EXPECT_EQ(grid.cellText(1, 0), "A SERIES NAME OF THIRT") << "the header is cut to 22 characters";
    EXPECT_EQ(graph.GraphTitle(), "Actuals and Fit - A SERIES NAME OF THIRT");
    // The 10 + 4 = 14 periods from 2001/3 use up 2 in 2001 and 4 in each of 2002, 2003 and 2004,
    // which ends at 2004/4.
    EXPECT_EQ(graph.BottomTitle(), "Periods 2001/3 to 2004/4(Seasonality of 4)");
    EXPECT_EQ(graph.LeftTitle(), "");

    cGraph annual = g;
    annual.SSeasonality = 1;
    annual.BegYear = 1990;
    annual.NumberofActualData = 5;
    annual.NumberofForecastData = 0;
    annual.Settitles();
    // With a seasonality of 1 the year stands alone, and 5 periods from 1990 end in 1994.
    EXPECT_EQ(graph.BottomTitle(), "Periods 1990 to 1994(Seasonality of 1)");

    // The kinds are numbered from 0 and this array from 1, hence the added 1; the same shift is
    // used wherever the flag of a kind is set.
    wbData().bGraphEdited(17 + 1) = true;  // the user saved the settings of actuals and fit
    graph.setGraphTitle("Mine");
    grid.setCellText(1, 0, "ANOTHER NAME LONGER THAN 22");
    g.Settitles();
    EXPECT_EQ(graph.GraphTitle(), "Mine");
    EXPECT_EQ(grid.cellText(1, 0), "ANOTHER NAME LONGER TH") << "cut even when no title is written";
}

TEST_F(GraphObject, TheNameIsTheFirstVisibleSeriesColumn) {
    grid.setMaxCols(3);
    grid.setCellText(2, 0, "PRICE");
    grid.setCellText(3, 0, "DATE");
    // With SALES hidden, the scan from the left goes on to the next visible header.
    grid.setColumnHidden(1, true);
    g.gActForeNL = true;
    g.Settitles();
    EXPECT_EQ(graph.GraphTitle(), "Actuals and Forecasts(No limits) - PRICE");
    // Now DATE is the first visible column. It ends the scan without a name, so the title already
    // on the control is left alone.
    grid.setColumnHidden(2, true);
    graph.setGraphTitle("before");
    g.Settitles();
    EXPECT_EQ(graph.GraphTitle(), "before") << "the scan stopped at the date column: no title";
}

// ---- intervention letters ------------------------------------------------------

TEST_F(GraphObject, InterventionLettersMarkTheirObservations) {
    // Kept for the whole test, so that the first call can be shown to bring no message and the
    // second exactly one.
    forms::ScriptedReplies replies;
    graph.setNumSets(1);
    // A letter belongs to a point of the graph, so there must be enough points to reach
    // observation 30.
    graph.setNumPoints(40);
    WorkbenchData& d = wbData();
    d.iMOdelP(4) = 10;
    d.dInterventions = tamberly::Vec1<double>(10);
    // Each intervention takes five elements, the type first and the observation second, so the
    // second one starts at element 6. Type 2 at observation 12 gives "L", type 5 at observation 30
    // gives "D". The other elements aren't set here.
    d.dInterventions(1) = 2, d.dInterventions(2) = 12;
    d.dInterventions(6) = 5, d.dInterventions(7) = 30;
    g.WriteIntvnLabels();
    EXPECT_EQ(graph.MarkerText(12), "L");
    EXPECT_EQ(graph.MarkerText(30), "D");
    EXPECT_EQ(graph.MarkerText(11), "");
    EXPECT_EQ(replies.shown().size(), 0u);

    // A type without a letter. It brings a message but is not a failure of the program, so bExit
    // stays down.
    d.dInterventions(6) = 6;
    g.WriteIntvnLabels();
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u);
    EXPECT_EQ(replies.shown(forms::DialogKind::Message)[0].text,
              "There is an error with the Intervention Report, please notify VELTRIX.");
    EXPECT_EQ(graph.MarkerText(30), "") << "the letters are written anew";
    EXPECT_FALSE(vxmain().bExit);
}

// ---- saved settings ------------------------------------------------------------------

TEST_F(GraphObject, SavedSettingsOfAKindAreUsedByTheNextProgramRun) {
    g.gActFore = true;
    g.DrawGraph();
    EXPECT_EQ(graph.ColorData(1), 4) << "the default style";
    // The colour is set on the set chosen here, so the choice has to come first.
    graph.setThisSet(1);
    graph.setColorData(13);
    graph.setGraphTitle("Passengers and what comes");
    // The file name must be the one the program looks for. Actuals and forecasts with 6 lines for
    // 2 forecasts is the variant with limits, whose file is ACTFORE2.GSP.
    ASSERT_TRUE(graph.saveSettings(appPath("ACTFORE2.GSP"), "ActFore2"));

    // As after a restart: a new control and a new object, the file in the application folder.
    GraphControl restarted;
    restarted.setObjectName("Graph1");
    cGraph again = g;
    again.CtrolGraphRefObj = &restarted;
    // Actuals and forecasts with limits is kind 1, shifted by one for the array. The flag marks
    // the kind as edited, which keeps Settitles from writing the standard title over the saved
    // one.
    wbData().bGraphEdited(1 + 1) = true;
    again.DrawGraph();
    ASSERT_FALSE(vxmain().bExit);
    EXPECT_EQ(restarted.ColorData(1), 13);
    EXPECT_TRUE(restarted.isDashed(2));
    EXPECT_EQ(restarted.GraphTitle(), "Passengers and what comes") << "an edited kind keeps its saved title";
    EXPECT_EQ(restarted.NumPoints(), kA + kF) << "the graph's own points, not the saved ones";
    // Set 3 is the forecasts, after the actuals and the upper limit, and point 5 is the second of
    // them: the values come from the run while the style comes from the file.
    EXPECT_EQ(restarted.value(3, 5), 102);
}

// ---- future values, lone and adjustable forecasts, kinds drawn elsewhere ----

TEST_F(GraphObject, FutureValuesOneSetPerShownGridColumnBeforeTheDateColumn) {
    SpreadGrid future;
    future.setMaxCols(4);
    future.setMaxRows(3);
    const char* headers[] = {"A", "B", "C", "DATE"};
    for (int c = 1; c <= 4; ++c) {
        future.setCellText(c, 0, headers[c - 1]);
        // Each value names its own cell, column 3 row 2 being 32, so a value in the wrong place
        // shows where it came from.
        for (int r = 1; r <= 3; ++r) future.setCellValue(c, r, 10.0 * c + r);
    }
    // An empty cell becomes an empty point here, unlike the text without a number in the grid of
    // actuals, which plots 0.
    future.setCellText(3, 2, "");  // a period without a value
    future.setColumnHidden(2, true);
    // The three future periods differ from the run's two forecasts, so the bottom title's end at
    // 2020/4 shows which of the two counts is used.
    vxmain().objSeriesProperties().NumberOfFurtureValues = 3;
    g.FutureValuesGrid = &future;
    g.gFV = true;
    g.DrawGraph();
    ASSERT_TRUE(g.drawn());
    EXPECT_EQ(future.MaxCols(), 4) << "the grid keeps its date column";
    // The hidden column B makes no set: A and C are sets 1 and 2.
    ASSERT_EQ(graph.NumSets(), 2);
    ASSERT_EQ(graph.NumPoints(), 3);
    EXPECT_EQ(legendsOf(graph), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(graph.ColorData(1), 1);
    EXPECT_EQ(graph.ColorData(2), 2);
    EXPECT_DOUBLE_EQ(graph.value(1, 2), 12);
    EXPECT_TRUE(graph.isEmptyPoint(2, 2));
    EXPECT_DOUBLE_EQ(graph.value(2, 3), 33);
    EXPECT_EQ(graph.LabelText(1).toStdString(), "2020/2") << "the period after the last observation";
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Future Values - SALES");
    EXPECT_EQ(graph.BottomTitle().toStdString(), "Periods 2020/2 to 2020/4(Seasonality of 12)");
}

// A single forecast would give the axis only one point; the graph gets five, of which the last
// four stay empty.
TEST_F(GraphObject, ALoneForecastIsDrawnOverFivePoints) {
    wbData().iMOdelP(1) = 1;
    g.NumberofForecastData = 1;
    g.NumberofForecastLines = 3;
    wbData().dForecasts = tamberly::Vec1<double>(3);
    // With one forecast each block is a single element: the forecast 50, its lower limit 45 and
    // its upper limit 55. The sets show them as upper, forecast, lower.
    wbData().dForecasts(1) = 50, wbData().dForecasts(2) = 45, wbData().dForecasts(3) = 55;
    g.gForecasts = true;
    g.DrawGraph();
    ASSERT_EQ(graph.NumSets(), 3);
    ASSERT_EQ(graph.NumPoints(), 5);
    EXPECT_DOUBLE_EQ(graph.value(1, 1), 55);
    EXPECT_DOUBLE_EQ(graph.value(2, 1), 50);
    EXPECT_DOUBLE_EQ(graph.value(3, 1), 45);
    for (int s = 1; s <= 3; ++s)
        for (int p = 2; p <= 5; ++p) EXPECT_TRUE(graph.isEmptyPoint(s, p)) << "set " << s << " point " << p;
    EXPECT_EQ(graph.LabelText(1).toStdString(), "2020/2");
}

TEST_F(GraphObject, TheAdjustableGraphShowsTheForecastsAloneWithRoomAround) {
    // The name of the control, not a flag of the graph object, turns the forecasts graph into the
    // adjustable one.
    graph.setObjectName("Graph4");
    g.gForecasts = true;
    g.DrawGraph();
    ASSERT_TRUE(g.drawn());
    ASSERT_EQ(graph.NumSets(), 1) << "without limits, whatever the run returned";
    EXPECT_EQ(graph.LegendText(1).toStdString(), "Adjustable Forecasts");
    // The room is taken from the forecasts themselves: twice the largest, 204, and the smallest
    // less half of itself, 101 - 50.5 = 50.5.
    EXPECT_DOUBLE_EQ(graph.YMax(), 2 * 102.0);
    EXPECT_DOUBLE_EQ(graph.YMin(), 101.0 - 0.5 * 101.0);
    // Only the forecasts are cleared. The limit blocks keep their values, and the graph is still
    // refused because it doesn't look at them.
    for (int k = 1; k <= kF; ++k) wbData().dForecasts(k) = 0;
    g.DrawGraph();
    EXPECT_FALSE(g.drawn()) << "nothing but zeros: not drawn";
}

// ---- the what-if graphs ------------------------------------------------------

TEST_F(GraphObject, TheWhatIfForecastGraphReadsTheScenariosForecastsAndTheLimitsHandedToIt) {
    WorkbenchData& d = wbData();
    // The scenario has its own array, laid out in blocks like dForecasts but with values around
    // 200, so a read of the run's forecasts would show at once.
    d.dWhatIfForecasts = tamberly::Vec1<double>(3 * kF);
    for (int k = 1; k <= kF; ++k) {
        d.dWhatIfForecasts(k) = 200.0 + k;
        d.dWhatIfForecasts(kF + k) = 190.0 + k;
        d.dWhatIfForecasts(2 * kF + k) = 210.0 + k;
    }
    struct Case {
        int lines, sets;
        std::vector<double> first;  // each set's first point
    } cases[] = {{3 * kF, 3, {211, 201, 191}}, {kF, 1, {201}}};
    for (const Case& c : cases) {
        cGraph what = g;
        what.gWIForecasts = true;
        // The array keeps its 6 elements in both cases; the number of lines alone decides whether
        // the limits are drawn.
        what.NumberofForecastLines = static_cast<int16_t>(c.lines);
        what.DrawGraph();
        ASSERT_TRUE(what.drawn()) << c.lines;
        ASSERT_EQ(graph.NumSets(), c.sets);
        for (int s = 1; s <= c.sets; ++s) EXPECT_EQ(graph.value(s, 1), c.first[s - 1]) << c.lines << " set " << s;
        EXPECT_EQ(graph.LabelText(1).toStdString(), "2020/2") << "the period after the history";
    }
}

TEST_F(GraphObject, TheAllScenariosGraphTakesAColumnASetAndStartsAtTheFirstForecastPeriod) {
    SpreadGrid scenarios;
    scenarios.setMaxCols(3);
    // The two rows below the forecasts stay empty. An empty cell that is read ends the drawing, as
    // the end of this test shows, so a successful drawing proves that only kF rows are read.
    scenarios.setMaxRows(kF + 2);
    for (int k = 1; k <= kF; ++k)
        for (int c = 1; c <= 3; ++c) scenarios.setCellText(c, k, QString::number(100 * c + k));
    // Two scenarios make three columns, as the first one holds the original forecasts.
    wbData().dScenarioCount = 2;
    g.gWIAllForecasts = true;
    g.WIForecastsGrid = &scenarios;
    g.BegYear = 2013;
    g.BegPeriod = 1;
    // Forty periods from 2013/1 are three full years and four months, so the first forecast falls
    // on 2016/5. DrawGraph writes that start back into the graph object.
    g.NumberofActualData = 40;
    g.DrawGraph();
    ASSERT_TRUE(g.drawn());
    ASSERT_EQ(graph.NumSets(), 3);
    EXPECT_EQ(graph.value(1, 1), 101) << "the original forecasts";
    EXPECT_EQ(graph.value(3, 2), 302) << "scenario 2";
    EXPECT_EQ(g.BegYear, 2016);
    EXPECT_EQ(g.BegPeriod, 5);
    EXPECT_EQ(graph.LabelText(1).toStdString(), "2016/5");
    EXPECT_EQ(legendsOf(graph), (std::vector<std::string>{"OriginalFcsts", "WhatIf1", "WhatIf2"}));
    // A cell that is not a number ends the drawing through the error box.
    scenarios.setCellText(2, 2, QString());
    forms::ScriptedReplies replies;
    cGraph broken = g;
    // The drawing before moved the start in `g`, and the copy took the moved start with it, so it
    // is set back before drawing again.
    broken.BegYear = 2013;
    broken.BegPeriod = 1;
    broken.DrawGraph();
    EXPECT_FALSE(broken.drawn());
    EXPECT_TRUE(vxmain().bExit);
    // The flag belongs to the shared main object, not to this graph, so it is lowered here and
    // doesn't stay up after the test.
    vxmain().bExit = false;
}

// ---- where the person's settings of a kind are saved -------------------------

TEST(SavedGraphSettings, TheKindAndTheRunsCountsChooseTheFile) {
    // F is the number of forecasts, L the number of forecast lines and R the number of retained
    // values. `edited` is the number of the kind counted from 0, and it isn't compared in the rows
    // without a file.
    struct Case {
        bool cGraph::*kind;
        int F, L, R;
        const char* file;  // nullptr: nothing is saved
        int edited;
    };
    // For 12 forecasts, 36 lines choose the variant with limits and 12 the one without; 20 fit
    // neither, and no file results. The digit in the file name tells the variants of a kind apart.
    const Case cases[] = {
        {&cGraph::gActFore, 12, 36, 0, "ACTFORE2.GSP", 1},
        {&cGraph::gActFore, 12, 12, 0, nullptr, 0},  // without limits: no file of its own
        {&cGraph::gActFore, 0, 0, 0, "ACTFORE3.GSP", 2},
        {&cGraph::gActForeNL, 12, 12, 0, "ACTFORE1.GSP", 0},
        {&cGraph::gFitFore, 12, 12, 0, "FITFORE1.GSP", 3},
        {&cGraph::gFitFore, 12, 20, 0, nullptr, 0},  // lines that fit neither variant
        {&cGraph::gRDFore, 12, 36, 3, "RDFORE2.GSP", 16},
        {&cGraph::gRDFore, 12, 36, 0, nullptr, 0},  // no retained values
        {&cGraph::gFV, 0, 0, 0, "FV.GSP", 22},
        {&cGraph::gACF1, 12, 36, 0, "ACF1.GSP", 19},
        {&cGraph::gRes, 12, 36, 0, "RES.GSP", 8},
        {&cGraph::gForecasts, 12, 36, 0, "FORE2.GSP", 11},
    };
    for (const Case& c : cases) {
        // No control, grid or run is attached: the choice needs only the flags and the three
        // counts.
        cGraph g;
        g.*c.kind = true;
        const auto saved = savedSettingsOf(g, c.F, c.L, c.R);
        SCOPED_TRACE(c.file ? c.file : "none");
        ASSERT_EQ(saved.has_value(), c.file != nullptr);
        // Nothing was saved and nothing was expected, so there is no result to look into.
        if (!saved) continue;
        EXPECT_STREQ(saved->file, c.file);
        EXPECT_EQ(saved->edited, c.edited);
    }
    cGraph future;
    future.gFV = true;
    EXPECT_STREQ(savedSettingsOf(future, 0, 0, 0)->name, "Future Values");
}

// ---- the scatter of two chosen series -----------------------------------------

TEST_F(GraphObject, AStandardizedScatterOrTheLinesOfTheValuesWhenASeriesIsConstant) {
    grid.setMaxCols(2);
    grid.setCellText(2, 0, "PRICE");
    for (int i = 1; i <= kA; ++i) grid.setCellValue(2, i, 5.0 * i);
    PlotSelection& selection = plotSelection();
    selection.SelSer = QStringList{"SALES", "PRICE"};
    // These two settings are independent: the first asks for a scatter, the second, a text and not
    // a bool, for standardized values.
    selection.bPlotOption = true;
    selection.sPlotStandardized = "True";
    g.gPlotHistData = true;
    g.NumberofPlotSeries = 2;
    g.DrawGraph();
    ASSERT_TRUE(graph.isScatter());
    // 10, 20, 30 and 5, 10, 15: both standardize to -1, 0, 1.
    for (int p = 1; p <= kA; ++p) {
        // SALES has mean 20 and a deviation of 10, found by dividing by n - 1: 200 / 2 = 100. So
        // 10 becomes (10 - 20) / 10 = -1; dividing by n would give about -1.22 instead.
        EXPECT_NEAR(graph.value(1, p), p - 2.0, 1e-12);
        EXPECT_NEAR(graph.XValue(p), p - 2.0, 1e-12);
    }
    EXPECT_DOUBLE_EQ(graph.YMin(), -1);
    EXPECT_DOUBLE_EQ(graph.XMax(), 1);
    EXPECT_TRUE(graph.GraphTitle().startsWith("Standardized Values are indicated  ((X - Mean)/SIGMA)"));

    // A constant series has a deviation of 0, by which nothing can be divided.
    for (int i = 1; i <= kA; ++i) grid.setCellValue(2, i, 7);  // PRICE constant
    forms::ScriptedReplies replies;
    g.DrawGraph();
    ASSERT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u);
    EXPECT_EQ(replies.shown(forms::DialogKind::Message)[0].title.toStdString(), "Option Error");
    EXPECT_FALSE(graph.isScatter()) << "the lines of the values as they are";
    // The drawing itself switches the option off in the shared selection, so the change outlasts
    // this call.
    EXPECT_FALSE(selection.bPlotOption);
    ASSERT_EQ(graph.NumSets(), 2);
    EXPECT_DOUBLE_EQ(graph.value(1, 2), 20);
    EXPECT_DOUBLE_EQ(graph.value(2, 3), 7);
    // The selection is shared between tests, so it is left empty.
    selection = PlotSelection{};
}

// ---- the text of the data point under the mouse ------------------------------

// The text of a forecast period of the actuals-and-forecasts graph with
// limits: its date, the forecast and both limits, the period; a residual's
// value with two to eight decimals and no grouping.
TEST_F(GraphObject, ThePointTextNamesTheDateTheValuesAndThePeriod) {
    WorkbenchData& d = wbData();
    vxmain().objSeriesProperties().setSeasonality(12);
    g.gActFore = true;
    g.DrawGraph();
    ASSERT_TRUE(g.drawn());
    // The text is written for the point chosen on the control, here the first one after the
    // history.
    graph.setThisPoint(kA + 1);
    ASSERT_TRUE(g.WritePointInfo());
    // The values follow the order of the blocks in dForecasts, with the lower limit before the
    // upper, and not the order of the sets.
    EXPECT_EQ(d.sPointInfo.toStdString(), "\r\n2020/2\r\n\r\n Forecast        101.00\r\n Lower            96.00\r\n"
                                          " Upper            106.00\r\n\r\n\r\nPeriod 4");
    graph.setThisPoint(2);
    ASSERT_TRUE(g.WritePointInfo());
    EXPECT_EQ(d.sPointInfo.toStdString(), "\r\n2019/12\r\n\r\n Actual 20.00\r\n\r\n\r\nPeriod 2");

    cGraph residuals = g;
    // The copy inherits the kind drawn above, which has to be lowered so that only the residuals
    // flag is up.
    residuals.gActFore = false;
    residuals.gRes = true;
    residuals.NumberofResiduals = 1;
    struct Case {
        double v;
        const char* text;
    };
    // The decimals grow from two to eight as the value needs them: 12.5 is filled up to 12.50,
    // while 0.123456789 is rounded to 0.12345679.
    for (const Case c : {Case{12.5, "12.50"}, Case{0.123456789, "0.12345679"}, Case{1234567, "1234567.00"}, Case{-2, "-2.00"}}) {
        graph.setNumSets(1);
        graph.setThisSet(1);
        graph.setThisPoint(1);
        // The value goes to the set and point chosen just before, so the text can be checked
        // without drawing the residuals.
        graph.setGraphData(c.v);
        ASSERT_TRUE(residuals.WritePointInfo());
        EXPECT_EQ(d.sPointInfo.toStdString(), std::string("\r\n2019/11\r\n\r\n Residuals ") + c.text + "\r\n\r\n\r\nPeriod 1");
    }

    // The adjustable graph shows no point text.
    graph.setObjectName("Graph4");
    // A mark that has to survive: when no text is shown, the old one is neither replaced nor
    // emptied.
    d.sPointInfo = "before";
    EXPECT_FALSE(g.WritePointInfo());
    EXPECT_EQ(d.sPointInfo.toStdString(), "before");
}

// ---- actuals against future values ---------------------------------------------

// Standardized, each series is (x - mean) / SIGMA over all its values, split
// at the horizon; a series without spread brings the message and the values
// as they are. A run name is matched up to its first character that no
// series name has.
TEST_F(GraphObject, FutureValuesPlotStandardizedOrAsTheyAreWhenASeriesDoesNotVary) {
    WorkbenchData& d = wbData();
    PlotSelection& selection = plotSelection();
    d.iNumFVSeries = 2;
    // The four observations include the one forecast period, so three belong to the history and
    // the last to the horizon.
    d.iNumFVObservations = 4;
    d.iNumFVForecasts = 1;
    d.sFVSeriesNames = tamberly::Vec1<QString>(2);
    d.sFVSeriesNames(1) = "PRICE.OLD";  // matched as PRICE
    d.sFVSeriesNames(2) = "SALES";
    // One row per series, in the order of the run's names and counted from 0: row 0 is PRICE, row
    // 1 is SALES.
    d.dFVHistory = {{1, 2, 3, 4}, {10, 20, 30, 40}};
    // The choice has the opposite order to the run. The sets follow the choice, two per series:
    // SALES takes 1 and 2, PRICE 3 and 4.
    selection.FVSelSer = {"SALES", "PRICE"};
    selection.sPlotStandardized = "True";
    g.gPlotForeFV = true;
    g.NumberofPlotSeries = 2;
    g.NumberofActualData = 3;
    g.NumberofForecastData = 1;
    g.DrawGraph();
    ASSERT_TRUE(g.drawn());
    ASSERT_EQ(graph.NumSets(), 4);
    ASSERT_EQ(graph.NumPoints(), 4);
    // The mean of the four values is 2.5 and their squared distances add up to 5, divided by 4 -
    // 1. The future value counts in both; the history alone would have a mean of 2.
    const double sigma = std::sqrt(5.0 / 3.0);  // of 1, 2, 3, 4 (and ten times it for 10 .. 40)
    for (int p = 1; p <= 3; ++p) {
        EXPECT_NEAR(graph.value(1, p), (p - 2.5) / sigma, 1e-12) << p;
        EXPECT_NEAR(graph.value(3, p), (p - 2.5) / sigma, 1e-12) << p;
    }
    EXPECT_NEAR(graph.value(2, 4), 1.5 / sigma, 1e-12);
    EXPECT_TRUE(graph.isEmptyPoint(1, 4) && graph.isEmptyPoint(2, 3));
    EXPECT_EQ(legendsOf(graph), (std::vector<std::string>{"SALES Act.", "SALES FV", "PRICE Act.", "PRICE FV"}));
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Actuals And Future Values Used In Final Model  - Standardized Values");

    forms::ScriptedReplies replies;
    // Only PRICE loses its spread, yet both series are then drawn with their plain values: SALES
    // shows 20 at point 2 although it could still be standardized.
    d.dFVHistory[0] = {5, 5, 5, 5};
    g.DrawGraph();
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title.toStdString(), "Option Error");
    // As with the scatter, the drawing changes the shared selection, so later drawings use plain
    // values until the option is set again.
    EXPECT_EQ(selection.sPlotStandardized.toStdString(), "False");
    EXPECT_EQ(graph.value(1, 2), 20);
    EXPECT_EQ(graph.value(3, 2), 5);
    EXPECT_EQ(graph.GraphTitle().toStdString(), "Actuals And Future Values Used In Final Model");
}

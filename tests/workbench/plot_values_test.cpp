// The "Plot Historical Values" window and the line graph of the series
// chosen there, as values or standardized.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/dialogs/PlotValues.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/plot_selection.h"

namespace {

// Eight series A..G and DATE over four observations; series k holds k, 2k, 3k, 4k, G is constant.
class PlotWindow : public vxtest::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        // The selection is shared by the window, the graph and the tests, so it is reset before
        // the window loads its lists.
        plotSelection() = PlotSelection{};
        // The columns are out of alphabetical order, so a mix-up of list place and column number
        // shows: A is column 2 and C column 4. "DATE" and "date" differ in case alone, to show
        // that just the first is left out.
        const QStringList headers{"B", "A", "DATE", "C", "D", "E", "F", "G", "date"};
        grid.setMaxCols(static_cast<int>(headers.size()));
        grid.setMaxRows(4);
        // Grid columns and rows count from 1, with row 0 for the headers, while the list counts
        // from 0, hence c - 1.
        for (int c = 1; c <= headers.size(); ++c) {
            grid.setCellText(c, 0, headers[c - 1]);
            for (int r = 1; r <= 4; ++r) grid.setCellValue(c, r, headers[c - 1] == "G" ? 5 : c * r);
        }
        chooser.addItems({"Select Graph", "Forecasts", "Actuals & Forecasts", "Plot Historical Values"});
        window.ReloadValues();  // as the chooser does before it shows the window
    }

    // Adds one name per click, clearing the selection first so that no earlier pick goes along.
    // Each name must be on offer at that moment, since front() needs a match. Choices add up over
    // several calls.
    void choose(const QStringList& names) {
        for (const QString& name : names) {
            window.AvailSer->clearSelection();
            window.AvailSer->findItems(name, Qt::MatchExactly).front()->setSelected(true);
            window.SSCommand1->click();
        }
    }

    QApplication& app = vxtest::qtApp();  // before the windows
    SpreadGrid grid;
    QComboBox chooser;
    int clicks = 0;
    // Declared last because members are built in order: the grid, the chooser and the counter used
    // by the callback must exist before the window, and they outlive it.
    PlotValues window{grid, chooser, [this] { ++clicks; }};
};

QStringList texts(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

}  // namespace

TEST_F(PlotWindow, OffersEverySeriesButTheDateColumnSorted) {
    // Capitals sort before small letters, so "date" comes after "G" and not next to "D".
    EXPECT_EQ(texts(*window.AvailSer), (QStringList{"A", "B", "C", "D", "E", "F", "G", "date"}));
    EXPECT_EQ(window.Text1->text(), "8");
    EXPECT_TRUE(window.Style[0]->isChecked());
    EXPECT_TRUE(window.PlotOption[1]->isChecked());
    EXPECT_FALSE(window.PlotOption[0]->isEnabled());
    EXPECT_FALSE(window.PlotOption[2]->isEnabled());
    EXPECT_FALSE(window.Style[1]->isEnabled());
}

TEST_F(PlotWindow, TheOptionsFollowTheNumberOfChosenSeries) {
    struct Step {
        const char* series;
        bool standardized, differences, scatter;
    } steps[] = {{"A", false, false, false}, {"B", true, true, true}, {"C", true, true, false}};
    // The steps build on each other, giving one, two and then three chosen series. Standardized
    // and differences need at least two here, while the scatter style is open with two and closed
    // again with three.
    for (const Step& step : steps) {
        choose({step.series});
        SCOPED_TRACE(step.series);
        EXPECT_EQ(window.PlotOption[0]->isEnabled(), step.standardized);
        EXPECT_EQ(window.PlotOption[2]->isEnabled(), step.differences);
        EXPECT_EQ(window.Style[1]->isEnabled(), step.scatter);
    }
    EXPECT_EQ(texts(*window.SelSer), (QStringList{"A", "B", "C"})) << "in the order they were added";
    EXPECT_TRUE(window.Style[0]->isChecked());
    EXPECT_EQ(plotSelection().SelSer, (QStringList{"A", "B", "C"}));

    // Item 1 is B. Taking it out leaves two series, which opens the scatter style again.
    window.SelSer->item(1)->setSelected(true);
    window.SSCommand2->click();
    EXPECT_EQ(texts(*window.SelSer), (QStringList{"A", "C"}));
    EXPECT_TRUE(window.AvailSer->findItems("B", Qt::MatchExactly).size() == 1);
    EXPECT_TRUE(window.Style[1]->isEnabled());
}

TEST_F(PlotWindow, SixSeriesAreTheMostAndOkNeedsOne) {
    forms::ScriptedReplies replies;
    window.SSCommand3->click();
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, "You must select a series or group of series\r\rbefore you can plot.\r\r");
    EXPECT_EQ(replies.shown()[0].title, "Option Information");

    // Six go in and the seventh, G, is refused with a message and stays on offer. It is the second
    // message of this test, after the one for OK without a choice.
    choose({"A", "B", "C", "D", "E", "F", "G"});
    ASSERT_EQ(replies.shown().size(), 2u);
    EXPECT_EQ(replies.shown()[1].text, "You have reached the maximum selections allowed for plotting.\r\r");
    EXPECT_EQ(window.SelSer->count(), 6);
    EXPECT_TRUE(window.AvailSer->findItems("G", Qt::MatchExactly).size() == 1);

    // Possible because more than one series is chosen. The choice is kept as the text "True", not
    // as a bool, and DrawGraph is tested below with the same text.
    window.PlotOption[0]->click();
    window.SSCommand3->click();
    EXPECT_EQ(plotSelection().sPlotStandardized, "True");
    EXPECT_FALSE(plotSelection().bPlotOption);
    EXPECT_FALSE(plotSelection().bPlotCanceled);
}

TEST_F(PlotWindow, CancelGivesTheSeriesBackAndDrawsAStandardGraph) {
    forms::ScriptedReplies replies;
    choose({"A", "B"});
    window.SSCommand4->click();
    EXPECT_TRUE(plotSelection().bPlotCanceled);
    EXPECT_EQ(window.SelSer->count(), 0);
    EXPECT_EQ(window.AvailSer->count(), 8);
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, "Operation Canceled!");
    EXPECT_EQ(replies.shown()[0].title, "Plot Historical Values");
    // Cancel also moves the chooser away from the plot entry and runs the callback once.
    EXPECT_EQ(chooser.currentText(), "Actuals & Forecasts");
    EXPECT_EQ(clicks, 1);
}

TEST_F(PlotWindow, ChosenSeriesAreDrawnAsValuesOrStandardized) {
    GraphControl graph;
    graph.setObjectName("Graph1");
    cGraph g;
    g.gPlotHistData = true;
    g.NumberofActualData = 4;
    g.SSeasonality = 1;
    g.BegYear = 2000;
    g.ActualsGrid = &grid;
    g.CtrolGraphRefObj = &graph;
    // C is chosen before A although its column comes later, so the sets must follow the order of
    // choice: set 1 is C and set 2 is A.
    choose({"C", "A"});
    // Set by hand, as the window's OK button is not pressed here. NumberofPlotSeries likewise has
    // to be kept in step with the number of chosen series.
    plotSelection().sPlotStandardized = "True";
    g.NumberofPlotSeries = 2;
    g.DrawGraph();
    ASSERT_FALSE(vxmain().bExit);
    ASSERT_EQ(graph.NumSets(), 2);
    // C (column 4) holds 4, 8, 12, 16: mean 10, SIGMA sqrt(80/3).
    EXPECT_NEAR(graph.value(1, 1), (4 - 10) / std::sqrt(80.0 / 3), 1e-12);
    // A holds 2, 4, 6, 8: the mean is 5 and the squared deviations add up to 20. Divided by n - 1
    // = 3 this gives SIGMA sqrt(20/3), so the fourth value is about 1.16.
    EXPECT_NEAR(graph.value(2, 4), (8 - 5) / std::sqrt(20.0 / 3), 1e-12);  // A, column 2
    EXPECT_EQ(graph.LegendText(1), "C");
    EXPECT_EQ(graph.LegendText(2), "A");
    EXPECT_EQ(graph.GraphTitle(), "Standardized Values are indicated  ((X - Mean)/SIGMA)");

    // A constant series cannot be standardized: all are drawn as they are.
    forms::ScriptedReplies replies;
    // G joins C and A as the third set. It holds 5 throughout, so its SIGMA is 0 and the division
    // has no result.
    choose({"G"});
    g.NumberofPlotSeries = 3;
    g.DrawGraph();
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].title, "Option Error");
    EXPECT_EQ(plotSelection().sPlotStandardized, "False");
    // The plain values are back for the other sets too: C starts at 4 again, where it was about
    // -1.16 before.
    EXPECT_EQ(graph.value(1, 1), 4);
    EXPECT_EQ(graph.value(3, 2), 5);
    EXPECT_EQ(graph.GraphTitle(), "Actuals");
}

/*
 * Drives showGraphView() on a small loaded grid and checks how it refills the chooser, which entry
 * it selects and what it asks of the main window. The state of the last run is set through
 * wbData(), vxmain() and files in the application folder; graphViews() holds the click handler,
 * the reload hook and the cancel flag. Hooks write their calls to the lists calls and clicks, so
 * the tests can compare both content and order. A test sets the run state and the previous choice
 * first, then calls show() and reads the chooser, the lists and tabname.
 */
#include "workbench/grids/graph_view.h"

#include <QComboBox>

#include "common/foundation/clSeriesProperties.h"
#include "platform/forms/application.h"
#include "tests/support/run_folder.h"
#include "tests/workbench_grids/grids_fixture.h"

namespace {

// The Graph view over a loaded one-series set SALES, with the hooks
// recording what the switch asked of the main window.
class GraphView : public vxtest::GridsTest {
protected:
    void SetUp() override {
        GridsTest::SetUp();
        savedAppPath = forms::App().Path;
        // The autocorrelation files are looked up in the application folder, so touch() must write
        // to the folder set here.
        forms::App().Path = QString::fromStdString(folder.path());
        fpSpread1->setMaxCols(1);
        fpSpread1->setMaxRows(3);
        fpSpread1->setCellText(1, 0, QStringLiteral("SALES"));
        // The values are 10, 20 and 30; the first one decides whether the grid counts as holding
        // data.
        for (int r = 1; r <= 3; ++r) fpSpread1->setCellValue(1, r, 10 * r);
        view.Combo1 = &chooser;
        view.fpSpread1 = fpSpread1.get();
        view.fpRetainedData = fpRetainedData.get();
        view.showPrint = [this] { calls << "print"; };
        view.showTabOf = [this](const QString& caption) { calls << "tab " + caption; };
        view.ShowTabs = [this] { calls << "ShowTabs"; };
        view.selectTab = [this](QString& caption) { calls << "selectTab " + caption; };
        view.showChooser = [this] { calls << "chooser"; };
        view.focusWindow = [this] { calls << "focus"; };
        // Records the entry current at the moment of the click, which shows that the selection is
        // made before the handler runs.
        graphViews().Combo1_Click = [this] { clicks << chooser.currentText(); };
    }
    // App() is shared by the whole process, so the path must be put back for the tests that
    // follow.
    void TearDown() override { forms::App().Path = savedAppPath; }

    // Counts of a run that returned forecasts.
    void forecastRun(int forecasts, bool limits) {
        WorkbenchData& d = wbData();
        d.iMOdelP(1) = static_cast<int16_t>(forecasts);
        // With limits there are three values for each forecast: 12 forecasts give 36, without
        // limits 12.
        d.iMOdelP(8) = static_cast<int16_t>(limits ? 3 * forecasts : forecasts);
        d.iMOdelP(5) = d.iMOdelP(6) = d.iMOdelP(7) = 3;
        d.iNumFVSeries = 1;
        vxmain().objSeriesProperties().NumberOfForecastsReturned = static_cast<int16_t>(forecasts);
        vxmain().objSeriesProperties().NumberOfForecasts = static_cast<int16_t>(forecasts);
    }
    // The chooser as a previous switch left it, with entry `index` chosen.
    void previousChoice(int index, int entries = 20) {
        // Items are appended, so a test that calls this twice clears the chooser in between. Apart
        // from the prompt the texts are bare numbers that match no graph name; only the position
        // can carry over.
        for (int i = 0; i < entries; ++i) chooser.addItem(i == 0 ? QStringLiteral("Select Graph") : QString::number(i));
        chooser.setCurrentIndex(index);
    }
    void touch(const char* name) { vxtest::writeFile(folder.file(name), "x\n"); }
    QStringList entries() const {
        QStringList list;
        for (int i = 0; i < chooser.count(); ++i) list << chooser.itemText(i);
        return list;
    }
    GraphCase show(QString caption = QStringLiteral("Graph")) {
        // Passed by reference from a member because the switch may rewrite the caption, and a test
        // reads it afterwards.
        tabname = caption;
        return showGraphView(view, tabname);
    }

    vxtest::RunFolder folder;
    QString savedAppPath;
    QComboBox chooser;
    GraphViewPanel view;
    QString tabname;
    QStringList calls, clicks;
};

TEST_F(GraphView, WithoutDataTheHistoricalDataIsShownAndTheChooserLeftAlone) {
    // Rows 2 and 3 still hold 20 and 30; an empty first value is enough to end the switch early.
    fpSpread1->setCellText(1, 1, QString());
    previousChoice(2, 3);
    EXPECT_EQ(show(), GraphCase::EndedEarly);
    EXPECT_EQ(calls, (QStringList{"print", "ShowTabs", "selectTab Historical Data"}));
    EXPECT_EQ(chooser.count(), 3);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(GraphView, AfterARunTheResultListKeepsThePreviousPosition) {
    forecastRun(12, true);
    touch("SALES.ACF");
    touch("sales.ac1");  // found whatever its case
    previousChoice(3);
    EXPECT_EQ(show(), GraphCase::Done);
    EXPECT_EQ(entries().size(), 15);
    EXPECT_EQ(entries()[1], QStringLiteral("ACF Originals"));
    // Position 3 is kept, not the text: the old entry "3" becomes "PACF Originals", after the
    // prompt and the two ACF entries.
    EXPECT_EQ(chooser.currentIndex(), 3);
    EXPECT_EQ(clicks, QStringList{"PACF Originals"});
    EXPECT_EQ(calls, (QStringList{"print", "tab Graph", "chooser", "focus"}));
}

TEST_F(GraphView, APositionBeyondTheListLimitSelectsSelectGraph) {
    forecastRun(12, false);
    // 16 is just past the limit and falls back to the prompt, which still counts as a click.
    previousChoice(16);
    show();
    EXPECT_EQ(chooser.currentIndex(), 0);
    EXPECT_EQ(clicks, QStringList{"Select Graph"});
    EXPECT_FALSE(entries().contains(QStringLiteral("Actuals & Forecasts")));

    // A position within the limit that the shorter list does not reach selects nothing.
    clicks.clear();
    chooser.clear();
    // 15 is still within the limit, but without limits and autocorrelation files the list is
    // shorter. QComboBox answers an index out of range with -1, and no click follows.
    previousChoice(15);
    show();
    EXPECT_EQ(chooser.currentIndex(), -1);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(GraphView, RetainedDataAndForecastsNeedAPositiveRetainedOutputValue) {
    forecastRun(2, true);
    vxmain().objSeriesProperties().NumberOfRetainedValues = 2;
    fpRetainedData->setMaxCols(1);
    fpRetainedData->setMaxRows(2);
    // Neither a negative number nor a text counts as a positive value, even though
    // NumberOfRetainedValues is 2.
    fpRetainedData->setCellText(1, 1, QStringLiteral("-3"));
    fpRetainedData->setCellText(1, 2, QStringLiteral("n/a"));
    show();
    EXPECT_FALSE(entries().contains(QStringLiteral("Retained Data & Forecasts")));
    // A fraction is enough, so the value must not be cut to a whole number before the comparison.
    fpRetainedData->setCellText(1, 2, QStringLiteral("0.5"));
    show();
    EXPECT_EQ(entries().last(), QStringLiteral("Retained Data & Forecasts"));
}

TEST_F(GraphView, ARunWithoutForecastsOffersThePartialListUpToPosition7) {
    // Only the count of residuals is set, so just the two residual graphs join the prompt and the
    // historical plot.
    wbData().iMOdelP(6) = 10;
    // One past the limit of 7 for this list, so the prompt is selected.
    previousChoice(8);
    show();
    EXPECT_EQ(entries(), (QStringList{"Select Graph", "Actuals & Residuals", "Plot Historical Values", "Residuals"}));
    EXPECT_EQ(chooser.currentIndex(), 0);
    EXPECT_EQ(calls, (QStringList{"print", "tab Graph"}));  // visibility is the click handling's
}

TEST_F(GraphView, AfterIdentificationOnlyTheOriginalsAutocorrelationsAreOffered) {
    wbData().bIdentifyOnly = true;
    previousChoice(3);
    show();
    EXPECT_EQ(entries(), QStringList{"Select Graph"});  // no SALES.AC1
    EXPECT_TRUE(clicks.isEmpty());

    touch("SALES.AC1");
    chooser.clear();
    previousChoice(3);
    show();
    // The earlier position 3 is not kept after identification; the first autocorrelation entry is
    // selected instead.
    EXPECT_EQ(chooser.currentText(), QStringLiteral("ACF Originals"));
    EXPECT_EQ(clicks, QStringList{"ACF Originals"});
}

TEST_F(GraphView, AfterACancelledPlotNothingIsOfferedOnce) {
    graphViews().vPlotCancelled = true;
    show();
    EXPECT_EQ(entries(), QStringList{"Select Graph"});
    // Adding to an empty QComboBox would make entry 0 current, so -1 shows that the selection was
    // cleared on purpose.
    EXPECT_EQ(chooser.currentIndex(), -1);
    EXPECT_TRUE(clicks.isEmpty());
    // The switch resets the flag itself, so the next one fills the list normally again.
    EXPECT_FALSE(graphViews().vPlotCancelled.toBool());
}

TEST_F(GraphView, BeforeAnyRunThePlotOfHistoricalValuesIsSelected) {
    int reloads = 0;
    graphViews().ReloadValues = [&] { ++reloads; };
    EXPECT_EQ(show(), GraphCase::Done);
    // Without a run the values are reloaded, once for each switch.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(entries(), (QStringList{"Select Graph", "Plot Historical Values"}));
    EXPECT_EQ(clicks, QStringList{"Plot Historical Values"});
}

TEST_F(GraphView, ACancelledPlotOfChosenSeriesRestartsOnTheHistoricalData) {
    int reloads = 0;
    graphViews().ReloadValues = [&] { ++reloads; };
    graphViews().selectedPlotSeries = [] { return 2; };
    // Replaces the recorder of SetUp, so clicks stays empty here. The handler cancels during the
    // switch, unlike a flag that is already set when the switch begins.
    graphViews().Combo1_Click = [] { graphViews().vPlotCancelled = true; };
    EXPECT_EQ(show(), GraphCase::Restart);
    EXPECT_EQ(tabname, QStringLiteral("Historical Data"));
    // The restart comes before the reload, so a cancelled plot leaves the values alone.
    EXPECT_EQ(reloads, 0);

    // Not cancelled: the switch goes on.
    graphViews().vPlotCancelled = false;
    // The flag is also cleared before this call, since one left set would lead to the list with
    // nothing but the prompt.
    graphViews().Combo1_Click = [] { graphViews().vPlotCancelled = false; };
    EXPECT_EQ(show(), GraphCase::Done);
    EXPECT_EQ(tabname, QStringLiteral("Graph"));
}

}  // namespace

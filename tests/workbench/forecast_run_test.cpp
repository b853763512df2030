// Process/Run on the example problem set, through the engine server and the
// progress window, as a person sees it: the forecasts and limits in the
// forecast grid are those of a direct call of the engine on the same file.
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include "common/forecast/frmProgress.h"
#include "common/foundation/clSeriesProperties.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "tools/problem_set.h"
#include "tools/server_call.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/workbench_data.h"

namespace {

using Workbench = vxtest::WorkbenchTest;

// Lets events run until `done` or `limitMs` have passed.
template <typename Done>
bool waitFor(Done done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

TEST_F(Workbench, ProcessRunShowsTheEnginesForecastsAndLimits) {
    const QString path = appPath("AIRLINE.ASC");
    QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), path);
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(path.toStdString(), set, error)) << error;
    vxtest::RunFolder direct;
    const vxtools::DirectRun reference = vxtools::directRun(set, direct.path(), VX_APP_DIR "/libtamberly.so");
    ASSERT_EQ(reference.status, 0);
    const int nf = reference.counts[0];
    ASSERT_GT(nf, 0);

    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);

    QString stage, started;
    replies.modal([&](QDialog& window) {
        auto& progress = dynamic_cast<frmProgress&>(window);
        started = progress.lblTime->text();
        waitFor([&] { return progress.lblProgress->text() != "Starting Engine Please wait..."; }, 5000);
        stage = progress.lblProgress->text();
        vxtest::grab(progress, "progress-running");
        ASSERT_TRUE(waitFor([&] { return progress.btnOK->isVisibleTo(&progress); }, 120000));
        vxtest::grab(progress, "progress-completed");
        EXPECT_TRUE(progress.lblTime->text().startsWith("Elapsed Time: "));
        progress.btnOK->click();
    });
    w.mnu_forecast_run->trigger();
    EXPECT_TRUE(started.startsWith("Start Time: "));
    EXPECT_EQ(stage, "Processing ") << "the engine writes no stage markers";
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), 0u) << replies.shown().back().text.toStdString();

    // The forecast grid: headings, labels, and the values as the engine returned them.
    const SpreadGrid& grid = *w.fpForecast;
    const bool limits = reference.counts[7] == 3 * nf;
    ASSERT_EQ(grid.MaxRows(), nf + 1);
    ASSERT_EQ(grid.MaxCols(), limits ? 4 : 2);
    EXPECT_EQ(grid.cellText(1, 1), "Period/Major,Minor");
    EXPECT_EQ(grid.cellText(limits ? 3 : 2, 1).trimmed(), "AIRLINE");
    EXPECT_EQ(grid.cellText(1, 2), "145   1961/1");
    for (int i = 1; i <= nf; ++i) {
        EXPECT_EQ(grid.cellValue(limits ? 3 : 2, i + 1), reference.forecasts[i - 1]) << "forecast " << i;
        if (limits) {
            EXPECT_EQ(grid.cellValue(2, i + 1), reference.forecasts[nf + i - 1]) << "lower " << i;
            EXPECT_EQ(grid.cellValue(4, i + 1), reference.forecasts[2 * nf + i - 1]) << "upper " << i;
        }
    }
    EXPECT_EQ(grid.cellFormat(2, 2).alignment, ALIGN_CENTRE);
    EXPECT_EQ(grid.cellFormat(limits ? 3 : 2, 2).decimals, vxmain().iDecimals);
    w.fpForecast->resize(520, 420);
    w.fpForecast->show();
    vxtest::grab(*w.fpForecast, "forecast-grid");
    const WorkbenchData& d = wbData();
    EXPECT_EQ(d.iNumForecasts, nf);
    EXPECT_EQ(vxmain().objSeriesProperties().NumberOfForecastsReturned, nf);
    EXPECT_EQ(d.iObjectives(1), 0);
    EXPECT_EQ(w.MainTab->TabCaption(w.MainTab->Tab()), "Graph");
    EXPECT_TRUE(w.MainTab->TabVisible(w.MainTab->Tab()));

    // A changed value makes the results stale.
    w.ResetForecastRun();
    EXPECT_EQ(d.iNumForecasts, 0);
    EXPECT_EQ(vxmain().objSeriesProperties().NumberOfForecastsReturned, 0);
    EXPECT_TRUE(grid.cellText(limits ? 3 : 2, 2).isEmpty());
    w.close();
}

}  // namespace

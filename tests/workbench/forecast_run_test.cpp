// Process/Run on the example problem set, through the engine server and the
// progress window, as a person sees it: the forecasts and limits in the
// forecast grid are those of a direct call of the engine on the same file.
#include <QAction>
#include <QFile>
#include <QStringList>
#include <cmath>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "common/forecast/frmProgress.h"
#include "common/foundation/clSeriesProperties.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "tools/problem_set_file.h"
#include "tools/server_call.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/workbench_data.h"

namespace {

using Workbench = vxtest::WorkbenchTest;

// A monthly set of 400 observations with six inputs the engine projects
// itself: a run of several seconds. Noise from a fixed linear congruential
// sequence, so every run sees the same set.
void writeLongSet(const QString& path) {
    constexpr int kInputs = 6, kObservations = 400;
    std::uint32_t state = 12345;
    const auto noise = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 16777216.0 - 0.5;
    };
    std::vector<std::vector<double>> inputs(kInputs, std::vector<double>(kObservations));
    for (int k = 0; k < kInputs; ++k) {
        double v = 0;
        for (int t = 0; t < kObservations; ++t) {
            v = 0.7 * v + 2 * noise();
            inputs[k][t] = 100 + 10 * k + v + 5 * std::sin(2 * M_PI * t / 12);
        }
    }
    QStringList lines{"0", "0", "0", QString::number(kInputs + 1), "12", "1990", "1", QString::number(kObservations), "0", "0", "12"};
    for (int k = 1; k <= kInputs; ++k) lines << QStringLiteral("X%1").arg(k);
    lines << "SALESBIG";
    for (int k = 0; k <= kInputs; ++k) lines << "0";
    for (const auto& x : inputs)
        for (double v : x) lines << QString::number(v, 'f', 4);
    double e = 0;
    for (int t = 0; t < kObservations; ++t) {
        e = 0.5 * e + 2 * noise();
        double y = 50 + e;
        for (int k = 0; k < kInputs; ++k) y += (0.3 + 0.1 * k) * inputs[k][t];
        lines << QString::number(y, 'f', 4);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
}


TEST_F(Workbench, ProcessRunShowsTheEnginesForecastsAndLimits) {
    const QString path = appPath("AIRLINE.ASC");
    QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), path);
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(path.toStdString(), set, error)) << error;
    // The example's limits are simulated: one seed for both runs.
    vxtest::RunFolder direct;
    vxtest::writeFile(direct.file("SEED.ZMT"), "12345\n");
    vxtest::writeFile(appPath("SEED.ZMT").toStdString(), "12345\n");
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
    replies.modal(vxtest::finishWizard);
    replies.modal([&](QDialog& window) {
        auto& progress = dynamic_cast<frmProgress&>(window);
        started = progress.lblTime->text();
        vxtest::waitUntil([&] { return progress.lblProgress->text() != "Starting Engine Please wait..."; }, 5000);
        stage = progress.lblProgress->text();
        vxtest::grab(progress, "progress-running");
        ASSERT_TRUE(vxtest::waitUntil([&] { return progress.btnOK->isVisibleTo(&progress); }, 120000));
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
    emit w.fpSpread1->edited(1, 3);
    EXPECT_EQ(d.iNumForecasts, 0);
    EXPECT_EQ(vxmain().objSeriesProperties().NumberOfForecastsReturned, 0);
    EXPECT_TRUE(grid.cellText(limits ? 3 : 2, 2).isEmpty());
    w.close();
}

TEST_F(Workbench, CancelStopsALongRunAndTheNextRunWorks) {
    const QString path = appPath("SALESBIG.ASC");
    writeLongSet(path);
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);

    bool stopWritten = false;
    replies.modal(vxtest::finishWizard);
    replies.modal([&](QDialog& window) {
        auto& progress = dynamic_cast<frmProgress&>(window);
        // After the engine has begun its run (it clears old stop requests as it starts).
        vxtest::waitUntil([] { return false; }, 1500);
        progress.btnCancel->click();
        stopWritten = QFile::exists(appPath("KILLFREE.ZMT"));
        ASSERT_TRUE(vxtest::waitUntil([&] { return !progress.isVisible() || progress.btnOK->isVisibleTo(&progress); }, 120000));
        if (progress.isVisible()) progress.btnOK->click();
    });
    replies.message(forms::vbOK);
    w.mnu_forecast_run->trigger();
    EXPECT_TRUE(stopWritten);
    EXPECT_TRUE(wbData().bCancel);
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Veltrix RunEngine Call");
    // The engine's own message for a stopped run, or ours when it ended as if clean.
    if (boxes[0].text != "Operation Canceled by user") EXPECT_GT(w.MyEngine->ReturnCode(), 0) << boxes[0].text.toStdString();
    EXPECT_EQ(wbData().iNumForecasts, 0) << "no results from a cancelled run";
    EXPECT_FALSE(vxmain().bExit) << "the workbench stays open";

    // The next run, not cancelled, brings its forecasts.
    replies.modal(vxtest::finishWizard);
    replies.modal([&](QDialog& window) {
        auto& progress = dynamic_cast<frmProgress&>(window);
        ASSERT_TRUE(vxtest::waitUntil([&] { return progress.btnOK->isVisibleTo(&progress); }, 120000));
        progress.btnOK->click();
    });
    w.mnu_forecast_run->trigger();
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), 1u) << replies.shown().back().text.toStdString();
    EXPECT_EQ(wbData().iNumForecasts, 12);
    EXPECT_EQ(w.fpForecast->MaxRows(), 13);
    w.close();
}

}  // namespace

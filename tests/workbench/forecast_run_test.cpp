// Process/Run on the example problem set, through the engine server and the
// progress window, as a person sees it: the forecasts and limits in the
// forecast grid are those of a direct call of the engine on the same file.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <cmath>
#include <csignal>
#include <sys/types.h>

#include "common/forecast/frmProgress.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "tools/problem_set_file.h"
#include "tools/server_call.h"
#include "common/help/BrowserView.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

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
    // The label names the stage whose marker the engine keeps at that moment.
    const QStringList stages{"Processing ", " Data Preparation ", " Model Identification ", " Model Estimation ",
                             " Model Diagnosis "};
    EXPECT_TRUE(stages.contains(stage)) << stage.toStdString();
    EXPECT_EQ(replies.pending(), 0);
    vxtest::expectNoMessageButTheSetAsideNotice(replies);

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
    EXPECT_EQ(w.pnlstatus->text(), "Run completed");
    EXPECT_EQ(w.MainTab->TabCaption(w.MainTab->Tab()), "Graph");
    EXPECT_TRUE(w.MainTab->TabVisible(w.MainTab->Tab()));

    // The actual-and-fit grid: the observations the final model covers, its
    // fitted values as the engine returned them, and their errors.
    const int fitted = d.iMOdelP(5);
    ASSERT_GT(fitted, 0);
    ASSERT_EQ(fitted, reference.counts[4]);
    const SpreadGrid& fit = *w.fpActFit;
    ASSERT_EQ(fit.MaxRows(), fitted + 1);
    ASSERT_EQ(fit.MaxCols(), 5);
    EXPECT_EQ(fit.cellText(1, 1), w.fpSpread1->cellText(0, 0));
    EXPECT_EQ(fit.cellText(3, 1), "Fit");
    EXPECT_EQ(fit.cellText(5, 1), "% Error");
    const int first = 144 - d.iNumActualDataReturned + 1;
    // The start-up values the engine returns as their own fit show none.
    int startUp = 0;
    while (startUp < fitted && reference.fitted[startUp] == w.fpSpread1->cellText(1, first + startUp).toDouble()) ++startUp;
    EXPECT_GT(startUp, 0);
    for (int a = 1; a <= fitted; ++a) {
        const double actual = w.fpSpread1->cellText(1, first + a - 1).toDouble();
        EXPECT_EQ(fit.cellValue(2, a + 1), actual) << a;
        if (a <= startUp) {
            for (int c = 3; c <= 5; ++c) EXPECT_EQ(fit.cellText(c, a + 1), "") << a;
            continue;
        }
        EXPECT_EQ(fit.cellValue(3, a + 1), reference.fitted[a - 1]) << a;
        EXPECT_NEAR(fit.cellValue(4, a + 1), actual - reference.fitted[a - 1], 1e-9) << a;
        EXPECT_NEAR(fit.cellValue(5, a + 1), (actual - reference.fitted[a - 1]) / actual * 100, 1e-9) << a;
    }
    EXPECT_TRUE(fit.cellText(1, 2).startsWith("1   ")) << fit.cellText(1, 2).toStdString();

    // The chooser shows the grid picked; the Reports tab lists the run's reports.
    QString auxiliaries = "Auxiliaries";
    w.tabManager->selectTab(auxiliaries);
    // The tab opens on the forecasts.
    EXPECT_TRUE(w.fpForecast->isVisible());
    EXPECT_EQ(w.cboAuxiliaries->currentText(), "Forecast Data");
    vxtest::grab(w, "auxiliaries-forecasts");
    ASSERT_GE(w.cboAuxiliaries->findText("Actual/Fit"), 0);
    w.cboAuxiliaries->setCurrentIndex(w.cboAuxiliaries->findText("Actual/Fit"));
    w.cboAuxiliaries_Click();
    EXPECT_TRUE(w.fpActFit->isVisible());
    EXPECT_FALSE(w.fpForecast->isVisible());
    vxtest::grab(w, "result-grids");
    w.cboAuxiliaries->setEditText("Select Category");
    w.cboAuxiliaries_Click();
    EXPECT_TRUE(w.fpActFit->isVisible()) << "the prompt changes nothing";

    QString reports = "Reports";
    w.tabManager->selectTab(reports);
    EXPECT_FALSE(w.cboAuxiliaries->isVisible()) << "the result-grid chooser stays with its tab";
    ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    ASSERT_GT(root->childCount(), 0);
    QStringList listed;
    for (int i = 0; i < root->childCount(); ++i) listed << root->child(i)->text(0);
    EXPECT_TRUE(listed.contains("DETAILS.HTM")) << listed.join(' ').toStdString();
    vxtest::grab(w, "report-tab");
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0).compare("EQUATION.TXT", Qt::CaseInsensitive) == 0) {
            w.TreeView1->setCurrentItem(root->child(i));
            w.TreeView1_Click();
            vxtest::grab(w, "report-tab-text");
        }
    // A click shows its report once; the root shows the page of all reports.
    QTreeWidgetItem* last = root->child(root->childCount() - 1);
    w.TreeView1->setCurrentItem(last);
    w.TreeView1_Click();
    EXPECT_EQ(w.sLastReport, last->text(0));
    EXPECT_TRUE(w.WebBrowser1->LocationURL().endsWith("/" + last->text(0))) << w.WebBrowser1->LocationURL().toStdString();
    w.TreeView1->setCurrentItem(root);
    w.TreeView1_Click();
    EXPECT_TRUE(w.WebBrowser1->LocationURL().endsWith("/rootreports.htm"));
    EXPECT_EQ(w.sLastReport, last->text(0));

    // The model page holds the engine's model lines; its tab shows it.
    ASSERT_GT(d.iMOdelP(2), 0);
    const int modelTab = [&] {
        for (int i = 0; i < w.MainTab->Tabs(); ++i)
            if (w.MainTab->TabCaption(i) == "Model") return i;
        return -1;
    }();
    ASSERT_TRUE(w.MainTab->TabVisible(modelTab));
    w.MainTab->setTab(modelTab);
    w.MainTab_Click();
    EXPECT_TRUE(w.ModelBrowser->isVisible());
    const QString page = w.ModelBrowser->toPlainText();
    for (int i = 1; i <= d.iMOdelP(2); ++i) {
        const QString line = d.sEngineText(i).left(d.sEngineText(i).size() - 1).trimmed();
        EXPECT_TRUE(page.contains(line)) << line.toStdString();
    }
    // The engine hands back five values an intervention; the page lists each.
    ASSERT_EQ(d.iMOdelP(4) % 5, 0);
    if (d.iMOdelP(4) > 0) {
        const QString interventions = QString::fromStdString(vxtest::readFile(appPath("INTRVENT.HTM").toStdString()));
        EXPECT_EQ(interventions.count(QStringLiteral("Point Intervention Occurred")), d.iMOdelP(4) / 5);
    }

    // A changed value makes the results stale.
    emit w.fpSpread1->edited(1, 3);
    EXPECT_EQ(d.iNumForecasts, 0);
    EXPECT_EQ(vxmain().objSeriesProperties().NumberOfForecastsReturned, 0);
    EXPECT_TRUE(grid.cellText(limits ? 3 : 2, 2).isEmpty());
    w.close();
}

// The engine's intervention table as the read-back hands it on: the page is
// rewritten in the workbench's layout, pulses go to the interventions frame.
TEST_F(Workbench, TheInterventionsPageListsTheReturnedInterventions) {
    const QString path = appPath("AIRLINE.ASC");
    QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), path);
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    vxtest::writeFile(appPath("INTRVENT.HTM").toStdString(), "the engine's own page\r\n");

    WorkbenchData& d = wbData();
    // A model on the last 134 of 144 observations: its observation 90 is observation 100, 1957/4.
    d.iNumActualDataReturned = 134;
    const struct {
        std::vector<double> table;
        int pulses;
        bool combine;
    } cases[] = {{{2, 30, 1951, 6, 25.5}, 0, false},
                 {{1, 90, 1957, 4, 301.25, 4, 10, 1950, 8, -2}, 1, false},
                 {{1, 90, 1957, 4, 301.25, 1, 100, 1958, 2, 7}, 2, true}};
    for (const auto& c : cases) {
        w.tabManager->EnableTab("Interventions", false);
        w.cmd5->setEnabled(false);
        d.dInterventions.assign(745, 0.0);
        std::copy(c.table.begin(), c.table.end(), d.dInterventions.raw().begin());
        d.iMOdelP(4) = static_cast<int16_t>(c.table.size());
        w.write_intervent_htm();
        const std::string page = vxtest::readFile(appPath("INTRVENT.HTM").toStdString());
        EXPECT_EQ(page.rfind("<html>\r\n<body>\r\n<pre>\r\n", 0), 0u);
        EXPECT_EQ(page.find("the engine's own page"), std::string::npos);
        EXPECT_NE(page.find("Point Intervention Occurred     " + std::to_string(static_cast<int>(c.table[1]) + 10) + "\r\n"),
                  std::string::npos)
            << page;
        EXPECT_EQ(w.lstOne->count(), c.pulses);
        const int tab = [&] {
            for (int i = 0; i < w.MainTab->Tabs(); ++i)
                if (w.MainTab->TabCaption(i) == "Interventions") return i;
            return -1;
        }();
        ASSERT_GE(tab, 0);
        EXPECT_EQ(w.MainTab->TabVisible(tab), c.pulses > 0);
        EXPECT_EQ(w.cmd5->isEnabled(), c.combine);
    }
    EXPECT_NE(vxtest::readFile(appPath("INTRVENT.HTM").toStdString())
                  .find("Pattern                         Pulse\r\nPoint Intervention Occurred     100\r\n"
                        "Major Period                    1957\r\nMinor Period                    4\r\n"),
              std::string::npos);
    EXPECT_TRUE(w.lstOne->item(0)->text().startsWith("Period 100      1957/4")) << w.lstOne->item(0)->text().toStdString();
    w.resize(1280, 800);
    w.show();
    QString interventions = "Interventions";
    w.tabManager->selectTab(interventions);
    vxtest::grab(w, "interventions-tab");
    // The whole explanation shows, line by line, without scrolling.
    const QFontMetrics metrics(w.txtInterventions->font());
    const QStringList lines = w.txtInterventions->toPlainText().split('\n');
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), w.txtInterventions->viewport()->width()) << line.toStdString();
    EXPECT_GE(w.txtInterventions->viewport()->height(), lines.size() * metrics.lineSpacing());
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

    bool stopWritten = false, completedShown = true;
    const auto cancelRun = [&](QDialog& window) {
        auto& progress = dynamic_cast<frmProgress&>(window);
        // Once the engine is past its start, where it clears old stop requests:
        // only then does it write its report of the control files.
        ASSERT_TRUE(vxtest::waitUntil([&] { return QFile::exists(appPath("ZMT.RPT")); }, 60000));
        // The host is held while Cancel writes the stop request, so that a
        // fast machine cannot end the run first; it finds the request when it
        // goes on.
        const pid_t host = static_cast<pid_t>(w.MyEngine->hostPid());
        ASSERT_GT(host, 0);
        ASSERT_EQ(::kill(host, SIGSTOP), 0);
        const bool ended = progress.btnOK->isVisibleTo(&progress);
        progress.btnCancel->click();
        stopWritten = QFile::exists(appPath("KILLFREE.ZMT"));
        ASSERT_EQ(::kill(host, SIGCONT), 0);
        ASSERT_FALSE(ended) << "the run ended before Cancel";
        ASSERT_TRUE(vxtest::waitUntil([&] { return !progress.isVisible() || progress.btnOK->isVisibleTo(&progress); }, 180000));
        completedShown = progress.txtComplete->isVisibleTo(&progress);
        if (progress.isVisible()) progress.btnOK->click();
    };
    replies.modal(vxtest::finishWizard);
    replies.modal(cancelRun);
    replies.message(forms::vbOK);
    w.mnu_forecast_run->trigger();
    EXPECT_TRUE(stopWritten);
    EXPECT_TRUE(wbData().bCancel);
    const auto boxes = replies.shown(forms::DialogKind::Message);
    for (const auto& box : boxes) std::fprintf(stderr, "box: %s | %s\n", box.title.toStdString().c_str(), box.text.toStdString().c_str());
    if (!w.MyEngine->failure().isEmpty()) std::fprintf(stderr, "server gone: %s\n", w.MyEngine->failure().toStdString().c_str());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Veltrix RunEngine Call");
    // The engine found the stop request and said so; the workbench read no results.
    EXPECT_EQ(w.MyEngine->ReturnCode(), 21) << boxes[0].text.toStdString();
    EXPECT_NE(boxes[0].text, "Operation Canceled by user");
    EXPECT_EQ(wbData().iNumForecasts, 0) << "no results from a cancelled run";
    EXPECT_FALSE(completedShown) << "a stopped run is not shown as completed";
    EXPECT_EQ(w.pnlstatus->text(), "Run stopped");
    // None of the stopped run's partial outputs is on screen.
    for (const char* tab : {"Reports", "Auxiliaries", "Interventions", "WhatIf", "Model"})
        for (int i = 0; i < w.MainTab->Tabs(); ++i)
            if (w.MainTab->TabCaption(i) == tab) { EXPECT_FALSE(w.MainTab->TabVisible(i)) << tab; }
    EXPECT_EQ(w.MainTab->TabCaption(w.MainTab->Tab()), "Historical Data");
    EXPECT_EQ(w.TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(wbData().iMOdelP(5), 0) << "no fitted values";
    vxtest::grab(w, "run-stopped");
    EXPECT_FALSE(vxmain().bExit) << "the workbench stays open";

    // The next run, not cancelled, brings its forecasts.
    replies.modal(vxtest::finishWizard);
    replies.modal([&](QDialog& window) {
        auto& progress = dynamic_cast<frmProgress&>(window);
        // A whole run of the long set: minutes on a busy machine under the sanitizers.
        ASSERT_TRUE(vxtest::waitUntil([&] { return progress.btnOK->isVisibleTo(&progress); }, 300000));
        progress.btnOK->click();
    });
    w.mnu_forecast_run->trigger();
    // No error box; the notice of observations set aside where the engine
    // found a break in the long series is the only other message.
    const auto after = replies.shown(forms::DialogKind::Message);
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_TRUE(after[i].text.contains("observations have been set aside")) << after[i].text.toStdString();
    EXPECT_LE(after.size(), 2u);
    EXPECT_EQ(wbData().iNumForecasts, 12);
    EXPECT_EQ(w.fpForecast->MaxRows(), 13);

    // A run stopped after it takes the finished run's model page with the
    // rest of its results: no tab is left over an empty page.
    const auto shownTab = [&w](const char* caption) {
        for (int i = 0; i < w.MainTab->Tabs(); ++i)
            if (w.MainTab->TabCaption(i) == caption) return w.MainTab->TabVisible(i);
        return false;
    };
    ASSERT_TRUE(shownTab("Model"));
    replies.modal(vxtest::finishWizard);
    replies.modal(cancelRun);
    replies.message(forms::vbOK);
    w.mnu_forecast_run->trigger();
    EXPECT_EQ(w.pnlstatus->text(), "Run stopped");
    for (const char* tab : {"Model", "Reports", "Auxiliaries"}) EXPECT_FALSE(shownTab(tab)) << tab;
    vxtest::grab(w, "run-stopped-after-run");
    w.close();
}

}  // namespace

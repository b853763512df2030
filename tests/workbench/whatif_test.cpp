// What-if scenarios after a whole run of a set with two causal inputs: the
// light server's forecasts against the engine's on the same future values,
// the limit of 20 scenarios, restore and delete, a light server that dies
// during a run, and the adjustable forecasts dragged in their graph.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>
#include <csignal>

#include "common/forecast/frmProgRWI.h"
#include "common/foundation/clSeriesProperties.h"
#include "platform/chart/GraphControl.h"
#include "platform/data/xlsx_reader.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/graph_checks.h"
#include "workbench/controls/tree_nodes.h"
#include "workbench/controls/TabStrip.h"
#include "common/controls/twips.h"
#include "workbench/dialogs/frmDataPointInfo.h"
#include "workbench/dialogs/frmGen_Int.h"
#include <QLabel>
#include <QMouseEvent>
#include "workbench/tabs/clTabManager.h"
#include "workbench/whatif/scenario_file.h"

namespace {

using vxtest::WorkbenchTest;

class WhatIf : public WorkbenchTest {
public:
    // STORES.ASC run in a shown main window, which leaves a light model for the scenarios.
    void runStores(frmtamberly& w, forms::ScriptedReplies& replies) {
        copyFixture(QStringLiteral("STORES.ASC"));
        w.Form_Load();
        w.resize(1280, 800);
        w.show();
        vxtest::runSet(w, replies, appPath("STORES.ASC"));
        ASSERT_GT(wbData().iLiteModelLines, 0);
    }
    // `count` scenarios, the first period's PRICE raised by 1 more each time:
    // its column and its first value before them.
    struct Price {
        int column = 0;
        QString original;
    };
    Price priceScenarios(frmtamberly& w, forms::ScriptedReplies& replies, int count);
};

// Answers the what-if progress window with OK once the run is over.
void answerProgress(forms::ScriptedReplies& replies) {
    replies.modal([](QDialog& window) {
        auto& progress = dynamic_cast<frmProgRWI&>(window);
        ASSERT_TRUE(vxtest::waitUntil([&] { return progress.btnOK->isVisibleTo(&progress) || !progress.isVisible(); }, 60000));
        if (progress.isVisible()) progress.btnOK->click();
    });
}

void click(frmtamberly& w, int position) {
    QTreeWidgetItem* n = node(*w.TreeView2, position);
    ASSERT_NE(n, nullptr) << position;
    w.TreeView2->setCurrentItem(n);
    w.TreeView2_Click();
}

int columnOf(const SpreadGrid& grid, const QString& name) {
    for (int c = 1; c <= grid.MaxCols(); ++c)
        if (grid.cellText(c, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0) return c;
    return 0;
}

// Types `text` into the what-if values grid as the person does.
void typeWhatIf(frmtamberly& w, int col, int row, const QString& text) {
    w.fpSpecifiedValues->setCellText(col, row, text);
    w.fpSpecifiedValues->setCol(col);
    w.fpSpecifiedValues->setRow(row);
    w.fpSpecifiedValues_Change();
}

void runWhatIf(frmtamberly& w, forms::ScriptedReplies& replies) {
    answerProgress(replies);
    w.mnu_forecast_runwhatif->trigger();
}

std::vector<double> firstForecasts(const tamberly::Vec1<double>& values, int n) {
    return std::vector<double>(values.raw().begin(), values.raw().begin() + n);
}

// Opens the what-if area on the values grid of the light model.
void openWhatIfValues(frmtamberly& w) {
    QString tab = QStringLiteral("WhatIf");
    w.tabManager->selectTab(tab);
    click(w, 5);
}

WhatIf::Price WhatIf::priceScenarios(frmtamberly& w, forms::ScriptedReplies& replies, int count) {
    openWhatIfValues(w);
    const int price = columnOf(*w.fpSpecifiedValues, QStringLiteral("PRICE"));
    EXPECT_GT(price, 0);
    if (price == 0) return {};
    const QString original = w.fpSpecifiedValues->cellText(price, 1);
    for (int s = 1; s <= count; ++s) {
        typeWhatIf(w, price, 1, QString::number(original.toDouble() + s));
        runWhatIf(w, replies);
        EXPECT_EQ(wbData().dScenarioCount, s);
        EXPECT_TRUE(exists(QStringLiteral("WhatIf%1.WI").arg(s)));
    }
    return {price, original};
}

TEST_F(WhatIf, ScenariosThroughTheLightServerMatchTheEnginesForecastsOnTheSameFutureValues) {
    copyFixture(QStringLiteral("STORES.ASC"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);
    w.show();
    vxtest::runSet(w, replies, appPath("STORES.ASC"));
    WorkbenchData& d = wbData();
    const int nf = d.iMOdelP(1);
    ASSERT_GT(nf, 0);
    ASSERT_GT(d.iLiteModelLines, 0) << "the run left a light model";
    openWhatIfValues(w);
    SpreadGrid& values = *w.fpSpecifiedValues;
    const int price = columnOf(values, QStringLiteral("PRICE"));
    ASSERT_GT(price, 0) << "PRICE is an input of the light model";
    EXPECT_EQ(values.cellText(0, 0), QStringLiteral("BY/BP"));
    vxtest::grab(w, "whatif-values");

    // Scenario 1: the price of the second future period raised by 5.
    const double before = values.cellValue(price, 2);
    typeWhatIf(w, price, 2, QString::number(before + 5));
    EXPECT_TRUE(d.bWhatIfDone);
    EXPECT_FALSE(d.bWhatIfProcessed);
    runWhatIf(w, replies);
    ASSERT_TRUE(exists(QStringLiteral("WhatIf1.WI")));
    ASSERT_EQ(d.dScenarioCount, 1);
    ASSERT_EQ(nodeCount(*w.TreeView2), 16);
    const int f = d.iWhatIfP(1);
    ASSERT_EQ(f, nf);
    const std::vector<double> scenario = firstForecasts(d.dWhatIfForecasts, f);
    // The comparison grids: the scenario beside the forecasts in use.
    EXPECT_EQ(w.fpWhatIfValues->cellText(2, 0), QStringLiteral("WHATIF FCSTS"));
    EXPECT_EQ(w.fpWIForecasts->cellText(2, 0), QStringLiteral("WHATIF1 FCSTS"));
    for (int r = 1; r <= f; ++r) {
        EXPECT_DOUBLE_EQ(w.fpWhatIfValues->cellValue(2, r), scenario[r - 1]) << r;
        EXPECT_DOUBLE_EQ(w.fpWIForecasts->cellValue(1, r), d.dForecasts(r)) << r;
    }
    // The base case's values put the trees back to their width in the layout.
    w.SSSplitter2->setSizes({w.SSSplitter2->width() / 2, w.SSSplitter2->width() / 2});
    click(w, 2);
    EXPECT_EQ(w.SSSplitter2->sizes().value(0), twips::toPixels(2700));
    EXPECT_TRUE(w.fpWhatIfValues->isVisible());
    click(w, 10);
    EXPECT_TRUE(w.fpWIForecasts->isVisible());
    vxtest::grab(w, "whatif-tree-all-forecasts");
    click(w, 6);
    vxtest::grab(w, "whatif-forecasts");
    click(w, 3);
    const QString basePeriods = w.Graph2->BottomTitle();
    click(w, 7);
    EXPECT_TRUE(w.Graph2->isVisible());
    EXPECT_TRUE(w.Graph2->GraphTitle().contains(QStringLiteral("Current WhatIf"))) << w.Graph2->GraphTitle().toStdString();
    // The scenario's periods are the base forecasts' ones, and its limits
    // keep the distance to its forecasts that the engine's had on this
    // levels model's scale.
    EXPECT_EQ(w.Graph2->BottomTitle().toStdString(), basePeriods.toStdString());
    ASSERT_EQ(d.iMOdelP(8), 3 * nf) << "the run returned limits";
    ASSERT_NEAR(lineField(d.sLiteModel(1), 41, 10), 1.0, 1e-6) << "STORES is modelled in levels";
    for (int k = 1; k <= f; ++k) {
        SCOPED_TRACE(k);
        const double forecast = scenario[k - 1];
        EXPECT_DOUBLE_EQ(w.Graph2->value(2, k), forecast);
        EXPECT_NEAR(w.Graph2->value(1, k) - forecast, d.dForecasts(2 * nf + k) - d.dForecasts(k), 1e-6 * std::abs(forecast));
        EXPECT_NEAR(w.Graph2->value(3, k) - forecast, d.dForecasts(nf + k) - d.dForecasts(k), 1e-6 * std::abs(forecast));
    }
    vxtest::grab(w, "whatif-graph");

    // The engine on the same future values: its model does not change (the
    // future values take no part in the fit), so its forecasts are the
    // light model's to the digits the light-model lines carry.
    const int engineCol = columnOf(*w.fpFutureValues, QStringLiteral("PRICE"));
    ASSERT_GT(engineCol, 0);
    w.fpFutureValues->setCellText(engineCol, 2, QString::number(before + 5));
    replies.modal(vxtest::finishWizard);
    replies.modal([&](QDialog& window) {
        auto& progress = dynamic_cast<frmProgress&>(window);
        ASSERT_TRUE(vxtest::waitUntil([&] { return progress.btnOK->isVisibleTo(&progress); }, 120000));
        progress.btnOK->click();
    });
    w.mnu_forecast_run->trigger();
    ASSERT_EQ(d.iMOdelP(1), nf);
    for (int k = 1; k <= f; ++k)
        EXPECT_NEAR(scenario[k - 1], d.dForecasts(k), 1e-4 * std::max(1.0, std::abs(d.dForecasts(k)))) << k;
    EXPECT_FALSE(exists(QStringLiteral("WhatIf1.WI"))) << "the engine run deleted the scenarios";
}

// A logged model's scenario: the example with a level shift from 1955/1,
// the shift's future values raised from 1 to 3 in the first six periods.
// The model works in logs, so those six forecasts move by one factor, the
// exponential of twice the shift's weight, and the later ones not at all;
// the limits move with them by the same factor.
TEST_F(WhatIf, ALoggedModelsScenarioMovesItsForecastsByTheInputsEffectOnly) {
    const QString path = appPath(QStringLiteral("AIRLINE.ASC"));
    QFile::copy(QString::fromStdString(vxtest::fixture("../../examples/AIRLINE.ASC")), path);
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);
    w.show();
    replies.file(path);
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    replies.modal([](QDialog& window) {
        auto& d = dynamic_cast<frmGen_Int&>(window);
        d.Text1->setText(QStringLiteral("1955"));
        d.Text2->setText(QStringLiteral("1"));
        d.Command1_Click();
    });
    w.mnu_series_add_gen_series->actions()[0]->trigger();
    vxtest::runLoadedSet(w, replies);
    WorkbenchData& d = wbData();
    const int nf = d.iMOdelP(1);
    ASSERT_GT(nf, 6);
    ASSERT_EQ(d.iMOdelP(8), 3 * nf) << "the run returned limits";
    ASSERT_GT(d.iLiteModelLines, 0);
    ASSERT_LT(std::fabs(lineField(d.sLiteModel(1), 41, 10)), 1e-6) << "the example is modelled in logs";
    openWhatIfValues(w);
    SpreadGrid& values = *w.fpSpecifiedValues;
    int shift = 0;
    for (int c = 1; c <= values.MaxCols(); ++c)
        if (values.cellText(c, 0).trimmed().startsWith(QLatin1String("IIL"))) shift = c;
    ASSERT_GT(shift, 0) << "the level shift is an input of the light model";
    const std::vector<double> base(d.dForecasts.raw().begin(), d.dForecasts.raw().begin() + 3 * nf);

    // The scenario as handed over: the same forecasts as the engine's.
    runWhatIf(w, replies);
    for (int k = 1; k <= 3 * nf; ++k) EXPECT_NEAR(d.dWhatIfForecasts(k), base[k - 1], 0.002 * base[k - 1] + 0.5) << k;

    for (int r = 1; r <= 6; ++r) typeWhatIf(w, shift, r, QStringLiteral("3"));
    runWhatIf(w, replies);
    ASSERT_EQ(d.iWhatIfP(1), nf);
    // The example's forecasts are whole numbers, as its data: each agrees
    // with the factor to its rounding.
    double factor = 0;
    for (int k = 1; k <= 6; ++k) factor += d.dWhatIfForecasts(k) / base[k - 1] / 6;
    std::printf("scenario factor %.5f, first forecast %.0f -> %.0f\n", factor, base[0], d.dWhatIfForecasts(1));
    EXPECT_GT(factor, 0.5);
    EXPECT_LT(factor, 2.0);
    const auto near = [](double value, double expected) { return std::fabs(value - expected) <= 0.002 * expected + 0.5; };
    for (int k = 1; k <= nf; ++k) {
        SCOPED_TRACE(k);
        const double f = k <= 6 ? factor : 1.0;
        for (int block = 0; block < 3; ++block)
            EXPECT_PRED2(near, d.dWhatIfForecasts(block * nf + k), f * base[block * nf + k - 1]) << "block " << block;
        EXPECT_DOUBLE_EQ(w.fpWhatIfValues->cellValue(2, k), d.dWhatIfForecasts(k));
    }
    click(w, 7);
    ASSERT_TRUE(w.Graph2->isVisible());
    EXPECT_LT(w.Graph2->axisValueMax(), 2 * base[3 * nf - 1]) << "the axis stays near the forecasts";
    vxtest::grab(w, "whatif-logged-model");
}

// File > Import from the what-if graph with unsaved changes: Yes saves the
// set under a new name, and the strip and the page both show the data.
TEST_F(WhatIf, ImportAfterSavingFromTheWhatIfGraphShowsTheDataUnderItsTab) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    runStores(w, replies);
    openWhatIfValues(w);
    click(w, 3);
    ASSERT_TRUE(w.Graph2->isVisible());
    vxmain().objSeriesProperties().Dirty = true;
    replies.message(forms::vbYes);
    replies.file(appPath("STORES2.ASC"));
    replies.cancelFile();  // the wizard's file dialog
    w.mnu_file_import_Click();
    EXPECT_TRUE(exists(QStringLiteral("STORES2.ASC")));
    EXPECT_EQ(w.MainTab->TabCaption(w.MainTab->Tab()), "Historical Data");
    EXPECT_TRUE(w.fpSpread1->isVisible());
    EXPECT_FALSE(w.TreeView2->isVisible());
    EXPECT_FALSE(w.Graph2->isVisible());
    vxtest::grab(w, "import-after-save");
}

TEST_F(WhatIf, TwentyScenariosThenTheLimitRestoreDeleteAndAKilledServer) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    ASSERT_NO_FATAL_FAILURE(runStores(w, replies));
    WorkbenchData& d = wbData();
    Price scenarios;
    ASSERT_NO_FATAL_FAILURE(scenarios = priceScenarios(w, replies, 20));
    ASSERT_GT(scenarios.column, 0);
    const int price = scenarios.column;
    const QString original = scenarios.original;
    EXPECT_EQ(w.fpWIForecasts->MaxCols(), 21);
    EXPECT_EQ(w.fpWIForecasts->cellText(21, 0), QStringLiteral("WHATIF20 FCSTS"));
    click(w, 11);
    EXPECT_TRUE(w.Graph2->isVisible());
    EXPECT_EQ(w.Graph2->NumSets(), 21);
    EXPECT_EQ(w.Graph2->LegendText(1), QStringLiteral("OriginalFcsts"));
    EXPECT_EQ(w.Graph2->LegendText(21), QStringLiteral("WhatIf20"));
    vxtest::grab(w, "whatif-all-scenarios-graph");

    // Every scenario's forecasts exported as the grid shows them.
    click(w, 10);
    replies.file(appPath("scenarios.xlsx"));
    w.mnu_file_export->trigger();
    data::Workbook book;
    QString error;
    ASSERT_TRUE(data::readXlsx(appPath("scenarios.xlsx"), book, error)) << error.toStdString();
    EXPECT_EQ(book.sheets.at(0).name, QStringLiteral("Review All WI Forecasts"));
    EXPECT_EQ(book.sheets.at(0).cell(0, 21), QStringLiteral("WHATIF20 FCSTS"));
    EXPECT_DOUBLE_EQ(book.sheets.at(0).cell(1, 21).toDouble(), w.fpWIForecasts->cellValue(21, 1));

    // The 21st is refused; no file is written. (Export withdrew RunWhatIf;
    // the values grid offers it again.)
    EXPECT_FALSE(w.mnu_forecast_runwhatif->isEnabled());
    click(w, 5);
    const std::size_t shown = replies.shown(forms::DialogKind::Message).size();
    w.mnu_forecast_runwhatif->trigger();
    const auto messages = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(messages.size(), shown + 1);
    EXPECT_EQ(messages.back().text,
              QStringLiteral("You have reached the limit(20) of What If trials allowed for the current series."));
    EXPECT_FALSE(exists(QStringLiteral("WhatIf21.WI")));

    // Stored scenarios read back beside the light model's values, stepped
    // through with First, Back (refused at the first) and Next.
    const int inputs = w.fpSpecifiedValues->MaxCols();
    SpreadGrid& review = *w.fpWhatIfValues;
    click(w, 13);
    EXPECT_EQ(review.MaxCols(), 2 * inputs);
    EXPECT_EQ(review.cellText(inputs + price, 0), QStringLiteral("WHATIF1 FV's"));
    EXPECT_EQ(review.cellText(inputs + price, 1).trimmed(), QStringLiteral("PRICE"));
    EXPECT_DOUBLE_EQ(review.cellValue(inputs + price, 2), original.toDouble() + 1);
    EXPECT_DOUBLE_EQ(review.cellValue(price, 2), original.toDouble()) << "the light model's value beside it";
    vxtest::grab(w, "whatif-chosen-values");
    click(w, 15);
    EXPECT_EQ(replies.shown(forms::DialogKind::Message).back().text,
              QStringLiteral("You are now viewing the first scenario.\r\n"));
    EXPECT_EQ(d.iScenarioShown, 1);
    click(w, 14);
    EXPECT_EQ(d.iScenarioShown, 2);
    EXPECT_DOUBLE_EQ(review.cellValue(inputs + price, 2), original.toDouble() + 2);

    // Restore: the light model's values again; scenarios stay.
    replies.message(forms::vbYes);
    click(w, 8);
    EXPECT_EQ(w.fpSpecifiedValues->cellText(price, 1), original);
    EXPECT_TRUE(exists(QStringLiteral("WhatIf20.WI")));

    // Delete all: the files, the counters and the tree's scenario nodes go.
    replies.message(forms::vbYes);
    click(w, 16);
    EXPECT_EQ(nodeCount(*w.TreeView2), 5);
    EXPECT_EQ(d.dScenarioCount, 0);
    EXPECT_TRUE(QDir(appFolder()).entryList({QStringLiteral("WhatIf*.WI")}).isEmpty());

    // A light server host that dies during the run: told, nothing stored.
    QFile::remove(appPath("vazevav"));
    {
        QFile hang(appPath("vazevav"));
        ASSERT_TRUE(hang.open(QIODevice::WriteOnly));
        hang.write("#!/bin/sh\nexec sleep 120\n");
    }
    QFile::setPermissions(appPath("vazevav"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    click(w, 5);
    typeWhatIf(w, price, 1, QString::number(original.toDouble() + 7));
    // Back to the values with the change not run: asked, and No points at RunWhatIf.
    replies.message(forms::vbNo);
    click(w, 5);
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message).back().text.startsWith(
        QStringLiteral("You have already made change(s) but did not process them.")));
    EXPECT_EQ(node(*w.TreeView3, 6)->background(0).color(), QColor(0, 255, 0));
    EXPECT_EQ(w.fpSpecifiedValues->cellText(price, 1), QString::number(original.toDouble() + 7));
    replies.modal([&](QDialog& window) {
        ASSERT_TRUE(vxtest::waitUntil([&] { return w.MyLite->hostPid() > 0; }, 10000));
        ::kill(static_cast<pid_t>(w.MyLite->hostPid()), SIGKILL);
        ASSERT_TRUE(vxtest::waitUntil([&] { return !window.isVisible(); }, 10000));
    });
    const std::size_t before = replies.shown(forms::DialogKind::Message).size();
    w.mnu_forecast_runwhatif->trigger();
    const auto told = replies.shown(forms::DialogKind::Message);
    ASSERT_GE(told.size(), before + 2);
    EXPECT_EQ(told[before].text, QStringLiteral("The process has unexpectedly terminated."));
    EXPECT_TRUE(told.back().text.contains(QStringLiteral("the scenario was not stored")));
    EXPECT_EQ(d.dScenarioCount, 0);
    EXPECT_EQ(d.dScenarioNumber, 0);
    EXPECT_FALSE(exists(QStringLiteral("WhatIf1.WI")));
    EXPECT_EQ(nodeCount(*w.TreeView2), 5);

    // The next run, with the real host again, works and stores scenario 1.
    QFile::remove(appPath("vazevav"));
    QFile::link(QStringLiteral(VX_APP_DIR "/vazevav"), appPath("vazevav"));
    runWhatIf(w, replies);
    EXPECT_EQ(d.dScenarioCount, 1);
    EXPECT_TRUE(exists(QStringLiteral("WhatIf1.WI")));
    EXPECT_EQ(nodeCount(*w.TreeView2), 16);

    // A light model whose input claims more history than the run had: the
    // standard error box says the program will now exit, and the main window
    // closes, as after every error the box shows.
    d.sLiteModel(2).replace(24, 4, QStringLiteral("9999"));
    click(w, 5);
    typeWhatIf(w, price, 1, QString::number(original.toDouble() + 9));
    w.mnu_forecast_runwhatif->trigger();
    const QString box = replies.shown(forms::DialogKind::Message).back().text;
    EXPECT_TRUE(box.startsWith(QStringLiteral("Error 9: "))) << box.toStdString();
    EXPECT_TRUE(box.endsWith(QStringLiteral("The program will now exit."))) << box.toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(exists(QStringLiteral("WhatIf2.WI"))) << "no scenario is stored";
    vxmain().bExit = false;
}

// The graph of all scenarios: the data-point window is made tall enough for
// a line per scenario and the period below them, and the View entry is
// withdrawn while that graph is shown.
TEST_F(WhatIf, TheAllScenariosPointWindowShowsEveryScenario) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    ASSERT_NO_FATAL_FAILURE(runStores(w, replies));
    w.mnu_view_DPInfo->setChecked(true);
    ASSERT_NO_FATAL_FAILURE(priceScenarios(w, replies, 12));
    click(w, 11);
    GraphControl& graph = *w.Graph2;
    ASSERT_TRUE(graph.isVisible());
    EXPECT_FALSE(w.mnu_view_DPInfo->isEnabled());
    QTest::mouseMove(&graph, graph.pointPosition(graph.rect(), 2, graph.value(1, 2)).toPoint());
    QCoreApplication::processEvents();
    frmDataPointInfo& info = *w.dataPointInfo();
    ASSERT_TRUE(info.isVisible());
    EXPECT_EQ(info.height(), twips::toPixels(6500));
    const QString text = info.Label1->text();
    EXPECT_TRUE(text.contains(QStringLiteral("WhatIf12"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Period"))) << text.toStdString();
    EXPECT_LE(info.Label1->heightForWidth(info.Label1->width()), info.Label1->height()) << "nothing is cut off";
    EXPECT_EQ(info.Label1->geometry(), QRect(twips::toPixels(5), twips::toPixels(5), info.width() - twips::toPixels(10),
                                             info.height() - twips::toPixels(10)));
    EXPECT_FALSE(info.isWindow()) << "a card over the tab strip, without a title bar";
    EXPECT_TRUE(w.MainTab->rect().contains(info.geometry().topLeft()));
    vxtest::grab(w, "whatif-all-scenarios-point-window");

    // Dragged by its text beyond the tab strip's corner, it is pulled back inside.
    const QPoint grip = info.Label1->rect().center();
    QTest::mousePress(info.Label1, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip), info.Label1->mapToGlobal(QPointF(grip)) - QPointF(2000, 2000),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(info.Label1, &move);
    QTest::mouseRelease(info.Label1, Qt::LeftButton, Qt::NoModifier, grip);
    EXPECT_EQ(info.pos(), QPoint(twips::toPixels(50), twips::toPixels(50)));

    // Another graph: the window at its usual height, the entry offered again.
    click(w, 7);
    EXPECT_TRUE(w.mnu_view_DPInfo->isEnabled());
    EXPECT_EQ(info.height(), twips::toPixels(3075));
}

TEST_F(WhatIf, ADraggedForecastIsSavedWithItsLimitsRescaledAndRestored) {
    copyFixture(QStringLiteral("STORES.ASC"));
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    w.resize(1280, 800);
    w.show();
    vxtest::runSet(w, replies, appPath("STORES.ASC"));
    WorkbenchData& d = wbData();
    const int n = d.DataProp(8);
    ASSERT_EQ(d.iMOdelP(8), 3 * n) << "the run returned limits";
    const int entry = w.Combo1->findText(QStringLiteral("Adjustable Forecasts"));
    ASSERT_GE(entry, 0);
    w.Combo1->setCurrentIndex(entry);
    w.Combo1_Click();
    GraphControl& graph = *w.Graph4;
    ASSERT_TRUE(graph.isVisible());
    ASSERT_TRUE(graph.pointDragging());
    EXPECT_EQ(graph.NumSets(), 1);

    // Point 2 dragged 40 pixels up.
    const double old = graph.value(1, 2);
    const QPoint at = graph.pointPosition(graph.rect(), 2, old).toPoint();
    QTest::mousePress(&graph, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(&graph, at - QPoint(0, 40));
    // While the button is held the graph shows the value the point is at.
    EXPECT_EQ(graph.draggedValueText(), QLocale().toString(graph.value(1, 2), 'f', 2));
    vxtest::grab(graph, "adjustable-forecasts-dragging");
    QTest::mouseRelease(&graph, Qt::LeftButton, Qt::NoModifier, at - QPoint(0, 40));
    EXPECT_TRUE(graph.draggedValueText().isEmpty());
    const double moved = graph.value(1, 2);
    EXPECT_GT(moved, old);
    // The chooser and the two buttons stand side by side, none over another.
    EXPECT_LE(w.Combo1->geometry().right(), w.SaveChanges->x());
    EXPECT_LE(w.SaveChanges->geometry().right(), w.RestoreOrgFcsts->x());
    vxtest::grab(w, "adjustable-forecasts");

    w.SaveChanges->click();
    EXPECT_EQ(w.pnlstatus->text(), "Adjusted forecasts saved");
    QCoreApplication::processEvents();
    EXPECT_GE(w.pnlstatus->contentsRect().width(), w.pnlstatus->fontMetrics().horizontalAdvance(w.pnlstatus->text()))
        << "the status pane shows its whole text";
    vxtest::grab(w, "adjustable-forecasts-saved");
    EXPECT_DOUBLE_EQ(w.fpForecast->cellValue(3, 3), moved);
    EXPECT_DOUBLE_EQ(d.dForecasts(2), moved);
    EXPECT_NEAR(d.dForecasts(n + 2), moved * d.dOrgForecasts(n + 2) / d.dOrgForecasts(2), 1e-9 * std::abs(moved));
    EXPECT_NEAR(d.dForecasts(2 * n + 2), moved * d.dOrgForecasts(2 * n + 2) / d.dOrgForecasts(2), 1e-9 * std::abs(moved));
    EXPECT_DOUBLE_EQ(d.dForecasts(1), d.dOrgForecasts(1)) << "an unmoved point keeps its forecast";
    EXPECT_FALSE(w.mnu_forecast_runwhatif->isVisible());

    w.RestoreOrgFcsts->click();
    EXPECT_EQ(d.dForecasts.raw(), d.dOrgForecasts.raw());
    EXPECT_DOUBLE_EQ(w.fpForecast->cellValue(3, 3), d.dOrgForecasts(2));
    EXPECT_DOUBLE_EQ(w.Graph4->value(1, 2), d.dOrgForecasts(2));
}

TEST_F(WhatIf, SavedForecastsMoveTheirLimitsByTheEnginesRatios) {
    frmtamberly w;
    w.Form_Load();
    WorkbenchData& d = wbData();
    d.DataProp(8) = 3;
    d.iMOdelP(8) = 9;
    // Forecasts 100, 0 and -10 with their lower and upper limits.
    d.dOrgForecasts.raw() = {100, 0, -10, 80, 5, -20, 130, 7, 0};
    d.dForecasts = d.dOrgForecasts;
    SpreadGrid& grid = *w.fpForecast;
    grid.setMaxCols(4);
    grid.setMaxRows(4);
    const char* typed[] = {"110", "50", "10"};
    for (int i = 0; i < 3; ++i) grid.setCellText(3, i + 2, QLatin1String(typed[i]));
    w.UpdateForecast();
    const struct {
        int period;
        double forecast, lower, upper;
    } cases[] = {{1, 110, 88, 143},      // the worked example: ratios 0.8 and 1.3
                 {2, 50, 40, 65},        // no ratio of its own: the period before's
                 {3, 10, 20, 0}};        // signs are not treated apart: ratios 2 and 0
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        EXPECT_DOUBLE_EQ(d.dForecasts(c.period), c.forecast);
        EXPECT_DOUBLE_EQ(d.dForecasts(3 + c.period), c.lower);
        EXPECT_DOUBLE_EQ(d.dForecasts(6 + c.period), c.upper);
        EXPECT_DOUBLE_EQ(grid.cellValue(2, c.period + 1), c.lower);
        EXPECT_DOUBLE_EQ(grid.cellValue(4, c.period + 1), c.upper);
    }
    // Without limits only the forecasts change and the limit cells stay unwritten.
    d.iMOdelP(8) = 3;
    grid.setCellText(2, 2, QString());
    grid.setCellText(3, 2, "120");
    w.UpdateForecast();
    EXPECT_DOUBLE_EQ(d.dForecasts(1), 120);
    EXPECT_DOUBLE_EQ(d.dForecasts(4), 88);
    EXPECT_TRUE(grid.cellText(2, 2).isEmpty());
}

}  // namespace

// The aggregation's windows on the lung-disease deaths: the menu fills the
// selection, Finish checks the children and asks the parameters, whose
// answers open one after another, and OK backs up the children, writes
// AGGPARAMS.RWF and builds GROUPT.ASC; every way out leaves no switch file.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>

#include "batch/addseries/frmWizard2.h"
#include "batch/aggregation/agg_state.h"
#include "batch/aggregation/frmAggParams.h"
#include "batch/aggregation/frmAggSelect.h"
#include "batch/aggregation/parent_series.h"
#include "batch/batch_data.h"
#include "batch/dialogs/frmAllgraphsSel.h"
#include "batch/main/frmMain.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/asc_checks.h"
#include "batch/startup/batch_startup.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/wizard/frmWizard1.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/simulated_sets.h"
#include "tests/batch/window_with_project.h"
#include "tests/support/finish_wizard.h"
#include <QRadioButton>

namespace {

class AggregationWindows : public vxtest::BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        write("REMINDERFYI.NRD", "x");
        write("libtamberly.so", "x");
        // The default and present rules the modelling-rules wizard opens.
        for (const char* rules : {"ENGINE.CND", "ENGINE.USR"}) write(QLatin1String(rules), vxtest::quickRules());
        QDir().mkpath(appPath("in"));
        QDir().mkpath(appPath("out"));
        for (const char* name : {"MDEATHS.ASC", "FDEATHS.ASC", "LDEATHS.ASC"})
            QFile::copy(QString::fromStdString(vxtest::fixture(std::string("batch/agg/") + name)),
                        appPath(QStringLiteral("in/") + name));
        QStringList quarterly = batchrun::readAscLines(appPath("in/MDEATHS.ASC"));
        ASSERT_GT(quarterly.size(), 4);
        quarterly[4] = "4";
        write("in/QUARTER.ASC", (quarterly.join("\r\n") + "\r\n").toLatin1());
    }
    void TearDown() override {
        vxtest::closeBatchWindow();
        BatchTest::TearDown();
    }
    frmMain& start() {
        frmMain& w = vxtest::windowWithProject(*this, {"MDEATHS.ASC", "FDEATHS.ASC", "QUARTER.ASC"});
        w.mnu_Agg->setEnabled(true);  // as opening the project leaves it
        return w;
    }
    static frmAggSelect& selection(frmMain& w) { return *w.findChild<frmAggSelect*>(); }
    static void choose(frmAggSelect& s, const QStringList& names) {
        for (const QString& n : names) s.lstRoster->findItems(n, Qt::MatchExactly).front()->setSelected(true);
        s.cmdAdd->click();
    }
};

TEST_F(AggregationWindows, TheChildrenAreCheckedTheParametersAskedAndTheParentBuilt) {
    frmMain& w = start();
    QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath(QStringLiteral("zododedur")));
    write("ENGINE.GO", vxtest::quickRules());
    forms::ScriptedReplies replies;
    replies.message(forms::vbNo);  // the advisory: not again
    for (QWidget* pane : std::initializer_list<QWidget*>{w.SSSplitter1, w.brsReport, w.trvMenu}) pane->show();
    w.mnu_Agg->trigger();
    ASSERT_NE(w.findChild<frmAggSelect*>(), nullptr);
    // The choice of children hides the reports of the earlier run.
    EXPECT_TRUE(w.SSSplitter1->isHidden() && w.brsReport->isHidden() && w.trvMenu->isHidden());
    frmAggSelect& s = selection(w);
    ASSERT_TRUE(s.isVisible());
    EXPECT_TRUE(replies.shown().back().text.startsWith("PLEASE BE ADVISED"));
    EXPECT_TRUE(replies.shown().back().text.contains((appPath("in/") + "MODIFIEDASC").toUpper() + " FOR YOUR REVIEW."));
    EXPECT_EQ(read("AGGADVISRY.NDR"), "No aggregation advisory\r\n");
    EXPECT_EQ(s.picker->rosterNames(), (QStringList{"FDEATHS.ASC", "MDEATHS.ASC", "QUARTER.ASC"}));

    // One child is too few; a quarterly child does not belong.
    choose(s, {"MDEATHS.ASC"});
    s.cmdFinish->click();
    EXPECT_EQ(replies.shown().back().text, "FYI!  The range for selection is from 2 to 149.");
    choose(s, {"QUARTER.ASC"});
    EXPECT_EQ(s.picker->chosenNames(), (QStringList{"MDEATHS.ASC", "QUARTER.ASC"}));  // in the order chosen
    s.cmdFinish->click();
    // Checked from the last child: the quarterly one sets the reference.
    EXPECT_TRUE(replies.shown().back().text.startsWith(
        "MDEATHS.ASC does not have the same seasonality as the other series."));
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(w.lblStatus->text(), "AGGREGATION - Processing was incomplete.");

    // Again with the deaths: the parameters window opens on its first question.
    w.mnu_Agg->trigger();
    EXPECT_EQ(replies.pending(), 0);
    choose(s, {"MDEATHS.ASC", "FDEATHS.ASC"});
    bool opened = false;
    replies.modal([&](QDialog& d) {
        auto& p = static_cast<frmAggParams&>(d);
        opened = true;
        EXPECT_EQ(p.txtNumberFore->text(), "12");
        EXPECT_FALSE(p.txtNumberFore->isEnabled());
        EXPECT_TRUE(p.chkForecastsNo->isEnabled());
        EXPECT_FALSE(p.chkASCFileNo->isEnabled());
        EXPECT_TRUE(p.chkTempNo->isChecked());  // names that are no numbers: no mixed frequency
        p.Command1_Click();
        EXPECT_TRUE(replies.shown().back().text.startsWith("You must indicate whether or not you have forecasts"));
        p.chkForecastsNo->setChecked(true);
        EXPECT_TRUE(p.chkASCFileNo->isEnabled());
        p.chkASCFileNo->setChecked(true);
        // The defaults the no-parent answer sets, every question open.
        EXPECT_TRUE(p.chCtoP1->isChecked());
        EXPECT_TRUE(p.chkAddGenSeriesNo->isChecked());
        EXPECT_TRUE(p.chkCausalYes->isChecked());
        EXPECT_TRUE(p.chkAutomatic2->isChecked());
        EXPECT_TRUE(p.chkFixedEffectsNo->isChecked());
        EXPECT_TRUE(p.txtNumberFore->isEnabled());
        p.chkAutomatic1->setChecked(true);
        EXPECT_FALSE(p.chkAutomatic2->isChecked());
        EXPECT_FALSE(p.chkFixedEffectsYes->isEnabled());
        p.chkAutomatic2->setChecked(true);
        EXPECT_TRUE(p.chkFixedEffectsNo->isChecked());
        p.chkPtoC0->setChecked(true);
        EXPECT_FALSE(p.chCtoP1->isChecked());
        p.txtNumberFore->setText("601");
        p.Command1_Click();
        EXPECT_EQ(replies.shown().back().text, "The maximum of forecasts allowed is 0 to 600.\r\n\r\n");
        p.txtNumberFore->setText("18");
        vxtest::grab(p, "batch-aggregation-parameters");
        p.Command1_Click();
    });
    // The rules wizard before the parent's run, preset by "Automatic With ZMT
    // Rules", and before the children's, with the ZMT rules alone.
    std::vector<int> wizardSeries;
    replies.modal([&](QDialog& d) {
        auto& wz = dynamic_cast<frmWizard1&>(d);
        wizardSeries.push_back(vxmain().objSeriesProperties().NumberOfSeries());
        EXPECT_TRUE(wz.optModelingType[2]->isChecked() && wz.optModelingType[2]->isEnabled());
        for (int other : {0, 1, 3, 4}) EXPECT_FALSE(wz.optModelingType[static_cast<std::size_t>(other)]->isEnabled()) << other;
        EXPECT_TRUE(wz.cboLocalTimeTrend->isChecked() && wz.cboLocalTimeTrend->isEnabled());
        vxtest::grab(wz, "batch-aggregation-rules-parent");
        vxtest::finishWizard(d);
    });
    replies.modal([&](QDialog& d) {
        auto& wz = dynamic_cast<frmWizard1&>(d);
        wizardSeries.push_back(vxmain().objSeriesProperties().NumberOfSeries());
        EXPECT_FALSE(wz.optModelingType[0]->isChecked() || wz.optModelingType[0]->isEnabled());
        EXPECT_TRUE(wz.optModelingType[2]->isChecked());
        EXPECT_FALSE(wz.cboLocalTimeTrend->isChecked() || wz.cboLocalTimeTrend->isEnabled());
        vxtest::grab(wz, "batch-aggregation-rules-children");
        vxtest::finishWizard(d);
    });
    s.cmdFinish->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(replies.pending(), 0);
    // The parent alone; a child with the parent as its input.
    EXPECT_EQ(wizardSeries, (std::vector<int>{1, 2}));
    EXPECT_FALSE(batchData().bAggDone || batchData().bPoolDone) << "the project run's kind stays open";
    EXPECT_EQ(aggregation::aggState().iAggReconcile, 1);

    // The children backed up, the parent built as their sum (R's ldeaths),
    // the run through, the children as they were; no switch file is left.
    EXPECT_TRUE(exists("in/ASCBACKUP/MDEATHS.ASC"));
    EXPECT_TRUE(exists("in/ASCBACKUP/FDEATHS.ASC"));
    const QStringList parent = batchrun::readAscLines(appPath("in/GROUPT.ASC"));
    const QStringList ldeaths = batchrun::readAscLines(appPath("in/LDEATHS.ASC"));
    ASSERT_EQ(parent.size(), ldeaths.size());
    EXPECT_EQ(parent[10], "18");
    EXPECT_EQ(parent[11], "GROUPT");
    for (qsizetype i = 13; i < parent.size(); ++i) EXPECT_EQ(parent[i].trimmed(), ldeaths[i].trimmed()) << i;
    EXPECT_EQ(replies.shown().back().text.toStdString(),
              ("The RECONCILED FORECASTS FOR CHILDREN are concatenated in " + appPath("out/OUTPUT/") + "CONdefaultname.PRO\r\n\r\n\r\n\r\n")
                  .toStdString());
    EXPECT_EQ(w.lblStatus->text(), "AGGREGATION - Finished processing.");
    EXPECT_FALSE(w.mnuBatchPrevReports->isEnabled());
    EXPECT_FALSE(w.mnuBatchPrevReports->isVisible());
    EXPECT_FALSE(w.trvMenu->isHidden());
    EXPECT_EQ(read("in/MDEATHS.ASC"), read("in/ASCBACKUP/MDEATHS.ASC"));
    EXPECT_EQ(read("in/FDEATHS.ASC"), read("in/ASCBACKUP/FDEATHS.ASC"));
    EXPECT_TRUE(exists("in/MODIFIEDASC/MDEATHS.ASC")) << "the parent as the children's input";
    EXPECT_FALSE(exists("AGGPARAMS.RWF"));
    EXPECT_FALSE(s.isVisible());
}

// Cancel in the parent's rules wizard ends the aggregation before any run:
// said so, and every child and switch file as it was.
TEST_F(AggregationWindows, CancellingTheParentsRulesRunsNothing) {
    frmMain& w = start();
    write("AGGADVISRY.NDR", "x");
    const QByteArray mdeaths = read("in/MDEATHS.ASC"), fdeaths = read("in/FDEATHS.ASC");
    forms::ScriptedReplies replies;
    w.mnu_Agg->trigger();
    frmAggSelect& s = selection(w);
    choose(s, {"MDEATHS.ASC", "FDEATHS.ASC"});
    replies.modal([&](QDialog& d) {
        auto& p = static_cast<frmAggParams&>(d);
        p.chkForecastsNo->setChecked(true);
        p.chkASCFileNo->setChecked(true);
        p.chkAutomatic1->setChecked(true);  // the user's rules
        p.Command1_Click();
    });
    replies.modal([&](QDialog& d) {
        auto& wz = dynamic_cast<frmWizard1&>(d);
        EXPECT_TRUE(wz.optModelingType[0]->isChecked() && wz.optModelingType[0]->isEnabled()) << "the user's rules";
        EXPECT_FALSE(wz.optModelingType[2]->isChecked() || wz.optModelingType[2]->isEnabled());
        replies.message(forms::vbYes);  // "Are you sure that you want to cancel?"
        wz.cmdNav_Click(1);
    });
    s.cmdFinish->click();
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_EQ(replies.shown().back().text, "The process has been cancelled by the user.");
    EXPECT_EQ(w.lblStatus->text(), "AGGREGATION - Processing was incomplete.");
    EXPECT_FALSE(exists("out/OUTPUT/GROUPT.PRO"));
    EXPECT_EQ(read("in/MDEATHS.ASC"), mdeaths);
    EXPECT_EQ(read("in/FDEATHS.ASC"), fdeaths);
    EXPECT_FALSE(exists("AGGPARAMS.RWF"));
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(w.mnu_Agg->isEnabled());
}

// Children with numbers for names may be of mixed frequency; the status line
// says so beside the way the forecasts are reconciled.
TEST_F(AggregationWindows, TheStatusLineNamesMixedFrequencyData) {
    for (const char* name : {"101.ASC", "102.ASC"}) QFile::copy(appPath("in/MDEATHS.ASC"), appPath(QStringLiteral("in/") + name));
    frmMain& w = vxtest::windowWithProject(*this, {"101.ASC", "102.ASC"});
    w.mnu_Agg->setEnabled(true);
    write("AGGADVISRY.NDR", "x");
    forms::ScriptedReplies replies;
    w.mnu_Agg->trigger();
    frmAggSelect& s = selection(w);
    choose(s, {"101.ASC", "102.ASC"});
    replies.modal([&](QDialog& d) {
        auto& p = static_cast<frmAggParams&>(d);
        p.chkForecastsNo->setChecked(true);
        p.chkASCFileNo->setChecked(true);
        ASSERT_TRUE(p.chktemYes->isEnabled());
        p.chktemYes->setChecked(true);
        p.chkPtoC0->setChecked(true);
        p.Command1_Click();
    });
    QString status;
    replies.modal([&](QDialog& d) {
        status = w.lblStatus->text();
        replies.message(forms::vbYes);  // "Are you sure that you want to cancel?"
        dynamic_cast<frmWizard1&>(d).cmdNav_Click(1);
    });
    s.cmdFinish->click();
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_EQ(status, "AGGREGATION - MIXED FREQUENCY - Processing Parent ASC file - Reconcile Bottom to Top");
}

// Generated series for the parent: a cancelled wizard asks the parameters
// again with No ticked; Yes once more and Finish in the wizard, which opens
// on the parent's header, extend GROUPT.ASC before the parent is run.
TEST_F(AggregationWindows, TheAddSeriesWizardExtendsTheParentBeforeItsRun) {
    frmMain& w = start();
    QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath(QStringLiteral("zododedur")));
    write("ENGINE.GO", vxtest::quickRules());
    write("AGGADVISRY.NDR", "x");
    forms::ScriptedReplies replies;
    w.mnu_Agg->trigger();
    frmAggSelect& s = selection(w);
    choose(s, {"MDEATHS.ASC", "FDEATHS.ASC"});
    int paramsShown = 0;
    const auto answer = [&](QDialog& d) {
        auto& p = static_cast<frmAggParams&>(d);
        ++paramsShown;
        if (paramsShown == 1) {
            p.chkForecastsNo->setChecked(true);
            p.chkASCFileNo->setChecked(true);
        } else {
            EXPECT_TRUE(p.chkAddGenSeriesNo->isChecked());
            EXPECT_FALSE(p.chkAddGenSeriesYes->isChecked());
        }
        p.chkAddGenSeriesYes->setChecked(true);
        EXPECT_FALSE(p.chkAddGenSeriesNo->isChecked());
        p.Command1_Click();
    };
    replies.modal(answer);
    replies.modal([&](QDialog& d) {
        auto& wz = dynamic_cast<frmWizard2&>(d);
        EXPECT_EQ(wz.sReadNames, QStringList{"GROUPT"});
        replies.message(forms::vbYes);  // sure to cancel
        wz.cmdNav_Click(frmWizard2::Cancel);
    });
    replies.modal(answer);
    replies.modal([&](QDialog& d) {
        auto& wz = dynamic_cast<frmWizard2&>(d);
        EXPECT_EQ(wz.iGenSeasonality, 12);
        wz.chkAddLevel->click();
        wz.cmdNav_Click(frmWizard2::Next);
        const QStringList span{"1977", "1", "1979", "12"};
        for (int b = 0; b < 4; ++b) wz.interventions[0].txt[static_cast<std::size_t>(b)]->setText(span[b]);
        wz.cmdNav_Click(frmWizard2::Next);
        EXPECT_EQ(wz.windowTitle(), "Add Series Wizard - Finished!");
        wz.cmdNav_Click(frmWizard2::Finish);
    });
    replies.modal(vxtest::finishWizard);  // the parent's rules
    replies.modal(vxtest::finishWizard);  // the children's
    s.cmdFinish->click();
    EXPECT_EQ(paramsShown, 2);
    EXPECT_EQ(replies.pending(), 0);

    // The parent gained the level shift ahead of its output series, and was run so.
    const QStringList parent = batchrun::readAscLines(appPath("in/GROUPT.ASC"));
    ASSERT_GT(parent.size(), 14);
    EXPECT_EQ(parent[3].trimmed(), "2");
    EXPECT_TRUE(parent[11].startsWith("IIL")) << parent[11].toStdString();
    EXPECT_EQ(parent[12], "GROUPT");
    EXPECT_TRUE(read("out/OUTPUT/GROUPTEQUATION.TXT").contains(parent[11].toLatin1()));
    EXPECT_EQ(w.lblStatus->text(), "AGGREGATION - Finished processing.");
    EXPECT_EQ(read("in/MDEATHS.ASC"), read("in/ASCBACKUP/MDEATHS.ASC"));
}


// A parent of a seasonality the generator cannot serve is told once and
// run without generated series: the wizard is not shown.
TEST_F(AggregationWindows, NoGeneratedSeriesForASeasonalityOfSix) {
    forms::ScriptedReplies replies;
    frmWizard2 wizard(nullptr);
    const aggregation::ParentSeries added =
        aggregation::addParentSeries(wizard, appPath("in/"), "6", [] { ADD_FAILURE() << "no generator run"; });
    EXPECT_EQ(added, aggregation::ParentSeries::None);
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, "Generated Series can only be added to a parent series with a seasonality of 1, 4, 5, 7, 12, 52.\r\r");
    EXPECT_EQ(replies.shown()[0].title, "FYI");
}

// The parameters written as the window leaves them, and Cancel's way out.
TEST_F(AggregationWindows, TheParametersFileHoldsTheAnswersAndCancelRemovesIt) {
    frmMain& w = start();
    forms::ScriptedReplies replies;
    write("AGGADVISRY.NDR", "x");
    aggregation::aggState() = aggregation::AggState{};
    frmAggParams p(&w, appPath("in/"), appPath(""), {"MDEATHS.ASC", "FDEATHS.ASC"});
    p.txtNumberFore->setText("12");
    p.chkForecastsNo->setChecked(true);
    p.chkASCFileNo->setChecked(true);
    const aggregation::AggParams a = p.answers();
    EXPECT_TRUE(a.checked("chkForecastsNo"));
    EXPECT_TRUE(a.checked("chkCausalYes"));
    EXPECT_TRUE(a.checked("chCtoP"));
    EXPECT_FALSE(a.checked("chkPtoC"));
    EXPECT_EQ(*a.value("txtNumberFore"), "12");
    write("AGGPARAMS.RWF", "old\r\n");
    write("AGG.ZMT", "old\r\n");
    p.Command2_Click();
    EXPECT_TRUE(aggregation::aggState().bExit);
    EXPECT_FALSE(exists("AGGPARAMS.RWF"));
    EXPECT_FALSE(exists("AGG.ZMT"));

    // The selection window for its picture, with the deaths chosen.
    w.mnu_Agg->trigger();
    ASSERT_NE(w.findChild<frmAggSelect*>(), nullptr);
    frmAggSelect& s = selection(w);
    choose(s, {"MDEATHS.ASC", "FDEATHS.ASC"});
    vxtest::grab(s, "batch-aggregation-selection");
    s.cmdCancel_Click();
    EXPECT_FALSE(s.isVisible());
}

// After an aggregation the by-type graph leaves walk the parent, then the
// chosen children in their order; the arrows follow the position.
TEST_F(AggregationWindows, ByTypeGraphsWalkTheParentThenTheChildren) {
    frmMain& w = start();
    w.slidePauseSeconds = 0;
    write("AGGADVISRY.NDR", "x");
    batchData().sOutputPath = appPath("out/");
    for (const char* name : {"GROUPTactfit.jpg", "MDEATHSactfit.jpg", "FDEATHSactfit.jpg"}) write(QStringLiteral("out/") + name, "x");
    auto* root = new QTreeWidgetItem(w.trvMenu, {QStringLiteral("All Graphs By Type")});
    auto* leaf = new QTreeWidgetItem(root, {QStringLiteral("ALL ACTUALS/FIT")});
    w.mnu_Agg->trigger();
    frmAggSelect& s = selection(w);

    struct Page {
        QString shown;
        bool back, forward;
    };
    struct Case {
        QStringList children;
        std::vector<void (frmAllgraphsSel::*)()> presses;
        std::vector<Page> pages;
    };
    using P = frmAllgraphsSel;
    const Case cases[] = {
        {{"MDEATHS.ASC", "FDEATHS.ASC"},
         {&P::cmdRight_Click, &P::cmdRight_Click, &P::cmdLeft_Click, &P::cmdLeft_Click, &P::cmdCancel_Click},
         {{"GROUPTactfit.jpg", false, true},
          {"MDEATHSactfit.jpg", true, true},
          {"FDEATHSactfit.jpg", true, false},
          {"MDEATHSactfit.jpg", true, true},
          {"GROUPTactfit.jpg", false, true}}},
        {{"FDEATHS.ASC"},
         {&P::cmdRight_Click, &P::cmdLeft_Click, &P::cmdRight_Click, &P::cmdRight_Click},
         {{"GROUPTactfit.jpg", false, true},
          {"FDEATHSactfit.jpg", true, false},
          {"GROUPTactfit.jpg", false, true},
          {"FDEATHSactfit.jpg", true, false}}},
    };
    for (const Case& c : cases) {
        s.fill();
        for (const QString& child : c.children) choose(s, {child});  // one by one: the chosen list keeps that order
        batchData().bAggMode = true;
        forms::ScriptedReplies replies;
        std::vector<Page> pages;
        for (auto press : c.presses)
            replies.modal([&, press](QDialog& d) {
                auto& pager = dynamic_cast<frmAllgraphsSel&>(d);
                pages.push_back({w.brsReport->documentTitle(), pager.cmdLeft->isEnabled(), pager.cmdRight->isEnabled()});
                (pager.*press)();
            });
        w.trvMenu->setCurrentItem(leaf);
        leaf->setSelected(true);
        w.trvMenu_Click();
        ASSERT_EQ(pages.size(), c.pages.size()) << c.children.join(",").toStdString();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].shown, c.pages[i].shown) << i;
            EXPECT_EQ(pages[i].back, c.pages[i].back) << i;
            EXPECT_EQ(pages[i].forward, c.pages[i].forward) << i;
        }
        EXPECT_EQ(replies.pending(), 0);
        EXPECT_TRUE(replies.shown(forms::DialogKind::Message).empty()) << "nothing says it is not available";
    }

    // A parent without its image opens on the first child; no children, no show.
    QFile::remove(appPath("out/GROUPTactfit.jpg"));
    s.fill();
    choose(s, {"MDEATHS.ASC"});
    choose(s, {"FDEATHS.ASC"});
    {
        forms::ScriptedReplies replies;
        QString first;
        replies.modal([&](QDialog& d) {
            first = w.brsReport->documentTitle();
            dynamic_cast<frmAllgraphsSel&>(d).cmdCancel_Click();
        });
        w.trvMenu->setCurrentItem(leaf);
        leaf->setSelected(true);
        w.trvMenu_Click();
        EXPECT_EQ(first, "MDEATHSactfit.jpg");
    }
    s.fill();
    {
        forms::ScriptedReplies replies;
        w.trvMenu->setCurrentItem(leaf);
        leaf->setSelected(true);
        w.trvMenu_Click();
        EXPECT_TRUE(replies.shown().empty());
    }
}

}  // namespace

// The pooling's windows: the Pool menu fills the selection from the open
// project, Finish refuses fewer than two members and members that differ,
// Cancel leaves every file as it was; the pictures of the selection and of
// the F-test report.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>

#include "batch/batch_data.h"
#include "batch/main/frmMain.h"
#include "batch/run/run_tree.h"
#include "batch/pooling/frmPoolSelect.h"
#include "batch/pooling/ftest_report.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/asc_checks.h"
#include "batch/startup/batch_startup.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmWizard1.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/pool_values.h"
#include "tests/batch/simulated_sets.h"
#include "tests/batch/window_with_project.h"
#include "tests/support/finish_wizard.h"
#include <QRadioButton>
#include <QLabel>
#include <QTreeWidget>

namespace {

const QStringList kMembers{"MEMBER1.ASC", "MEMBER2.ASC", "MEMBER3.ASC", "MEMBER4.ASC", "MEMBER5.ASC"};

class PoolingWindows : public vxtest::BatchTest {
public:
    void SetUp() override {
        BatchTest::SetUp();
        write("REMINDERFYI.NRD", "x");
        write("libtamberly.so", "x");
        QDir().mkpath(appPath("in"));
        QDir().mkpath(appPath("out"));
        for (const QString& name : kMembers)
            QFile::copy(QString::fromStdString(vxtest::fixture("batch/pool/" + name.toStdString())), appPath("in/" + name));
    }
    void TearDown() override {
        vxtest::closeBatchWindow();
        BatchTest::TearDown();
    }
    frmMain& start() {
        frmMain& w = vxtest::windowWithProject(*this, kMembers);
        w.Mnu_Pool->setEnabled(true);
        return w;
    }
    QMap<QString, QByteArray> inputs() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(appPath("in")).entryList(QDir::Files)) files[name] = read("in/" + name);
        return files;
    }
    static void choose(frmPoolSelect& s, const QStringList& names) {
        for (const QString& n : names) s.lstRoster->findItems(n, Qt::MatchExactly).front()->setSelected(true);
        s.cmdAdd->click();
    }
    // Pool, with every member chosen in its selection window.
    static frmPoolSelect& chooseEveryMember(frmMain& w) {
        w.Mnu_Pool->trigger();
        frmPoolSelect& s = *w.findChild<frmPoolSelect*>();
        choose(s, kMembers);
        return s;
    }
};

TEST_F(PoolingWindows, TheSelectionRefusesAndCancelsLeavingTheFilesAsTheyWere) {
    frmMain& w = start();
    const auto before = inputs();
    forms::ScriptedReplies replies;
    w.Mnu_Pool->trigger();
    auto* found = w.findChild<frmPoolSelect*>();
    ASSERT_NE(found, nullptr);
    frmPoolSelect& s = *found;
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Select ASC files for Pooling"));
    EXPECT_EQ(s.picker->rosterNames(), kMembers);
    EXPECT_TRUE(s.cmdAdd->isEnabled());
    EXPECT_FALSE(s.cmdRemove->isEnabled());
    EXPECT_FALSE(s.chkRemoveAll->isEnabled());

    choose(s, {"MEMBER1.ASC"});
    s.cmdFinish->click();
    EXPECT_EQ(replies.shown().back().text, QStringLiteral("FYI!  The range for selection is from 2 to 149."));
    EXPECT_TRUE(s.isVisible());

    choose(s, {"MEMBER3.ASC", "MEMBER2.ASC"});
    EXPECT_EQ(s.picker->chosenNames(), (QStringList{"MEMBER1.ASC", "MEMBER2.ASC", "MEMBER3.ASC"}));
    vxtest::grab(s, "batch-pooling-selection");

    write("AGGPARAMS.RWF", "1\r\n");
    s.cmdCancel->click();
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(exists("AGGPARAMS.RWF"));
    EXPECT_FALSE(QFile::exists(appPath("in/TOTALPOOL.ASC")));
    EXPECT_EQ(inputs(), before);
    EXPECT_TRUE(QDir(appPath("out/OUTPUT")).exists());

    // Members that differ: the window goes, nothing is built, no switch file stays.
    QStringList odd = QString::fromLatin1(read("in/MEMBER1.ASC")).split("\r\n");
    odd[4] = "4";
    write("in/ODD.ASC", odd.join("\r\n").toLatin1());
    w.ctrlBatch->Add_File("ODD.ASC", 0, 0, "00/00/00");
    const auto withOdd = inputs();
    w.Mnu_Pool->trigger();
    choose(s, {"ODD.ASC", "MEMBER2.ASC"});
    s.cmdFinish->click();
    // Moved in roster order, ODD.ASC is chosen last and sets the references.
    EXPECT_TRUE(replies.shown().back().text.startsWith("MEMBER2.ASC does not have the same seasonality as the other series."))
        << replies.shown().back().text.toStdString();
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(exists("POOLPARAMS.RWF"));
    EXPECT_EQ(inputs(), withOdd);
}

// Finish builds the total and shows the rules wizard preset for a pooling:
// an explicit model with the user's rules, a canned model offered, nothing
// else. Its Cancel runs nothing and leaves no switch file.
TEST_F(PoolingWindows, TheRulesWizardOffersTheExplicitOrCannedModelAndItsCancelRunsNothing) {
    frmMain& w = start();
    for (const char* rules : {"ENGINE.CND", "ENGINE.USR"}) write(QLatin1String(rules), vxtest::quickRules());
    w.ctrlBatch->BatchName = "SIM.XML";
    const auto before = inputs();
    forms::ScriptedReplies replies;
    frmPoolSelect& s = chooseEveryMember(w);
    bool switchDuringWizard = false;
    replies.modal([&](QDialog& d) {
        auto& wz = dynamic_cast<frmWizard1&>(d);
        switchDuringWizard = exists("POOLPARAMS.RWF");
        EXPECT_EQ(w.lblStatus->text(), "Pooling - Select Model/Rules");
        EXPECT_TRUE(wz.optModelingType[1]->isChecked() && wz.optModelingType[1]->isEnabled()) << "4. Explicit Model With User Rules";
        EXPECT_TRUE(wz.optModelingType[3]->isEnabled()) << "3. Implicit Canned Model With ZMT Rules";
        for (int closed : {0, 2, 4}) EXPECT_FALSE(wz.optModelingType[static_cast<std::size_t>(closed)]->isEnabled()) << closed;
        EXPECT_FALSE(wz.optModelingType[2]->isChecked());
        EXPECT_FALSE(wz.cboLocalTimeTrend->isChecked() || wz.cboLocalTimeTrend->isEnabled());
        EXPECT_TRUE(batchData().bPoolDone) << "a total of two series";
        vxtest::grab(wz, "batch-pooling-rules");
        replies.message(forms::vbYes);  // "Are you sure that you want to cancel?"
        wz.cmdNav_Click(1);
    });
    s.cmdFinish->click();
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_TRUE(switchDuringWizard);
    EXPECT_EQ(replies.shown().back().text, "The process has been cancelled by the user.");
    EXPECT_EQ(w.lblStatus->text(), "Pooling - File " + appPath("in") + "/SIM.XML opened.");
    EXPECT_FALSE(exists("POOLPARAMS.RWF"));
    EXPECT_FALSE(batchData().bPoolMode);
    EXPECT_FALSE(batchData().bAggDone || batchData().bPoolDone);
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(exists("out/OUTPUT/TOTALPOOL.PRO"));
    auto after = inputs();
    after.remove("TOTALPOOL.ASC");
    EXPECT_EQ(after, before);
}

// An error that ends the run (rules without their group count cannot take
// the total's groups) is said with its number, and leaves no switch file and
// no window; the menus are back.
TEST_F(PoolingWindows, ARunEndingErrorIsSaidWithItsNumberAndUnloadsTheWindow) {
    frmMain& w = start();
    for (const char* rules : {"ENGINE.CND", "ENGINE.USR"}) write(QLatin1String(rules), vxtest::quickRules());
    const auto before = inputs();
    forms::ScriptedReplies replies;
    frmPoolSelect& s = chooseEveryMember(w);
    replies.modal([&](QDialog& d) {
        vxtest::finishWizard(d);
        QByteArray rules = read("ENGINE.USR");
        const qsizetype at = rules.indexOf("# OF GROUPS");
        ASSERT_GE(at, 0);
        const qsizetype start = rules.lastIndexOf('\n', at) + 1;
        rules.remove(start, rules.indexOf('\n', at) + 1 - start);
        write("ENGINE.USR", rules);
    });
    s.cmdFinish->click();
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_EQ(replies.shown().back().text, "Error #5: Invalid procedure call or argument, frmPoolSelect, RunParentChild");
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_FALSE(exists("POOLPARAMS.RWF"));
    EXPECT_FALSE(exists("POOL.ZMT"));
    EXPECT_FALSE(batchData().bPoolMode);
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(w.mnu_Agg->isEnabled());
    EXPECT_EQ(w.lblStatus->text(), "Pooling - Processing was incomplete.");
    auto after = inputs();
    after.remove("TOTALPOOL.ASC");
    EXPECT_EQ(after, before);
}

// A member cut short ends the run with the error of a read past its end; the
// total, which holds zeros in the place of the member's missing values, does
// not stay beside the members as if it were a pooled file.
TEST_F(PoolingWindows, AMemberCutShortEndsTheRunAndLeavesNoTotal) {
    frmMain& w = start();
    for (const char* rules : {"ENGINE.CND", "ENGINE.USR"}) write(QLatin1String(rules), vxtest::quickRules());
    QStringList cut = QString::fromLatin1(read("in/MEMBER2.ASC")).split("\r\n");
    cut.erase(cut.end() - 10, cut.end());
    write("in/MEMBER2.ASC", cut.join("\r\n").toLatin1());
    forms::ScriptedReplies replies;
    frmPoolSelect& s = chooseEveryMember(w);
    bool totalWritten = false;
    replies.modal([&](QDialog& d) {
        totalWritten = exists("in/TOTALPOOL.ASC");
        vxtest::finishWizard(d);
    });
    s.cmdFinish->click();
    EXPECT_TRUE(totalWritten);
    EXPECT_TRUE(replies.shown().back().text.startsWith("Error #62: ")) << replies.shown().back().text.toStdString();
    EXPECT_FALSE(exists("in/TOTALPOOL.ASC"));
    EXPECT_EQ(w.lblStatus->text(), "Pooling - Processing was incomplete.");
}

// The Pool command reads the first file's header only while no run has fixed
// the kind of series: two series fix it to causal ones, and a second Pool
// command keeps what the first found. Its steps go to the trace log.
TEST_F(PoolingWindows, ThePoolCommandFixesTheKindFromTheFirstFileOnce) {
    frmMain& w = start();
    forms::ScriptedReplies replies;
    batchData().bAggDone = batchData().bPoolDone = false;
    vxmain().bTrace = true;
    w.Mnu_Pool->trigger();
    vxmain().bTrace = false;
    const QString trace = traceLog();
    const qsizetype enter = trace.indexOf("Module: frmmain Sub:mnu_Pool Enter");
    EXPECT_GE(enter, 0) << trace.toStdString();
    EXPECT_GT(trace.indexOf("Module: frmmain Sub:mnu_Pool show frmAggSelelct"), enter);
    EXPECT_TRUE(batchData().bPoolDone);
    EXPECT_FALSE(batchData().bAggDone);
    EXPECT_EQ(vxmain().objSeriesProperties().NumberOfSeries(), 2);
    EXPECT_EQ(vxmain().objSeriesProperties().Seasonality(), 1);
    EXPECT_EQ(wbData().DataProp(5), 40);
    EXPECT_FALSE(w.brsReport->isVisible());
    EXPECT_FALSE(w.trvMenu->isVisible());
    // Now a univariate first file: the kind already fixed stays.
    write("in/ONE.ASC", "0\r\n0\r\n0\r\n1\r\n1\r\n1981\r\n1\r\n3\r\n0\r\n0\r\n0\r\nY\r\n0\r\n1\r\n2\r\n3\r\n");
    w.ctrlBatch = std::make_unique<cBatchFile>();
    w.ctrlBatch->setInDirectory(appPath("in"));
    w.ctrlBatch->setOutDirectory(appPath("out"));
    w.ctrlBatch->Add_File("ONE.ASC", 0, 0, "00/00/00");
    w.Mnu_Pool->trigger();
    EXPECT_TRUE(batchData().bPoolDone);
    EXPECT_FALSE(batchData().bAggDone);
    // Once the kind is open again (a new project), one series fixes it to univariate ones.
    batchData().bAggDone = batchData().bPoolDone = false;
    w.Mnu_Pool->trigger();
    EXPECT_TRUE(batchData().bAggDone);
    EXPECT_FALSE(batchData().bPoolDone);
    EXPECT_EQ(vxmain().objSeriesProperties().NumberOfSeries(), 1);
    EXPECT_TRUE(replies.shown().empty());
}

TEST_F(PoolingWindows, TheReportShowsItsValuesInOneColumn) {
    frmMain& w = start();
    const auto r = vxtest::poolValues();
    pooling::FTestInput in;
    in.members = 5;
    in.totalObservations = 200;
    in.parameters = r.at("NUMPAR");
    for (int i = 1; i <= 5; ++i) {
        in.sFTestNames << kMembers[i - 1];
        in.dFTestSOS.push_back(r.at("SOS" + std::to_string(i)));
    }
    in.sFTestNames << "TOTALPOOL.ASC";
    in.dFTestSOS.push_back(r.at("SOSB"));
    QDir().mkpath(appPath("out/OUTPUT"));
    QString why;
    ASSERT_TRUE(pooling::writeFTestReport(appPath("out/OUTPUT/SIMANALYSIS.TXT"), in, why));
    w.resize(900, 760);
    w.show();
    w.SSSplitter1->show();
    w.navigate(appPath("out/OUTPUT/SIMANALYSIS.TXT"));
    ASSERT_TRUE(w.brsReport->isVisible());
    EXPECT_TRUE(w.brsReport->toPlainText().contains("f - Test(MS1/MS2)"));
    vxtest::grab(w, "batch-pooling-report");

    // The run's summaries in the tree; the report opens from its entry.
    w.ctrlBatch->BatchName = "SIM.XML";
    batchData().sOutputPath = appPath("out/OUTPUT/");
    for (const char* name : {"SIMEARLY.TXT", "SIMPOOLCOEF.TXT", "SIMPARAMETER.TXT", "SIMVARIANCE.TXT"})
        write(QStringLiteral("out/OUTPUT/") + name, "summary\r\n");
    w.navigate(appPath("out/OUTPUT/SIMEARLY.TXT"));
    w.trvMenu->clear();
    batchrun::addFileNodes(*w.trvMenu, "TOTALPOOL.ASC", {}, {});
    batchrun::addByTypeNodes(*w.trvMenu, batchData().sOutputPath, "SIM", batchrun::TreeRun::Pooling);
    w.trvMenu->expandAll();
    w.trvMenu->show();
    const QList<QTreeWidgetItem*> found = w.trvMenu->findItems("ANALYSIS", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    QStringList summaries;
    for (int i = 0; i < found[0]->parent()->childCount(); ++i) summaries << found[0]->parent()->child(i)->text(0);
    EXPECT_EQ(summaries.mid(0, 5), (QStringList{"EARLY SIGNAL", "POOL COEFFICIENCIES", "PARAMETERS", "VARIANCES", "ANALYSIS"}));
    w.trvMenu->setCurrentItem(found[0]);
    found[0]->setSelected(true);
    emit w.trvMenu->itemClicked(found[0], 0);
    EXPECT_TRUE(w.brsReport->toPlainText().contains("f - Test(MS1/MS2)")) << "the pooled F-test report is shown";
    vxtest::grab(w, "batch-pooling-report-tree");
}

}  // namespace

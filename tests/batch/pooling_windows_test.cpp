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

#include "batch/main/frmMain.h"
#include "batch/pooling/frmPoolSelect.h"
#include "batch/pooling/ftest_report.h"
#include "batch/project/cBatchFile.h"
#include "batch/startup/batch_startup.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/pool_values.h"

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
        if (frmMain* w = mainWindow()) {
            forms::ScriptedReplies quiet;
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BatchTest::TearDown();
    }
    frmMain& start() {
        forms::ScriptedReplies replies;
        EXPECT_FALSE(Main({"/NS"}).has_value());
        frmMain& w = *mainWindow();
        w.ctrlBatch = std::make_unique<cBatchFile>();
        w.ctrlBatch->setInDirectory(appPath("in"));
        w.ctrlBatch->setOutDirectory(appPath("out"));
        for (const QString& f : kMembers) w.ctrlBatch->Add_File(f, 0, 0, "00/00/00");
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

TEST_F(PoolingWindows, TheReportShowsItsValuesInOneColumn) {
    frmMain& w = start();
    const auto r = vxtest::poolValues();
    pooling::FTestInput in;
    in.members = 5;
    in.totalObservations = 200;
    in.parameters = r.at("NUMPAR");
    for (int i = 1; i <= 5; ++i) {
        in.names << kMembers[i - 1];
        in.sos.push_back(r.at("SOS" + std::to_string(i)));
    }
    in.names << "TOTALPOOL.ASC";
    in.sos.push_back(r.at("SOSB"));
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
}

}  // namespace

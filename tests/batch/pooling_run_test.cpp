// A pooling run of the five simulated members of make_pool.R through the
// engine server: the members with one group, the total with five, the
// F-test report after them, the switch files gone, the inputs unchanged.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <map>

#include "batch/batch_data.h"
#include "batch/pooling/pool_run.h"
#include "batch/pooling/pool_total.h"
#include "batch/run/asc_checks.h"
#include "common/forecast/frmProgress.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/pool_values.h"
#include "tests/batch/simulated_sets.h"

namespace {

using namespace pooling;

const QStringList kMembers{"MEMBER1.ASC", "MEMBER2.ASC", "MEMBER3.ASC", "MEMBER4.ASC", "MEMBER5.ASC"};

class PoolingRun : public vxtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath(QStringLiteral("zododedur")));
        write(QStringLiteral("ENGINE.USR"), vxtest::quickRules());
        write(QStringLiteral("ENGINE.GO"), vxtest::quickRules());
        QDir().mkpath(appPath(QStringLiteral("DATA")));
        QDir().mkpath(appPath(QStringLiteral("OUTPUT")));
        for (const QString& name : kMembers)
            QFile::copy(QString::fromStdString(vxtest::fixture("batch/pool/" + name.toStdString())), appPath(QStringLiteral("DATA/") + name));
        batchData().bCommandLine = true;
        batchData().sOutputPath = appPath(QStringLiteral("OUTPUT/"));
        settings.inputFolder = appPath(QStringLiteral("DATA/"));
        settings.outputFolder = batchData().sOutputPath;
        settings.projectStem = QStringLiteral("SIM");
        settings.wait.headless = true;
        settings.noGraphs = true;
        settings.choices.poolSeries = 2;
    }
    QMap<QString, QByteArray> inputs() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(settings.inputFolder).entryList(QDir::Files)) files[name] = read(QStringLiteral("DATA/") + name);
        return files;
    }
    aggregation::ParentChildRun settings;
};

TEST_F(PoolingRun, MembersThenTheTotalAndTheReportAfterThem) {
    const MemberCheck check = checkMembers(settings.inputFolder, kMembers);
    QString why;
    ASSERT_TRUE(writeTotal(settings.inputFolder, kMembers, check.header, why)) << why.toStdString();
    ASSERT_TRUE(writePoolSwitch(appFolder() + QLatin1Char('/'), why));
    const auto before = inputs();
    write(QStringLiteral("NOTREND.ZMT"), "1\r\n");  // not there at program start: the run's end removes it
    const PoolRunResult result = runPooling(kMembers, settings);
    ASSERT_EQ(result.run.outcomes.size(), 6u);
    for (auto o : result.run.outcomes) EXPECT_EQ(o, aggregation::EngineRunOutcome::Succeeded);
    // The total ran last, with five groups.
    EXPECT_TRUE(read(QStringLiteral("ENGINE.USR")).contains("# OF GROUPS"));
    const QStringList report = batchrun::readAscLines(result.reportPath);
    ASSERT_EQ(report.size(), 5 + 33);
    EXPECT_EQ(report[5].left(16), QStringLiteral("     MEMBER1.ASC"));
    EXPECT_FALSE(QFile::exists(appPath(QStringLiteral("POOLPARAMS.RWF"))));
    EXPECT_FALSE(QFile::exists(appPath(QStringLiteral("POOL.ZMT"))));
    EXPECT_FALSE(QFile::exists(appPath(QStringLiteral("NOTREND.ZMT"))));
    EXPECT_EQ(inputs(), before);
    // The engine's residual sums of squares are R's least-squares ones, and so is the F.
    const auto r = vxtest::poolValues();
    const auto value = [&](const QString& label) {
        for (const QString& line : report)
            if (line.startsWith(label)) return line.mid(60).toDouble();
        return -1.0;
    };
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(value(QStringLiteral("     MEMBER%1.ASC").arg(i)), r.at("SOS" + std::to_string(i)), 1e-9 * r.at("SOS1"));
    EXPECT_NEAR(value(QStringLiteral("     TOTALPOOL.ASC(SOSB)")), r.at("SOSB"), 1e-9 * r.at("SOSB"));
    EXPECT_NEAR(value(QStringLiteral("f - Test(MS1/MS2)")), r.at("F"), 1e-9 * r.at("F"));
    // The pooled slope, the total's column of the input's row, recovers the simulated 0.8.
    ASSERT_EQ(result.coefficientsPath, appPath(QStringLiteral("OUTPUT/SIMPOOLCOEF.CSV")));
    const QStringList rows = QString::fromLatin1(read(QStringLiteral("OUTPUT/SIMPOOLCOEF.CSV"))).split(QLatin1Char('\n'));
    double slope = 0;
    for (const QString& row : rows)
        if (row.contains(QLatin1String("Omega (input)"))) slope = row.split(QLatin1Char(',')).value(6).trimmed().toDouble();
    EXPECT_NEAR(slope, 0.8, r.at("SLOPESE"));
    EXPECT_NEAR(slope, r.at("SLOPE"), 0.0005);  // as printed, three decimals
}

// In the window the members and the total each run under the progress
// window, which says that the run completed and closes by itself: a pooling
// of three files asks for nothing until its closing messages.
TEST_F(PoolingRun, EachFilesProgressWindowClosesByItselfWhenItsRunCompleted) {
    const QStringList members = kMembers.mid(0, 3);
    const MemberCheck check = checkMembers(settings.inputFolder, members);
    QString why;
    ASSERT_TRUE(writeTotal(settings.inputFolder, members, check.header, why)) << why.toStdString();
    settings.wait.headless = false;
    int completed = 0, offeredOK = 0, closedForIt = 0;
    QTimer watch;
    watch.setInterval(100);
    QElapsedTimer sinceCompleted;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* w = qobject_cast<frmProgress*>(QApplication::activeModalWidget());
        if (!w || !w->txtComplete->isVisible()) return;
        if (!w->property("seen").toBool()) {
            w->setProperty("seen", true);
            ++completed;
            sinceCompleted.start();
            if (w->btnOK->isVisible()) ++offeredOK;
            if (completed == 1) vxtest::grab(*w, "batch-progress-completed");
        }
        // A window that waits for a person is closed for it, and counted.
        if (sinceCompleted.elapsed() > 10000 && w->btnOK->isVisible()) {
            ++closedForIt;
            w->btnOK->click();
        }
    });
    watch.start();
    const PoolRunResult result = runPooling(members, settings);
    watch.stop();
    ASSERT_EQ(result.run.outcomes.size(), 4u);
    for (auto o : result.run.outcomes) EXPECT_EQ(o, aggregation::EngineRunOutcome::Succeeded);
    EXPECT_EQ(completed, 4) << "three members and the total";
    EXPECT_EQ(offeredOK, 0);
    EXPECT_EQ(closedForIt, 0);
}

}  // namespace

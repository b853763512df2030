// The run core of a parent-child run on the UK lung-disease deaths of R's
// datasets (tests/fixtures/batch/agg): the parent GROUPT.ASC and the
// children run through the engine server in turn, each with its result
// files, graphs, summary copies and report-tree branch, the tree's run-wide
// branches after the last; a refused file and a file whose server host is
// killed fail alone.
#include <QAction>
#include <QDirIterator>
#include <QTreeWidget>
#include <memory>

#include "batch/aggregation/parent_child_run.h"
#include "batch/batch_data.h"
#include "batch/run/asc_checks.h"
#include "common/problemset/value_messages.h"
#include "platform/forms/runtime_error.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/engine_host.h"
#include "tests/batch/simulated_sets.h"

namespace {

using namespace aggregation;

class ParentChildRunTest : public vxtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath(QStringLiteral("zododedur")));
        write(QStringLiteral("ENGINE.GO"), vxtest::quickRules());
        QDir().mkpath(appPath(QStringLiteral("DATA")));
        QDir().mkpath(appPath(QStringLiteral("OUTPUT")));
        for (const char* name : {"MDEATHS.ASC", "FDEATHS.ASC", "LDEATHS.ASC"})
            QFile::copy(QString::fromStdString(vxtest::fixture(std::string("batch/agg/") + name)), appPath(QStringLiteral("DATA/") + name));
        QFile::copy(appPath(QStringLiteral("DATA/LDEATHS.ASC")), appPath(QStringLiteral("DATA/GROUPT.ASC")));
        batchData().bCommandLine = true;
        batchData().sOutputPath = appPath(QStringLiteral("OUTPUT/"));
        settings.inputFolder = appPath(QStringLiteral("DATA/"));
        settings.outputFolder = batchData().sOutputPath;
        settings.projectStem = QStringLiteral("DEATHS");
        treeWidget = std::make_unique<QTreeWidget>();
        settings.tree = treeWidget.get();
        settings.wait.headless = true;
    }
    QStringList lines(const QString& name) const { return batchrun::readAscLines(appPath(name)); }
    void variant(const QString& name, int n, const QString& text) const {
        QStringList l = lines(QStringLiteral("DATA/MDEATHS.ASC"));
        l[n - 1] = text;
        write(QStringLiteral("DATA/") + name, (l.join("\r\n") + "\r\n").toLatin1());
    }
    QStringList topLevel() const {
        QStringList texts;
        for (int i = 0; i < treeWidget->topLevelItemCount(); ++i) texts << treeWidget->topLevelItem(i)->text(0);
        return texts;
    }
    QString errors() const { return QString::fromLatin1(read(QStringLiteral("Process Errors.Err"))); }
    std::unique_ptr<QTreeWidget> treeWidget;
    ParentChildRun settings;
};

TEST_F(ParentChildRunTest, TheChecksCountLinesAndRefuseWithTheirRecords) {
    // The fixture: 11 header lines, 1 name, 1 type, 72 values.
    EXPECT_EQ(countAscLines(appPath(QStringLiteral("DATA/MDEATHS.ASC"))), 85);
    EXPECT_EQ(countAscLines(appPath(QStringLiteral("DATA/NONE.ASC"))), 0);
    write(QStringLiteral("DATA/TEXT.ASC"), "1\r\n2\r\nabc\r\n");
    EXPECT_EQ(countAscLines(appPath(QStringLiteral("DATA/TEXT.ASC"))), 2);
    EXPECT_EQ(seriesBaseName(QStringLiteral("GROUPT.ASC")), QStringLiteral("GROUPT"));
    EXPECT_EQ(seriesBaseName(QStringLiteral("a.Asc")), QStringLiteral("a"));
    EXPECT_EQ(seriesBaseName(QStringLiteral("NOEXT")), QStringLiteral("NOEXT"));

    batchrun::EngineInputs in;
    QString base, status;
    const QString path = appPath(QStringLiteral("DATA/MDEATHS.ASC"));
    RunChoices choices;
    ASSERT_TRUE(loadAndCheckAscFile(QStringLiteral("MDEATHS.ASC"), path, countAscLines(path), RunKind::Aggregation, choices, in, base, &status));
    EXPECT_EQ(base, QStringLiteral("MDEATHS"));
    EXPECT_EQ(status, QStringLiteral("AGGREGATION - Processing MDEATHS.ASC - Reconcile Bottom to Top"));
    EXPECT_EQ(in.prop(2), 12);
    EXPECT_EQ(in.prop(5), 72);
    EXPECT_EQ(in.hist[0], 2134.0);  // mdeaths, January 1974
    choices.mixedFrequency = 1;
    choices.bottomUp = 0;
    loadAndCheckAscFile(QStringLiteral("MDEATHS.ASC"), path, 85, RunKind::Aggregation, choices, in, base, &status);
    EXPECT_EQ(status, QStringLiteral("AGGREGATION - MIXED FREQUENCY - Processing MDEATHS.ASC - Reconcile Top to Bottom"));

    QFile::remove(appPath(QStringLiteral("Process Errors.Err")));
    EXPECT_FALSE(loadAndCheckAscFile(QStringLiteral("NONE.ASC"), appPath(QStringLiteral("DATA/NONE.ASC")), 0, RunKind::Aggregation, {}, in, base));
    EXPECT_FALSE(loadAndCheckAscFile(QStringLiteral("MDEATHS.ASC"), path, 84, RunKind::Aggregation, {}, in, base));
    variant(QStringLiteral("SEAS.ASC"), 5, QStringLiteral("201"));
    const QString seas = appPath(QStringLiteral("DATA/SEAS.ASC"));
    EXPECT_FALSE(loadAndCheckAscFile(QStringLiteral("SEAS.ASC"), seas, countAscLines(seas), RunKind::Aggregation, {}, in, base));
    EXPECT_EQ(errors(), QStringLiteral(
        "NONE.ASC\r\nThe asc file is empty.\r\n"
        "MDEATHS.ASC\r\nThe total size of your .asc file does not agree with the anticipated size based on the individual DataProp()s "
        "and the fixed number of objectives and dataproperties. You must determine if the problem lies in the values supplied or the "
        "DataProp()s; and correct your .asc file accordingly. Please see \"Create Your Own ASC File\" in the user's guide for detailed "
        "instructions.\r\n\r\n"
        "SEAS.ASC\r\nYour .asc file indicates that the Seasonality used in the problem set is outside the range for this property, 1 to "
        "200.  Please ascertain the actual Seasonality and correct DataProp(2) in your .asc file.\r\n\r\n"));

    // A name with a blank runs under its cleaned name, with one record.
    QFile::remove(appPath(QStringLiteral("Process Errors.Err")));
    variant(QStringLiteral("NAME.ASC"), 12, QStringLiteral("M DEATHS"));
    const QString named = appPath(QStringLiteral("DATA/NAME.ASC"));
    ASSERT_TRUE(loadAndCheckAscFile(QStringLiteral("NAME.ASC"), named, countAscLines(named), RunKind::Aggregation, {}, in, base));
    EXPECT_EQ(in.names[0], "M_DEATHS");
    EXPECT_TRUE(errors().startsWith(QStringLiteral("NAME.ASC\r\nThe series name, M DEATHS, is not in the correct format.")));
}

// The pooling's size test counts series only: a member cut short ends the
// whole run with the run-time error of a read past its end, and a value
// that is no number runs as 0 with its notice, in both kinds of run.
TEST_F(ParentChildRunTest, AMemberCutShortEndsThePoolingAndTextValuesAreTold) {
    batchrun::EngineInputs in;
    QString base;
    RunChoices choices;
    choices.poolSeries = 1;
    QStringList cut = lines(QStringLiteral("DATA/MDEATHS.ASC"));
    cut.erase(cut.begin() + 55, cut.end());
    write(QStringLiteral("DATA/CUT.ASC"), (cut.join("\r\n") + "\r\n").toLatin1());
    const QString cutPath = appPath(QStringLiteral("DATA/CUT.ASC"));
    try {
        loadAndCheckAscFile(QStringLiteral("CUT.ASC"), cutPath, countAscLines(cutPath), RunKind::Pooling, choices, in, base);
        FAIL() << "read past the end";
    } catch (const forms::RuntimeError& error) {
        EXPECT_EQ(error.number(), forms::ERR_INPUT_PAST_END);
    }

    variant(QStringLiteral("TEXT.ASC"), 20, QStringLiteral("abc"));
    const QString textPath = appPath(QStringLiteral("DATA/TEXT.ASC"));
    for (RunKind kind : {RunKind::Pooling, RunKind::Aggregation}) {
        QFile::remove(appPath(QStringLiteral("Process Errors.Err")));
        ASSERT_TRUE(loadAndCheckAscFile(QStringLiteral("TEXT.ASC"), textPath, countAscLines(textPath), kind, choices, in, base));
        EXPECT_EQ(in.hist[6], 0.0);
        EXPECT_EQ(errors(), QStringLiteral("TEXT.ASC\r\n") + nonNumericValueMessage(ValueSection::Historical, 20) + QStringLiteral("\r\n\r\n"));
    }
}

TEST_F(ParentChildRunTest, ParentAndChildrenRunWithTheirFilesAndTree) {
    settings.chosenCount = 2;
    QFile::remove(appPath(QStringLiteral("Process Errors.Err")));
    write(QStringLiteral("DATA/BAD.ASC"), "abc\r\n");  // its only line no number: it counts 0
    QStringList shown;
    settings.showStatus = [&](const QString& caption) { shown << caption; };
    QAction previousReports(QStringLiteral("Previous Reports"));
    settings.previousReports = &previousReports;
    vxmain().bTrace = true;
    const ParentChildResult r = runProblemSets({QStringLiteral("GROUPT.ASC"), QStringLiteral("MDEATHS.ASC"), QStringLiteral("BAD.ASC"),
                                                QStringLiteral("FDEATHS.ASC")},
                                               settings);
    vxmain().bTrace = false;
    vxmain().releaseLog();
    // The status line follows the run; Previous Reports goes once a set ran cleanly.
    EXPECT_EQ(shown, r.statuses);
    EXPECT_EQ(shown.count(QStringLiteral("Preparing Reports & Graphs .")), 3);
    EXPECT_FALSE(previousReports.isEnabled());
    EXPECT_FALSE(previousReports.isVisible());
    // Each engine run's steps in the trace log, in order.
    QString log;
    // (? escaped where "??-" would read as a trigraph)
    for (QDirIterator days(appPath(QString()), {QStringLiteral("???\?-?\?-?\?.txt")}); days.hasNext();)
        log += QString::fromLatin1(read(QFileInfo(days.next()).fileName()));
    const QString module = QStringLiteral("Module: frmAggSelect Sub:RunParentChild");
    qsizetype at = 0;
    for (int run = 0; run < 3; ++run)
        for (const char* step : {" set up .asc file for input ", " determine size of asc is correct ", " Params and data ", " Reset MyEngine", " add params and data to frmMain.MyEngine ", " Execute the engine ",
                                 " copy returned Params and data ", " handle error if any ", " Preparing Reports & Graphs "}) {
            at = log.indexOf(module + QLatin1String(step), at);
            ASSERT_GE(at, 0) << run << step;
            ++at;
        }
    EXPECT_LT(log.indexOf(module + QStringLiteral(" Reset MyEngine"), at), 0) << "the refused file reaches no engine";
    EXPECT_EQ(log.count(module + QStringLiteral(" Cilinecounter = 0")), 1) << "BAD.ASC counts no line";
    ASSERT_EQ(r.outcomes.size(), 4u);
    EXPECT_EQ(r.outcomes[0], EngineRunOutcome::Succeeded);
    EXPECT_EQ(r.outcomes[1], EngineRunOutcome::Succeeded);
    EXPECT_EQ(r.outcomes[2], EngineRunOutcome::Refused);
    EXPECT_EQ(r.outcomes[3], EngineRunOutcome::Succeeded);
    EXPECT_TRUE(r.runSucceeded);
    EXPECT_EQ(errors(), QStringLiteral("BAD.ASC\r\nThe asc file is empty.\r\n"));
    for (const char* stem : {"GROUPT", "MDEATHS", "FDEATHS"})
        for (const char* suffix : {".htm", "EQUATION.TXT", ".PRO", "act.jpg", "fore.jpg"})
            EXPECT_TRUE(exists(QStringLiteral("OUTPUT/") + QLatin1String(stem) + QLatin1String(suffix))) << stem << suffix;
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/BAD.htm")));
    const QStringList top = topLevel();
    ASSERT_GE(top.size(), 5);
    EXPECT_EQ(top.mid(0, 3), (QStringList{QStringLiteral("GROUPT.ASC"), QStringLiteral("MDEATHS.ASC"), QStringLiteral("FDEATHS.ASC")}));
    EXPECT_EQ(top[3], QStringLiteral("All Reports By Type"));
    EXPECT_EQ(treeWidget->topLevelItem(0)->child(0)->text(0), QStringLiteral("Reports"));
    // The summary copies are named after the project.
    QDirIterator it(appPath(QStringLiteral("OUTPUT")), {QStringLiteral("DEATHS*")});
    QStringList summaries;
    while (it.hasNext()) summaries << QFileInfo(it.next()).fileName();
    EXPECT_FALSE(summaries.isEmpty());
    EXPECT_TRUE(top.contains(QStringLiteral("Summary Reports"))) << summaries.join(' ').toStdString();
}

TEST_F(ParentChildRunTest, AKilledServerHostFailsOnlyItsFile) {
    settings.chosenCount = 2;
    // Once the first file's results are back, the next host (the second file's) is killed.
    bool armed = false;
    settings.showStatus = [&](const QString& caption) {
        if (armed || caption != QLatin1String("Preparing Reports & Graphs .")) return;
        vxtest::nextEngineHostIsKilled(appPath(QStringLiteral("zododedur")));
        armed = true;
    };
    const ParentChildResult r = runProblemSets({QStringLiteral("GROUPT.ASC"), QStringLiteral("MDEATHS.ASC"), QStringLiteral("FDEATHS.ASC")},
                                               settings);
    ASSERT_TRUE(armed);
    ASSERT_EQ(r.outcomes.size(), 3u);
    EXPECT_EQ(r.outcomes[0], EngineRunOutcome::Succeeded);
    EXPECT_EQ(r.outcomes[1], EngineRunOutcome::Failed);
    EXPECT_EQ(r.outcomes[2], EngineRunOutcome::Succeeded);
    EXPECT_TRUE(QString::fromLatin1(read(QStringLiteral("OUTPUT/MDEATHSerr.html")))
                    .contains(QStringLiteral("The engine server stopped before it returned the results")));
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/MDEATHS.htm")));
    EXPECT_TRUE(exists(QStringLiteral("OUTPUT/FDEATHS.htm")));
    EXPECT_FALSE(topLevel().contains(QStringLiteral("MDEATHS.ASC")));
}

}  // namespace

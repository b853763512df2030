// Whole aggregation runs through the engine server: the lung-deaths
// hierarchy of tests/fixtures/batch/agg reconciled both ways against the
// engine's own per-series forecast tables, a child that fails, and a cancel
// in the middle of the fifty simulated children of tests/fixtures/batch/agg50;
// every chosen child's file is as it was afterwards.
#include <QAbstractItemModel>
#include <QLabel>
#include <QTreeWidget>
#include <cmath>
#include <memory>

#include "batch/aggregation/agg_run.h"
#include "batch/aggregation/parent_build.h"
#include "batch/aggregation/reconcile.h"
#include "batch/batch_data.h"
#include "batch/main/frmMain.h"
#include "batch/run/asc_checks.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/engine_host.h"
#include "tests/batch/simulated_sets.h"

namespace {

using namespace aggregation;

// SetUp prepares a run without a user, hierarchy() puts the children and their parent in DATA, and
// each test then calls runAggregation(setup) and looks at OUTPUT. The callbacks in `setup` are the
// places where a test steps into the run.
class AggregationRunTest : public vxtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        // The engine is linked into the test's own application folder, not copied, so the run
        // finds it beside its other files.
        QFile::link(QStringLiteral(VX_APP_DIR "/zododedur"), appPath(QStringLiteral("zododedur")));
        write(QStringLiteral("ENGINE.GO"), vxtest::quickRules());
        QDir().mkpath(appPath(QStringLiteral("OUTPUT")));
        batchData().bCommandLine = true;
        // Set before `run.outputFolder` below, which takes its value from here. Both must name the
        // same folder.
        batchData().sOutputPath = appPath(QStringLiteral("OUTPUT/"));
        treeWidget = std::make_unique<QTreeWidget>();
        setup.appFolder = appFolder() + QLatin1Char('/');
        // Must agree with the "12" handed to writeParent and with the 12 periods that table()
        // reads.
        setup.forecasts = 12;
        ParentChildRun& run = setup.run;
        run.inputFolder = appPath(QStringLiteral("DATA/"));
        run.outputFolder = batchData().sOutputPath;
        run.projectStem = QStringLiteral("DEATHS");
        // A plain pointer; the fixture keeps the widget. treeWidget is declared before `setup`, so
        // it is destroyed after it.
        run.tree = treeWidget.get();
        run.wait.headless = true;
        // Images are switched off for all tests but the one that makes an image fail, which sets
        // this back to false.
        run.noGraphs = true;
    }
    // The children copied into the input folder, checked, and their parent built.
    void hierarchy(const std::string& folder, const QStringList& children, bool bottomUp) {
        // An ASSERT in this helper ends the helper only, not the test that called it, so the test
        // goes on after a failure here.
        for (const QString& name : children) {
            const QString to = appPath(QStringLiteral("DATA/") + name);
            QDir().mkpath(QFileInfo(to).path());
            // QFile::copy refuses to overwrite. A test that calls hierarchy() twice must first
            // remove the children from DATA.
            ASSERT_TRUE(QFile::copy(QString::fromStdString(vxtest::fixture(folder + "/" + name.toStdString())), to));
            // The bytes as they are before the run, the measure for expectChildrenAsTheyWere().
            originals[name] = read(QStringLiteral("DATA/") + name);
        }
        setup.chosen = children;
        // The parent is built from what this check and the next step return: the header shared by
        // the children, with its number of observations, and the sums of their values.
        const ChildCheck check = checkChildren(setup.run.inputFolder, children);
        ASSERT_TRUE(check.passed) << check.message.toStdString();
        setup.header = check.header;
        AggValues values;
        QString why;
        ASSERT_TRUE(readChildValues(setup.run.inputFolder, children, check.header.nob.toInt(), values, why));
        ASSERT_TRUE(writeParent(setup.run.inputFolder, check.header, QStringLiteral("12"), {}, values.parent, false, why)) << why.toStdString();
        // The direction is held twice, as these two opposite ticks and as `choices.bottomUp`
        // below. The three must agree.
        setup.params.setChecked(QStringLiteral("chkPtoC"), bottomUp);
        setup.params.setChecked(QStringLiteral("chCtoP"), !bottomUp);
        // Mixed frequency is answered No, so no run in these tests may write the within-period
        // table.
        setup.params.setChecked(QStringLiteral("chkTempNo"), true);
        setup.run.choices.bottomUp = bottomUp ? 1 : 0;
        // From here on the parameter file lies in the application folder; the run must have
        // removed it by its end.
        ASSERT_TRUE(writeParams(setup.appFolder, setup.params, why));
    }
    std::vector<PeriodValues> table(const QString& stem) const {
        QStringList l = QString::fromLatin1(read(QStringLiteral("OUTPUT/") + stem + QStringLiteral(".PRO"))).split(QStringLiteral("\r\n"));
        std::vector<PeriodValues> values;
        for (qsizetype i = 1; i < l.size() && i <= 12; ++i) values.push_back(periodValues(l[i]));
        return values;
    }
    // Called at the end of each run, finished, failed or cancelled: the children are byte for byte
    // as before, no backup is left over and the parameter file is gone.
    void expectChildrenAsTheyWere() const {
        for (auto it = originals.begin(); it != originals.end(); ++it)
            EXPECT_EQ(read(QStringLiteral("DATA/") + it.key()), it.value()) << it.key().toStdString();
        EXPECT_TRUE(QDir(appPath(QStringLiteral("AGGBACKUP"))).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(exists(QStringLiteral("AGGPARAMS.RWF")));
    }
    std::unique_ptr<QTreeWidget> treeWidget;
    AggRunSetup setup;
    QMap<QString, QByteArray> originals;
};

// The order counts: MDEATHS is the first child, the one whose rules are asked for and whose engine
// run is made to fail below.
const QStringList kDeaths{QStringLiteral("MDEATHS.ASC"), QStringLiteral("FDEATHS.ASC")};

TEST_F(AggregationRunTest, BottomUpParentIsTheSumOfTheChildrenLeadByLead) {
    hierarchy("batch/agg", kDeaths, true);
    // An earlier run's report, and the trend switch the rules wizard left.
    write(QStringLiteral("OUTPUT/OTHERVERBAL.TXT"), "an earlier run");
    // The switch file exists although bNoTrend is false, so the run has to remove it to restore
    // the state at the program's start.
    write(QStringLiteral("NOTREND.ZMT"), "1\r\n");
    batchData().bNoTrend = false;
    // The main window's status line as the run words it, seen at the reconciliation.
    frmMain w(BatchCommandLine{});
    w.show();
    // The callback keeps a reference to the local window while `setup` belongs to the fixture, so
    // no run may be started once `w` is gone.
    setup.run.showStatus = [&w](const QString& caption) {
        w.lblStatus->setText(caption);
        w.lblStatus->show();
        // The picture is taken in the middle of the run, at the moment the reconciliation sets its
        // caption.
        if (caption.contains(QLatin1String("(BOTTOM UP)"))) vxtest::grab(w, "batch-aggregation-bottom-up-status");
    };
    const AggRunResult r = runAggregation(setup);
    ASSERT_EQ(r.end, AggRunResult::End::Finished) << r.message.toStdString() << read(QStringLiteral("Process Errors.Err")).toStdString();
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/OTHERVERBAL.TXT"))) << "the output folder is emptied before the parent runs";
    EXPECT_TRUE(exists(QStringLiteral("OUTPUT/GROUPT.PRO")));
    EXPECT_FALSE(exists(QStringLiteral("NOTREND.ZMT"))) << "the switch is as it was when the program started";
    EXPECT_TRUE(r.bottomUp);
    // Only the last two captions are compared; how many come before them is left open. The check
    // keeps the start position of mid() from being negative.
    ASSERT_GE(r.statuses.size(), 2);
    EXPECT_EQ(r.statuses.mid(r.statuses.size() - 2),
              (QStringList{"AGGREGATION - Children Are The Boss - Reconcile Bottom to Top",
                           "Reconciling Parent to Children Forecasts(BOTTOM UP)"}));
    EXPECT_EQ(w.lblStatus->text(), "Reconciling Parent to Children Forecasts(BOTTOM UP)");
    const auto m = table(QStringLiteral("MDEATHS")), f = table(QStringLiteral("FDEATHS")), p = table(QStringLiteral("GROUPT"));
    ASSERT_EQ(m.size(), 12u);
    ASSERT_EQ(f.size(), 12u);
    ASSERT_EQ(p.size(), 12u);
    // The sums are written with ten decimals and so can be off by 5e-11, well within the 1e-9
    // allowed.
    for (size_t t = 0; t < 12; ++t) {
        EXPECT_NEAR(p[t].forecast, m[t].forecast + f[t].forecast, 1e-9) << "lead " << t + 1;
        EXPECT_NEAR(p[t].lower, m[t].lower + f[t].lower, 1e-9) << "lead " << t + 1;
        EXPECT_NEAR(p[t].upper, m[t].upper + f[t].upper, 1e-9) << "lead " << t + 1;
        // A field that cannot be read counts as 0, and 0 = 0 + 0 would pass the sums above. A
        // forecast above 0 shows that real values were compared.
        EXPECT_GT(m[t].forecast, 0.0);
    }
    EXPECT_TRUE(exists(QStringLiteral("OUTPUT/CONDEATHS.PRO")));
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/RECDEATHS.CSV"))) << "mixed frequency answered No";
    expectChildrenAsTheyWere();
}

// Top-down overwrites the children's tables, so the figures to share by are no longer there after
// the run. They are taken from a plain run first, and the expected values are worked out from
// them.
TEST_F(AggregationRunTest, TopDownChildrenShareTheParentInTheirFirstPeriodProportions) {
    hierarchy("batch/agg", kDeaths, false);
    // The engine's own tables of the three series, from a plain run of them.
    const ParentChildResult plain =
        runProblemSets({QStringLiteral("GROUPT.ASC"), QStringLiteral("MDEATHS.ASC"), QStringLiteral("FDEATHS.ASC")}, setup.run);
    ASSERT_EQ(plain.outcomes.size(), 3u);
    const auto m = table(QStringLiteral("MDEATHS")), f = table(QStringLiteral("FDEATHS")), p = table(QStringLiteral("GROUPT"));
    ASSERT_EQ(p.size(), 12u);
    // The plain run's tables are deleted, so that those read later can only come from the
    // aggregation.
    for (const char* stem : {"MDEATHS", "FDEATHS", "GROUPT"}) QFile::remove(appPath(QStringLiteral("OUTPUT/") + stem + ".PRO"));

    const AggRunResult r = runAggregation(setup);
    ASSERT_EQ(r.end, AggRunResult::End::Finished) << r.message.toStdString() << read(QStringLiteral("Process Errors.Err")).toStdString();
    EXPECT_FALSE(r.bottomUp);
    ASSERT_GE(r.statuses.size(), 2);
    EXPECT_EQ(r.statuses.mid(r.statuses.size() - 2),
              (QStringList{"AGGREGATION - The Parent Is The Boss - Reconcile Top to Bottom",
                           "AGGREGATION - Reconciling Children to Parent Forecasts(TOP DOWN"}));
    const auto am = table(QStringLiteral("MDEATHS")), af = table(QStringLiteral("FDEATHS")), ap = table(QStringLiteral("GROUPT"));
    ASSERT_EQ(am.size(), 12u);
    ASSERT_EQ(af.size(), 12u);
    // The shares come from the first period alone and hold for all twelve leads.
    const double total = m[0].forecast + f[0].forecast;
    for (size_t t = 0; t < 12; ++t) {
        EXPECT_NEAR(ap[t].forecast, p[t].forecast, 1e-9) << "the parent stands, lead " << t + 1;
        // The added 0.000005 is 500 times the tolerance, so a run that left it out would fail
        // here.
        EXPECT_NEAR(am[t].forecast, p[t].forecast * m[0].forecast / total + 0.000005, 1e-8) << "lead " << t + 1;
        EXPECT_NEAR(af[t].forecast, p[t].forecast * f[0].forecast / total + 0.000005, 1e-8) << "lead " << t + 1;
        // Both children carry the addition, so together they lie 0.00001 above the parent.
        EXPECT_NEAR(am[t].forecast + af[t].forecast, p[t].forecast + 0.00001, 1e-8) << "lead " << t + 1;
    }
    expectChildrenAsTheyWere();
}

// The rules are asked for the parent before its run and for the first child,
// as rewritten, before the replacement question; a cancel at either ends the
// aggregation with nothing more run and every child as it was.
TEST_F(AggregationRunTest, TheRulesAreAskedBeforeEachRunAndACancelThereLeavesTheChildren) {
    struct Case {
        const char* name;
        int cancelAt;  // 1: the parent's rules, 2: the children's
        bool parentRan;
    } const cases[] = {{"cancel at the parent's rules", 1, false}, {"cancel at the children's rules", 2, true}};
    for (const Case& c : cases) {
        // hierarchy() copies the children again in each round, and the copy fails where a file
        // already stands.
        for (const QString& name : kDeaths) QFile::remove(appPath(QStringLiteral("DATA/") + name));
        hierarchy("batch/agg", kDeaths, true);
        // hierarchy() has already written the parameter file, so this tick is made in
        // `setup.params` only. With it, the parent becomes an input of each child.
        setup.params.setChecked(QStringLiteral("chkCausalYes"), true);
        // Deleted so that the file shows, after the run, whether the parent was run in this round.
        QFile::remove(appPath(QStringLiteral("OUTPUT/GROUPT.PRO")));
        QStringList asked;
        QString firstChildSeries;
        bool replacementsAsked = false;
        // The callbacks refer to variables of this round, so they must be set again in each one,
        // as they are here.
        setup.selectRules = [&](const QString& problemSet, bool parent) {
            asked << QFileInfo(problemSet).fileName() + (parent ? QStringLiteral(" parent") : QStringLiteral(" child"));
            // Read during the call, because the child is put back before the run returns. The
            // fourth line is the number of series; value() gives an empty text if the file is
            // shorter.
            if (!parent) firstChildSeries = batchrun::readAscLines(problemSet).value(3).trimmed();
            // The call is recorded before it is counted. With cancelAt 2 the first call gives 1 !=
            // 2, true, and the parent runs; the second gives 2 != 2, false, and the run is
            // cancelled.
            return static_cast<int>(asked.size()) != c.cancelAt;
        };
        setup.chooseReplacements = [&] {
            replacementsAsked = true;
            return QStringList{};
        };
        const AggRunResult r = runAggregation(setup);
        EXPECT_EQ(r.end, AggRunResult::End::Cancelled) << c.name;
        const QStringList expected = c.cancelAt == 1 ? QStringList{"GROUPT.ASC parent"} : QStringList{"GROUPT.ASC parent", "MDEATHS.ASC child"};
        EXPECT_EQ(asked, expected) << c.name;
        if (c.cancelAt == 2) {
            // Two series, the parent and the child, so the file had been rewritten before the
            // rules were asked for.
            EXPECT_EQ(firstChildSeries, QStringLiteral("2")) << "the child with the parent as its input";
        }
        // The replacement question comes after the children's rules, so a cancel at either
        // question must leave it unasked.
        EXPECT_FALSE(replacementsAsked) << c.name;
        EXPECT_EQ(exists(QStringLiteral("OUTPUT/GROUPT.PRO")), c.parentRan) << c.name;
        EXPECT_FALSE(exists(QStringLiteral("OUTPUT/MDEATHS.PRO"))) << c.name;
        EXPECT_FALSE(exists(QStringLiteral("OUTPUT/CONDEATHS.PRO"))) << c.name;
        expectChildrenAsTheyWere();
    }
}

TEST_F(AggregationRunTest, AFailingChildIsNamedTheOthersStandAndNoChildIsLeftChanged) {
    hierarchy("batch/agg", kDeaths, true);
    // The second child's a-priori replacement has a seasonality the checks refuse.
    QStringList bad = QString::fromLatin1(originals[QStringLiteral("FDEATHS.ASC")]).split(QStringLiteral("\r\n"));
    // The fifth line is the seasonality. The rest of the file stays as FDEATHS.ASC has it, so this
    // one value is the only reason for a refusal.
    bad[4] = QStringLiteral("300");
    write(QStringLiteral("DATA/BADF.ASC"), bad.join(QStringLiteral("\r\n")).toLatin1());
    // The list goes by the children's order: the empty first entry leaves MDEATHS.ASC in place,
    // the second puts BADF.ASC where FDEATHS.ASC stood.
    setup.chooseReplacements = [] { return QStringList{QString(), QStringLiteral("BADF.ASC")}; };
    const AggRunResult r = runAggregation(setup);
    ASSERT_EQ(r.end, AggRunResult::End::Failed);
    // The message names the file that was run, the replacement, and not the child it stands for.
    EXPECT_EQ(r.message, QStringLiteral("These children could not be forecast, so the forecasts were not reconciled:\r\n"
                                        "BADF.ASC: its problem set was refused by the checks (see Process Errors.Err)."));
    EXPECT_TRUE(QString::fromLatin1(read(QStringLiteral("Process Errors.Err"))).contains(QStringLiteral("Seasonality")));
    // One failed child stops the reconciliation but not the forecasts of the others, whose tables
    // are kept.
    EXPECT_EQ(table(QStringLiteral("MDEATHS")).size(), 12u) << "the other child's results stand";
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/CONDEATHS.PRO")));
    expectChildrenAsTheyWere();
}

TEST_F(AggregationRunTest, AReplacementTakesTheParentAsItsInputAndIsPutBack) {
    hierarchy("batch/agg", kDeaths, true);
    setup.params.setChecked(QStringLiteral("chkCausalYes"), true);
    const QByteArray apriori = originals[QStringLiteral("FDEATHS.ASC")];
    // The replacement has the same content as the child, which gives known values to compare the
    // rewritten file with.
    write(QStringLiteral("DATA/FAPRIORI.ASC"), apriori);
    // The blanks around the name must be trimmed, or no such file would be found.
    setup.chooseReplacements = [] { return QStringList{QString(), QStringLiteral(" FAPRIORI.ASC ")}; };
    const AggRunResult r = runAggregation(setup);
    ASSERT_EQ(r.end, AggRunResult::End::Finished) << r.message.toStdString() << read(QStringLiteral("Process Errors.Err")).toStdString();
    // The copy kept for review: "GROUPT" (data type 1) ahead of the child,
    // the parent's history (R's ldeaths) ahead of the child's own values.
    const QStringList kept = QString::fromLatin1(read(QStringLiteral("DATA/MODIFIEDASC/FAPRIORI.ASC"))).split(QStringLiteral("\r\n"));
    const QStringList own = QString::fromLatin1(apriori).split(QStringLiteral("\r\n"));
    const QStringList ldeaths = QString::fromLatin1(read(QStringLiteral("DATA/GROUPT.ASC"))).split(QStringLiteral("\r\n"));
    // Eleven header lines, two names and two data types make 15, followed by 72 values for each
    // series. The check keeps the indexes below within the list.
    ASSERT_GT(kept.size(), 15 + 2 * 72);
    EXPECT_EQ(kept[3].trimmed(), QStringLiteral("2"));
    EXPECT_EQ(kept.mid(11, 4), (QStringList{QStringLiteral("GROUPT"), QStringLiteral("FDEATHS"), QStringLiteral(" 1 "), QStringLiteral("0")}));
    for (int k = 0; k < 72; ++k) {
        // GROUPT.ASC has a single series, so its values start at 13, after eleven header lines,
        // one name and one data type. Both sides are trimmed because the blanks around a number
        // may differ.
        EXPECT_EQ(kept[15 + k].trimmed(), ldeaths[13 + k].trimmed()) << k;
        // The child's own values follow the parent's 72 and are carried over unchanged, so they
        // are compared without trimming.
        EXPECT_EQ(kept[15 + 72 + k], own[13 + k]) << k;
    }
    // The parent appears in the child's equation, so it was used in the model and not only added
    // to the file.
    EXPECT_TRUE(QString::fromLatin1(read(QStringLiteral("OUTPUT/FAPRIORIEQUATION.TXT"))).contains(QStringLiteral("GROUPT")));
    // The replacement is not among the chosen children, so expectChildrenAsTheyWere() does not
    // cover it and it is checked here.
    EXPECT_EQ(read(QStringLiteral("DATA/FAPRIORI.ASC")), apriori);
    expectChildrenAsTheyWere();
}

TEST_F(AggregationRunTest, AChildWhoseEngineRunFailsIsNamedAndNothingIsReconciled) {
    hierarchy("batch/agg", kDeaths, false);
    // The host started after the parent's reports are placed, the first child's, is killed.
    setup.parentDone = [this] { vxtest::nextEngineHostIsKilled(appPath(QStringLiteral("zododedur"))); };
    // The parent has finished by the time its callback arms the kill, so the failure falls on the
    // first child and the second child still runs.
    const AggRunResult r = runAggregation(setup);
    ASSERT_EQ(r.end, AggRunResult::End::Failed);
    EXPECT_EQ(r.message, QStringLiteral("These children could not be forecast, so the forecasts were not reconciled:\r\n"
                                        "MDEATHS.ASC: its engine run failed (see MDEATHSerr.html)."));
    EXPECT_TRUE(exists(QStringLiteral("OUTPUT/MDEATHSerr.html")));
    // The count shows that the second child's own run was completed although the first one's
    // failed.
    EXPECT_EQ(table(QStringLiteral("FDEATHS")).size(), 12u) << "the other child's results stand, not shared top-down";
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/CONDEATHS.PRO")));
    expectChildrenAsTheyWere();
}

// A child whose graph image cannot be written (its name links into a folder
// that is not there) has not finished, as a file of a project has not: it is
// named, the error list says why, and nothing is reconciled.
TEST_F(AggregationRunTest, AChildWhoseImageCannotBeWrittenIsNamedAndNothingIsReconciled) {
    hierarchy("batch/agg", kDeaths, false);
    // Images must be on here, since the failure to be tested is that of writing one.
    setup.run.noGraphs = false;
    // The whole error list is compared at the end, so it has to start empty.
    QFile::remove(appPath(QStringLiteral("Process Errors.Err")));
    // Made once the output folder was emptied for the run.
    setup.parentDone = [this] {
        // Writing to this name follows the link to a folder that does not exist, and so fails. An
        // ASSERT in a lambda ends only the lambda; the run would go on.
        ASSERT_TRUE(QFile::link(appPath(QStringLiteral("nowhere/MDEATHSfore.jpg")), appPath(QStringLiteral("OUTPUT/MDEATHSfore.jpg"))));
    };
    const AggRunResult r = runAggregation(setup);
    ASSERT_EQ(r.end, AggRunResult::End::Failed);
    EXPECT_EQ(r.message, QStringLiteral("These children could not be forecast, so the forecasts were not reconciled:\r\n"
                                        "MDEATHS.ASC: its graph images could not all be written (see Process Errors.Err)."));
    EXPECT_EQ(QString::fromLatin1(read(QStringLiteral("Process Errors.Err"))),
              QStringLiteral("MDEATHS.ASC\r\nThe graph images could not all be written; the trace log tells which.\r\n\r\n"));
    // Only the linked name fails. The same child's other image is still written.
    EXPECT_TRUE(exists(QStringLiteral("OUTPUT/MDEATHSact.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("OUTPUT/FDEATHSfore.jpg"))) << "the other child's images stand";
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/CONDEATHS.PRO")));
    expectChildrenAsTheyWere();
}

// S01.ASC to S50.ASC, the number padded to two digits, so the first three characters of each name
// are its stem.
QStringList fiftyChildren() {
    QStringList names;
    for (int k = 1; k <= 50; ++k) names << QStringLiteral("S%1.ASC").arg(k, 2, 10, QLatin1Char('0'));
    return names;
}

TEST_F(AggregationRunTest, CancelAmongFiftyChildrenLeavesEveryChildFileAsItWas) {
    hierarchy("batch/agg50", fiftyChildren(), true);
    // Cancel once the parent and five children have their branches.
    QObject::connect(treeWidget->model(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex& parent, int, int) {
        // An invalid parent index means a new branch at the top level, not an entry inside one.
        // Six such branches are the parent and five children.
        if (!parent.isValid() && treeWidget->topLevelItemCount() >= 6) batchData().bCancel = true;
    });
    const AggRunResult r = runAggregation(setup);
    EXPECT_EQ(r.end, AggRunResult::End::Cancelled) << r.message.toStdString();
    // The cancel takes effect between these two: S05 has its table and S07 must not be reached.
    // Whether S06 was still run is left open.
    EXPECT_TRUE(exists(QStringLiteral("OUTPUT/S05.PRO")));
    EXPECT_FALSE(exists(QStringLiteral("OUTPUT/S07.PRO")));
    expectChildrenAsTheyWere();
}

TEST_F(AggregationRunTest, FiftyChildrenRunUnattendedAndReconcile) {
    hierarchy("batch/agg50", fiftyChildren(), true);
    const AggRunResult r = runAggregation(setup);
    ASSERT_EQ(r.end, AggRunResult::End::Finished) << r.message.toStdString() << read(QStringLiteral("Process Errors.Err")).toStdString();
    const auto p = table(QStringLiteral("GROUPT"));
    ASSERT_EQ(p.size(), 12u);
    for (size_t t = 0; t < 12; ++t) {
        double sum = 0.0;
        // The stem is the first three characters, "S01" of "S01.ASC". table() returns a short list
        // if a file is missing, so this indexing relies on the Finished result checked above.
        for (const QString& name : fiftyChildren()) sum += table(name.left(3))[t].forecast;
        // Ten times the tolerance of the two-child test, because fifty values are added up here.
        EXPECT_NEAR(p[t].forecast, sum, 1e-8) << "lead " << t + 1;
    }
    expectChildrenAsTheyWere();
}

}  // namespace

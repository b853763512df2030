/*
 * Runs the engine once per pooling position and feeds the results to the F-test report. For each
 * position setGroupRules puts the group count into the rules, runProblemSets does the run, and the
 * residual sum is kept under that position. The total must come last, because its group count
 * covers all members and its statistics supply the parameter count. Report, tree nodes and switch
 * removal follow only when the loop ends without a cancel or an error.
 */
#include "batch/pooling/pool_run.h"

#include <QFile>

#include "batch/aggregation/run_switches.h"
#include "batch/pooling/ftest_report.h"
#include "batch/pooling/pool_total.h"
#include "batch/run/asc_checks.h"
#include "batch/run/run_driver.h"
#include "batch/run/run_tree.h"
#include "common/fields/numeric_text.h"
#include "common/foundation/rules_buffer.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"

namespace pooling {

namespace {

// Elements of the engine's statistics block: the residual sum of squares, the model's parameters.
constexpr std::size_t kResidualSumOfSquares = 8;
constexpr std::size_t kParameters = 10;

// A block shorter than expected, or empty, gives 0 instead of a read past its end.
double element(const std::vector<double>& statistics, std::size_t k) { return k < statistics.size() ? statistics[k] : 0.0; }

}  // namespace

bool writePoolSwitch(const QString& appFolder, QString& why) {
    QFile file(appFolder + QStringLiteral("POOLPARAMS.RWF"));
    // The file is opened without text translation, so the count of 3 bytes holds on every
    // platform.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("1\r\n") != 3 || !file.flush()) {
        why = file.errorString();
        return false;
    }
    return true;
}

// The count is changed in the shared buffer vxmain().buff_analyze, so the rules must be read
// before it is set and written before ENGINE.USR is copied. Any count below 1 becomes 1, which is
// how the members' 0 turns into one group.
void setGroupRules(int groups) {
    read_analyze_jcl(QStringLiteral("Present Rules"));
    SetRuleValue(vxmain().buff_analyze, QStringLiteral("# OF GROUPS"), wizard::rightJustified(groups < 1 ? 1 : groups));
    write_ANALYZE_jcl();
    read_analyze_jcl(QStringLiteral("Present Rules"));
    const QString go = forms::appFile(QStringLiteral("ENGINE.GO"));
    // QFile::copy does not overwrite, so an ENGINE.GO left in place would make the copy fail.
    QFile::remove(go);
    if (!QFile::copy(forms::appFile(QStringLiteral("ENGINE.USR")), go)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

PoolRunResult runPooling(const QStringList& chosen, aggregation::ParentChildRun run) {
    PoolRunResult out;
    // `run` is a copy, so the caller's kind and chosenCount stay as they were.
    run.kind = aggregation::RunKind::Pooling;
    const int members = static_cast<int>(chosen.size());
    // The run-wide branches follow the report, once.
    run.chosenCount = 0;
    QFile::remove(run.outputFolder + QStringLiteral("TOTALPOOL.PRO"));
    FTestInput ftest;
    ftest.members = members;
    // One slot more than the members, for the total. A run that fails keeps its 0.
    ftest.dFTestSOS.assign(static_cast<std::size_t>(members) + 1, 0.0);
    // The members' positions first, the total's last.
    try {
        // The bound is inclusive: with 3 members, positions 0 to 2 run the members and position 3
        // runs TOTALPOOL.ASC with 3 groups.
        for (int iPoolPosition = 0; iPoolPosition <= members; ++iPoolPosition) {
            const bool total = iPoolPosition == members;
            const QString file = total ? QString::fromLatin1(TOTAL_FILE) : chosen[iPoolPosition];
            // An empty name is added before the run, so that names and sums stay on the same index
            // even if this run fails.
            ftest.sFTestNames << QString();
            setGroupRules(total ? members : 0);
            const aggregation::ParentChildResult one = aggregation::runProblemSets({file}, run);
            out.run.outcomes.insert(out.run.outcomes.end(), one.outcomes.begin(), one.outcomes.end());
            out.run.statuses << one.statuses;
            // Overwritten at each position, so after a full loop it tells how the total's run
            // went.
            out.run.runSucceeded = one.runSucceeded;
            if (one.cancelled) {
                out.run.cancelled = true;
                // This return skips the report, so reportPath stays empty, but the outcomes up to
                // the cancelled run are kept.
                return out;
            }
            if (!one.outcomes.empty() && one.outcomes.back() == aggregation::EngineRunOutcome::Succeeded) {
                ftest.sFTestNames[iPoolPosition] = file.trimmed();
                ftest.dFTestSOS[static_cast<std::size_t>(iPoolPosition)] = element(one.lastStatistics, kResidualSumOfSquares);
                out.run.lastStatistics = one.lastStatistics;
            }
        }
    } catch (const forms::RuntimeError&) {
        // The total of a refused pooling may hold zeros for a member cut short: it must not pass for a pooled file.
        QFile::remove(run.inputFolder + QLatin1String(TOTAL_FILE));
        throw;
    }
    // The total's historical values, as its header gives them: the members' stacked.
    ftest.totalObservations = batchrun::readAscLines(run.inputFolder + QLatin1String(TOTAL_FILE)).value(7).trimmed().toInt();
    ftest.parameters = element(out.run.lastStatistics, kParameters);
    out.reportPath = run.outputFolder + run.projectStem + QStringLiteral("ANALYSIS.TXT");
    QString why;
    // A report that cannot be written only logs a warning, and the pooling result is still
    // returned.
    if (!writeFTestReport(out.reportPath, ftest, why)) qWarning("Pooling: %s cannot be written: %s", qPrintable(out.reportPath), qPrintable(why));
    if (run.tree && members > 1 && !run.noGraphs) batchrun::addByTypeNodes(*run.tree, run.outputFolder, run.projectStem, batchrun::TreeRun::Pooling);
    batchrun::restoreTrendSwitch();
    aggregation::removeRunSwitches(forms::appFile(QString()), aggregation::GroupRun::Pooling);
    const QString coefficients = run.outputFolder + run.projectStem + QStringLiteral("POOLCOEF.CSV");
    if (QFile::exists(coefficients)) out.coefficientsPath = coefficients;
    return out;
}

}  // namespace pooling

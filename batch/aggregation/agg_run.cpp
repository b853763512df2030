/*
 * Takes one aggregation through its stages in a fixed order. runAggregation holds the children's
 * backup around runAll, so the files are put back before the run switches go. runAll reads the
 * children's values into memory, obtains the parent's forecasts as GROUPT.PRO in the output
 * folder, rewrites the children from those values, runs them or their replacements, and hands the
 * stems of the files run to the reconciliation. Each stage needs what the one before it left on
 * disk or in memory, and a refusal, a failed run or a cancellation returns at once.
 */
#include "batch/aggregation/agg_run.h"

#include <QDir>
#include <QFile>

#include "batch/aggregation/agg_status.h"
#include "batch/aggregation/children_files.h"
#include "batch/aggregation/parent_build.h"
#include "batch/aggregation/reconcile.h"
#include "batch/aggregation/replacement_causal.h"
#include "batch/aggregation/run_switches.h"
#include "batch/main/backup_folders.h"
#include "batch/run/run_driver.h"
#include "platform/forms/runtime_error.h"

namespace aggregation {
namespace {

// Drops the last four characters, so 101.asc gives 101; callers add the dot or the suffix
// themselves.
QString stemOf(const QString& name) { return name.left(name.size() - 4); }

void keepModifiedCopy(const QString& inDirectory, const QString& name) {
    const QString folder = inDirectory + QStringLiteral("MODIFIEDASC/");
    QDir().mkpath(folder);
    // The old copy goes first because QFile::copy does not overwrite: without this, MODIFIEDASC
    // would keep the file of an earlier run.
    QFile::remove(folder + name);
    QFile::copy(inDirectory + name, folder + name);
}

QString failureReason(const QString& name, EngineRunOutcome outcome) {
    if (outcome == EngineRunOutcome::Refused) return name + QStringLiteral(": its problem set was refused by the checks (see Process Errors.Err).");
    if (outcome == EngineRunOutcome::ImagesLost)
        return name + QStringLiteral(": its graph images could not all be written (see Process Errors.Err).");
    return name + QStringLiteral(": its engine run failed (see ") + stemOf(name) + QStringLiteral("err.html).");
}

AggRunResult failed(const QString& why) {
    AggRunResult r;
    r.message = why;
    return r;
}

AggRunResult cancelled() {
    AggRunResult r;
    r.end = AggRunResult::End::Cancelled;
    return r;
}

AggRunResult runAll(const AggRunSetup& s) {
    const ParentChildRun& base = s.run;
    const QString& in = base.inputFolder;
    const QString& out = base.outputFolder;
    AggRunResult result;
    const bool given = base.parentForecastsGiven;
    // Forecasts supplied for the parent make the parent the boss.
    result.bottomUp = s.params.checked(QStringLiteral("chkPtoC")) && !given;

    AggValues values;
    QString why;
    // Read before writeChild overwrites the children's files below: the rewritten files draw their
    // observations from this table in memory.
    if (!readChildValues(in, s.chosen, s.header.nob.toInt(), values, why)) return failed(why);

    // QFile::rename refuses an existing target, so an old table has to go before the user's file
    // can be moved in.
    QFile::remove(out + QStringLiteral("GROUPT.PRO"));
    if (given) {
        if (!QFile::rename(in + QStringLiteral("GROUPT.PRO"), out + QStringLiteral("GROUPT.PRO")))
            return failed(QStringLiteral("The parent's forecasts, ") + in + QStringLiteral("GROUPT.PRO, could not be moved to ") + out +
                          QLatin1Char('.'));
    } else {
        // An unset selectRules counts as consent; the same holds for the children's rules further
        // down.
        if (s.selectRules && !s.selectRules(in + QLatin1String(PARENT_FILE), true)) return cancelled();
        // No report of an earlier run is left beside the parent's and the children's.
        try {
            // This empties the whole output folder, so it belongs to this branch: after the move
            // above it would delete the parent's forecasts just supplied.
            deleteFiles(out, QDir(out).entryList(QDir::Files));
        } catch (const forms::RuntimeError&) {
            return failed(QStringLiteral("The output folder ") + out + QStringLiteral(" could not be emptied."));
        }
        ParentChildRun parentRun = base;
        parentRun.chosenCount = 1;
        const ParentChildResult parent = runProblemSets({QLatin1String(PARENT_FILE)}, parentRun);
        result.statuses << parent.statuses;
        if (parent.cancelled) {
            result.end = AggRunResult::End::Cancelled;
            return result;
        }
        // No outcome at all is reported as a refusal, and outcomes[0] is read only once the list
        // is known to hold something.
        if (parent.outcomes.empty() || parent.outcomes[0] != EngineRunOutcome::Succeeded)
            return failed(QStringLiteral("The parent could not be forecast, so the children were not run:\r\n") +
                          failureReason(QLatin1String(PARENT_FILE), parent.outcomes.empty() ? EngineRunOutcome::Refused : parent.outcomes[0]));
        if (s.parentDone) s.parentDone();
    }

    ChildLayout layout;
    layout.header = s.header;
    layout.forecasts = QString::number(s.forecasts);
    layout.futureValues = QStringLiteral("0");
    layout.parentAsInput = s.params.checked(QStringLiteral("chkCausalYes"));
    layout.fixedEffectsOff = s.fixedEffectsOff;
    layout.weekly = s.params.checked(QStringLiteral("chkFixedEffectsYes"));
    // Must follow both branches above: GROUPT.PRO reaches the output folder either by the move of
    // the user's file or by the parent's run.
    if (layout.parentAsInput) layout.parentForecasts = tableForecasts(out + QStringLiteral("GROUPT.PRO"), s.forecasts);
    for (int p = 0; p < static_cast<int>(s.chosen.size()); ++p) {
        if (!writeChild(in, s.chosen, p, values, layout, why)) return failed(why);
        if (layout.parentAsInput) keepModifiedCopy(in, s.chosen[p]);
    }

    // Asked after the loop because the rules are chosen on the first child as it now stands on
    // disk.
    if (s.selectRules && !s.selectRules(in + s.chosen.front(), false)) return cancelled();
    const QStringList files = runFiles(s.chosen, s.chooseReplacements ? s.chooseReplacements() : QStringList{});
    QStringList replaced;
    // runFiles keeps the length and order of chosen, so a differing entry at i is the replacement
    // for child i.
    for (qsizetype i = 0; i < files.size(); ++i)
        if (files[i] != s.chosen[i]) replaced << files[i];
    // A replacement the parent is added to is put back too, however the run ends.
    ChildBackup replacementBackup(in, s.appFolder, layout.parentAsInput ? replaced : QStringList{});
    if (!replacementBackup.ok()) return failed(replacementBackup.why());
    for (const QString& replacement : replaced) {
        if (layout.parentAsInput &&
            !addParentAsCausal(in + replacement, values.parent, layout.parentForecasts, s.forecasts, why))
            return failed(why);
        // Kept whether or not the parent was added, so MODIFIEDASC also shows the replacements
        // that run as they are.
        keepModifiedCopy(in, replacement);
    }
    // A forecast table of an earlier aggregation must never be read as this one's.
    for (const QString& name : files) QFile::remove(out + stemOf(name) + QStringLiteral(".PRO"));
    ParentChildRun childRun = base;
    childRun.chosenCount = static_cast<int>(files.size());
    const ParentChildResult children = runProblemSets(files, childRun);
    result.statuses << children.statuses;
    if (children.cancelled) {
        result.end = AggRunResult::End::Cancelled;
        return result;
    }
    QStringList reasons;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Fewer outcomes than files are allowed for: with three files and two outcomes the third
        // counts as Failed.
        const EngineRunOutcome o = size_t(i) < children.outcomes.size() ? children.outcomes[size_t(i)] : EngineRunOutcome::Failed;
        if (o != EngineRunOutcome::Succeeded) reasons << failureReason(files[i], o);
    }
    if (!reasons.isEmpty())
        return failed(QStringLiteral("These children could not be forecast, so the forecasts were not reconciled:\r\n") +
                      reasons.join(QStringLiteral("\r\n")));

    Reconciliation r;
    r.outputFolder = out;
    r.projectStem = base.projectStem;
    r.childNames = s.chosen;
    // Stems come from the files run, names from the children chosen: with 103.asc standing in for
    // 101.asc, the name stays 101.asc and the stem is 103.
    for (const QString& name : files) r.childStems << stemOf(name);
    r.forecasts = s.forecasts;
    r.withinPeriod = !s.params.checked(QStringLiteral("chkTempNo"));
    // The boxes word the first caption even where the parent's given forecasts make the way top-down.
    const QString boss = aggregationStatus(result.bottomUp ? QStringLiteral("Children Are The Boss") : QStringLiteral("The Parent Is The Boss"),
                                           s.params.checked(QStringLiteral("chktemYes")), s.params.checked(QStringLiteral("chkPtoC")));
    const QString way = result.bottomUp ? QStringLiteral("Reconciling Parent to Children Forecasts(BOTTOM UP)")
                                        : QStringLiteral("AGGREGATION - Reconciling Children to Parent Forecasts(TOP DOWN");
    for (const QString& caption : {boss, way}) {
        result.statuses << caption;
        if (base.showStatus) base.showStatus(caption);
    }
    if (!(result.bottomUp ? reconcileBottomUp(r, why) : reconcileTopDown(r, why))) return failed(why);
    result.end = AggRunResult::End::Finished;
    return result;
}

}  // namespace

AggRunResult runAggregation(const AggRunSetup& setup) {
    AggRunResult result;
    {
        // The block ends the backup's life, and its destructor writes the original files back
        // before the switches are removed; result is declared outside to outlive it.
        ChildBackup backup(setup.run.inputFolder, setup.appFolder, setup.chosen);
        result = backup.ok() ? runAll(setup) : failed(backup.why());
    }
    removeRunSwitches(setup.appFolder, GroupRun::Aggregation);
    batchrun::restoreTrendSwitch();
    return result;
}

}  // namespace aggregation

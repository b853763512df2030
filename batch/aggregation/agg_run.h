// An aggregation run from its set-up to its reconciled tables: the parent
// forecast (unless the user supplied its forecasts), the children rewritten
// and forecast (an a-priori replacement run in a child's place), the
// forecasts reconciled bottom-up or top-down. Whatever the end, every chosen
// child's file (and each replacement given the parent) is put back as it
// was, byte for byte, and the run switches are removed. The modelling rules
// are asked before the parent's run and before the children's.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "batch/aggregation/agg_params.h"
#include "batch/aggregation/child_checks.h"
#include "batch/aggregation/parent_child_run.h"

namespace aggregation {

struct AggRunSetup {
    QString appFolder;  // the run folder, ending with its separator
    QStringList chosen;
    ChildHeader header;  // the children's shared header
    AggParams params;    // the answers as AGGPARAMS.RWF holds them
    int forecasts = 0;   // the aggregation's number of forecasts
    bool fixedEffectsOff = false;  // the children's fixed effects disabled
    ParentChildRun run;  // folders, project, tree and engine wait of the run core
    // Asked before the children run: per child the replacement's file name
    // in the input folder, or an empty text where the child keeps its own.
    std::function<QStringList()> chooseReplacements;
    // Before the parent's run and again before the children's: the modelling
    // rules asked for `problemSet` (the full path of the parent, or of the
    // first child as rewritten); false when the user cancelled them.
    std::function<bool(const QString& problemSet, bool parent)> selectRules;
    // After the parent's forecast: its branch of the report tree on view.
    std::function<void()> parentDone;
};

struct AggRunResult {
    enum class End { Finished, Cancelled, Failed };
    End end = End::Failed;
    bool bottomUp = true;
    QString message;        // why the aggregation failed, naming the files
    QStringList statuses;   // the status captions of the runs, in order
};

AggRunResult runAggregation(const AggRunSetup& setup);

}  // namespace aggregation

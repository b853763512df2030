// The run of a pooling: every member with one group, then the total with as
// many groups as there are members, each through the parent-child run core
// under the pooling switch file, and after them the pooled F-test report.
#pragma once

#include <QString>
#include <QStringList>

#include "batch/aggregation/parent_child_run.h"

namespace pooling {

// Replaces the pooling switch file in `appFolder` (ending with its separator) by its one line "1".
bool writePoolSwitch(const QString& appFolder, QString& why);

// Sets the rules' group count (1 for none) in ENGINE.USR of the run folder
// and makes them the run's rules, ENGINE.GO. Raises the run-time error of
// rules without the count's line, or of rules that cannot be copied.
void setGroupRules(int groups);

struct PoolRunResult {
    aggregation::ParentChildResult run;  // the outcomes of the members and the total, in run order
    QString reportPath;                  // the F-test report, empty when the run was cancelled
    QString coefficientsPath;            // the pooled coefficients under the project stem, empty when the engine wrote none
};

// Runs the members `chosen` and then the total. `run` carries the folders
// and the project stem; its kind is made pooling. A cancel ends the run at
// once and leaves the switch files; a run-time error ends it at once too and
// is raised to the caller; every other end removes them.
PoolRunResult runPooling(const QStringList& chosen, aggregation::ParentChildRun run);

}  // namespace pooling

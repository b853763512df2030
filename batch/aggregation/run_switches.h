// The files that make every engine run in the run folder part of an
// aggregation or a pooling: the program's parameter file and the engine's
// trigger copy of it. Every way out of either removes them, cancels
// included, so that no later run inherits the switch.
#pragma once

#include <QString>

namespace aggregation {

enum class GroupRun { Aggregation, Pooling };

// Removes the switch files of `kind` from `folder` (which ends with its
// separator); false when one is still there afterwards.
bool removeRunSwitches(const QString& folder, GroupRun kind);

}  // namespace aggregation

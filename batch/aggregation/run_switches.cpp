/*
 * Tries both files of the given kind even when the first cannot be removed; one that does not
 * exist counts as gone.
 */
#include "batch/aggregation/run_switches.h"

#include <QFile>

namespace aggregation {

bool removeRunSwitches(const QString& folder, GroupRun kind) {
    const bool agg = kind == GroupRun::Aggregation;
    bool gone = true;
    for (const char* name : {agg ? "AGGPARAMS.RWF" : "POOLPARAMS.RWF", agg ? "AGG.ZMT" : "POOL.ZMT"}) {
        const QString path = folder + QLatin1String(name);
        if (QFile::exists(path) && !QFile::remove(path)) gone = false;
    }
    return gone;
}

}  // namespace aggregation

/*
 * Reads the switch list once into flags, then selects every kind when neither "/NG" nor a kind
 * choice stands at the end.
 */
#include "batch/run/graph_switches.h"

namespace batchrun {

GraphSwitches CMDLineOptions(const QStringList& switches) {
    // Each kind's switch, in the order of GraphSwitches::kinds.
    static const std::array<const char*, 9> kKindSwitches = {"A", "F", "AFIT", "AF", "FF", "AFF", "AC", "R", "AR"};
    GraphSwitches s;
    for (const QString& token : switches) {
        const QString t = token.toUpper();
        if (t == QLatin1String("ALL")) {
            s.bAllGraphs = true;
            // Takes back an earlier kind choice, so order counts: A then ALL ends with all nine
            // kinds through the fill below, while ALL then A ends with the first kind alone.
            s.bGSelGraphs = false;
        } else if (t == QLatin1String("NG")) {
            s.bNOGRAPHS = true;
        } else if (t == QLatin1String("S")) {
            s.bSTATUS = true;
        } else if (t == QLatin1String("P")) {
            s.bPause = true;
        } else if (t == QLatin1String("NL")) {
            s.bgNoLimits = true;
        } else {
            for (std::size_t k = 0; k < kKindSwitches.size(); ++k) {
                // The whole token must match, so "AF" does not also select "AFIT".
                if (t != QLatin1String(kKindSwitches[k])) continue;
                s.kinds[k] = true;
                s.bGSelGraphs = true;
            }
        }
    }
    if (!s.bNOGRAPHS && !s.bGSelGraphs) {
        s.kinds.fill(true);
        s.bGSelGraphs = true;
    }
    return s;
}

}  // namespace batchrun

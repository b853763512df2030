/*
 * Places the step between the fixed AGGREGATION prefix, with MIXED FREQUENCY added when asked, and
 * a tail naming the reconciliation's direction.
 */
#include "batch/aggregation/agg_status.h"

namespace aggregation {

QString aggregationStatus(const QString& step, bool mixedFrequency, bool bottomUp) {
    return QStringLiteral("AGGREGATION - ") + (mixedFrequency ? QStringLiteral("MIXED FREQUENCY - ") : QString()) + step +
           (bottomUp ? QStringLiteral(" - Reconcile Bottom to Top") : QStringLiteral(" - Reconcile Top to Bottom"));
}

}  // namespace aggregation

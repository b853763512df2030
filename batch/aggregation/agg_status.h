// The aggregation's status-line text for a step, worded by the answers of
// the parameters window: mixed-frequency data and the reconciliation's way.
#pragma once

#include <QString>

namespace aggregation {

QString aggregationStatus(const QString& step, bool mixedFrequency, bool bottomUp);

}  // namespace aggregation

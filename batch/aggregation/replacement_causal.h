// An a-priori replacement takes the parent as its first input series,
// "GROUPT", as the set-up gives every chosen child: the parent's history,
// and its forecasts as the future values when the file has any, or when
// the file holds its output series alone.
#pragma once

#include <QString>
#include <vector>

namespace aggregation {

// Rewrites the problem-set file `path`; `forecasts` is the aggregation's
// number of forecasts for the parent. A file that cannot take the parent
// (unreadable, too large, retained values, future values other than the
// aggregation's forecasts, too few parent forecasts) is left as it is:
// false with `why` naming it.
bool addParentAsCausal(const QString& path, const std::vector<double>& parentHistory,
                       const std::vector<double>& parentForecasts, int forecasts, QString& why);

}  // namespace aggregation

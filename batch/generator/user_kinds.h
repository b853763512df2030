// The kinds of user-defined series, each appending its series to the run's
// file (or none when the data set's seasonality has no such series).
#pragma once

#include <QString>
#include <cstdint>

#include "batch/generator/run_context.h"

namespace vxgen {

struct UserSeries {
    QString name;        // "G_" + the base name
    std::int16_t type;   // the data type chosen
};

// "Day", "1st of each Month", "15th of each Month", "1st and 15th of each Month".
void addDayIndicator(RunContext& run, const UserSeries& series, const QString& kind);
void addMonthIndicator(RunContext& run, const UserSeries& series);
void addFourFourFive(RunContext& run, const UserSeries& series);
void addQuarterDummy(RunContext& run, const UserSeries& series);
// "MonthlyEffect", "QuarterlyEffect", "WeeklyEffect": false when the group
// was refused (the output name then stays).
bool addEffectGroup(RunContext& run, std::int16_t type, const QString& kind);
void addBusinessDays(RunContext& run, const UserSeries& series);
// False when the series would pass the series limit.
bool addManualSeries(RunContext& run, const UserSeries& series);

}  // namespace vxgen

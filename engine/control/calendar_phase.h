// Calendar variables, test levels and seasonal structure: the fourth phase
// of every pass, after the control options are set and before the model
// stage is set up. It adds the calendar variables of daily and weekly data,
// turns the options' confidence levels into the tests' critical values,
// checks the inputs' future values, notes outputs that end in zeros, and
// chooses the seasonal levels of the fixed-effect dummies.
#pragma once

#include "engine/control/entry.h"

namespace tamberly {

enum class CalendarPhaseEnd {
    Continue,  // the pass goes on to the model stage
    Failure,   // IRETC says why (0 for the quiet stop of a grouped run); the failure path follows
};

CalendarPhaseEnd calendarPhase(const EntryArgs& args);

// After generators changed the table from `before` series: each typed input
// now carries the retained rows and the forecast periods (IWNU and data
// property 6).
void noteGeneratedSeries(const EntryArgs& args, int before);

}  // namespace tamberly

// The steps of the calendar phase, in the order the phase runs them.
#pragma once

#include "engine/control/calendar_phase.h"

namespace tamberly::calendar_steps {

// A: holiday, long-weekend and month variables; false on a failure.
bool calendarVariables(const EntryArgs& args);
// B: confidence levels, critical values and the switches that go with them.
void testLevels(const EntryArgs& args);
// C: the inputs' future values in DATAYOU.123; false (2218) when short.
bool futureValuesCheck();
// D: groups and input screening; false to leave the pass.
bool groupsAndScreening(const EntryArgs& args);
// D3.3: the outlier limit (word 11) after the inputs were screened.
void outlierLimitAfterScreening();
// E: outputs too short for a search, and trailing zeros.
void shortAndSparseOutputs(const EntryArgs& args);
// F: the special seasonal model of short seasonal series.
void seasonalModelChoice(const EntryArgs& args);
// G: an output of zeros only becomes a one-series mean model.
void outputsWithoutSearch();
// H: the seasonal levels NSEAS and ISEAS of the fixed-effect dummies.
void seasonalLevels();

// The trailing-zero limit E leaves for G.
int& trailingZeroLimit();

}  // namespace tamberly::calendar_steps

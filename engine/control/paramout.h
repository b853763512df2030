// PARAMOUT: the result hand-back. Turns the run's result files and work
// areas into the entry's output arguments 10 to 18, rewrites the data
// arguments 4 to 7 and 9 with the data as the engine used them, and leaves
// the side files of the hand-back (handback_files.h) in the run folder.
#pragma once

#include <cstdint>

#include "engine/control/entry.h"

namespace tamberly {

// Capacities of the caller's arrays whose sizes follow the problem set; the
// fixed ones stand in engine/entry/capacity.h.
struct ArgumentCapacity {
    long history = 0;   // argument 7, values
    long fit = 0;       // arguments 14 and 15, values each
    long adjusted = 0;  // argument 16, values
};

// The capacities a caller allocates for the data properties exactly as it
// handed them in (argument 4 before the checks correct it).
ArgumentCapacity argumentCapacity(const std::int16_t* dataPropertiesAsHandedIn);

// A bound under which a figure of a series of values of 1 or more counts
// as 0; for an output measured in small units it shrinks with its largest
// observation, so that its figures are not all taken for rounding noise.
double negligibleAtOutputScale(double bound);

// Forecasts this small are taken as 0 (0.00001 at the output's scale).
double tinyForecast();

// Fills arguments 10 to 18 of `args` and rewrites arguments 4 to 7 and 9.
// ndrop: leading observations the model stage dropped; storemf: the
// store-model-form switch; mode: the call site (1 to 3), shown in the trace
// name and the dump only. Nothing is written past a capacity: what does not
// fit is cut and noted in the run log. IRETC 2245 when the forecast file does
// not read; 2238, with nothing handed back, when the run's forecast count is
// beyond what the forecast arrays hold.
void PARAMOUT(int ndrop, const EntryArgs& args, const ArgumentCapacity& capacity, int storemf, int mode);

}  // namespace tamberly

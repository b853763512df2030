// The guard of the entry's arguments: counts, types, names and values are
// checked before any array of the caller is read, so a bad argument ends the
// pass with its return code and never reads or writes past an array.
#pragma once

#include "engine/control/entry.h"

namespace tamberly {

// Largest counts the entry accepts.
constexpr int MAXSER = 150;     // series, the output series included
constexpr int MAXNOB = 10000;   // observations plus forecasts
constexpr int MAXPER = 200;     // periodicity
constexpr int MAXRET = 52;      // retained values per series
constexpr int MAXFORE = 600;    // forecasts and future values per input
constexpr int NAMELEN = 22;     // characters of a series name

// Checks and normalises the data properties (argument 4) and checks the
// types, names and values; sets IRETC on the first fault.
void CHKARG(const EntryArgs& args);

// Number of input series whose data type is 1, 2 or 3 (they carry future values).
int typedInputCount(const EntryArgs& args);

}  // namespace tamberly

// Removing a series from the series table and from both model tables.
//
// Routine: DEZ.
#pragma once

#include <string>

namespace tamberly {

// Removes series k: every later series moves one place forward in the
// series table (values, raw values, name, type and number), in the caller's
// name array names(1..NSERIE) (may be null; names kept namelength
// characters wide) and in every per-series field of MODTAB and INPMOD;
// NSERIE falls by one and NINP = NSERIE - 1. itag and k label the trace.
void DEZ(int k, std::string* names, int namelength, int itag);

}  // namespace tamberly

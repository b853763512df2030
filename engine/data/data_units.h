// Small services shared by the readers and writers of the series files.
#pragma once

#include <string>
#include <string_view>

namespace tamberly {

// Trace name of a routine that carries its caller's call-site number:
// the name followed by the number's digits, cut to the 12 characters of a
// routine name.
std::string taggedName(std::string_view name, int itag);

// Opens `name` on a unit from the pool (FIOGTU, then SESAME). False, with
// IRETC set by the service that failed, when no unit is free or the open
// fails; the unit is then given back.
bool openOnPoolUnit(std::string_view name, int& unit);

}  // namespace tamberly

// Helpers of the cross-series summary files that every series appends to.
#pragma once

#include <string>

namespace tamberly {

// Connects unit to the file, after its last record (created when missing);
// existed tells whether it was there before. False when it cannot be opened.
bool openAtEnd(int unit, const std::string& name, bool& existed);

// The first line of CURRENT.INP, trimmed and cut to 22 characters; empty
// when the file does not exist.
std::string currentInputLine();

}  // namespace tamberly

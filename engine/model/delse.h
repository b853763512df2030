// DELSE: removal of a series from the data set and the model, with model
// building's exceptions for the series it must keep.
#pragma once

#include <string>

namespace tamberly {

// Removes series iser from the data set and from both model tables (the
// series above it move down one place; NSERIE and NINP fall by 1) and
// deletes its stored forecast files, unless OPTINT(30) or OPTINT(143) is
// set. names (may be null) is the caller's name list, namelen characters
// wide; itag labels the trace. A series stays, with the necessity test
// OPTINT(7) switched off instead, when RETFIXED.ZMT is on and its name begins
// "FIXED_EFF", or when CONSTRAN.ZMT lists it and its model has exactly one
// coefficient. Callers that rely on the removal test whether NSERIE fell.
void DELSE(int iser, std::string* names, int namelen, int itag);

// True when CONSTRAN.ZMT is in the run folder and one of its records (a
// 22-character name) equals name, trailing blanks ignored.
bool listedInConstran(const std::string& name);

}  // namespace tamberly

// Series names of imported series: the characters a problem-set file and a
// file name of a series may hold, and the lengths the reader accepts.
#pragma once

#include <QString>

namespace bulkimport {

// Makes a name from the source legal: a name of 15 characters or more keeps
// its first 14 (and sets `tooLong`); every character other than letters,
// digits, "(", ")", "+", "-" and "_" becomes "_" (and sets `illegalChar`).
// The flags are set, never cleared.
void CheckSeriesName(QString& sSeriesName, bool& bTooLong, bool& bIllegalChar);

// True when every character of the name is one CheckSeriesName keeps.
bool legalNameCharacters(const QString& name);

}  // namespace bulkimport

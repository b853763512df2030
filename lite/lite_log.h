// Trace mode, the run log and the record forms of the light forecaster.
//
// The library writes its files on fixed units. Every record takes one of
// three forms: A (the text as it stands), A60 (the text right-aligned in 60
// columns, a longer one cut to its first 60 characters) and free form (the
// values separated by blanks, a text with one leading blank).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"

namespace vxlite {

struct LiteLogArea {
    bool trace = false;  // SNOOP.ZMT was in the current folder at entry: trace files are written
};

extern LiteLogArea LOG;

constexpr int LU_MODEL = 51;       // model-lines files
constexpr int LU_HISTORY = 52;     // history files
constexpr int LU_FUTURE = 53;      // future-values files
constexpr int LU_CHECKPOINT = 61;  // loading check points JUNT.nnn
constexpr int LU_RUNLOG = 91;      // VELXLITE.TXT
constexpr int LU_FOLDER = 95;      // USERPATH.ZMT and the folder trace files
constexpr int LU_DUMP = 98;        // PARAMIN1.TXT

// The A60 form of a text.
std::string a60(std::string_view text);

// Records on any open unit.
void writeA(int unit, std::string_view text);
void writeA60(int unit, std::string_view text);
void writeFree(int unit, tamberly::fmt::Items items);

// Creates `name` anew on the unit with the given records, and closes it.
void writeFile(int unit, std::string_view name, const std::vector<std::string>& records);

// The run log VELXLITE.TXT: created anew, written while open, closed kept or deleted.
void openRunLog();
void closeRunLog(bool keep);
void logA(std::string_view text);
void logA60(std::string_view text);
void logFree(tamberly::fmt::Items items);

}  // namespace vxlite

// Return-code and note catalogues.
//
// The engine reports through two fixed text tables built in memory by the run
// set-up: RETCAT, one line per return code with its text, which the status
// writer looks up; and NOTCAT, numbered lines of notes, warnings and fixed
// report text that the later stages print through PRTMSG or copy by number.
// Both tables are the same at every run; nothing is read from disk.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/array1.h"

namespace tamberly {

constexpr int RETCAT_LINES = 160;
constexpr int NOTCAT_LINES = 210;
constexpr int CATALOGUE_WIDTH = 81;

using ReturnCodeLines = Array1<std::string, RETCAT_LINES>;
using NoteLines = Array1<std::string, NOTCAT_LINES>;

struct CatalogueArea {
    ReturnCodeLines RETCAT;  // code right-justified in columns 1-5, text from column 7; 81 characters, blank when unused
    NoteLines NOTCAT;        // note lines addressed by number; 81 characters, blank when unused
};

extern CatalogueArea CAT;

// One used RETCAT line, in table order; one listed NOTCAT line.
struct ReturnCodeEntry {
    int code;
    std::string_view text;
};
struct NoteEntry {
    int line;
    std::string_view text;
};

// The fixed contents the builders lay out.
std::span<const ReturnCodeEntry> returnCodeEntries();
std::span<const NoteEntry> noteEntries();

// Builds RETCAT: blanks every line, then lays out the codes in table order.
void MAKEBJ1C();
// Builds NOTCAT: blanks every line, then assigns the listed lines.
void MAKEBJ1B();

// Prints NOTCAT lines ifirst .. ifirst+ncount-1 (first 80 characters each)
// on the report unit LUOUT, when print switch 17, 27 or 46 is on or imode is
// 2; lines outside the table are not printed. No trace entry.
void PRTMSG(int ifirst, int ncount, int imode);

// Which line answers a lookup of a code that the table holds twice.
enum class CodeMatch { First, Last };

// The status writer's text for a code the catalogue does not hold.
inline constexpr std::string_view RC_NOT_FOUND_TEXT = " ERROR NOT FOUND  .... PLEASE REPORT THIS TO ZMT ";

// The RETCAT line (81 characters) holding `code`, scanning from line 1 and
// keeping the first or the last match; the not-found text blank-padded to 81
// when no line holds it. Lays the table out first when it is not built yet.
std::string retcatLine(int code, CodeMatch match);

// The catalogue text of `code` (first match, columns 7-81 trimmed), or the
// trimmed not-found text. Independent of whether RETCAT is built yet, so the
// driver can report any status a call hands back.
std::string returnCodeText(int code);

}  // namespace tamberly

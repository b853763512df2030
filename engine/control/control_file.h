// The control file ENGINE.ZMT: the rules of the run, 45 lines.
//
// Each line holds a label in columns 1-51 (text with the upper-case keyword
// by which the front ends find the line, then "|") and its value from column
// 52. ENGINE.GO, ENGINE.USR and ENGINE.CND share the layout. One table below
// describes every line; the reader and the rules writer both follow it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tamberly {

constexpr int CONTROL_LINES = 45;
constexpr int CONTROL_VALUE_COLUMN = 52;

// How a line's value is read.
enum class ControlField {
    None,     // no value: a heading or spacer line
    Integer,  // I4 in columns 52-55
    Real,     // F4.0 in columns 52-55
    Text,     // 40 characters, columns 52-91
};

struct ControlLine {
    int line;                  // 1..45
    ControlField field;
    int code;                  // return code when the value cannot be read (0: none)
    std::string_view keyword;  // what the front ends look for ("" when none)
    std::string_view label;    // the label written by the rules writer; holds the keyword
};

// The 45 lines in order.
std::span<const ControlLine> controlLayout();

// Reads ENGINE.ZMT into the option store. IRETC becomes the line's code when
// a value cannot be read, 2301 when the group size is not positive while the
// deterministic sufficiency test is on; lines read before keep their values.
void READZMT();

// The 45 lines of a rules file holding the options now in the store (the
// seed line asks for the clock), as READZMT reads them back.
std::vector<std::string> rulesLines();

// Writes rulesLines() to the named file, replacing it; false when it cannot
// be written.
bool writeRulesFile(std::string_view name);

}  // namespace tamberly

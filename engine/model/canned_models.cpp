// MAKEBJ4.
#include "engine/model/canned_models.h"

#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/trace.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/data_units.h"

namespace tamberly {

namespace {

// One non-blank entry of a template line: its first column and its text.
struct Entry {
    // Counted from 1. A whole number is placed so that its last digit ends its field: in code 15
    // the "12" starts in column 11 to end in 12, where a one-digit second number stands in other
    // lines.
    int column;
    // Points at a string literal of the table, so it stays valid for the whole run.
    const char* text;
};
using TemplateLine = std::vector<Entry>;

// MAKEBJ4 matches the code and writes the lines in list order, one record each, so their order
// matters as much as their columns.
struct Template {
    int code;
    std::vector<TemplateLine> lines;
};

// Header lines: name, year 1998, period 6, periodicity 12, series count.
TemplateLine header(const char* name, const char* count) {
    // The numbers end in columns 26, 31, 36 and 41, five apart: "1998" starts in 23, "6" in 31 and
    // "12" in 35. A two-digit count would have to start in 40 to keep this.
    return {{1, name}, {23, "1998"}, {31, "6"}, {35, "12"}, {41, count}};
}

const std::vector<Template>& templates() {
    // Built at the first call and kept. Codes need not be consecutive, 17 follows 15, but must be
    // unique. The number of lines varies with the model: code 1 has five, code 9 fourteen.
    static const std::vector<Template> table = {
        {1,
         {header("ZZ", "1"), {{6, "1"}}, {{10, "10."}}, {{4, "1.000"}, {15, "0.0"}}, {{6, "0"}, {12, "0"}, {18, "0"}}}},
        {2,
         {header("ZZ", "1"),
          {{6, "1"}},
          {{10, "10."}},
          {{4, "1.0000"}, {14, "0."}},
          {{6, "1"}, {12, "0"}, {18, "0"}},
          {{6, "1"}},
          {{6, "1"}},
          {{11, ".1"}}}},
        {3,
         {header("ZZ", "1"),
          {{6, "1"}},
          {{10, "10."}},
          {{4, "1.000000"}, {15, "0."}},
          {{6, "1"}, {12, "0"}, {18, "0"}},
          {{6, "2"}},
          {{6, "1"}, {12, "2"}},
          {{11, ".2"}, {23, ".2"}}}},
        {4,
         {header("ZZ", "1"),
          {{6, "0"}},
          {{4, "1.0000"}, {15, "0.0"}},
          {{6, "0"}, {12, "1"}, {18, "1"}},
          {{6, "1"}},
          {{6, "1"}},
          {{6, "1"}},
          {{11, ".3"}}}},
        {5,
         {header("ZZ", "1"),
          {{6, "0"}},
          {{4, "1.00000"}, {13, "0."}},
          {{6, "0"}, {12, "2"}, {18, "1"}},
          {{6, "1"}, {12, "1"}},
          {{6, "2"}},
          {{6, "1"}, {12, "2"}},
          {{11, ".4"}, {23, ".2"}}}},
        {6, {header("ZZ", "1"), {{6, "0"}}, {{4, "1.000"}, {16, "0."}}, {{6, "0"}, {12, "1"}, {18, "0"}}, {{6, "1"}}}},
        {7,
         {header("ZZ", "1"),
          {{6, "1"}},
          {{11, ".1"}},
          {{4, "1.00"}, {13, "0."}},
          {{6, "0"}, {12, "1"}, {18, "0"}},
          {{6, "1"}}}},
        {8,
         {header("YTIME", "2"),
          {{6, "1"}},
          {{4, "10."}},
          {{4, "1.000"}, {13, "0.0"}},
          {{6, "0"}, {12, "0"}, {18, "0"}},
          {{1, "TIME"}},
          {{4, "1.00000"}, {13, "0.0"}},
          {{6, "0"}, {12, "0"}, {18, "1"}},
          {{6, "1"}},
          {{6, "0"}},
          {{11, ".2"}}}},
        {9,
         {header("YTIME", "2"),
          {{6, "1"}},
          {{4, "10."}},
          {{4, "1.00"}, {15, "0.0"}},
          {{6, "1"}, {12, "0"}, {18, "0"}},
          {{6, "1"}},
          {{6, "1"}},
          {{11, ".2"}},
          {{1, "TIME"}},
          {{4, "1.00000"}, {15, "0.0"}},
          {{6, "0"}, {12, "0"}, {18, "1"}},
          {{6, "1"}},
          {{6, "0"}},
          {{11, ".2"}}}},
        {10, {{{1, "FOURIER"}}}},
        {11, {{{1, "TSF"}}}},
        {12,
         {header("ZZ", "1"),
          {{6, "0"}},
          {{4, "1.000000"}, {15, "0."}},
          {{6, "1"}, {12, "1"}, {18, "1"}},
          {{6, "1"}},
          {{6, "1"}, {12, "2"}},
          {{6, "1"}, {12, "1"}, {18, "2"}},
          {{11, ".2"}, {23, ".2"}, {35, ".2"}}}},
        {13, {{{1, "SES"}}}},
        {14, {{{1, "WMA"}}}},
        {15,
         {header("BJ07", "1"),
          {{6, "0"}},
          {{9, "1.00"}, {22, "0.0"}},
          {{6, "0"}, {12, "2"}, {18, "2"}},
          {{6, "1"}, {11, "12"}},
          {{6, "1"}, {12, "1"}},
          {{6, "1"}, {11, "12"}},
          {{11, ".1"}, {23, ".1"}}}},
        {17, {{{1, "ARMA0"}}}},
        {18, {{{1, "ARMA1"}}}},
        {51, {{{1, "OLS"}}}},
        {52, {{{1, "OLSP"}}}},
    };
    return table;
}

std::string render(const TemplateLine& line) {
    // Starting from blanks makes the gaps between entries spaces: "FOURIER" becomes 7 letters and
    // 72 blanks.
    std::string record(CANNED_LINE_LENGTH, ' ');
    for (const Entry& e : line) text::putAt(record, static_cast<std::size_t>(e.column), e.text);
    // Holds the record at the fixed length whatever the entries did to it.
    return text::fixed(record, CANNED_LINE_LENGTH);
}

}  // namespace

// MAKEBJ4: the canned-model file.
//   in:  imode, the canned-model code
//   out: SPECIAL.MDL (empty for a code without a template)
void MAKEBJ4(int imode) {
    Routine r("MAKEBJ4");
    // A code without a template must leave an empty file, not an earlier one.
    files::remove("SPECIAL.MDL");
    int unit = 0;
    // On failure there is no unit to write to or to close, so the routine leaves at once.
    if (!openOnPoolUnit("SPECIAL.MDL", unit)) return;
    for (const Template& t : templates()) {
        // The search goes on after a match, so two entries with the same code would both be
        // written, one after the other.
        if (t.code != imode) continue;
        for (const TemplateLine& line : t.lines) io::writeLine(unit, render(line));
    }
    // Reached without a match too, which is how a code such as 16 ends as an empty file instead of
    // a missing one.
    FILECL(unit, 0, 99999);
}

}  // namespace tamberly

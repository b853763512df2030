// MAKEBJ1C, MAKEBJ1B, PRTMSG and the RETCAT lookup.
#include "engine/control/catalogue.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"

namespace tamberly {

CatalogueArea CAT;

namespace {

constexpr std::size_t kPrintWidth = 80;

// The RETCAT layout of the fixed entries: code in columns 1-5, blank, text.
void layOutCodes(ReturnCodeLines& lines) {
    lines.fill(std::string(CATALOGUE_WIDTH, ' '));
    std::size_t k = 0;
    for (const ReturnCodeEntry& e : returnCodeEntries()) {
        lines(++k) = text::fixed(fmt::write("(I5,1X,A)", {e.code, e.text}), CATALOGUE_WIDTH);
    }
}

// The code in columns 1-5; a blank (unused) line holds none, although an
// "(I5)" read alone would take it for code 0.
std::optional<int> lineCode(const std::string& line) {
    const std::string_view field = std::string_view(line).substr(0, 5);
    if (text::trim(field).empty()) return std::nullopt;
    int code = 0;
    if (fmt::read("(I5)", field, {&code}) != fmt::ReadStatus::Ok) return std::nullopt;
    return code;
}

// Line number holding `code`, scanning from line 1; 0 when none.
int findCode(const ReturnCodeLines& lines, int code, CodeMatch match) {
    int found = 0;
    for (int k = 1; k <= RETCAT_LINES; ++k) {
        if (lineCode(lines(static_cast<std::size_t>(k))) != code) continue;
        found = k;
        if (match == CodeMatch::First) break;
    }
    return found;
}

}  // namespace

// MAKEBJ1C: builds RETCAT from the fixed entries. No inputs; fills CAT.RETCAT.
void MAKEBJ1C() {
    Routine r("MAKEBJ1C");
    layOutCodes(CAT.RETCAT);
}

// MAKEBJ1B: builds NOTCAT from the fixed notes. No inputs; fills CAT.NOTCAT.
void MAKEBJ1B() {
    Routine r("MAKEBJ1B");
    CAT.NOTCAT.fill(std::string(CATALOGUE_WIDTH, ' '));
    for (const NoteEntry& e : noteEntries()) {
        CAT.NOTCAT(static_cast<std::size_t>(e.line)) = text::fixed(e.text, CATALOGUE_WIDTH);
    }
}

// PRTMSG: prints NOTCAT lines ifirst to ifirst+ncount-1 on LUOUT when a
// report switch is on or imode is 2. Inputs: the first line, the count and
// the mode; output: records on the report unit. Lines outside 1..210 are
// skipped rather than read past the table.
void PRTMSG(int ifirst, int ncount, int imode) {
    const bool reporting = OPT.IPRSW(17) != 0 || OPT.IPRSW(27) != 0 || OPT.IPRSW(46) != 0;
    if (!reporting && imode != 2) return;
    const std::int64_t first = std::max<std::int64_t>(ifirst, 1);
    const std::int64_t last = std::min<std::int64_t>(std::int64_t{ifirst} + ncount - 1, NOTCAT_LINES);
    for (std::int64_t k = first; k <= last; ++k) {
        io::writeLine(FSV.LUOUT, text::fixed(CAT.NOTCAT(static_cast<std::size_t>(k)), kPrintWidth));
    }
}

std::string retcatLine(int code, CodeMatch match) {
    // A run that fails before its set-up built the table still has its text.
    if (!lineCode(CAT.RETCAT(1))) layOutCodes(CAT.RETCAT);
    const int k = findCode(CAT.RETCAT, code, match);
    if (k == 0) return text::fixed(RC_NOT_FOUND_TEXT, CATALOGUE_WIDTH);
    return text::fixed(CAT.RETCAT(static_cast<std::size_t>(k)), CATALOGUE_WIDTH);
}

}  // namespace tamberly

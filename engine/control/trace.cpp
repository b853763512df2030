// APUSH, AASUB: the routine-name stack and its trace lines.
#include "engine/control/trace.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/control/options.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

TraceArea TRC;

namespace {

constexpr int kStackLevels = 20;

// An integer as the "(BN,I4)" field writes it: right-aligned in four
// columns, asterisks when it does not fit. Built in place: a routine entry
// allocates nothing, so the estimation loops do not either.
std::array<char, 4> int4(int value) {
    std::array<char, 4> field;
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    if (n < 1 || n > 4) {
        field.fill('*');
        return field;
    }
    field.fill(' ');
    std::copy(digits, digits + n, field.begin() + (4 - n));
    return field;
}

// An "(BN,I4)" field written into LINE at column `col`; the rest of the line
// after the field is blank, as an internal write into LINE(col:) leaves it.
void putInt4(int col, int value) {
    std::string& line = TRC.LINE;
    if (col < 1 || col > static_cast<int>(line.size())) return;
    std::fill(line.begin() + (col - 1), line.end(), ' ');
    const std::array<char, 4> field = int4(value);
    text::putAt(line, static_cast<std::size_t>(col), std::string_view(field.data(), field.size()),
                line.size() - static_cast<std::size_t>(col - 1));
    line.resize(600, ' ');
}

}  // namespace

void APUSH() {
    if (TRC.NSTKDP < 0) TRC.NSTKDP = 0;
    ++TRC.NSTKDP;
    const int depth = TRC.NSTKDP;
    // Deeper than the stack: the depth still counts, the name is not kept.
    if (depth <= kStackLevels) TRC.NAMSTK(static_cast<std::size_t>(depth)) = TRC.CURNAM;
    const std::string& name = depth <= kStackLevels ? TRC.NAMSTK(static_cast<std::size_t>(depth)) : TRC.CURNAM;

    TRC.LINE.assign(600, ' ');
    const std::array<char, 4> depthField = int4(depth);
    text::putAt(TRC.LINE, 1, std::string_view(depthField.data(), depthField.size()));
    const int nameCol = depth * 8 - 11;
    if (nameCol >= 1) text::putAt(TRC.LINE, static_cast<std::size_t>(nameCol), name.substr(0, 8));
    TRC.LINE.resize(600, ' ');

    SER.NINP = SER.NSERIE - 1;
    if (TRC.LUTRC == 0) return;

    const int c = depth * 8 + 5;
    putInt4(c, OPT.OPTINT(11));
    putInt4(c + 5, OPT.OPTINT(15));
    putInt4(c + 10, TRG.ITRIGGER(TRIG_NOTREND));
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(c + 15), TRC.LINE.size());
    const std::string_view out(TRC.LINE.data(), length);

    if (TRG.ITRIGGER(TRIG_SNOOP) == 1 && files::exists(TRC.DETNAM)) {
        if (int unit = io::unitOf(TRC.DETNAM); unit != 0) io::writeLine(unit, out);
    }
    io::writeLine(TRC.LUSNP != 0 ? TRC.LUSNP : TRC.LUTRC, out);
}

void AASUB() {
    --TRC.NSTKDP;
    if (TRC.NSTKDP > 0 && TRC.NSTKDP <= kStackLevels) TRC.CURNAM = TRC.NAMSTK(static_cast<std::size_t>(TRC.NSTKDP));
}

Routine::Routine(std::string_view name) {
    TRC.CURNAM = text::fixed(name, 12);
    APUSH();
}

Routine::~Routine() { AASUB(); }

void logLine(std::string_view line) {
    if (TRC.LUTRC != 0) io::writeLine(TRC.LUTRC, line);
}

}  // namespace tamberly

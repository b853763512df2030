// APUSH, AASUB: the routine-name stack and its trace lines.
#include "engine/control/trace.h"

#include <algorithm>
#include <array>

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
// columns, asterisks when it does not fit. Built in place without a
// formatter: a routine entry is the engine's most frequent call.
std::array<char, 4> int4(int value) {
    std::array<char, 4> field;
    if (value < -999 || value > 9999) {
        field.fill('*');
        return field;
    }
    field.fill(' ');
    unsigned magnitude = value < 0 ? static_cast<unsigned>(-value) : static_cast<unsigned>(value);
    int at = 3;
    do {
        field[static_cast<std::size_t>(at--)] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) field[static_cast<std::size_t>(at)] = '-';
    return field;
}

// An "(BN,I4)" field written into LINE at column `col`, cut at the line's
// end, as an internal write into LINE(col:) leaves it when the rest of the
// line is already blank.
void putInt4(int col, int value) {
    std::string& line = TRC.LINE;
    if (col < 1 || col > static_cast<int>(line.size())) return;
    const std::array<char, 4> field = int4(value);
    const std::size_t from = static_cast<std::size_t>(col - 1);
    line.replace(from, std::min<std::size_t>(field.size(), line.size() - from), field.data(),
                 std::min<std::size_t>(field.size(), line.size() - from));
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

    // the line is blank from the name on, so each field lands on blanks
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

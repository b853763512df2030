// APUSH, AASUB: the routine-name stack and its trace lines.
#include "engine/control/trace.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/control/options.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

TraceArea TRC;

namespace {

constexpr int kStackLevels = 20;
constexpr std::size_t kLineLength = 600;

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

// Copies `chunk` into LINE from column `col`, cut at the line's end, as an
// internal write into LINE(col:) leaves it when the rest is already blank.
void place(int col, std::string_view chunk) {
    std::string& line = TRC.LINE;
    if (col < 1 || col > static_cast<int>(line.size())) return;
    const std::size_t from = static_cast<std::size_t>(col - 1);
    std::memcpy(line.data() + from, chunk.data(), std::min(chunk.size(), line.size() - from));
}

void placeInt4(int col, int value) {
    const std::array<char, 4> field = int4(value);
    place(col, std::string_view(field.data(), field.size()));
}

// The columns of LINE the last trace line used. Each line blanks only those
// and its own, not the whole buffer: the other writers of LINE clear it
// before they use it, and a trace line is never longer than what it blanks.
std::size_t traceExtent = kLineLength;

// Blanks LINE's columns 1 to `length` and what the last trace line left.
void clearForTrace(std::size_t length) {
    std::string& line = TRC.LINE;
    if (line.size() != kLineLength) {
        line.assign(kLineLength, ' ');
    } else {
        std::memset(line.data(), ' ', std::max(traceExtent, length));
    }
    traceExtent = length;
}

}  // namespace

void APUSH() {
    if (TRC.NSTKDP < 0) TRC.NSTKDP = 0;
    ++TRC.NSTKDP;
    const int depth = TRC.NSTKDP;
    // Deeper than the stack: the depth still counts, the name is not kept.
    if (depth <= kStackLevels) TRC.NAMSTK(static_cast<std::size_t>(depth)) = TRC.CURNAM;
    const std::string& name = depth <= kStackLevels ? TRC.NAMSTK(static_cast<std::size_t>(depth)) : TRC.CURNAM;

    const int c = depth * 8 + 5;
    clearForTrace(std::min<std::size_t>(static_cast<std::size_t>(std::max(c + 15, 4)), kLineLength));
    placeInt4(1, depth);
    place(depth * 8 - 11, std::string_view(name).substr(0, 8));

    SER.NINP = SER.NSERIE - 1;
    if (TRC.LUTRC == 0) return;

    // the line is blank from the name on, so each field lands on blanks
    placeInt4(c, OPT.OPTINT(11));
    placeInt4(c + 5, OPT.OPTINT(15));
    placeInt4(c + 10, TRG.ITRIGGER(TRIG_NOTREND));
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(c + 15), kLineLength);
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
    // in place: a routine entry is the engine's most frequent call
    TRC.CURNAM.assign(name.substr(0, std::min<std::size_t>(name.size(), 12)));
    TRC.CURNAM.resize(12, ' ');
    APUSH();
}

Routine::~Routine() { AASUB(); }

void logLine(std::string_view line) {
    if (TRC.LUTRC != 0) io::writeLine(TRC.LUTRC, line);
}

}  // namespace tamberly

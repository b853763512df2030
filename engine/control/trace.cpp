// APUSH, AASUB: the routine-name stack and its trace lines.
#include "engine/control/trace.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
constexpr std::size_t kNameLength = 12;
constexpr std::size_t kLineLength = 600;

// An integer as the "(BN,I4)" field writes it: right-aligned in four
// columns, asterisks when it does not fit. Built in place without a
// formatter: a routine entry is the engine's most frequent call.
std::array<char, 4> int4(int value) {
    std::array<char, 4> field;
    if (value >= 0 && value <= 9) return {' ', ' ', ' ', static_cast<char>('0' + value)};  // depths, switches
    if (value >= 10 && value <= 99)  // the deeper depths
        return {' ', ' ', static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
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
// The size is fixed so that the copy is a single store where it fits.
template <std::size_t N>
void place(std::string& line, int col, const std::array<char, N>& chunk) {
    if (col < 1) return;
    const std::size_t from = static_cast<std::size_t>(col - 1);
    if (from + N <= line.size()) std::memcpy(line.data() + from, chunk.data(), N);
    else if (from < line.size()) std::memcpy(line.data() + from, chunk.data(), line.size() - from);
}

// The first 8 characters of a routine name, blank-padded: the columns after
// a shorter name are blank already.
std::array<char, 8> name8(const std::string& name) {
    std::array<char, 8> field;
    if (name.size() >= field.size()) {
        std::memcpy(field.data(), name.data(), field.size());  // a fixed-size copy: the usual 12-character name
    } else {
        field.fill(' ');
        std::memcpy(field.data(), name.data(), name.size());
    }
    return field;
}

// Out of line, so that the usual copy below needs no room of its own: a
// routine's return restores the caller's name with it.
[[gnu::noinline]] void copyOtherName(std::string& to, const std::string& from) { to = from; }

// One routine name over another: a fixed-size copy in place where both have
// the usual 12 characters (twice at every routine entry).
inline void copyName(std::string& to, const std::string& from) {
    if (to.size() == kNameLength && from.size() == kNameLength) std::memcpy(to.data(), from.data(), kNameLength);
    else copyOtherName(to, from);
}

// The three values a trace line ends with, as their fields and the two
// closing blanks. They change a few times a run, so the text is kept.
class Tail {
public:
    const std::array<char, 16>& text(int a, int b, int c) {
        if (!built_ || a != values_[0] || b != values_[1] || c != values_[2]) {
            text_.fill(' ');
            int at = 0;
            for (int v : {a, b, c}) {
                const std::array<char, 4> field = int4(v);
                std::memcpy(text_.data() + at, field.data(), field.size());
                at += 5;
            }
            values_ = {a, b, c};
            built_ = true;
        }
        return text_;
    }

private:
    bool built_ = false;
    std::array<int, 3> values_{};
    std::array<char, 16> text_{};
};

Tail tail;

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

// An entry's depth and name from column 1, then its values after the name.
void placeEntry(std::string& line, int depth, const std::array<char, 8>& shown) {
    place(line, 1, int4(depth));
    place(line, depth * 8 - 11, shown);
}

void placeValues(std::string& line, int depth, const std::array<int, 3>& values) {
    place(line, depth * 8 + 5, tail.text(values[0], values[1], values[2]));
}

std::size_t traceLength(int depth) {
    return std::min<std::size_t>(static_cast<std::size_t>(std::max(depth * 8 + 20, 4)), kLineLength);
}

// The deepest entry whose trace line ends within the line buffer; a deeper
// one's is cut there, and given as its text.
constexpr int kKeyedDepth = (static_cast<int>(kLineLength) - 20) / 8;

// A value as its field shows it, in 14 bits: -999 to 9999 as they are, every
// other value as the one field of asterisks.
constexpr int kLeastShown = -999;
constexpr int kMostShown = 9999;
std::uint64_t fieldCode(int value) {
    const int shown = value < kLeastShown || value > kMostShown ? kMostShown + 1 : value;
    return static_cast<std::uint64_t>(shown - kLeastShown);
}
int fieldValue(std::uint64_t code) { return static_cast<int>(code & 0x3FFF) + kLeastShown; }

// The key of an entry's trace line: its depth, the name shown (none at the
// first depth, whose line has no room for it) and the values' fields, so that
// equal keys are equal lines and unequal keys unequal lines.
io::RecordKey traceKey(int depth, const std::array<char, 8>& shown, const std::array<int, 3>& values) {
    io::RecordKey key;
    if (depth > 1) std::memcpy(&key.high, shown.data(), shown.size());
    key.low = std::uint64_t{1} << 63 | static_cast<std::uint64_t>(depth) << 42 | fieldCode(values[0]) << 28 |
              fieldCode(values[1]) << 14 | fieldCode(values[2]);
    return key;
}

// The trace line of a key, as APUSH lays it out in LINE.
void layOut(io::RecordKey key, std::string& text) {
    const int depth = static_cast<int>(key.low >> 42 & 0x7F);
    std::array<char, 8> shown;
    std::memcpy(shown.data(), &key.high, shown.size());
    text.assign(traceLength(depth), ' ');
    placeEntry(text, depth, shown);
    placeValues(text, depth, {fieldValue(key.low >> 28), fieldValue(key.low >> 14), fieldValue(key.low)});
}

// The lines laid out lately, each in the place its key falls on: the same
// entries come again and again over a run, and a copy costs less.
struct LaidOut {
    io::RecordKey key;
    std::string text;
};
std::array<LaidOut, 256> laidOut;

void spellTrace(io::RecordKey key, std::string& text) {
    const std::uint64_t mixed = (key.high ^ key.low * 0x9E3779B97F4A7C15ULL) * 0xC2B2AE3D27D4EB4FULL;
    LaidOut& line = laidOut[static_cast<std::size_t>(mixed >> 56)];
    if (!(line.key == key)) {
        line.key = key;
        layOut(key, line.text);
    }
    text.assign(line.text);
}

// An entry's line laid out in LINE: without a trace file, while snooping, or
// too deep for a key. Out of line, so that the usual entry needs no room of
// its own.
[[gnu::noinline]] void traceInLine(int depth, const std::array<char, 8>& shown, const std::array<int, 3>& values,
                                   int unit) {
    const std::size_t length = traceLength(depth);
    clearForTrace(length);
    std::string& line = TRC.LINE;
    placeEntry(line, depth, shown);
    if (TRC.LUTRC == 0) return;

    // the line is blank from the name on, so the fields' blanks change nothing
    placeValues(line, depth, values);
    const std::string_view out(line.data(), length);

    if (TRG.ITRIGGER(TRIG_SNOOP) == 1 && files::exists(TRC.DETNAM)) {
        if (int report = io::unitOf(TRC.DETNAM); report != 0) io::writeLine(report, out);
    }
    io::writeRepeatable(unit, out);
}

}  // namespace

void APUSH() {
    if (TRC.NSTKDP < 0) TRC.NSTKDP = 0;
    ++TRC.NSTKDP;
    const int depth = TRC.NSTKDP;
    // Deeper than the stack: the depth still counts, the name is not kept.
    if (depth <= kStackLevels) copyName(TRC.NAMSTK(static_cast<std::size_t>(depth)), TRC.CURNAM);
    const std::string& name = depth <= kStackLevels ? TRC.NAMSTK(static_cast<std::size_t>(depth)) : TRC.CURNAM;
    const std::array<char, 8> shown = name8(name);
    const std::array<int, 3> values = {OPT.OPTINT(11), OPT.OPTINT(15), TRG.ITRIGGER(TRIG_NOTREND)};
    const int unit = TRC.LUSNP != 0 ? TRC.LUSNP : TRC.LUTRC;
    SER.NINP = SER.NSERIE - 1;

    // the usual entry: its line by its key, the text made only when the log needs it
    if (TRC.LUTRC != 0 && TRG.ITRIGGER(TRIG_SNOOP) != 1 && depth <= kKeyedDepth) {
        io::writeRepeatable(unit, traceKey(depth, shown, values), spellTrace);
        return;
    }
    traceInLine(depth, shown, values, unit);
}

void AASUB() {
    --TRC.NSTKDP;
    if (TRC.NSTKDP > 0 && TRC.NSTKDP <= kStackLevels) copyName(TRC.CURNAM, TRC.NAMSTK(static_cast<std::size_t>(TRC.NSTKDP)));
}

Routine::Routine(std::string_view name) {
    // in place: a routine entry is the engine's most frequent call
    std::string& current = TRC.CURNAM;
    const std::size_t n = std::min<std::size_t>(name.size(), kNameLength);
    current.resize(kNameLength);
    std::memset(current.data(), ' ', kNameLength);  // a fixed size: two stores
    std::memcpy(current.data(), name.data(), n);
    APUSH();
}

Routine::~Routine() { AASUB(); }

void logLine(std::string_view line) {
    if (TRC.LUTRC != 0) io::writeLine(TRC.LUTRC, line);
}

namespace {
long traceFileCeiling = kTraceFileCeiling;
}  // namespace

void boundTraceFile(int unit) { io::bound(unit, traceFileCeiling); }

void setTraceFileCeiling(long bytes) { traceFileCeiling = bytes > 0 ? bytes : kTraceFileCeiling; }

}  // namespace tamberly

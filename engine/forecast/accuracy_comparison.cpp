// MAPECOMP: the accuracy comparison file MAPECOMP.CSV.
#include "engine/forecast/accuracy_comparison.h"

#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

constexpr std::size_t kWidth = 80;

// The name of the input data: CURRENT.INP's first line when that trigger
// is in force, else the array file's name.
std::string inputName() {
    std::string name = "ARRAY.API";
    if (TRG.ITRIGGER(TRIG_CURRENT_INP) != 1) return name;
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return name;
    SESAME(unit, "CURRENT.INP");
    std::string first;
    if (IRETC == RC_OK && io::readLine(unit, first)) {
        first = text::trimRight(first.substr(0, std::min<std::size_t>(first.size(), NAME_LENGTH)));
        if (!first.empty()) name = first;
    }
    FILECL(unit, 0, 0);
    return name;
}

// The lines the file holds, each cut to 80 characters.
std::vector<std::string> keptLines(int unit) {
    std::vector<std::string> lines;
    std::string record;
    while (io::readLine(unit, record)) lines.push_back(record.substr(0, std::min(record.size(), kWidth)));
    return lines;
}

}  // namespace

// MAPECOMP: in the output series' name, NOB, the trigger flags of NOAUX.ZMT,
// AGG.ZMT, NOCSV.ZMT and CURRENT.INP; out a line appended to MAPECOMP.CSV.
void MAPECOMP(double amod, double arw, double aavg) {
    Routine routine("MAPECOMP");
    if (TRG.ITRIGGER(TRIG_NOAUX) == 1 || TRG.ITRIGGER(TRIG_AGG) == 1 || TRG.ITRIGGER(TRIG_NOCSV) == 1) return;
    const bool created = !fileExists("MAPECOMP.CSV");
    if (created) logLine(" MAKING NEW MAPECOMP.CSV ");
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, "MAPECOMP.CSV");
    if (IRETC != RC_OK) {
        FILECL(unit, 0, 0);
        return;
    }
    std::vector<std::string> lines;
    if (created) {
        lines.push_back(text::fixed("NAME          , NOB,         MODEL    , RANDOM WALK ,   AVERAGE   ,  INPUT", kWidth));
    } else {
        lines = keptLines(unit);
        if (static_cast<int>(lines.size()) >= MAPECOMP_MAX_LINES) lines.clear();
        io::rewind(unit);
    }

    std::string line(kWidth, ' ');
    const std::string output = text::trimRight(SER.SERNAM(static_cast<std::size_t>(std::max(SER.NSERIE, 1))));
    text::putAt(line, 1, output.substr(0, std::min<std::size_t>(output.size(), 14)));
    text::putAt(line, 15, ",");
    text::putAt(line, 16, fmt::write("(I4)", {SER.NOB}));
    text::putAt(line, 20, ",");
    text::putAt(line, 26, fmt::write("(F8.2)", {amod}));
    text::putAt(line, 39, ",");
    text::putAt(line, 40, fmt::write("(F8.2)", {arw}));
    text::putAt(line, 53, ",");
    text::putAt(line, 54, fmt::write("(F8.2)", {aavg}));
    text::putAt(line, 67, ",");
    text::putAt(line, 68, inputName(), 12);
    text::putAt(line, 80, "+");
    lines.push_back(line);
    for (const std::string& l : lines) io::writeLine(unit, l);
    FILECL(unit, 0, 0);
}

}  // namespace tamberly

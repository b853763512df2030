// SUMMAPE: SUMMAPE.CSV and MAPE.DAT.
#include "engine/forecast/mape_summary.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/forecast/summary_files.h"

namespace tamberly {

namespace {

constexpr int LU_SUMMARY = 96;
constexpr int WIDTH = 80;
constexpr double NO_ACTUAL = 0.001;
constexpr double TINY_ACTUAL = 1e-6;
constexpr double TOO_LARGE = 100000.0;

// Columns are fixed and counted from 1: name 1-14, NOB and NF 15-25, WMAPE 26-33, the two totals
// 35-62, input 66-79, and a closing "+" in 80. Moving one field means moving those after it and
// the header text.
std::string dataLine(double wmape, double actual, double forecast) {
    std::string line(WIDTH, ' ');
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(SER.NSERIE));
    text::putAt(line, 1, text::trimRight(name.substr(0, 14)));
    text::putAt(line, 15, "," + fmt::write("(BN,I4)", {SER.NOB}) + "," + fmt::write("(BN,I4)", {ENT.NF}) + ",");
    // A total at or below 0.001, negative ones included, gives NA whatever wmape holds.
    if (actual <= NO_ACTUAL) {
        text::putAt(line, 26, " NA     ,");
    } else {
        const double shown = actual < TINY_ACTUAL ? 0.0 : wmape;
        // F8.2 has room for 99999.99 at most; from 100000 on the field stays blank, but its comma
        // is still written.
        if (std::fabs(shown) < TOO_LARGE) text::putAt(line, 26, fmt::write("(F8.2)", {shown}));
        text::putAt(line, 34, ",");
    }
    text::putAt(line, 35, numberField(actual, 13, 3) + "," + numberField(forecast, 13, 3) + ",");
    const std::string input = currentInputLine();
    // ARRAY.API stands only where the input line is empty and CURRENT.INP does not exist.
    text::putAt(line, 66, input.empty() && !fileExists("CURRENT.INP") ? "ARRAY.API" : input, 14);
    text::putAt(line, 80, "+");
    return line;
}

}  // namespace

void SUMMAPE(double wmape, double actual, double forecast) {
    // Returns before any file is touched, so an earlier MAPE.DAT stays as it was.
    if (WDS.ISNU == 0) return;
    Routine routine("SUMMAPE");
    IRIDA("MAPE.DAT");
    IRIDA("MAPE.TXT");
    bool existed = false;
    if (!openAtEnd(LU_SUMMARY, "SUMMAPE.CSV", existed)) return;
    if (!existed)
        io::writeLine(LU_SUMMARY, text::fixed("    ITEM,       NOB,  NF,   WMAPE,    ACTUAL   ,     FORECAST,     INP", WIDTH));
    const std::string line = dataLine(wmape, actual, forecast);
    io::writeLine(LU_SUMMARY, line);
    // Closed before the COPY below, so that MAPE.DAT also receives the line just written.
    io::close(LU_SUMMARY);
    if (ENT.IMODE == 0 || ENT.IMODE == 4) std::printf(" %s\n", line.substr(0, 78).c_str());
    COPY("SUMMAPE.CSV", "MAPE.DAT");
}

}  // namespace tamberly

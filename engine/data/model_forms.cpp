#include "engine/data/model_forms.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/initial.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/data/name_check.h"
#include "engine/data/rdata.h"
#include "engine/data/screening.h"
#include "engine/data/series_table.h"
#include "engine/model/model_families.h"

namespace tamberly {

namespace {

constexpr int FIRST_LINE = 41;
constexpr int LINE = 80;
constexpr int SERIES_NAME = 22;

std::vector<std::string> specialLines() {
    std::vector<std::string> lines;
    const int unit = fileExists("SPECIAL.MDL") ? openPoolFile("SPECIAL.MDL") : 0;
    if (unit == 0) return lines;
    for (std::string line; static_cast<int>(lines.size()) <= INI.MAXLIN && io::readLine(unit, line);)
        lines.push_back(line);
    FILECL(unit, 0, 0);
    return lines;
}

std::string formOf(const std::vector<std::string>& lines) {
    return lines.empty() ? std::string(12, ' ') : text::fixed(lines[0], 12);
}

// The model code of the starting model's shape: series, further records n
// and the value v of the record before the last.
int modelCode(int series, int n, double v, int current) {
    if (series == 1 && n == 5) return 7;
    if (series == 1 && n == 7)
        for (int code = 2; code <= 5; ++code)
            if (std::fabs(v - 0.1 * (code - 1)) <= 0.01) return code;
    if (series == 2 && n == 10) return 8;
    if (series == 2 && n == 13) return 9;
    return current;
}

void writeStartingModel(const std::vector<std::string>& lines, int series, std::int16_t& objcode) {
    const int unit = openPoolFile("STARTMOD.123");
    if (unit == 0) return;
    std::string first = text::fixed(lines[0], FIRST_LINE);
    first.replace(0, SERIES_NAME, text::fixed(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), SERIES_NAME));
    io::writeLine(unit, first);
    for (std::size_t i = 1; i < lines.size(); ++i) io::writeLine(unit, text::trimRight(text::fixed(lines[i], LINE)));
    FILECL(unit, 0, 0);
    const int n = static_cast<int>(lines.size()) - 1;
    double v = 0;
    if (n >= 2 && fmt::read("(F9.2)", text::fixed(lines[lines.size() - 2], 9), {&v}) != fmt::ReadStatus::Ok) v = 0;
    objcode = static_cast<std::int16_t>(modelCode(series, n, v, objcode));
}

}  // namespace

void PRESPEC(std::int16_t& objcode) {
    Routine routine("PRESPEC");
    const std::string firstName = SER.SERNAM(1);
    const int nobBefore = SER.NOB;
    const int series = SER.NSERIE;  // the data set's, before the family adds its inputs
    NOBZ(0);
    MAKEFDAT(0);
    RDATA2(0);
    if (IRETC != RC_OK) return;
    if (SER.NOB != nobBefore && formOf(specialLines()) == text::fixed("TSF", 12) && SER.NOB < 1.5 * SER.NPER) {
        IRETC = RC_OBS_FOR_MODEL;
        return;
    }
    SPECIAL(objcode, firstName);
    if (objcode == 12 || objcode == 13 || objcode == 14 || objcode == 17 || objcode == 18) return;
    SER.SERNAM(1) = firstName;
    if (IRETC == RC_OK) {
        OPT.OPTINT(24) = 1;
        const std::vector<std::string> lines = specialLines();
        const std::string form = formOf(lines);
        if (form == text::fixed("FOURIER", 12)) OPT.OPTINT(146) = 1;
        const bool ownForm = form.starts_with("OLS") || form == text::fixed("FOURIER", 12) || form == text::fixed("TSF", 12);
        if (!ownForm && !lines.empty()) writeStartingModel(lines, series, objcode);
        SMN.MODFIL = text::fixed("STARTMOD.123", 12);
    }
    logLine(" LVNG PRESPEC");
}

}  // namespace tamberly

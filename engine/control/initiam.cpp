// INITIAM: the result files an earlier run left under the output series' name.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/initial.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

namespace tamberly {

namespace {

// The per-series result extensions, each once, in the order they are removed.
constexpr std::string_view kResultExtensions[] = {
    "INT", "ASK", "PTH", "LIN", "INF", "MAG", "SOR", "HWM", "LED", "HIS", "FUT", "GRP", "GRH", "NAS",
    "DA",  "000", "NOK", "TRN", "RPT", "VVV", "PRE", "M",   "001", "002", "003", "005", "006", "007",
    "008", "009", "010", "011", "012", "LIZ", "VXL", "B01", "B02", "B03", "FUM", "CAR", "EQU", "VRB",
    "TXT", "SNP", "ELA", "PAR", "RRR", "ACF", "ROP", "ERR", "AUT", "ELV", "AC1", "AC2", "CAN", "ORP",
    "MAP", "MMM", "BMA", "BIN", "BOT", "SAF", "ADJ", "FIT", "RIG", "STA", "SES", "PCH", "ARI", "PMD",
    "PMM", "XML", "SAV", "CSV", "CR1", "CR2", "RES", "EEE", "AC3", "PEK", "ASD", "PRO", "RHS",
};

// The result files under fixed names that a run writes and the front ends
// read: the forecasts, the final and the light model, the equation, the
// fitted and adjusted values, the reports of the results and the hand-back
// dump.
constexpr std::string_view kRunResults[] = {
    "VX50PRO.123",  "PASS2MOD.123", "HISTFORE.TXT", "FORECAST.CSV", "EQUATION.TXT", "EQUATION.CSV",
    "FITTED.TXT",   "FITTED.CSV",   "MODIFIED.123", "ADJUSTED.TXT", "BREAKIN.TXT",  "BREAKOUT.TXT",
    "VELXLITE.VXL", "VELXLITE.HIS", "VELXLITE.FUT", "PARAMOUT.TXT", "PI.TXT",
};

constexpr int LEAD_FILES = 99;  // the lead-search traces stem001.LDR to stem099.LDR

// The stem of the run whose per-series results lie in the folder, written at
// the end of each pass that ran through: a later run that fails removes them,
// whatever its own output's name.
constexpr std::string_view kResultsStem = "RESULTS.STM";

// The intervention list a run writes under its output's name: the run
// rewrites it, so only a failed run removes it.
constexpr std::string_view kInterventionList = ".OUT";

// Per-run files under fixed names that the results of a run come with.
constexpr std::string_view kRunFiles[] = {"FAST.DAT", "PARAMIN.TXT"};

std::string resultStem() {
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(std::clamp(SER.NSERIE, 1, MAX_SERIES)));
    std::string stem = text::trimRight(name);
    if (ENT.IMODE == 0) stem = stem.substr(0, std::min<std::size_t>(stem.size(), 8));
    return files::plainStem(stem);
}

// The result files under `stem`; a DELPHI series keeps its result files.
void removeResultsUnder(const std::string& stem) {
    std::vector<std::string> names;
    if (stem.compare(0, 6, "DELPHI") != 0) {
        const bool rolling = TRG.ITRIGGER(TRIG_ROLLING) == 1;
        for (std::string_view ext : kResultExtensions) {
            if (rolling && ext == "RPT") continue;
            names.push_back(stem + "." + std::string(ext));
        }
    }
    names.push_back(stem + "CRIT.CSV");
    names.push_back(stem + "-AFF.CSV");
    for (int k = 1; k <= LEAD_FILES; ++k) names.push_back(stem + fmt::write("(I3.3)", {k}) + ".LDR");
    IRIDA(names);
}

bool hasOutputName() {
    return SER.NSERIE >= 1 && !text::trim(SER.SERNAM(static_cast<std::size_t>(std::min(SER.NSERIE, MAX_SERIES)))).empty();
}

// The stem RESULTS.STM names; empty when there is none.
std::string recordedStem() {
    const int unit = fileExists(kResultsStem) ? openPoolFile(kResultsStem) : 0;
    if (unit == 0) return {};
    std::string stem;
    if (!io::readLine(unit, stem)) stem.clear();
    FILECL(unit, 0, 0);
    return files::plainStem(text::trim(stem));
}

}  // namespace

void INITIAM() {
    Routine routine("INITIAM");
    const int kept = IRETC;
    removeResultsUnder(resultStem());
    IRETC = kept;
}

void discardRunResults() {
    const int kept = IRETC;
    const std::string current = hasOutputName() ? resultStem() : std::string();
    if (!current.empty()) {
        INITIAM();
        IRIDA(current + std::string(kInterventionList));
    }
    // A stale result of another output would pass for this run's.
    const std::string earlier = recordedStem();
    if (!earlier.empty() && earlier != current) {
        removeResultsUnder(earlier);
        IRIDA(earlier + std::string(kInterventionList));
    }
    IRIDA(kResultsStem);
    for (std::string_view name : kRunFiles) IRIDA(name);
    for (std::string_view name : kRunResults) IRIDA(name);
    IRETC = kept;
}

void recordRunResults() {
    if (!hasOutputName()) return;
    const int kept = IRETC;
    const int unit = openPoolFile(kResultsStem);
    if (unit != 0) {
        io::writeLine(unit, resultStem());
        FILECL(unit, 0, 0);
    }
    IRETC = kept;
}

}  // namespace tamberly

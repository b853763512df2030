// Loading the light model from the light-model files that the engine wrote
// after its last run: VELXLITE.VXL, .HIS and .FUT in the run folder.
#include <algorithm>
#include <cstring>

#include "engine/core/light_model_files.h"
#include "lite/lite_log.h"
#include "lite/loading.h"
#include "lite/tables.h"
#include "lite/velxlite.h"

namespace vxlite {

namespace lm = tamberly::lightmodel;

namespace {

// The loading reads all three files on the units that the argument route uses for its trace
// copies.
const lm::FileUnits ENGINE_FILE_UNITS{LU_MODEL, LU_HISTORY, LU_FUTURE};

// The run log of the loading, in the order the files are read.
void logLoading(const lm::Model& m, const std::vector<std::string>& lines) {
    // Model lines are numbered from 1, so line(1) is lines[0]. The number is not checked, so
    // callers must stay within the lines read.
    auto line = [&](int number) { return lines[static_cast<std::size_t>(number - 1)]; };
    logA(" IN THE BEGINNING");
    logA(line(1));
    if (m.NINP() < 1) logA("NO DYNAMIC INPUT SERIES");
    for (int i = 1; i <= m.NINP(); ++i) {
        const auto& s = m.inputs[static_cast<std::size_t>(i - 1)];
        logFree({i, s.historyCount, s.futureCount, s.lead});
    }
    logA(" THE OUTPUT SERIES");
    logA(line(m.NINP() + 2));

    // No file is opened here, since readFiles has already read them all. The flag only makes the
    // log show one opening, at D5 or D10, and picks the closing text.
    bool historyOpen = false;
    if (m.NINP() < 1) {
        logA("NO DYNAMIC INPUT SERIES");
    } else {
        logA("AT POINT D1");
    }
    for (int i = 1; i <= m.NINP(); ++i) {
        const auto& s = m.inputs[static_cast<std::size_t>(i - 1)];
        logA("AT POINT D2");
        logFree({i, m.NINP(), static_cast<int>(s.terms.size())});
        for (int k = 1; k <= static_cast<int>(s.terms.size()); ++k)
            logFree({i, k, s.terms[static_cast<std::size_t>(k - 1)].lag, s.terms[static_cast<std::size_t>(k - 1)].coefficient});
        logA("AT POINT D4");
        logFree({i, s.historyCount});
        // An input without history logs neither D5 nor D6, so the opening is logged at the first
        // series that has some.
        if (s.historyCount < 1) continue;
        if (!historyOpen) logA("OPENING AT D5");
        historyOpen = true;
        logA("AT POINT D6");
        // The fourth value is the observation number, as the history ends at NOB: with NOB 100 and
        // 3 values, u = 1 to 3 gives 98, 99 and 100.
        for (int u = 1; u <= s.historyCount; ++u)
            logFree({i, u, s.historyCount, m.NOB - s.historyCount + u, s.history[static_cast<std::size_t>(u - 1)]});
    }
    const auto& out = m.output;
    const int firstLag = out.terms.empty() ? 0 : out.terms.front().lag;
    logA("AT POINT D7");
    logFree({static_cast<int>(out.terms.size())});
    for (const auto& t : out.terms) logFree({t.lag, t.coefficient});
    logA("AT POINT D8");
    logFree({0, firstLag});
    logA("AT POINT D9");
    logFree({m.hasLaggedMemory() ? firstLag + 1 : 0});
    if (m.hasLaggedMemory()) {
        if (!historyOpen) logA("OPENING AT D10");
        historyOpen = true;
        logA("AT POINT D11");
        logFree({out.historyCount});
        for (int u = 1; u <= out.historyCount; ++u)
            logFree({u, m.NOB - out.historyCount + u, out.history[static_cast<std::size_t>(u - 1)]});
    }
    logA(historyOpen ? "CLOSING AT D13" : "CLOSING AT D12");

    const int separator = m.baselineLine - 1;
    logA("AT POINT D14");
    logA(line(separator));
    logFree({separator, m.NF});
    for (int t = 1; t <= m.NF; ++t) {
        logA(line(separator + t));
        logFree({separator + t, m.NOB + t, m.baseline[static_cast<std::size_t>(t - 1)]});
    }
    logA("AT POINT D15");
    if (m.NINP() < 1) return;
    logA("AT POINT D16");
    for (int i = 1; i <= m.NINP(); ++i) {
        const auto& s = m.inputs[static_cast<std::size_t>(i - 1)];
        logA("AT POINT D17");
        logFree({i, m.NINP(), s.futureCount});
        for (int u = 1; u <= s.futureCount; ++u)
            logFree({u, i, m.NOB + u, s.future[static_cast<std::size_t>(u - 1)]});
    }
}

}  // namespace

// Every refusal returns before MODEL is written and fillTables is called, so a failed loading
// leaves both as they were.
int loadFromFiles(const EntryArgs& a) {
    lm::Model m;
    std::vector<std::string> lines;
    std::string why;
    const lm::Status st = lm::readFiles("VELXLITE", ENGINE_FILE_UNITS, m, lines, why);
    if (st != lm::Status::Ok) {
        // Only an Empty status without any lines is logged as a missing file. An Empty status that
        // comes with lines is logged as a refusal, though statusOf maps both to VELXLITE_NO_MODEL.
        logA(lines.empty() && st == lm::Status::Empty ? " NO VELXLITE.VXL FILE  GOODBY " : " LIGHT MODEL REFUSED");
        logA(" " + why);
        return statusOf(st);
    }
    // The caller's model array receives the lines; the model must fit it.
    if (m.baselineLine + m.NF - 1 > VELXLITE_MODEL_LINES) {
        logA(" LIGHT MODEL REFUSED");
        logA(" the model has more lines than the model array holds");
        return VELXLITE_MODEL_TOO_LARGE;
    }
    // The check above reaches only to the last baseline line, and the file may hold further lines,
    // so the count is capped again to stay inside MODEL.
    const std::size_t copied = std::min<std::size_t>(lines.size(), VELXLITE_MODEL_LINES);
    // Line g fills slot g of MODEL without a terminator. The copy takes VELXLITE_LINE_LENGTH
    // characters, so each line must be at least that long.
    for (std::size_t g = 0; g < copied; ++g)
        std::memcpy(a.MODEL + g * VELXLITE_LINE_LENGTH, lines[g].data(), VELXLITE_LINE_LENGTH);
    logLoading(m, lines);
    // The output's history goes in as read, without the toModelScale step of the argument route,
    // because the engine's file already holds it on the power scale.
    fillTables(m);
    return VELXLITE_OK;
}

}  // namespace vxlite

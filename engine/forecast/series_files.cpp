// SWISS: the per-series file set.
#include "engine/forecast/series_files.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/handback_files.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/adjusted_series.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/free_number.h"
#include "engine/forecast/intervention_list.h"
#include "engine/identify/model_table.h"
#include "engine/model/variance_change.h"

namespace tamberly {

namespace {

// Writes a set of small text files that share the output series' stem, and does nothing unless
// SWISS.ZMT exists. SWISS builds each file's lines in memory and hands them to writeFile, while
// copyTo duplicates reports that already exist. Reading and writing here share one unit number, so
// each helper closes it before the next one opens it.
constexpr int LU_SERIES_FILE = 95;

std::string stemFile(const char* ext) { return outputStem() + "." + ext; }

// A file that cannot be opened is skipped without a message, and the files after it are still
// attempted.
void writeFile(const char* ext, const std::vector<std::string>& lines) {
    const std::string name = stemFile(ext);
    IRIDA(name);
    if (!io::open(LU_SERIES_FILE, name)) return;
    for (const std::string& l : lines) io::writeLine(LU_SERIES_FILE, l);
    io::close(LU_SERIES_FILE);
}

void copyTo(const char* source, const char* ext) {
    const std::string target = stemFile(ext);
    const std::string from(source);
    COPYL(from, static_cast<int>(from.size()), target, static_cast<int>(target.size()));
}

// The output is series NSERIE, so the loop stops before it and looks at the inputs alone.
bool hasInterventions() {
    for (int k = 1; k < SER.NSERIE; ++k)
        if (SER.SERNAM(static_cast<std::size_t>(k)).rfind("I~", 0) == 0) return true;
    return false;
}

// The raw output over the periods handed in, zeros for those dropped.
std::vector<double> rawOverPeriods(int norig, int nzdrop, bool zeroNegatives) {
    std::vector<double> v(static_cast<std::size_t>(std::max(norig, 0)), 0.0);
    // Period t holds observation t - nzdrop. With norig 10, nzdrop 2 and NOB 8, period 3 takes
    // observation 1 and periods 1 and 2 stay 0; with NOB 5 the copy ends at period 7 and periods 8
    // to 10 stay 0 too.
    for (int t = nzdrop + 1; t <= norig && t - nzdrop <= SER.NOB; ++t) {
        const double x = rawOutput(t - nzdrop);
        v[static_cast<std::size_t>(t - 1)] = zeroNegatives && x < 0 ? 0.0 : x;
    }
    return v;
}

std::vector<std::string> asLines(const std::vector<double>& v) {
    std::vector<std::string> lines;
    for (double x : v) lines.push_back(fmt::write("(1F25.10)", {x}));
    return lines;
}

// The adjusted values of ADJUSTED.TXT, columns 14-33 of each data record.
std::vector<std::string> adjustedTable() {
    std::vector<std::string> lines;
    if (!io::open(LU_SERIES_FILE, "ADJUSTED.TXT")) return lines;
    std::string record;
    bool header = true;
    while (io::readLine(LU_SERIES_FILE, record)) {
        if (header) {
            header = false;
            continue;
        }
        // The record is brought to 33 characters first, so that a short one still yields a full
        // 20-character field.
        lines.push_back(text::fixed(record, 33).substr(13, 20));
    }
    io::close(LU_SERIES_FILE);
    return lines;
}

// The first positive entry among the recorded changes, or 0 when there is none; the count is
// capped at the table's size.
int volatileStart() {
    for (int i = 1; i <= std::min(VCH.NVCHG, MAX_VARIANCE_CHANGES); ++i)
        if (VCH.IVCHG(static_cast<std::size_t>(i)) > 0) return VCH.IVCHG(static_cast<std::size_t>(i));
    return 0;
}

}  // namespace

void SWISS(int norig, int year0, int period0, std::int16_t* counts, double* adjout, long adjRoom) {
    Routine routine("SWISS");
    if (!fileExists("SWISS.ZMT")) return;
    // For the A file the leading zeros come from NLZERO, with a negative count taken as none.
    int nzdrop = std::max(SER.NLZERO, 0);
    std::vector<std::string> a(static_cast<std::size_t>(nzdrop), freeReal(0.0));
    for (int t = 1; t <= SER.NOB; ++t) a.push_back(freeReal(rawOutput(t)));
    writeFile("A", a);
    copyTo("EQUATION.TXT", "001");
    INTEV(2);
    copyTo("INTRVENT.HTM", "000");
    for (int mode = 3; mode <= 5; ++mode) INTEV(mode);

    // With inputs in the model, the dropped periods are recounted as the gap between what was
    // handed in and what is in use: 60 handed in and NOB 48 give 12. The A file is already written
    // with the earlier count.
    if (SER.NSERIE > 1) nzdrop = std::max(norig - SER.NOB, 0);
    norig = std::max(norig, SER.NOB + nzdrop);
    if (!hasInterventions()) {
        writeFile("M", asLines(rawOverPeriods(norig, nzdrop, true)));
    } else if (fileExists("ADJUSTED.TXT")) {
        writeFile("M", adjustedTable());
    } else {
        // Negative values survive in this branch unless CROSSCOR.ZMT exists, whereas a model
        // without interventions has them set to 0. Only this branch touches adjout and counts.
        const std::vector<double> v = rawOverPeriods(norig, nzdrop, fileExists("CROSSCOR.ZMT"));
        writeFile("M", asLines(v));
        if (static_cast<long>(v.size()) <= adjRoom) {
            std::copy(v.begin(), v.end(), adjout);
            counts[6] = static_cast<std::int16_t>(norig);
        }
    }
    const auto out = static_cast<std::size_t>(SER.NSERIE);
    writeFile("002", {freeInteger(MODTAB.NFAC(1, out) + MODTAB.NFAC(2, out)), freeInteger(MODTAB.NDIF(out))});
    writeFile("007", {freeInteger(volatileStart())});
    writeFile("008", {freeReal(FIN.RSQEQ)});
    // Yearly data give the year alone; otherwise the period follows in two columns, so 2019 and 3
    // become "2019 3".
    writeFile("DA", {SER.NPER == 1 ? fmt::write("(I4)", {year0}) : fmt::write("(I4,2I2)", {year0, period0})});
}

}  // namespace tamberly

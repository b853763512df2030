/*
 * Writes a one-line file for each level shift among the model's inputs and one for a pulse at the
 * last observation. SUMMW goes through the inputs in data-set order, reads the period from the
 * name, builds the line with record and passes it to writeSummary. Each file is closed before the
 * next is opened, because they share one unit.
 */
#include "engine/forecast/intervention_summaries.h"

#include <cmath>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/identify/distributions.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

constexpr int LU_SUMMARY = 91;
constexpr int STEM_COLUMN = 71;
// The marker of a significance that cannot be computed, as the single
// precision field held it.
constexpr double NO_SIGNIFICANCE = static_cast<double>(9999.99f);

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// A standard error near zero or fewer than one degree of freedom gives the marker instead of a
// division or an invalid test.
double finalPulseSignificance(int i) {
    const double se = MODTAB.COEFSE(1, at(i));
    if (std::fabs(se) <= 1e-11) return NO_SIGNIFICANCE;
    const double t = MODTAB.COEF(1, at(i)) / se;
    const int df = SER.NOB - MODTAB.NPMOD;
    return df >= 1 ? FPROB(t * t, 1, df) : NO_SIGNIFICANCE;
}

std::string record(int obs, bool pulse, double significance, double coefficient, const std::string& stem) {
    // Padding to 70 columns puts the stem at column 71 whatever fields are filled; columns 20 to
    // 25 stay blank for a level shift.
    std::string line(STEM_COLUMN - 1, ' ');
    int year = 0, period = 0;
    PRTS22(obs, year, period, SER.NPER, SER.IYEAR0, SER.IPER0);
    text::putAt(line, 1, period == 0 ? fmt::write("(I4)", {year}) : fmt::write("(I4,1A1,I3)", {year, "/", period}));
    text::putAt(line, 11, fmt::write("(I4)", {obs}));
    if (pulse) text::putAt(line, 20, fmt::write("(F6.4)", {significance}));
    text::putAt(line, 40, fmt::write("(1F25.10)", {coefficient}));
    return line + stem;
}

void writeSummary(std::string name, const std::string& line) {
    // In entry mode 0 the limit of 12 characters includes the extension: a stem of eight with .PDR
    // just fits.
    if (ENT.IMODE == 0 && name.size() > 12) name.resize(12);
    if (!io::open(LU_SUMMARY, name)) return;
    io::writeLine(LU_SUMMARY, line);
    io::close(LU_SUMMARY);
}

}  // namespace

void SUMMW() {
    Routine routine("SUMMW");
    if (OPT.OPTINT(144) == 1 || SER.SERNAM(1).starts_with("INTERVAL") || TRG.ITRIGGER(TRIG_MUTE) == 1 ||
        TRG.ITRIGGER(TRIG_NOCSV) == 1 || SER.NSERIE < 2)
        return;
    const std::string stem = SER.OUTSTM.substr(0, at(std::max(SER.LOUTST, 0)));
    int levelShifts = 0;
    for (int i = 1; i < SER.NSERIE; ++i) {
        const std::string& name = SER.SERNAM(at(i));
        const bool pulse = name.starts_with("I~P");
        if (!pulse && !name.starts_with("I~L")) continue;
        int p = 0;
        // Padding to 8 characters keeps substr within a short name; an input whose period cannot
        // be read is skipped and uses up no file number.
        if (fmt::read("(I5)", text::fixed(name, 8).substr(3, 5), {&p}) != fmt::ReadStatus::Ok) continue;
        if (pulse && p != SER.NOB) continue;
        std::string file;
        double significance = 0;
        if (pulse) {
            significance = finalPulseSignificance(i);
            file = stem + ".PDR";
        } else {
            ++levelShifts;
            file = stem + fmt::write("(I3.3)", {levelShifts}) + ".LDR";
            logLine(" MAKING LDR ");
            logLine(" " + stem);
            logLine(fmt::listWrite({SER.LOUTST}));
            logLine(" " + file);
        }
        // Periods count from IFIRST: with IFIRST 5, period 10 is observation 14.
        writeSummary(file, record(OPT.IFIRST + p - 1, pulse, significance, MODTAB.COEF(1, at(i)), stem));
    }
}

}  // namespace tamberly

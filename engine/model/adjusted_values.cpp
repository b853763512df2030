// ADJVAL: the output series with the effects of its detected pulses and
// level shifts (and, for the constancy stage, local trends) taken out.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/interventions.h"
#include "engine/model/later_stages.h"

namespace tamberly {

namespace {

// Writes the output series free of its intervention effects to a value file and a printed table.
// ADJVAL builds each observation's correction from the series names and first coefficients in the
// global tables, then writes the table line and the value line together. The corrections
// themselves are kept back and follow the values in the same file. EFFIT overwrites the shared
// residual column on the way, so that column is saved before the call and put back at the end.
constexpr int MODE_CONSTANCY = 2;

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The value file and the table of the mode.
std::string valueFile(int mode) { return mode == 1 ? "MODIFIED.123" : mode == MODE_CONSTANCY ? "MODIFIED.XXX" : "MODIFIED.CLS"; }
std::string tableFile(int mode) { return mode == 1 ? "ADJUSTED.TXT" : mode == MODE_CONSTANCY ? "ADJUSTED.XXX" : "ADJUSTED.CLS"; }

std::string header() {
    std::string line(80, ' ');
    int mode = 2;
    NOW1(mode);
    // Both NOW1 calls leave their text in FSV.TSTAMP, so each part has to be copied out before the
    // next call.
    text::putAt(line, 1, FSV.TSTAMP.substr(15, 10));
    mode = 1;
    NOW1(mode);
    text::putAt(line, 12, FSV.TSTAMP.substr(15, 8));
    text::putAt(line, 25, SER.SERNAM(at(SER.NSERIE)), 22);
    text::putAt(line, 51, " TABLE OF     ADJUSTED VALUES");
    // Lands in the gap left inside the title: "OF" ends in column 59 and "ADJUSTED" starts in 65,
    // so a four-digit count fills 60 to 63.
    text::putAt(line, 60, fmt::write("(BN,I4)", {SER.NOB}));
    return line;
}

// Year and period of observation t ("year/period"; the year alone for annual data).
std::string dateOf(int t) {
    int year = 0, period = 0;
    PRTS2(t, year, period);
    // The four blanks bring the annual form to the eight columns of "year/period", so the value
    // field can start at column 9 either way.
    if (SER.NPER <= 1) return fmt::write("(I4)", {year}) + "    ";
    return fmt::write("(I4,1A1,I3)", {year, std::string("/"), period});
}

// A value in its 25-column field, ten decimals while they fit.
std::string field(double v) { return numberField(v, 25, 10); }

// The adjustment of observation t: the effects of the intervention inputs
// in force at t, with the sign that removes them.
double adjustment(int t, int mode) {
    double a = 0;
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(at(k));
        const double w = MODTAB.COEF(1, at(k));
        const int p = name.compare(0, 2, "I~") == 0 ? interventionObservation(name) : 0;
        if (p >= 1 && p <= t) {
            if (name[2] == 'P' && t == p) a -= w;
            if (name[2] == 'L') a -= w;
            // A local trend grows by w per observation, its onset included: with p = 10 and w = 2,
            // observation 12 gets -(3 * 2) = -6.
            if (name[2] == 'T' && mode == MODE_CONSTANCY) a -= (t - p + 1) * w;
        }
    }
    return a;
}

}  // namespace

void ADJVAL(int mode) {
    Routine routine("ADJVAL");
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1 || SER.SERNAM(1).compare(0, 8, "INTERVAL") == 0) return;
    if (std::fabs(MODTAB.POWER(at(SER.NSERIE)) - 1.0) > 1.0e-6) return;
    const std::vector<double> kept(SER.XVAL.column(RESIDUAL_COLUMN), SER.XVAL.column(RESIDUAL_COLUMN) + SER.NOB);
    for (const char* n : {"MODIFIED.123", "MODIFIED.XXX", "MODIFIED.CLS"}) IRIDA(n);
    const int values = openPoolFile(valueFile(mode));
    // The table is opened only after the value file, so table is 0 when either open failed and one
    // test covers both.
    const int table = values == 0 ? 0 : openPoolFile(tableFile(mode));
    if (table == 0) {
        if (values != 0) FILECL(values, 1, 0);
        return;
    }
    io::writeLine(table, header());
    int nres = 0, np = 0;
    EFFIT(0, WKS.RWS.data(), nullptr, SER.NSERIE, SER.XVAL.column(RESIDUAL_COLUMN), nres, np);
    const bool failed = IRETC != RC_OK;
    std::vector<double> adjustments;
    // ZRAW holds the series one after another in blocks of NOB, the output last: with 3 series of
    // 100, observation 1 is element 201.
    const std::size_t base = at((SER.NSERIE - 1) * SER.NOB);
    for (int t = 1; t <= SER.NOB && !failed; ++t) {
        const double raw = SER.ZRAW(base + at(t));
        double a = adjustment(t, mode);
        const double adjusted = raw + a;
        std::string line(107, ' ');
        text::putAt(line, 1, dateOf(t));
        text::putAt(line, 9, field(adjusted));
        text::putAt(line, 86, SER.SERNAM(at(SER.NSERIE)), 22);
        io::writeLine(table, line);
        // Only the value file is held back: raw 3 with a = -5 has already gone to the table as -2,
        // but is written here as 3 with correction 0.
        if (OPT.OPTINT(opt::POSITIVE_FORECASTS) == 1 && adjusted < 0) a = 0;
        io::writeLine(values, field(raw + a));
        adjustments.push_back(a);
    }
    for (double a : adjustments) io::writeLine(values, field(a));
    FILECL(values, failed || SER.NOB == 0 ? 1 : 0, 0);
    FILECL(table, failed ? 1 : 0, 0);
    // Reached after a failed EFFIT too, so the residuals survive in both cases.
    std::copy(kept.begin(), kept.end(), SER.XVAL.column(RESIDUAL_COLUMN));
}

}  // namespace tamberly

// ADJVAL and SAVERSQ.
#include "engine/forecast/adjusted_series.h"

#include <cmath>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/period_step.h"
#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"

namespace tamberly {

namespace {

constexpr int kSummaryLines = 100;  // SUMMARY.RSQ starts again beyond this
constexpr std::size_t kSummaryWidth = 45;

std::string value25(double v) { return numberField(v, 25, 10); }

// NOW1 must run first, as the text is read from the shared FSV.TSTAMP; the part is copied out, so
// the next call cannot change it.
std::string stampPart(int mode, std::size_t length) {
    NOW1(mode);
    return FSV.TSTAMP.substr(15, length);
}

std::string headerLine() {
    std::string line(80, ' ');
    text::putAt(line, 1, stampPart(2, 10));
    text::putAt(line, 12, stampPart(1, 8));
    text::putAt(line, 25, text::fixed(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), 22));
    text::putAt(line, 51, " TABLE OF     ADJUSTED VALUES");
    // Fills the gap the title leaves after "TABLE OF", so the title has to be placed first or its
    // blanks would wipe the count.
    text::putAt(line, 60, fmt::write("(I4)", {SER.NOB}));
    return line;
}

// t is dated relative to IOBSBEG: when that is 13, t = 1 takes the date of observation 13. The
// date fills columns 1-8 and the value 9-33.
std::string tableLine(int t, double adjusted) {
    int year = 0, period = 0;
    PRTS22(MLP.IOBSBEG + t - 1, year, period, SER.NPER, SER.IYEAR0, SER.IPER0);
    std::string line(107, ' ');
    text::putAt(line, 1, SER.NPER == 1 ? fmt::write("(I4)", {year}) : fmt::write("(I4,A1,I3)", {year, std::string("/"), period}));
    text::putAt(line, 9, value25(adjusted));
    text::putAt(line, 86, text::fixed(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), 22));
    return line;
}

std::string summaryLine(double value, const std::string& name) {
    std::string line(kSummaryWidth, ' ');
    text::putAt(line, 1, fmt::write("(1E20.10)", {value}));
    text::putAt(line, 21, text::fixed(name, 19));
    text::putAt(line, 40, fmt::write("(I5)", {SER.NOB}));
    return line;
}

// The observation with the adjustment a added on the model's scale, back on
// the output's; an observation the transform cannot take stays as it is.
double cleansedOnOutputScale(double raw, double a, double lambda) {
    double v = raw;
    if (!powerTransformed(&v, 1, lambda)) return raw;
    v += a;
    return powerUntransformed(&v, 1, lambda) ? v : raw;
}

}  // namespace

// t runs from 1 to NOB. With 3 series of 100 observations, t = 5 reads ZRAW(205), since the output
// is stored last.
double rawOutput(int t) {
    const long base = static_cast<long>(SER.NSERIE - 1) * SER.NOB;
    return SER.ZRAW(static_cast<std::size_t>(base + t));
}

// Returns what must be added to each observation to take the intervention effects out, hence the
// minus signs; several interventions add up. The series name carries the rule: I~L00025 is kind L
// from period 25, with its weight in COEF(1, k).
std::vector<double> interventionAdjustments(int nob, bool trends) {
    std::vector<double> a(static_cast<std::size_t>(std::max(nob, 0)), 0.0);
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        if (name.rfind("I~", 0) != 0 || name.size() < 3) continue;
        const char kind = name[2];
        int period = 0;
        fmt::read("(BN,I5)", text::fixed(name, 8).substr(3, 5), {&period});
        // Period 0 names no observation, and t - 1 would index before the vector.
        if (period < 1) continue;
        const double w = MODTAB.COEF(1, static_cast<std::size_t>(k));
        // With w = 2 and period 10, P takes 2 off observation 10 alone, L takes 2 off from 10
        // onwards, and T takes 2, 4 and 6 off at 10, 11 and 12. A period beyond nob changes
        // nothing.
        for (int t = period; t <= nob; ++t) {
            double& at = a[static_cast<std::size_t>(t - 1)];
            if (kind == 'P' && t == period) at -= w;
            else if (kind == 'L') at -= w;
            else if (kind == 'T' && trends) at -= (t - period + 1) * w;
        }
    }
    return a;
}

// Writes the output without its intervention effects twice, as bare values in MODIFIED and as a
// dated table in ADJUSTED; itag picks the pair of files. Trend effects are removed only for itag
// 2.
void ADJVAL(int itag) {
    Routine routine("ADJVAL" + fmt::write("(I1)", {itag % 10}));
    // The interval set built by PRESPAR is recognised by its first series name; its rows are
    // demand events, not the original periods.
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1 || SER.SERNAM(1).rfind("INTERVAL", 0) == 0) return;
    const double lambda = MODTAB.XLAM(static_cast<std::size_t>(SER.NSERIE));
    // The model stages read their tables back as the series' values, which
    // they hold untransformed: those are written for a levels output only.
    // The final table of a transformed output is its values cleansed on the
    // model's scale.
    const bool transformed = std::fabs(lambda - 1.0) > 1e-6;
    if (transformed && itag != 1) return;
    for (const char* f : {"MODIFIED.123", "MODIFIED.XXX", "MODIFIED.CLS"}) IRIDA(f);
    const char* ext = itag == 1 ? "123" : itag == 2 ? "XXX" : "CLS";
    const std::string table = itag == 1 ? "ADJUSTED.TXT" : itag == 2 ? "ADJUSTED.XXX" : "ADJUSTED.CLS";
    int values = 0, lines = 0;
    FIOGTU(values);
    SESAME(values, std::string("MODIFIED.") + ext);
    FIOGTU(lines);
    SESAME(lines, table);
    if (values == 0 || lines == 0 || !io::isConnected(values) || !io::isConnected(lines)) {
        if (values != 0) FILECL(values, 1, 0);
        if (lines != 0) FILECL(lines, 1, 0);
        return;
    }
    io::writeLine(lines, headerLine());
    // The adjustments come from the model's coefficients alone: the working
    // residuals stay as they are.
    const std::vector<double> a = interventionAdjustments(SER.NOB, itag == 2);
    const bool positive = OPT.OPTINT(opt::POSITIVE_FORECASTS) == 1;
    std::vector<double> kept(a);
    for (int t = 1; t <= SER.NOB; ++t) {
        const double raw = rawOutput(t);
        const double adjusted = transformed ? cleansedOnOutputScale(raw, a[static_cast<std::size_t>(t - 1)], lambda)
                                            : raw + a[static_cast<std::size_t>(t - 1)];
        if (transformed) kept[static_cast<std::size_t>(t - 1)] = adjusted - raw;
        double written = adjusted;
        // Keeps each written value equal to raw plus its kept adjustment: with raw 3 and an
        // adjustment of -5, MODIFIED gets 3 and 0, while the table line shows -2.
        if (positive && adjusted < 0) {
            written = raw;
            kept[static_cast<std::size_t>(t - 1)] = 0.0;
        }
        io::writeLine(values, value25(written));
        io::writeLine(lines, tableLine(t, adjusted));
    }
    for (double v : kept) io::writeLine(values, value25(v));
    FILECL(values, SER.NOB == 0 ? 1 : 0, 0);
    FILECL(lines, 0, 0);
}

// Below mode 4 nothing is stored. Otherwise the old lines are read into memory and the file is
// written again with the new ones last.
void SAVERSQ(const std::string& name, double value) {
    Routine routine("SAVERSQ");
    if (ENT.IMODE < 4) return;
    std::vector<std::string> kept;
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    if (fileExists("SUMMARY.RSQ")) {
        SESAME(unit, "SUMMARY.RSQ");
        for (std::string line; io::isConnected(unit) && io::readLine(unit, line);)
            kept.push_back(text::fixed(line, kSummaryWidth));
        if (io::isConnected(unit)) FILECL(unit, 0, 0);
        // A file already holding 100 lines loses its history and begins again with the lines of
        // this call.
        if (static_cast<int>(kept.size()) >= kSummaryLines) kept.clear();
        IRIDA("SUMMARY.RSQ");
        FIOGTU(unit);
    }
    SESAME(unit, "SUMMARY.RSQ");
    if (!io::isConnected(unit)) return;
    for (const std::string& line : kept) io::writeLine(unit, line);
    io::writeLine(unit, summaryLine(value, name));
    // A name starting with two underscores gets a second line without its first 8 characters:
    // __ABCDEFSALES is stored again as SALES. With 8 characters or fewer the second name is blank.
    if (name.rfind("__", 0) == 0) io::writeLine(unit, summaryLine(value, name.size() > 8 ? name.substr(8) : ""));
    FILECL(unit, 0, 0);
}

}  // namespace tamberly

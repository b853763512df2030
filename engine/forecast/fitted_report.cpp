// PRTFAT and FITRESID.123.
#include "engine/forecast/fitted_report.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"
#include "engine/forecast/accuracy_comparison.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/observation_dates.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/moments.h"

namespace tamberly {

namespace {

// Field numbers of the fitted table. They index the column bounds in DFR.ICOLB and DFR.ICOLE, so
// the order here must follow the order of the fields in the page template.
enum Field : int { F_TIME = 1, F_DATE, F_WEIGHT, F_ACTUAL, F_FIT, F_RESIDUAL, F_PCT };
constexpr int LU_FITTED_CSV = 91;
constexpr double kZeroActual = 1e-13, kSmallActual = 1e-5, kSmallSum = 1e-6;
constexpr double kPctCap = 999.99;
constexpr int kBatchMode = 4;

// Starts a table row in the shared buffer FSV.TXTBUF with the time and the date; PRTFAT then adds
// the other fields in place and ignores the returned copy. Blanking the buffer first matters
// because some fields are not written in every row, and an old percentage would otherwise show
// through.
std::string fitRow(int i) {
    FSV.TXTBUF.assign(FSV.TXTBUF.size(), ' ');
    putField(F_TIME, {i});  // the first observation in use is 1
    // A day serial of zero or more gives a calendar date, so 5 March 2024 prints as 03/05/24.
    // Otherwise the date is year/period, or the year alone when the period is 0.
    if (DSN.IDAY0 >= 0) {
        int m = 0, d = 0, y = 0;
        FINDDATE(dayOfObservationInUse(i), m, d, y);
        const std::string date = fmt::write("(I2.2,A1,I2.2,A1,I2.2)", {m, std::string("/"), d, std::string("/"), y - 2000});
        text::putAt(FSV.TXTBUF, static_cast<std::size_t>(DFR.ICOLB(F_DATE)), date, 8);
    } else {
        int year = 0, period = 0;
        dateOfObservationInUse(i, year, period);
        if (period == 0) text::putAt(FSV.TXTBUF, static_cast<std::size_t>(DFR.ICOLB(F_DATE)), fmt::write("(I8)", {year}));
        else putField(F_DATE, {year, std::string("/"), period});
    }
    return FSV.TXTBUF;
}

// A value field of the table: its fixed-point form where it fits, else a
// form that holds the value (never asterisks).
void putValue(int k, double v) {
    // Both bounds are inclusive, hence the width e - b + 1: a field in columns 20 to 29 is 10
    // wide.
    const int b = DFR.ICOLB(static_cast<std::size_t>(k)), e = DFR.ICOLE(static_cast<std::size_t>(k));
    text::putAt(FSV.TXTBUF, static_cast<std::size_t>(b), numberField(v, e - b + 1, 3), static_cast<std::size_t>(e - b + 1));
}

// The residual as a signed percentage of the actual, or an empty string when the actual is
// practically zero; PRTFAT reads the empty string as "leave this observation out". An actual of 50
// with residual 5 gives 10.00, while 0.5 with -20 gives -4000, held at -999.99 so that it fits
// F8.2.
std::string percentText(double actual, double resid) {
    if (std::fabs(actual) <= kZeroActual) return "";
    const double pct = std::clamp(100.0 * resid / actual, -kPctCap, kPctCap);
    return fmt::write("(F8.2)", {pct});
}

}  // namespace

// Builds one record at fixed columns, with the quotes and commas placed between the fields. Time,
// date and weight are cut from columns 1-6, 7-16 and 17-24 of the printed row, so moving those
// template fields means changing these offsets too.
std::string fittedCsvLine(const std::string& reportRow, double actual, std::optional<double> resid, const std::string& pct) {
    std::string line(FITTED_CSV_WIDTH, ' ');
    const auto put = [&](int col, std::string_view s) { text::putAt(line, static_cast<std::size_t>(col), s); };
    const std::string rowText = text::fixed(reportRow, REPORT_WIDTH);
    put(1, "\"");
    put(2, rowText.substr(0, 6));
    put(8, "\",\"");
    put(11, rowText.substr(6, 10));
    put(21, "\",\"");
    put(24, rowText.substr(16, 8));
    put(32, "\",\"");
    put(36, numberField(actual, 25, 10));
    put(63, "\",\"");
    // The fit is recovered as actual less residual. Without a residual, the fit and residual
    // columns stay blank between their quotes.
    if (resid) put(66, numberField(actual - *resid, 25, 10));
    put(93, "\",\"");
    if (resid) put(96, numberField(*resid, 25, 10));
    put(123, "\",\"");
    put(126, text::fixed(pct, 8));
    put(135, "\",\"");
    // The clamp keeps the stem length within 0 to NAME_LENGTH, whatever LOUTST holds.
    put(141, text::fixed(SER.OUTSTM.substr(0, static_cast<std::size_t>(std::clamp(SER.LOUTST, 0, NAME_LENGTH))), 21));
    put(162, "\"");
    return line;
}

// In: NOB values, IDAY0, the observations before the first in use, the
// stem, the triggers, IMODE; out: the report table on LUOUT, FITTED.TXT,
// FITTED.CSV, <stem>-AFF.CSV, MAPECOMP.CSV.
FitAccuracy PRTFAT(int ival, const double* resid, const double* actual, const double* wgt, int n, int ifirst) {
    FitAccuracy acc;
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1 || SER.SERNAM(1).rfind("INTERVAL", 0) == 0) return acc;
    Routine routine("PRTFAT");
    int txt = 0;
    FIOGTU(txt);
    if (txt == 0) return acc;
    SESAME(txt, "FITTED.TXT");
    if (IRETC != RC_OK) return acc;
    const bool csv = TRG.ITRIGGER(TRIG_NOCSV) != 1 && TRG.ITRIGGER(TRIG_MUTE) != 1 && TRG.ITRIGGER(TRIG_NOAUX) != 1;
    if (csv) {
        SESAME(LU_FITTED_CSV, "FITTED.CSV");
        if (IRETC != RC_OK) {
            // FITTED.TXT is already open here and has to be released before leaving.
            FILECL(txt, 0, 0);
            return acc;
        }
        io::writeLine(LU_FITTED_CSV,
                      text::fixed("TIME,DATE,WEIGHTS TO STABILIZE,ACTUAL,FIT,RESIDUAL,%    ERROR,SERIES NAME", REPORT_WIDTH));
    }
    OPT.IPRSW(27) = 1;
    OPT.IPRSW(32) = 1;
    writeReportLine(" WE ARE FINISHED MODELLING AND NOW REPORT THE FITTED VALUES AND RESIDUALS");
    int line = templatePage(PAGE_FITTED);
    PRTS1T(7, 3, ival, 4, line);

    // The mean must be known before the loop, which sums the distances from it for the average
    // model's ratio.
    double mean = 0;
    SSMEAN(actual, n, mean);
    double sumAbsResid = 0, sumFittedActual = 0, sumChange = 0, sumDeviation = 0, meanActual = 0;
    for (int i = 1; i <= n; ++i) {
        const double a = actual[i - 1], e = resid[i - 1];
        meanActual += a / n;
        fitRow(i);
        putField(F_WEIGHT, {wgt[i - 1]});
        putValue(F_ACTUAL, a);
        std::string pct;
        std::optional<double> fittedResid;  // none before the first fitted observation
        // Observations before ifirst show NA, add nothing to FITTED.TXT or to the residual sum,
        // and are not counted as excluded.
        if (i >= ifirst) {
            fittedResid = e;
            putValue(F_FIT, a - e);
            putValue(F_RESIDUAL, e);
            io::writeLine(txt, fmt::listWrite({a - e, e}));
            pct = percentText(a, e);
            if (!pct.empty()) {
                text::putAt(FSV.TXTBUF, static_cast<std::size_t>(DFR.ICOLB(F_PCT)), pct);
                sumAbsResid += std::fabs(e);
                sumFittedActual += a;
            } else {
                ++acc.excluded;
            }
        } else {
            for (int k : {F_FIT, F_RESIDUAL, F_PCT}) text::putAt(FSV.TXTBUF, static_cast<std::size_t>(DFR.ICOLB(k) + 8), "NA");
        }
        if (std::fabs(a) > kSmallActual) {
            // The random walk forecasts each value by the one before, so the first observation has
            // no change: actuals 10, 12, 9 add 2 and 3.
            if (i >= 2) sumChange += std::fabs(a - actual[i - 2]);
            sumDeviation += std::fabs(a - mean);
        }
        writeTextLine();
        // The row's time, date and weight are read back from TXTBUF, so this must come before the
        // next fitRow blanks it.
        if (csv) io::writeLine(LU_FITTED_CSV, fittedCsvLine(FSV.TXTBUF, a, fittedResid, pct));
    }
    FILECL(txt, 0, 0);
    writeReportLine("");
    writeReportLine("");
    // With n = 100, ifirst = 3 and 2 excluded, the count shown is 96. An ifirst of 0 or below
    // counts as 1.
    std::string based(55, ' ');
    text::putAt(based, 1, " BASED UPON");
    // the fitted observations the ratios use
    text::putAt(based, 14, fmt::write("(BN,I4)", {n - std::max(ifirst, 1) + 1 - acc.excluded}));
    text::putAt(based, 19, "ESTIMATES");
    writeReportLine(based);
    writeReportLine(" ");
    // Sums near zero would make the divisions meaningless; the ratios then keep their initial
    // values.
    if (std::fabs(meanActual) > kSmallSum && std::fabs(sumFittedActual) > kSmallSum) {
        // A ratio of sums, not a mean of the row percentages: actuals 100 and 50 with residuals 10
        // and -10 give 20/150, or 13.33, where the mean percentage would be 15.
        acc.model = 100.0 * sumAbsResid / sumFittedActual;
        acc.randomWalk = 100.0 * sumChange / sumFittedActual;
        acc.average = 100.0 * sumDeviation / sumFittedActual;
    }
    const std::pair<const char*, double> ratios[] = {{" MODEL MEAN ABS PCT ERROR  = ", acc.model},
                                                     {" RANDOM WALK MEAN ABS PCT ERROR  = ", acc.randomWalk},
                                                     {" AVERAGE MEAN ABS PCT ERROR  = ", acc.average}};
    for (const auto& [label, value] : ratios) {
        std::string l(55, ' ');
        text::putAt(l, 1, label);
        text::putAt(l, 35, fmt::write("(F20.6)", {value}));
        writeReportLine(l);
    }
    writeReportLine("");
    writeReportLine("");
    if (ENT.IMODE == kBatchMode && OPT.OPTINT(opt::INTERMITTENT) == 0) MAPECOMP(acc.model, acc.randomWalk, acc.average);
    if (csv) {
        // The file is closed before COPYL copies it by name.
        io::close(LU_FITTED_CSV);
        if (!fileExists("MAXCOMBO.ZMT") && ENT.IMODE >= kBatchMode) {
            const std::string stem = text::trimRight(SER.OUTSTM.substr(0, static_cast<std::size_t>(std::clamp(SER.LOUTST, 0, NAME_LENGTH))));
            // The lengths passed are those of the names: 10 for FITTED.CSV, and the stem plus 8
            // for -AFF.CSV.
            COPYL("FITTED.CSV", 10, stem + "-AFF.CSV", static_cast<int>(stem.size()) + 8);
        }
    }
    return acc;
}

// Writes a head line with n and nres, then all n fitted values, then all n residuals, one per
// line: n = 3 gives 7 lines. Both loops run over n, not nres.
void writeFittedResiduals(const double* resid, const double* actual, int n, int nres) {
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, "FITRESID.123");
    if (IRETC != RC_OK) return;
    io::writeLine(unit, fmt::listWrite({n, nres}));
    for (int i = 0; i < n; ++i) io::writeLine(unit, fmt::listWrite({actual[i] - resid[i]}));
    for (int i = 0; i < n; ++i) io::writeLine(unit, fmt::listWrite({resid[i]}));
    FILECL(unit, 0, 69400);
}

}  // namespace tamberly

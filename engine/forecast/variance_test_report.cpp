// PRTVST.
#include "engine/forecast/variance_test_report.h"

#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/template_table.h"

namespace tamberly {

namespace {

// Prints the variance-change page by moving through the report template: `line` carries the
// position from one PRTS1T call to the next, and value rows are built in the shared buffer
// FSV.TXTBUF. Each row is loaded first, then filled field by field, then written, since the next
// load overwrites it.
constexpr int kReportSwitch = 44;
constexpr int kValueField = 1;
constexpr int kTimeField = 1, kDateField = 2, kFField = 3, kPField = 4;
constexpr int kIncreasing = 269, kDecreasing = 270;
constexpr int kNoChanges = 271, kNoChangesLines = 2;
constexpr int kFixupFirst = 273, kFixupLines = 5;

void templateLines(int first, int count) {
    for (int k = first; k < first + count; ++k)
        writeReportLine(text::fixed(RPT.TPLTAB(static_cast<std::size_t>(k)), REPORT_WIDTH));
}

// Replaces the whole buffer at its present size, so no field of the previous row stays behind.
void loadRow(int line) { FSV.TXTBUF = text::fixed(RPT.TPLTAB(static_cast<std::size_t>(line)), FSV.TXTBUF.size()); }

// Dated series with seasonality 7 show month/day/year, the year less 2000 (2024 prints as 24);
// others show year/period, or the year alone when PRTS2 gives period 0.
void dateField(int t) {
    if (SER.NPER == 7 && DSN.IDAY0 >= 0) {
        int year = 0, month = 0, day = 0;
        FINDDATE(DSN.IDAY0 + t, month, day, year);
        text::putAt(FSV.TXTBUF, DFR.ICOLB(kDateField),
                    fmt::write("(I2.2,A1,I2.2,A1,I2.2)", {month, std::string("/"), day, std::string("/"), year - 2000}));
        return;
    }
    int year = 0, period = 0;
    PRTS2(t, year, period);
    if (period == 0) text::putAt(FSV.TXTBUF, DFR.ICOLB(kDateField), fmt::write("(I8)", {year}));
    else putField(kDateField, {year, std::string("/"), period});
}

}  // namespace

// With nchg 0 or less the arrays are not read and the no-change lines are printed instead.
void PRTVST(double crit, int nchg, const int* itchg, const int* idchg, const double* fchg, const double* pchg) {
    Routine r("PRTVST");
    if (OPT.IPRSW(kReportSwitch) == 0) return;
    writeReportLine("");
    writeReportLine("");
    writeReportLine("          DIAGNOSTIC CHECK #5: THE TSAY VARIANCE CONSTANCY TEST SUMMARY");
    writeReportLine("");
    writeReportLine("");
    int line = templatePage(PAGE_VARIANCE);
    PRTS1T(1, 0, 0, 2, line);  // the critical value line is left in TXTBUF
    putField(kValueField, {crit});
    writeTextLine();
    PRTS1T(1, 1, 0, 0, line);  // passes over the group size line, which takes the value
    // `line` already stands past the group size row, so line - 1 brings that row back for its
    // value.
    loadTemplateRow(line - 1);
    putField(kValueField, {OPT.OPTINT(opt::POOL_RESIDUALS)});
    writeTextLine();
    if (nchg > 0) {
        PRTS1T(4, 0, 0, 4, line);
        for (int k = 0; k < nchg; ++k) {
            // Any direction other than 2 is shown as increasing.
            loadRow(idchg[k] == 2 ? kDecreasing : kIncreasing);
            putField(kTimeField, {itchg[k]});
            dateField(itchg[k]);
            putField(kFField, {fchg[k]});
            putField(kPField, {pchg[k]});
            writeTextLine();
        }
        writeReportLine("");
        if (OPT.OPTINT(opt::VARIANCE_TEST) == 1) templateLines(kFixupFirst, kFixupLines);
    } else {
        templateLines(kNoChanges, kNoChangesLines);
    }
    writeReportLine("");
    writeReportLine("");
}

}  // namespace tamberly

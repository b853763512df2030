// PRTDCS.
#include "engine/forecast/sufficiency_report.h"

#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/template_table.h"

namespace tamberly {

namespace {

constexpr int kCritField = 1, kLagField = 1;
constexpr int kSufficient = 234, kAddParameters = 235;
constexpr int kClosingBlank = 243;
constexpr int kFixupOn = 244, kFixupOnLines = 5;    // blank, three lines, blank
constexpr int kFixupOff = 249, kFixupOffLines = 6;  // blank, four lines, blank
constexpr int kLagStep = 5;
constexpr int kRowWidth = 79;

void templateLines(int first, int count) {
    for (int k = first; k < first + count; ++k)
        writeReportLine(text::fixed(RPT.TPLTAB(static_cast<std::size_t>(k)), REPORT_WIDTH));
}

// The significant lags from the lag field's first column on, wrapping to
// column 1 once the next position would pass the field's end less five.
// False when no lag is significant (the row is then left unwritten).
bool lagRows(const int* isig, int nlag) {
    const int first = DFR.ICOLB(kLagField);
    const int wrapAt = DFR.ICOLE(kLagField) - kLagStep;
    int col = first;
    bool any = false;
    for (int i = 1; i <= nlag; ++i) {
        if (isig[i - 1] != 1) continue;
        if (col > wrapAt) {
            writeTextLine();
            FSV.TXTBUF.replace(0, kRowWidth, std::string(kRowWidth, ' '));
            col = 1;
        }
        text::putAt(FSV.TXTBUF, col, fmt::write("(I3)", {i}) + ",", 4);
        col += kLagStep;
        any = true;
    }
    if (any) writeTextLine();
    return any;
}

void fixupParagraph(int iadj, int ifix) {
    if (iadj == 0) return;
    if (ifix == 1) templateLines(kFixupOn, kFixupOnLines);
    else templateLines(kFixupOff, kFixupOffLines);
}

}  // namespace

void PRTDCS(int kind, double crit, const int* isig, int nlag, int iadj, int ifix, int mode, int tag) {
    if (kind != DCS_REPORT_NOISE) return;
    Routine r("PRTDCS" + fmt::write("(I3.3)", {tag}));
    OPT.IPRSW(27) = 1;
    OPT.IPRSW(42) = 1;
    OPT.IPRSW(35) = 1;
    if (mode == 2) {
        templateLines(kClosingBlank, 1);
        fixupParagraph(iadj, ifix);
        writeReportLine("");
        writeReportLine("");
        return;
    }
    int line = templatePage(PAGE_SUFFICIENCY);
    PRTS1T(1, 0, 0, 2, line);  // the critical value line is left in TXTBUF
    putField(kCritField, {crit});
    writeTextLine();
    PRTS1T(1, 0, 0, 2, line);  // the lag row is left in TXTBUF
    const bool any = lagRows(isig, nlag);
    if (!any) templateLines(kSufficient, 1);
    if (mode == 0) return;
    if (any) templateLines(iadj != 0 ? kAddParameters : kSufficient, 1);
    fixupParagraph(iadj, ifix);
    writeReportLine("");
    writeReportLine("");
}

}  // namespace tamberly

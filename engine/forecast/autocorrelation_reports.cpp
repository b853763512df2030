// PRTPLT, PRTUSS: the autocorrelation tables of the reports, the residual
// ACF listing RESIDACF.TXT and the autocorrelation file <stem>.ACF.
//
// <stem>.ACF (unit 95): a header "(2I12,F10.4)" (the lag count, the
// confidence level 95 and its critical value 1.96), one line per lag in the
// free number format (lag, ACF, its standard error), the header again, one
// line per lag (lag, PACF, 1/sqrt of the effective number of observations).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/free_number.h"
#include "engine/forecast/report_printers.h"
#include "engine/forecast/template_table.h"
#include "engine/identify/distributions.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

namespace {

constexpr int LU_ACF_FILE = 95;
constexpr int kAcfCentre = 30;   // zero mark of the ACF bars
constexpr int kPacfCentre = 67;  // zero mark of the PACF bars
// Lines of RESIDACF.TXT before the first lag row: two empty lines, the
// title, two empty lines and the two heading lines.
constexpr int kListingHeadLines = 7;

// The bar of one correlation around its zero mark: "*" for each tenth the
// value reaches, "{" and "}" at the step that holds the confidence limit
// crit x se (at most 0.99).
void drawBar(int centre, double value, double se, double crit) {
    const int s = value < 0 ? -1 : 1;
    const double v = std::fabs(value + 0.05 * s);
    const double limit = std::min(std::fabs(crit * se), 0.99);
    std::string& row = FSV.TXTBUF;
    for (int n = 1; n <= 9; ++n) {
        if (0.1 * n <= v) row[static_cast<std::size_t>(centre + s * n - 1)] = '*';
        if (limit - (0.1 * n - 0.05) >= 0.00001 && (0.1 * n + 0.05) - limit > 0.00001) {
            row[static_cast<std::size_t>(centre + n - 1)] = '}';
            row[static_cast<std::size_t>(centre - n - 1)] = '{';
        }
    }
}

// A ratio into field k, "NA" when its divisor is 0.
void putRatio(int k, double value, double divisor) {
    if (divisor == 0) putNotAvailable(k);
    else putField(k, {value / divisor});
}

// "NA" in the middle of field k, the rest of it blank.
void putNotAvailableCentred(int k) {
    const auto at = static_cast<std::size_t>(k);
    const int width = DFR.ICOLE(at) - DFR.ICOLB(at) + 1;
    if (width < 2) return;
    std::string field(static_cast<std::size_t>(width), ' ');
    field.replace(static_cast<std::size_t>((width - 2) / 2), 2, "NA");
    FSV.TXTBUF.replace(static_cast<std::size_t>(DFR.ICOLB(at) - 1), field.size(), field);
}

std::string templateText(int iline) {
    if (iline < 1 || iline > TEMPLATE_LINES) return std::string(REPORT_WIDTH, ' ');
    return RPT.TPLTAB(static_cast<std::size_t>(iline)).substr(0, REPORT_WIDTH);
}

void gap() {
    writeReportLine("");
    writeReportLine("");
}

// The lag rows of RESIDACF.TXT into the current report.
void copyListing(int lines) {
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, "RESIDACF.TXT");
    std::string record;
    for (int i = 0; IRETC == RC_OK && i < lines && io::readLine(unit, record); ++i)
        writeReportLine(text::fixed(record, REPORT_WIDTH));
    FILECL(unit, 0, 0);
}

}  // namespace

// PRTPLT: in acf/seacf/pacf (nlag values each), crit, NOB, the template
// table, ROLLING.ZMT, MUTE.ZMT, KITCHSNK.LST; out RESIDACF.TXT and its
// header and rows copied into LUOUT. idif non-zero numbers the rows from
// lag 0; tag and ndf are accepted for the callers.
void PRTPLT(int /*tag*/, int idif, int /*ndf*/, double crit, int nlag, const double* acf, const double* seacf,
            const double* pacf) {
    Routine routine("PRTPLT");
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1 || TRG.ITRIGGER(TRIG_MUTE) == 1 || fileExists("KITCHSNK.LST")) return;
    const int report = FSV.LUOUT;
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, "RESIDACF.TXT");
    if (IRETC != RC_OK) {
        FILECL(unit, 0, 0);
        return;
    }
    FSV.LUOUT = unit;
    gap();
    writeReportLine("  AUTOCORRELATION FUNCTION (ACF)            PARTIAL ACF");
    gap();
    int iline = templatePage(PAGE_ACF_BARS);
    PRTS1T(7, 3, 0, 2, iline);
    const std::string pattern = FSV.TXTBUF;
    const double pacfSe = SER.NOB > 0 ? 1.0 / std::sqrt(static_cast<double>(SER.NOB)) : 0.0;
    for (int k = 1; k <= nlag; ++k) {
        FSV.TXTBUF = pattern;
        putField(1, {idif != 0 ? k - 1 : k});
        putField(2, {acf[k - 1]});
        putRatio(3, acf[k - 1], seacf[k - 1]);
        putField(5, {pacf[k - 1]});
        putRatio(6, pacf[k - 1], pacfSe);
        drawBar(kAcfCentre, acf[k - 1], seacf[k - 1], crit);
        drawBar(kPacfCentre, pacf[k - 1], pacfSe, crit);
        writeTextLine();
    }
    writeReportLine(templateText(iline));
    gap();
    FILECL(unit, 0, 0);
    FSV.LUOUT = report;
    copyListing(kListingHeadLines + std::max(nlag, 0));
    gap();
}

// PRTUSS: in acf/seacf/pacf (nlag values each), neff, npar, NOB, OUTSTM,
// IMBSW1, IMODE, the template table; out the table on LUOUT and <stem>.ACF
// (not kept in the batch modes 4 and above). idif is the title choice
// handed to PRTS1T.
void PRTUSS(int idif, const double* acf, const double* seacf, const double* pacf, int nlag, int neff, int npar) {
    Routine routine("PRTUSS");
    if (MBS.IMBSW1 == 1) return;
    const std::string stem = SER.OUTSTM.substr(0, static_cast<std::size_t>(std::clamp(SER.LOUTST, 0, NAME_LENGTH)));
    // The batch modes delete the file again at once: it is not written, and
    // the folder ends as writing and deleting would leave it.
    const bool keepFile = ENT.IMODE < 4;
    if (keepFile) {
        ZMTOPEN(LU_ACF_FILE, stem + ".ACF");
    } else {
        ZMTCLOSE(LU_ACF_FILE, 0);
        IRIDA(stem + ".ACF");
    }
    int iline = templatePage(PAGE_ACF_TABLE);
    PRTS1T(10, 3, idif, 4, iline);
    const std::string header = fmt::write("(2I12,F10.4)", {nlag, 95, 1.96});
    if (keepFile) io::writeLine(LU_ACF_FILE, header);

    const double nob = SER.NOB;
    const double n = neff;
    double sum = 0;
    for (int h = 1; h <= nlag; ++h) {
        const double r = acf[h - 1];
        FSV.TXTBUF.assign(FSV.TXTBUF.size(), ' ');
        putField(1, {h});
        if (neff - h >= 1) {
            sum += r * r / (n - h);
            const double q = n * (n + 2) * sum;
            putField(3, {r});
            putField(4, {seacf[h - 1]});
            putRatio(5, r, seacf[h - 1]);
            putField(6, {q});
            if (h - npar < 1) {
                putNotAvailableCentred(7);
            } else {
                double p = 1;
                RMCHIP(q, h - npar, p);
                putField(7, {p});
            }
            putField(8, {pacf[h - 1]});
            putField(9, {nob > 0 ? 1.0 / std::sqrt(nob) : 0.0});
            if (nob > 0) putField(10, {pacf[h - 1] * std::sqrt(nob)});
            else putNotAvailable(10);
        }
        writeTextLine();
        if (keepFile) io::writeLine(LU_ACF_FILE, freeLine(h, {r, seacf[h - 1]}));
    }
    if (keepFile) {
        io::writeLine(LU_ACF_FILE, header);
        const double pacfSe = neff > 0 ? 1.0 / std::sqrt(n) : 0.0;
        for (int h = 1; h <= nlag; ++h) io::writeLine(LU_ACF_FILE, freeLine(h, {pacf[h - 1], pacfSe}));
    }
    writeReportLine(templateText(iline));
    gap();
    if (keepFile) ZMTCLOSE(LU_ACF_FILE, 0);
}

}  // namespace tamberly

// PRTIH, PRTTSS: the identification pages of the details report.
#include <cmath>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_printers.h"
#include "engine/forecast/series_title.h"
#include "engine/forecast/template_table.h"

namespace tamberly {

namespace {

constexpr double kSmallestMeanError = 1e-11;
constexpr double kVanishingVariance = 1e-30;
constexpr double kSmallestDeviation = 1e-6;

bool sw(int k) { return OPT.IPRSW(static_cast<std::size_t>(k)) == 1; }

// Cuts the shared text buffer to the report width, then drops trailing blanks. The buffer keeps
// its text, so a caller can fill the same row again.
void writeRow() { writeReportLine(text::trimRight(FSV.TXTBUF.substr(0, REPORT_WIDTH))); }

// Field k: the ratio of value to its error, or "NA" when the error is 0.
void putRatio(int k, double value, double se) {
    if (se != 0.0) putField(k, {value / se});
    else putNotAvailable(k);
}

// A label that reaches into its value field keeps its text: the value
// then starts one column after it.
void putAfterLabel(int k, double v) {
    // Columns count from 1. With a field that starts in column 60, a label of 59 characters still
    // fits and the normal field is used; one of 60 characters moves the value to column 62, after
    // one blank.
    const std::size_t first = static_cast<std::size_t>(DFR.ICOLB(static_cast<std::size_t>(k)));
    const std::string label = text::trimRight(FSV.TXTBUF.substr(0, REPORT_WIDTH));
    if (first < 1 || label.size() < first) {
        putField(k, {v});
        return;
    }
    const std::string value = text::trim(fmt::write(text::trim(DFR.CFMTS(static_cast<std::size_t>(k))), {v}));
    text::putAt(FSV.TXTBUF, label.size() + 2, value);
}

}  // namespace

// line is the position in the template, and rows must be loaded in page order. Each loaded row
// moves it on by one, so a row added or left out here shifts all the labels after it.
void PRTIH(int iser, int iskip, int ndif, const int* idif, double xlam, int neff, double ymean, double yvar) {
    Routine routine("PRTIH");
    if (!sw(17)) return;
    int line = templatePage(PAGE_TITLE);
    PRTS1T(2, 0, 0, 0, line);
    // Without the series heading, line still moves on by four rows, so that the rows below find
    // their own template text.
    if (iskip == 0) PRTS1H(line, iser, iser);
    else line += 4;

    PRTS1T(8, 2, 0, 0, line);
    double sem = kSmallestMeanError;
    // The standard error of the mean: a variance of 4 over 100 values gives 0.2. The floor keeps
    // it above 0, so the ratio in field 8 always has a divisor.
    if (neff >= 1 && yvar > 0) sem = std::max(std::sqrt(yvar / neff), kSmallestMeanError);
    loadTemplateRow(line++);
    writeRow();
    loadTemplateRow(line++);
    if (ndif > 0) {
        std::string orders;
        // At most three orders are shown. Each takes 5 columns, and with two commas they fill
        // exactly the 17 columns reserved on the row.
        for (int d = 0; d < ndif && d < 3; ++d) orders += (d > 0 ? "," : "") + fmt::write("(I5)", {idif[d]});
        text::putAt(FSV.TXTBUF, 52, text::fixed(orders, 17));
    }
    writeRow();
    const auto value = [&line](int field, double v) {
        loadTemplateRow(line++);
        putAfterLabel(field, v);
        writeRow();
    };
    value(2, xlam);
    loadTemplateRow(line++);
    putField(3, {neff});
    writeRow();
    value(4, ymean);
    value(5, yvar);
    loadTemplateRow(line++);
    if (yvar > 0) putField(6, {std::sqrt(yvar)});
    else putNotAvailable(6);
    writeRow();
    value(7, sem);
    loadTemplateRow(line++);
    putRatio(8, ymean, sem);
    writeRow();
    loadTemplateRow(line);
    writeRow();
    writeReportLine("");
}

// Prints the moments of the two pre-whitened series, then the two sets of correlations by lag,
// then the weights. inoccf = 1 leaves out the correlations and cuts the weights to one row.
void PRTTSS(int kind, int inoccf, int kin, int kout, int nlag, int nwt, double xmean, double xvar, double ymean,
            double yvar, const double* ccf1, const double* se1, const double* ccf2, const double* se2, const double* wt,
            const double* sewt) {
    (void)kin;
    (void)kout;
    Routine routine("PRTTSS");
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1) return;
    // Two print switches must both be on: 21 and 17 for kind 1, 35 and 38 for any other kind.
    if (!(kind == 1 ? sw(21) && sw(17) : sw(35) && sw(38))) return;
    int line = templatePage(PAGE_CROSS_CORRELATION);
    PRTS1T(12, 3, 1, 1, line);
    writeReportLine("        PRE-WHITENED X                          PRE-WHITENED Y");
    const auto deviation = [](double var) { return var > kVanishingVariance ? std::sqrt(var) : kSmallestDeviation; };
    // The third row holds the standard deviations, with 1e-6 standing in for a vanishing variance;
    // under inoccf = 1 it holds the variances as passed.
    const double rows[3][2] = {{xmean, ymean},
                               {xvar, yvar},
                               {inoccf == 1 ? xvar : deviation(xvar), inoccf == 1 ? yvar : deviation(yvar)}};
    for (int r = 0; r < 3; ++r) {
        // The first row uses the text already in the buffer; only the two after it load their own.
        if (r > 0) loadTemplateRow(line++);
        // the series' two-character labels stay blank: the run names none
        // but the first, so the rows read "pw x" and "pwy" by themselves
        const int f = 4 * r + 1;
        // Each row owns four fields and fills the second and fourth: 2 and 4, then 6 and 8, then
        // 10 and 12.
        putField(f + 1, {rows[r][0]});
        putField(f + 3, {rows[r][1]});
        writeRow();
    }

    PRTS1T(8, 0, 0, 0, line);
    if (inoccf == 1) {
        writeReportLine("");
        // Steps over the template rows of the correlation table, so that the weight table starts
        // at its own heading.
        line += 6;
    } else {
        PRTS1T(0, 0, 0, 4, line);
        // Lags start at 0. The row is not loaded again for each lag, which works because all eight
        // fields are overwritten on each pass, with "NA" where an error is 0.
        for (int j = 0; j < nlag; ++j) {
            putField(1, {j});
            putField(2, {ccf1[j]});
            putField(3, {se1[j]});
            putRatio(4, ccf1[j], se1[j]);
            putField(5, {j});
            putField(6, {ccf2[j]});
            putField(7, {se2[j]});
            putRatio(8, ccf2[j], se2[j]);
            writeRow();
        }
        loadTemplateRow(line++);
        writeRow();
        writeReportLine("");
        writeReportLine("");
        // Kind 2 ends here, but only on this branch: with inoccf = 1 it goes on to the weight
        // table.
        if (kind == 2) return;
    }

    PRTS1T(4, 0, 0, 4, line);
    // Under inoccf = 1 only the weight of lag 0 is printed, and none when nwt is 0.
    const int rowsOut = inoccf == 1 ? std::min(nwt, 1) : nwt;
    for (int i = 0; i < rowsOut; ++i) {
        putField(1, {i});
        putField(2, {wt[i]});
        putField(3, {sewt[i]});
        putRatio(4, wt[i], sewt[i]);
        writeRow();
    }
    loadTemplateRow(line);
    writeRow();
    writeReportLine("");
    writeReportLine("");
}

}  // namespace tamberly

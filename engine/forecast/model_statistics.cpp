// PRTEH: residual statistics, Durbin-Watson bounds test and their report block.
#include "engine/forecast/model_statistics.h"

#include <cmath>
#include <string>

#include "engine/control/catalogue.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/series_title.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/model_table.h"

namespace tamberly {

ModelStatisticsArea MST;

namespace {

constexpr int SECTION_INDEX_LINE = 6;  // template index line holding this block's first line
constexpr int FIELD_COUNT = 1;         // template fields of the value lines: the counts, then the reals
constexpr int FIELD_DOF = 2;
constexpr int FIELD_REAL = 3;
constexpr int DW_MIN_N = 15;           // fewest residuals of the bounds table
constexpr int DW_MAX_REGRESSORS = 5;

struct Statistics {
    int n = 0;       // residuals including the lost ones
    int used = 0;    // residuals in the statistics
    double mean = 0, sos = 0, var = 0, adj = 0, sem = 0, mad = 0;
};

// The template line with one value field filled, written.
void valueLine(int& line, int field, const fmt::Value& value) {
    loadTemplateRow(line++);
    putField(field, {value});
    writeTextLine();
}

void notAvailableLine(int& line, int field) {
    loadTemplateRow(line++);
    putNotAvailable(field);
    writeTextLine();
}

// The print switches and the step code decide; a later rule overrides.
bool blockWanted(int mode) {
    auto sw = [](int k) { return OPT.IPRSW(static_cast<std::size_t>(k)); };
    bool suppressed = (mode == 1 && sw(27) == 0) || (mode == 2 && sw(46) == 0);
    if ((sw(47) + sw(48) == 0 && mode == 2) || (sw(28) + sw(29) == 0 && mode == 1)) suppressed = true;
    const int w = MST.IWHERE;
    if ((w >= 141 && w <= 180) || (w >= 451 && w <= 460) || (w >= 30 && w <= 37) || w == 0) suppressed = true;
    if (w == 7 || w == 12 || w == 33) suppressed = false;
    if (suppressed || sw(27) != 1) return false;
    return !(mode == 4 && OPT.OPTINT(opt::ESTIMATION) == 0 && OPT.OPTINT(opt::FORECASTING) == 0);
}

// Row of the bounds table for n residuals: n - 14 up to 40, then by fives to 100.
int boundsRow(int n) {
    if (n <= 40) return n - 14;
    return std::min((n - 40) / 5 + 26, DW_ROWS);
}

int durbinWatsonNote(double dw, int n, int regressors) {
    const int k = std::min(regressors, DW_MAX_REGRESSORS);
    const auto row = static_cast<std::size_t>(boundsRow(n));
    const double lower = RPT.DWTAB(row, static_cast<std::size_t>(k));
    const double upper = RPT.DWTAB(row, static_cast<std::size_t>(k + 5));
    if (dw < lower) return 83;
    if (dw <= upper || (dw >= 4 - upper && dw < 4 - lower)) return 84;
    if (dw < 4 - upper) return 85;
    return 86;
}

void printDurbinWatson(const double* a, int first, const Statistics& s, int nser) {
    double num = 0, den = 0;
    // Differences within the span only: the residual before it is not part of the fit.
    for (int t = first; t <= s.n; ++t) {
        den += a[t - 1] * a[t - 1];
        if (t > first) num += (a[t - 1] - a[t - 2]) * (a[t - 1] - a[t - 2]);
    }
    const double dw = den == 0 ? 2.0 : num / den;
    std::string line = text::fixed(" Durbin-Watson Statistic        =[A-A(T-1)]**2/A**2", 251);
    FSV.TXTBUF = line;
    putField(FIELD_REAL, {dw});
    writeTextLine();
    writeReportLine(" ");
    if (nser - 1 < 1) return;
    PRTMSG(durbinWatsonNote(dw, s.n, nser - 1), 1, 1);
    writeReportLine(" ");
}

void printBlock(const double* a, int first, const Statistics& s, int nser) {
    writeReportLine("MODEL STATISTICS AND EQUATION FOR THE CURRENT EQUATION (DETAILS FOLLOW).");
    int line = std::stoi(RPT.TPLTAB(SECTION_INDEX_LINE).substr(0, 4));
    PRTS1T(2, 0, 0, 0, line);
    PRTS1H(line, nser, nser);
    PRTS1T(3, 3, 0, 0, line);
    loadTemplateRow(line++);
    writeTextLine();
    valueLine(line, FIELD_COUNT, s.used);
    valueLine(line, FIELD_DOF, MST.NDOF);
    valueLine(line, FIELD_REAL, s.mean);
    valueLine(line, FIELD_REAL, s.sos);
    valueLine(line, FIELD_REAL, s.var);
    valueLine(line, FIELD_REAL, s.adj);
    if (s.adj > 0) valueLine(line, FIELD_REAL, std::sqrt(s.adj));
    else notAvailableLine(line, FIELD_REAL);
    valueLine(line, FIELD_REAL, s.sem);
    if (std::abs(s.sem) > 1e-6) valueLine(line, FIELD_REAL, s.mean / s.sem);
    else notAvailableLine(line, FIELD_REAL);
    valueLine(line, FIELD_REAL, s.mad);
    loadTemplateRow(line);
    if (FIN.RSQEQ < 0) text::putAt(FSV.TXTBUF, 57, "NON-ESTIMABLE");
    else putField(FIELD_REAL, {FIN.RSQEQ});
    writeTextLine();

    if (OPT.OPTINT(opt::INTERMITTENT) == 0 && FIN.RSQEQ < 0.999999 && s.n >= DW_MIN_N)
        printDurbinWatson(a, first, s, nser);

    writeReportLine("");
    writeReportLine("");
    writeReportLine(" THE DURBIN-WATSON STATISTIC IS VALID ONLY FOR MODELS THAT HAVE A WHITE NOISE");
    writeReportLine(" ERROR TERM AND NO LAGS OF THE Y SERIES. OTHERWISE IT IS INVALID.");
    const auto out = static_cast<std::size_t>(nser);
    const bool noiseModel = MODTAB.NFAC(1, out) != 0 || MODTAB.NFAC(2, out) != 0;
    writeReportLine(noiseModel ? " IN THIS CASE THE TEST IS INVALID." : " IN THIS CASE THE TEST IS VALID.");
    for (int i = 0; i < 6; ++i) writeReportLine("");
}

}  // namespace

// In: the residuals and fitted span, MODTAB.NPMOD and NFAC, the print
// switches, MST.IWHERE, the template table, the bounds table.
void PRTEH(int /*kind*/, int /*unused*/, int nser, int /*nres*/, int nob, int /*np*/, const double* resid,
           const double* y, int first, int mode) {
    Routine routine("PRTEH");
    Statistics s;
    s.n = nob;
    const int lost = first - 1;
    s.used = s.n - lost;
    MST.NRES = s.used;
    OPT.IPRSW(55) = 1;
    if (first < 1 || first > s.n) return;
    MST.NDOF = std::max(s.n - MODTAB.NPMOD - lost, 0);
    if (MST.NDOF == 0) return;

    double sum = 0;
    for (int t = first; t <= s.n; ++t) {
        s.mad += std::abs(resid[t - 1]);
        sum += resid[t - 1];
    }
    s.mad /= s.used;
    s.mean = sum / s.used;
    if (std::abs(s.mean) <= 0.00001) s.mean = 0;
    double resvar = 0, var = 0, ymean = 0, sst = 0;
    RSQCOM(s.used, MODTAB.NPMOD, resvar, s.sos, s.sem, var, ymean, sst, resid + lost, y + lost);
    s.var = s.sos / s.used;  // the n of its label: the residuals counted above it
    MST.AICVAL = s.var != 0 ? s.n * std::log(s.sos / MST.NDOF) + 2 * MODTAB.NPMOD : -999999;
    s.adj = s.sos / MST.NDOF;

    if (blockWanted(mode)) printBlock(resid, first, s, nser);
}

}  // namespace tamberly

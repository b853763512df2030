// PREBJDCS, BJDCS, BJDCEX: the sufficiency stage's entry, gates and
// residual statistics.
#include "engine/model/bjdcs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_printers.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/estnls.h"
#include "engine/identify/form_search.h"
#include "engine/identify/identification_statistics.h"
#include "engine/identify/prewhitening.h"
#include "engine/identify/work_space.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_building_services.h"
#include "engine/model/sufficiency_augmentation.h"
#include "engine/model/sufficiency_repairs.h"

namespace tamberly {

// Decides whether the residuals of the current fit still hold structure and lets the repair and
// augmentation routines change the equation. DCS is the state shared by these routines: call
// counters, flags, and pointers into the common work arrays. PREBJDCS must lay out those pointers
// before BJDCS runs, since BJDCS returns early while they are null. BJDCS applies the gates,
// examine computes the statistics and calls the repairs in order, and BJDCEX then recounts the
// parameters.
SufficiencyArea DCS;

namespace {

constexpr int SLICE_FIRST = rws::DERIVATIVES + MAXWSER * MAX_SERIES;  // after the estimation stage's partitions
constexpr int RC_REAL_SLICES = 54;
constexpr int RC_INTEGER_SLICES = 64;
constexpr int PARAMETER_ROOM = 5;           // the stage stops once fewer parameters than this are left
constexpr double PERFECT_FIT = 1.0e-8;
constexpr double NEAR_PERFECT_FIT = 0.999999;
constexpr int FEWEST_RESIDUALS = 4;
constexpr double SINGLE_SERIES_THRUR = 10.0;  // no near-unit-root test for a single series
constexpr double SERIES_THRUR = 0.95;
constexpr int PLOT_STYLE = 1, PLOT_STYLE_FIFTH = 9;

std::size_t at(int k) { return static_cast<std::size_t>(k); }
int& optint(int k) { return OPT.OPTINT(at(k)); }
bool trig(int slot) { return TRG.ITRIGGER(at(slot)) == 1; }
bool sufficiencyOn() { return optint(opt::SUFF_STOCHASTIC) == 1; }
void sufficiencyOff() { optint(opt::SUFF_STOCHASTIC) = 0; }

bool inputNameBegins(const std::string& prefix) {
    // The output, last in the table, is left out of the search.
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.SERNAM(at(i)).compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

void header() {
    for (int k = 0; k < 2; ++k) writeReportLine("");
    writeReportLine("VELTRIX WILL NOW ANALYZE THE RESIDUALS IN ORDER TO ASSESS THE SUFFICIENCY AND");
    writeReportLine("TO DETERMINE POSSIBLE MODEL IMPROVEMENTS.");
    for (int k = 0; k < 2; ++k) writeReportLine("");
    std::string title(81, ' ');
    text::putAt(title, 1, "                   DIAGNOSTIC CHECK #2:");
    text::putAt(title, 41, " THE SUFFICIENCY TEST");
    io::writeLine(FSV.LUOUT, "   " + title);
    for (int k = 0; k < 2; ++k) writeReportLine("");
}

// The stage line of this call; shown while snooping.
void stageLine() {
    std::string line(26, ' ');
    text::putAt(line, 1, "MODEL STAGE:");
    text::putAt(line, 13, fmt::write("(I4)", {MLP.cycles}));
    text::putAt(line, 18, fmt::write("(I4)", {DCS.NDCPAS}));
    text::putAt(line, 23, "DIAG");
    // The line is left in FSV.TXTBUF on each call, whether or not it is printed.
    text::putAt(FSV.TXTBUF, 1, line);
    if (TRG.ISNOOP == 1) writeReportLine(line);
    for (int k = 0; k < 2; ++k) writeReportLine("");
}

// The residuals against each pre-whitened input, KLAG lags from lag 0.
void residualCrossCorrelations(const double* resid, int nres) {
    const SufficiencySlices& s = DCS.slices;
    // The residuals are aligned to the end of the data and the gap before them is zeroed. With NOB
    // 100 and 88 residuals, elements 0 to 11 are zero and the residuals start at 12, which matches
    // the offset given to IDTFS.
    std::copy(resid, resid + nres, WKS.WSER.data() + (SER.NOB - nres));
    std::fill(WKS.WSER.data(), WKS.WSER.data() + (SER.NOB - nres), 0.0);
    PrewhiteningTables t;
    // Slice names and roles differ here: VARX serves as meanx and VARY as varx, and VARX2 and
    // VARY2 do the same for the y side.
    t.meanx = s.VARX;
    t.varx = s.VARY;
    t.meany = s.VARX2;
    t.vary = s.VARY2;
    t.ccf = s.CCF;
    t.se = s.CCFSE;
    t.rccf = s.CCF2;
    t.rse = s.CCFSE2;
    int len = 0, enough = 1;
    IDTFS(3, 0, 0, 1, std::max(MLP.KLAG, 1), SER.NOB - nres, len, t, enough);
}

// Residual statistics, the repairs and the augmentation on the current fit.
void examine(int& ichk, int nparm) {
    STAGE(4);
    SufficiencySlices& s = DCS.slices;
    std::fill(s.SIGLAG, s.SIGLAG + s.lags, 0);
    DCS.THRUR = SER.NSERIE == 1 && !subRun() ? SINGLE_SERIES_THRUR : SERIES_THRUR;
    MLP.MLAG = s.lags;
    const int nres = MLP.NRES;
    // The residuals fill the last nres rows of their column, so the pointer skips the first NOB -
    // nres.
    const double* resid = SER.XVAL.column(RESIDUAL_COLUMN) + (SER.NOB - nres);
    double mean = 0, ss = 0, var = 0;
    IDUS(resid, nres, s.lags, 1, mean, ss, var, s.RACF, s.RSE, s.RPACF, s.RACF0, s.RW1, 0);
    // Whatever return code IDUS left is dropped, so the tests of IRETC below concern later steps
    // only.
    IRETC = RC_OK;
    DCS.RACF1 = s.RACF[0];
    // The ratio is 0 when the error is too small to divide by.
    DCS.RACF1T = std::fabs(s.RSE[0]) > 1.0e-6 ? s.RACF[0] / s.RSE[0] : 0.0;

    if (var > 0 && !trig(TRIG_NOARIMA)) {
        header();
        const int style = MLP.cycles == 5 && !trig(TRIG_NOCSV) ? PLOT_STYLE_FIFTH : PLOT_STYLE;
        PRTPLT(style, 0, 1, MLP.TCRIT, s.lags, s.RACF, s.RSE, s.RPACF);
        if (IRETC != RC_OK) return;
        // Once a region repair reports true, the statistics no longer drive any further change in
        // this call.
        if (regionRepairs(ichk)) return;
    }
    // The cross-correlations of the residuals with the pre-whitened inputs.
    if (SER.NSERIE >= 2 && sufficiencyOn()) {
        residualCrossCorrelations(resid, nres);
        if (IRETC != RC_OK) return;
    }
    if (optint(opt::NECESSITY) == 0 && !sufficiencyOn()) return;

    const int n = nres - nparm;
    // ss / n estimates the residual variance and the second n turns it into the variance of the
    // mean. With ss 400, n 100 and mean 0.5 the error is 0.2 and the ratio 2.5. The cast keeps n *
    // n from overflowing an int.
    DCS.meanT = n < 1 || ss <= 0 ? 0.0 : std::fabs(mean) / std::sqrt(ss / (static_cast<double>(n) * n));
    // Augmentation is tried last, only when no noise repair was made and nothing failed.
    if (noiseRepairs(ichk) || IRETC != RC_OK) return;
    augmentModel(ichk, resid, nres, nparm);
}

}  // namespace

int sufficiencyLags(int mlag, int nres) {
    // With NPER 12 and 100 residuals, 36 < 100 gives 26 lags. With 20 residuals the caller's mlag
    // stays, and 24 is cut to 19. The result is at least 1.
    if (3 * SER.NPER < nres) mlag = 2 * SER.NPER + 2;
    if (nres <= mlag) mlag = nres - 1;
    return std::max(mlag, 1);
}

// Counters, flags and slice pointers all go back to their initial values.
void resetSufficiencyStage() { DCS = SufficiencyArea{}; }

void clearSufficiencyPassFlags() {
    // Only these flags are cleared; the call and pass counters and the slices survive.
    DCS.IAUGAR = DCS.IAUGMA = DCS.IURD1 = DCS.IURDS = DCS.IDIF1 = DCS.IDIFS = 0;
    DCS.IARCNT = 0;
}

void PREBJDCS(int itag) {
    Routine r("PREBJDCS" + fmt::write("(I3.3)", {itag}));
    if (!sufficiencyOn()) return;
    const int m = sufficiencyLags(MLP.MLAG, MLP.NRES);
    SufficiencySlices& s = DCS.slices;
    s.lags = m;
    // SLICE_FIRST is one-based, hence the -1. The slices follow one another, so each start depends
    // on the length of the one before, and a changed length must be changed in the next line.
    double* base = WKS.RWS.data() + SLICE_FIRST - 1;
    s.RACF = base;
    s.RSE = s.RACF + m;
    s.RPACF = s.RSE + m;
    s.RACF0 = s.RPACF + m + 1;
    s.RW1 = s.RACF0 + m + 1;
    s.RREST = s.RW1 + 2 * m;
    // One value per lag and input. A single series gives c = 0 and ninp = 0, so the
    // cross-correlation slices are empty.
    const long c = static_cast<long>(std::max(MLP.KLAG, 1)) * std::max(SER.NSERIE - 1, 0);
    const long ninp = std::max(SER.NSERIE - 1, 0);
    s.CCF = s.RREST + 2 * FORM_VALUES;
    s.CCFSE = s.CCF + c;
    s.CCF2 = s.CCFSE + c;
    s.CCFSE2 = s.CCF2 + c;
    s.VARX = s.CCFSE2 + c;
    s.VARY = s.VARX + ninp;
    s.VARX2 = s.VARY + ninp;
    s.VARY2 = s.VARX2 + ninp;
    double* end = s.VARY2 + ninp;
    // The room is checked before anything is written to the slices.
    if (end > WKS.RWS.data() + MAXRWS) {
        IRETC = RC_REAL_SLICES;
        return;
    }
    // SIGLAG gets the longer of the two lag counts, and at least one element.
    const int ints = MAXFAC * MAX_SERIES + std::max({m, MLP.KLAG, 1});
    if (ints > MAXIWS) {
        IRETC = RC_INTEGER_SLICES;
        return;
    }
    s.IFAC = WKS.IWS.data();
    s.SIGLAG = s.IFAC + MAXFAC * MAX_SERIES;
    WKS.RWS.clear(base, end);
    std::fill(WKS.IWS.data(), WKS.IWS.data() + ints, 0);
}

void BJDCS(int& ichk, int itag) {
    // Read before the gates below can clear the option, so the trace shows the state on entry.
    const int icalkd = sufficiencyOn() ? 2 : 1;
    Routine r("DC" + fmt::write("(I3.3,I3.3)", {MLP.cycles, icalkd}));
    if (TRG.ISNOOP == 1) logLine(" BJDCS TAG " + std::to_string(itag));
    if (MODTAB.NPMOD >= MAXTNP - PARAMETER_ROOM) sufficiencyOff();
    if (std::fabs(MLP.RSQ - 1.0) <= PERFECT_FIT) sufficiencyOff();
    // DCCNT counts calls, including those made with the option off, while NDCPAS further down
    // counts only those that pass the gates.
    ++DCS.DCCNT;
    OPT.IPRSW(27) = 1;
    if (TRG.ISNOOP == 1)
        writeReportLine(" IN BJDCS " + fmt::write("(4I6)", {icalkd, DCS.NDCPAS, optint(opt::SUFF_STOCHASTIC),
                                                            MLP.NEST}));
    ichk = 0;
    if (MODTAB.NDIF(at(SER.NSERIE)) == 1 && inputNameBegins("TIME")) sufficiencyOff();
    if (!sufficiencyOn()) return;
    // The counter has already been raised, so the call whose number equals the limit is itself
    // refused.
    if (MLP.RSQ > NEAR_PERFECT_FIT || DCS.DCCNT >= SUFFICIENCY_CALL_LIMIT) {
        sufficiencyOff();
        return;
    }
    // This exit leaves the option on, so a later call can still run the stage.
    if (MLP.NRES < FEWEST_RESIDUALS || DCS.slices.RACF == nullptr) return;
    ++DCS.NDCPAS;
    stageLine();
    if (DCS.NDCPAS >= 2 && trig(TRIG_2SEASON)) return;
    if (TRG.ISNOOP == 1)
        io::writeLine(LU_DETAILS, " IN BJDCS ICALLDC= " + fmt::write("(2I6)", {MLP.cycles, icalkd}));
    // Taken before the repairs, so the degrees of freedom belong to the fit that produced the
    // residuals.
    const int nparm = MODTAB.NPMOD;
    // With inputs, 20 residuals and 17 parameters leave 3, below 4, and the examination is
    // skipped. A single series is examined regardless.
    if (!(SER.NSERIE >= 2 && MLP.NRES - nparm < FEWEST_RESIDUALS)) examine(ichk, nparm);
    BJDCEX();
}

void BJDCEX() {
    // A constant counts as one parameter: with two AR coefficients and one numerator coefficient
    // the total is 4.
    int np = MODTAB.ICONST == 1 ? 1 : 0;
    for (int i = 1; i <= SER.NSERIE; ++i) {
        const int factors = MODTAB.NFAC(1, at(i)) + MODTAB.NFAC(2, at(i));
        // The MAXFAC bound keeps the index within the table's factor rows.
        for (int f = 1; f <= factors && f <= MAXFAC; ++f) np += MODTAB.NCOF(at(f), at(i));
    }
    MODTAB.NPMOD = np;
}

}  // namespace tamberly

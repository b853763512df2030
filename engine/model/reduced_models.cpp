// MINUS, LIMIT: the final model against reduced ones.
#include "engine/model/reduced_models.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/control/detwrite.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/fitted_report.h"
#include "engine/forecast/free_number.h"
#include "engine/forecast/histogram.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/report_plots.h"
#include "engine/forecast/report_printers.h"
#include "engine/identify/effit.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/identification_statistics.h"
#include "engine/identify/model_table.h"
#include "engine/identify/stop_request.h"
#include "engine/model/bjmain.h"
#include "engine/model/current_model_print.h"
#include "engine/model/delse.h"
#include "engine/model/model_building_state.h"
#include "engine/model/save_slots.h"
#include "engine/model/variance_change.h"

namespace tamberly {

namespace {

// Re-estimates the final model after taking parts of it away and reports how the fit changes.
// MINUS reports the full model, strips interventions, ARMA factors or both, estimates what is left
// and prints the two mean squares side by side; LIMIT only thins out the interventions and keeps
// the result. Both edit the shared model and series tables in place, so slot B is filled before
// the first edit. IRETC carries the outcome between steps, and a stop request ends either routine
// through BJMEXIT.
constexpr int TAG_SAVE = 501;
constexpr int TAG_RESTRICTED = 502;
constexpr int TAG_DELETE = 161;
constexpr int TAG_EXIT = 201;
constexpr int TAG_PRINT = 888;
constexpr int MODE_ESTIMATION = 1;
constexpr double NO_MSE = 1e-6;
// Comes to 99999.9, which still fits the F10.3 field of the comparison line.
constexpr double UNDEFINED_CHANGE = 999.999 * 100;
constexpr int PLOT_WIDTH = 600;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int output() { return SER.NSERIE; }
double* resid() { return SER.XVAL.column(RESIDUAL_COLUMN); }
const double* outputValues() { return SER.XVAL.column(at(output())); }
void report(const std::string& line) {
    if (FSV.LUOUT != 0) io::writeLine(FSV.LUOUT, line);
}
bool intervention(int k) { return SER.SERNAM(at(k)).rfind("I~", 0) == 0; }

// Residual mean square of the current fit over its last nres residuals;
// FIN.RSQEQ follows.
double meanSquare(int nres, int np) {
    // A zero-based offset: with NOB 100 and nres 95 it is 5, so the pointers start at observation
    // 6.
    const int first = SER.NOB - nres;
    double resvar = 0, sse = 0, serr = 0, var = 0, mean = 0, sst = 0;
    RSQCOM(nres, np, resvar, sse, serr, var, mean, sst, resid() + first, outputValues() + first);
    return resvar;
}

// Unlike meanSquare, this passes whole columns and a one-based first row, NOB - nres + 1.
void statisticsAndEquation(int nres, int np) {
    PRTEH(1, 0, SER.NSERIE, nres, SER.NOB, np, resid(), outputValues(), SER.NOB - nres + 1, MODE_ESTIMATION);
    printCurrentModel(0, TAG_PRINT);
}

std::string stem() {
    return text::trimRight(SER.OUTSTM.substr(0, at(std::clamp(SER.LOUTST, 0, NAME_LENGTH))));
}

// <stem>.EEE: a one-series problem-set head, then the residuals.
void storeResiduals(const std::string& file) {
    int unit = 0;
    FIOGTU(unit);
    if (IRETC != RC_OK) return;
    SESAME(unit, file);
    if (IRETC == RC_OK) {
        // Eight integers, one to a line, the last being NOB, which matches the number of residual
        // lines written below. Rows before the first residual of the fit are written too.
        for (int v : {0, 0, 0, 1, SER.NPER, SER.IYEAR0, SER.IPER0, SER.NOB}) io::writeLine(unit, fmt::write("(BN,I4)", {v}));
        for (int k = 0; k < 4; ++k) io::writeLine(unit, "");
        io::writeLine(unit, "MINUSERRROS");
        for (int t = 1; t <= SER.NOB; ++t) io::writeLine(unit, freeReal(resid()[t - 1]));
    }
    FILECL(unit, 0, 501);
}

void plotResiduals() {
    report(" PLOT OF REDUCED MODEL RESIDUALS ");
    const std::string label = "RESIDUALS";
    double ymin = 0, ymax = 0;
    int ipout = 0;
    std::string line(PLOT_WIDTH, ' ');
    PLTLINA(PLOT_RESIDUALS, resid(), XVAL_ROWS, 0, SER.NOB, 1, 0, ymin, ymax, &label, static_cast<int>(label.size()),
            FSV.LUOUT, line, PLOT_WIDTH, ipout, 0, 0, nullptr, nullptr, nullptr, 1, 0);
}

// The reduced residuals' autocorrelations; the output's own .ACF is kept
// aside meanwhile and comes back unchanged.
void residualAutocorrelations(int nres) {
    const std::string acfFile = stem() + ".ACF";
    const bool kept = fileExists(acfFile);
    if (kept) {
        COPY(acfFile, "TEST.999");
        IRIDA(acfFile);
    }
    report(" EXAMINE ACF OF THE ERRORS FOR REDUCED MODEL");
    // Two full periods of lags, but fewer than the residuals and at least one: NPER 12 gives 24
    // lags with 95 residuals and 9 with 10.
    const int nlags = std::clamp(2 * SER.NPER, 1, std::max(nres - 1, 1));
    std::vector<double> acf(at(nlags), 0.0), se(acf), pacf(acf), acov(at(nlags + 1), 0.0), work(at(2 * nlags), 0.0);
    double mean = 0, ss = 0, var = 0;
    const double* r = resid() + (SER.NOB - nres);
    IDUS(r, nres, nlags, 1, mean, ss, var, acf.data(), se.data(), pacf.data(), acov.data(), work.data(), 0);
    if (IRETC == RC_OK) {
        PRTUSS(0, acf.data(), se.data(), pacf.data(), nlags, nres, seriesCoefficients(SER.NSERIE));
        PRTPLT(5, 0, 1, MLP.TCRIT, nlags, acf.data(), se.data(), pacf.data());
        if (!subRun() && !scratchMode()) {
            double xmean = 0;
            HIST(HIST_RESIDUALS, r, nres, FSV.LUOUT, 0, xmean);
        }
    }
    // Runs even when IDUS failed, so that a file put aside above is brought back on that path as
    // well.
    IRIDA(acfFile);
    if (kept) {
        COPY("TEST.999", acfFile);
        IRIDA("TEST.999");
    }
}

void compare(double fullMse, double reducedMse, int imode) {
    if (VCH.IGLS == 1) {
        report("GENERALIZED LEAST SQUARES (TSAY TEST) INVOKED");
        report("COMPARISON OF R SQUARED NOT VALID HERE ");
        return;
    }
    report("");
    report(" FULL MODEL MSE       =" + fmt::write("(G15.7)", {fullMse}));
    report(" REDUCED MODEL MSE    =" + fmt::write("(G15.7)", {reducedMse}));
    report(" DIFFERENCE IN MSE    =" + fmt::write("(G15.7)", {reducedMse - fullMse}));
    report(" " + mseEffectLine(fullMse, reducedMse, imode));
    report("");
}

}  // namespace

std::string mseEffectLine(double fullMse, double reducedMse, int imode) {
    const double diff = reducedMse - fullMse;
    // A perfect reduced fit or a perfect full one leaves no ratio to show.
    const bool undefined = std::fabs(reducedMse) <= NO_MSE || fullMse == 0.0;
    const double change = undefined ? UNDEFINED_CHANGE : diff / fullMse * 100;
    std::string line(78, ' ');
    text::putAt(line, 1, "MSE EFFECT  :");
    text::putAt(line, 14, fmt::write("(F10.3)", {change}));
    text::putAt(line, 27, "%");
    if (diff < 0) text::putAt(line, 28, "REDUCTION");
    if (diff > 0) text::putAt(line, 28, " INCREASE");
    static const char* const kWhat[] = {"NO INTERVENTIONS", "NO MEMORY (ARMA)", "NO INTERVENTIONS & NO MEMORY (ARMA)"};
    if (imode >= 1 && imode <= 3) text::putAt(line, 39, kWhat[imode - 1]);
    return line;
}

void MINUS(int imode) {
    Routine routine("MINUS");
    // Must come before DELSE and the zeroing of the factor counts, which change the tables the
    // slot copies.
    STOEQUB(1, TAG_SAVE);
    report("");
    report("*** SHOWING FULL MODEL");
    report("");
    const int fullNres = MLP.NRES;
    int np = 0;
    NPAZ(np, TAG_PRINT);
    statisticsAndEquation(fullNres, np);
    const double fullMse = meanSquare(fullNres, np);
    // Has to be read now, because the meanSquare call for the reduced model replaces it.
    const double fullRsq = FIN.RSQEQ;
    logLine(" MINUS FULL MODEL MSE " + fmt::write("(G15.7)", {fullMse}));

    // Goes from the highest input down, so that removing series k cannot renumber an input still
    // to be visited.
    if (imode == 1 || imode == 3)
        for (int k = SER.NSERIE - 1; k >= 1; --k)
            if (intervention(k)) DELSE(k, nullptr, 0, TAG_DELETE);
    SER.NINP = SER.NSERIE - 1;
    if (imode == 2 || imode == 3) {
        // Looked up after the deletions, since the output is series NSERIE and its number may have
        // dropped. Only the factors are emptied; the output's differencing stays in the reduced
        // model.
        const auto o = at(output());
        MODTAB.NFAC(1, o) = MODTAB.NFAC(2, o) = 0;
        for (int f = 1; f <= MAXFAC; ++f) MODTAB.NCOF(at(f), o) = 0;
    }
    // Taken before BJESET, whose estimation puts the reduced model's residuals into the same
    // column.
    const std::vector<double> fullResiduals(resid(), resid() + SER.NOB);

    report("");
    report("*** SHOWING REDUCED MODEL");
    if (imode == 1 || imode == 3) report("***ESTIMATION WITHOUT EMPIRICALLY IDENTIFIED INTERVENTION VARIABLES***");
    if (imode == 2 || imode == 3) report("***ESTIMATION WITHOUT ARIMA STRUCTURE***");
    report("");

    int nres = 0, flag = 0;
    MST.IWHERE = TAG_SAVE;
    BJESET(VCH.IGLS, nres, np, MBS.ISTEP, flag);
    // Held aside because the reporting calls below use IRETC themselves. An estimation that ended
    // with RC_STOP_ESTIMATING is still reported in full.
    const int code = IRETC;
    if (code == RC_OK || code == RC_STOP_ESTIMATING) {
        // Without this reset a leftover code would make storeResiduals return before opening its
        // file and would suppress the autocorrelation report.
        IRETC = RC_OK;
        statisticsAndEquation(nres, np);
        const double reducedMse = meanSquare(nres, np);
        report("");
        plotResiduals();
        const std::string eee = stem() + ".EEE";
        report(" STORING RESIDUALS IN " + eee);
        storeResiduals(eee);
        residualAutocorrelations(nres);
        compare(fullMse, reducedMse, imode);
        // The estimation's code comes back only if reporting raised none of its own; a newer code
        // wins.
        if (IRETC == RC_OK) IRETC = code;
    }

    report("***RESTORING COMPLETE MODEL***");
    // A stop request overrides whatever code is pending, and the return below then skips putting
    // the full model's figures back.
    if (stopRequested()) IRETC = RC_STOP_REQUESTED;
    if (IRETC == RC_STOP_REQUESTED) {
        BJMEXIT(TAG_EXIT);
        return;
    }
    FIT.resvar = fullMse;
    FIN.RSQEQ = fullRsq;
    std::copy(fullResiduals.begin(), fullResiduals.end(), resid());
    if (IRETC == RC_STOP_ESTIMATING) {
        IRETC = RC_OK;
        report(" DONE_WITH_STUFF");
    }
}

// Does nothing unless the BREAK trigger is on and LIMIT.ZMT opens and yields a number. Slot B is
// first filled with the equation as found and, if series were deleted, filled again with the
// restricted one.
void LIMIT() {
    Routine routine("LIMIT");
    if (TRG.ITRIGGER(TRIG_BREAK) != 1) return;
    const int unit = openPoolFile("LIMIT.ZMT");
    if (unit == 0) return;
    int limit = 0;
    const bool read = io::readList(unit, {&limit}) == fmt::ReadStatus::Ok;
    // Closed before the read result is tested, so a failed read does not leave the unit open.
    FILECL(unit, 0, 502);
    if (!read) return;
    STOEQUB(1, TAG_SAVE);

    int seen = 0;
    bool deleted = false;
    // Counting from the output downwards keeps the nearest interventions: with limit 2 and
    // interventions at 3, 5 and 6, series 6 and 5 stay and 3 goes.
    for (int k = SER.NSERIE; k >= 1; --k) {
        const std::string name = text::trimRight(SER.SERNAM(at(k)));
        report(name);
        // The short circuit means seen grows only for interventions, so other inputs neither use
        // up the limit nor get deleted. A limit of 0 removes every intervention.
        if (!intervention(k) || ++seen <= limit) continue;
        report(" DELETE " + name);
        DELSE(k, nullptr, 0, TAG_DELETE);
        deleted = true;
    }
    if (!deleted) {
        report("NO RESTRICTIONS ON # OF INPUT SERIES");
        return;
    }
    SER.NINP = SER.NSERIE - 1;
    report("");
    report("***  ESTIMATION WITH RESTRICTING # OF USER-SPECIFIED INPUT SERIES ***");
    report("");
    int nres = 0, np = 0;
    EFFIT(0, nullptr, nullptr, SER.NSERIE, resid(), nres, np);
    if (IRETC == RC_OK) {
        MODTAB.NPMOD = np;
        MLP.NRES = nres;
        // Called for its effect on FIN.RSQEQ; the returned mean square is not needed here.
        meanSquare(nres, np);
        statisticsAndEquation(nres, np);
        PRTFAT(1, resid(), outputValues(), SER.XVAL.column(WEIGHT_COLUMN), SER.NOB, SER.NOB - nres + 1);
    }
    if (stopRequested()) IRETC = RC_STOP_REQUESTED;
    if (IRETC == RC_STOP_REQUESTED) {
        BJMEXIT(TAG_EXIT);
        return;
    }
    STOEQUB(1, TAG_RESTRICTED);
    STORDAT2(1, TAG_EXIT);
    // Cleared only after both saves, so the caller sees a normal return.
    if (IRETC == RC_STOP_ESTIMATING) {
        IRETC = RC_OK;
        report(" DONE_WITH_STUFF");
    }
}

}  // namespace tamberly

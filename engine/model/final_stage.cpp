// finalStage: reports of the final model and the hand-over to forecasting.
#include "engine/model/final_stage.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/period_step.h"
#include "engine/forecast/adjusted_series.h"
#include "engine/forecast/bjmainf.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/equation_table.h"
#include "engine/forecast/executive_summary.h"
#include "engine/forecast/histogram.h"
#include "engine/forecast/management_summary.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/pmml_export.h"
#include "engine/forecast/report_plots.h"
#include "engine/forecast/report_printers.h"
#include "engine/identify/stop_request.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/identification_statistics.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/current_model_print.h"
#include "engine/model/final_residuals.h"
#include "engine/model/later_stages.h"
#include "engine/model/reduced_models.h"
#include "engine/model/model_building_state.h"
#include "engine/model/model_file.h"
#include "engine/model/save_slots.h"

namespace tamberly {

FinalStageArea FNS;

void resetFinalStage() { FNS = FinalStageArea{}; }

namespace {

constexpr int IWHERE_NO_ESTIMATION = 389;
constexpr int MODE_FINAL = 3;    // statistics block print mode of the final model
constexpr int TAG_FINAL_PRINT = 100;
constexpr int TAG_EQUATION_TABLE = 101;
constexpr int PLOT_TAG_RESIDUALS = 9;
constexpr int TITLE_RESIDUALS = 2;
constexpr int REDUCED_MODEL_DEFAULT = 2;  // MINUS.ZMT without a readable integer
constexpr double NO_ERROR = 1e-26;
constexpr double NO_TRANSFORM = 1e-6;

int& optint(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
bool trig(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
double* resid() { return SER.XVAL.column(RESIDUAL_COLUMN); }
double* output() { return SER.XVAL.column(static_cast<std::size_t>(SER.NSERIE)); }
const std::string& name(int k) { return SER.SERNAM(static_cast<std::size_t>(k)); }

bool interventionInModel() {
    for (int k = 1; k <= SER.NSERIE; ++k)
        if (name(k).size() > 1 && name(k)[1] == '~') return true;
    return false;
}

// A pulse intervention at the last observation explains it exactly: its residual is 0.
bool pulseAtLastObservation() {
    for (int k = 1; k < SER.NSERIE; ++k) {
        if (name(k).rfind("I~P", 0) != 0 || name(k).size() < 8) continue;
        int period = 0;
        fmt::read("(I5.5)", name(k).substr(3, 5), {&period});
        if (period == SER.NOB) return true;
    }
    return false;
}

// The autocorrelations of the usable residuals, their files and plots, and
// their histogram; the first observation's date is put back afterwards.
void residualChecks(int nstart) {
    if (MLP.NRES < 2) return;  // no variance of a single residual
    const int nlags = std::max(MLP.MLAG, 1);
    std::vector<double> acf(static_cast<std::size_t>(nlags)), se(acf), pacf(acf);
    std::vector<double> acov(static_cast<std::size_t>(nlags) + 1), work(2 * static_cast<std::size_t>(nlags));
    const int year = SER.IYEAR0, period = SER.IPER0;
    double mean = 0, ss = 0, var = 0;
    IDUS(resid() + nstart, MLP.NRES, nlags, 1, mean, ss, var, acf.data(), se.data(), pacf.data(), acov.data(),
         work.data(), 0);
    if (IRETC != RC_OK) return;
    FNS.RACF1 = acf[0];
    FNS.RACF1T = std::fabs(se[0]) > 1e-6 ? acf[0] / se[0] : 0.0;
    // The portmanteau test's degrees of freedom lose the noise model's
    // parameters only: the constant and the inputs' leave its residual
    // autocorrelations free.
    PRTUSS(TITLE_RESIDUALS, acf.data(), se.data(), pacf.data(), nlags, MLP.NRES, seriesCoefficients(SER.NSERIE));
    PRTPLT(PLOT_TAG_RESIDUALS, 0, 1, MLP.TCRIT, nlags, acf.data(), se.data(), pacf.data());
    if (!subRun()) {
        double xmean = 0;
        HIST(HIST_RESIDUALS, resid() + nstart, MLP.NRES, FSV.LUOUT, 0, xmean);
    }
    SER.IYEAR0 = year;
    SER.IPER0 = period;
}

void plotResiduals() {
    io::writeLine(FSV.LUOUT, " PLOT OF THE FINAL MODEL RESIDUALS");
    const std::string label = "RESIDUALS";
    double ymin = 0, ymax = 0;
    int ipout = 0;
    TRC.LINE.assign(600, ' ');
    PLTLINA(PLOT_RESIDUALS, resid(), XVAL_ROWS, 0, SER.NOB, 1, 0, ymin, ymax, &label,
            static_cast<int>(label.size()), FSV.LUOUT, TRC.LINE, 600, ipout, 0, 0, nullptr, nullptr, nullptr, 1, 0);
}

// MINUS.ZMT's n, 2 when it holds no readable integer.
int reducedModelChoice() {
    std::ifstream in(files::resolve("MINUS.ZMT"));
    std::string line;
    int n = 0;
    if (!std::getline(in, line) || fmt::read("(BN,I4)", line, {&n}) != fmt::ReadStatus::Ok)
        return REDUCED_MODEL_DEFAULT;
    if (n < 1 || n > 3) return REDUCED_MODEL_DEFAULT;  // only the three reductions exist
    return n;
}

// The reduced-model step of MINUS.ZMT into MINUS.TXT. The comparison works
// on the model and the data set in place; both are put back afterwards so
// that the result hand-back still sees the final model and its interventions.
void reducedModelStep() {
    const int n = reducedModelChoice();
    int unit = 0;
    FIOGTU(unit);
    if (IRETC != RC_OK) return;
    SESAME(unit, "MINUS.TXT");
    if (IRETC != RC_OK) return;
    const int report = FSV.LUOUT;
    FSV.LUOUT = unit;
    STOEQUB(1, 106);
    STORDAT2(1, 56);
    IRIDA("FAST.DAT");
    FNS.reducedModelN = n;
    MINUS(n);
    const int code = IRETC;
    STOEQUB(2, 107);
    STORDAT2(2, 57);
    if (!fileExists("FAST.DAT")) MAKEFDAT(2305);
    IRETC = code;
    FILECL(unit, 0, 69501);
    const auto stemLength = static_cast<std::size_t>(std::max(SER.LOUTST, 0));
    const std::string aci = text::trimRight(SER.OUTSTM.substr(0, stemLength)) + ".ACI";
    for (const std::string& file : {std::string("FAST.DAT"), aci})
        if (const int u = io::unitOf(file); u != 0) io::close(u);
    FSV.LUOUT = report;
}

// RECOVER.TXT, when the user left one, replaces the residuals.
int recoverResiduals() {
    if (!files::exists("RECOVER.TXT")) return 0;
    std::ifstream in(files::resolve("RECOVER.TXT"));
    for (int i = 1; i <= SER.NOB; ++i) {
        std::string line;
        if (!std::getline(in, line)) break;
        double v = 0;
        fmt::listRead(line, {&v});
        SER.XVAL(static_cast<std::size_t>(i), RESIDUAL_COLUMN) = v;
    }
    return 1;
}

// Step 11: the end-of-model reports of an untransformed output.
void endOfModelReports(bool reports, bool estimation, int heldOut, int& iflag) {
    // The summary dates its periods from the first observation, as the
    // intervention list does; the start moves to the kept data after it.
    if (optint(opt::INTERMITTENT) == 0 && reports) MAKEMGTA();
    int year = 0, period = 0;
    PRTS22(MLP.IOBSBEG, year, period, SER.NPER, SER.IYEAR0, SER.IPER0);
    SER.IYEAR0 = year;
    SER.IPER0 = period;
    if (std::fabs(MODTAB.XLAM(static_cast<std::size_t>(SER.NSERIE)) - 1.0) > NO_TRANSFORM) return;
    // The summary's re-estimation ends early on a stop request, and its
    // status is not the run's; the request still is.
    if (heldOut > 0) {
        if (reports && estimation && !trig(TRIG_NOAUX)) PRESTAT(1);
        IRETC = RC_OK;
        stopRequested();
        return;
    }
    if (reports && estimation && !fileExists("SWISS.ZMT")) PRESTAT(1);
    IRETC = RC_OK;
    if (stopRequested()) return;
    if (pulseAtLastObservation()) SER.XVAL(static_cast<std::size_t>(SER.NOB), RESIDUAL_COLUMN) = 0.0;
    if (!reports || ENT.NPASS != 0) return;
    optint(opt::INTERMITTENT) = fileExists("FAST.SPA") ? 1 : 0;
    const bool minus = fileExists("MINUS.ZMT");
    iflag = minus ? 1 : 0;
    if (minus && !trig(TRIG_ROLLING) && optint(opt::INTERMITTENT) == 0) reducedModelStep();
}

}  // namespace

// In: the current model and its residuals, MLP.NRES, the options; the pass's units.
void finalStage(int lu1, int lu2, int isuff, int& iflag) {
    Routine routine("BJMAIN2 10");
    const bool estimation = optint(opt::ESTIMATION) != 0;
    if (!estimation) MST.IWHERE = IWHERE_NO_ESTIMATION;
    const int nstart = SER.NOB - MLP.NRES;
    const bool reports = !scratchMode() && !subRun();
    if (estimation && reports && !checkFinalResiduals()) return;

    if (subRun() || !scratchMode()) {
        if (estimation)
            PRTEH(1, 0, SER.NSERIE, MLP.NRES, SER.NOB, MODTAB.NPMOD, resid(), output(), nstart + 1, MODE_FINAL);
        printCurrentModel(estimation ? 0 : 3, TAG_FINAL_PRINT);
    }
    if (ENT.IMODE <= 4 && reports && !fileExists("SWISS.ZMT")) PRTMOZ(TAG_EQUATION_TABLE);
    NPAZ(MODTAB.NPMOD, 988);

    if (!scratchMode() && FIT.sse > NO_ERROR) {
        if (estimation && nstart >= 0) residualChecks(nstart);
        if (IRETC != RC_OK) return;
        if (!subRun()) {
            if (estimation) plotResiduals();
            else if (OPT.STOREMF == 1) PASS2MOD(8);
        }
        for (int i = 1; i <= SER.NOB; ++i)
            FNS.FITV(static_cast<std::size_t>(i)) = output()[i - 1] - resid()[i - 1];
        const int transformed = std::fabs(MODTAB.XLAM(static_cast<std::size_t>(SER.NSERIE)) - 1.0) < 0.0001 ? 1 : 2;
        if (!subRun()) {
            if (estimation) FITTY(1, MLP.NRES, transformed);
            else PASS2MOD(6);
        }
        if (optint(opt::FORECASTING) == 0 && !subRun()) PRTRST();
    } else if (reports) {
        if (estimation) FITTY(2, MLP.NRES, 1);
        else PASS2MOD(7);
    }

    FNS.firstFitted = OPT.IFIRST;
    if (nstart + 1 < 1) {
        IRETC = RC_RESIDUAL_COUNT;
        return;
    }

    const int nob = SER.NOB;
    if (optint(opt::FORECASTING) != 0) {
        MLP.IPRSTG = 7;
        PRE(1);
        BJMAINF(lu1, lu2);
        io::close(lu2);
        io::close(lu1);
        if (IRETC != RC_OK) return;
        if (!subRun()) PRTRST();  // the first forecast, term by term
        if (trig(TRIG_PMML) && MBS.IMBSW2 == 0) pmmlExport();
    } else {
        io::close(lu2, true);
        setForecastCount(0);
    }
    SER.NOB = nob;

    if (IRETC == RC_OK) {
        optint(opt::SUFF_STOCHASTIC) = isuff;
        const bool detection = optint(opt::SUFF_DETERMINISTIC) == 1;
        if (interventionInModel() && reports && estimation &&
            (detection || FNS.adjustedWritten == 0 || MLP.IDETDN == 1)) {
            ADJVAL(1);
            FNS.adjustedWritten = 1;
        }
        optint(opt::SUFF_DETERMINISTIC) = MLP.IDSSAV;
    }
    const int heldOut = WDS.IWNU == WDS.ISNU ? 0 : WDS.ISNU;
    if (ENT.IMODE < 5 || trig(TRIG_PALONEX)) endOfModelReports(reports, estimation, heldOut, iflag);
    iflag = recoverResiduals();
}

}  // namespace tamberly

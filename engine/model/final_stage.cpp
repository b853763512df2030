// finalStage: reports of the final model and the hand-over to forecasting.
#include "engine/model/final_stage.h"

#include <cmath>
#include <fstream>
#include <string>

#include "engine/control/entry.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/units.h"
#include "engine/data/period_step.h"
#include "engine/forecast/bjmainf.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/model_statistics.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/fit_measures.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_file.h"

namespace tamberly {

FinalStageArea FNS;

namespace {

constexpr int OPT_SCRMODE = 30;  // scratch-file mode of the tournament's trials
constexpr int OPT_SUBRUN = 143;  // a sub-run is in progress
constexpr int IWHERE_NO_ESTIMATION = 389;
constexpr int MODE_FINAL = 3;    // statistics block print mode of the final model
constexpr double NO_ERROR = 1e-26;

int& optint(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
bool scratchMode() { return optint(OPT_SCRMODE) == 1; }
bool subRun() { return optint(OPT_SUBRUN) == 1; }
double* resid() { return SER.XVAL.column(RESIDUAL_COLUMN); }
double* output() { return SER.XVAL.column(SER.NSERIE); }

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

}  // namespace

// In: the current model and its residuals, MLP.NRES, the options; the pass's units.
void finalStage(int lu1, int lu2, int isuff, int& iflag) {
    Routine routine("BJMAIN2 10");
    const bool estimation = optint(opt::ESTIMATION) != 0;
    if (!estimation) MST.IWHERE = IWHERE_NO_ESTIMATION;
    const int nstart = SER.NOB - MLP.NRES;
    const bool reports = !scratchMode() && !subRun();

    if ((subRun() || !scratchMode()) && estimation)
        PRTEH(1, 0, SER.NSERIE, MLP.NRES, SER.NOB, MODTAB.NPMOD, resid(), output(), nstart + 1, MODE_FINAL);
    NPAZ(MODTAB.NPMOD, 988);

    if (!scratchMode() && FIT.sse > NO_ERROR) {
        if (!estimation && !subRun() && OPT.STOREMF == 1) PASS2MOD(8);
        for (int i = 1; i <= SER.NOB; ++i)
            FNS.FITV(static_cast<std::size_t>(i)) = output()[i - 1] - resid()[i - 1];
        if (!estimation && !subRun()) PASS2MOD(6);
    } else if (reports && !estimation) {
        PASS2MOD(7);
    }
    if (reports) logLine(" FINAL STAGE: RESIDUAL CHECKS, PLOTS, FITRESID.123 AND EQUATION.CSV COME LATER");

    FNS.firstFitted = OPT.IFIRST;
    if (nstart + 1 < 1) {
        IRETC = RC_STOP_REQUESTED;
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
    } else {
        io::close(lu2, true);
        setForecastCount(0);
    }
    SER.NOB = nob;

    if (IRETC == RC_OK) {
        optint(opt::SUFF_STOCHASTIC) = isuff;
        optint(opt::SUFF_DETERMINISTIC) = MLP.IDSSAV;
    }
    if (ENT.IMODE < 5 || TRG.ITRIGGER(TRIG_PALONEX) == 1) {
        int year = 0, period = 0;
        PRTS22(MLP.IKEEP1, year, period, SER.NPER, SER.IYEAR0, SER.IPER0);
        SER.IYEAR0 = year;
        SER.IPER0 = period;
        if (reports) logLine(" FINAL STAGE: ADJUSTED SERIES, MANAGEMENT AND EXECUTIVE SUMMARIES COME LATER");
    }
    iflag = recoverResiduals();
}

}  // namespace tamberly

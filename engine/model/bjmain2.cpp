// BJMAIN2 and its variance-test stage.
#include "engine/model/bjmain2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/forecast/bjmainf.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/report_plots.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/dependent_series_report.h"
#include "engine/model/detection_fit.h"
#include "engine/model/final_stage.h"
#include "engine/model/golog.h"
#include "engine/model/noise_factor_edits.h"
#include "engine/model/partial_residuals.h"
#include "engine/model/preaid.h"
#include "engine/model/save_slots.h"
#include "engine/model/stage_access.h"
#include "engine/model/variance_change.h"

namespace tamberly {

namespace {

constexpr int MODE_VARIANCE = 6, MODE_PARTIAL = 7, MODE_FINAL = 10;
constexpr double kSingle03 = 0.30000001192092896;
constexpr int kWeightedSite = 337, kRedetectedSite = 386;
// A value at or below this share of the largest magnitude is no positive value for the power test.
constexpr double kPositive = 1.0e-6;

using namespace stage;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
void separator() {
    if (FSV.LUOUT != 0) io::writef(FSV.LUOUT, "(/)", {});
}

// Inputs with a dynamic lag in their names (M_DYNnn, DYNnn) rule the test
// out when ALLIN.ZMT is in effect.
void dynamicLagScan() {
    if (!trig(TRIG_ALLIN)) return;
    for (int i = 1; i < SER.NSERIE; ++i) {
        logLine(" IN BJMAIN2 ALLIN.ZMT IS IN EFFECT ");
        const std::string name = text::trimRight(SER.SERNAM(at(i)));
        logLine(fmt::listWrite({static_cast<int>(name.size())}));
        int q = 0;
        if (name.rfind("M_DYN", 0) == 0 || name.rfind("DYN", 0) == 0) {
            const std::string padded = text::fixed(name, NAME_LENGTH);
            const std::string digits = padded.substr(name.size() == 8 ? 6 : 4, 2);
            // A name without digits in its lag columns carries no lag.
            if (fmt::read("(I2)", digits, {&q}) != fmt::ReadStatus::Ok) q = 0;
            logLine(fmt::listWrite({q}));
            q = std::min(q, 50);
            logLine(fmt::listWrite({q}));
        } else {
            logLine(" ILAGQ = 0");
        }
        if (q != 0) optint(opt::VARIANCE_TEST) = 0;
        logLine(fmt::listWrite({optint(opt::VARIANCE_TEST)}));
    }
}

void weightedFit(int site) {
    optint(opt::ITERATIONS) = 100;
    MST.IWHERE = site;
    OPT.IPRSW(30) = OPT.IPRSW(27) = 1;
    OPT.OPTREAL(opt::SSQ_CHANGE) = 0.0;
    OPT.OPTREAL(opt::PARAM_CHANGE) = 0.0;
    loopFit(site, site);
}

// A differenced output's constant is its drift. Under the weights the
// rule was to drop it, which leaves a steady climb or fall forecast flat
// (or bent back by an AR term standing in for it); it stays when the
// weighted fit gives it strong evidence, and goes, with a refit, otherwise.
bool weightedDriftKept() {
    if (MODTAB.ICONST != 1 || MODTAB.NDIF(at(output())) == 0 || strongConstant()) return true;
    MODTAB.ICONST = 0;
    weightedFit(kWeightedSite);
    return IRETC == RC_OK;
}

// A weighted model: the weights carry on over the future periods, and the
// detection runs again on it when it ran before without interventions.
void weightedModel() {
    VCH.IGLS = 1;
    const double last = SER.XVAL(at(SER.NOB), WEIGHT_COLUMN);
    for (int t = SER.NOB + 1; t <= std::min(SER.NOB + optint(opt::FORECAST_COUNT) + FDR.NRETF, XVAL_ROWS); ++t)
        SER.XVAL(at(t), WEIGHT_COLUMN) = last;
    report(text::fixed("  THE TSAY TEST SUGGESTS THE NEED FOR GLS !", 47));
    if (trig(TRIG_SAVEMOD)) {
        report(" SINCE TSAY WEIGHTS ARE NEEDED, THE SAVED MODEL WILL NOT BE SUFFICIENT");
        report(" AS THE TSAY WEIGHTS ARE NOT SAVED.");
        TRG.ITRIGGER(TRIG_SAVEMOD) = 0;
    }
    if (anyInput("I~") || MLP.IDETDN != 1 || optint(opt::AUTOMATIC) != 1) return;
    MLP.NVMAX = std::min(static_cast<int>(kSingle03 * SER.NOB), MLP.NVMAX);
    optint(opt::SUFF_DETERMINISTIC) = 1;
    OPT.IPRSW(43) = 1;
    // The level is held as a percent: tails of 0.2 and 0.4.
    if (TRG.ICTLFL == 0 && MLP.NRES <= 30) OPT.OPTREAL(opt::LEVEL_DETERMINISTIC) = 80.0;
    if (TRG.ICTLFL == 0 && MLP.NRES <= 20) OPT.OPTREAL(opt::LEVEL_DETERMINISTIC) = 60.0;
    MLP.NVDET = MLP.NVMAX;
    int kind = 1;
    PREAID(7, kind);
    MLP.IDETDN = 1;
    if (IRETC != RC_OK) return;
    optint(opt::SUFF_DETERMINISTIC) = 2;
    if (EST.NPASSE >= 1 && EST.NPASSE <= PASS_TABLE) EST.signature(at(EST.NPASSE)) = 0;
    if (TRG.ISNOOP == 1) logLine(" CALIBRATING  AT 16");
    weightedFit(kRedetectedSite);
}

// The Box-Cox test on unit weights, when every value of the output is
// positive. True when it chose a power other than 1. Positive is read
// against the series' largest magnitude, so that a series in small units
// is tested as it is in its own.
bool powerTransformed() {
    VCH.IGLS = 0;
    for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(at(t), WEIGHT_COLUMN) = 1.0;
    const std::size_t base = at((output() - 1) * SER.NOB);
    double largest = 0.0;
    for (int t = 1; t <= SER.NOB; ++t) largest = std::max(largest, std::fabs(SER.ZRAW(base + at(t))));
    for (int t = 1; t <= SER.NOB; ++t)
        if (SER.ZRAW(base + at(t)) <= kPositive * largest) return false;
    report(" EVALUATING POWER TRANSFORMATIONS VIA THE BOX-COX TEST.");
    GOLOG();
    return std::fabs(MODTAB.XLAM(at(output())) - 1.0) > 0.0001;
}

}  // namespace

void varianceTestStage() {
    dynamicLagScan();
    if (std::fabs(MODTAB.XLAM(at(output())) - 1.0) > 0.0001) optint(opt::VARIANCE_TEST) = 0;
    if (optint(opt::VARIANCE_TEST) != 1) return;
    STOCON(1, 1);
    STORDAT2(1, 73);
    STOEQUB(1, 201);
    MLP.IPRSTG = 5;
    PRE(1);
    PRE(2);
    VCH.NVCHG = 0;
    // A variance that grows with the level is the case for a log, not for
    // weights: the power test comes first, and a transformed output is not
    // weighted.
    if (powerTransformed()) return;
    if (VCH.IPOWONLY == 1) return;
    int nchg = 0;
    const int nstart = SER.NOB - MLP.NRES;
    if (!scratchMode() && !trig(TRIG_NOVARCON)) {
        if (WDS.ISNU > 0) {
            separator();
            report(" TSAY TEST IS DISABLED WHEN DATA IS RETAINED FOR ERROR ANALYSIS.");
            separator();
            TRG.ITRIGGER(TRIG_NOTSAY) = 1;
        }
        if (!trig(TRIG_NOTSAY)) {
            if (MODTAB.NFAC(2, at(output())) == 0) GOTSAY(nstart, nchg);
            VCH.NVCHG = nchg;
        }
        if (nchg > 0) {
            weightedFit(kWeightedSite);
            if (IRETC != RC_OK) return;
            if (!weightedDriftKept()) return;
            if (trig(TRIG_YESPLOT)) {
                report(" PLOT OF THE MODEL RESIDUALS AFTER TSAY");
                for (int t = 1; t <= SER.NOB; ++t)
                    SER.XVAL(at(t), RESIDUAL_COLUMN) *= SER.XVAL(at(t), WEIGHT_COLUMN);
                double ymin = 0, ymax = 0;
                int ipout = 0;
                std::string line(600, ' ');
                const std::string label = text::fixed(SER.SERNAM(at(output())), NAME_LENGTH);
                PLTLINA(PLOT_RESIDUALS, SER.XVAL.column(RESIDUAL_COLUMN), XVAL_ROWS, 0, SER.NOB, 1, 0, ymin, ymax,
                        &label, NAME_LENGTH, FSV.LUOUT, line, 600, ipout, 0, 0, nullptr, nullptr, nullptr, 1, 0);
            }
        }
    }
    if (nchg < 1 || trig(TRIG_NOTSAY)) {
        VCH.IGLS = 0;
        for (int t = 1; t <= SER.NOB; ++t) SER.XVAL(at(t), WEIGHT_COLUMN) = 1.0;
        return;
    }
    weightedModel();
}

void BJMAIN2(int lu1, int lu2, int mode, int&) {
    if (trig(TRIG_UCM)) return;
    Routine routine("BJM2 " + fmt::write("(I3.3)", {mode}));
    if (mode == MODE_VARIANCE) {
        varianceTestStage();
    } else if (mode == MODE_FINAL) {
        int recovered = 0;
        finalStage(lu1, lu2, OPT.OPTINT(opt::SUFF_STOCHASTIC), recovered);
    } else if (mode == MODE_PARTIAL) {
        partialResidualPlots();
    } else {
        dependentSeriesReport();
    }
}

}  // namespace tamberly

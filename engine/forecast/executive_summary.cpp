// PRESTAT: STAT.HTM and ROBUST.TXT.
#include "engine/forecast/executive_summary.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/control/entry.h"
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
#include "engine/forecast/final_model.h"
#include "engine/forecast/makeask.h"
#include "engine/forecast/model_statistics.h"
#include "engine/forecast/observation_dates.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/identify/stop_request.h"
#include "engine/model/bjmain.h"
#include "engine/model/current_model_print.h"
#include "engine/model/delse.h"
#include "engine/model/model_building_state.h"
#include "engine/model/save_slots.h"
#include "engine/model/variance_change.h"

namespace tamberly {

namespace {

constexpr int kCopiedLines = 10000;  // lines copied from a side file at most
constexpr int kSummaryStep = 91, kRobustStep = 92;
constexpr int kModelPrintTag = 471, kRemovalTag = 171, kExportTag = 5;
constexpr double kNoVariance = 0.00001;
constexpr int kModeFinal = 3;  // the statistics block's print mode of the final model

void blank(int n) {
    for (int i = 0; i < n; ++i) writeReportLine("");
}

double* residuals() { return SER.XVAL.column(RESIDUAL_COLUMN); }

// Every line of a side file, up to `width` columns each, escaped for the page.
void copyInto(const char* name, std::size_t width) {
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, name);
    if (!io::isConnected(unit)) return;
    std::string line;
    for (int n = 0; n < kCopiedLines && io::readLine(unit, line); ++n)
        writeReportLine(text::htmlEscape(text::trimRight(line.substr(0, std::min(line.size(), width)))));
    FILECL(unit, 0, 0);
}

void histogram(const char* file, const char* title) {
    if (!fileExists(file)) return;
    blank(2);
    writeReportLine(title);
    blank(2);
    copyInto(file, 80);
}

void breakNote() {
    std::string line(79, ' ');
    text::putAt(line, 1, " A SIGNIFICANT BREAKPOINT IN PARAMETERS WAS FOUND AT TIME POINT:    :");
    text::putAt(line, 65, fmt::write("(I4)", {MLP.IOBSBEG + observationsDropped()}));
    int year = 0, period = 0;
    dateOfObservationInUse(1, year, period);
    text::putAt(line, 70, fmt::write("(I4)", {year}));
    if (SER.NPER != 1) {
        text::putAt(line, 75, "/");
        text::putAt(line, 76, fmt::write("(I2)", {period}));
    }
    blank(2);
    writeReportLine(line);
}

// The current model estimated again with the report switches as the
// caller set them.
void estimateAgain(int step) {
    MBS.ISTEP = step;
    MST.IWHERE = step;
    int nres = 0, np = 0, flag = 0;
    BJESET(VCH.IGLS, nres, np, step, flag);
    MODTAB.NPMOD = np;
    MLP.NRES = nres;
}

// What a new estimation changes: the equation, its residuals, the weight
// switch and the words of the fit.
// (A copy of its own: the save slots hold what the callers put there.)
struct FitWords {
    ModelTable model;
    std::vector<double> residuals;
    double rsq = 0, loopRsq = 0;
    int nres = 0, igls = 0;
};

FitWords keepFit() {
    return {MODTAB, std::vector<double>(residuals(), residuals() + SER.NOB), FIN.RSQEQ, MLP.RSQ, MLP.NRES, VCH.IGLS};
}

void restoreFit(const FitWords& fit) {
    MODTAB = fit.model;
    std::copy(fit.residuals.begin(), fit.residuals.end(), residuals());
    FIN.RSQEQ = fit.rsq;
    MLP.RSQ = fit.loopRsq;
    MLP.NRES = fit.nres;
    VCH.IGLS = fit.igls;
}

void statisticsAndModel() {
    OPT.IPRSW(27) = 1;
    blank(4);
    const int first = SER.NOB - MLP.NRES + 1;
    PRTEH(1, 0, SER.NSERIE, MLP.NRES, SER.NOB, MODTAB.NPMOD, residuals(),
          SER.XVAL.column(static_cast<std::size_t>(SER.NSERIE)), first, kModeFinal);
    OPT.IPRSW(28) = OPT.IPRSW(29) = 1;
    printCurrentModel(0, kModelPrintTag);
    histogram("BEGHIST.TXT", "        ORIGINAL SERIES      ");
    histogram("ENDHIST.TXT", "        RESIDUAL SERIES      ");
}

void summaryPage(int iarg) {
    writeReportLine(" EXECUTIVE MODEL SUMMARY ");
    if (MLP.IOBSBEG > 1) breakNote();
    blank(2);
    if (iarg > 1) {
        if (iarg == 3) writeReportLine(" A POWER TRANSFORMATION WAS FOUND APPROPRIATE");
        else if (VCH.IGLS == 1) writeReportLine(" TSAY VARIANCE WEIGHTS WERE FOUND APPROPRIATE");
    }
    OPT.IPRSW(28) = OPT.IPRSW(29) = 0;
    // The estimation reports its steps wherever the report unit points:
    // this one is silent.
    // The fit is the page's own: the model, its residuals and the words of
    // the fit come back afterwards for the stages that follow.
    const FitWords fit = keepFit();
    const int page = FSV.LUOUT;
    FSV.LUOUT = 0;
    estimateAgain(kSummaryStep);
    FSV.LUOUT = page;
    double mean = 0, ss = 0, var = 0;
    SSVAR(residuals(), 1, SER.NOB, SER.NOB - 1, mean, ss, var);
    if (var > kNoVariance) statisticsAndModel();
    restoreFit(fit);
    if (fileExists("EQUATION.TXT")) {
        copyInto("EQUATION.TXT", 100);
        blank(2);
    }
    writeReportLine("</pre>");  // the page's text stands in the block its head opened
    writeReportLine("</body>  ");
    writeReportLine("</html>  ");
}

// ROBUST.ZMT: the model without its detected interventions, estimated into
// ROBUST.TXT; the model, the data set and the fit come back afterwards.
void robustEstimate() {
    STOEQUB(1, 601);
    STORDAT2(1, 220);
    const FitWords fit = keepFit();
    for (int k = SER.NSERIE - 1; k >= 1; --k) {
        const std::string marks = text::fixed(SER.SERNAM(static_cast<std::size_t>(k)), 3).substr(1, 2);
        if (marks == "~P" || marks == "~S" || marks == "~L" || marks == "~T") {
            DELSE(k, nullptr, 0, kRemovalTag);
            TRG.ITRIGGER(TRIG_NOHOLWEK) = 0;
        }
    }
    VCH.IGLS = 0;
    OPT.IPRSW(28) = OPT.IPRSW(29) = 1;
    estimateAgain(kRobustStep);
    if (stopRequested()) return;
    IRETC = RC_OK;
    if (TRG.ISNOOP == 1) io::writeList(FSV.LUOUT, {std::string("***FINISHED ESTIMATION WITHOUT PULSES"), MLP.RSQ});
    STOEQUB(2, 602);
    STORDAT2(2, 221);
    restoreFit(fit);
}

// MODELNOP.ZMT: the detected pulses leave the data set and the model for the
// rest of the run, and the data set is exported without them.
void pulseFreeExport() {
    for (int k = SER.NSERIE - 1; k >= 1; --k)
        if (text::fixed(SER.SERNAM(static_cast<std::size_t>(k)), 3).substr(1, 2) == "~P")
            DELSE(k, nullptr, 0, kRemovalTag);
    if (ENT.objectives == nullptr || ENT.dataProperties == nullptr) return;
    MAKEASK(EXPORT_NO_PULSE, std::span<std::int16_t, 3>(ENT.objectives, 3),
            std::span<std::int16_t, 8>(ENT.dataProperties, 8), kExportTag);
}

// Opens a page of its own on a pool unit, with the report head; the
// previous report unit in `saved`. False when it cannot be opened.
bool openPage(const char* name, int& unit, int& saved) {
    FIOGTU(unit);
    if (unit == 0) return false;
    SESAME(unit, name);
    if (!io::isConnected(unit)) return false;
    saved = FSV.LUOUT;
    FSV.LUOUT = unit;
    HEAD(1);
    return true;
}

void closePage(int unit, int saved) {
    FILECL(unit, 0, 0);
    FSV.LUOUT = saved;
}

}  // namespace

void PRESTAT(int iarg) {
    Routine routine("PRESTAT");
    if (TRG.ITRIGGER(TRIG_ROLLING) == 1) return;
    if (static_cast<float>(FIN.RSQEQ) >= 0.9999F) {
        writeReportLine(text::fixed(" PRESTAT.HTM IS NOT AVAILABLE FOR MODELS THAT HAVE AN R-SQUARED > .9999", 72));
        blank(2);
        return;
    }
    if (ENT.IMODE > 5 || OPT.OPTINT(opt::INTERMITTENT) != 0) return;
    const int step = MBS.ISTEP, where = MST.IWHERE;
    int unit = 0, saved = 0;
    if (!openPage("STAT.HTM", unit, saved)) return;
    summaryPage(iarg);
    closePage(unit, saved);
    // Only an untransformed output reaches here, so its values stay as the
    // forecasting stage left them: no second back-transform.
    if (TRG.ITRIGGER(TRIG_ROBUST) == 1) {
        if (!openPage("ROBUST.TXT", unit, saved)) return;
        robustEstimate();
        closePage(unit, saved);
    } else if (TRG.ITRIGGER(TRIG_MODELNOP) == 1) {
        pulseFreeExport();
    }
    MBS.ISTEP = step;
    MST.IWHERE = where;
}

}  // namespace tamberly

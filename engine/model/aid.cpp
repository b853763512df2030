// DSA, AID, plotDetectionResiduals, detectionWorkSpaceCode, detectionThreshold, interventionCritical,
// convertFound, tidyFound.
#include "engine/model/aid.h"

#include <algorithm>
#include <string>

#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_plots.h"
#include "engine/identify/local_trend.h"
#include "engine/identify/model_table.h"
#include "engine/identify/work_space.h"
#include "engine/model/bjmain.h"
#include "engine/model/intervention_windows.h"
#include "engine/model/model_building_services.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

// Runs one intervention detection and holds the rules that its drivers apply to a list of found
// interventions. AID settles the outlier budget, checks the work spaces and then calls BJAID or
// DETAID, with IRETC carrying any failure. The conversion and tidy rules rewrite kinds and
// positions in place, the first on residual indices, the second on observation numbers. One tail
// probability, taken from the options, feeds both the drivers and the critical value.
DetectionStageArea DSA;

namespace {

constexpr int kDetectionStage = 3;
constexpr int kFixedRealBlocks = 1545601;  // the estimation partitions the trend fits use, and the drivers' tables

int& option(int word) { return OPT.OPTINT(static_cast<std::size_t>(word)); }
int& entryKind(FoundList& l, int j) { return l.kind(static_cast<std::size_t>(j)); }
int& entryPosition(FoundList& l, int j) { return l.position(static_cast<std::size_t>(j)); }

// A data set read as the output alone keeps its model as series 1's
// pre-whitening model as well.
void copyOutputModelToPrewhitening() {
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    for (int row = 1; row <= 2; ++row) INPMOD.NPWFAC(row, 1) = MODTAB.NFAC(row, o);
    for (int f = 1; f <= MAXFAC; ++f) INPMOD.NPWCOF(f, 1) = MODTAB.NCOF(f, o);
    for (int k = 1; k <= MAXCOEF; ++k) {
        INPMOD.LPWLAG(k, 1) = MODTAB.LAGS(k, o);
        INPMOD.PWCOEF(k, 1) = MODTAB.COEF(k, o);
    }
    INPMOD.NPWDIF(1) = MODTAB.NDIF(o);
    for (int k = 1; k <= MAXDIF; ++k) INPMOD.LPWDIF(k, 1) = MODTAB.LDIF(k, o);
    INPMOD.IPWCON(1) = MODTAB.ICONST;
    INPMOD.PWCON(1) = MODTAB.CONST;
    INPMOD.PWLAM(1) = MODTAB.XLAM(o);
    INPMOD.PWLAMC(1) = MODTAB.XLAMC(o);
}

// CONVERT PULSE TO SEAS PULSE applies: entries in the last season become seasonal pulses.
bool toSeasonalPulses() {
    // A period of 1 is ruled out because the "last season" would then be the last observation
    // alone.
    return option(opt::SEASONAL_PULSES) == 1 && option(opt::PULSE_TO_SEASONAL) == 1 && SER.NPER != 1;
}

}  // namespace

void plotDetectionResiduals(int unit, const std::string& caption, const std::string& label) {
    io::writeLine(unit, caption);
    double ymin = 0, ymax = 0;
    int ipout = 0;
    std::string line(600, ' ');
    PLTLINA(PLOT_RESIDUALS, SER.XVAL.column(MAX_SERIES + 1), XVAL_ROWS, 0, SER.NOB, 1, 0, ymin, ymax, &label,
            static_cast<int>(label.size()), unit, line, 600, ipout, 0, 0, nullptr, nullptr, nullptr, 1, 0);
}

int detectionWorkSpaceCode(int n, int m) {
    // The LL factors widen the sums before they can overflow an int. For n = 200 and m = 10 the
    // need is 1600 + 40 + the fixed blocks. Real space is checked first, so its code is returned
    // when both fall short.
    if (8LL * n + 4LL * m + kFixedRealBlocks > MAXRWS) return RC_DETECTION_RWS;
    if (6LL * m + 5 > MAXIWS) return RC_DETECTION_IWS;
    return RC_OK;
}

double detectionThreshold() {
    // A confidence level of 95 gives 0.05.
    return (100.0 - OPT.OPTREAL(static_cast<std::size_t>(opt::LEVEL_DETERMINISTIC))) * 0.01;
}

double interventionCritical() {
    // NRES is the floor, so a critical value exists even when no search has counted its candidates
    // yet.
    return familyWiseCritical(detectionThreshold(), std::max(MLP.NRES, MBS.searchCandidates));
}

bool lastPulseIsStep() {
    // The option decides: in the residuals a pulse at the last observation
    // cannot be told from a step there, and only the step carries the latest
    // value into every forecast.
    return option(opt::PULSE_TO_STEP) == 1;
}

void convertFound(FoundList& list, int lost) {
    const int nob = SER.NOB;
    const int s = SER.NPER;
    const bool toSeasonal = toSeasonalPulses();
    const bool lastToStep = lastPulseIsStep();
    for (int j = 1; j <= list.count; ++j) {
        if (entryKind(list, j) == INT_TREND && entryPosition(list, j) == 1) entryPosition(list, j) = 2;
        if (lastToStep) {
            // Positions are residual indices, so the last observation is nob - lost: with 100
            // observations and 12 lost, index 88. With this option on, the seasonal conversion
            // below is not tried for any entry.
            if (entryKind(list, j) == INT_PULSE && entryPosition(list, j) == nob - lost) entryKind(list, j) = INT_LEVEL;
        } else if (toSeasonal && entryPosition(list, j) > nob - s - lost) {
            // The kind found is not looked at here: with nob = 100, lost = 12 and s = 12, whatever
            // stands at 77 to 88 becomes a seasonal pulse.
            entryKind(list, j) = INT_SEASONAL_PULSE;
            list.period(static_cast<std::size_t>(j)) = s;
        }
    }
}

void tidyFound(FoundList& list, int& levelPreferred, bool full) {
    if (full) {
        for (int j = 2; j <= list.count; ++j)
            for (int i = 1; i < j; ++i)
                if (entryPosition(list, i) == entryPosition(list, j) && entryKind(list, i) == entryKind(list, j)) {
                    // The later entry of an equal pair changes, the earlier one keeps its kind.
                    // Since j ascends, later comparisons already see the changed kind.
                    if (j < SER.NSERIE) entryKind(list, j) = INT_PULSE;
                    // Cleared for any equal pair, so the level preference below is then skipped.
                    levelPreferred = 0;
                }
    }
    if (levelPreferred == 1 && (full || option(opt::STEPS) == 1)) {
        if (list.count >= 2 && entryKind(list, 2) == INT_TREND) entryKind(list, 2) = INT_LEVEL;
        // The preference is used up here, so a second pass over the list does not apply it again.
        levelPreferred = 0;
    }
    if (list.count >= 2 && entryKind(list, 1) == INT_TREND && entryKind(list, 2) == INT_LEVEL &&
        entryPosition(list, 2) == 2) {
        // A step from observation 2 equals a constant minus a pulse at observation 1, so the pair
        // is restated as that pulse. This comes after the level preference, which can itself
        // create such a level at entry 2.
        entryKind(list, 2) = INT_PULSE;
        entryPosition(list, 2) = 1;
    }
}

// The stage: budget, report frame, work-space checks, then one driver.
void AID(int kind, int& verdict, int callNo) {
    Routine r("AID");
    // Set first, so every early return below tells the caller there is nothing to do.
    verdict = 0;
    int npmod = MODTAB.NPMOD;
    const bool reporting = OPT.IPRSW(DETECTION_REPORT_SWITCH) != 0;
    if (!reporting && option(opt::SUFF_DETERMINISTIC) == 0) MLP.NVMAX = 0;
    // Keeps room in the series table: the budget becomes what MAX_SERIES leaves after 5 and the
    // model's parameters, and 0, which ends the stage, when nothing is left.
    if (option(opt::MAX_OUTLIERS) >= MAX_SERIES - npmod) MLP.NVMAX = std::max(MAX_SERIES - 5 - npmod, 0);
    if (MLP.NVMAX == 0) return;
    if (TRG.ISNOOP == 1) logLine(" AID CALL " + std::to_string(callNo) + " KIND " + std::to_string(kind));

    STAGE(kDetectionStage);
    PRE(1);
    io::writef(FSV.LUOUT, "(/)", {});
    const bool quiet = option(30) != 0 || option(143) != 0;
    if (!quiet && option(opt::ESTIMATION) != 0 && reporting) {
        plotDetectionResiduals(LU_DETAILS, " PLOT OF THE MODEL RESIDUALS BEFORE INTERVENTION DETECTION", "RESIDUALS");
        io::writeLine(LU_DETAILS, "");
    }

    IRETC = RC_OK;
    // The first trend the search records takes two entries, so a budget of 1 could never hold it.
    // The raised value stays in the options.
    if (option(opt::LOCAL_TRENDS) != 0 && option(opt::MAX_OUTLIERS) == 1 && TRG.ICTLFL == 0)
        option(opt::MAX_OUTLIERS) = 2;

    const int maxout = option(opt::MAX_OUTLIERS);
    IRETC = detectionWorkSpaceCode(SER.NOB, maxout);
    if (IRETC != RC_OK) return;
    WKS.IWS.clear(WKS.IWS.data(), WKS.IWS.data() + MAXIWS);
    if (kind == 1) {
        if (SER.NSERIN == 1) copyOutputModelToPrewhitening();
        // The report switch alone brings the stage this far, for its plot, without starting the
        // detection.
        if (option(opt::SUFF_DETERMINISTIC) != 0 || OPT.IPRSW(DETECTION_NOTE_SWITCH) != 0)
            BJAID(kind, detectionThreshold(), verdict, maxout);
    } else {
        const auto o = static_cast<std::size_t>(SER.NSERIE);
        // The reduced detection works on the raw series, so the output's transformation is set to
        // the identity before the driver runs.
        MODTAB.XLAM(o) = 1.0;
        MODTAB.XLAMC(o) = 0.0;
        // A budget still at 1 cannot take the two entries of a first trend.
        if (maxout == 1) option(opt::LOCAL_TRENDS) = 0;
        DETAID(kind, detectionThreshold(), verdict);
    }
    PRE(2);
}

}  // namespace tamberly

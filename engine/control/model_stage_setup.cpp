#include "engine/control/model_stage_setup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/calendar_phase.h"
#include "engine/control/file_services.h"
#include "engine/control/initial.h"
#include "engine/control/options.h"
#include "engine/control/results_phase.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_of_month.h"
#include "engine/data/fast_regeneration.h"
#include "engine/data/fixed_effects.h"
#include "engine/data/lead_evaluation.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/name_check.h"
#include "engine/data/series_table.h"
#include "engine/data/week_of_month.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/final_model.h"
#include "engine/forecast/simulation_stage.h"
#include "engine/identify/lead_search.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/model/model_edits.h"
#include "engine/model/model_file.h"
#include "engine/model/seasonality_search.h"

namespace tamberly {

namespace {

constexpr int OBJ_SEASONAL_FORM_A = 11;
constexpr int OBJ_SEASONAL_FORM_B = 14;
constexpr int OBJ_REGRESSION = 51;
constexpr int OBJ_REGRESSION_AR1 = 52;
constexpr int OBJ_SIMULATION_ONLY = 97;
constexpr int FUTURE_FILE_IN_USE = 24;
constexpr int FEW_OBSERVATIONS = 30;
constexpr int LU_DELPHI_REPORT = 1;
constexpr int MAX_SEASONAL_SEARCH = 200;
constexpr int DETECTION_LIMIT = 27;      // IDETLIM, the limit word of the intervention search
constexpr int RC_UCM_UNREADABLE = 2361;  // UCM.ZMT does not hold two integers
constexpr int WEEKS = 52;

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int& word(int k) { return OPT.OPTINT(at(k)); }
bool on(int slot) { return TRG.ITRIGGER(at(slot)) == 1; }
void setTrigger(int slot, bool value) { TRG.ITRIGGER(at(slot)) = value ? 1 : 0; }
const double* output() { return SER.XVAL.column(at(SER.NSERIE)); }

bool anyInputOfType(int type) {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.ITYP(at(i)) == type) return true;
    return false;
}

bool anyTypedInput() {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.ITYP(at(i)) != 0) return true;
    return false;
}

// I8, I9: the leads of the inputs with supplied future values.
bool leadSearch() {
    if (word(opt::MAX_LEAD) <= 0 || word(opt::ESTIMATION) != 1 || !anyInputOfType(TYPE_LEADING)) return true;
    STOCON(1, 825);
    FINDLEAD();
    if (IRETC == RC_STOP_REQUESTED) return false;
    if (IRETC != RC_OK && SER.NSERIE > 1) return false;
    STOCON(2, 826);
    word(opt::AUTOMATIC) = 0;
    word(opt::IDENTIFICATION) = 0;
    PASS2MOD(0);
    if (IRETC != RC_OK) return false;
    if (fileExists("PASS2MOD.123")) {
        COPY("PASS2MOD.123", "STARTMOD.123");
        IRIDA("PASS2MOD.123");
    }
    STOCON(1, 827);
    STOCON(2, 828);
    word(opt::AUTOMATIC) = 0;
    word(opt::IDENTIFICATION) = 0;
    return true;
}

int& level(int i) { return SEA.ISEAS(at(i)); }

// The level rules applied just before the dummies are built.
void settleSeasonalLevels() {
    if (on(TRIG_NOWEEKLY) && SEA.NSEAS == 2) {
        level(1) = level(2);
        level(2) = 0;
        SEA.NSEAS = 1;
    }
    SEA.NSEAS = std::min(SEA.NSEAS, 2);
    if (SEA.NSEAS == 2 && !(on(TRIG_2SEASON) && fileExists("2SEASON.ZMT")) && level(1) < level(2))
        std::swap(level(1), level(2));
    if (TRG.ICTLFL == 1 && word(opt::FIXUP) == 0) {
        SEA.NSEAS = 0;
        level(1) = level(2) = 0;
    }
    const bool daily = SER.NPER == 5 || SER.NPER == 7;
    if (SER.NPER == 5 || (daily && (SER.SERNAM(at(SER.NSERIE)).starts_with("GROUPT") || on(TRIG_NOWEEKLY)))) {
        if (SEA.NSEAS > 0) SEA.NSEAS = 1;
        level(1) = SEA.NSEAS > 0 ? SER.NPER : 0;
        level(2) = 0;
    }
}

void capOutliers(int limit) {
    NPAZ(MODTAB.NPMOD, 108);
    word(opt::MAX_OUTLIERS) = std::min(word(opt::MAX_OUTLIERS), limit - MODTAB.NPMOD);
    if (word(opt::MAX_OUTLIERS) < 1) word(opt::MAX_OUTLIERS) = word(opt::SUFF_DETERMINISTIC) = 0;
}

// I8: the seasonal fixed effects and the week-of-month dummies, with the
// options and the working data saved around them.
bool calendarDummies(const EntryArgs& args) {
    const bool levels = word(opt::FIXUP) == 1 && word(opt::ESTIMATION) == 1 && SEA.NSEAS > 0;
    if (!levels && !on(TRIG_2SEASON)) return true;
    STOCON(1, 822);
    settleSeasonalLevels();
    const int before = SER.NSERIE;
    THEXMAT();
    if (IRETC != RC_OK) return false;
    WEEKINMO();
    if (IRETC != RC_OK) return false;
    noteGeneratedSeries(args, before);
    capOutliers(145);
    STORDAT2(1, 102);
    STOCON(1, 823);
    if (IRETC != RC_OK) return false;
    if (SER.NSERIE != before) {
        const int cycles = SER.NOB / std::max(1, SEA.NSEAS == 2 ? level(1) * level(2) : level(1));
        if (cycles <= 4) word(142) = 1;
        STOCON(1, 824);
        STORDAT2(1, 103);
        if (IRETC != RC_OK) return false;
    }
    return true;
}

// I11: daily data take no transform search; the day-of-month dummies the
// search keeps are committed with a starting model that names them.
bool dailySetup() {
    if (SER.NPER != 7) return true;
    word(2) = 0;
    word(opt::LAMBDA_COUNT) = 0;
    const int before = SER.NSERIE;
    GENDAY();
    if (SER.NSERIE == before) return true;
    STORDAT2(1, 104);
    MAKEFDAT(2122);
    if (IRETC != RC_OK) return false;
    writeModelFile("STARTMOD.123", SER.SERNAM(at(SER.NSERIE)), SER.NSERIE == 1 ? 1 : 2, SER.NSERIE);
    return IRETC == RC_OK;
}

// J1, J2: the future values the inputs need.
bool futureValuesCheck() {
    if (SER.NSERIE <= 1) return true;
    const bool unmarkedInput = [] {
        for (int i = 1; i < SER.NSERIE; ++i)
            if (SER.ITYP(at(i)) != 0 && SER.SERNAM(at(i)).substr(1, 1) != "~") return true;
        return false;
    }();
    const bool forecasting = word(opt::FORECASTING) == 1 && ENT.NF > 0;
    if (!anyTypedInput()) {
        IRIDA("DATAYOU.123");
        return true;
    }
    if (forecasting && unmarkedInput && !fileExists("DATAYOU.123")) {
        bool generatedOnly = true;
        for (int i = 1; i < SER.NSERIE; ++i)
            if (SER.ITYP(at(i)) != 0 && SER.SERNAM(at(i)).rfind("FIXED_EFF", 0) != 0) generatedOnly = false;
        if (!generatedOnly && !on(TRIG_STARTMOD)) {
            IRETC = RC_DATAYOU_NEEDED;
            return false;
        }
    }
    word(FUTURE_FILE_IN_USE) = fileExists("DATAYOU.123") ? 1 : 0;
    return true;
}

// The output series becomes the data set's only series.
void outputAlone() {
    const int out = SER.NSERIE;
    std::copy(SER.XVAL.column(at(out)), SER.XVAL.column(at(out)) + XVAL_ROWS, SER.XVAL.column(1));
    SER.SERNAM(1) = SER.SERNAM(at(out));
    SER.ITYP(1) = TYPE_PROJECTED;
    SER.ISERNO(1) = SER.ISERNO(at(out));
    SER.NSERIE = 1;
    SER.NINP = 0;
    copyValuesToRaw();
    setTrigger(TRIG_STEPDOWN, false);
}

// K: an output that is constant gets the constant model; one that moves by
// the same step every period its first difference with that step.
void outputsWithoutVariation() {
    if (word(opt::INTERMITTENT) == 1 || SER.NOB <= 1 || word(opt::AUTOMATIC) != 1) return;
    const double* y = output();
    double mean = 0, ss = 0, var = 0;
    SSVAR(y, 1, SER.NOB, SER.NOB - 1, mean, ss, var);
    if (IRETC != RC_OK) return;
    bool stepsEqual = true;
    for (int t = 2; t < SER.NOB; ++t)
        if (std::fabs((y[t] - y[t - 1]) - (y[1] - y[0])) > 1e-15) stepsEqual = false;
    const auto fixedModel = [] {
        word(opt::IDENTIFICATION) = word(opt::AUTOMATIC) = 0;
        word(opt::VARIANCE_TEST) = 0;
        word(8) = 1;
        OPT.OPTREAL(41) = 0.95;
    };
    if (var <= 1e-15) {
        if (SER.NSERIE > 1) outputAlone();
        fixedModel();
        ACON1(y[0]);
        PASS2MOD(2);
        word(opt::ESTIMATION) = 0;
        return;
    }
    if (stepsEqual && SER.NSERIE == 1) {
        word(opt::SUFF_DETERMINISTIC) = 0;
        MODTAB.NDIF(1) = 1;
        MODTAB.LDIF(1, 1) = 1;
        MODTAB.NFAC(1, 1) = MODTAB.NFAC(2, 1) = 0;
        MODTAB.KCONST = 1;
        MODTAB.CONSTV = y[1] - y[0];
        writeModelFile("STARTMOD.123", SER.SERNAM(1), 1, 1);
        COPYL("STARTMOD.123", 12, "QUICKF.MOD", 10);
        fixedModel();
        word(opt::ESTIMATION) = 1;
    }
}

// L2: the starting model against the data set.
bool startingModelNames() {
    if (word(opt::INTERMITTENT) == 1) return true;
    if (fileExists("STARTMOD.123")) SMN.MODFIL = text::fixed("STARTMOD.123", 12);
    const std::string modfil = text::trimRight(SMN.MODFIL);
    if (modfil.empty()) return true;
    if (!fileExists(modfil)) {
        word(opt::AUTOMATIC) = 1;
        return true;
    }
    if (fileExists("STARTMOD.123")) {
        COPYL("STARTMOD.123", 12, "QUICKF.MOD", 10);
        NAMECHEK();
        if (IRETC != RC_OK) return false;
        // Inputs the earlier run generated come back before the model is read.
        if (modelFileSeries("QUICKF.MOD") > SER.NSERIE) {
            FASTFOR1();
            if (IRETC != RC_OK) return false;
        }
    }
    return true;
}

// M: the last option rules that concern the model stage.
void lastOptionRules() {
    const bool intermittent = word(opt::INTERMITTENT) == 1;
    const bool interval = SER.SERNAM(at(SER.NSERIE)).starts_with("INTERVAL");
    capOutliers(MAXTNP);
    if (on(TRIG_SAVEMOD)) OPT.STOREMF = 1;
    if (word(opt::PULSES) == 0 && word(opt::STEPS) == 0 && word(opt::SEASONAL_PULSES) == 0 &&
        word(opt::LOCAL_TRENDS) == 0 && word(opt::FIXUP) == 0)
        word(opt::SUFF_DETERMINISTIC) = 0;
    if (intermittent) word(opt::CONSTANCY) = word(opt::VARIANCE_TEST) = 0;
    if (on(TRIG_NOTREND)) word(opt::LOCAL_TRENDS) = 0;
    if (ENT.IMODE == 3 && ENT.NF == 1) setTrigger(TRIG_SAVEMOD, false);
    if (on(TRIG_OSPRINAL) && TRG.ICTLFL != 1) word(opt::MAX_OUTLIERS) = 0;
    if (SER.NPER == 1) word(opt::PULSE_TO_SEASONAL) = 0;
    if (OPT.NGROUP > 1) word(opt::VARIANCE_TEST) = word(opt::CONSTANCY) = 0;
    if (intermittent) setTrigger(TRIG_STEPDOWN, false);
    word(opt::TREND_GROUP_MIN) = word(opt::GROUP_MIN);
    if (on(TRIG_PALONEX)) word(opt::VARIANCE_TEST) = 0;
    if (on(TRIG_NOPULSE)) word(opt::PULSES) = 0;
    if (on(TRIG_NOLEVEL) && interval) word(opt::STEPS) = 0;
    if (intermittent) word(opt::SEASONAL_PULSES) = word(opt::LOCAL_TRENDS) = 0;
    if (fileExists("SETTREND.ZMT")) {
        word(opt::LOCAL_TRENDS) = 1;
        readTriggerValue("SETTREND.ZMT", word(opt::TREND_GROUP_MIN));
    }
    if (SER.NPER >= 17 && SER.NPER <= 23) word(opt::SUFF_STOCHASTIC) = word(opt::FIXUP) = 0;
    if (on(TRIG_NOINT)) word(opt::INTEGER_FORECASTS) = 0;
    const bool twoSeasons = on(TRIG_2SEASON);
    if (SER.NPER == 5 || SER.NPER == 7 || SER.NPER == 24 || SER.NPER == 48 || twoSeasons) {
        if (twoSeasons) {
            word(opt::VARIANCE_TEST) = 0;
            OPT.IPRSW(44) = 0;
        }
        if (!on(TRIG_DISABLES)) {
            word(opt::CONSTANCY) = 0;
            OPT.IPRSW(opt::REPORT_CONSTANCY) = 0;
        }
    }
    if (interval) {
        word(opt::VARIANCE_TEST) = word(opt::CONSTANCY) = 0;
        word(opt::MAX_OUTLIERS) = static_cast<int>(0.2 * SER.NOB);
    }
    if (on(TRIG_NOPARCON)) word(opt::CONSTANCY) = 0;
    if (on(TRIG_NOVARCON)) word(opt::VARIANCE_TEST) = 0;
    if (on(TRIG_ALLIN)) word(opt::CONSTRAIN_CAUSAL) = 1;
    if (SER.NOB < 2 * SER.NPER || (SER.NOB <= 140 && (SER.NPER == 7 || SER.NPER == 5))) word(opt::LOCAL_TRENDS) = 0;
    if (SER.NOB < 4 * SER.NPER) word(opt::VARIANCE_TEST) = 0;
    if (INI.ISWISS != 1 && SER.NOB <= 50) word(opt::MAX_OUTLIERS) = std::min(word(opt::MAX_OUTLIERS), 6);
}

// I2: the periodicity searched between the two values of UCM.ZMT, the
// upper one at most NOB/2 and the detection limit (word 27); above 200 no
// search runs. False with IRETC 2361 for an unreadable file, or the search's code.
bool seasonalitySearch(const EntryArgs& args) {
    int lo = 0, hi = 0;
    const int unit = openPoolFile("UCM.ZMT");
    if (unit == 0) return false;
    const bool read = io::readList(unit, {&lo, &hi}) == fmt::ReadStatus::Ok;
    FILECL(unit, 0, 59);
    if (!read) {
        IRETC = RC_UCM_UNREADABLE;
        return false;
    }
    const int h = std::min({SER.NOB / 2, hi, word(DETECTION_LIMIT)});
    if (h <= MAX_SEASONAL_SEARCH) {
        int found = 0;
        FINDSEAS(args.objectives, lo, h, found, 0);
        if (IRETC == RC_STOP_REQUESTED) return false;
        IRETC = RC_OK;
    }
    setTrigger(TRIG_UCM, false);
    word(opt::AUTOMATIC) = 1;
    word(opt::FIXUP) = 0;
    SEA.NSEAS = 0;
    word(opt::IDENTIFICATION) = 1;
    return true;
}

// O8: the simulation file of the DELPHI mode; the pass ends with 9800.
void delphiRun() {
    DELPHI();
    io::close(LU_DETAILS, true);
    IRIDA("SIMDATA.ASC");
    IRIDA("SIMDATA.TXT");
    if (IRETC != RC_OK) return;
    if (io::open(LU_DELPHI_REPORT, "DETAILS.HTM")) io::writeLine(LU_DELPHI_REPORT, " FINISHED MAKING DELPHI.FUM ");
    io::close(LU_DELPHI_REPORT);
    IRETC = RC_EARLY_RETURN;
}

// O: the final checks before the tournament.
bool finalChecks(const EntryArgs& args) {
    const int objective = args.objectives[0];
    if (WDS.ISNU == 0 && (objective == OBJ_REGRESSION || objective == OBJ_REGRESSION_AR1)) word(opt::FORECASTING) = 0;
    if (on(TRIG_NOINTEGR)) word(opt::INTEGER_FORECASTS) = 0;
    if (on(TRIG_NOSEASP)) word(opt::SEASONAL_PULSES) = 0;
    if (word(opt::MAX_OUTLIERS) <= 1) word(opt::LOCAL_TRENDS) = 0;
    STOCON(1, 833);
    if (SER.NSERIE != 2) setTrigger(TRIG_ECM, false);
    const int needed = SER.NPER + 3;
    if ((objective == OBJ_SEASONAL_FORM_A || objective == OBJ_SEASONAL_FORM_B) && (SER.NOB < needed || needed >= MAX_OBS)) {
        IRETC = RC_OBS_FOR_MODEL;
        return false;
    }
    if (SER.NPER == 5 || SER.NPER == 7) setTrigger(TRIG_NOTSAY, true);
    if (objective == OBJ_SIMULATION_ONLY) {
        word(opt::SUFF_STOCHASTIC) = word(opt::SUFF_DETERMINISTIC) = 0;
        setTrigger(TRIG_NOARIMA, true);
    }
    if (on(TRIG_NOMOD)) {
        for (int k : {opt::CONSTRAIN_CAUSAL, opt::NECESSITY, opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC,
                      opt::VARIANCE_TEST, opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS, opt::FIXUP,
                      opt::CONSTANCY, opt::AUTOMATIC, opt::IDENTIFICATION})
            word(k) = 0;
        TRG.ICTLFL = 1;
    }
    if (SER.NOB <= FEW_OBSERVATIONS) word(opt::CONSTANCY) = word(opt::VARIANCE_TEST) = word(opt::LOCAL_TRENDS) = 0;
    if (SER.NPER == 1) setTrigger(TRIG_INVERT, true);
    if (on(TRIG_ROLLING)) {
        setTrigger(TRIG_LASTPULS, true);
        word(opt::SIMULATED_LIMITS) = 0;
    }
    if (WDS.ISNU > 0 || on(TRIG_NOSIM) || SER.NOB < 10) word(opt::SIMULATED_LIMITS) = 0;
    if (word(opt::INTERMITTENT) == 1) word(opt::CONSTANCY) = 0;
    // Whole-number outputs keep unrounded forecasts: the light forecaster does
    // not round, and its what-if forecasts must reproduce the engine's.
    if (on(TRIG_DELPHI) && ENT.IMODE != 2 && ENT.IMODE != 3) {
        delphiRun();
        return false;
    }
    if (ENT.NF == 0 && (anyInputOfType(TYPE_SUPPLIED) || anyInputOfType(TYPE_LAGGED))) {
        IRETC = RC_TYPED_NO_FORECAST;
        return false;
    }
    return true;
}

}  // namespace

ModelStageEnd modelStageSetup(const EntryArgs& args) {
    Routine routine("MODELSET");
    RSM.recoveryBefore = fileExists("RECOVERY.ZMT");
    if (fileExists("STARTMOD.123")) word(opt::AUTOMATIC) = 0;
    if (SER.NSERIE > 3) OPT.IPRSW(18) = 0;
    if (on(TRIG_UCM) && !seasonalitySearch(args)) return ModelStageEnd::Failure;
    FIN.ISHIFT.fill(0);
    LED.MAXSHF = 0;
    IRETC = RC_OK;
    if (word(opt::INTERMITTENT) == 1 && SER.NSERIE == 1) word(opt::IDENTIFICATION) = 0;

    // The steps of automatic modelling run when it was on as they began.
    const bool automatic = word(opt::AUTOMATIC) == 1;
    if (automatic && !calendarDummies(args)) return ModelStageEnd::Failure;
    if (!leadSearch()) return ModelStageEnd::Failure;
    IRETC = RC_OK;
    capOutliers(140);
    if (automatic && !dailySetup()) return ModelStageEnd::Failure;
    if (!futureValuesCheck()) return ModelStageEnd::Failure;
    outputsWithoutVariation();
    if (IRETC != RC_OK) return ModelStageEnd::Failure;
    if (!startingModelNames()) return ModelStageEnd::Failure;
    if (word(opt::AUTOMATIC) == 0) word(opt::IDENTIFICATION) = 0;
    RSM.reusePrepared = true;
    lastOptionRules();
    if (!finalChecks(args)) return ModelStageEnd::Failure;
    return ModelStageEnd::Continue;
}

}  // namespace tamberly

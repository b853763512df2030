// The last option rules, the fixed configuration of SWISS.ZMT and the final
// checks before the tournament.
#include <algorithm>

#include "engine/control/file_services.h"
#include "engine/control/initial.h"
#include "engine/control/model_stage_steps.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/data/makefdaz.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/report_state.h"
#include "engine/forecast/simulation_stage.h"
#include "engine/identify/model_table.h"
#include "engine/model/model_building_state.h"

namespace tamberly::model_stage {

namespace {

constexpr int OBJ_SEASONAL_FORM_A = 11;
constexpr int OBJ_SEASONAL_FORM_B = 14;
constexpr int OBJ_REGRESSION = 51;
constexpr int OBJ_REGRESSION_AR1 = 52;
constexpr int OBJ_SIMULATION_ONLY = 97;
constexpr int FEW_OBSERVATIONS = 30;
constexpr int LONG_DAILY = 800;
constexpr int LU_DELPHI_REPORT = 1;
constexpr int LU_STEPUPDE = 1;
constexpr int SWISS_OUTLIERS = 25;
constexpr int SWISS_FORECASTS = 24;

// Inputs are series 1 to NSERIE - 1 and the output is the last, so the loop stops before it. A
// lone output gives false, whatever its own type word holds.
bool anyInputOfType(int type) {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.ITYP(static_cast<std::size_t>(i)) == type) return true;
    return false;
}

void off(std::initializer_list<int> words) {
    for (int k : words) optint(k) = 0;
}

// The outlier maximum may not exceed MAXTNP less NPMOD, on which NPAZ is called first. When that
// leaves less than 1, the word becomes exactly 0, so no negative limit is passed on, and the
// deterministic search goes off with it.
void capOutliers() {
    NPAZ(MODTAB.NPMOD, 108);
    optint(opt::MAX_OUTLIERS) = std::min(optint(opt::MAX_OUTLIERS), MAXTNP - MODTAB.NPMOD);
    if (optint(opt::MAX_OUTLIERS) < 1) off({opt::MAX_OUTLIERS, opt::SUFF_DETERMINISTIC});
}

// The rows of short monthly data and of few observations per parameter.
void shortDataRules(int objective) {
    // The two monthly rules below need automatic modelling; with a model given by the caller
    // neither applies.
    const bool shortMonthly = optint(opt::AUTOMATIC) == 1 && SER.NPER == 12;
    const bool trendsAllowed = optint(opt::SUFF_DETERMINISTIC) == 1 && !isOn(TRIG_NOTREND) && objective != OBJ_SEASONAL_FORM_A;
    if (shortMonthly && SER.NOB <= 36 && trendsAllowed) optint(opt::LOCAL_TRENDS) = 1;
    if (INI.ISWISS != 1 && shortMonthly && SER.NOB <= 20) optint(opt::MAX_OUTLIERS) = 4;
    if (ENT.IMODE == 3 && ENT.NF == 1) setSlot(TRIG_SAVEMOD, false);
    // Without STEPUPDE or a control file the limits follow the observations left over per series.
    // This block comes second and overrides the monthly rules above: one monthly series of 12
    // values has spare 11 and keeps 4 outliers, 8 values give spare 7 and 2 outliers, 7 values
    // give spare 6 and 1. The local trends switched on above go off again at spare 10 or less.
    if (!isOn(TRIG_STEPUPDE) && !controlFile()) {
        const int spare = SER.NOB - SER.NSERIE;
        if (spare <= 10) {
            optint(opt::LOCAL_TRENDS) = 0;
            optint(opt::MAX_OUTLIERS) = 2;
        }
        if (spare <= 6) optint(opt::MAX_OUTLIERS) = 1;
        if (SER.NOB <= 20) optreal(opt::LEVEL_DETERMINISTIC) = 0.25;
    }
}

}  // namespace

// The rules run as one ordered list over shared option words, so a later line overrides an earlier
// one and moving a line can change the outcome. swissConfiguration and finalChecks run afterwards
// and may change the same words again.
void lastOptionRules(const EntryArgs& args) {
    const int objective = args.objectives[0];
    const bool intermittent = optint(opt::INTERMITTENT) == 1;
    const bool interval = SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)).starts_with("INTERVAL");
    capOutliers();
    if (isOn(TRIG_SAVEMOD)) OPT.STOREMF = 1;
    // When none of the five intervention kinds is left, the deterministic search has nothing to
    // look for and is switched off.
    if (optint(opt::PULSES) == 0 && optint(opt::STEPS) == 0 && optint(opt::SEASONAL_PULSES) == 0 &&
        optint(opt::LOCAL_TRENDS) == 0 && optint(opt::FIXUP) == 0)
        optint(opt::SUFF_DETERMINISTIC) = 0;
    if (!controlFile() && (isOn(TRIG_ADJUSTED) || ENT.IMODE0 == 2 || ENT.IMODE0 == 3)) RPT.IADJSW = 1;
    if (!controlFile() && !isOn(TRIG_SAVEMOD) && ENT.IMODE > 3) OPT.STOREMF = 0;
    if (MBS.MPASSF == 0) std::fill(MBS.OBSMUL.data(), MBS.OBSMUL.data() + MBS.OBSMUL.size(), 1.0);
    if (intermittent) off({opt::CONSTANCY, opt::VARIANCE_TEST});
    if (isOn(TRIG_NOTREND)) optint(opt::LOCAL_TRENDS) = 0;
    shortDataRules(objective);
    // This must follow shortDataRules, which may just have set the outlier maximum to 4, 2 or 1.
    if (isOn(TRIG_OSPRINAL) && !controlFile()) optint(opt::MAX_OUTLIERS) = 0;
    if (SER.NPER == 1) optint(opt::PULSE_TO_SEASONAL) = 0;
    if (!isOn(TRIG_STARTMOD) && optint(opt::SUFF_STOCHASTIC) == 0 && controlFile()) setSlot(TRIG_NOARIMA, true);
    int nf = 0;
    // The file is read last in the condition, so nf is used only after a successful read for a
    // lone series without retained values. The caller's property 7 then gets ENT.NF as
    // setForecastCount left it, not the raw number from the file.
    if (isOn(TRIG_NUMBFORE) && SER.NSERIE == 1 && WDS.ISNU == 0 && readTriggerValue("NUMBFORE.ZMT", nf)) {
        setForecastCount(nf);
        args.dataProperties[7] = static_cast<std::int16_t>(ENT.NF);
        optint(opt::FORECASTING) = 1;
    }
    // The smallest level group is a fifth of the observations, cut to a whole number: 20 values
    // give 4 and 12 give 2. At 10 values or fewer it is a flat 3.
    if (!controlFile() && SER.NOB <= 20) optint(opt::GROUP_MIN) = SER.NOB <= 10 ? 3 : static_cast<int>(0.2 * SER.NOB);
    if (OPT.NGROUP > 1) off({opt::VARIANCE_TEST, opt::CONSTANCY});
    if (intermittent) setSlot(TRIG_STEPDOWN, false);
    // The trend minimum takes over the level minimum here, after the last change to it, and before
    // SETTREND.ZMT may put its own value in the same word.
    optint(opt::TREND_GROUP_MIN) = optint(opt::GROUP_MIN);
    if (isOn(TRIG_PALONEX)) optint(opt::VARIANCE_TEST) = 0;
    if (isOn(TRIG_STEPUPDE) && fileExists("STEPUPDE.ZMT") && optint(opt::MAX_OUTLIERS) < 1)
        optint(opt::SUFF_DETERMINISTIC) = 0;
    if (TRG.ISNOOP == 0) OPT.IPRSW(35) = 0;
    if (isOn(TRIG_NOPULSE)) optint(opt::PULSES) = 0;
    if (isOn(TRIG_NOLEVEL) && interval) optint(opt::STEPS) = 0;
    if (intermittent) off({opt::SEASONAL_PULSES, opt::LOCAL_TRENDS});
    // The value file wins over NOTREND and the intermittent rule above, since it switches local
    // trends back on after them. The length rule further down can still switch them off.
    if (fileExists("SETTREND.ZMT")) {
        optint(opt::LOCAL_TRENDS) = 1;
        readTriggerValue("SETTREND.ZMT", optint(opt::TREND_GROUP_MIN));
    }
    if (SER.NPER >= 17 && SER.NPER <= 23) off({opt::SUFF_STOCHASTIC, opt::FIXUP});
    if (isOn(TRIG_NOINT)) optint(opt::INTEGER_FORECASTS) = 0;
    const bool twoSeasons = isOn(TRIG_2SEASON);
    // These periods lose the constancy test and its report unless DISABLES is on. A run with
    // 2SEASON loses the variance test as well, whatever its period.
    if (SER.NPER == 5 || SER.NPER == 7 || SER.NPER == 24 || SER.NPER == 48 || twoSeasons) {
        if (twoSeasons) {
            optint(opt::VARIANCE_TEST) = 0;
            OPT.IPRSW(44) = 0;
        }
        if (!isOn(TRIG_DISABLES)) {
            optint(opt::CONSTANCY) = 0;
            OPT.IPRSW(opt::REPORT_CONSTANCY) = 0;
        }
    }
    // An INTERVAL output may have outliers in a fifth of its values, which replaces the limit set
    // so far. The last rule of this method still applies to it: 100 values give 20, but 40 values
    // give 8 and are then cut to 6.
    if (interval) {
        off({opt::VARIANCE_TEST, opt::CONSTANCY});
        optint(opt::MAX_OUTLIERS) = static_cast<int>(0.2 * SER.NOB);
    }
    if (isOn(TRIG_NOPARCON)) optint(opt::CONSTANCY) = 0;
    if (isOn(TRIG_NOVARCON)) optint(opt::VARIANCE_TEST) = 0;
    if (isOn(TRIG_ALLIN)) optint(opt::CONSTRAIN_CAUSAL) = 1;
    // Local trends need two full seasons, and daily data of period 5 or 7 need more than 140
    // values. The variance test needs four seasons. Monthly data thus need 24 values for the one
    // and 48 for the other.
    if (SER.NOB < 2 * SER.NPER || (SER.NOB <= 140 && (SER.NPER == 7 || SER.NPER == 5))) optint(opt::LOCAL_TRENDS) = 0;
    if (SER.NOB < 4 * SER.NPER) optint(opt::VARIANCE_TEST) = 0;
    if (INI.ISWISS != 1 && SER.NOB <= 50) optint(opt::MAX_OUTLIERS) = std::min(optint(opt::MAX_OUTLIERS), 6);
}

// A fixed set of options laid over whatever lastOptionRules settled, so it has to run after it. It
// does nothing unless ISWISS is 1, and finalChecks still works on its result.
void swissConfiguration() {
    if (INI.ISWISS != 1) return;
    for (int k : {TRIG_NOAUX, TRIG_MUTE}) setSlot(k, false);
    for (int k : {TRIG_INVERT, TRIG_NOSEASP, TRIG_NOLEVEL, TRIG_NOVARCON, TRIG_NOSIM, TRIG_NOPARCON, TRIG_ADJUSTED})
        setSlot(k, true);
    optint(opt::SIMULATED_LIMITS) = 0;
    OPT.CONFSS = 0.2;
    ENT.IMODE = 4;
    optint(opt::MAX_OUTLIERS) = SWISS_OUTLIERS;
    if (io::open(LU_STEPUPDE, "STEPUPDE.ZMT")) io::writeList(LU_STEPUPDE, {SWISS_OUTLIERS});
    io::close(LU_STEPUPDE);
    optint(opt::SUFF_DETERMINISTIC) = optint(opt::PULSES) = 1;
    off({opt::STEPS, opt::LOCAL_TRENDS, opt::FIXUP, opt::CONSTANCY});
    optint(opt::SEASONAL_PULSES) = 1;
    setForecastCount(SWISS_FORECASTS);
    optint(opt::FORECASTING) = 1;
    // The critical value belongs to the level on the next line: 80 percent two-sided is the 0.90
    // quantile of the normal distribution, about 1.28. Change the two together.
    optreal(opt::CRIT_FORECAST) = 1.28;
    optreal(opt::LEVEL_FORECAST) = 80.0;
    OPT.IPRSW(opt::REPORT_EXCEPTIONS) = 0;
    OPT.IPRSW(opt::REPORT_CONSTANCY) = 0;
    OPT.CONFNEC = 95.0;
    optreal(31) = optreal(32) = 1.96;
    optreal(opt::LEVEL_DETERMINISTIC) = 0.15;
    const std::string& out = SER.SERNAM(static_cast<std::size_t>(SER.NSERIE));
    if (out.starts_with("BJ07") || out.starts_with("GAS-OUT")) optint(opt::CONSTANCY) = 0;
}

namespace {

// O8: the simulation file of the DELPHI mode; the pass ends with 9800.
void delphiRun() {
    // The two data files are removed before the return code is tested, so they go after a failed
    // DELPHI too. A failure keeps its own code; success is turned into the early-return code,
    // because finalChecks leaves the pass in both cases.
    DELPHI();
    io::close(LU_DETAILS, true);
    IRIDA("SIMDATA.ASC");
    IRIDA("SIMDATA.TXT");
    if (IRETC != RC_OK) return;
    if (io::open(LU_DELPHI_REPORT, "DETAILS.HTM")) io::writeLine(LU_DELPHI_REPORT, " FINISHED MAKING DELPHI.FUM ");
    io::close(LU_DELPHI_REPORT);
    IRETC = RC_EARLY_RETURN;
}

// O7: the fixed switches of a QUBIX.ZMT run.
void qubixSwitches() {
    // Called late in finalChecks, so the tests before it there still see the switches as the run
    // set them, while those after it see these values.
    setSlot(TRIG_ZMT2SIP, false);
    for (int k : {TRIG_NOMGMT, TRIG_MUTE}) setSlot(k, true);
    for (int k : {TRIG_USEMOD, TRIG_ADJUSTED, TRIG_NOAUX, TRIG_BUCKET, TRIG_RETAINED, TRIG_REMAIN, TRIG_ROLLING,
                  TRIG_SAVELITE, TRIG_CLEANSED, TRIG_MAKEX11, TRIG_DISABLES})
        setSlot(k, false);
    IRIDA("ROLLING.ZMT");
    IRIDA("RECOVERY.ZMT");
}

}  // namespace

// The checks work on the options as the earlier steps left them, and false ends the set-up. The
// reason is then in IRETC: too few observations, typed inputs without forecasts, or the code
// delphiRun left.
bool finalChecks(const EntryArgs& args, bool qubix) {
    const int objective = args.objectives[0];
    const bool daily = SER.NPER == 5 || SER.NPER == 7;
    if (WDS.ISNU == 0 && (objective == OBJ_REGRESSION || objective == OBJ_REGRESSION_AR1)) optint(opt::FORECASTING) = 0;
    if (isOn(TRIG_NOINTEGR)) optint(opt::INTEGER_FORECASTS) = 0;
    if (isOn(TRIG_NOSEASP)) optint(opt::SEASONAL_PULSES) = 0;
    if (optint(opt::MAX_OUTLIERS) <= 1) optint(opt::LOCAL_TRENDS) = 0;
    STOCON(1, 833);
    if (SER.NSERIE != 2) setSlot(TRIG_ECM, false);
    // The two seasonal forms need one full season and three more values, so monthly data need 15.
    // The sum must also stay below MAX_OBS.
    const int needed = SER.NPER + 3;
    if ((objective == OBJ_SEASONAL_FORM_A || objective == OBJ_SEASONAL_FORM_B) && (SER.NOB < needed || needed >= MAX_OBS)) {
        IRETC = RC_OBS_FOR_MODEL;
        return false;
    }
    if (daily) setSlot(TRIG_NOTSAY, true);
    if (objective == OBJ_SIMULATION_ONLY) {
        off({opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC});
        setSlot(TRIG_SNOOP, false);
        for (int k : {TRIG_NOARIMA, TRIG_NOCSV, TRIG_NOAUX}) setSlot(k, true);
    }
    if (isOn(TRIG_NOMOD)) {
        off({opt::CONSTRAIN_CAUSAL, opt::NECESSITY, opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC, opt::VARIANCE_TEST,
             opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS, opt::FIXUP, opt::CONSTANCY,
             opt::AUTOMATIC, opt::IDENTIFICATION});
        TRG.ICTLFL = 1;
    }
    // Long daily series get room for 100 outliers in place of the earlier limit, unless STEPUPDE
    // is on, in which case the limit stands.
    if (daily && SER.NOB > LONG_DAILY) {
        if (isOn(TRIG_USEARIMA)) setSlot(TRIG_NOARIMA, false);
        if (!isOn(TRIG_STEPUPDE)) optint(opt::MAX_OUTLIERS) = 100;
    }
    if (SER.NOB <= FEW_OBSERVATIONS) off({opt::CONSTANCY, opt::VARIANCE_TEST, opt::LOCAL_TRENDS});
    if (SER.NPER == 1) setSlot(TRIG_INVERT, true);
    if (isOn(TRIG_ROLLING)) {
        setSlot(TRIG_LASTPULS, true);
        optint(opt::SIMULATED_LIMITS) = 0;
    }
    if (SER.NSERIE == 1) setSlot(TRIG_CURRENT_INP, false);
    if (WDS.ISNU > 0 || isOn(TRIG_NOSIM) || SER.NOB < 10) optint(opt::SIMULATED_LIMITS) = 0;
    if (optint(opt::INTERMITTENT) == 1) optint(opt::CONSTANCY) = 0;
    if (outputIsWholeNumbers()) optint(opt::INTEGER_FORECASTS) = 1;
    if (qubix) qubixSwitches();
    STOCON(1, 834);
    // delphiRun ends the pass even when it succeeds, so the result is false either way. Modes 2
    // and 3 skip it and carry on.
    if (isOn(TRIG_DELPHI) && ENT.IMODE != 2 && ENT.IMODE != 3) {
        delphiRun();
        return false;
    }
    if (isOn(TRIG_OSPRINAL) && !controlFile()) off({opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC, opt::VARIANCE_TEST});
    if (qubix) {
        FENOBD(1);
        FENOBD(2);  // restores RECOVERY.ZMT when there is one
    }
    // Supplied and lagged inputs are accepted only when forecasts are asked for. A lone output
    // passes, as it has no inputs to test.
    if (ENT.NF == 0 && (anyInputOfType(TYPE_SUPPLIED) || anyInputOfType(TYPE_LAGGED))) {
        IRETC = RC_TYPED_NO_FORECAST;
        return false;
    }
    return true;
}

}  // namespace tamberly::model_stage

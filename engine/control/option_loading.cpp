// The options of a pass: the control file or the defaults.
#include "engine/control/argument_checks.h"
#include "engine/control/file_services.h"
#include "engine/control/option_phase_steps.h"
#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "engine/data/makefdaz.h"

namespace tamberly::pass_options {

namespace {

constexpr int BATCH_MODEL_NAME_MOST = 12;
constexpr int LONG_MODEL_NAME_MOST = 18;  // IMODE0 2 and above
constexpr double FALLBACK_CRITICAL = 1.96;
constexpr double FALLBACK_LEVEL = 95.0;
constexpr double SHORT_LEVEL = 90.0;
constexpr double SHORT_CRITICAL = 1.64;
constexpr int SHORT_SERIES = 20;
constexpr int NECESSITY_CRITICAL = 32;

void failControlFile() { SER.OUTSTM = text::fixed("BADENG", NAME_LENGTH); }

// A model form the caller chose, with the rules of ALLOWMOD.ZMT off: no
// tests and no intervention search.
void chosenFormTestsOff(int objective) {
    if (objective == OBJ_AUTOMATIC || isOn(TRIG_ALLOWMOD)) return;
    for (int word : {opt::NECESSITY, opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC, opt::PULSES, opt::STEPS,
                     opt::SEASONAL_PULSES, opt::LOCAL_TRENDS, opt::VARIANCE_TEST, opt::CONSTANCY})
        optint(word) = 0;
}

void forecastsFromProperties(const EntryArgs& args) {
    setForecastCount(args.dataProperties[7]);
}

// Future values supplied: their options.
void withFutureValues(const EntryArgs& args, PassOptions& pass) {
    if (!pass.loaded) {
        if (controlFile()) {
            GETCONF(4, 1);
            if (IRETC != RC_OK) return failControlFile();
            if (isOn(TRIG_NOPULSE)) optint(opt::PULSES) = 0;
            pass.forecastsFixed = true;
        } else {
            // The necessity test stays as the defaults leave it: with inputs
            // entering at lag 0 only it removes true inputs, and the causal
            // model loses the input futures of its light model.
            GETCONM(4, 1);
        }
        if (SER.NSERIE > 1) forecastsFromProperties(args);
        if (ENT.NF > 0) optint(opt::FORECASTING) = 1;
        if (optint(opt::FORECASTING) == 0) dropForecasts(args);
        pass.loaded = true;
    }
    if (!controlFile()) chosenFormTestsOff(args.objectives[0]);
}

// The control file failed after it was read: the defaults stand in for it.
void defaultsForControlFile() {
    IRETC = RC_OK;
    TRG.ICTLFL = 0;
    slot(TRIG_ENGINE_ZMT) = 0;
    slot(TRIG_STARTMOD) = 0;
    GETCONM(3, 1);
    optint(opt::NECESSITY) = 1;
    for (int k = 31; k <= 34; ++k) optreal(k) = FALLBACK_CRITICAL;
    OPT.CONFNEC = OPT.CONFSS = FALLBACK_LEVEL;
    if (SER.NOB <= SHORT_SERIES) {
        OPT.CONFNEC = SHORT_LEVEL;
        optreal(NECESSITY_CRITICAL) = SHORT_CRITICAL;
    }
    if (ARG.noForecast) {
        setForecastCount(0);
        optint(opt::FORECASTING) = 0;
    }
    if (SER.NPER != 5 && SER.NPER != 7 && SER.NPER != 52) optint(142) = 0;
    if (!fileExists("ENGINE.ZMT")) optint(MODEL_BUILDING) = 1;
}

void fromControlFile(const EntryArgs& args, PassOptions& pass) {
    if (isOn(TRIG_USEMOD)) {
        const std::string model = modelFileName(ENT.IMODE0 >= 2 ? LONG_MODEL_NAME_MOST : BATCH_MODEL_NAME_MOST);
        if (fileExists(model)) {
            COPY(model, "STARTMOD.123");
            slot(TRIG_STARTMOD) = 1;
            optint(opt::AUTOMATIC) = 0;
        }
    }
    if (!pass.loaded) {
        GETCONF(2, 1);
        if (IRETC != RC_OK) return failControlFile();
        pass.forecastsFixed = true;
    }
    // Reuse switched forecasting off only until the count is settled.
    if (optint(opt::FORECASTING) == 0 && !reuse()) dropForecasts(args);
    if (optint(opt::AUTOMATIC) == 1) optint(opt::ESTIMATION) = 1;
    if (SER.NSERIE > 1 && !fileExists("STARTMOD.123")) forecastsFromProperties(args);
    if (ENT.NF > 0) optint(opt::FORECASTING) = 1;
    pass.loaded = true;
    if (optint(opt::ESTIMATION) == 0) optint(opt::ITERATIONS) = 0;
    if (IRETC != RC_OK) defaultsForControlFile();
}

void fromDefaults(const EntryArgs& args, PassOptions& pass) {
    const int objective = args.objectives[0];
    if (!pass.loaded) {
        GETCONM(2, 1);
        optint(opt::NECESSITY) = 1;
    }
    if (ENT.NF > 0) optint(opt::FORECASTING) = 1;
    if (objective != OBJ_AUTOMATIC) {
        optint(opt::ESTIMATION) = 1;
        chosenFormTestsOff(objective);
    }
    if (objective == OBJ_IDENTIFY_ONLY) {
        optint(opt::ESTIMATION) = 0;
        optint(opt::FORECASTING) = 0;
    }
    if (objective == OBJ_IDENTIFY_ONLY || ARG.noForecast) {
        setForecastCount(0);
        optint(opt::FORECASTING) = 0;
    }
    pass.loaded = true;
}

}  // namespace

// The options of the pass.
//   in:  DATAYOU.123, the control file (ICTLFL), USEMOD.ZMT, the objective
//   out: the option store, NF; IRETC and OUTSTM "BADENG" when the control
//        file fails
void loadOptions(const EntryArgs& args, PassOptions& pass) {
    if (fileExists("DATAYOU.123")) withFutureValues(args, pass);
    else if (controlFile()) fromControlFile(args, pass);
    else fromDefaults(args, pass);
}

}  // namespace tamberly::pass_options

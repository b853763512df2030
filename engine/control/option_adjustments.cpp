// The adjustments of the options after loading: value trigger files, the
// shape of the data, the intermittent-demand choice and the customer set-up.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/control/detwrite.h"
#include "engine/control/file_services.h"
#include "engine/control/hardcode.h"
#include "engine/control/intermittent_demand.h"
#include "engine/control/option_phase_steps.h"
#include "engine/control/paramout.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"
#include "engine/identify/distributions.h"
#include "engine/identify/estnls.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/model/model_file.h"

namespace tamberly::pass_options {

namespace {

constexpr int MOST_VALUES = 10000;           // observations plus forecasts
constexpr int FEW_PER_SERIES = 5;
constexpr int POOLED_SEASONALS = 142;
constexpr int DATA_ERROR_FREE = 22;          // word 22: the supplied values read
constexpr double NO_VARIANCE = 1e-20;
constexpr double SAME_VALUE = 0.00001;
constexpr double NEAR_ZERO = 0.000001;
constexpr double ZERO_VALUE = 1e-11;
constexpr int WEEKLY = 52;
constexpr int FEW_WEEKLY_VALUES = 10;
constexpr int FEW_OBSERVATIONS = 10;
constexpr int FORECAST_LIMITS_WORD = 27;
constexpr int FORECAST_LIMITS_VALUE = 60;
constexpr int DETWRITE_HARDCODE = 8;
constexpr std::size_t MESSAGE_LEN = 60;
constexpr int LU_CLASSIC = 91;

bool startsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }
// Looks at the first series, which is the output only when the data set has no inputs.
bool intervalSeries() { return startsWith(SER.SERNAM(1), "INTERVAL"); }

// The normal quantile of the forecast limits at confidence p percent.
void forecastLimits(double percent) {
    // Turns a two-sided confidence into an upper quantile: 95 percent asks for the quantile at
    // 0.975, about 1.96, and 80 percent for the one at 0.90, about 1.28. The percentage must lie
    // strictly between 0 and 100.
    optreal(opt::LEVEL_FORECAST) = percent;
    RMTVAL((1.0 + percent / 100.0) / 2.0, optreal(opt::CRIT_FORECAST));
}

// Runs first of the adjustments, with or without a control file. The group minimums it reads are
// read again in defaultsFromValueFiles, because forecastCount overwrites the trend minimum in
// between when there is no control file.
void valueFiles() {
    // The division is in whole numbers, so 23 observations over 4 series count as 5 each and
    // switch the word off, while 24 count as 6 and leave it. NSERIE must be at least 1.
    if (SER.NOB / SER.NSERIE <= FEW_PER_SERIES) optint(POOLED_SEASONALS) = 0;
    if (isOn(TRIG_SAVEMOD)) OPT.STOREMF = 1;
    if (isOn(TRIG_POSITIVE)) optint(opt::POSITIVE_FORECASTS) = 1;
    if (isOn(TRIG_INTEGER)) optint(opt::INTEGER_FORECASTS) = 1;
    if (optint(opt::MAX_OUTLIERS) == 0) optint(opt::SUFF_DETERMINISTIC) = 0;
    if (isOn(TRIG_SETLEVEL)) readTriggerValue("SETLEVEL.ZMT", optint(opt::GROUP_MIN));
    if (isOn(TRIG_SETTREND)) readTriggerValue("SETTREND.ZMT", optint(opt::TREND_GROUP_MIN));
    // An input that is itself a trend or time index leaves no room for local trends.
    for (int k = 1; k < SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
        if (startsWith(name, "TREND") || startsWith(name, "TIME")) optint(opt::LOCAL_TRENDS) = 0;
    }
    double percent = 0.0;
    if (isOn(TRIG_FORECONF) && readTriggerValue("FORECONF.ZMT", percent)) {
        // Limits at 0 or 100 percent have no quantile.
        if (percent > 0.0 && percent < 100.0) forecastLimits(percent);
        else logLine(" FORECONF.ZMT DOES NOT HOLD A CONFIDENCE BETWEEN 0 AND 100 PERCENT");
    }
}

// C23: the classical average of the last n values (n from CLASSIC.ZMT) as
// the stored starting model, and no model search: an autoregressive factor
// of n coefficients 1/n at lags 1..n without a constant.
void classicalAverage() {
    // All tests come before the first change, so a bad window or a series shorter than the window
    // leaves options and tables as they were.
    int n = 0;
    if (!readTriggerValue("CLASSIC.ZMT", n) || n < 1 || n > MAXCOEF) {
        logLine(" CLASSIC.ZMT DOES NOT HOLD A WINDOW OF 1 TO " + std::to_string(MAXCOEF) + " VALUES");
        return;
    }
    if (SER.NOB < n) return;
    for (int k : {opt::NECESSITY, opt::SUFF_STOCHASTIC, opt::SUFF_DETERMINISTIC, opt::VARIANCE_TEST, opt::CONSTANCY,
                  opt::ESTIMATION, opt::IDENTIFICATION, opt::AUTOMATIC})
        optint(k) = 0;
    // STARTMOD goes on together with the switches that keep other steps from adding to the model,
    // so the stored average is what the run uses.
    for (int t : {TRIG_STEPDOWN, TRIG_NOARIMA, TRIG_NOFIXDAY, TRIG_STEPUPDE, TRIG_NOHOLWEK, TRIG_ALLOWMOD, TRIG_NOWEEKLY,
                  TRIG_NOMONDUM, TRIG_NOHOLDUM, TRIG_NOFIXED, TRIG_NOPARCON, TRIG_NOVARCON, TRIG_NODAY, TRIG_STARTMOD})
        slot(t) = 1;
    MODTAB.ICONST = 0;
    MODTAB.CONST = 0;
    MODTAB.XLAM(1) = 1.0;
    MODTAB.XLAMC(1) = 0.0;
    MODTAB.NDIF(1) = 0;
    MODTAB.NFAC(1, 1) = 1;
    MODTAB.NFAC(2, 1) = 0;
    MODTAB.NCOF(1, 1) = n;
    // With n = 4 the coefficients are 0.25 at lags 1 to 4. They add up to 1, so the next value is
    // the plain mean of the last four and no constant is needed.
    for (int k = 1; k <= n; ++k) {
        MODTAB.LAGS(static_cast<std::size_t>(k), 1) = k;
        MODTAB.COEF(static_cast<std::size_t>(k), 1) = 1.0 / n;
    }
    if (io::open(LU_CLASSIC, "STEPUPDE.ZMT")) io::writeLine(LU_CLASSIC, "");
    io::close(LU_CLASSIC);
    // Written last, once the tables hold the complete model.
    writeModelFile("STARTMOD.123", SER.SERNAM(1), 1, 1);
}

// Sets the forecast count and the words that hang on it. The order counts: reuse clears the
// forecasting word first, and a positive count at the end switches it on again.
void forecastCount(const EntryArgs& args, const PassOptions& pass) {
    std::int16_t* prop = args.dataProperties;
    const int objective = args.objectives[0];
    if (objective == OBJ_IDENTIFY_ONLY || OPT.OBJ1 == OBJ_REUSE) optint(opt::AUTOMATIC) = 0;
    // Without a control file the trend minimum follows the level minimum. A SETTREND value read
    // before this point is lost here and comes back in defaultsFromValueFiles.
    if (!controlFile()) optint(opt::TREND_GROUP_MIN) = optint(opt::GROUP_MIN);
    if (reuse()) {
        for (int word : {MODEL_BUILDING, opt::ESTIMATION, opt::FORECASTING, opt::AUTOMATIC}) optint(word) = 0;
        prop[5] = prop[6] = 0;
    }
    if (objective == OBJ_IDENTIFY_ONLY) {
        setForecastCount(0);
        optint(opt::ESTIMATION) = 0;
        optint(opt::FORECASTING) = 0;
    } else {
        // A zero from the caller means no wish and keeps the present count; a count marked as
        // fixed is not replaced either.
        if (prop[7] != 0 && !pass.forecastsFixed) setForecastCount(prop[7]);
        if (ENT.NF > 0) optint(opt::FORECASTING) = 1;
    }
}

// A single series without retained values takes NUMBFORE.ZMT's count.
void forecastCountFile(const EntryArgs& args) {
    int nf = 0;
    if (!isOn(TRIG_NUMBFORE) || SER.NSERIE != 1 || WDS.ISNU != 0 || !readTriggerValue("NUMBFORE.ZMT", nf)) return;
    setForecastCount(nf);
    args.dataProperties[7] = static_cast<std::int16_t>(nf);
    // No forecasting is switched on for none.
    if (nf > 0) optint(opt::FORECASTING) = 1;
}

// Decides whether the output is treated as intermittent and, if so, may finish the whole run. The
// local name is a reference to the option word, so each change here is already in place when
// settleIntermittentDemand runs.
OptionPhaseEnd intermittentDemand(const EntryArgs& args) {
    int& intermittent = optint(opt::INTERMITTENT);
    if (isOn(TRIG_NOINTERM) || args.objectives[0] != OBJ_AUTOMATIC || optint(DATA_ERROR_FREE) != 0)
        intermittent = 0;
    double mean = 0.0, ss = 0.0, var = 0.0;
    // The variance leaves out the last observation. With fewer than three values the divisor NOB -
    // 2 would be 0 or negative, so the call is skipped and var stays 0, which switches the
    // intermittent choice off below.
    if (SER.NOB >= 3) SSVAR(outputSeries(), 1, SER.NOB - 1, SER.NOB - 2, mean, ss, var);
    if (IRETC != RC_OK) return OptionPhaseEnd::Failure;
    if (var <= NO_VARIANCE) intermittent = 0;
    // The count from the file must be in place before settleIntermittentDemand, which may make the
    // forecasts itself.
    forecastCountFile(args);
    if (isOn(TRIG_NOINTERM) || (isOn(TRIG_CORNER) && (SER.NPER == 5 || SER.NPER == 7))) intermittent = 0;
    const SparseOutcome outcome = settleIntermittentDemand();
    if (outcome == SPARSE_FAILED) return OptionPhaseEnd::Failure;
    if (outcome != SPARSE_FORECAST) return OptionPhaseEnd::Continue;
    // The forecasts are made: they go back to the caller at once.
    PARAMOUT(0, args, argumentCapacity(args.dataProperties), OPT.STOREMF, 1);
    if (IRETC != RC_OK) return OptionPhaseEnd::Failure;
    *args.status = 0;
    // Exit makes adjustOptions return at once, so none of the later adjustments touches a finished
    // run.
    return OptionPhaseEnd::Exit;
}

// Counts values further than 1e-11 from zero, so rounding noise does not pass for demand.
int nonZeroValues() {
    const double* x = outputSeries();
    int n = 0;
    for (int t = 0; t < SER.NOB; ++t)
        if (std::fabs(x[t]) > ZERO_VALUE) ++n;
    return n;
}

// Weekly data with at most 10 non-zero values are handled as having no season: the period becomes
// 1 and the costlier searches go off. It runs after intermittentDemand because it needs that
// decision, and later steps such as annualForms see the new period.
void fewWeeklyValues() {
    if (SER.NPER != WEEKLY || optint(opt::INTERMITTENT) != 0 || nonZeroValues() > FEW_WEEKLY_VALUES) return;
    SER.NPER = 1;
    for (int k : {TRIG_NOSIM, TRIG_NOARIMA, TRIG_NOTSAY, TRIG_NOPARCON}) slot(k) = 1;
    optint(opt::SUFF_DETERMINISTIC) = 0;
    optint(opt::SIMULATION) = 0;
}

// The customer set-up, from the changes of the output series. A failure of
// HARDCODE ends the call at once, with its status.
OptionPhaseEnd customerSetup(const EntryArgs& args) {
    const double* x = outputSeries();
    // Two counts of the steps from one value to the next: any takes every difference, above only
    // those over 0.00001. The loop starts at the second value, as the first has none before it.
    int above = 0, any = 0;
    for (int t = 1; t < SER.NOB; ++t) {
        const double change = std::fabs(x[t] - x[t - 1]);
        if (change > SAME_VALUE) ++above;
        if (change > 0.0) ++any;
    }
    double mean = 0.0, ss = 0.0, level = 0.0;
    SSVAR(x, 1, SER.NOB, SER.NOB - 1, mean, ss, level);
    if (IRETC != RC_OK) return OptionPhaseEnd::Failure;
    int choice = 0;
    // The model counts as fixed also when the series covers no more than two seasons, so 24
    // monthly values do and 25 do not.
    const bool fixedModel = reuse() || optint(opt::INTERMITTENT) == 1 || OPT.MODBUILT == 1 || SER.NOB <= 2 * SER.NPER;
    if (fixedModel && any <= 4) {
        // Only a fixed model with at most four changes takes mode 3. All others take mode 2 under
        // 2SEASON and mode 1 without it, with the count of real changes.
        HARDCODE(3, level, 1, choice, args.objectives[0]);
    } else {
        HARDCODE(isOn(TRIG_2SEASON) ? 2 : 1, level, above, choice, args.objectives[0]);
        if (intervalSeries()) optint(opt::STEPS) = 1;
    }
    if (IRETC == RC_OK) return OptionPhaseEnd::Continue;
    // The buffer starts as 60 blanks, and exactly 60 bytes are copied to the caller without a
    // closing zero. The caller's area must have room for them.
    std::string text(MESSAGE_LEN, ' ');
    int status = 0;
    DETWRITE(DETWRITE_HARDCODE, text, status);
    std::memcpy(args.messageLines, text.data(), MESSAGE_LEN);
    *args.status = static_cast<std::int16_t>(status);
    return OptionPhaseEnd::Exit;
}

// With a control file the chosen kinds stand unless the deterministic search is off, which clears
// four of them. Without one the NOTREND and NOLEVEL switches decide, and an INTERVAL series keeps
// its level steps.
void interventionKinds() {
    if (controlFile()) {
        if (optint(opt::SUFF_DETERMINISTIC) == 0)
            for (int word : {opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS}) optint(word) = 0;
    } else {
        if (isOn(TRIG_NOTREND)) optint(opt::LOCAL_TRENDS) = 0;
        if (isOn(TRIG_NOLEVEL) && !intervalSeries()) optint(opt::STEPS) = 0;
    }
    // Word 27 is also the detection limit that seasonalitySearch reads, so this value bounds the
    // period search there as well.
    optint(FORECAST_LIMITS_WORD) = FORECAST_LIMITS_VALUE;
    if (OPT.STOREMF == 1) slot(TRIG_SAVEMOD) = 1;
}

// The value files that apply without a control file.
void defaultsFromValueFiles() {
    if (controlFile()) return;
    int level = 0;
    // The value goes through a local variable, so CONFNEC keeps its old value when the file cannot
    // be read.
    if (isOn(TRIG_STEPDOWN) && readTriggerValue("STEPDOWN.ZMT", level)) OPT.CONFNEC = level;
    if (isOn(TRIG_SETLEVEL)) readTriggerValue("SETLEVEL.ZMT", optint(opt::GROUP_MIN));
    if (isOn(TRIG_SETTREND)) readTriggerValue("SETTREND.ZMT", optint(opt::TREND_GROUP_MIN));
    if (isOn(TRIG_STEPUPST)) readTriggerValue("STEPUPST.ZMT", OPT.CONFSS);
    if (isOn(TRIG_CONVERGE)) {
        readConvergeFile(optint(opt::ITERATIONS), optreal(opt::SSQ_CHANGE), optreal(opt::PARAM_CHANGE));
        // Fewer than one iteration means no estimation. This stands before the last line of the
        // method, which then also stops the model from being stored.
        if (optint(opt::ITERATIONS) < 1) optint(opt::ESTIMATION) = 0;
    }
    bool anyKind = false;
    for (int word : {opt::PULSES, opt::STEPS, opt::SEASONAL_PULSES, opt::LOCAL_TRENDS, opt::FIXUP})
        anyKind = anyKind || optint(word) != 0;
    if (!anyKind) optint(opt::SUFF_DETERMINISTIC) = 0;
    if (isOn(TRIG_PUL2STEP)) optint(opt::PULSE_TO_STEP) = 1;
    if (isOn(TRIG_PUL2SPUL)) optint(opt::PULSE_TO_SEASONAL) = 1;
    if (optint(opt::ESTIMATION) == 0) OPT.STOREMF = 0;
}

void shortSeries() {
    if (SER.NOB > FEW_OBSERVATIONS) return;
    optint(opt::VARIANCE_TEST) = 0;
    optint(opt::CONSTANCY) = 0;
    OPT.IPRSW(44) = 0;
    OPT.IPRSW(opt::REPORT_CONSTANCY) = 0;
}

// Forecasts that keep to the kind of values the output holds: none below 0
// when it never goes below 0, whole numbers when it holds whole numbers.
// The light model carries the rule, so the light forecaster rounds alike.
void forecastKind() {
    const double* x = outputSeries();
    bool nonNegative = true, nearZero = true;
    for (int t = 0; t < SER.NOB; ++t) {
        // A value counts as negative only below -0.000001. A series of tiny values such as
        // -0.000005 fails that test but is near zero throughout, and so still gets non-negative
        // forecasts. Whole-number forecasts need the stricter test.
        if (x[t] < -NEAR_ZERO) nonNegative = false;
        if (std::fabs(x[t]) > SAME_VALUE) nearZero = false;
    }
    if (nonNegative || nearZero) optint(opt::POSITIVE_FORECASTS) = 1;
    if (nonNegative && outputIsWholeNumbers()) optint(opt::INTEGER_FORECASTS) = 1;
}

// Annual data cannot take the seasonal forms 10 and 13: automatic modelling.
void annualForms(std::int16_t& objective) {
    // The objective is a reference to the caller's own code, so the change to automatic modelling
    // is seen by every later step. A weekly series that fewWeeklyValues set to period 1 is caught
    // here too.
    if (SER.NPER != 1 || (objective != 10 && objective != 13)) return;
    // The model files are removed so that no earlier model takes the place of the automatic one.
    IRIDA("STARTMOD.123");
    IRIDA("SPECIAL.MDL");
    objective = OBJ_AUTOMATIC;
    GETCONM(5, 1);
    optint(opt::NECESSITY) = 1;
    if (ENT.NF > 0) optint(opt::FORECASTING) = 1;
    optint(opt::AUTOMATIC) = 1;
    OPT.MODBUILT = 0;
    optint(opt::INTERMITTENT) = 0;
    forecastLimits(95.0);
}

void outlierLimit() {
    if (SER.NSERIE != 1) return;
    const int r = nonZeroValues();
    int& most = optint(opt::MAX_OUTLIERS);
    // A limit more than about three times the non-zero count is first cut to a third, then held to
    // that count. With a limit of 30 and 8 non-zero values it goes to 10 and then to 8; with 20
    // such values it goes straight to 20. A series of zeros gets 0.
    if (r < static_cast<int>(0.3 * most)) most /= 3;
    if (most > r) most = r;
}

}  // namespace

// The adjustments after loading.
//   in:  the options, the data set, the switches and their value files
//   out: the options, NF, the objective code; IRETC 16 or 2199; Exit after
//        a failed customer set-up (the status is in place)
OptionPhaseEnd adjustOptions(const EntryArgs& args, PassOptions& pass) {
    // Tested before anything is changed. It uses the forecast count on entry, not one set by the
    // steps below.
    if (SER.NOB + ENT.NF > MOST_VALUES) {
        IRETC = RC_OBS_PLUS_FORECASTS;
        return OptionPhaseEnd::Failure;
    }
    valueFiles();
    forecastCount(args, pass);
    if (const OptionPhaseEnd end = intermittentDemand(args); end != OptionPhaseEnd::Continue) return end;
    fewWeeklyValues();
    if (const OptionPhaseEnd end = customerSetup(args); end != OptionPhaseEnd::Continue) return end;
    interventionKinds();
    defaultsFromValueFiles();
    shortSeries();
    forecastKind();
    // Retained data and a stored starting model exclude each other, so finding both files is an
    // error.
    if (fileExists("DATAIN.123") && fileExists("STARTMOD.123")) {
        IRETC = RC_REUSE_WITH_RETAINED;
        return OptionPhaseEnd::Failure;
    }
    annualForms(args.objectives[0]);
    if (SER.NPER == WEEKLY && isOn(TRIG_NOWEEKLY) && isOn(TRIG_2SEASON)) slot(TRIG_NOFIXED) = 1;
    outlierLimit();
    // The classical average comes last, because the steps before it could switch back on the words
    // it clears. Period 1 is excluded, including weekly series that were reset to it above.
    if (isOn(TRIG_CLASSIC) && SER.NSERIE == 1 && SER.NPER != 1) classicalAverage();
    return OptionPhaseEnd::Continue;
}

}  // namespace tamberly::pass_options

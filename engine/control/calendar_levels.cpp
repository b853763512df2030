// Steps B, F and H of the calendar phase: the tests' levels and switches,
// the seasonal model choice, and the seasonal levels of the fixed effects.
//
// The confidence levels stay percentages in the option store, as the model
// stages read them; this step derives the critical values from them.
#include <algorithm>

#include "engine/control/argument_checks.h"
#include "engine/control/calendar_phase_steps.h"
#include "engine/control/file_services.h"
#include "engine/control/option_phase_steps.h"
#include "engine/control/retcode.h"
#include "engine/control/run_seed.h"
#include "engine/control/trace.h"
#include "engine/data/fixed_effects.h"
#include "engine/data/getwu.h"
#include "engine/data/makefdaz.h"
#include "engine/data/model_forms.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/identify/distributions.h"
#include "engine/identify/quarterly_unit_root.h"
#include "engine/model/canned_models.h"

namespace tamberly::calendar_steps {

using namespace pass_options;

namespace {

constexpr int OBJ_SEASONAL_DUMMIES = 11;
constexpr int OBJ_ESTIMATE_ONLY = 16;

bool modelForm(int objective) { return objective >= 1 && objective <= OBJ_MODEL_FORMS_LAST; }

double quantile(double percent) {
    double z = 0;
    RMTVAL((1.0 + percent / 100.0) / 2.0, z);
    return z;
}

// The simulation seed of a reused model: the time of day of the first reuse.
double reuseSeed() {
    static double seed = 0;
    if (seed == 0) {
        int h = 0, m = 0, s = 0;
        DOSGT(h, m, s);
        seed = std::max(1, h * m * s);
    }
    return seed;
}

bool dailyPeriodicity() { return SER.NPER == 5 || SER.NPER == 7; }

// F6: the model form written before the pass becomes its starting model.
// A form that cannot be prepared leaves the pass to the model stage alone.
void prepareModelForm(std::int16_t& objective) {
    slot(TRIG_NOMOD) = isOn(TRIG_ALLOWMOD) ? 0 : 1;
    for (int k = 1; k < SER.NSERIE; ++k)
        if (SER.ITYP(static_cast<std::size_t>(k)) == TYPE_LEADING) SER.ITYP(static_cast<std::size_t>(k)) = TYPE_SUPPLIED;
    PRESPEC(objective);
    OPT.OBJ1 = objective;
    if (optint(opt::NECESSITY) == 1) optint(opt::SUFF_STOCHASTIC) = 1;
    slot(TRIG_NOMONDUM) = 1;
    if (isOn(TRIG_POOL)) optint(opt::AUTOMATIC) = 0;
    if (objective == OBJ_ESTIMATE_ONLY) optint(opt::ESTIMATION) = 0;
    if (fileExists("DATAYOU.123")) WDS.IWNU = ENT.NF;
    if (IRETC == RC_OK && fileExists("STARTMOD.123")) COPY("STARTMOD.123", "IMPLICIT.MOD");
    if (IRETC == RC_OK) RDATA2(49);
    // The form's generated inputs carry their forecast periods in DATAYOU.123;
    // the data just read back hold none of them yet.
    if (IRETC == RC_OK && fileExists("DATAYOU.123")) GETWU4();
    for (int k = 1; k <= SER.NSERIE; ++k) {
        if (!SER.SERNAM(static_cast<std::size_t>(k)).starts_with("TIME")) continue;
        optint(opt::LOCAL_TRENDS) = 0;
        if (k == 1) WDS.IWNU = ENT.NF;
    }
    if (IRETC == RC_OK) return;
    OPT.MODBUILT = 0;
    IRETC = RC_OK;
}

}  // namespace

void testLevels(const EntryArgs& args) {
    std::int16_t& objective = args.objectives[0];
    double percent = 0;
    if (isOn(TRIG_FORECONF) && fileExists("FORECON.ZMT") && readTriggerValue("FORECON.ZMT", percent) && percent > 0 &&
        percent < 100) {
        optreal(opt::LEVEL_FORECAST) = percent;
        optreal(opt::CRIT_FORECAST) = quantile(percent);
    }
    if (objective == OBJ_IDENTIFY_ONLY) {
        optint(opt::ESTIMATION) = optint(opt::FORECASTING) = 0;
        setForecastCount(0);
        slot(TRIG_NUMBFORE) = 0;
    }
    if (!controlFile() && !isOn(TRIG_STEPUPDE)) optint(opt::MAX_OUTLIERS) = std::min(optint(opt::MAX_OUTLIERS), SER.NOB / 2);
    if (SER.NSERIE > 1 && !isOn(TRIG_USEMOD) && !controlFile() && optint(opt::MAX_OUTLIERS) > 0 && !isOn(TRIG_NOFIXED) &&
        !isOn(TRIG_NODAY) && !isOn(TRIG_NOWEEKLY))
        optint(opt::FIXUP) = 1;
    if (optint(opt::VARIANCE_TEST) == 0) OPT.IPRSW(44) = 0;
    if (ENT.NF == 0) optint(opt::FORECASTING) = 0;
    if (optint(opt::ESTIMATION) == 0 && (modelForm(objective) || fileExists("SPECIAL.MDL"))) {
        optint(opt::ESTIMATION) = 1;
        optreal(opt::SSQ_CHANGE) = 0;
        optreal(opt::PARAM_CHANGE) = 0.001;
        optint(opt::ITERATIONS) = 10;
        for (int sw : {35, 36, 37, 43}) OPT.IPRSW(static_cast<std::size_t>(sw)) = 0;
    }
    // The critical values of the necessity and sufficiency tests.
    optreal(32) = quantile(OPT.CONFNEC);
    if (!controlFile() && OPT.CONFSS > 99) OPT.CONFSS = 95;
    optreal(33) = quantile(OPT.CONFSS);
    optreal(31) = optreal(33);
    if (!controlFile() && optreal(opt::LEVEL_VARIANCE) > 99) optreal(opt::LEVEL_VARIANCE) = 99;
    if (ENT.IMODE > 1 && modelForm(objective) && SER.NSERIE > 1)
        for (int k = 1; k < SER.NSERIE; ++k)
            if (SER.ITYP(static_cast<std::size_t>(k)) == 0) optint(opt::FORECASTING) = 0;
    if (objective == OBJ_IDENTIFY_ONLY) {
        for (int word : {opt::ESTIMATION, opt::SUFF_DETERMINISTIC, opt::FORECASTING, REUSE, MODEL_BUILDING}) optint(word) = 0;
        setForecastCount(0);
        for (int sw : {27, 28, 29, 43, 46, 47, 48}) OPT.IPRSW(static_cast<std::size_t>(sw)) = 0;
        for (int sw : {17, 18, 25, 26}) OPT.IPRSW(static_cast<std::size_t>(sw)) = 1;
        optint(opt::AUTOMATIC) = 1;
        optint(opt::ITERATIONS) = 0;
    }
    if (optint(opt::ESTIMATION) == 0 && optint(opt::FORECASTING) == 0 && optint(REUSE) == 0) objective = OBJ_IDENTIFY_ONLY;
    if (objective == OBJ_REUSE && fileExists("STARTMOD.123")) {
        COPY("STARTMOD.123", "QUICKF.MOD");
        optint(REUSE) = 1;
        optint(opt::ESTIMATION) = optint(opt::FORECASTING) = optint(opt::AUTOMATIC) = 0;
        OPT.IPRSW(53) = 1;
        setRunSeed(SeedSource::ReuseClock, static_cast<int>(reuseSeed()));
        optreal(opt::SEED) = RSEED.seed;
    }
    if ((SER.NPER == 13 || SER.NPER == 12 || SER.NPER == 4) && optint(opt::MAX_LEAD) > 1) optint(opt::MAX_LEAD) = 1;
    if (ENT.NF == 0) optint(opt::FORECASTING) = 0;
}

void seasonalModelChoice(const EntryArgs& args) {
    if (IRETC != RC_OK) return;
    std::int16_t& objective = args.objectives[0];
    if (optint(REUSE) == 1) {
        optint(opt::ESTIMATION) = optint(opt::FORECASTING) = optint(opt::AUTOMATIC) = 0;
        OPT.STOREMF = 0;
        if (optint(22) == 1) OPT.SCRNAM(2) = "DATARET.123 ";
    }
    if (objective == OBJ_SEASONAL_DUMMIES && SER.NPER > 148) {
        objective = OBJ_AUTOMATIC;
        OPT.OBJ1 = 0;
        OPT.MODBUILT = 0;
    }
    bool candidate = SER.NPER == 4 || (SER.NPER == 12 && SER.NOB >= 16 && SER.NOB <= 48) ||
                     (SER.NPER == 52 && SER.NOB > 55 && !isOn(TRIG_NOWEEKLY));
    if (SER.NPER == 12 && candidate && !ARG.modelFormChosen) {
        slot(TRIG_ALLOWMOD) = 1;
        slot(TRIG_NOMOD) = 0;
    }
    if (isOn(TRIG_USEMOD)) candidate = false;
    // A quarterly series with a unit root is left to the automatic road,
    // whose identification differences it, unless its seasons are plainly
    // stable: the model stage then differences the dummies road.
    if (quarterlyUnitRoot() && !quarterlySeasonsOnWanderingLevel()) candidate = false;
    // So is one about a level that shifts once, which the automatic road's
    // search takes as a step where the trend would carry it on as a slope.
    if (quarterlyShiftedLevel()) candidate = false;
    if (SER.NPER != 12) slot(TRIG_USEDUM11) = 1;
    // The form is chosen only where it can be fitted: the final checks refuse
    // it with fewer than NPER + 3 observations, and the caller asked for none.
    if (SER.NSERIE == 1 && objective == OBJ_AUTOMATIC && isOn(TRIG_USEDUM11) && candidate && 150 / SER.NPER > 1 &&
        !isOn(TRIG_NOFIXED) && SER.NOB >= SER.NPER + 3) {
        OPT.MODBUILT = 1;
        objective = OBJ_SEASONAL_DUMMIES;
        OPT.OBJ1 = OBJ_SEASONAL_DUMMIES;
        MAKEBJ4(OBJ_SEASONAL_DUMMIES);
        if ((SER.NPER == 4 || SER.NPER == 52) && !isOn(TRIG_NOMOD)) {
            slot(TRIG_ALLOWMOD) = 1;
            slot(TRIG_STEPUPDE) = 1;
        }
    }
    if (OPT.MODBUILT == 1 && isOn(TRIG_ENGINE_ZMT) && isOn(TRIG_NOWEEKLY) && (SER.NPER == 52 || SER.NPER == 4))
        OPT.MODBUILT = 0;
    if (OPT.MODBUILT == 1) prepareModelForm(objective);
    if (ARG.modelFormChosen) {
        slot(TRIG_NOMOD) = 1;
        slot(TRIG_NODIF) = 1;
    }
}

void seasonalLevels() {
    const int nper = SER.NPER;
    const double weeklyPercent = ENT.WEEKPCT;
    int& fixup = optint(opt::FIXUP);
    if ((nper == 12 && SER.NOB <= 36) || SER.NOB - 10 < nper + SER.NSERIE ||
        (controlFile() && optint(opt::SUFF_DETERMINISTIC) == 0) || isOn(TRIG_NOFIXED))
        fixup = 0;
    SEA.NSEAS = 0;
    SEA.ISEAS.fill(0);
    const bool daily = dailyPeriodicity();
    bool search = false;
    if (optint(opt::ESTIMATION) == 1 && optint(opt::AUTOMATIC) == 1 && fixup == 1) {
        search = daily || (nper >= 17 && nper <= 24) || nper == 48 || nper == 52 || nper >= 61 ||
                 (nper == 12 && SER.NOB <= 40);
        if (nper == 12 && SER.NOB <= 40 && !isOn(TRIG_SETTREND)) optint(opt::TREND_GROUP_MIN) = optint(opt::GROUP_MIN);
    }
    if (!isOn(TRIG_NODAY)) {
        if (daily && !search) return;
        if (daily && search && !controlFile()) fixup = 1;
    } else if (fixup == 0) {
        search = false;
    }
    if (!search || fixup != 1 || SER.NOB < nper * weeklyPercent) return;
    const int cycles = SER.NOB / nper;
    if (cycles < 2) {
        optint(opt::SEASONAL_PULSES) = 0;
        optint(opt::LOCAL_TRENDS) = 0;
    }
    const bool subDaily = (nper >= 17 && nper <= 20) || nper == 24 || nper == 48;
    bool shortData = subDaily && cycles <= 13;
    if (daily) shortData = cycles < static_cast<int>(52 * weeklyPercent);
    if (daily && !shortData && !isOn(TRIG_NOMONDUM)) slot(TRIG_NOWEEKLY) = 1;
    const int n = SER.NSERIE;
    auto level = [&](int period) {
        ++SEA.NSEAS;
        SEA.ISEAS(static_cast<std::size_t>(SEA.NSEAS)) = period;
    };
    const bool ownRule = subDaily || nper == 23 || nper > 60;
    if (nper <= 60 && !ownRule) {
        if (n + nper - 1 <= MAX_SERIES) level(nper);
        if (!isOn(TRIG_NOWEEKLY) && daily && !shortData && n + nper + 50 <= MAX_SERIES) level(52);
        if (isOn(TRIG_2SEASON) && SEA.NSEAS == 2) {
            SEA.ISEAS(1) = 52;
            SEA.ISEAS(2) = nper;
        }
    } else if (!shortData && !isOn(TRIG_NODAY)) {
        if (n + 6 <= MAX_SERIES) level(nper);
        if (!isOn(TRIG_NOWEEKLY) && n + 12 <= MAX_SERIES) level(7);
        if (!isOn(TRIG_NOWEEKLY) && n + 63 <= MAX_SERIES && 52 * nper * 7 < SER.NOB && SEA.NSEAS < 2) level(52);
    }
    if (n == 1 && nper == 52 && !isOn(TRIG_NOWEEKLY) && SEA.NSEAS >= 1) {
        SEA.NSEAS = 1;
        SEA.ISEAS(1) = 52;
        SEA.ISEAS(2) = 0;
    }
}

}  // namespace tamberly::calendar_steps

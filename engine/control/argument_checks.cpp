// CHKARG and the argument-checks phase of the entry.
#include "engine/control/argument_checks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "engine/control/detwrite.h"
#include "engine/control/done.h"
#include "engine/control/file_services.h"
#include "engine/control/options.h"
#include "engine/control/paramin.h"
#include "engine/control/removed_inputs.h"
#include "engine/control/retcode.h"
#include "engine/control/rolling.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/array_api.h"
#include "engine/data/data_units.h"
#include "engine/data/day_serial.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/rdata.h"
#include "engine/data/series_table.h"
#include "engine/entry/capacity.h"
#include "engine/forecast/makeask.h"
#include "engine/identify/moments.h"
#include "engine/model/constant_model.h"
#include "engine/model/delse.h"
#include "engine/model/drop.h"
#include "engine/model/model_building_state.h"
#include "engine/model/testbad.h"

namespace tamberly {

ArgumentPhaseArea ARG;

namespace {

constexpr int MAX_PERIODICITY = 200;
constexpr std::size_t MESSAGE_LEN = 60;      // element 1 of argument 11
constexpr std::size_t ARRAY_MODE_STEM = 8;   // file stems in array mode (IMODE 0)
constexpr double MISSING = -999.999;         // a missing value
constexpr double MISSING_TOLERANCE = 0.01;
constexpr double NO_VARIANCE = 1e-201;       // a variance this small is none
constexpr double SAME_VALUE = 0.00001;       // values this close are the same
constexpr double KITCHEN_SINK_SHARE = 0.8;   // identification only: series per observation
constexpr int EVENT_RULE_MIN_OBS = 10;       // type-3 inputs are looked at from this many observations
constexpr int FEW_OBSERVATIONS = 10;         // no simulation at or below
constexpr int DAY_EFFECTS_SPAN = 365;        // daily data shorter have no day-of-week search
constexpr int SHORT_DAILY_SPAN = 185;        // daily data this short have no month or day-of-month dummies
constexpr int CONSTANT_MODEL_OBS = 5;        // at most this many observations: the constant model
constexpr int NO_TESTS_OBS = 3;              // at most this many: no necessity or sufficiency tests
constexpr int DAILY_YEAR_LAST = 30;          // last two-digit year of a dated daily series
constexpr int DATED_YEAR_LAST = 50;          // last two-digit year of any dated series

// Objective codes.
constexpr int OBJ_AUTOMATIC = 0;
constexpr int OBJ_IDENTIFY_ONLY = 97;
constexpr int OBJ_STARTING_MODEL = 99;
constexpr int OBJ_REUSE = 199;
constexpr int OBJ_CLEARED = 200;
constexpr int OBJ_REGRESSION = 201;

// Call-site tags of the data routines, for the trace.
constexpr int TAG_SIG_WRITE = 2400, TAG_SIG_SORTED = 2401, TAG_SIG_READ = 1001, TAG_SIG_COMMIT = 16;
constexpr int TAG_JUSTARMA_WRITE = 2400, TAG_JUSTARMA_READ = 1001;
constexpr int TAG_EMPTY_READ = 1234, TAG_BUILD_READ = 1236, TAG_BUILD_WRITE = 2001;
constexpr int TAG_REMOVED_WRITE = 2003, TAG_REMOVED_READ = 1238;
constexpr int TAG_DATED_WRITE = 2002, TAG_DATED_READ = 1237;
constexpr int TAG_FINAL_READ = 1239;
constexpr int TAG_DELSE_JUSTARMA = 101, TAG_DELSE_CONSTANT_INPUT = 115, TAG_DELSE_CONSTANT_OUTPUT = 122;
constexpr int TAG_ASK_SIG = 17, TAG_ASK_ARRAY = 110, TAG_ASK_ARGUMENTS = 111;

// DETWRITE and DONE tags of the two failures that skip the failure path.
constexpr int DET_RDATA3 = 5, DONE_RDATA3 = 3;
constexpr int DET_PARAMIN = 7, DONE_PARAMIN = 5;

bool on(int slot) { return TRG.ITRIGGER(static_cast<std::size_t>(slot)) == 1; }
void setSwitch(int slot, bool value) { TRG.ITRIGGER(static_cast<std::size_t>(slot)) = value ? 1 : 0; }

std::size_t at(int i) { return static_cast<std::size_t>(std::max(i, 0)); }

// A failed step: the code, and the tag that shows in the series table and
// names the evidence files.
void tagFailure(std::string_view tag) { SER.OUTSTM = text::fixed(tag, NAME_LENGTH); }
void failWith(int code, std::string_view tag) {
    IRETC = code;
    tagFailure(tag);
}

// ---- The caller's arrays -------------------------------------------------

std::string handedName(const EntryArgs& args, int k) {
    return std::string(args.seriesNames + static_cast<long>(k - 1) * NAME_LENGTH, NAME_LENGTH);
}

int typedInputs(const EntryArgs& args, int nseries) {
    return static_cast<int>(std::count_if(args.dataTypes, args.dataTypes + std::max(nseries - 1, 0),
                                          [](std::int16_t t) { return t != TYPE_PROJECTED; }));
}

// The arrays as the data routines take them. In array mode ARRAY.API fills
// them, so they count at the capacities the callers allocate; on the
// argument path at the sizes the data properties announce, which the guard
// checked.
struct CallerArrays {
    std::span<std::int16_t, 3> objectives;
    std::span<std::int16_t, 8> properties;
    std::span<std::int16_t> types;
    std::span<char> names;
    std::span<double> hist, ret, fut;
};

CallerArrays arrays(const EntryArgs& args, bool fromArrayFile) {
    const std::int16_t* p = args.dataProperties;
    CallerArrays a{std::span<std::int16_t, 3>(args.objectives, 3),
                   std::span<std::int16_t, 8>(args.dataProperties, 8),
                   std::span<std::int16_t>(args.dataTypes, VX_MAX_SERIES),
                   std::span<char>(args.seriesNames, static_cast<std::size_t>(VX_MAX_SERIES) * VX_NAME_LEN),
                   {}, {}, {}};
    if (fromArrayFile) {
        a.hist = std::span<double>(args.historical, static_cast<std::size_t>(vx_history_capacity(p[4], p[6])));
        a.ret = std::span<double>(args.retained, VX_RETAINED_VALUES);
        a.fut = std::span<double>(args.future, VX_FUTURE_VALUES);
    } else {
        const int n = std::clamp<int>(p[0], 0, MAX_SERIES);
        a.hist = std::span<double>(args.historical, at(n) * at(p[4]));
        a.ret = std::span<double>(args.retained, at(n) * at(p[6]));
        a.fut = std::span<double>(args.future, at(typedInputs(args, n)) * at(p[5]));
    }
    return a;
}

// ---- The guard -------------------------------------------------------------

// A name is its 22 characters without trailing blanks; it may not be empty
// nor hold control characters or the characters that the problem-set files
// and file names cannot carry. Blanks, ".", ",", "#", "*", "/" and "?" are
// left to the data build, which turns them into "_".
bool validName(std::string_view name) {
    std::size_t n = name.size();
    while (n > 0 && (name[n - 1] == ' ' || name[n - 1] == '\0')) --n;
    if (n == 0) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < ' ' || c == 127) return false;
        if (std::string_view("!`[]\\").find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    return true;
}

bool allFinite(const double* values, long count) {
    for (long i = 0; i < count; ++i)
        if (!std::isfinite(values[i])) return false;
    return true;
}

void guardFails(int code) {
    failWith(code, "MAKEFDA3");
    logLine(" ARGUMENT CHECK FAILED WITH CODE" + fmt::write("(I6)", {code}));
}

// More than 600 forecasts: refused with several series; a single series is
// cut to 600 and holds nothing back. Done before the first data build, so
// that no forecast row lies beyond the series table.
void limitForecasts(std::int16_t* prop, int nseries) {
    if (prop[7] <= MAX_FORECASTS) return;
    if (nseries > 1) {
        failWith(RC_MAX_FORECASTS, "BADNAME");
        return;
    }
    prop[7] = MAX_FORECASTS;
    prop[6] = 0;
}

// ---- Shared steps ----------------------------------------------------------

bool nameCoded(std::string_view name) { return name.substr(0, 2) == "__"; }

// A year field outside 1..last in a name that carries a start date; a name
// whose date has been blotted out ("________", NODATE.ZMT) carries none.
bool datedYearOutside(std::string_view name, int first, int last) {
    NameDate date;
    return nameDate(name, date) && (date.year2 < first || date.year2 > last);
}

std::string& outputName() { return SER.SERNAM(at(std::max(SER.NSERIE, 1))); }

// NOB2MEAN.ZMT: a data set no longer than its number is modelled by its mean.
void meanForShortData(std::int16_t& objective) {
    int limit = 0;
    if (on(TRIG_NOB2MEAN) && readTriggerValue("NOB2MEAN.ZMT", limit) && limit >= SER.NOB) objective = 1;
}

// The day-of-month search of daily data excludes a rolling horizon.
void dailySwitches() {
    if (SER.NPER != 7) return;
    if (!on(TRIG_NOFIXDAY) && on(TRIG_ROLLING)) {
        logLine(" ROLLING.ZMT DISABLED DUE TO DAY-OF-THE-MONTH SEARCH");
        setSwitch(TRIG_ROLLING, false);
    }
    if (!on(TRIG_NOFIXDAY) && WDS.ISNU != 0) setSwitch(TRIG_NOFIXDAY, true);
}

// A data build from the arrays (icall 1 after the array reader, 2 from the
// arguments); the counts it needs are set from the properties, and the
// output series names the run's files afterwards.
void buildWorkingData(int icall, const EntryArgs& args) {
    const std::int16_t* p = args.dataProperties;
    SER.NSERIE = p[0];
    SER.NOB = p[4];
    SER.NPER = p[1];
    WDS.IWNU = p[5];
    WDS.ISNU = p[6];
    setForecastCount(p[7]);
    logLine(icall == 1 ? " ICALL =1 " : " ICALL =2 ");
    const CallerArrays a = arrays(args, icall == 1);
    MAKEFDAZ(icall, a.properties, a.types, a.names, NAME_LENGTH, a.hist, a.ret, a.fut, a.objectives);
    if (IRETC == RC_OK) setOutputStem(outputName());
}

void writeProblemSet(const EntryArgs& args, int itag) {
    MAKEASK(EXPORT_CURRENT, std::span<std::int16_t, 3>(args.objectives, 3),
            std::span<std::int16_t, 8>(args.dataProperties, 8), itag);
}

// FAST.DAT written from the table and read back through the checking reader.
void rebuild(int writeTag, int readTag) {
    MAKEFDAT(writeTag);
    if (IRETC == RC_OK) RDATA1(readTag);
}

void removeAllInputs(int itag) {
    for (int k = SER.NSERIE - 1; k >= 1; --k) DELSE(k, nullptr, NAME_LENGTH, itag);
}

// JUSTARMA.ZMT: the output series alone, without held-back values.
void justArma(const EntryArgs& args) {
    if (!on(TRIG_JUSTARMA) || SER.NSERIE <= 1) return;
    removeAllInputs(TAG_DELSE_JUSTARMA);
    WDS.ISNU = 0;
    args.dataProperties[6] = 0;
    IRIDA("DATAYOU.123");
    IRIDA("DATARET.123");
    rebuild(TAG_JUSTARMA_WRITE, TAG_JUSTARMA_READ);
}

// SIG.ZMT with one series: the sorted output series, modelled without
// ARIMA, trend, variance or parameter changes.
void sortedSeries(const EntryArgs& args) {
    writeProblemSet(args, TAG_ASK_SIG);
    MAKEFDAT(TAG_SIG_WRITE);
    RDATA1(TAG_SIG_READ);
    args.objectives[0] = OBJ_AUTOMATIC;
    std::vector<int> order(at(SER.NOB) + 1);
    R(SER.XVAL.column(at(SER.NSERIE)), order.data(), SER.NOB);
    commitSeriesTable(TAG_SIG_SORTED, TAG_SIG_COMMIT);
    for (int slot : {TRIG_NOARIMA, TRIG_NOTREND, TRIG_NOVARCON, TRIG_NOPARCON, TRIG_NOSEASP}) setSwitch(slot, true);
    OPT.OPTINT(opt::CONSTANCY) = 0;
}

// The two failures that skip the failure path: DETWRITE and DONE with their
// own tags, then the common exit.
ArgumentPhaseEnd leaveEarly(const EntryArgs& args, int detTag, int doneTag) {
    std::string statusText(MESSAGE_LEN, ' ');
    int status = 0;
    DETWRITE(detTag, statusText, status);
    std::memcpy(args.messageLines, text::fixed(statusText, MESSAGE_LEN).data(), MESSAGE_LEN);
    *args.status = static_cast<std::int16_t>(status);
    DONE(doneTag);
    return ArgumentPhaseEnd::Exit;
}

ArgumentPhaseEnd afterConstantModel() {
    return IRETC == RC_OK ? ArgumentPhaseEnd::ModelReplaced : ArgumentPhaseEnd::Failure;
}

// ---- The array path ------------------------------------------------------

ArgumentPhaseEnd arrayPath(const EntryArgs& args) {
    std::int16_t* prop = args.dataProperties;
    std::int16_t& objective = args.objectives[0];

    logLine(" IABJ=1 ");
    logLine(" BEFORE RDATA3 Q1 ");
    IRETC = RC_OK;
    int stage = 0;
    const CallerArrays a = arrays(args, true);
    RDATA3(a.objectives, a.properties, a.types, a.names, NAME_LENGTH, a.hist, a.ret, a.fut, *args.status, stage);
    if (IRETC != RC_OK) {
        *args.status = static_cast<std::int16_t>(IRETC);
        tagFailure("RDATA3");
        return leaveEarly(args, DET_RDATA3, DONE_RDATA3);
    }
    limitForecasts(prop, SER.NSERIE);
    if (IRETC != RC_OK) return ArgumentPhaseEnd::Failure;

    if (objective == OBJ_IDENTIFY_ONLY && SER.NSERIE > 1) objective = OBJ_AUTOMATIC;
    if (objective == 98 || objective == OBJ_REUSE || objective == 90 || objective == 91) objective = OBJ_AUTOMATIC;
    OPT.OBJ1 = objective;
    if (objective != OBJ_AUTOMATIC) OPT.OPTINT(opt::INTERMITTENT) = 0;
    WDS.ISNU = prop[6];
    meanForShortData(objective);

    if (on(TRIG_USEMOD)) objective = OBJ_REUSE;
    if (objective == OBJ_REUSE) setSwitch(TRIG_USEMOD, true);
    OPT.OBJ1 = objective;
    if (objective != OBJ_AUTOMATIC) setSwitch(TRIG_NOFIXDAY, true);
    if (objective == OBJ_REUSE) objective = OBJ_AUTOMATIC;

    if (SER.NSERIE == 1) prop[5] = 0;
    WDS.IWNU = prop[5];
    WDS.ISNU = prop[6];
    PARAMIN(1, args.objectives, prop, args.dataTypes, args.seriesNames, args.historical, args.retained, args.future);
    if (IRETC != RC_OK) {
        *args.status = static_cast<std::int16_t>(IRETC);
        return leaveEarly(args, DET_PARAMIN, DONE_PARAMIN);
    }
    if (objective == OBJ_REGRESSION) {
        ARG.regression = true;
        objective = OBJ_AUTOMATIC;
    }

    const bool built = (objective >= 0 && objective <= 18) || objective == 51 || objective == 52 ||
                       objective == OBJ_IDENTIFY_ONLY || objective == OBJ_STARTING_MODEL || objective == OBJ_REUSE;
    if (built) {
        if (prop[5] > prop[7] && prop[6] == 0) prop[5] = prop[7];
        buildWorkingData(1, args);
        if (IRETC != RC_OK) {
            tagFailure("MAKEFDA3");
            return ArgumentPhaseEnd::Failure;
        }
        dailySwitches();
        if (SER.NSERIE == 1 && on(TRIG_SIG)) sortedSeries(args);
    }

    if (ENT.NF + OPT.OPTINT(opt::FORECASTING) == 0) ARG.noForecast = true;
    if (objective == OBJ_IDENTIFY_ONLY) {
        setForecastCount(0);
        OPT.OPTINT(opt::ESTIMATION) = 0;
        OPT.OPTINT(opt::FORECASTING) = 0;
    }
    return IRETC == RC_OK ? ArgumentPhaseEnd::Continue : ArgumentPhaseEnd::Failure;
}

// ---- The argument path ---------------------------------------------------

ArgumentPhaseEnd argumentPath(const EntryArgs& args) {
    std::int16_t* prop = args.dataProperties;
    std::int16_t& objective = args.objectives[0];

    CHKARG(args);
    if (IRETC != RC_OK) return ArgumentPhaseEnd::Failure;

    ARG.modelFormChosen = objective != OBJ_AUTOMATIC && !on(TRIG_ALLOWMOD);
    ARG.firstName = handedName(args, 1);
    PARAMIN(1, args.objectives, prop, args.dataTypes, args.seriesNames, args.historical, args.retained, args.future);
    if (objective == 90 || objective == 91) objective = OBJ_AUTOMATIC;

    if ((ENT.IMODE == 2 || ENT.IMODE == 3) && !on(TRIG_ENGINE_GO) && !on(TRIG_ALLOWMOD) &&
        objective != OBJ_AUTOMATIC && objective != OBJ_STARTING_MODEL)
        setSwitch(TRIG_NOMOD, true);

    if (on(TRIG_USEMOD)) objective = OBJ_REUSE;
    if (objective == OBJ_REUSE) setSwitch(TRIG_USEMOD, true);
    OPT.OBJ1 = objective;
    if (objective != OBJ_AUTOMATIC) {
        OPT.OPTINT(opt::INTERMITTENT) = 0;
        setSwitch(TRIG_NOFIXDAY, true);
    }
    if (OPT.OBJ1 == OBJ_CLEARED) {
        OPT.OBJ1 = OBJ_AUTOMATIC;
        objective = OBJ_AUTOMATIC;
    }

    if (prop[3] < 1) prop[3] = 1;
    if (prop[0] == 1) prop[5] = 0;
    if (objective == OBJ_CLEARED || objective == OBJ_REUSE) objective = OBJ_AUTOMATIC;
    WDS.IWNU = prop[5];
    WDS.ISNU = prop[6];
    if (OPT.OBJ1 == OBJ_IDENTIFY_ONLY) {
        prop[5] = prop[6] = prop[7] = 0;
        args.dataTypes[0] = TYPE_PROJECTED;
    }

    SER.NSERIE = prop[0];
    SER.NOB = prop[4];
    meanForShortData(objective);
    SER.NPER = prop[1];

    for (int k = 1; k <= SER.NSERIE; ++k) {
        std::int16_t& type = args.dataTypes[k - 1];
        if (k == SER.NSERIE) {
            if (type != TYPE_PROJECTED) {
                failWith(RC_OUTPUT_TYPE, "MAKEFDA3");
                return ArgumentPhaseEnd::Failure;
            }
        } else if (type == TYPE_LEADING && SER.NSERIE > 1 && SER.NOB >= EVENT_RULE_MIN_OBS &&
                   hasCloseOnes(std::span<const double>(args.historical + static_cast<long>(k - 1) * SER.NOB,
                                                        at(SER.NOB)))) {
            type = TYPE_SUPPLIED;  // an event input: its effect is contemporaneous
        }
        SER.ITYP(at(k)) = type;
    }
    const bool typed = std::any_of(args.dataTypes, args.dataTypes + SER.NSERIE,
                                   [](std::int16_t t) { return t != TYPE_PROJECTED; });
    if (!on(TRIG_ROLLING) && prop[5] < prop[7] && typed) {
        failWith(RC_FUTURE_VALUES_NEEDED, "INCONSIS");
        return ArgumentPhaseEnd::Failure;
    }
    // More than 52 retained values (2232) the guard has refused already.
    if (SER.NPER == 7 && datedYearOutside(handedName(args, SER.NSERIE), 1, DAILY_YEAR_LAST)) {
        failWith(RC_DAILY_FIRST_YEAR, "MAKEFDA3");
        return ArgumentPhaseEnd::Failure;
    }
    return ArgumentPhaseEnd::Continue;
}

// ---- Both paths ----------------------------------------------------------

// Switches and codes from the properties and the objective.
ArgumentPhaseEnd propertyChecks(const EntryArgs& args, bool fromArrayFile) {
    std::int16_t* prop = args.dataProperties;
    std::int16_t& objective = args.objectives[0];

    // On the argument path the data set is built later, and the output
    // series is made the only series there.
    if (fromArrayFile) justArma(args);
    if (SER.NOB <= FEW_OBSERVATIONS && OPT.OPTINT(opt::INTERMITTENT) == 0) setSwitch(TRIG_NOSIM, true);
    if (objective == OBJ_IDENTIFY_ONLY && SER.NSERIE > static_cast<int>(KITCHEN_SINK_SHARE * SER.NOB)) {
        failWith(RC_ID_KITCHEN_SINK, "MAKEFDA3");
        return ArgumentPhaseEnd::Failure;
    }

    MBS.MAXLAG = (SER.NPER == 12 || SER.NPER == 1) ? 3 : SER.NPER == 4 ? 4 : 12;
    if (SER.NPER != 7) setSwitch(TRIG_SATSUN, false);
    if ((SER.NPER == 5 || SER.NPER == 7) && SER.NOB < DAY_EFFECTS_SPAN) setSwitch(TRIG_NODAY, false);
    if (SER.NPER == 52 && (52 * ENT.WEEKPCT >= SER.NOB || ENT.withoutWeeklyLevel)) setSwitch(TRIG_NOWEEKLY, true);

    if (objective == OBJ_REGRESSION) {
        ARG.regression = true;
        objective = OBJ_AUTOMATIC;
    }
    if (prop[7] == 0) ARG.noForecast = true;
    if (prop[7] == prop[5] && prop[6] != 0 && prop[6] != prop[5]) {
        failWith(RC_FUTURE_COUNTS, "PROBPROP");
        return ArgumentPhaseEnd::Failure;
    }
    if (prop[4] == 0) {
        if (fileExists("FAST.DAT")) {
            RDATA1(TAG_EMPTY_READ);
            prop[0] = static_cast<std::int16_t>(SER.NSERIE);
            prop[4] = static_cast<std::int16_t>(SER.NOB);
        }
        if (prop[4] == 0 && ENT.IMODE > 1 && ENT.IMODE0 > 1) {
            failWith(RC_FAST_ZERO_OBS, "PROBPROP");
            return ArgumentPhaseEnd::Failure;
        }
    }

    const int code = objective;
    const bool cleared = (SER.NSERIE > 1 && code >= 1 && code <= 18) ||
                         (SER.NSERIE == 1 && (code == 51 || code == 52)) || (code >= 19 && code <= 50) ||
                         (code >= 53 && code <= 89) || (code >= 92 && code <= 95) || (code >= 100 && code <= 198) ||
                         code > OBJ_REGRESSION;
    if (cleared) objective = OBJ_AUTOMATIC;
    if (objective == OBJ_AUTOMATIC) OPT.OPTINT(opt::AUTOMATIC) = 1;

    if (IRETC != RC_OK) {
        tagFailure("MAKEFDA3");
        return ArgumentPhaseEnd::Failure;
    }
    return ArgumentPhaseEnd::Continue;
}

// The array path's data set, written out as a problem set.
ArgumentPhaseEnd arrayDataSet(const EntryArgs& args) {
    if (!on(TRIG_SIG)) writeProblemSet(args, TAG_ASK_ARRAY);
    if (IRETC != RC_OK) {
        tagFailure("SERIENAM");
        return ArgumentPhaseEnd::Failure;
    }
    if (fileExists("MAKEPAIR.ZMT")) {
        failWith(RC_EARLY_RETURN, "SERIENAM");
        return ArgumentPhaseEnd::Failure;
    }
    if (ENT.IMODE == 0) SER.LOUTST = std::min<int>(SER.LOUTST, ARRAY_MODE_STEM);
    return ArgumentPhaseEnd::Continue;
}

// The argument path's data set, built from the arrays and read back.
ArgumentPhaseEnd argumentDataSet(const EntryArgs& args) {
    std::int16_t* prop = args.dataProperties;
    std::int16_t& objective = args.objectives[0];

    if (on(TRIG_NODATE) && SER.NPER == 7 && nameCoded(handedName(args, prop[0])))
        std::memset(args.seriesNames + static_cast<long>(prop[0] - 1) * NAME_LENGTH, '_', ARRAY_MODE_STEM);
    SER.ZRAW.fill(0.0);
    SER.XVAL.fill(0.0);
    IRIDA("DETAILS.HTM");
    buildWorkingData(2, args);
    if (IRETC != RC_OK) {
        tagFailure("MAKEFDA4");
        return ArgumentPhaseEnd::Failure;
    }
    // Element NSERIE of the retained values is looked at only when the
    // caller handed that many in.
    const std::span<const double> retained = arrays(args, false).ret;
    if (at(SER.NSERIE) <= retained.size() &&
        std::abs(retained[at(SER.NSERIE) - 1] - MISSING) <= MISSING_TOLERANCE) {
        failWith(RC_RETAINED_MISSING, "MAKEFDA4");
        return ArgumentPhaseEnd::Failure;
    }
    justArma(args);
    dailySwitches();

    writeProblemSet(args, TAG_ASK_ARGUMENTS);
    if (ENT.IMODE == 0) SER.LOUTST = std::min<int>(SER.LOUTST, ARRAY_MODE_STEM);
    if ((ENT.IMODE == 2 || ENT.IMODE == 3) && ARG.modelFormChosen && !on(TRIG_ALLOWMOD)) {
        OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;
        OPT.OPTINT(opt::NECESSITY) = 0;
    }
    if (IRETC != RC_OK) {
        tagFailure("SERIENAM");
        return ArgumentPhaseEnd::Failure;
    }

    if (!on(TRIG_USEMOD)) {
        RDATA1(TAG_BUILD_READ);
        SER.NINP = SER.NSERIE - 1;
        if (IRETC != RC_OK) {
            tagFailure("BADDATE");
            return ArgumentPhaseEnd::Failure;
        }
    }
    if (objective == OBJ_IDENTIFY_ONLY) {
        prop[5] = prop[6] = prop[7] = 0;
        args.dataTypes[0] = TYPE_PROJECTED;
        SER.ITYP(1) = TYPE_PROJECTED;
        SER.NSERIE = prop[0];
    }
    MAKEFDAT(TAG_BUILD_WRITE);
    if (IRETC != RC_OK) {
        tagFailure("MAKEFDA6");
        return ArgumentPhaseEnd::Failure;
    }
    if (datedYearOutside(outputName(), 1, DATED_YEAR_LAST)) {
        failWith(RC_FIRST_YEAR, "MAKEFDAT");
        return ArgumentPhaseEnd::Failure;
    }
    return ArgumentPhaseEnd::Continue;
}

// DATARET.123 without the retained block of series k (WDS.ISNU records a
// series, in series order), through the copy TEST.TXT.
void dropRetainedBlock(int k) {
    COPY("DATARET.123", "TEST.TXT");
    int in = 0, out = 0;
    if (!openOnPoolUnit("TEST.TXT", in)) return;
    if (openOnPoolUnit("DATARET.123", out)) {
        const int first = (k - 1) * WDS.ISNU + 1;
        const int last = k * WDS.ISNU;
        std::string record;
        for (int n = 1; io::readLine(in, record); ++n)
            if (n < first || n > last) io::writeLine(out, record);
        FILECL(out, 0, 99999);
    }
    FILECL(in, 0, 99999);
}

// Series k's observations as the data build left them (the array path reads
// them back into XVAL only at its end).
const double* observations(int k) { return SER.ZRAW.data() + at(k - 1) * at(SER.NOB); }

bool hasVariance(int k) {
    double mean = 0, ss = 0, var = 0;
    SSVAR(observations(k), 1, SER.NOB, SER.NOB - 1, mean, ss, var);
    return var > NO_VARIANCE;
}

bool varies(int k) {
    const double* x = observations(k);
    return hasVariance(k) &&
           std::any_of(x + 1, x + SER.NOB, [&](double v) { return std::abs(v - x[0]) > SAME_VALUE; });
}

// Inputs that do not vary carry nothing.
void removeConstantInputs() {
    const int before = SER.NSERIE;
    noteUserInputs();
    for (int k = SER.NSERIE - 1; k >= 1; --k) {
        if (varies(k)) continue;
        const int count = SER.NSERIE;
        const std::string name = SER.SERNAM(static_cast<std::size_t>(k));
        DELSE(k, nullptr, NAME_LENGTH, TAG_DELSE_CONSTANT_INPUT);
        if (SER.NSERIE < count) noteRemovedInput(name, "DATA CHECK", "CONSTANT OVER THE OBSERVATIONS");
        // The held-back values follow the series only when it went.
        if (SER.NSERIE < count && WDS.ISNU > 0) dropRetainedBlock(k);
    }
    if (SER.NSERIE != before) rebuild(TAG_REMOVED_WRITE, TAG_REMOVED_READ);
}

// USEDATE.ZMT dates a daily output series: its 8 characters go in front
// of the name.
void datedName() {
    if (!on(TRIG_USEDATE) || SER.NPER != 7 || nameCoded(outputName()) || SER.LOUTST > 6) return;
    const int unit = openPoolFile("USEDATE.ZMT");
    if (unit == 0) return;
    std::string date;
    const bool read = io::readLine(unit, date);
    FILECL(unit, 0, 99999);
    if (!read) return;
    const std::string name = text::fixed(date, ARRAY_MODE_STEM) + text::trimRight(outputName());
    outputName() = text::fixed(name, NAME_LENGTH);
    setOutputStem(name);
    rebuild(TAG_DATED_WRITE, TAG_DATED_READ);
}

// The data set settled, and its last checks.
ArgumentPhaseEnd dataSetChecks(const EntryArgs& args) {
    std::int16_t* prop = args.dataProperties;
    const int objective = args.objectives[0];

    if ((SER.NPER == 7 || SER.NPER == 5) && !on(TRIG_USEARIMA) && !on(TRIG_NOFIXED)) setSwitch(TRIG_NOARIMA, true);

    if (ENT.NPASS == 0) {
        int window = 0;
        if (fileExists("FINDWIND.ZMT")) readTriggerValue("FINDWIND.ZMT", window);
        if (window > 0) ENT.NROLL = SER.NOB - window;
        MAKESCA(window);
    }
    if (on(TRIG_ROLLING)) setSwitch(TRIG_RETAINED, false);
    if (on(TRIG_RETAINED)) {
        failWith(RC_ROLLING_DONE, "BADDATE");
        return ArgumentPhaseEnd::Failure;
    }
    if (ENT.NPASS == 0 && on(TRIG_ROLLING)) return ArgumentPhaseEnd::RollingStart;

    removeConstantInputs();
    if (IRETC != RC_OK) return ArgumentPhaseEnd::Failure;

    if (!on(TRIG_NODROP)) {
        DROP(0);
        if (SER.NOB <= CONSTANT_MODEL_OBS) {
            CONSTANT(3, args.objectives);
            return afterConstantModel();
        }
    }
    int remain = 0;
    if (on(TRIG_REMAIN) && !on(TRIG_ROLLING) && readTriggerValue("REMAIN.ZMT", remain) && remain > 0 &&
        remain < SER.NOB)
        DROP(SER.NOB - remain);

    datedName();
    if (IRETC != RC_OK) return ArgumentPhaseEnd::Failure;

    if (on(TRIG_MAKEX11)) {
        *args.status = 0;
        if (io::open(91, "DETAILS.HTM")) {
            io::writeLine(91, " TERMINATED X11 OPTION NORMALLY");
            io::close(91);
        }
        return ArgumentPhaseEnd::Exit;
    }
    if (!fileExists("VELXDN.EXE") && ENT.IMODE == 4)
        COPY("CURRENT.ASC", files::plainStem(text::trimRight(outputName())) + ".ASC");

    DSN.IDAY0 = dayBeforeStart(outputName(), SER.NPER);
    if (SER.NPER == 7 && SER.NOB <= SHORT_DAILY_SPAN) {
        setSwitch(TRIG_NOFIXDAY, true);
        setSwitch(TRIG_NOMONDUM, true);
    }
    if (SER.NOB <= NO_TESTS_OBS) {
        OPT.OPTINT(opt::NECESSITY) = 0;
        OPT.OPTINT(opt::SUFF_STOCHASTIC) = 0;
        OPT.OPTINT(opt::SUFF_DETERMINISTIC) = 0;
    }

    const bool outputVaries = on(TRIG_USEMOD) || hasVariance(SER.NSERIE);
    // A value beyond 1.0E100 ends the run with its code: no mean of it is sound.
    if (IRETC != RC_OK) return ArgumentPhaseEnd::Failure;
    if (!outputVaries) {
        removeAllInputs(TAG_DELSE_CONSTANT_OUTPUT);
        rebuild(TAG_REMOVED_WRITE, TAG_REMOVED_READ);
        WDS.IWNU = WDS.ISNU = 0;
        prop[5] = prop[6] = 0;
        if (IRETC != RC_OK) return ArgumentPhaseEnd::Failure;
        CONSTANT(3, args.objectives);
        return afterConstantModel();
    }
    if (SER.NOB == 1) {
        removeAllInputs(TAG_DELSE_CONSTANT_OUTPUT);
        rebuild(TAG_REMOVED_WRITE, TAG_REMOVED_READ);
        TRC.DETNAM = text::fixed("DETAILS.HTM", 12);
        if (IRETC != RC_OK) return ArgumentPhaseEnd::Failure;
        CONSTANT(4, args.objectives);
        return afterConstantModel();
    }

    RDATA2(TAG_FINAL_READ);
    if (IRETC != RC_OK) {
        tagFailure("BADNAME");
        return ArgumentPhaseEnd::Failure;
    }

    TESTBAD();
    if (!fileExists("STARTMOD.123") && objective != OBJ_IDENTIFY_ONLY) OPT.OPTINT(opt::AUTOMATIC) = 1;
    if (ARG.regression && SER.NSERIE > 1) IRETC = RC_AUTO_ARIMA_CAUSAL;
    else if (!fileExists("FAST.DAT")) IRETC = RC_FAST_MISSING;
    return IRETC == RC_OK ? ArgumentPhaseEnd::Continue : ArgumentPhaseEnd::Failure;
}

}  // namespace

// CHKARG: the guard of the argument path.
//   in:  the entry's arguments 4 to 9
//   out: NSERIE and the names in the series table; data property 8 (and 7)
//        cut for a single series; IRETC, OUTSTM
void CHKARG(const EntryArgs& args) {
    Routine routine("CHKARG");
    std::int16_t* prop = args.dataProperties;
    const int nser = prop[0];
    if (nser < 1) return guardFails(RC_FAST_ZERO_SERIES);
    if (nser > MAX_SERIES) return guardFails(RC_TOO_MANY_SERIES);
    // The table takes the names at once, so that a failure is filed under
    // the output series.
    SER.NSERIE = nser;
    for (int k = 1; k <= nser; ++k) SER.SERNAM(at(k)) = handedName(args, k);
    if (prop[1] < 1 || prop[1] > MAX_PERIODICITY) return guardFails(RC_FAST_PERIODICITY);
    if (prop[4] < 1) return guardFails(RC_FAST_ZERO_OBS);
    if (prop[4] > MAX_OBS) return guardFails(RC_TOO_MANY_OBS);
    if (prop[5] < 0 || prop[6] < 0 || prop[7] < 0) return guardFails(RC_BAD_PROPERTY);
    if (prop[6] > VX_MAX_RETAINED) return guardFails(RC_RETAINED_MAX);
    limitForecasts(prop, nser);
    if (IRETC != RC_OK) return;
    if (nser > 1 && prop[5] > MAX_FORECASTS) return guardFails(RC_MAX_FORECASTS);
    if (prop[4] + prop[7] > MAX_OBS) return guardFails(RC_OBS_PLUS_FORECASTS);

    const auto typeValid = [](std::int16_t t) { return t >= TYPE_PROJECTED && t <= TYPE_LEADING; };
    if (!std::all_of(args.dataTypes, args.dataTypes + nser, typeValid)) return guardFails(RC_FAST_MALFORMED);
    for (int i = 1; i <= nser; ++i)
        if (!validName(handedName(args, i))) return guardFails(RC_SERIES_NAME);
    const int q = nser > 1 ? typedInputs(args, nser) : 0;
    if (!allFinite(args.historical, static_cast<long>(nser) * prop[4]) ||
        !allFinite(args.future, static_cast<long>(q) * prop[5]) ||
        !allFinite(args.retained, static_cast<long>(nser) * prop[6]))
        return guardFails(RC_VALUE_NOT_NUMBER);
}

// The argument checks and working data.
//   in:  the entry's arguments 3 to 9 (or ARRAY.API), the trigger switches
//   out: the working data set (series table, FAST.DAT, DATAYOU.123,
//        DATARET.123, PARAMIN.TXT, CURRENT.ASC), OBJ1, WDS, ARG, MAXLAG,
//        IDAY0, the switches; IRETC and OUTSTM on failure
ArgumentPhaseEnd argumentPhase(const EntryArgs& args) {
    ARG = ArgumentPhaseArea{};
    // The first data build marks the data as read (IABJ 1): the path is
    // chosen once.
    const bool fromArrayFile = ENT.IABJ == 1;
    ARG.fromArrayFile = fromArrayFile;
    ArgumentPhaseEnd end = fromArrayFile ? arrayPath(args) : argumentPath(args);
    if (end != ArgumentPhaseEnd::Continue) return end;
    if ((end = propertyChecks(args, fromArrayFile)) != ArgumentPhaseEnd::Continue) return end;
    end = fromArrayFile ? arrayDataSet(args) : argumentDataSet(args);
    if (end != ArgumentPhaseEnd::Continue) return end;
    return dataSetChecks(args);
}

}  // namespace tamberly

// The calendar phase of a pass: steps A to H in their order (the model-stage
// set-up continues with I).
#include "engine/control/calendar_phase.h"

#include <algorithm>
#include <cmath>

#include "engine/control/calendar_phase_steps.h"
#include "engine/control/file_services.h"
#include "engine/control/initial.h"
#include "engine/control/option_phase_steps.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/getwu.h"
#include "engine/data/holiday_series.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/month_dummies.h"
#include "engine/data/screening.h"
#include "engine/forecast/makeask.h"
#include "engine/identify/input_screening.h"
#include "engine/identify/model_table.h"
#include "engine/identify/moments.h"
#include "engine/model/constant_model.h"

namespace tamberly {

// Adding series resets the future-value count to ISNU plus NF and mirrors it into the caller's
// sixth data property, so the two stay equal. When the number of series is unchanged, both keep
// their values.
void noteGeneratedSeries(const EntryArgs& args, int before) {
    if (SER.NSERIE == before) return;
    WDS.IWNU = WDS.ISNU + ENT.NF;
    args.dataProperties[5] = static_cast<std::int16_t>(WDS.IWNU);
}

namespace calendar_steps {

using namespace pass_options;

namespace {

constexpr double NEAR_ZERO = 0.00001;

// ZRAW holds the series end to end, NOB values each, with the output last; t counts from 1. With 3
// series of 40 observations, t = 1 reads element 81.
double rawOutput(int t) { return SER.ZRAW(static_cast<std::size_t>((SER.NSERIE - 1) * SER.NOB + t)); }

// Zero within 0.00001, scaled down for an output whose values are all
// smaller than 1, so that data of a tiny unit are not taken for zeros.
double zeroTolerance() {
    // An output of nothing but zeros gives a tolerance of 0, so callers must count a value equal
    // to the tolerance as zero.
    double largest = 0;
    for (int t = 1; t <= SER.NOB; ++t) largest = std::max(largest, std::fabs(rawOutput(t)));
    return NEAR_ZERO * std::min(1.0, largest);
}

// A heading and `lines` values for every typed input, each value in the
// first 30 characters of its record.
bool futureBlocksRead(int lines) {
    const int unit = openPoolFile("DATAYOU.123");
    // A file that does not open counts as unread, not as an error of the pass: IRETC is cleared
    // and the caller decides.
    if (unit == 0) {
        IRETC = RC_OK;
        return false;
    }
    bool ok = true;
    std::string record;
    for (int k = 1; k < SER.NSERIE && ok; ++k) {
        // Inputs of type 0 have no block in the file, so nothing may be read for them or the later
        // blocks would shift.
        if (SER.ITYP(static_cast<std::size_t>(k)) == 0) continue;
        ok = io::readLine(unit, record);
        for (int i = 0; i < lines && ok; ++i) {
            double v = 0;
            ok = io::readLine(unit, record) &&
                 fmt::listRead(text::fixed(record, 30).substr(0, 30), {&v}) == fmt::ReadStatus::Ok;
        }
    }
    FILECL(unit, 0, 0);
    return ok;
}

int limitOfTrailingZeros = 0;

}  // namespace

int& trailingZeroLimit() { return limitOfTrailingZeros; }

bool calendarVariables(const EntryArgs& args) {
    const int before = SER.NSERIE;
    if (SER.NPER == 7) {
        GENHOL();
        if (IRETC != RC_OK) return false;
    } else if (SER.NPER == 52) {
        HOLW();
        if (IRETC != RC_OK) return false;
        // HOLIDAY.ASC holds the weekly data with their holiday variables.
        if (SER.NSERIE != before)
            MAKEASK(3, std::span<std::int16_t, 3>(args.objectives, 3), std::span<std::int16_t, 8>(args.dataProperties, 8), 4);
        if (IRETC != RC_OK) return false;
    }
    noteGeneratedSeries(args, before);
    if (SER.NOB > 36) {
        // Counted afresh, so that the month series are judged apart from the holiday series
        // already noted.
        const int beforeMonths = SER.NSERIE;
        GENMON();
        if (IRETC != RC_OK) return false;
        noteGeneratedSeries(args, beforeMonths);
    }
    return true;
}

// Tries blocks of IWNU values first, then blocks of NF values. The second try first clears option
// 22 and switch 52, which stay off for the rest of the pass. Only when both lengths fail is IRETC
// set.
bool futureValuesCheck() {
    if (controlFile() || ENT.IABJ != 0 || !fileExists("DATAYOU.123")) return true;
    if (futureBlocksRead(WDS.IWNU)) return true;
    OPT.IPRSW(52) = 0;
    optint(22) = 0;
    if (futureBlocksRead(ENT.NF)) return true;
    IRETC = RC_DATAYOU_FUTURE;
    return false;
}

// A false return with IRETC still RC_OK is the quiet stop of a grouped run; otherwise IRETC holds
// the reason. Screening is reached only by an automatic search with inputs, ENT.IMODE up to 4 and
// ISNU 0.
bool groupsAndScreening(const EntryArgs& args) {
    if (SER.NOB <= 365) slot(TRIG_NOHOLDUM) = 1;
    if (SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)).starts_with("__")) slot(TRIG_ALLOWMOD) = 1;
    SER.NINP = SER.NSERIE - 1;
    if (fileExists("DATAYOU.123")) GETWU4();
    if (IRETC != RC_OK) return false;
    if (optint(opt::AUTOMATIC) != 1 || SER.NSERIE <= 1 || args.objectives[0] != OBJ_AUTOMATIC) return true;
    if (ENT.IMODE > 4 || WDS.ISNU != 0) return true;
    // A grouped run stops here without a model, quietly.
    if (fileExists("GROUPLST.ZMT")) return false;
    const int unit = openPoolFile("KITCHSNK.LST");
    if (unit == 0) return false;
    for (int k = 1; k <= SER.NSERIE; ++k)
        io::writef(unit, "(200A)", {text::fixed(SER.SERNAM(static_cast<std::size_t>(k)), NAME_LENGTH)});
    FILECL(unit, 0, 0);
    // With 40 observations the limit is 33, so screening by size starts at 34 inputs. TRIG_SIMSIMP
    // decides which of the two screenings can apply, so they never both run.
    const int inputLimit = static_cast<int>(0.8 * SER.NOB + 1);
    const bool bySize = !isOn(TRIG_SIMSIMP) && SER.NINP > inputLimit;
    const bool bySimulation =
        isOn(TRIG_SIMSIMP) && optint(opt::SIMULATED_LIMITS) == 1 && SER.NOB <= 20 && SER.NSERIE < SER.NOB;
    if (bySize) KITCHSNK(0);
    if (bySimulation) KITCH(0);
    if (IRETC != RC_OK) return false;
    if (bySize || bySimulation) outlierLimitAfterScreening();
    return IRETC == RC_OK;
}

// Works out the outlier limit from the length and the inputs left after screening. With 100
// observations and 10 inputs: m is 16, plus 1 gives 17, below the cap of 20, and halving leaves 8.
void outlierLimitAfterScreening() {
    const int nob = SER.NOB;
    int m = 16;
    if (nob > 600) m = static_cast<int>(0.12 * nob);
    else if (nob > 500) m = static_cast<int>(0.10 * nob);
    else if (nob > 400) m = static_cast<int>(0.09 * nob);
    else if (nob > 300) m = static_cast<int>(0.07 * nob);
    int& limit = optint(opt::MAX_OUTLIERS);
    limit = std::min(99 - SER.NINP, m) + 1;
    // Short series drop the figure above and take a share of their length: 30 monthly observations
    // give 7, halved to 3.
    if (nob < 41) limit = static_cast<int>((SER.NPER == 5 || SER.NPER == 7 ? 0.2 : 0.25) * nob);
    else limit = std::min(limit, static_cast<int>(0.2 * nob));
    // More than 100 inputs make the figure negative for longer series; the floor of 0 keeps it
    // usable as a count.
    limit = std::max(limit, 0) / 2;
    STORDAT2(1, 101);
    optint(opt::MAX_LEAD) = 0;
}

void shortAndSparseOutputs(const EntryArgs& args) {
    if (SER.NOB < 3) {
        CONSTANT(5, args.objectives);
        return;
    }
    int limit = static_cast<int>(0.2 * SER.NOB);
    if (optint(opt::AUTOMATIC) == 1 && SER.NOB > 10) {
        int zeros = 0;
        const double tolerance = zeroTolerance();
        // Counts back from the latest observation and stops at the first value that is not zero,
        // so zeros earlier in the series do not matter. With 60 observations the default limit is
        // 12, and 13 trailing zeros turn the trends off.
        for (int t = SER.NOB; t >= 1 && std::fabs(rawOutput(t)) <= tolerance; --t) ++zeros;
        if (isOn(TRIG_DEADCUST)) readTriggerValue("DEADCUST.ZMT", limit);
        if (INI.ISWISS == 1) limit = 10000;
        if (zeros > limit) {
            optint(opt::LOCAL_TRENDS) = 0;
            slot(TRIG_NOTREND) = 1;
        }
        // Seasonal pulses need a full cycle and 5 more observations before the trailing zeros: 17
        // for monthly data.
        if (SER.NOB - zeros < SER.NPER + 5) optint(opt::SEASONAL_PULSES) = 0;
    }
    trailingZeroLimit() = limit;
}

void outputsWithoutSearch() {
    if (optint(opt::INTERMITTENT) == 1) {
        optint(opt::CONSTANCY) = 0;
        OPT.IPRSW(opt::REPORT_CONSTANCY) = 0;
        optint(opt::VARIANCE_TEST) = 0;
        return;
    }
    // The limit comes from shortAndSparseOutputs, which must run first. It is 0 for 3 or 4
    // observations, and such outputs are left alone here.
    if (optint(opt::AUTOMATIC) != 1 || trailingZeroLimit() <= 0) return;
    const double tolerance = zeroTolerance();
    for (int t = 1; t <= SER.NOB; ++t)
        if (std::fabs(rawOutput(t)) > tolerance) return;
    // Nothing but zeros: the output alone, with the mean model.
    const auto out = static_cast<std::size_t>(SER.NSERIE);
    // The output's name, values and equation entries move to position 1 while NSERIE still gives
    // its old position; the count drops to 1 only afterwards.
    SER.SERNAM(1) = SER.SERNAM(out);
    for (int t = 1; t <= XVAL_ROWS; ++t) SER.XVAL(static_cast<std::size_t>(t), 1) = SER.XVAL(static_cast<std::size_t>(t), out);
    SER.ITYP(1) = 0;
    moveEquationEntries(SER.NSERIE, 1);
    IRIDA("DATAYOU.123");
    IRIDA("DATARET.123");
    SER.NSERIE = 1;
    SER.NINP = 0;
    slot(TRIG_STEPDOWN) = 0;
    commitSeriesTable(2702, 49);
    if (IRETC != RC_OK) return;
    NOBZ(4);
    if (IRETC != RC_OK) return;
    double mean = 0;
    SSMEAN(SER.XVAL.column(1), SER.NOB, mean);
    MODTAB.ICONST = 1;
    MODTAB.CONST = mean;
    MODTAB.NFAC(1, 1) = 0;
    MODTAB.NFAC(2, 1) = 0;
    // With the automatic option off, seasonalLevels finds no search to prepare and leaves the
    // seasonal levels empty.
    for (int word : {opt::IDENTIFICATION, opt::AUTOMATIC, 8, opt::LOCAL_TRENDS, opt::MAX_LEAD, opt::VARIANCE_TEST})
        optint(word) = 0;
    for (int sw : {32, 35, 36, 37, 44}) OPT.IPRSW(static_cast<std::size_t>(sw)) = 0;
    optint(opt::ESTIMATION) = 1;
}

}  // namespace calendar_steps

// The order matters: generated series must exist before the steps that count inputs, testLevels
// may change the objective that groupsAndScreening tests, and seasonalLevels comes last because it
// reads options the earlier steps switch off. Failure can also be returned with IRETC at RC_OK,
// for a grouped run.
CalendarPhaseEnd calendarPhase(const EntryArgs& args) {
    using namespace calendar_steps;
    Routine r("CALENDAR");
    if (!calendarVariables(args)) return CalendarPhaseEnd::Failure;
    testLevels(args);
    if (!futureValuesCheck()) return CalendarPhaseEnd::Failure;
    if (!groupsAndScreening(args)) return CalendarPhaseEnd::Failure;
    shortAndSparseOutputs(args);
    if (IRETC != RC_OK) return CalendarPhaseEnd::Failure;
    seasonalModelChoice(args);
    outputsWithoutSearch();
    if (IRETC != RC_OK) return CalendarPhaseEnd::Failure;
    seasonalLevels();
    return CalendarPhaseEnd::Continue;
}

}  // namespace tamberly

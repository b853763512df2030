/*
 * Prepares options, data and starting model for the tournament by running a fixed chain of steps
 * over shared global tables. An automatic run first checks its inputs, builds calendar dummies
 * where wanted and searches for leads; each of these can change the number of series. Then the
 * future values are checked and copied, outputs without variation are handled, and the starting
 * model is matched with the data. The option rules, the SWISS settings and the final checks come
 * last. A step that fails returns false with its reason in IRETC, and the chain stops there.
 */
#include "engine/control/model_stage_setup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/control/calendar_phase.h"
#include "engine/control/file_services.h"
#include "engine/control/initial.h"
#include "engine/control/model_stage_steps.h"
#include "engine/control/option_phase_steps.h"
#include "engine/control/options.h"
#include "engine/control/results_phase.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_of_month.h"
#include "engine/data/fixed_effects.h"
#include "engine/data/lead_evaluation.h"
#include "engine/data/makefdat.h"
#include "engine/data/makefdaz.h"
#include "engine/data/screening.h"
#include "engine/data/series_table.h"
#include "engine/data/week_of_month.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/lead_search.h"
#include "engine/identify/model_table.h"
#include "engine/model/model_file.h"
#include "engine/model/model_building_services.h"
#include "engine/model/seasonality_search.h"

namespace tamberly {

namespace {

constexpr int WEIGHTS_IN_USE = 4;       // OPTINT(4)
constexpr int FUTURE_FILE_IN_USE = 24;  // OPTINT(24)
constexpr int REPEAT_TESTS = 142;       // OPTINT(142)
// An upper bound of 89549 lines on the copy in scratchFiles, which keeps an overlong file from
// being copied without end.
constexpr int FUTURE_LINES = 149 * 601;
constexpr int MAX_SEASONAL_SEARCH = 200;
constexpr int DETECTION_LIMIT = 27;      // IDETLIM, the limit word of the intervention search
constexpr int RC_UCM_UNREADABLE = 2361;  // UCM.ZMT does not hold two integers

std::size_t at(int i) { return static_cast<std::size_t>(i); }
int& word(int k) { return OPT.OPTINT(at(k)); }
bool on(int slot) { return TRG.ITRIGGER(at(slot)) == 1; }
void setTrigger(int slot, bool value) { TRG.ITRIGGER(at(slot)) = value ? 1 : 0; }

bool anyInputOfType(int type) {
    for (int i = 1; i < SER.NSERIE; ++i)
        if (SER.ITYP(at(i)) == type) return true;
    return false;
}

// The output's model entries cleared after the inputs changed.
void clearOutputModel() {
    // The output is always the last series, so its column moves when inputs come or go. Call this
    // only after NSERIE has its new value, or the counts of another series are cleared.
    const auto out = at(SER.NSERIE);
    MODTAB.NFAC(1, out) = MODTAB.NFAC(2, out) = 0;
    MODTAB.NDIF(out) = 0;
}

// I8, I9: the leads of the inputs with supplied future values; tag is the
// first of the four STOCON tags.
bool leadSearch(int tag) {
    // Without a positive maximum lead or without estimation there is nothing to search, and the
    // step counts as done.
    if (word(opt::MAX_LEAD) <= 0 || word(opt::ESTIMATION) != 1) return true;
    const int before = SER.NSERIE;
    STOCON(1, tag);
    if (anyInputOfType(TYPE_LEADING)) {
        FINDLEAD();
        // A stop request ends the step at once. Any other error of FINDLEAD ends it while inputs
        // are left; once the output stands alone the step goes on.
        if (IRETC == RC_STOP_REQUESTED) return false;
        if (IRETC != RC_OK && SER.NSERIE > 1) return false;
        STOCON(2, tag + 1);
        word(opt::AUTOMATIC) = 0;
        word(opt::IDENTIFICATION) = 0;
        PASS2MOD(0);
        if (IRETC != RC_OK) return false;
        // The model with the leads found becomes the starting model, and the intermediate file is
        // removed so that a later existence test does not find it.
        if (fileExists("PASS2MOD.123")) {
            COPY("PASS2MOD.123", "STARTMOD.123");
            IRIDA("PASS2MOD.123");
        }
        STOCON(1, tag + 2);
        word(opt::AUTOMATIC) = 0;
        word(opt::IDENTIFICATION) = 0;
    }
    STOCON(2, tag + 3);
    // A changed series count means the output's old model entries no longer fit, so they are
    // cleared and no new identification is asked for.
    if (SER.NSERIE != before) {
        clearOutputModel();
        word(opt::IDENTIFICATION) = 0;
        word(opt::AUTOMATIC) = 0;
    }
    return true;
}

int& level(int i) { return SEA.ISEAS(at(i)); }

// The level rules applied just before the dummies are built.
void settleSeasonalLevels() {
    // NOWEEKLY with two levels drops the first and moves the second up: 7 and 24 become 24 alone.
    if (on(TRIG_NOWEEKLY) && SEA.NSEAS == 2) {
        level(1) = level(2);
        level(2) = 0;
        SEA.NSEAS = 1;
    }
    SEA.NSEAS = std::min(SEA.NSEAS, 2);
    // The longer season goes first, so 7 and 24 become 24 and 7. When 2SEASON is on and its file
    // exists, the levels keep their order.
    if (SEA.NSEAS == 2 && !(on(TRIG_2SEASON) && fileExists("2SEASON.ZMT")) && level(1) < level(2))
        std::swap(level(1), level(2));
    if (TRG.ICTLFL == 1 && word(opt::FIXUP) == 0) {
        SEA.NSEAS = 0;
        level(1) = level(2) = 0;
    }
    const bool daily = SER.NPER == 5 || SER.NPER == 7;
    // Period 5 always has at most one level, equal to the period; period 7 is treated so only for
    // a GROUPT output or under NOWEEKLY. With no seasons at all the level is 0 and not the period,
    // so both stay consistent.
    if (SER.NPER == 5 || (daily && (SER.SERNAM(at(SER.NSERIE)).starts_with("GROUPT") || on(TRIG_NOWEEKLY)))) {
        if (SEA.NSEAS > 0) SEA.NSEAS = 1;
        level(1) = SEA.NSEAS > 0 ? SER.NPER : 0;
        level(2) = 0;
    }
}

// The same cap as in the option rules but with the caller's limit. With limit 140 and NPMOD 20, a
// maximum of 130 comes down to 120.
void capOutliers(int limit) {
    NPAZ(MODTAB.NPMOD, 108);
    word(opt::MAX_OUTLIERS) = std::min(word(opt::MAX_OUTLIERS), limit - MODTAB.NPMOD);
    if (word(opt::MAX_OUTLIERS) < 1) word(opt::MAX_OUTLIERS) = word(opt::SUFF_DETERMINISTIC) = 0;
}

// I8: the seasonal fixed effects and the week-of-month dummies, with the
// options and the working data saved around them, then the lead search.
bool calendarDummies(const EntryArgs& args) {
    STOCON(1, 822);
    settleSeasonalLevels();
    // Taken before THEXMAT and WEEKINMO, so that a different count afterwards shows that series
    // were added and the data must be rebuilt.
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
        // Counts full seasonal cycles, with the product of the levels when there are two. Levels
        // 24 and 7 make a cycle of 168, so 600 values hold 3 cycles and the tests are repeated.
        // The lower bound of 1 prevents a division by zero when the level is 0.
        const int cycles = SER.NOB / std::max(1, SEA.NSEAS == 2 ? level(1) * level(2) : level(1));
        if (cycles <= 4) word(REPEAT_TESTS) = 1;
        clearOutputModel();
        STOCON(1, 824);
        STORDAT2(1, 103);
        if (IRETC != RC_OK) return false;
        pass_options::rebuildData(2122, 50);
        if (IRETC != RC_OK) return false;
    }
    return leadSearch(825);
}

// I6: the inputs checked for variation once in the pass.
bool inputCheck(bool& inputCheckDone) {
    if (word(opt::ESTIMATION) != 1 || SER.NSERIE <= 1) return true;
    // A series named as a time index already carries a trend, so local trends are switched off.
    // This loop runs even when the input check itself was done earlier in the pass.
    for (int k = 1; k <= SER.NSERIE; ++k) {
        const std::string& name = SER.SERNAM(at(k));
        if (name.starts_with("TIME") || name.starts_with("IIT00001DAILY")) {
            setTrigger(TRIG_NOTREND, true);
            word(opt::LOCAL_TRENDS) = 0;
        }
    }
    return model_stage::checkInputsOnce(inputCheckDone, RC_INPUT_CHECK_1);
}

// I11: daily data take no transform search; the day-of-month dummies the
// search keeps are committed with a starting model that names them.
bool dailySetup() {
    if (SER.NPER != 7) return true;
    word(2) = 0;
    word(opt::LAMBDA_COUNT) = 0;
    const int before = SER.NSERIE;
    // GENDAY adds series only when it keeps some dummies. An unchanged count means that no data
    // set and no starting model have to be written.
    GENDAY();
    if (SER.NSERIE == before) return true;
    STORDAT2(1, 104);
    MAKEFDAT(2122);
    if (IRETC != RC_OK) return false;
    writeModelFile("STARTMOD.123", SER.SERNAM(at(SER.NSERIE)), SER.NSERIE == 1 ? 1 : 2, SER.NSERIE);
    return IRETC == RC_OK;
}

// I6-I11: the steps of automatic modelling.
bool automaticSteps(const EntryArgs& args, bool& inputCheckDone) {
    if (!inputCheck(inputCheckDone)) return false;
    // Either the fix-up, estimation and at least one season are all present, or 2SEASON alone is
    // enough.
    const bool dummies = (word(opt::FIXUP) == 1 && word(opt::ESTIMATION) == 1 && SEA.NSEAS > 0) || on(TRIG_2SEASON);
    if (dummies) {
        if (!calendarDummies(args)) return false;
    } else {
        if (!leadSearch(829)) return false;
        // leadSearch does not test IRETC after its last STOCON call, so the code is cleared before
        // the next steps look at it.
        IRETC = RC_OK;
    }
    capOutliers(140);
    return dailySetup();
}


// The mark is a tilde in the second character of the name. The name must have at least one
// character, because substr throws on an empty string.
bool unmarked(int k) { return SER.SERNAM(at(k)).substr(1, 1) != "~"; }

bool anyTypedInput(bool (*also)(int)) {
    for (int k = 1; k < SER.NSERIE; ++k)
        if (SER.ITYP(at(k)) != 0 && also(k)) return true;
    return false;
}

// J1, J2: the future values the inputs need.
bool futureValuesCheck() {
    // Settles where the future values come from and whether they are required. The word
    // FUTURE_FILE_IN_USE is read first as a request, then cleared, and set again only when a file
    // was copied to VX50RES.123; scratchFiles relies on that second meaning.
    if (SER.NSERIE <= 1) return true;
    const bool forecasting = word(opt::FORECASTING) == 1;
    const auto any = [](int) { return true; };
    if (word(FUTURE_FILE_IN_USE) == 1) {
        // With no typed input the future file is of no use and is removed. The scratch entry may
        // still name it, but the missing-file branch below then finds no typed input either and
        // raises no error.
        if (!anyTypedInput(any)) {
            IRIDA("DATAYOU.123");
        } else if (forecasting && ENT.NF > 0 && anyTypedInput(unmarked) && !fileExists("DATAYOU.123")) {
            IRETC = RC_DATAYOU_NEEDED;
            return false;
        }
    }
    word(FUTURE_FILE_IN_USE) = 0;
    const std::string future = text::trimRight(OPT.SCRNAM(SCR_FUTURE));
    if (!future.empty() && fileExists(future)) {
        COPY(future, "VX50RES.123");
        word(FUTURE_FILE_IN_USE) = 1;
    } else if (!future.empty()) {
        // A named file that is missing counts as an error only for a run that forecasts without a
        // lead search and has a typed input without the mark.
        if (forecasting && anyTypedInput(any) && word(opt::MAX_LEAD) == 0 && anyTypedInput(unmarked)) {
            IRETC = RC_CAUSE_FILE_MISSING;
            return false;
        }
    } else if (forecasting && !on(TRIG_STARTMOD) &&
               anyTypedInput([](int k) { return unmarked(k) && !SER.SERNAM(at(k)).starts_with("FIXED_EFF"); })) {
        IRETC = RC_CAUSE_FILE_EXPECTED;
        return false;
    }
    return true;
}

// J3, J4: the scratch copies of the model stage. No scratch entry names a
// weights file, so the weights stay off.
void scratchFiles() {
    word(WEIGHTS_IN_USE) = 0;
    const std::string retained = text::trimRight(OPT.SCRNAM(SCR_RETAINED));
    if (!retained.empty() && fileExists(retained)) COPY(retained, "ZMTSCR.W1");
    if (word(FUTURE_FILE_IN_USE) != 1) return;
    const int in = openPoolFile("VX50RES.123");
    if (in == 0) return;
    IRIDA("VX50PRO.123");
    if (const int out = openPoolFile("VX50PRO.123"); out != 0) {
        std::string line;
        // Each line is cut or padded to 80 characters, so the copy has records of one length.
        for (int n = 0; n < FUTURE_LINES && io::readLine(in, line); ++n) io::writeLine(out, text::fixed(line, 80));
        FILECL(out, 0, 0);
    }
    FILECL(in, 0, 0);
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
    // The search goes no further than half the series, so that a period can be seen at least
    // twice. With 120 values, an upper value of 48 and a detection limit of 60, it stops at 48.
    const int h = std::min({SER.NOB / 2, hi, word(DETECTION_LIMIT)});
    if (h <= MAX_SEASONAL_SEARCH) {
        int found = 0;
        FINDSEAS(args.objectives, lo, h, found, 0);
        if (IRETC == RC_STOP_REQUESTED) return false;
        // Only a stop request is passed on. Any other failure of the search is dropped and
        // modelling goes on.
        IRETC = RC_OK;
    }
    // The run continues as ordinary automatic modelling. With FIXUP and NSEAS at 0, automaticSteps
    // builds no calendar dummies unless 2SEASON is on.
    setTrigger(TRIG_UCM, false);
    word(opt::AUTOMATIC) = 1;
    word(opt::FIXUP) = 0;
    SEA.NSEAS = 0;
    word(opt::IDENTIFICATION) = 1;
    return true;
}

}  // namespace

ModelStageEnd modelStageSetup(const EntryArgs& args) {
    using namespace model_stage;
    Routine routine("MODELSET");
    // Both files are looked up before any step runs, because qubixSwitches removes RECOVERY.ZMT
    // later in the pass.
    RSM.recoveryBefore = fileExists("RECOVERY.ZMT");
    const bool qubix = fileExists("QUBIX.ZMT");
    // The calendar phase checked the inputs of an automatic run with inputs.
    bool inputCheckDone = word(opt::AUTOMATIC) == 1 && SER.NSERIE > 1 && args.objectives[0] == 0;
    // This must stay below the line that sets inputCheckDone, which needs the automatic word as
    // the calendar phase left it.
    if (fileExists("STARTMOD.123")) word(opt::AUTOMATIC) = 0;
    // Putting the name in the scratch entry is what lets futureValuesCheck find the file.
    if (fileExists("DATAYOU.123")) OPT.SCRNAM(SCR_FUTURE) = text::fixed("DATAYOU.123", 12);
    if (SER.NSERIE > 3) OPT.IPRSW(18) = 0;
    if (on(TRIG_UCM) && !seasonalitySearch(args)) return ModelStageEnd::Failure;
    FIN.ISHIFT.fill(0);
    STAGE(1);
    LED.MAXSHF = 0;
    OPT.RUNEXT = "123";
    IRETC = RC_OK;
    if (word(opt::INTERMITTENT) == 1 && SER.NSERIE == 1) word(opt::IDENTIFICATION) = 0;
    if (word(opt::AUTOMATIC) == 1 && word(opt::ESTIMATION) == 0) OPT.IPRSW(opt::REPORT_EXCEPTIONS) = 0;

    if (word(opt::AUTOMATIC) == 1 && !automaticSteps(args, inputCheckDone)) return ModelStageEnd::Failure;
    // Runs after the automatic steps, as these may add inputs or change their number.
    if (!futureValuesCheck()) return ModelStageEnd::Failure;
    scratchFiles();
    if (!outputsWithoutVariation(inputCheckDone)) return ModelStageEnd::Failure;
    if (!reusePreparation()) return ModelStageEnd::Failure;
    // The order of the next three calls matters: the SWISS settings replace the general rules, and
    // the final checks judge the result of both.
    lastOptionRules(args);
    swissConfiguration();
    if (!finalChecks(args, qubix)) return ModelStageEnd::Failure;
    return ModelStageEnd::Continue;
}

}  // namespace tamberly

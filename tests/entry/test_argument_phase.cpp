// The argument checks and working data of the entry: the phase's codes, the
// objective and type rules, the forecast limit, the working-data files of a
// call that reaches the model stage, the removal of inputs that do not vary,
// the array path and DELSE.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "engine/control/argument_checks.h"
#include "engine/control/entry.h"
#include "engine/control/format_table.h"
#include "engine/control/options.h"
#include "engine/control/pass_start.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/data/day_serial.h"
#include "engine/data/makefdaz.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/delse.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

using Prepare = std::function<void(vxtools::EngineCall&)>;

using Inspector = std::function<std::string(const vxtools::EngineCall&)>;

// What the phase left: how it ended, IRETC, and what `inspect` found.
struct Inspected {
    // These defaults remain when the child fails; the empty ending equals none of the words
    // endName returns, so a comparison with an expected ending fails.
    std::string end;
    int code = -1;
    std::string found;
};

// Turns the ending into a word that can cross the pipe as text and reads clearly in a failed
// comparison.
const char* endName(ArgumentPhaseEnd end) {
    switch (end) {
        case ArgumentPhaseEnd::Continue: return "continue";
        case ArgumentPhaseEnd::Failure: return "failure";
        case ArgumentPhaseEnd::Exit: return "exit";
        case ArgumentPhaseEnd::ModelReplaced: return "constant model";
        case ArgumentPhaseEnd::RollingStart: return "rolling start";
    }
    return "?";
}

// The phase as the first pass of a call runs it, up to the model stage: the
// call's own settings, the pass start, then the argument checks; `inspect`
// runs in the child afterwards and words its findings.
Inspected runPhase(const vxtools::ProblemSet& set, const Prepare& prepare, const Inspector& inspect, int mode = 4) {
    const std::string report = vxtest::reportFromChild([&] {
        vxtools::EngineCall c(set, std::filesystem::current_path().string());
        // Has to come before the arguments are gathered: they hold pointers into the call's
        // buffers, and a buffer resized afterwards could move away from them.
        if (prepare) prepare(c);
        const EntryArgs args{static_cast<std::int16_t>(mode), c.runFolder.data(), c.objectives, c.dataProperties,
                             c.names.data(), c.types.data(), c.historical.data(), c.future.data(),
                             c.retained.data(), c.counts.data(), c.modelLines.data(), c.equationLines.data(),
                             c.forecasts.data(), c.fitted.data(), c.residuals.data(), c.adjusted.data(),
                             c.interventions.data(), c.statistics.data(), &c.status};
        FORMATZ();
        ENT.IMODE = ENT.IMODE0 = mode;
        ENT.NPASS = ENT.NF = ENT.IABJ = 0;
        // Stays in place when passStart returns false or leaves a code other than RC_OK. The
        // inspector runs in that case too, and the code line tells the reason.
        std::string end = "not reached";
        if (passStart(args) && IRETC == RC_OK) end = endName(argumentPhase(args));
        return end + "\n" + std::to_string(IRETC) + "\n" + inspect(c);
    });
    Inspected out;
    // Splits at the first two line breaks only, so the inspector's findings may hold line breaks
    // of their own.
    const auto nl = report.find('\n');
    if (nl == std::string::npos) return out;
    const auto nl2 = report.find('\n', nl + 1);
    out.end = report.substr(0, nl);
    out.code = std::stoi(report.substr(nl + 1, nl2 - nl - 1));
    out.found = report.substr(nl2 + 1);
    return out;
}

// Joins numbers with single spaces: {3, 1, 3} becomes "3 1 3". Truth values come out as 1 or 0.
std::string words(std::initializer_list<long> values) {
    std::string s;
    for (long v : values) s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

// Replaces the clock of the whole process. The tests call it from `prepare`, which runs in the
// child, so the setting ends with that child and the next case starts with the normal clock.
void fixClock(int year, int month, int day) {
    clock::setSource([=] { return clock::LocalTime{year, month, day, 10, 30, 20}; });
}

// Finds the text at any position in a line, whereas traced wants its text at the line's start.
bool logHolds(const std::string& file, const std::string& text) {
    for (const auto& line : vxtest::readLines(file))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// The run log shows a routine called by the entry (at depth 2).
bool traced(const std::string& routine) {
    // The name is matched as a prefix: "ER12" also finds longer tags that begin with it. The log
    // is read from the current directory, so the run folder has to be alive still.
    for (const auto& line : vxtest::readLines("VELTRIX.TXT"))
        if (line.rfind("   2" + routine, 0) == 0) return true;
    return false;
}

// ---- Problem sets ----------------------------------------------------------

// Monthly SALES with the supplied input PRICE (type 1) and the event input
// PROMO (type 3, ones at periods 3 and 15): 24 observations from January
// 2019, 12 supplied values per input (6 retained periods + 6 forecasts), 6
// retained values per series. The values are those of the golden files in
// tests/fixtures/entry.
vxtools::ProblemSet salesWithTwoInputs() {
    vxtools::ProblemSet set;
    const std::int16_t props[8] = {3, 12, 2019, 1, 24, 12, 6, 6};
    std::copy(std::begin(props), std::end(props), set.dataProperties);
    set.names = {"PRICE", "PROMO", "SALES"};
    set.types = {1, 3, 0};
    set.typedInputs = 2;
    // The three histories follow each other in the order of the names: PRICE in elements 0 to 23,
    // PROMO in 24 to 47, SALES in 48 to 71. Tests that overwrite a single series rely on these
    // positions.
    for (int t = 0; t < 24; ++t) set.historical.push_back(10 + (t % 4) * 0.5);
    for (int t = 0; t < 24; ++t) set.historical.push_back(t == 2 || t == 14 ? 1 : 0);
    for (int t = 0; t < 24; ++t) set.historical.push_back(100 + 2 * t + t % 3);
    // Supplied values come input by input as well, 12 for PRICE (12 to 14.75) and then 12 for
    // PROMO. SALES, being the output, has none.
    for (int j = 0; j < 12; ++j) set.future.push_back(12 + 0.25 * j);
    for (int j = 0; j < 12; ++j) set.future.push_back(j == 1 || j == 8 ? 1 : 0);
    // Six values per series, the output included: PRICE, then PROMO, then SALES from 150 to 155.
    set.retained = {11, 11.5, 12, 12.5, 13, 13.5, 0, 0, 1, 0, 0, 0, 150, 151, 152, 153, 154, 155};
    return set;
}

// One input of type `type` with the given history, and the output SALES;
// `nob` monthly observations, 6 forecasts with their supplied values.
vxtools::ProblemSet salesWithInput(const std::vector<double>& input, int type) {
    vxtools::ProblemSet set = vxtest::monthlySeries(static_cast<int>(input.size()), 6);
    set.dataProperties[0] = 2;
    // Has to equal the length of `future` below, six values for the single input.
    set.dataProperties[5] = 6;
    set.names = {"PROMO", "SALES"};
    set.types = {static_cast<std::int16_t>(type), 0};
    set.typedInputs = 1;
    // Inputs come before the output, so the new history goes in front of the SALES values that
    // monthlySeries made.
    set.historical.insert(set.historical.begin(), input.begin(), input.end());
    set.future = {0, 0, 1, 0, 0, 0};
    return set;
}

// Periods count from 1, so period 3 sets element 2. Each period has to lie between 1 and `nob`, as
// nothing checks the index.
std::vector<double> onesAt(int nob, const std::vector<int>& periods) {
    std::vector<double> v(static_cast<std::size_t>(nob), 0.0);
    for (int p : periods) v[static_cast<std::size_t>(p - 1)] = 1.0;
    return v;
}

void expectGolden(const std::string& name) {
    const auto expected = vxtest::readLines(vxtest::fixture("entry/" + name));
    const auto actual = vxtest::readLines(name);
    // An empty fixture has to fail here, since it would otherwise match an empty output file.
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(expected.empty()) << name;
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << name << " record " << i + 1;
}

}  // namespace

// ---- The working data set of a call -----------------------------------------

TEST(ArgumentPhase, ACallReachingTheModelStageLeavesTheWorkingDataFiles) {
    {
        // The inner block ends this run folder before the second one is made, so the whole call
        // below cannot find files left by the phase alone.
        vxtest::RunFolder folder;
        // The fixed date keeps the result independent of the day on which the test runs.
        const auto run = runPhase(salesWithTwoInputs(), [](auto&) { fixClock(2026, 3, 15); },
                                  [](const auto&) { return words({SER.NSERIE, SER.ITYP(1), SER.ITYP(2)}); });
        EXPECT_EQ(run.end, "continue");
        EXPECT_EQ(run.code, RC_OK);
        EXPECT_EQ(run.found, "3 1 3");  // PROMO's ones lie 12 periods apart: it stays of type 3
        expectGolden("DATAYOU.123");
        expectGolden("DATARET.123");
        expectGolden("PARAMIN.TXT");
    }
    // The whole call goes on into the model stage; the dump stays as written.
    vxtest::RunFolder folder;
    // The status is not looked at: this part asks only whether the model stage was entered and
    // whether the dump survived it.
    vxtest::runEntry(salesWithTwoInputs(), 4, [](auto&) { fixClock(2026, 3, 15); });
    EXPECT_TRUE(traced("BOTH1"));
    expectGolden("PARAMIN.TXT");
}

// ---- The codes of the phase ----------------------------------------------------

namespace {

// The count per series is the total divided by the number of names, so the total has to be a
// multiple of it: 18 values for three series give 6. The size is read before the vector is moved
// away.
vxtools::ProblemSet withRetained(vxtools::ProblemSet set, std::vector<double> retained) {
    set.dataProperties[6] = static_cast<std::int16_t>(retained.size() / set.names.size());
    set.retained = std::move(retained);
    return set;
}

// The output is the last name, so inputs keep theirs. Only the periodicity changes, 7 for daily
// and 12 for monthly; the observations stay as they were.
vxtools::ProblemSet named(vxtools::ProblemSet set, const std::string& name, int periodicity) {
    set.names.back() = name;
    set.dataProperties[1] = static_cast<std::int16_t>(periodicity);
    return set;
}

vxtools::ProblemSet withObjective(vxtools::ProblemSet set, int objective) {
    set.objectives[0] = static_cast<std::int16_t>(objective);
    return set;
}

// Gives two names and two types whatever `nseries` says, so the number passed has to be 2.
vxtools::ProblemSet identificationOnly(int nseries, int nob) {
    vxtools::ProblemSet set = withObjective(vxtest::monthlySeries(nob, 6), 97);
    set.dataProperties[0] = static_cast<std::int16_t>(nseries);
    set.names = {"PRICE", "SALES"};
    set.types = {0, 0};
    set.historical.insert(set.historical.begin(), set.historical.begin(), set.historical.end());
    return set;
}

}  // namespace

// The codes are what the caller receives; a set without fault reaches the
// model stage.
TEST(ArgumentPhase, EachFaultyArgumentGivesItsCode) {
    // Stands for "no code expected": such a case is judged by the trace of BOTH1 instead of by the
    // returned status.
    constexpr int MODEL_STAGE = -1;
    struct Case {
        const char* what;
        vxtools::ProblemSet set;
        std::vector<std::string> triggers;
        int year;  // of the clock
        int code;
    };
    const auto single = vxtest::monthlySeries();
    // Several rows come in pairs that pin a limit from both sides. 52 retained values pass and 53
    // do not; -999.995 is 0.004 from -999.999 and counts as missing, while -999.98 is 0.019 away
    // and is an ordinary value. In a dated name, two underscores and six digits precede the series
    // name, and the last two digits are the year: "__010135SALES" has year 35.
    const std::vector<Case> cases = {
        {"output series of type 1", [&] { auto s = single; s.types = {1}; return s; }(), {}, 2026, RC_OUTPUT_TYPE},
        {"52 retained values", withRetained(single, std::vector<double>(52, 150.0)), {}, 2026, MODEL_STAGE},
        {"53 retained values", withRetained(single, std::vector<double>(53, 150.0)), {}, 2026, RC_RETAINED_MAX},
        {"identification only, 2 series, 2 observations", identificationOnly(2, 2), {}, 2026, RC_ID_KITCHEN_SINK},
        {"retained value -999.999", withRetained(single, {-999.999, 150}), {}, 2026, RC_RETAINED_MISSING},
        {"retained value -999.995", withRetained(single, {-999.995, 150}), {}, 2026, RC_RETAINED_MISSING},
        {"retained value -999.98", withRetained(single, {-999.98, 150}), {}, 2026, MODEL_STAGE},
        {"regression of several series", withObjective(salesWithTwoInputs(), 201), {}, 2026, RC_AUTO_ARIMA_CAUSAL},
        {"regression of one series", withObjective(single, 201), {}, 2026, MODEL_STAGE},
        {"RETAINED.ZMT without a rolling horizon", single, {"RETAINED.ZMT"}, 2026, RC_ROLLING_DONE},
        {"daily, dated, year 35", named(single, "__010135SALES", 7), {}, 2026, RC_DAILY_FIRST_YEAR},
        {"daily, dated, year 05", named(single, "__010105SALES", 7), {}, 2026, MODEL_STAGE},
        {"monthly, dated, year 00", named(single, "__010100SALES", 12), {}, 2026, RC_FIRST_YEAR},
        {"monthly, dated, year 99, clock in 2100", named(single, "__010199SALES", 12), {}, 2100, RC_FIRST_YEAR},
        // Before the year field is looked at, the data file's reader refuses
        // a start date after today.
        {"monthly, dated, year 99", named(single, "__010199SALES", 12), {}, 2026, RC_FIRST_PERIOD},
        {"monthly, dated, year 05", named(single, "__010105SALES", 12), {}, 2026, MODEL_STAGE},
        {"daily, date blotted out by NODATE.ZMT", named(single, "__010105SALES", 7), {"NODATE.ZMT"}, 2026,
         MODEL_STAGE},
        {"monthly, \"__\" without a date", named(single, "__SALES", 12), {}, 2026, MODEL_STAGE},
        {"X-11 stop", single, {"MAKEX11.ZMT"}, 2026, RC_OK},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps one row's trigger files from switching something in the
        // next.
        vxtest::RunFolder folder;
        for (const auto& t : c.triggers) vxtest::writeFile(t, "1\n");
        // Copied out so that the lambda captures one number; capturing `c` by value would copy the
        // whole case with its problem set.
        const int year = c.year;
        const int status = vxtest::runEntry(c.set, 4, [=](auto&) { fixClock(year, 3, 15); }).status;
        // What the model stage returns depends on the modelling, so the status is compared only
        // for rows that stop earlier. Those rows must also show no trace of BOTH1, which proves
        // that the code came from before that stage.
        if (c.code == MODEL_STAGE) {
            EXPECT_TRUE(traced("BOTH1")) << c.what;
        } else {
            EXPECT_EQ(status, c.code) << c.what;
            EXPECT_FALSE(traced("BOTH1")) << c.what;
        }
    }
}

// The programs' modes copy the details report at the common exit; the
// copy's success does not hide the run's failure code.
TEST(ArgumentPhase, TheWorkbenchModesHandBackTheFailureCode) {
    auto set = vxtest::monthlySeries();
    // The single series is the output, and an output may not be of type 1; the table above expects
    // the same code for this fault in mode 4.
    set.types = {1};
    for (int mode : {2, 3, 4}) {
        vxtest::RunFolder folder;
        EXPECT_EQ(vxtest::runEntry(set, mode).status, RC_OUTPUT_TYPE) << "mode " << mode;
    }
}

TEST(ArgumentPhase, TheX11StopLeavesOnlyItsNote) {
    vxtest::RunFolder folder;
    // The file is empty here and holds "1" in the table above; the stop happens either way.
    vxtest::writeFile("MAKEX11.ZMT", "");
    EXPECT_EQ(vxtest::runEntry(vxtest::monthlySeries()).status, RC_OK);
    // Comparing the whole list also demands that nothing else was written to the report, neither
    // before nor after the note.
    EXPECT_EQ(vxtest::readLines("DETAILS.HTM"), std::vector<std::string>{" TERMINATED X11 OPTION NORMALLY"});
}

// ---- Objectives, types and forecasts -------------------------------------------

TEST(ArgumentPhase, ObjectiveCodesThatDoNotFitTheDataAreCleared) {
    struct Case {
        int objective;
        bool severalSeries;
        int kept;
    };
    // Whether a code fits can depend on the number of series, in either direction: 12 is kept for
    // one series and cleared for three, 51 the other way round.
    const std::vector<Case> cases = {
        {12, true, 0}, {12, false, 12}, {51, false, 0}, {51, true, 51}, {99, false, 99},
        {30, false, 0}, {90, false, 0}, {200, false, 0}, {150, true, 0},
    };
    for (const auto& c : cases) {
        vxtest::RunFolder folder;
        const auto set = withObjective(c.severalSeries ? salesWithTwoInputs() : vxtest::monthlySeries(), c.objective);
        // Reads the caller's own array, so the test shows that the clearing is written back into
        // the argument.
        const auto run = runPhase(set, {}, [](const auto& call) { return words({call.objectives[0]}); });
        EXPECT_EQ(run.end, "continue") << c.objective;
        EXPECT_EQ(run.found, std::to_string(c.kept)) << c.objective << (c.severalSeries ? " with 3 series" : " alone");
    }
}

TEST(ArgumentPhase, ATypeThreeInputThatMarksEventsBecomesTypeOne) {
    struct Case {
        int nob;
        std::vector<int> ones;
        int type;
    };
    // Both the gap and the length matter. Ones at periods 3 and 8 are 5 apart and turn the input
    // into type 1 with 24 observations, but not with 9; ones at 3 and 10 are 7 apart and leave
    // type 3.
    const std::vector<Case> cases = {{24, {3, 8}, 1}, {24, {3, 10}, 3}, {9, {3, 8}, 3}};
    for (const auto& c : cases) {
        vxtest::RunFolder folder;
        const auto run = runPhase(salesWithInput(onesAt(c.nob, c.ones), 3), {},
                                  [](const auto& call) { return words({SER.ITYP(1), call.types[0]}); });
        EXPECT_EQ(run.end, "continue");
        // The type appears twice because the engine's series table and the caller's argument have
        // to agree after the change.
        EXPECT_EQ(run.found, words({c.type, c.type}))
            << c.nob << " observations, ones at " << c.ones[0] << " and " << c.ones[1];
    }
}

TEST(ArgumentPhase, MoreThan600ForecastsAreCutForOneSeriesAndRefusedForSeveral) {
    {
        vxtest::RunFolder folder;
        // Two retained values are added so that the test can see them dropped along with the
        // surplus forecast.
        const auto set = withRetained(vxtest::monthlySeries(36, 601), {150, 151});
        const auto run = runPhase(set, {}, [](const auto& call) {
            return words({call.dataProperties[7], ENT.NF, call.dataProperties[6], WDS.ISNU});
        });
        EXPECT_EQ(run.end, "continue");
        // The limit of 600 shows up both in the caller's count and in ENT.NF, and the retained
        // count is 0 in both places.
        EXPECT_EQ(run.found, "600 600 0 0");
    }
    vxtest::RunFolder folder;
    auto set = salesWithTwoInputs();
    set.dataProperties[7] = 601;
    set.dataProperties[5] = 601;
    // Slot 5 now promises 601 supplied values for each of two inputs, so the buffer has to grow to
    // 1202; resize keeps the 24 values already there and fills the rest with 1.
    set.future.resize(2 * 601, 1.0);
    EXPECT_EQ(vxtest::runEntry(set).status, RC_MAX_FORECASTS);
    // The failure is filed under the step's tag, cut to the name it replaces.
    EXPECT_TRUE(std::filesystem::exists("BADNA.ERR"));
}

TEST(ArgumentPhase, ADatedDailySeriesGetsItsDayNumberAndDailySwitches) {
    vxtest::RunFolder folder;
    // No trigger file is written in this folder, so the three switches can be on only because the
    // series is daily and dated.
    const auto run = runPhase(named(vxtest::monthlySeries(), "__010105SALES", 7), {}, [](const auto&) {
        return words({DSN.IDAY0, TRG.ITRIGGER(TRIG_NOARIMA), TRG.ITRIGGER(TRIG_NOFIXDAY), TRG.ITRIGGER(TRIG_NOMONDUM)});
    });
    EXPECT_EQ(run.end, "continue");
    // The stored number is that of the day before the first observation: 38352 + 1 gives the start
    // date.
    EXPECT_EQ(run.found, "38352 1 1 1");  // 1 January 2005 is day 38353
}

// ---- Series removed before modelling ---------------------------------------------

TEST(ArgumentPhase, AnInputThatDoesNotVaryDisappearsBeforeModelling) {
    struct Case {
        const char* what;
        std::function<double(int)> price;
        bool removed;
    };
    // The middle row differs by 0.000001, which is within the tolerance, and the last by 0.001,
    // which is beyond it. One deviating value is enough to keep the input.
    const std::vector<Case> cases = {
        {"all equal", [](int) { return 10.0; }, true},
        {"within 0.00001 of the first", [](int t) { return t == 7 ? 10.000001 : 10.0; }, true},
        {"one value 0.001 off", [](int t) { return t == 7 ? 10.001 : 10.0; }, false},
    };
    for (const auto& c : cases) {
        vxtest::RunFolder folder;
        auto set = salesWithTwoInputs();
        // The first 24 elements are PRICE's history; the other two series keep their values and
        // must survive.
        for (int t = 0; t < 24; ++t) set.historical[static_cast<std::size_t>(t)] = c.price(t);
        const auto run = runPhase(set, {}, [](const auto&) {
            // The first name tells which series went: once PRICE is removed, PROMO moves up to
            // place 1. Names are stored at a fixed width, hence the trimming.
            return words({SER.NSERIE}) + " " + text::trimRight(SER.SERNAM(1));
        });
        EXPECT_EQ(run.end, "continue") << c.what;
        EXPECT_EQ(run.found, c.removed ? "2 PROMO" : "3 PRICE") << c.what;
        // The retained values go with the series: 6 for each series left.
        const auto retained = vxtest::readLines("DATARET.123");
        EXPECT_EQ(retained.size(), c.removed ? 12u : 18u) << c.what;
        // The first record belongs to whichever series is now first, 0 for PROMO or 11 for PRICE.
        // The test for an empty list is needed because the size check above does not stop the
        // case, and front() on an empty vector is undefined.
        EXPECT_EQ(retained.empty() ? "" : retained.front(), c.removed ? " 0" : " 11") << c.what;
        // Characters 10 to 19 of the first record hold the number of series, right-aligned in ten
        // columns.
        EXPECT_EQ(vxtest::readLines("FAST.DAT").front().substr(10, 10), c.removed ? "         2" : "         3")
            << c.what;
    }
}

TEST(ArgumentPhase, AProtectedInputThatDoesNotVaryStaysWithItsRetainedValues) {
    vxtest::RunFolder folder;
    vxtest::writeFile("RETFIXED.ZMT", "");
    auto set = salesWithTwoInputs();
    // The protection needs this name as well as the RETFIXED.ZMT file; the constant history set
    // below would otherwise get the input removed, as in the test before.
    set.names[0] = "FIXED_EFF_1";
    for (int t = 0; t < 24; ++t) set.historical[static_cast<std::size_t>(t)] = 1.0;
    const auto run = runPhase(set, {}, [](const auto&) { return words({SER.NSERIE}); });
    EXPECT_EQ(run.found, "3");
    // Three series with six retained values each: nothing was taken out of the file either.
    EXPECT_EQ(vxtest::readLines("DATARET.123").size(), 18u);
}

TEST(ArgumentPhase, JustArmaLeavesTheOutputSeriesAlone) {
    vxtest::RunFolder folder;
    vxtest::writeFile("JUSTARMA.ZMT", "");
    const auto run = runPhase(salesWithTwoInputs(), {}, [](const auto&) {
        return words({SER.NSERIE, WDS.ISNU}) + " " + text::trimRight(SER.SERNAM(1));
    });
    EXPECT_EQ(run.end, "continue");
    // Both inputs are gone and SALES has moved from place 3 to place 1.
    EXPECT_EQ(run.found, "1 0 SALES");
    EXPECT_EQ(vxtest::readLines("FAST.DAT").front().substr(10, 10), "         1");
}

TEST(ArgumentPhase, DataThatAllowNoModelSearchGoToTheConstantModel) {
    struct Case {
        const char* what;
        vxtools::ProblemSet set;
        bool nodrop;
        const char* end;
        const char* series;
    };
    auto flat = salesWithTwoInputs();
    // SALES starts at element 48, behind two inputs of 24 values, so only the output becomes flat.
    std::fill(flat.historical.begin() + 48, flat.historical.end(), 100.0);
    // The constant model takes the output alone, and the pass goes on to the hand-back.
    const std::vector<Case> cases = {
        {"an output that does not vary", flat, false, "constant model", "1"},
        {"5 observations", vxtest::monthlySeries(5, 3), false, "constant model", "1"},
        {"5 observations, NODROP.ZMT", vxtest::monthlySeries(5, 3), true, "continue", "1"},
        {"6 observations", vxtest::monthlySeries(6, 3), false, "continue", "1"},
        {"an output that varies", salesWithTwoInputs(), false, "continue", "3"},
    };
    for (const auto& c : cases) {
        vxtest::RunFolder folder;
        if (c.nodrop) vxtest::writeFile("NODROP.ZMT", "");
        const auto run = runPhase(c.set, {}, [](const auto&) { return words({SER.NSERIE}); });
        // The expected ending also decides whether CONSTANT.ZZZ must exist, so an ordinary pass
        // that leaves the file behind fails too.
        const bool constant = std::string(c.end) == "constant model";
        EXPECT_EQ(run.end, c.end) << c.what;
        // Going to the constant model is no failure: the code stays RC_OK, and only the ending
        // tells the two paths apart.
        EXPECT_EQ(run.code, RC_OK) << c.what;
        EXPECT_EQ(std::filesystem::exists("CONSTANT.ZZZ"), constant) << c.what;
        // The flat set starts with three series and must end with one, while the set that varies
        // keeps its three.
        EXPECT_EQ(run.found, c.series) << c.what;
    }
}

// ---- The array path ---------------------------------------------------------------

namespace {

// ARRAY.API of one monthly series of `values` observations, `written` of
// them in the file.
void writeArrayFile(int values, int written) {
    // From the fourth line on, the header follows the order of the data properties: 1 series, 12
    // periods a year, 2019, period 1, the observations, no supplied and no retained values, 6
    // forecasts. The name and type come next, then one observation per line.
    std::string file = "0\n0\n0\n1\n12\n2019\n1\n" + std::to_string(values) + "\n0\n0\n6\nSALES\n0\n";
    // The values begin 100, 104, 108, 112, 112, so the series varies and is not taken for a
    // constant one. With `written` below `values`, the file ends before the announced count is
    // reached.
    for (int t = 0; t < written; ++t) file += std::to_string(100 + 3 * t + t % 4) + "\n";
    vxtest::writeFile("ARRAY.API", file);
}

}  // namespace

TEST(ArgumentPhase, TheArrayPathReadsArrayApi) {
    vxtest::RunFolder folder;
    writeArrayFile(24, 24);
    // Mode 0 takes its data from the file. The set passed here has one observation and no
    // forecasts, so the 24 and the 6 found below can only come from ARRAY.API.
    const auto run = runPhase(vxtest::monthlySeries(1, 0), {},
                              [](const auto&) { return words({SER.NSERIE, SER.NOB, ENT.NF}); }, 0);
    EXPECT_EQ(run.end, "continue") << run.code;
    EXPECT_EQ(run.found, "1 24 6");
    EXPECT_TRUE(logHolds("VELTRIX.TXT", " BEFORE RDATA3 Q1 "));
    EXPECT_TRUE(std::filesystem::exists("PARAMIN.TXT"));
}

TEST(ArgumentPhase, MakepairEndsTheArrayPathEarly) {
    vxtest::RunFolder folder;
    // The file is complete, so the early return cannot be put down to a failed read.
    writeArrayFile(24, 24);
    vxtest::writeFile("MAKEPAIR.ZMT", "");
    EXPECT_EQ(vxtest::runEntry(vxtest::monthlySeries(1, 0), 0).status, RC_EARLY_RETURN);
}

TEST(ArgumentPhase, AFailedArrayReadSkipsTheFailurePath) {
    vxtest::RunFolder folder;
    // Announces 24 observations and holds 20, so the reader runs out of data within the history.
    writeArrayFile(24, 20);
    EXPECT_EQ(vxtest::runEntry(vxtest::monthlySeries(1, 0), 0).status, RC_ARRAY_HISTORY);
    // DETWRITE and DONE with the array reader's own tags, and nothing else.
    EXPECT_TRUE(traced("ER052180"));
    EXPECT_TRUE(traced("DONE03"));
    // Matching by prefix makes this rule out each traced tag that begins with ER12, not just one
    // exact name.
    EXPECT_FALSE(traced("ER12"));
}

// ---- DELSE ------------------------------------------------------------------------

namespace {

// Three series A, B and SALES of two observations, with stored forecasts
// for A and B; `setup` adds the case's switches; then DELSE(iser). Reports
// the series left, the necessity test and whether A's and B's stored
// forecasts remain.
std::string afterDelse(int iser, const std::function<void()>& setup) {
    return vxtest::reportFromChild([&] {
        // DELSE is called directly, without an entry call before it, so the state it works on is
        // set by hand. It lives in the child and is gone when the child ends.
        ENT.IMODE = 4;
        SER.NSERIE = 3;
        SER.NINP = 2;
        SER.NOB = 2;
        const char* names[] = {"A", "B", "SALES"};
        // The engine's series count from 1 and the C array from 0; text::fixed brings each name to
        // the stored width.
        for (int k = 1; k <= 3; ++k) SER.SERNAM(static_cast<std::size_t>(k)) = text::fixed(names[k - 1], NAME_LENGTH);
        // A gets two kinds of stored file, so the report shows whether both are removed; B gets
        // one, to show that another series' file is left alone.
        for (const char* f : {"A.ORP", "A.QUE", "B.ORP"}) vxtest::writeFile(f, "1\n");
        // Starts at 1, so a 0 in the report can only mean that the test was switched off on the
        // way.
        OPT.OPTINT(7) = 1;
        // Runs after the defaults and just before DELSE, so a case can overwrite them, for
        // instance by renaming series 1.
        setup();
        DELSE(iser, nullptr, NAME_LENGTH, 1);
        std::string found;
        // Counts up to the number of series as DELSE left it, so a removed series disappears from
        // the list.
        for (int k = 1; k <= SER.NSERIE; ++k) found += text::trimRight(SER.SERNAM(static_cast<std::size_t>(k))) + " ";
        return found + words({OPT.OPTINT(7), std::filesystem::exists("A.ORP"), std::filesystem::exists("A.QUE"),
                              std::filesystem::exists("B.ORP")});
    });
}

void constranWithCoefficients(int n) {
    // Sets the switch directly, since no entry call runs here to look for trigger files. The file
    // itself has the series A on its second line.
    TRG.ITRIGGER(TRIG_CONSTRAN) = 1;
    vxtest::writeFile("CONSTRAN.ZMT", "X\nA\n");
    MODTAB.NFAC(2, 1) = 1;
    // The number of coefficients decides the outcome for A: with 1 it is kept, with 2 it is
    // removed like an unprotected series.
    MODTAB.NCOF(1, 1) = n;
}

}  // namespace

TEST(Delse, RemovesTheSeriesAndItsStoredForecasts) {
    vxtest::RunFolder folder;
    // Reads as follows: B and SALES are left, the necessity test is still on, A.ORP and A.QUE are
    // gone, and B.ORP remains.
    EXPECT_EQ(afterDelse(1, [] {}), "B SALES 1 0 0 1");
}

TEST(Delse, KeepsStoredForecastsWhileWord30Or143IsSet) {
    for (int word : {30, 143}) {
        vxtest::RunFolder folder;
        // Either word protects just the files: A still leaves the series table, and the necessity
        // test stays on.
        EXPECT_EQ(afterDelse(1, [=] { OPT.OPTINT(static_cast<std::size_t>(word)) = 1; }), "B SALES 1 1 1 1") << word;
    }
}

TEST(Delse, KeepsProtectedSeriesAndSwitchesTheNecessityTestOff) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        std::string found;
    };
    // In the second row the series is removed, yet A.ORP and A.QUE stay: series 1 is called
    // FIXED_EFF_2 by then, and files are stored under a series' name. The necessity test falls to
    // 0 only in the rows where the series is kept.
    const std::vector<Case> cases = {
        {"fixed effect with RETFIXED.ZMT",
         [] {
             SER.SERNAM(1) = text::fixed("FIXED_EFF_2", NAME_LENGTH);
             TRG.ITRIGGER(TRIG_RETFIXED) = 1;
         },
         "FIXED_EFF_2 B SALES 0 1 1 1"},
        {"fixed effect without RETFIXED.ZMT", [] { SER.SERNAM(1) = text::fixed("FIXED_EFF_2", NAME_LENGTH); },
         "B SALES 1 1 1 1"},
        {"CONSTRAN.ZMT, one coefficient", [] { constranWithCoefficients(1); }, "A B SALES 0 1 1 1"},
        {"CONSTRAN.ZMT, two coefficients", [] { constranWithCoefficients(2); }, "B SALES 1 0 0 1"},
    };
    for (const auto& c : cases) {
        vxtest::RunFolder folder;
        EXPECT_EQ(afterDelse(1, c.setup), c.found) << c.what;
    }
}

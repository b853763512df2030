// The starting model and control options of a pass: what each trigger file,
// control-file branch and objective code changes, the intermittent-demand
// choice on plain data, and the phase's codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/control/argument_checks.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/option_phase.h"
#include "engine/control/options.h"
#include "engine/control/pass_start.h"
#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/core/clock.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

using Inspector = std::function<std::string(const vxtools::EngineCall&)>;
struct File {
    std::string name, content;
};

// The initial values stand when the report holds no newline. An empty end and code -1 match no
// case's expectation, so a child that reported nothing shows up as a failed check.
struct PhaseRun {
    std::string end;
    int code = -1;
    std::string found;
};

// The switch has no default, so a compiler can warn when an enumerator is added without a word.
// The "?" covers a value outside the enumeration.
const char* endName(OptionPhaseEnd end) {
    switch (end) {
        case OptionPhaseEnd::Continue: return "continue";
        case OptionPhaseEnd::Failure: return "failure";
        case OptionPhaseEnd::Exit: return "exit";
    }
    return "?";
}

// The first pass of a call up to the model stage, with `files` in the run
// folder: pass start, argument checks, then the option phase; `inspect`
// words what the phase left.
PhaseRun runOptionPhase(const vxtools::ProblemSet& set, const std::vector<File>& files, const Inspector& inspect,
                        int mode = 4, const std::function<void(vxtools::EngineCall&)>& prepare = {}) {
    // Everything the tests compare has to travel in the returned string: the call c lives only
    // inside this lambda, so inspect must run in here, before c is destroyed.
    const std::string report = vxtest::reportFromChild([&] {
        for (const File& f : files) vxtest::writeFile(f.name, f.content);
        // A fixed time keeps anything the phases derive from the clock the same on every run.
        clock::setSource([] { return clock::LocalTime{2026, 3, 15, 10, 30, 20}; });
        vxtools::EngineCall c(set, std::filesystem::current_path().string());
        // prepare comes before args is built because args holds raw pointers into the buffers of
        // c. Should prepare make a buffer reallocate, pointers taken earlier would dangle.
        if (prepare) prepare(c);
        // The initialisers go by position: counts is the tenth argument and modelLines the
        // eleventh, the numbers the tests below use for them. c must outlive args.
        const EntryArgs args{static_cast<std::int16_t>(mode), c.runFolder.data(), c.objectives, c.dataProperties,
                             c.names.data(), c.types.data(), c.historical.data(), c.future.data(),
                             c.retained.data(), c.counts.data(), c.modelLines.data(), c.equationLines.data(),
                             c.forecasts.data(), c.fitted.data(), c.residuals.data(), c.adjusted.data(),
                             c.interventions.data(), c.statistics.data(), &c.status};
        FORMATZ();
        // The phases are called directly here, so the mode and the pass counters they share
        // through ENT are set by hand first.
        ENT.IMODE = ENT.IMODE0 = mode;
        ENT.NPASS = ENT.NF = ENT.IABJ = 0;
        // This text stays when the pass start or the argument checks stop the pass. A test that
        // expects "failure" therefore passes only if the option phase itself failed, not something
        // before it.
        std::string end = "not reached";
        if (passStart(args) && IRETC == RC_OK && argumentPhase(args) == ArgumentPhaseEnd::Continue)
            end = endName(optionPhase(args));
        // The order is the end, the code, then the inspector's text. That text comes last and is
        // taken whole, so it may hold newlines of its own.
        return end + "\n" + std::to_string(IRETC) + "\n" + inspect(c);
    });
    PhaseRun out;
    const auto nl = report.find('\n');
    if (nl == std::string::npos) return out;
    const auto nl2 = report.find('\n', nl + 1);
    out.end = report.substr(0, nl);
    // For the report "continue", "0", "1 1 1 0 7" on three lines, nl is 8 and nl2 is 10: the code
    // is the one character at 9, and the found text starts at 11.
    out.code = std::stoi(report.substr(nl + 1, nl2 - nl - 1));
    out.found = report.substr(nl2 + 1);
    return out;
}

int word(int k) { return OPT.OPTINT(static_cast<std::size_t>(k)); }
int trigger(int k) { return TRG.ITRIGGER(static_cast<std::size_t>(k)); }

// Adding 60 blanks before cutting gives exactly 60 characters for any input: an empty string
// becomes all blanks, a longer one loses its tail. Model lines lie end to end in slots of 60, so a
// shorter replacement would shift every line after it.
std::string text60(const std::string& s) { return (s + std::string(60, ' ')).substr(0, 60); }

// The separator goes in only once the text has content, so there is no blank at either end: {1, 1,
// 0, 0, 0} gives "1 1 0 0 0". Booleans come out as 0 or 1.
std::string words(std::initializer_list<long> values) {
    std::string s;
    for (long v : values) s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

// Despite the name, only the first word of the line is returned, or the whole line if it has no
// blank. The "-" for no lines keeps a place in the expected text, as in "- 0 0 0".
std::string firstLine(const std::string& name) {
    const auto lines = vxtest::readLines(name);
    if (lines.empty()) return "-";
    const auto end = lines[0].find(' ');
    return lines[0].substr(0, end);
}

std::string controlFile() {
    std::string text;
    for (const auto& line : vxtest::readLines(vxtest::fixture("control/ENGINE.CND"))) text += line + "\n";
    return text;
}

// Two lines are enough, since the tests that use this text end before the model stage and look
// only at where the file goes and which options it changes.
const std::string STORED_MODEL = "SALES                                   1\n    1\n";

// The set is taken by value, so a caller's shared series, such as monthly in the case table, keeps
// its own objective.
vxtools::ProblemSet withObjective(vxtools::ProblemSet set, int objective) {
    set.objectives[0] = static_cast<std::int16_t>(objective);
    return set;
}

// The series is built with as many observations as there are values, so that its declared length
// still agrees with the history put in its place.
vxtools::ProblemSet withValues(const std::vector<double>& values) {
    vxtools::ProblemSet set = vxtest::monthlySeries(static_cast<int>(values.size()));
    set.historical = values;
    return set;
}

vxtools::ProblemSet annual(int objective) {
    vxtools::ProblemSet set = withObjective(vxtest::monthlySeries(30), objective);
    set.dataProperties[1] = 1;
    return set;
}

// As 7 and 11 have no common factor, the remainders 0, 7, 3, 10, 6 and so on run through 0 to 10
// before repeating. Offset 0 thus gives whole values including zero, and offset 0.5 gives
// fractions from 0.5 to 10.5, none negative.
std::vector<double> counts(int nob, double offset) {
    std::vector<double> v;
    for (int t = 0; t < nob; ++t) v.push_back(offset + (t * 7) % 11);
    return v;
}

// The rows fill these members by position, and expected must list its values in the order in which
// that row's inspect prints them.
struct Case {
    const char* what;
    vxtools::ProblemSet set;
    std::vector<File> files;
    int mode;
    Inspector inspect;
    std::string expected;
};

// Automatic modelling, estimation, forecasting, reuse and NF.
std::string modelling(const vxtools::EngineCall&) {
    return words({word(opt::AUTOMATIC), word(opt::ESTIMATION), word(opt::FORECASTING), word(26), ENT.NF});
}

std::string forecastLimits(const vxtools::EngineCall&) {
    // Fixed decimals make the limits comparable as text, so 1.96 has to be expected as "1.960".
    char s[64];
    std::snprintf(s, sizeof s, "%.1f %.3f", OPT.OPTREAL(opt::LEVEL_FORECAST), OPT.OPTREAL(opt::CRIT_FORECAST));
    return s;
}

std::string forecastKind(const vxtools::EngineCall&) {
    return words({word(opt::POSITIVE_FORECASTS), word(opt::INTEGER_FORECASTS)});
}

// The canned model written, the objective, MODBUILT and local trends.
std::string modelForm(const vxtools::EngineCall& c) {
    return firstLine("SPECIAL.MDL") + " " + words({c.objectives[0], OPT.MODBUILT, word(opt::LOCAL_TRENDS)});
}

}  // namespace

TEST(OptionPhase, EachTriggerAndControlBranchChangesWhatItShould) {
    const auto monthly = vxtest::monthlySeries(36, 12);
    const std::vector<File> control = {{"ENGINE.ZMT", controlFile()}};
    // more is a copy, so each row gets its own list, and the shared control list is left as it was
    // for the rows that use it alone.
    auto plus = [&](std::vector<File> more) {
        more.insert(more.begin(), control.begin(), control.end());
        return more;
    };
    const std::vector<Case> cases = {
        {"defaults: automatic modelling with 12 forecasts", monthly, {}, 4, modelling, "1 1 1 0 12"},
        {"control file alone: its 12 forecasts", monthly, control, 4, modelling, "1 1 1 0 12"},
        {"STARTMOD.123 with a control file: no automatic modelling, a copy kept",
         monthly, plus({{"STARTMOD.123", STORED_MODEL}}), 4,
         [](const auto& c) { return modelling(c) + " " + std::to_string(fileExists("STARTMOD.ORI")); },
         "0 1 1 0 12 1"},
        {"a stored SALES.MOD with USEMOD.ZMT and a control file is reused, not estimated",
         monthly, plus({{"USEMOD.ZMT", "x\n"}, {"SALES.MOD", STORED_MODEL}}), 4,
         [](const auto& c) {
             return modelling(c) + " " + std::to_string(vxtest::readLines("STARTMOD.123") ==
                                                        vxtest::readLines("SALES.MOD"));
         },
         "0 0 1 1 12 1"},
        {"USEMOD.ZMT without a stored model is switched off", monthly, {{"USEMOD.ZMT", "x\n"}}, 4,
         [](const auto& c) { return modelling(c) + " " + std::to_string(trigger(TRIG_USEMOD)); }, "1 1 1 0 12 0"},
        {"OTHER.MDL in mode 1 becomes the starting model and goes", monthly, {{"OTHER.MDL", STORED_MODEL}}, 1,
         [](const auto& c) {
             return words({c.objectives[0], fileExists("STARTMOD.123"), fileExists("OTHER.MDL"), word(opt::AUTOMATIC)});
         },
         "99 1 0 0"},
        {"OTHER.MDL in mode 4 is left alone", monthly, {{"OTHER.MDL", STORED_MODEL}}, 4,
         [](const auto& c) {
             // These are the same four values as in the mode 1 row, with the same file in the
             // folder, so the mode alone accounts for "0 0 1 1" here against "99 1 0 0" there.
             return words({c.objectives[0], fileExists("STARTMOD.123"), fileExists("OTHER.MDL"), word(opt::AUTOMATIC)});
         },
         "0 0 1 1"},
        {"FORECONF.ZMT 90", monthly, {{"FORECONF.ZMT", "90\n"}}, 4, forecastLimits, "90.0 1.645"},
        {"FORECONF.ZMT 95", monthly, {{"FORECONF.ZMT", "95\n"}}, 4, forecastLimits, "95.0 1.960"},
        {"FORECONF.ZMT 100 has no quantile: the limits stay", monthly, {{"FORECONF.ZMT", "100\n"}}, 4,
         forecastLimits, "95.0 2.030"},
        {"NUMBFORE.ZMT 7", monthly, {{"NUMBFORE.ZMT", "7\n"}}, 4, modelling, "1 1 1 0 7"},
        {"NUMBFORE.ZMT 0: no forecasting", monthly, {{"NUMBFORE.ZMT", "0\n"}}, 4, modelling, "1 1 0 0 0"},
        {"whole non-negative values: positive integer forecasts", withValues(counts(36, 0)), {}, 4, forecastKind,
         "1 1"},
        {"one negative value: neither", withValues([] { auto v = counts(36, 0); v[5] = -1; return v; }()), {}, 4,
         forecastKind, "0 0"},
        {"positive fractions: positive only", withValues(counts(36, 0.5)), {}, 4, forecastKind, "1 0"},
        {"POSITIVE.ZMT and INTEGER.ZMT on fractions with a negative value",
         withValues([] { auto v = counts(36, 0.5); v[5] = -1; return v; }()),
         {{"POSITIVE.ZMT", "x\n"}, {"INTEGER.ZMT", "x\n"}}, 4, forecastKind, "1 1"},
        {"objective 13 writes its canned model", withObjective(monthly, 13), {}, 4, modelForm, "SES 13 1 0"},
        {"annual data take form 8 for 11", annual(11), {}, 4, modelForm, "YTIME 8 1 0"},
        {"annual data drop form 13 for automatic modelling", annual(13), {}, 4, modelForm, "- 0 0 0"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps trigger files and stored models of one row from
        // changing the options of the next.
        vxtest::RunFolder folder;
        const PhaseRun run = runOptionPhase(c.set, c.files, c.inspect, c.mode);
        EXPECT_EQ(run.end, "continue") << c.what;
        EXPECT_EQ(run.code, RC_OK) << c.what;
        EXPECT_EQ(run.found, c.expected) << c.what;
    }
}

// Word 144 is settled on every pass: plain monthly data keep seasonal pulses
// and local trends, with a control file (which asks for the intermittent
// evaluation) and without one.
TEST(OptionPhase, PlainMonthlyDataSearchSeasonalPulsesAndLocalTrends) {
    const auto show = [](const auto&) {
        return words({word(opt::INTERMITTENT), word(opt::SEASONAL_PULSES), word(opt::LOCAL_TRENDS)});
    };
    for (const bool control : {false, true}) {
        SCOPED_TRACE(control ? "control file" : "no control file");
        vxtest::RunFolder folder;
        std::vector<File> files;
        if (control) files.push_back({"ENGINE.ZMT", controlFile()});
        const PhaseRun run = runOptionPhase(vxtest::monthlySeries(60, 12), files, show);
        EXPECT_EQ(run.end, "continue");
        EXPECT_EQ(run.found, "0 1 1");
    }
}

TEST(OptionPhase, TooManyValuesAndReuseWithRetainedDataStopThePass) {
    {
        // NUMBFORE.ZMT asks for 600 forecasts after 9500 observations.
        vxtest::RunFolder folder;
        // The series itself asks for 12 forecasts, 9512 rows in all, which the argument checks let
        // through. Only the trigger file raises the total to 10100, over the limit of 10000, so
        // the option phase has to check the sum again.
        const auto run = runOptionPhase(vxtest::monthlySeries(9500, 12), {{"NUMBFORE.ZMT", "600\n"}},
                                        [](const auto&) { return std::string(); });
        EXPECT_EQ(run.end, "failure");
        EXPECT_EQ(run.code, RC_OBS_PLUS_FORECASTS);
    }
    {
        vxtest::RunFolder folder;
        // 9400 and 600 make exactly 10000, so this pins the limit as inclusive: a comparison that
        // also refused equality would fail here.
        const auto run = runOptionPhase(vxtest::monthlySeries(9400, 12), {{"NUMBFORE.ZMT", "600\n"}},
                                        [](const auto&) { return std::to_string(ENT.NF); });
        EXPECT_EQ(run.end, "continue");
        EXPECT_EQ(run.found, "600");
    }
    vxtest::RunFolder folder;
    // The three files are needed together: the control file lets the starting model be read, and
    // DATAIN.123 brings the retained data that cannot go with a reused model.
    const auto run = runOptionPhase(vxtest::monthlySeries(36, 12),
                                    {{"ENGINE.ZMT", controlFile()}, {"STARTMOD.123", STORED_MODEL},
                                     {"DATAIN.123", "1\n"}},
                                    [](const auto&) { return std::string(); });
    EXPECT_EQ(run.end, "failure");
    EXPECT_EQ(run.code, RC_REUSE_WITH_RETAINED);
}

// A caller hands a starting model in: its line count in element 2 of
// argument 10, the lines in argument 11, of which the first 41 characters
// count. The count is the caller's, not what the pass start cleared.
TEST(OptionPhase, AStartingModelHandedInBecomesStartmod123) {
    // The first 41 characters are the five of "    1" and the 36 blanks, so the cut falls just
    // before "CUT HERE". Any of those words in STARTMOD.123 would show that too much was copied.
    const std::string longLine = "    1" + std::string(36, ' ') + "CUT HERE";  // 49 characters
    const std::vector<std::string> lines = {"SALES                                   1", longLine};
    auto handIn = [&](int count) {
        // count is captured by value because it is a parameter of handIn and gone when the
        // returned lambda runs. lines belongs to the test and outlives the call, so a reference
        // will do.
        return [&, count](vxtools::EngineCall& c) {
            c.counts[1] = static_cast<std::int16_t>(count);
            c.modelLines.replace(0, 60, text60(lines[0]));
            c.modelLines.replace(60, 60, text60(lines[1]));
        };
    };
    const auto show = [](const vxtools::EngineCall& c) {
        const auto lines = vxtest::readLines("STARTMOD.123");
        std::string file = std::to_string(lines.size()) + " lines";
        // At most two lines are quoted, while the full number is printed before them. The case
        // with 2250 lines can so be compared with a short text.
        for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 2); ++i) file += " [" + lines[i] + "]";
        return words({c.objectives[0], word(opt::AUTOMATIC), trigger(TRIG_STARTMOD)}) + " " +
               (fileExists("STARTMOD.123") ? file : "none");
    };
    const std::string both = " [" + lines[0] + "] [" + longLine.substr(0, 41) + "]";
    // The count of 30000 still fits a 16-bit integer, so it reaches the phase unchanged, and the
    // 2250 lines expected come from the room in the argument, 2250 slots of 60 characters.
    const struct {
        const char* what;
        int objective, count;
        std::string expected;
    } cases[] = {
        {"two lines with objective 99", 99, 2, "99 0 1 2 lines" + both},
        {"more lines counted than argument 11 holds: all it holds", 99, 30000, "99 0 1 2250 lines" + both},
        {"no count: objective 99 becomes automatic modelling", 99, 0, "0 1 0 none"},
        {"a count without objective 99 writes nothing", 0, 2, "0 1 0 none"},
    };
    for (const auto& c : cases) {
        vxtest::RunFolder folder;
        const PhaseRun run = runOptionPhase(withObjective(vxtest::monthlySeries(36, 12), c.objective), {}, show, 4,
                                            handIn(c.count));
        EXPECT_EQ(run.end, "continue") << c.what;
        EXPECT_EQ(run.found, c.expected) << c.what;
    }
}

// A whole run from a handed-in model: the stored ARIMA(1,1,1) of SALES
// goes in through argument 11, arrives whole in STARTMOD.123 (its copy
// STARTMOD.ORI outlasts the pass) and is what the model stage reads: the
// name check and the tournament open it.
TEST(OptionPhase, ARunStartsFromTheModelHandedIn) {
    vxtest::RunFolder folder;
    const std::vector<std::string> model = vxtest::readLines(vxtest::fixture("modfile/SALES.MOD"));
    const auto run = vxtest::runEntry(
        withObjective(vxtest::monthlySeries(60, 12), 99), 4,
        [&](vxtools::EngineCall& c) {
            c.counts[1] = static_cast<std::int16_t>(model.size());
            // Line i starts at i * 60, so the third line goes in at 120. Replacing 60 characters
            // by 60 leaves the length of the argument unchanged.
            for (std::size_t i = 0; i < model.size(); ++i) c.modelLines.replace(i * 60, 60, text60(model[i]));
        },
        [&] {
            // A name is added for every matching line of SESAME.TXT, in file order. The expected
            // text therefore also fixes that each of the two appears once with STARTMOD.123,
            // NAMECHEK first.
            std::string readers;
            for (const std::string& line : vxtest::readLines("SESAME.TXT"))
                if (line.find("STARTMOD.123") != std::string::npos)
                    for (const char* name : {"NAMECHEK", "BOTH1"})
                        if (line.find(name) != std::string::npos) readers += std::string(" ") + name;
            return std::to_string(vxtest::readLines("STARTMOD.ORI") == model) + readers;
        });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    EXPECT_EQ(run.after, "1 NAMECHEK BOTH1");
}

// The entry: run folder, statuses of the failures, run log and trace files.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/light_model_files.h"
#include "tests/lite/lite_call.h"
#include "tests/support/run_folder.h"

namespace {

using namespace litetest;
namespace fs = std::filesystem;

std::string cwd() { return fs::current_path().string(); }

bool present(const std::string& path) { return fs::exists(path); }

// For an all-blank text the search gives npos, and npos + 1 wraps to 0, so the result is empty.
std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// A failed call leaves the forecasts and model properties as passed and
// keeps the run log with the reason.
void expectUntouched(const LiteCall& c, const std::string& runLog) {
    // LiteCall fills the forecasts with -7.0 and the model properties with 0. A successful call
    // overwrites fore[0] and puts the number of forecasts in modelp[0] and modelp[7], so these
    // three values show whether anything was handed back.
    EXPECT_EQ(c.fore[0], -7.0);
    EXPECT_EQ(c.modelp[0], 0);
    EXPECT_EQ(c.modelp[7], 0);
    EXPECT_TRUE(present(runLog)) << runLog;
}

TEST(LightEntry, FailuresFromTheArgumentsHaveTheirStatus) {
    vxtest::RunFolder run;
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int16_t linesPassed;  // MODELP(9)
        int16_t expected;
    };
    auto good = linesOf(workedExample());
    // The column counts from 1. The text replaces as many characters as it has, so the later
    // columns of the header stay in place: "  x1" at 37 fills columns 37 to 40.
    auto header = [&](std::size_t col, const std::string& text) {
        auto l = good;
        l[0].replace(col - 1, text.size(), text);
        return l;
    };
    // The worked example has ten lines. This copy lacks the tenth, so its place in the array is
    // blank, while the case before it leaves the tenth line in the array and only passes a count
    // of 9.
    auto shortModel = good;
    shortModel.pop_back();
    const std::vector<Case> cases = {
        {"no lines passed", good, 0, 2185},
        {"empty header line", header(1, std::string(50, ' ')), 10, 2185},
        {"fewer lines passed than the model needs", good, 9, 2187},
        {"model lines cut short", shortModel, 9, 2187},
        {"a count that is not a number", header(37, "  x1"), 10, 2187},
        {"150 input series", header(37, " 150"), 10, 2188},
        {"10001 observations", header(16, "10001"), 10, 2188},
    };
    for (const auto& k : cases) {
        LiteCall c;
        // The order matters: setModel fills the values and the good lines, setLines replaces the
        // lines and sets MODELP(9) to their number, and only then can the case put in its own
        // count.
        c.setModel(workedExample());
        c.setLines(k.lines);
        c.modelp[8] = k.linesPassed;
        EXPECT_EQ(c.run(), k.expected) << k.what;
        expectUntouched(c, run.file("VELXLITE.TXT"));
    }
}

// The three calls share one folder and build on each other: first no model files at all, then a
// model without its history file, then a model too large for the caller. The first call must come
// before any model is written.
TEST(LightEntry, FailuresFromTheFilesHaveTheirStatus) {
    vxtest::RunFolder run;
    LiteCall none;
    none.mode = 0;
    EXPECT_EQ(none.run(), 2185);
    expectUntouched(none, run.file("VELXLITE.TXT"));
    EXPECT_EQ(vxtest::readLines(run.file("VELXLITE.TXT"))[0], " NO VELXLITE.VXL FILE  GOODBY ");

    writeModelFiles(workedExample());
    // The worked example's output has a lag of 1 and so needs its last observation, which is in
    // this file.
    fs::remove(run.file("VELXLITE.HIS"));
    LiteCall noHistory;
    noHistory.mode = 0;
    EXPECT_EQ(noHistory.run(), 2187);
    expectUntouched(noHistory, run.file("VELXLITE.TXT"));

    // A model of more lines than the caller's model array holds.
    std::vector<lm::Term> terms;
    // Lags 1600 down to 0 make 1601 terms, against the 1500 lines of the caller's array. The
    // history has 1600 values to cover the longest lag, and NOB is 2000, well below the 10001
    // observations refused with the same status in the test above.
    for (int lag = 1600; lag >= 0; --lag) terms.push_back({lag, 1e-3});
    writeModelFiles(model(2000, {1.0}, series("Y", {{0, 0.0}}, {}),
                          {series("X", terms, std::vector<double>(1600, 1.0), {1.0})}));
    LiteCall large;
    large.mode = 0;
    EXPECT_EQ(large.run(), 2188);
    expectUntouched(large, run.file("VELXLITE.TXT"));
}

// The first `number` of a text replaced by `token`, right-aligned in its width.
std::string replacedNumber(std::string text, const std::string& number, const std::string& token) {
    const auto at = text.find(number);
    EXPECT_NE(at, std::string::npos) << number;
    // The token must not be longer than the number, because the difference of the sizes is
    // unsigned. "nan" in place of "1.000" becomes two blanks and "nan", which keeps the line's
    // length and the columns after it.
    if (at != std::string::npos) text.replace(at, number.size(), std::string(number.size() - token.size(), ' ') + token);
    return text;
}

// The worked example's lines with the first line holding `number` changed:
// the header (transform 1.000), the input's term (weight 2.0), the output's
// term (0.5), the first baseline (5.0).
std::vector<std::string> lineWith(const std::string& number, const std::string& token) {
    auto lines = linesOf(workedExample());
    // The first match decides which line is damaged, so the number must be written with enough
    // digits to miss the lines before the one meant. Without a match the test is marked failed and
    // the lines come back unchanged.
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(number) != std::string::npos; });
    if (at == lines.end()) ADD_FAILURE() << number;
    else *at = replacedNumber(*at, number, token);
    return lines;
}

// A "nan" or "inf" anywhere in a light model would come out as forecasts that
// are no numbers: the model is refused, from the arguments and from the files.
TEST(LightEntry, NonNumbersInTheModelAreRefused) {
    vxtest::RunFolder run;
    const auto good = linesOf(workedExample());
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        double history;  // the output's last observation
        double future;   // the input's second future value
    };
    const double nan = std::nan(""), inf = HUGE_VAL;
    // Each case damages one place only: the first four change a line and keep the good values 4.0
    // and 3.0, the last two keep the good lines and change a value.
    const std::vector<Case> arguments = {
        {"the transform in the header", lineWith("1.000", "nan"), 4.0, 3.0},
        {"an input's weight", lineWith("2.0000000000", "inf"), 4.0, 3.0},
        {"the output's coefficient", lineWith("0.5000000000", "-inf"), 4.0, 3.0},
        {"a baseline", lineWith("5.0000000000", "nan"), 4.0, 3.0},
        {"a history value", good, nan, 3.0},
        {"a future value", good, 4.0, -inf},
    };
    for (const auto& k : arguments) {
        LiteCall c;
        c.setModel(workedExample());
        c.setLines(k.lines);
        // These writes follow setModel, which refills both arrays. The input has no history, so
        // hist[0] is the output's last observation; fut[1] is the input's second future value.
        c.hist[0] = k.history;
        c.fut[1] = k.future;
        EXPECT_EQ(c.run(), 2187) << k.what;
        expectUntouched(c, run.file("VELXLITE.TXT"));
    }

    struct FileCase {
        const char* what;
        const char* file;
        std::size_t record;  // from 0
        std::string token;
    };
    // An empty token means that the record is a model line in which only the transform is
    // replaced. Otherwise the record is a single value and the token takes its place entirely.
    for (const FileCase& k : {FileCase{"the model lines", "VELXLITE.VXL", 0, ""}, FileCase{"the history", "VELXLITE.HIS", 0, "nan"},
                              FileCase{"the future values", "VELXLITE.FUT", 1, "inf"}}) {
        // All files are written afresh for each case, so the damage of the case before does not
        // carry over and cause the refusal.
        writeModelFiles(workedExample());
        auto records = vxtest::readLines(run.file(k.file));
        ASSERT_GT(records.size(), k.record) << k.what;
        records[k.record] = k.token.empty() ? replacedNumber(records[k.record], "1.000", "nan") : k.token;
        std::string text;
        for (const auto& r : records) text += r + "\n";
        vxtest::writeFile(run.file(k.file), text);
        LiteCall c;
        c.mode = 0;
        EXPECT_EQ(c.run(), 2187) << k.what;
        expectUntouched(c, run.file("VELXLITE.TXT"));
    }
}

// A damaged header or baseline gives forecasts of any size with numbers that
// are still finite: a transform outside -1 to 1, or a baseline beyond what an
// engine run hands back, refuses the model, from the arguments and the files.
TEST(LightEntry, ValuesNoEngineModelHoldsAreRefused) {
    vxtest::RunFolder run;
    struct Case {
        const char* what;
        const char* number;
        const char* token;
        int16_t expected;
    };
    // The last two cases are accepted and mark the near side of the limits: a transform of exactly
    // -1 is still valid, and a baseline of 1e99 passes where -1e101 does not. Every token fits the
    // width of the number it replaces.
    const Case cases[] = {
        {"a transform of 2", "1.000", "2.000", 2187},
        {"a transform of -1.5", "1.000", "-1.50", 2187},
        {"a transform of 1e300", "1.000", "1e300", 2187},
        {"a baseline of 1e308", "5.0000000000", "1.0e308", 2187},
        {"a baseline of -1e101", "5.0000000000", "-1.0e101", 2187},
        {"the lowest transform", "1.000", "-1.00", 0},
        {"a baseline of 1e99", "5.0000000000", "1.0e99", 0},
    };
    for (const Case& k : cases) {
        const auto lines = lineWith(k.number, k.token);
        LiteCall fromArguments;
        fromArguments.setModel(workedExample());
        fromArguments.setLines(lines);
        EXPECT_EQ(fromArguments.run(), k.expected) << k.what;
        // The check fits refusals only: an accepted model fills in the forecasts and counts, and
        // outside trace mode its run log does not remain.
        if (k.expected != 0) expectUntouched(fromArguments, run.file("VELXLITE.TXT"));

        // This supplies matching history and future files; the model lines are then overwritten
        // with the changed ones.
        writeModelFiles(workedExample());
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        vxtest::writeFile(run.file("VELXLITE.VXL"), text);
        LiteCall fromFiles;
        fromFiles.mode = 0;
        EXPECT_EQ(fromFiles.run(), k.expected) << k.what << " (files)";
        if (k.expected != 0) expectUntouched(fromFiles, run.file("VELXLITE.TXT"));
    }
}

TEST(LightEntry, RunsInTheNamedFolderAndComesBack) {
    vxtest::RunFolder entry;
    fs::create_directory(entry.file("run"));
    // The file is in the folder current at entry, not in the run folder, and still switches on
    // trace mode for the run. Without it the run log would be gone after a successful call.
    vxtest::writeFile(entry.file("SNOOP.ZMT"), "1\n");
    LiteCall c;
    c.setModel(workedExample());
    c.setPath(entry.file("run"));
    ASSERT_EQ(c.run(), 0);
    EXPECT_EQ(cwd(), entry.path());
    EXPECT_TRUE(present(entry.file("run/VELXLITE.TXT")));
    EXPECT_FALSE(present(entry.file("VELXLITE.TXT")));
    // The folder is remembered in the folder current at entry.
    EXPECT_EQ(trimmed(vxtest::readLines(entry.file("USERPATH.ZMT"))[0]), entry.file("run"));
    // The way back is traced in both folders.
    EXPECT_EQ(vxtest::readLines(entry.file("run/SAT.901"))[0], " " + entry.path());
    EXPECT_TRUE(present(entry.file("SAT.902")));
}

// Here expectUntouched does not apply, because it expects a run log: when the change of folder
// fails, no log appears in the caller's folder either.
TEST(LightEntry, AFolderThatCannotBeMadeCurrentChangesNothing) {
    vxtest::RunFolder entry;
    LiteCall c;
    c.setModel(workedExample());
    c.setPath(entry.file("missing"));
    EXPECT_EQ(c.run(), 2184);
    EXPECT_EQ(cwd(), entry.path());
    EXPECT_FALSE(present(entry.file("VELXLITE.TXT")));
    EXPECT_EQ(c.fore[0], -7.0);
    EXPECT_EQ(c.modelp[0], 0);
}

// Mode 0 finds no model files in the new folder and fails with 2185. The log stays there without
// trace mode because the call failed, and the way back must be taken on this path too.
TEST(LightEntry, TheFolderIsRestoredWhenNothingIsForecast) {
    vxtest::RunFolder entry;
    fs::create_directory(entry.file("run"));
    LiteCall c;
    c.mode = 0;
    c.setPath(entry.file("run"));
    EXPECT_EQ(c.run(), 2185);
    EXPECT_EQ(cwd(), entry.path());
    EXPECT_TRUE(present(entry.file("run/VELXLITE.TXT")));
}

TEST(LightEntry, TheCallersFolderWinsOverARememberedOne) {
    vxtest::RunFolder entry;
    fs::create_directory(entry.file("old"));
    fs::create_directory(entry.file("new"));
    // The remembered folder exists and could be used, so only the order of preference decides.
    // Trace mode keeps the log, which shows where the run took place.
    vxtest::writeFile(entry.file("USERPATH.ZMT"), entry.file("old") + "\n");
    vxtest::writeFile(entry.file("SNOOP.ZMT"), "1\n");
    LiteCall c;
    c.setModel(workedExample());
    c.setPath(entry.file("new"));
    ASSERT_EQ(c.run(), 0);
    EXPECT_TRUE(present(entry.file("new/VELXLITE.TXT")));
    EXPECT_FALSE(present(entry.file("old/VELXLITE.TXT")));
    EXPECT_EQ(trimmed(vxtest::readLines(entry.file("USERPATH.ZMT"))[0]), entry.file("new"));
}

TEST(LightEntry, ABlankFolderIsTakenFromTheRememberedOne) {
    vxtest::RunFolder entry;
    fs::create_directory(entry.file("run"));
    vxtest::writeFile(entry.file("USERPATH.ZMT"), entry.file("run") + "\n");
    vxtest::writeFile(entry.file("SNOOP.ZMT"), "1\n");
    // The path of a new LiteCall is already 255 blanks, so setPath is not needed. The entry writes
    // the folder it used back into the same buffer, padded with blanks to the full length.
    LiteCall c;
    c.setModel(workedExample());
    ASSERT_EQ(c.run(), 0);
    EXPECT_EQ(trimmed(c.path), entry.file("run"));
    EXPECT_EQ(c.path.size(), 255u);
    EXPECT_TRUE(present(entry.file("run/VELXLITE.TXT")));
    EXPECT_EQ(cwd(), entry.path());
}

TEST(LightEntry, BlankAndNetworkFoldersStayWhereTheCallIs) {
    for (const std::string& path : {std::string(), std::string("\\\\server\\share")}) {
        // Each path gets a new folder; otherwise a USERPATH.ZMT left by one turn could supply the
        // folder for another.
        vxtest::RunFolder entry;
        vxtest::writeFile(entry.file("SNOOP.ZMT"), "1\n");
        LiteCall c;
        c.setModel(workedExample());
        c.setPath(path);
        ASSERT_EQ(c.run(), 0) << path;
        EXPECT_TRUE(present(entry.file("VELXLITE.TXT"))) << path;
        // The two paths differ here: the network folder is remembered although the run does not
        // move there, while a blank path leaves no file behind.
        EXPECT_EQ(present(entry.file("USERPATH.ZMT")), !path.empty()) << path;
    }
}

TEST(LightEntry, OutsideTraceModeNoFilesRemain) {
    vxtest::RunFolder run;
    // These two exist before the call, so the test also shows that copies left from an earlier run
    // are removed, not just that none are written.
    for (const char* f : {"WELXLITE.HIS", "WELXLITE.FUT"}) vxtest::writeFile(run.file(f), "old\n");
    LiteCall c;
    c.setModel(workedExample());
    ASSERT_EQ(c.run(), 0);
    for (const char* f : {"VELXLITE.TXT", "WELXLITE.HIS", "WELXLITE.FUT", "PARAMIN1.TXT", "JUNT.001", "ZZZ.001"})
        EXPECT_FALSE(present(run.file(f))) << f;
}

// In trace mode the handed-over model is copied in the light-model layout,
// where the engine's stored-model forecast reads it.
TEST(LightEntry, TraceCopiesReadBackAsTheHandedModel) {
    vxtest::RunFolder run;
    vxtest::writeFile(run.file("SNOOP.ZMT"), "1\n");
    // The first input has values but no terms. Its values still take their places in the arrays,
    // so the history reads 11, 12, 21, 7 and the future values 13, 14, 22, 23. If they were
    // skipped, the second input would start with 11 instead of 21.
    auto handed = model(6, {1.0, 2.0}, series("Y", {{1, 0.3}, {0, 0.0}}, {7.0}),
                        {series("IDLE", {}, {11.0, 12.0}, {13.0, 14.0}), series("X", {{1, 2.0}, {0, 1.0}}, {21.0}, {22.0, 23.0})});
    LiteCall c;
    c.setModel(handed);
    ASSERT_EQ(c.run(), 0);
    lm::Model copy;
    std::vector<std::string> lines;
    std::string why;
    ASSERT_EQ(lm::readFiles("WELXLITE", {51, 52, 53}, copy, lines, why), lm::Status::Ok) << why;
    // Equal counts are required before the loop, which indexes both sets of lines by the same
    // number.
    ASSERT_EQ(lines.size(), linesOf(handed).size());
    for (std::size_t g = 0; g < lines.size(); ++g) EXPECT_EQ(lines[g], lm::normalLine(linesOf(handed)[g]));
    EXPECT_EQ(copy.inputs[0].history, handed.inputs[0].history);
    EXPECT_EQ(copy.inputs[1].history, handed.inputs[1].history);
    EXPECT_EQ(copy.inputs[1].future, handed.inputs[1].future);
    EXPECT_EQ(copy.output.history, handed.output.history);
}

TEST(LightEntry, TraceModeKeepsTheRunLogAndDumpsTheArguments) {
    vxtest::RunFolder run;
    vxtest::writeFile(run.file("SNOOP.ZMT"), "1\n");
    LiteCall c;
    c.setModel(workedExample());
    ASSERT_EQ(c.run(), 0);

    const auto log = vxtest::readLines(run.file("VELXLITE.TXT"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], std::string(34, ' ') + " UNLOADING FROM THE ARRAY ");
    namespace fmt = tamberly::fmt;
    // The second forecast of the worked example, 16.5, is expected as a whole log line and is
    // searched for because its position is not fixed by the test.
    const std::string final2 = std::string(10, ' ') + "*FINAL FORECAST   2  12 " + fmt::write("(F25.10)", {16.5}) + " ";
    EXPECT_NE(std::find(log.begin(), log.end(), final2), log.end());

    const auto dump = vxtest::readLines(run.file("PARAMIN1.TXT"));
    ASSERT_GE(dump.size(), 280u);
    EXPECT_EQ(dump[1], "[  SPATH       ]");
    EXPECT_EQ(dump[2], std::string(255, ' '));
    // Each character of the path has its own record with its position and code; 32 is a blank. The
    // 255 records fill places 3 to 257, so the next heading is at 258.
    EXPECT_EQ(dump[3], fmt::listWrite({1, 32}));
    EXPECT_EQ(dump[258], "[  MODELP      ]");
    // The twenty model properties start at 259, which puts the ninth, the number of lines, at 267
    // and the next heading at 279.
    EXPECT_EQ(dump[267], fmt::listWrite({9, 10}));
    // The dump holds no more values than the model takes: one history value
    // and two future values.
    EXPECT_EQ(dump[279], "[  HISTDATA    ]");
    EXPECT_EQ(dump[280], fmt::listWrite({1, 4.0}));
    EXPECT_EQ(dump[281], "[  FUTDATA     ]");
    EXPECT_EQ(dump[284], "[  MODEL     ]");
    EXPECT_EQ(dump[285], "   1" + c.line(1));
    // The two future values are at 282 and 283, and the ten model lines fill 285 to 294, so the
    // dump ends after 295 records.
    EXPECT_EQ(dump.size(), 295u);

    EXPECT_EQ(vxtest::readLines(run.file("JUNT.007"))[0], fmt::listWrite({5}));
}

}  // namespace

// The one reader and writer of the light-model files.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/files.h"
#include "engine/core/light_model_files.h"
#include "tests/lite/lite_call.h"
#include "tests/support/run_folder.h"

namespace {

using namespace litetest;

// Wraps parseLines for tests that need the status alone. The message in why is dropped here, so a
// test that checks the message calls parseLines itself, as RefusesDamagedModels does.
lm::Status parse(const std::vector<std::string>& lines, lm::Model& m) {
    std::string why;
    return lm::parseLines(lines, m, why);
}

// Compares linesOf with the stored model file in memory first, then has writeModelFiles produce
// all three files on disk. The stored files are the reference, so a change of column or number
// form in the writer needs the same change in them.
TEST(LightModelFiles, WorkedExampleLaysOutAsTheHandWrittenFiles) {
    const auto dir = vxtest::fixture("lite/worked-example/");
    EXPECT_EQ(linesOf(workedExample()), vxtest::readLines(dir + "VELXLITE.VXL"));

    vxtest::RunFolder run;
    writeModelFiles(workedExample());
    for (const char* f : {"VELXLITE.VXL", "VELXLITE.HIS", "VELXLITE.FUT"})
        EXPECT_EQ(vxtest::readLines(run.file(f)), vxtest::readLines(dir + f)) << f;
}

TEST(LightModelFiles, ReadsEveryFieldOfTheLayout) {
    lm::Model m;
    ASSERT_EQ(parse(vxtest::readLines(vxtest::fixture("lite/worked-example/VELXLITE.VXL")), m), lm::Status::Ok);
    EXPECT_EQ(m.lastYear, 2020);
    EXPECT_EQ(m.lastPeriod, 10);
    EXPECT_EQ(m.NOB, 10);
    EXPECT_EQ(m.NF, 2);
    EXPECT_EQ(m.NPER, 12);
    EXPECT_EQ(m.IYEAR0, 2020);
    EXPECT_EQ(m.IPER0, 1);
    EXPECT_EQ(m.NINP(), 1);
    EXPECT_EQ(m.LAMBDA, 1.0);
    EXPECT_EQ(m.inputs[0].name, "DRIVER");
    EXPECT_EQ(m.inputs[0].futureCount, 2);
    EXPECT_EQ(m.inputs[0].terms.size(), 1u);
    EXPECT_EQ(m.inputs[0].terms[0].coefficient, 2.0);
    EXPECT_EQ(m.output.name, "SALES");
    EXPECT_EQ(m.output.historyCount, 1);
    EXPECT_TRUE(m.hasLaggedMemory());
    EXPECT_EQ(m.baseline, (std::vector<double>{5.0, 6.0}));
    EXPECT_EQ(m.output.countLine, 6);
    EXPECT_EQ(m.baselineLine, 9);
}

TEST(LightModelFiles, ObservationsFillColumnsSixteenToTwenty) {
    auto m = workedExample();
    m.NOB = 10000;
    const auto lines = linesOf(m);
    EXPECT_EQ(lines[0].substr(15, 5), "10000");
    lm::Model back;
    ASSERT_EQ(parse(lines, back), lm::Status::Ok);
    EXPECT_EQ(back.NOB, 10000);
}

TEST(LightModelFiles, BlankTransformFieldMeansNoTransform) {
    auto lines = linesOf(workedExample());
    lines[0].replace(40, 10, std::string(10, ' '));
    lm::Model m;
    ASSERT_EQ(parse(lines, m), lm::Status::Ok);
    EXPECT_EQ(m.LAMBDA, 1.0);
    // A written zero is a value of its own and has to stay distinct from a blank field, which
    // reads as 1.0. The same model object is parsed into again, so this parse must also overwrite
    // the LAMBDA left by the first.
    lines[0].replace(40, 10, "     0.000");
    ASSERT_EQ(parse(lines, m), lm::Status::Ok);
    EXPECT_EQ(m.LAMBDA, 0.0);
}

// Whole-number forecasts: "   1" in columns 51-54; models written before
// the rule hold blanks there and read as unrounded.
TEST(LightModelFiles, TheIntegerForecastFlagFollowsTheTransformField) {
    auto m = workedExample();
    EXPECT_EQ(linesOf(m)[0].substr(50, 30), std::string(30, ' '));
    m.integerForecasts = true;
    auto lines = linesOf(m);
    EXPECT_EQ(lines[0].substr(40, 14), "     1.000   1");
    EXPECT_EQ(lines[0].size(), 80u);
    const struct {
        const char* field;
        lm::Status status;
        bool integers;
    } cases[] = {{"   1", lm::Status::Ok, true},        {"    ", lm::Status::Ok, false},
                 {"   0", lm::Status::Ok, false},       {"   7", lm::Status::Malformed, false},
                 {"  x1", lm::Status::Malformed, false}};
    for (const auto& c : cases) {
        // Overwrites the same four columns each time, so no case inherits text from the one
        // before. The 7 is refused just as text is, instead of counting as true.
        lines[0].replace(50, 4, c.field);
        lm::Model back;
        EXPECT_EQ(parse(lines, back), c.status) << c.field;
        if (c.status == lm::Status::Ok) { EXPECT_EQ(back.integerForecasts, c.integers) << c.field; }
    }
}

TEST(LightModelFiles, LinesWithNulsReadAsBlankPadded) {
    auto lines = linesOf(workedExample());
    // Cuts or pads each line to 60 characters. The 80-column header loses only blanks, as the flag
    // field ends at column 54, while shorter lines gain NULs where blanks would stand.
    for (auto& l : lines) l.resize(60, '\0');
    lm::Model m;
    ASSERT_EQ(parse(lines, m), lm::Status::Ok);
    EXPECT_EQ(m.output.name, "SALES");
}

// Each damaged model is refused with the status of its fault.
TEST(LightModelFiles, RefusesDamagedModels) {
    const auto good = linesOf(workedExample());
    struct Case {
        const char* what;
        int line;            // 1-based line to change, 0 to drop the last line
        std::size_t column;  // 1-based first column of the new text
        std::string text;
        lm::Status expected;
    };
    // Each row edits one spot of the worked example, whose numbers decide the outcome. The output
    // holds one history value, so lag 2 reaches before it; the input holds none, so lag 1 already
    // does. Status separates limits from plain faults: 601 forecasts or 150 inputs are well-formed
    // numbers and give BeyondLimits, while 0 observations or -1 forecasts give Malformed.
    const std::vector<Case> cases = {
        {"blank header", 1, 1, std::string(60, ' '), lm::Status::Empty},
        {"missing last baseline", 0, 0, "", lm::Status::Malformed},
        {"count not a number", 4, 1, "  x1", lm::Status::Malformed},
        {"term line not a number", 5, 5, std::string(24, ' ') + "?", lm::Status::Malformed},
        {"negative lag", 5, 1, "  -1", lm::Status::Malformed},
        {"no observations", 1, 16, "    0", lm::Status::Malformed},
        {"negative forecasts", 1, 21, "  -1", lm::Status::Malformed},
        {"observations beyond the limit", 1, 16, "10001", lm::Status::BeyondLimits},
        {"forecasts beyond the limit", 1, 21, " 601", lm::Status::BeyondLimits},
        {"inputs beyond the limit", 1, 37, " 150", lm::Status::BeyondLimits},
        {"input lag past its history", 5, 1, "   1", lm::Status::Malformed},
        {"input term past its future values", 2, 29, "   1", lm::Status::Malformed},
        {"output lag past its history", 7, 1, "   2", lm::Status::Malformed},
        {"history count beyond the observations", 3, 25, "  11", lm::Status::Malformed},
        {"more terms than lines", 6, 1, "   9", lm::Status::Malformed},
    };
    for (const auto& c : cases) {
        auto lines = good;
        if (c.line == 0) {
            lines.pop_back();
        } else {
            auto& l = lines[static_cast<std::size_t>(c.line - 1)];
            // replace throws when its start lies past the end of the line, so a short line is
            // first padded to hold the whole new text. For column 16 and five characters the
            // minimum length is 15 + 5 = 20.
            l.resize(std::max(l.size(), c.column - 1 + c.text.size()), ' ');
            l.replace(c.column - 1, c.text.size(), c.text);
        }
        lm::Model m;
        std::string why;
        EXPECT_EQ(lm::parseLines(lines, m, why), c.expected) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    lm::Model m;
    EXPECT_EQ(parse({}, m), lm::Status::Empty);
}

TEST(LightModelFiles, OutputTermsHiddenBehindALagZeroFirstTermAreRefused) {
    auto m = workedExample();
    // Both orders hold the same two terms and the one history value that lag 1 needs, so the order
    // alone decides between Malformed and Ok.
    m.output.terms = {{0, 0.0}, {1, 0.5}};
    lm::Model back;
    EXPECT_EQ(parse(linesOf(m), back), lm::Status::Malformed);
    m.output.terms = {{1, 0.5}, {0, 0.0}};  // the engine's order: highest lag first, lag 0 last
    EXPECT_EQ(parse(linesOf(m), back), lm::Status::Ok);
}

TEST(LightModelFiles, HistoryValuesOfInputsAreFixedFormatAndTheOutputsFreeForm) {
    lm::Model m;
    ASSERT_EQ(parse(linesOf(model(5, {1.0}, series("Y", {{1, 0.5}}, {0.0}), {series("X", {{1, 1.0}}, {0.0}, {0.0})})),
                    m),
              lm::Status::Ok);
    // A field without a decimal point takes its last ten digits as decimals
    // when read as F25.10; the output's value is read in free form.
    std::vector<std::string> his = {"                        5", "5"};
    std::size_t k = 0;
    std::string why;
    // The callback hands out one record per call and returns false when none are left. Inputs come
    // before the output, so his[0] goes to X and his[1] to Y; the later run that starts at k = 1
    // gives X its value and leaves nothing for Y.
    ASSERT_EQ(lm::readHistory(m, [&](std::string& r) { return k < his.size() ? (r = his[k++], true) : false; }, why),
              lm::Status::Ok)
        << why;
    EXPECT_DOUBLE_EQ(m.inputs[0].history[0], 5e-10);
    EXPECT_EQ(m.output.history[0], 5.0);

    k = 1;  // one record short
    EXPECT_EQ(lm::readHistory(m, [&](std::string& r) { return k < his.size() ? (r = his[k++], true) : false; }, why),
              lm::Status::Malformed);
}

// An input without weights still carries its announced history, so the
// history of the inputs after it stays in place.
TEST(LightModelFiles, AnInputWithoutWeightsKeepsTheLaterHistoryInPlace) {
    vxtest::RunFolder run;
    // IDLE has two history values and no terms. The history file runs 11, 12, 21, 7, so a reader
    // that skipped IDLE's values would give X 11 instead of 21. The numbers all differ so that
    // such a shift shows.
    auto written = model(6, {1.0, 2.0}, series("Y", {{1, 0.3}, {0, 0.0}}, {7.0}),
                         {series("IDLE", {}, {11.0, 12.0}, {13.0, 14.0}), series("X", {{1, 2.0}, {0, 1.0}}, {21.0}, {22.0, 23.0})});
    writeModelFiles(written);
    lm::Model back;
    std::vector<std::string> lines;
    std::string why;
    ASSERT_EQ(lm::readFiles("VELXLITE", {51, 52, 53}, back, lines, why), lm::Status::Ok) << why;
    EXPECT_EQ(back.inputs[0].history, (std::vector<double>{11.0, 12.0}));
    EXPECT_EQ(back.inputs[1].history, (std::vector<double>{21.0}));
    EXPECT_EQ(back.inputs[1].future, (std::vector<double>{22.0, 23.0}));
    EXPECT_EQ(back.output.history, (std::vector<double>{7.0}));
    for (std::size_t g = 0; g < lines.size(); ++g) EXPECT_EQ(lines[g], lm::normalLine(linesOf(written)[g]));
}

TEST(LightModelFiles, ValueFilesWithoutValuesAreDeleted) {
    vxtest::RunFolder run;
    // Old value files are planted first because the model below has no inputs and no output
    // history. Left in place, they would sit beside a model that announces no values.
    vxtest::writeFile(run.file("VELXLITE.HIS"), "old\n");
    vxtest::writeFile(run.file("VELXLITE.FUT"), "old\n");
    writeModelFiles(model(3, {1.0}, series("Y", {{0, 0.0}}, {})));
    EXPECT_TRUE(tamberly::files::exists("VELXLITE.VXL"));
    EXPECT_FALSE(tamberly::files::exists("VELXLITE.HIS"));
    EXPECT_FALSE(tamberly::files::exists("VELXLITE.FUT"));
}

// Values too wide for the fixed form of their field, or too small for its
// decimals, are written in a form that reads back; a value that is not a
// number writes nothing.
TEST(LightModelFiles, ValuesOfAnyMagnitudeReadBackAndNonNumbersWriteNothing) {
    vxtest::RunFolder run;
    auto m = workedExample();
    m.baseline = {1e20, -4.6892715617196636e-09};
    m.output.terms[0].coefficient = 123456789012345.67;
    std::string why;
    ASSERT_EQ(lm::writeFiles("VELXLITE", {51, 52, 53}, m, why), lm::Status::Ok) << why;
    lm::Model back;
    std::vector<std::string> lines;
    ASSERT_EQ(lm::readFiles("VELXLITE", {51, 52, 53}, back, lines, why), lm::Status::Ok) << why;
    EXPECT_EQ(back.baseline, m.baseline);
    EXPECT_EQ(back.output.terms[0].coefficient, m.output.terms[0].coefficient);

    // The model file from the first write is removed, so that its absence afterwards shows that
    // the refused write created nothing.
    tamberly::files::remove("VELXLITE.VXL");
    m.baseline[1] = std::nan("");
    EXPECT_EQ(lm::writeFiles("VELXLITE", {51, 52, 53}, m, why), lm::Status::BeyondLimits);
    EXPECT_FALSE(tamberly::files::exists("VELXLITE.VXL"));
    m = workedExample();
    m.inputs[0].future.pop_back();  // values that disagree with the count
    EXPECT_EQ(lm::writeFiles("VELXLITE", {51, 52, 53}, m, why), lm::Status::Malformed);
}

TEST(LightModelFiles, MissingFilesAreReported) {
    vxtest::RunFolder run;
    lm::Model m;
    std::vector<std::string> lines;
    std::string why;
    // Three statuses tell the cases apart: no model file is Empty, as the folder is still bare; a
    // missing value file that the model needs is FileFailure; a future file with one value where
    // two are announced is Malformed.
    EXPECT_EQ(lm::readFiles("VELXLITE", {51, 52, 53}, m, lines, why), lm::Status::Empty);
    writeModelFiles(workedExample());
    tamberly::files::remove("VELXLITE.FUT");
    EXPECT_EQ(lm::readFiles("VELXLITE", {51, 52, 53}, m, lines, why), lm::Status::FileFailure);
    writeModelFiles(workedExample());
    vxtest::writeFile(run.file("VELXLITE.FUT"), "1.0\n");
    EXPECT_EQ(lm::readFiles("VELXLITE", {51, 52, 53}, m, lines, why), lm::Status::Malformed);
}

}  // namespace

// The driver's problem sets go through the product's reader: its refusals
// and its notices, never a value it did not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/problemset/asc_messages.h"
#include "common/problemset/asc_writer.h"
#include "common/problemset/value_messages.h"
#include "tests/support/driver_run.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set.h"
#include "tools/problem_set_file.h"

namespace fs = std::filesystem;

namespace {

// The example's lines with line `number` (from 1) replaced, or `extra` added.
std::string example(int number = 0, const std::string& text = "", const std::string& extra = "") {
    auto lines = vxtest::readLines(VX_EXAMPLES "/AIRLINE.ASC");
    if (number > 0) lines[static_cast<std::size_t>(number - 1)] = text;
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out + extra;
}

struct Output {
    int exitCode = -1;
    std::string text;  // standard output and error
};

Output vxrun(const std::string& arguments) {
    const vxtest::DriverOutput run = vxtest::runDriver(arguments + " 2>&1");
    Output out;
    for (const std::string& line : run.lines) out.text += line;
    out.exitCode = run.exitCode;
    return out;
}

}  // namespace

TEST(ProblemSetFile, TheExampleReadsWhole) {
    const auto file = vxtools::readProblemSetFile(VX_EXAMPLES "/AIRLINE.ASC");
    ASSERT_EQ(file.refusal, "");
    EXPECT_TRUE(file.notices.empty());
    const vxtools::ProblemSet arrays = vxtools::callArrays(file.set);
    EXPECT_EQ(arrays.names, std::vector<std::string>{"AIRLINE"});
    EXPECT_EQ(arrays.dataProperties[4], 144);
    ASSERT_EQ(arrays.historical.size(), 144u);
    EXPECT_EQ(arrays.historical.front(), 112);
    EXPECT_EQ(arrays.historical.back(), 432);
}

TEST(ProblemSetFile, TheReadersRefusalsAndNoticesAreKept) {
    vxtest::RunFolder folder;
    struct Case {
        const char* what;
        std::string content;
        std::string refusal;
        std::vector<std::string> notices;
        int valueLine = 0;  // the line of a value that does not read
    };
    const std::vector<Case> cases = {
        {"a line after the last value", example(0, "", "500\n"), problemset::sizeMessage(158, 157).toStdString(), {}},
        {"nan as the number of observations", example(8, "nan"),
         problemset::nonNumericPropertyMessage(5).toStdString(), {}},
        {"a value beyond the range of a double", example(20, "1e309"), "",
         {nonNumericValueMessage(ValueSection::Historical, 20).toStdString()}, 20},
        {"a value that is no number", example(157, "4 3 2"), "",
         {nonNumericValueMessage(ValueSection::Historical, 157).toStdString()}, 157},
    };
    for (const auto& k : cases) {
        vxtest::writeFile("SET.ASC", k.content);
        const auto file = vxtools::readProblemSetFile(folder.file("SET.ASC"));
        EXPECT_EQ(file.refusal, k.refusal) << k.what;
        EXPECT_EQ(file.notices, k.notices) << k.what;
        // The values start on line 14; one that does not read is 0.
        if (k.valueLine > 0) {
            const auto values = vxtools::callArrays(file.set).historical;
            ASSERT_EQ(values.size(), 144u) << k.what;
            EXPECT_EQ(values[static_cast<std::size_t>(k.valueLine - 14)], 0.0) << k.what;
        }
    }
}

// Each notice names the section its line stands in: one input with two
// future values and one retained value per series, lines 22-23 the future
// values, 24 the input's retained value, 25 the output's.
TEST(ProblemSetFile, ValueNoticesNameTheirSection) {
    vxtest::RunFolder folder;
    problemset::ProblemSet set;
    const int16_t props[8] = {2, 12, 2020, 1, 3, 2, 1, 2};
    for (int i = 0; i < 8; ++i) set.dataProp(i + 1) = props[i];
    set.names = {"PRICE", "SALES"};
    set.types = {1, 0};
    set.history = {{1, 2, 3}, {10, 20, 30}};
    set.future = {{4, 5}};
    set.retained = {{4}, {40}};
    QStringList lines = QString::fromLatin1(problemset::problemSetText(set, {})).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 26);  // the last line's end leaves an empty part
    lines[21] = "x";
    lines[23] = "1e999";
    lines[24] = "?";
    vxtest::writeFile("SET.ASC", lines.join("\n").toStdString());
    const auto file = vxtools::readProblemSetFile(folder.file("SET.ASC"));
    ASSERT_EQ(file.refusal, "");
    EXPECT_EQ(file.notices, (std::vector<std::string>{
                                nonNumericValueMessage(ValueSection::Future, 22).toStdString(),
                                nonNumericValueMessage(ValueSection::RetainedInput, 24).toStdString(),
                                nonNumericValueMessage(ValueSection::RetainedOutput, 25).toStdString(),
                            }));
}

TEST(Vxrun, ARefusedFileEndsTheDriverWithTheReadersMessage) {
    vxtest::RunFolder folder;
    vxtest::writeFile("SET.ASC", example(0, "", "500\n"));
    const auto out = vxrun(folder.file("SET.ASC") + " --folder " + folder.file("run"));
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_EQ(out.text, "vxrun: " + problemset::sizeMessage(158, 157).toStdString() + "\n");
    EXPECT_FALSE(fs::exists(folder.file("run")));
}

// The engine's argument holds 64 characters: a longer folder is refused
// before anything is made, never cut to a folder the caller did not name.
TEST(Vxrun, ARunFolderLongerThanTheArgumentIsRefused) {
    vxtest::RunFolder folder;
    ASSERT_LT(folder.path().size(), 60u);
    const std::string parent = folder.file(std::string(63 - folder.path().size(), 'P'));
    const std::string wanted = parent + "/RUN";  // its first 64 characters name `parent`
    fs::create_directory(parent);
    const auto out = vxrun(std::string(VX_EXAMPLES "/AIRLINE.ASC") + " --folder " + wanted);
    EXPECT_EQ(out.exitCode, 2);
    EXPECT_EQ(out.text, "vxrun: the run folder " + wanted + " has " + std::to_string(wanted.size()) +
                            " characters; the engine takes at most 64\n");
    EXPECT_FALSE(fs::exists(wanted));
    EXPECT_TRUE(fs::is_empty(parent));
}

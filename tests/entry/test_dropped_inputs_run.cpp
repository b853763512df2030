// Whole runs of problem sets with more inputs than their values can carry:
// R's Seatbelts, drivers on eleven inputs over its first twelve months.
// Inputs leave the model on roads whose stages once kept quiet about them:
// the data check (the law does not vary before 1983), the input screening
// and the near-perfect fit that leaves coefficients unestimated. Every input
// of the user's data the final model lacks is named in DETAILS.HTM.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/core/text.h"
#include "engine/data/series_table.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

using namespace tamberly;

namespace {

struct DroppedInputsRun {
    const char* file;     // tests/fixtures/runs
    const char* input;    // an input that leaves on the road the set shows
    const char* line;     // its line in DETAILS.HTM
};

const DroppedInputsRun kRuns[] = {
    {"SEATB12.ASC", "LAW", " DATA CHECK DELETES THE INPUT SERIES LAW (CONSTANT OVER THE OBSERVATIONS)"},
    {"SEATB12.ASC", "VANKILLED", " NEAR-PERFECT FIT DELETES THE INPUT SERIES VANKILLED (COEFFICIENT NOT ESTIMABLE)"},
    {"SEATS12.ASC", "REAR", " INPUT SCREENING DELETES THE INPUT SERIES REAR (MORE INPUTS THAN THE DATA CAN CARRY)"},
};

void PrintTo(const DroppedInputsRun& r, std::ostream* os) { *os << r.file << " " << r.input; }

// The report's line that names the input's deletion, or "" when none does.
std::string deletionLine(const std::vector<std::string>& details, const std::string& input) {
    for (const std::string& line : details) {
        if (line.find("DELET") == std::string::npos) continue;
        std::string spaced = line;
        std::replace_if(spaced.begin(), spaced.end(), [](char ch) { return ch == ',' || ch == '(' || ch == ')'; }, ' ');
        std::istringstream words(spaced);
        std::string w;
        while (words >> w)
            if (w == input) return line;
    }
    return "";
}

}  // namespace

class DroppedInputsRuns : public ::testing::TestWithParam<DroppedInputsRun> {};

TEST_P(DroppedInputsRuns, EveryUserInputTheModelLacksIsNamedInTheReport) {
    const DroppedInputsRun c = GetParam();
    vxtest::RunFolder folder;
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(vxtest::fixture(std::string("runs/") + c.file), set, error)) << error;
    // In the child after the run: the final model's inputs, one a line.
    const auto run = vxtest::runForecasts(set, 12, [] {
        std::string kept;
        for (int k = 1; k < SER.NSERIE; ++k) kept += text::trimRight(SER.SERNAM(static_cast<std::size_t>(k))) + "\n";
        return kept;
    });
    ASSERT_EQ(run.status, RC_OK) << run.message;
    std::vector<std::string> kept;
    std::istringstream lines(run.after);
    for (std::string l; std::getline(lines, l);) kept.push_back(l);

    const std::vector<std::string> details = vxtest::readLines("DETAILS.HTM");
    for (std::size_t k = 0; k + 1 < set.names.size(); ++k) {
        const std::string input = text::trimRight(set.names[k]);
        if (std::find(kept.begin(), kept.end(), input) != kept.end()) continue;
        EXPECT_NE(deletionLine(details, input), "") << input << " left the model without a word";
    }
    EXPECT_EQ(std::find(kept.begin(), kept.end(), c.input), kept.end()) << c.input << " stayed";
    EXPECT_EQ(deletionLine(details, c.input), c.line);
}

INSTANTIATE_TEST_SUITE_P(Seatbelts, DroppedInputsRuns, ::testing::ValuesIn(kRuns));

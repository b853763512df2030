// The example series cut to every length from 13 to 144 months runs clean:
// short cuts once ended in an overflow of the polynomial division when the
// estimated noise model was not invertible.
#include <gtest/gtest.h>

#include <string>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tools/problem_set_file.h"

namespace {

class AirlineCut : public ::testing::TestWithParam<int> {};

TEST_P(AirlineCut, RunsClean) {
    const int months = GetParam();
    vxtools::ProblemSet set;
    std::string error;
    ASSERT_TRUE(vxtools::readProblemSet(VX_EXAMPLES "/AIRLINE.ASC", set, error)) << error;
    ASSERT_GE(static_cast<int>(set.historical.size()), months);
    set.historical.resize(static_cast<std::size_t>(months));
    set.dataProperties[4] = static_cast<std::int16_t>(months);

    vxtest::RunFolder folder;
    const vxtest::EntryRun run = vxtest::runEntry(set);
    EXPECT_EQ(run.status, tamberly::RC_OK) << months << " months: " << run.message;
}

INSTANTIATE_TEST_SUITE_P(EveryLength, AirlineCut, ::testing::Range(13, 145),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Months";
                         });

}  // namespace

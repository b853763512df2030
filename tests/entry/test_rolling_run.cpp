// A rolling-horizon review over three origins: the step files, each step's
// result copies and the status of the review.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;
namespace fs = std::filesystem;

namespace {

// Pads the step number to four digits, so step 1 with "SCA" gives ROLL0001.SCA, a relative name
// looked up in the current directory.
std::string stepFile(int k, const char* ext) {
    // A three-letter extension takes 13 bytes with the terminator; snprintf would cut a longer
    // name at 15 characters.
    char name[16];
    std::snprintf(name, sizeof name, "ROLL%04d.%s", k, ext);
    return name;
}

}  // namespace

TEST(RollingRun, ThreeOriginsLeaveTheirStepsAndTheReviewStatus) {
    struct Case { int mode; int status; };
    // Both modes must leave the same files and message; only the status tells them apart.
    for (const Case c : {Case{1, RC_ROLLING_DONE}, Case{4, 0}}) {
        // Each mode gets its own folder, so the first case's step files cannot satisfy the
        // second's checks.
        vxtest::RunFolder folder;
        vxtest::writeFile("ROLLING.ZMT", "3\n");
        const auto run = vxtest::runEntry(vxtest::monthlySeries(36, 12), c.mode);
        EXPECT_EQ(run.status, c.status) << c.mode;
        EXPECT_EQ(run.message.substr(0, 8), "FINISHED") << c.mode;
        EXPECT_EQ(run.message.substr(8, 4), "   3") << c.mode;
        EXPECT_EQ(run.message.substr(12, 37), " ROLLING HORIZONS REVIEW SUMMAPE.CSV ") << c.mode;
        for (int k = 1; k <= 3; ++k) {
            const auto step = vxtest::readLines(stepFile(k, "SCA"));
            ASSERT_GT(step.size(), 11u) << k;
            // Data property 5: the observations up to the origin; 12 retained.
            EXPECT_EQ(std::stoi(step[7]), 36 - 12 - (k - 1)) << k;
            EXPECT_EQ(std::stoi(step[9]), 12) << k;
            for (const char* ext : {"TXT", "DET", "PRO", "EQU"}) EXPECT_TRUE(fs::exists(stepFile(k, ext))) << k << ext;
        }
        EXPECT_FALSE(fs::exists(stepFile(4, "SCA")));
    }
}

TEST(RollingRun, RefusedHorizonRunsOnePlainPass) {
    vxtest::RunFolder folder;
    vxtest::writeFile("ROLLING.ZMT", "3\n");
    // 53 forecasts: more than the review can retain.
    const auto run = vxtest::runEntry(vxtest::monthlySeries(120, 53), 1);
    // Mode 1 ends with RC_ROLLING_DONE after a review, so RC_OK marks the plain pass.
    EXPECT_EQ(run.status, RC_OK);
    EXPECT_FALSE(fs::exists("ROLL0001.SCA"));
    const std::string log = vxtest::readFile("VELTRIX.TXT");
    EXPECT_NE(log.find(" # FORECASTS > MAXIMUM RETAINED  SUPRESSES ROLLING"), std::string::npos);
}

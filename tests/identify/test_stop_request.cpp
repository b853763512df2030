// The stop request is looked up through the run folder's change time: every
// creation, removal and change of folder is seen at the very next test,
// however soon it comes after the last one.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/control/retcode.h"
#include "engine/identify/stop_request.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

TEST(StopRequest, EveryChangeIsSeenAtTheNextTest) {
    vxtest::RunFolder folder;
    IRETC = RC_OK;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(stopRequested());
        EXPECT_FALSE(stopRequested());
        EXPECT_EQ(IRETC, RC_OK);
        vxtest::writeFile(round == 1 ? "killfree.zmt" : "KILLFREE.ZMT", "");
        EXPECT_TRUE(stopRequested());
        EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
        IRETC = RC_OK;
        std::filesystem::remove(round == 1 ? "killfree.zmt" : "KILLFREE.ZMT");
    }
    EXPECT_FALSE(stopRequested());

    // Another folder with a request in it, entered right after a test.
    vxtest::RunFolder other;
    vxtest::writeFile("KILLFREE.ZMT", "");
    EXPECT_TRUE(stopRequested());
    IRETC = RC_OK;
}

// Files that come and go beside it change nothing.
TEST(StopRequest, OtherFilesDoNotRaiseIt) {
    vxtest::RunFolder folder;
    IRETC = RC_OK;
    for (int k = 0; k < 20; ++k) {
        vxtest::writeFile("SCRATCH.TXT", "x");
        EXPECT_FALSE(stopRequested());
        std::filesystem::remove("SCRATCH.TXT");
        EXPECT_FALSE(stopRequested());
    }
    EXPECT_EQ(IRETC, RC_OK);
}

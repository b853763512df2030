// The stop request: a request this process makes is seen at the next test,
// another program's within the polling while, a found one stands only while
// its file does, and other files change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/control/retcode.h"
#include "engine/core/files.h"
#include "engine/identify/stop_request.h"
#include "tests/support/request_stop.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

TEST(StopRequest, OwnRequestsAreSeenAtTheNextTestAndGoWithTheirFile) {
    vxtest::RunFolder folder;
    IRETC = RC_OK;
    lookForStopRequestNow();
    for (const char* name : {"KILLFREE.ZMT", "killfree.zmt", "KillFree.Zmt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(stopRequested());
        EXPECT_EQ(IRETC, RC_OK);
        vxtest::requestStop(name);
        EXPECT_TRUE(stopRequested());
        EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
        IRETC = RC_OK;
        EXPECT_TRUE(stopRequested());  // it stands while the file does
        IRETC = RC_OK;
        std::filesystem::remove(name);
        EXPECT_FALSE(stopRequested());  // a found request is looked for at every test
    }
    EXPECT_EQ(IRETC, RC_OK);
}

// A request made behind the engine's back is seen within a short while,
// also while a call has the folder's listing settled.
TEST(StopRequest, AnotherProgramsRequestIsSeenSoon) {
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled" : "looked at every lookup");
        vxtest::RunFolder folder;
        files::settleFolder(settled);
        IRETC = RC_OK;
        EXPECT_FALSE(stopRequested());
        EXPECT_FALSE(files::exists("KILLFREE.ZMT"));  // the listing has seen the folder without it
        vxtest::writeFile("KILLFREE.ZMT", "");
        bool seen = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!(seen = stopRequested()) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(seen);
        EXPECT_EQ(IRETC, RC_STOP_REQUESTED);
        IRETC = RC_OK;
        files::settleFolder(false);
    }
}

TEST(StopRequest, OtherFilesDoNotRaiseIt) {
    vxtest::RunFolder folder;
    IRETC = RC_OK;
    for (int k = 0; k < 20; ++k) {
        vxtest::writeFile("SCRATCH.TXT", "x");
        lookForStopRequestNow();
        EXPECT_FALSE(stopRequested());
        std::filesystem::remove("SCRATCH.TXT");
        EXPECT_FALSE(stopRequested());
    }
    EXPECT_EQ(IRETC, RC_OK);
}

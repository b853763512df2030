// A failed call after a good one in the same run folder: no result file of
// the good run, nor an unfinished one of the failed run, passes for current
// beside the failure's evidence.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/control/retcode.h"
#include "engine/control/run_folder_lock.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;
namespace fs = std::filesystem;

namespace {

// The result files a good run of one series SALES leaves in mode 4.
const std::vector<std::string> kResults = {"SALES.CSV",    "SALES.BIN",   "SALES.BOT",    "PARAMOUT.TXT",
                                           "HISTFORE.TXT", "VX50PRO.123", "VELXLITE.VXL", "BREAKIN.TXT"};

std::vector<std::string> present(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const std::string& name : names)
        if (fs::exists(name)) found.push_back(name);
    return found;
}

std::vector<std::string> emptyFiles() {
    std::vector<std::string> empty;
    for (const auto& e : fs::directory_iterator("."))
        // The run-folder lock is empty by design; it is no result.
        if (e.is_regular_file() && e.file_size() == 0 && e.path().filename() != tamberly::RUN_FOLDER_LOCK_FILE)
            empty.push_back(e.path().filename().string());
    return empty;
}

// The output series typed as an input: the call fails in its argument
// checks, once the series are read.
TEST(FailedRun, LeavesNoResultOfAnEarlierRunNorAnUnfinishedOne) {
    vxtest::RunFolder folder;
    ASSERT_EQ(vxtest::runEntry(vxtest::monthlySeries()).status, RC_OK);
    ASSERT_EQ(present(kResults), kResults);

    EXPECT_EQ(vxtest::runEntry(vxtest::monthlySeries(), 4, [](auto& c) { c.types[0] = 2; }).status, RC_OUTPUT_TYPE);
    EXPECT_EQ(present(kResults), std::vector<std::string>{});
    EXPECT_EQ(emptyFiles(), std::vector<std::string>{});
    const std::vector<std::string> details = vxtest::readLines("DETAILS.HTM");
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[1].substr(0, 6), " 2219 ");
}

}  // namespace

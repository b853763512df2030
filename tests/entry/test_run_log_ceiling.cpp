// The run log of a whole run held to its ceiling: a run whose trace passes
// a small ceiling keeps the log's first and last lines as the run wrote
// them and says how many it left out between.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

struct LogRun {
    int status = -1;
    std::string log;
};

LogRun runWithCeiling(long ceiling) {
    vxtest::RunFolder folder;
    const auto run = vxtest::runEntry(vxtest::monthlySeries(48, 12), 4,
                                      [&](vxtools::EngineCall&) { setTraceFileCeiling(ceiling); });
    return {run.status, vxtest::readFile("VELTRIX.TXT")};
}

}  // namespace

TEST(RunLogCeiling, ALongRunsLogStaysUnderItsCeilingAndSaysWhatItLeftOut) {
    constexpr long kCeiling = 16 * 1024;
    const LogRun whole = runWithCeiling(0);
    const LogRun cut = runWithCeiling(kCeiling);
    ASSERT_EQ(whole.status, RC_OK);
    ASSERT_EQ(cut.status, RC_OK);
    ASSERT_GT(whole.log.size(), static_cast<std::size_t>(4 * kCeiling)) << "the run writes more than the ceiling";
    EXPECT_LE(cut.log.size(), static_cast<std::size_t>(kCeiling));
    // counted repetitions even in the usual log
    EXPECT_NE(whole.log.find(" TIMES IN A ROW)\n"), std::string::npos);
    EXPECT_EQ(whole.log.find("RUN LOG CUT"), std::string::npos);

    const std::string marker = " RUN LOG CUT AT ITS CEILING OF 16384 BYTES: ";
    const std::size_t note = cut.log.find(marker);
    ASSERT_NE(note, std::string::npos);
    const std::size_t tail = cut.log.find('\n', note) + 1;
    // the head and the tail as the whole log has them, and the note's count
    // the lines between
    EXPECT_EQ(whole.log.compare(0, note, cut.log, 0, note), 0);
    const std::size_t tailBytes = cut.log.size() - tail;
    EXPECT_EQ(whole.log.compare(whole.log.size() - tailBytes, tailBytes, cut.log, tail, tailBytes), 0);
    const std::string between = whole.log.substr(note, whole.log.size() - tailBytes - note);
    const long left = std::stol(cut.log.substr(note + marker.size()));
    EXPECT_EQ(left, static_cast<long>(std::count(between.begin(), between.end(), '\n')));
    EXPECT_NE(cut.log.find(std::to_string(between.size()) + " BYTES) LEFT OUT HERE"), std::string::npos);
}

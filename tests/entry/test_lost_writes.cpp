// Runs that lose a write: an injected failure of the nth write or close, and a
// small file system that fills up. Such a run never ends with status 0 and
// leaves no result file that looks complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/control/retcode.h"
#include "engine/core/units.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"
#include "tests/support/small_disk.h"

using namespace tamberly;
namespace fs = std::filesystem;

namespace {

// The result files a reader takes as the run's answer.
const char* const kResultFiles[] = {"SALES.CSV", "SALES.BOT", "SALES.BIN", "PARAMOUT.TXT",
                                    "HISTFORE.TXT", "VX50PRO.123", "DETAILS.HTM"};

using LineCounts = std::map<std::string, std::size_t>;

LineCounts resultLines() {
    LineCounts counts;
    for (const char* name : kResultFiles)
        if (fs::exists(name)) counts[name] = vxtest::readLines(name).size();
    return counts;
}

struct CleanRun {
    LineCounts lines;
    int writes = 0;
    int closes = 0;
    std::uintmax_t bytes = 0;  // what the run leaves, in whole pages
};

// A clean run of the example series, with the writes and closes it makes.
CleanRun cleanRun() {
    vxtest::RunFolder folder;
    int writesBefore = 0, closesBefore = 0;
    const auto run = vxtest::runEntry(
        vxtest::monthlySeries(), 4,
        [&](auto&) {
            writesBefore = io::transfersDone(io::Transfer::Write);
            closesBefore = io::transfersDone(io::Transfer::Close);
        },
        [&] {
            return std::to_string(io::transfersDone(io::Transfer::Write) - writesBefore) + " " +
                   std::to_string(io::transfersDone(io::Transfer::Close) - closesBefore);
        });
    EXPECT_EQ(run.status, RC_OK);
    CleanRun clean;
    clean.lines = resultLines();
    std::istringstream(run.after) >> clean.writes >> clean.closes;
    for (const auto& e : fs::directory_iterator("."))
        if (e.is_regular_file()) clean.bytes += (e.file_size() + 4095) / 4096 * 4096;
    return clean;
}

// The run failed on the lost write, and what it left is either failure
// evidence or as whole as in the clean run.
void expectFailedWithoutCutResults(const vxtest::EntryRun& run, const CleanRun& clean, const std::string& what) {
    EXPECT_EQ(run.status, RC_FILE_IO) << what;
    EXPECT_EQ(run.message.substr(0, 28), " 2229 ERROR IN FILE I/O IN Z") << what;
    for (const auto& [name, lines] : resultLines()) {
        ASSERT_TRUE(clean.lines.count(name)) << what << ": " << name;
        if (name == "DETAILS.HTM" && lines != clean.lines.at(name)) {
            const auto details = vxtest::readLines(name);
            ASSERT_FALSE(details.empty()) << what;
            EXPECT_NE(details.back().find("2229"), std::string::npos) << what << ": DETAILS.HTM ends with " << details.back();
            continue;
        }
        EXPECT_EQ(lines, clean.lines.at(name)) << what << ": " << name << " is cut";
    }
}

struct Injection {
    const char* what;
    io::Transfer kind;
    int percent;  // of the clean run's writes or closes: 0 the first, 100 the last
};

void PrintTo(const Injection& c, std::ostream* os) { *os << c.what; }

class LostWrite : public testing::TestWithParam<Injection> {};

TEST_P(LostWrite, FailsTheRunAndLeavesNoCutResult) {
    const Injection& c = GetParam();
    const CleanRun clean = cleanRun();
    const int total = c.kind == io::Transfer::Write ? clean.writes : clean.closes;
    ASSERT_GT(total, 0);
    const int nth = std::max(1, total * c.percent / 100);
    vxtest::RunFolder folder;
    const auto run = vxtest::runEntry(vxtest::monthlySeries(), 4, [&](auto&) { io::injectFailure(c.kind, nth); });
    expectFailedWithoutCutResults(run, clean, std::string(c.what) + " (" + std::to_string(nth) + ")");
}

INSTANTIATE_TEST_SUITE_P(Runs, LostWrite,
                         testing::Values(Injection{"first write", io::Transfer::Write, 0},
                                         Injection{"a middle write", io::Transfer::Write, 50},
                                         Injection{"a late write", io::Transfer::Write, 90},
                                         Injection{"the last write", io::Transfer::Write, 100},
                                         Injection{"a middle close", io::Transfer::Close, 50},
                                         Injection{"the last close", io::Transfer::Close, 100}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// A rolling review ends outside the common exit: a write lost in its last
// steps fails it all the same, whether the loss shows at the write or only
// when the held-back writes go out at the end.
TEST(LostWriteInARollingReview, FailsTheReview) {
    auto review = [](const std::function<void(vxtools::EngineCall&)>& prepare) {
        vxtest::RunFolder folder;
        vxtest::writeFile("ROLLING.ZMT", "3\n");
        int before = 0;
        return vxtest::runEntry(
            vxtest::monthlySeries(36, 12), 4,
            [&](auto& call) {
                before = io::transfersDone(io::Transfer::Write);
                if (prepare) prepare(call);
            },
            [&] { return std::to_string(io::transfersDone(io::Transfer::Write) - before); });
    };
    const auto clean = review({});
    ASSERT_EQ(clean.status, RC_OK);
    const int writes = std::stoi(clean.after);
    for (const int nth : {writes * 9 / 10, writes}) {
        const auto run = review([nth](auto&) { io::injectFailure(io::Transfer::Write, nth); });
        EXPECT_EQ(run.status, RC_FILE_IO) << nth << " of " << writes;
        EXPECT_EQ(run.message.substr(0, 28), " 2229 ERROR IN FILE I/O IN Z") << nth;
    }
}

class FullDisk : public testing::TestWithParam<int> {};

// The disk holds a share of what a clean run leaves: it fills early, midway,
// or near the end of the run.
TEST_P(FullDisk, FailsTheRunAndLeavesNoCutResult) {
    const CleanRun clean = cleanRun();
    const std::size_t bytes = std::max<std::uintmax_t>(4096, clean.bytes * static_cast<unsigned>(GetParam()) / 100);
    vxtest::SmallDisk disk(bytes);
    if (!disk.available()) GTEST_SKIP() << "cannot mount a small file system here";
    const auto run = vxtest::runEntry(vxtest::monthlySeries(), 4);
    expectFailedWithoutCutResults(run, clean, std::to_string(bytes) + " bytes");
}

INSTANTIATE_TEST_SUITE_P(Runs, FullDisk, testing::Values(5, 50, 90));

}  // namespace

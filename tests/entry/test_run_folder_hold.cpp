// The run folder belongs to one run at a time: a second run in a folder that
// another process holds ends at once and touches nothing there; a folder
// path that does not fit argument 2 is refused, not cut to another folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/control/retcode.h"
#include "engine/control/run_folder_lock.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/run_folder.h"

using namespace tamberly;
namespace fs = std::filesystem;

namespace {

// Another process that holds `folder` as a run would, until it is killed.
class OtherRun {
public:
    explicit OtherRun(const std::string& folder) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(hold_) != 0) return;
        std::fflush(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(hold_[1]);
            const char held = holdRunFolder(folder) == FolderHold::Held ? 'H' : 'N';
            if (write(ready[1], &held, 1) != 1) _exit(1);
            char c;
            while (read(hold_[0], &c, 1) > 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(hold_[0]);
        char held = 0;
        holding_ = read(ready[0], &held, 1) == 1 && held == 'H';
        close(ready[0]);
    }
    ~OtherRun() { kill(); }
    bool holding() const { return holding_; }
    // Dies without releasing anything: the kernel must drop the lock.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(hold_[1]);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int hold_[2] = {-1, -1};
    bool holding_ = false;
};

// Each file of a folder with its size and time of last change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> contents(const std::string& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
    return files;
}

std::string argumentTwo(const std::string& folder) { return folder + std::string(64 - folder.size(), ' '); }

}  // namespace

// Whether the held folder is the run folder the call names, or the folder
// the call starts in; a parameter each, so that ctest runs them side by side.
class HeldFolder : public testing::TestWithParam<bool> {};

TEST_P(HeldFolder, ASecondRunEndsAtOnceAndTouchesNothingThere) {
    const bool heldIsNamedFolder = GetParam();
    vxtest::RunFolder start;
    std::string held = start.path();
    if (heldIsNamedFolder) {
        held += "/RUN";
        fs::create_directory(held);
    }
    // What an earlier run left there, and a run in progress.
    vxtest::writeFile(held + "/VX50PRO.123", "earlier forecasts\n");
    vxtest::writeFile(held + "/ENGINE.GO", "rules of the run in progress\n");
    OtherRun other(held);
    ASSERT_TRUE(other.holding());
    const auto before = contents(held);

    const auto refused =
        vxtest::runEntry(vxtest::monthlySeries(), 4, [&](auto& c) { c.runFolder = argumentTwo(held); });
    EXPECT_EQ(refused.status, RC_FOLDER_IN_USE);
    // Before anything is written the status text comes with the status.
    if (!heldIsNamedFolder) {
        EXPECT_EQ(refused.message.substr(0, 45), " 2996 THE RUN FOLDER IS IN USE BY ANOTHER RUN");
    }
    EXPECT_EQ(contents(held), before);

    other.kill();
    fs::remove(held + "/ENGINE.GO");
    const auto after = vxtest::runEntry(vxtest::monthlySeries(), 4, [&](auto& c) { c.runFolder = argumentTwo(held); });
    EXPECT_EQ(after.status, RC_OK);
    EXPECT_EQ(vxtest::readLines(held + "/VX50PRO.123").size(), 13u);
}

INSTANTIATE_TEST_SUITE_P(RunFolderHold, HeldFolder, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NamedRunFolder" : "StartingFolder"; });

TEST(RunFolderHold, ARunFolderPathLongerThanTheArgumentIsRefused) {
    vxtest::RunFolder folder;
    // SPATH.TXT names a folder of more than 64 characters whose first 64 name
    // another existing folder.
    const std::string wanted = folder.path() + "/" + std::string(90 - folder.path().size(), 'A') + "/RUN";
    const std::string cut = wanted.substr(0, 64);
    ASSERT_LT(folder.path().size(), 60u);
    fs::create_directories(wanted);
    fs::create_directories(cut);
    vxtest::writeFile("SPATH.TXT", wanted + "\r\n");

    const auto run = vxtest::runEntry(vxtest::monthlySeries(), 4, [](auto& c) { c.runFolder = std::string(64, ' '); });
    EXPECT_EQ(run.status, RC_FOLDER_TOO_LONG);
    EXPECT_TRUE(fs::is_empty(cut));
    EXPECT_TRUE(fs::is_empty(wanted));
}

// The run log and the routine trace open before the run reaches its folder;
// they end up there, with the run-folder step's own lines, and nothing of
// them stays in the folder the caller started in.
TEST(RunFolderHold, TheLogsOfARunLieInItsRunFolder) {
    vxtest::RunFolder start;
    const std::string run = start.path() + "/RUN";
    fs::create_directory(run);
    vxtest::writeFile(run + "/SNOOP.ZMT", "");
    vxtest::writeFile("SNOOP.ZMT", "");
    const auto done = vxtest::runEntry(vxtest::monthlySeries(), 4, [&](auto& c) { c.runFolder = argumentTwo(run); });
    ASSERT_EQ(done.status, RC_OK);
    EXPECT_FALSE(fs::exists(start.path() + "/VELTRIX.TXT"));
    EXPECT_FALSE(fs::exists(start.path() + "/SNOOPOUT.TXT"));
    const std::vector<std::string> log = vxtest::readLines(run + "/VELTRIX.TXT");
    const auto moved = std::find(log.begin(), log.end(), " CHANGING DIRECTORY TO TARGET");
    ASSERT_NE(moved, log.end());
    EXPECT_GT(log.end() - moved, 20) << "the run's own lines follow";
    EXPECT_TRUE(fs::exists(run + "/SNOOPOUT.TXT"));
}

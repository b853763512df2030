// Scratch files held in memory while a call runs: the unit layer and the
// file services see them as files, the folder only what is left at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/core/scratch_files.h"
#include "engine/core/units.h"
#include "tests/support/run_folder.h"
#include "tests/support/small_disk.h"

using namespace tamberly;
namespace fs = std::filesystem;

namespace {

// Holds scratch files for the test's length; what is left goes to the folder.
struct Holding {
    Holding() {
        io::clearWriteFailure();
        files::holdScratch(true);
    }
    ~Holding() {
        io::closeAll();
        if (files::holdingScratch()) io::keepScratchFiles();
        io::clearWriteFailure();
    }
};

}  // namespace

TEST(ScratchFiles, WhichNamesAreScratch) {
    const struct {
        const char* name;
        bool scratch;
    } cases[] = {
        {"SIMHIST.TXT", true},   {"residacf.txt", true},  {"ZMTSCR.W1   ", true}, {"Z_0_4_IA.001", true},
        {"Z_1_5_IS.012", true},  {"AIRLI003.RRR", true},  {"QT003.RRR", true},   {"STAGE2.123", false},
        {"DETAILS.HTM", false},  {"VELTRIX.TXT", false},  {"FAST.DAT", false},   {"AIRLINE.ACF", false},
        {"Z_0_4_IA.TXT", false}, {"AIRLINE.RRR", false},  {"sub/SIMHIST.TXT", false},
    };
    for (const auto& c : cases) EXPECT_EQ(files::isScratch(c.name), c.scratch) << c.name;
}

// Written, rewritten, read by a second unit and deleted without reaching the
// folder; one that is kept reaches it at the end with what it held.
TEST(ScratchFiles, LiveInMemoryUntilTheCallEnds) {
    vxtest::RunFolder folder;
    Holding holding;
    ASSERT_TRUE(io::open(60, "SIMHIST.TXT"));
    io::writeLine(60, "first");
    io::rewind(60);
    io::writeLine(60, "again");
    io::writeLine(60, "and more");
    ASSERT_TRUE(io::open(61, "simhist.txt"));
    std::string line;
    ASSERT_TRUE(io::readLine(61, line));
    EXPECT_EQ(line, "again");
    io::close(61);
    io::close(60);
    EXPECT_TRUE(files::exists("SIMHIST.TXT"));
    EXPECT_FALSE(fs::exists("SIMHIST.TXT"));

    ASSERT_TRUE(io::open(62, "RESIDACF.TXT"));
    io::writeLine(62, "gone");
    io::close(62, true);
    EXPECT_FALSE(files::exists("RESIDACF.TXT"));

    ASSERT_TRUE(io::open(63, "ZMTSCR.W2"));
    io::writeLine(63, "x");
    io::close(63);
    EXPECT_TRUE(files::remove("ZMTSCR.W2"));
    EXPECT_FALSE(files::exists("ZMTSCR.W2"));

    // Results go to the folder as before.
    ASSERT_TRUE(io::open(64, "RESULT.TXT"));
    io::writeLine(64, "result");
    io::close(64);
    EXPECT_EQ(vxtest::readFile("RESULT.TXT"), "result\n");

    // A unit still on a held file goes on with the folder's file.
    ASSERT_TRUE(io::open(65, "PEAK.RPT"));
    io::writeLine(65, "open at the end");
    io::keepScratchFiles();
    EXPECT_FALSE(io::writeFailed());
    io::writeLine(65, "after");
    io::close(65);
    EXPECT_EQ(vxtest::readFile("SIMHIST.TXT"), "again\nand more\n");
    EXPECT_EQ(vxtest::readFile("PEAK.RPT"), "open at the end\nafter\n");
    EXPECT_FALSE(fs::exists("RESIDACF.TXT"));
    EXPECT_FALSE(fs::exists("ZMTSCR.W2"));
}

// A held file opened again and again, in either way of access, reads what
// the last unit left; one deleted while a unit still has it open comes back
// empty, and that unit's close puts nothing into the new file.
TEST(ScratchFiles, ReopenedFilesReadWhatWasLeftAndADeletedOneComesBackEmpty) {
    vxtest::RunFolder folder;
    Holding holding;
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(io::open(60, "FOREMUL.TXT"));
        std::string line;
        if (round > 1) {
            ASSERT_TRUE(io::readLine(60, line));
            EXPECT_EQ(line, "round " + std::to_string(round - 1));
            io::rewind(60);
        }
        io::writeLine(60, "round " + std::to_string(round));
        io::close(60);
    }
    ASSERT_TRUE(io::open(61, "FOREMUL.TXT", io::Access::Direct, 8));
    std::string record;
    ASSERT_TRUE(io::readRecord(61, 1, record));
    EXPECT_EQ(record, "round 3 ");
    ASSERT_TRUE(io::writeRecord(61, 1, "direct"));
    io::close(61);
    ASSERT_TRUE(io::open(62, "FOREMUL.TXT"));
    ASSERT_TRUE(io::readLine(62, record));
    EXPECT_EQ(record, "direct  ");
    io::close(62);

    ASSERT_TRUE(io::open(63, "CANWE.TXT"));
    io::writeLine(63, "old");
    io::close(63);
    ASSERT_TRUE(io::open(64, "CANWE.TXT"));
    EXPECT_TRUE(files::remove("CANWE.TXT"));
    ASSERT_TRUE(io::open(65, "CANWE.TXT"));
    std::string none;
    EXPECT_FALSE(io::readLine(65, none));
    io::writeLine(65, "new");
    io::writeLine(64, "from the deleted one");
    io::close(64);
    io::close(65);
    ASSERT_TRUE(io::open(66, "CANWE.TXT"));
    ASSERT_TRUE(io::readLine(66, record));
    EXPECT_EQ(record, "new");
    EXPECT_FALSE(io::readLine(66, none));
    io::close(66);
    EXPECT_FALSE(io::writeFailed());
}

// A call that moves between folders holds each folder's scratch files apart:
// the same name held in two folders is two files, each found, deleted and
// kept in its own folder, however often the call goes back and forth.
TEST(ScratchFiles, EachFolderHoldsItsOwn) {
    vxtest::RunFolder folder;
    fs::create_directory("ONE");
    fs::create_directory("TWO");
    const fs::path top = fs::current_path();
    {
        Holding holding;
        for (const char* in : {"ONE", "TWO"}) {
            fs::current_path(top / in);
            EXPECT_FALSE(files::exists("SIMHIST.TXT")) << in;
            ASSERT_TRUE(io::open(60, "SIMHIST.TXT"));
            io::writeLine(60, in);
            io::close(60);
            ASSERT_TRUE(io::open(61, "WDD.OUT"));
            io::writeLine(61, in);
            io::close(61);
        }
        fs::current_path(top / "ONE");
        EXPECT_TRUE(files::remove("WDD.OUT"));
        EXPECT_FALSE(files::exists("WDD.OUT"));
        fs::current_path(top / "TWO");
        EXPECT_TRUE(files::exists("WDD.OUT"));
        std::string line;
        ASSERT_TRUE(io::open(62, "SIMHIST.TXT"));
        ASSERT_TRUE(io::readLine(62, line));
        EXPECT_EQ(line, "TWO");
        io::close(62);
        fs::current_path(top);
        EXPECT_FALSE(files::exists("SIMHIST.TXT"));
    }
    EXPECT_EQ(vxtest::readFile("ONE/SIMHIST.TXT"), "ONE\n");
    EXPECT_EQ(vxtest::readFile("TWO/SIMHIST.TXT"), "TWO\n");
    EXPECT_FALSE(fs::exists("ONE/WDD.OUT"));
    EXPECT_EQ(vxtest::readFile("TWO/WDD.OUT"), "TWO\n");
    EXPECT_FALSE(fs::exists("SIMHIST.TXT"));
}

// One the folder already holds (left by an earlier run) stays a file.
TEST(ScratchFiles, OneAlreadyInTheFolderStaysThere) {
    vxtest::RunFolder folder;
    vxtest::writeFile("CANWE.TXT", "old\n");
    Holding holding;
    ASSERT_TRUE(io::open(60, "CANWE.TXT"));
    std::string line;
    ASSERT_TRUE(io::readLine(60, line));
    EXPECT_EQ(line, "old");
    io::writeLine(60, "new");
    io::close(60);
    EXPECT_FALSE(files::held("CANWE.TXT"));
    EXPECT_EQ(vxtest::readFile("CANWE.TXT"), "old\nnew\n");
}

// A lost write of a held file is lost as a file's is; a folder that cannot
// take what is left at the end fails the same way, and no cut file stays.
TEST(ScratchFiles, LostWritesAreReported) {
    {
        vxtest::RunFolder folder;
        Holding holding;
        ASSERT_TRUE(io::open(60, "STORE.PCH"));
        io::injectFailure(io::Transfer::Write, 2);
        EXPECT_TRUE(io::writeLine(60, "one"));
        EXPECT_FALSE(io::writeLine(60, "two"));
        io::injectFailure(io::Transfer::Write, 0);
        io::close(60);
        EXPECT_EQ(io::failedFile(), "STORE.PCH");
        EXPECT_FALSE(files::exists("STORE.PCH"));
    }
    vxtest::SmallDisk disk(8192);
    if (!disk.available()) GTEST_SKIP() << "cannot mount a small file system here";
    Holding holding;
    ASSERT_TRUE(io::open(60, "WDD.OUT"));
    for (int k = 0; k < 1000; ++k) EXPECT_TRUE(io::writeLine(60, std::string(99, 'x')));
    io::close(60);
    EXPECT_FALSE(io::writeFailed());
    io::keepScratchFiles();
    EXPECT_TRUE(io::writeFailed());
    EXPECT_EQ(io::failedFile(), "WDD.OUT");
    EXPECT_FALSE(fs::exists("WDD.OUT"));
}

// The unit pool, the open log, copies, trimming, stamps and the sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

class FileServices : public ::testing::Test {
protected:
    void SetUp() override {
        FSV = FileServiceArea{};
        TRC = TraceArea{};
        IRETC = 0;
    }
    void TearDown() override {
        io::closeAll();
        clock::setSource({});
    }
    vxtest::RunFolder folder;
};

void fixClock(int h, int m, int s) {
    clock::setSource([=] { return clock::LocalTime{2026, 3, 7, h, m, s}; });
}

}  // namespace

TEST_F(FileServices, PoolHandsOutTheLowestFreeUnit) {
    int units[6];
    for (int& u : units) FIOGTU(u);
    EXPECT_EQ(units[0], 60);
    EXPECT_EQ(units[5], 65);
    int next = 0;
    FIOGTU(next);
    EXPECT_EQ(next, 67);  // 66 is the delete unit and stays out of the pool
    FILECL(units[2], 0, 99999);
    FIOGTU(next);
    EXPECT_EQ(next, 62);
}

TEST_F(FileServices, PoolSkipsAUnitOpenedUnderItsFixedNumber) {
    io::open(60, "FIXED.TXT");
    int u = 0;
    FIOGTU(u);
    EXPECT_EQ(u, 61);
    EXPECT_EQ(FSV.IUNUSE(1), 1);
}

TEST_F(FileServices, SpentPoolIsAReturnCode) {
    int u = 0;
    for (int i = 0; i < 35; ++i) FIOGTU(u);
    EXPECT_NE(u, 0);
    EXPECT_EQ(IRETC, 0);
    FIOGTU(u);
    EXPECT_EQ(u, 0);
    EXPECT_EQ(IRETC, RC_FIOGTU);
}

TEST_F(FileServices, SesameLogsEveryOpenWithTheCallers) {
    {
        Routine a("OUTER");
        Routine b("INNER");
        SESAME(70, "FIRST.TXT");
    }
    EXPECT_EQ(IRETC, 0);
    SESAME(71, "SECOND.TXT");
    auto records = vxtest::readLines("SESAME.TXT");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].size(), 84u);
    EXPECT_EQ(records[0].substr(0, 36), "  70    3  FIRST.TXT    INNER       ");
    EXPECT_EQ(records[0].substr(36, 12), "OUTER       ");
    EXPECT_EQ(records[1].substr(0, 23), "  71    1  SECOND.TXT  ");
    EXPECT_EQ(records[1].substr(24), std::string(60, ' '));  // depth 1: no names

    IRIDA("SESAME.TXT");  // a missing log starts again at record 1
    SESAME(72, "THIRD.TXT");
    records = vxtest::readLines("SESAME.TXT");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].substr(0, 4), "  72");
}

// The log grows without being read again; a log that is not as the run
// left it (an older, longer one) is rewritten record by record as before.
TEST_F(FileServices, SesameAddsToTheLogItLeftAndRewritesAnyOther) {
    for (int k = 1; k <= 40; ++k) SESAME(70, "FILE" + std::to_string(k) + ".TXT");
    auto records = vxtest::readLines("SESAME.TXT");
    ASSERT_EQ(records.size(), 40u);
    EXPECT_EQ(records[39].substr(0, 23), "  70    1  FILE40.TXT  ");
    for (const std::string& r : records) EXPECT_EQ(r.size(), 84u);

    // Three records from another run, while this one has written one.
    FSV.sesameCount = 1;
    vxtest::writeFile("SESAME.TXT", std::string(84, 'a') + "\n" + std::string(84, 'b') + "\n" + std::string(84, 'c') + "\n");
    SESAME(71, "NEXT.TXT");
    records = vxtest::readLines("SESAME.TXT");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], std::string(84, 'a'));
    EXPECT_EQ(records[1].substr(0, 21), "  71    1  NEXT.TXT  ");
    EXPECT_EQ(records[2], std::string(84, 'c'));
    EXPECT_EQ(FSV.sesameCount, 2);

    EXPECT_EQ(io::unitOf("SESAME.TXT"), 0);
}

// The log kept open between opens is the file the folder has under that
// name: one removed, replaced or moved by another program meanwhile is found
// as it then stands.
TEST_F(FileServices, SesameWritesTheLogTheFolderHoldsWhateverChangedItBetweenOpens) {
    const std::string other = std::string(84, 'o') + "\n";
    const struct {
        const char* name;
        void (*change)(const std::string& other);
        std::size_t records;     // afterwards
        std::size_t newRecord;   // where the third open's record is
    } cases[] = {
        {"removed", [](const std::string&) { std::filesystem::remove("SESAME.TXT"); }, 1, 0},
        {"replaced by a new file of two records",
         [](const std::string& o) {
             std::filesystem::rename("SESAME.TXT", "OLD.TXT");
             vxtest::writeFile("SESAME.TXT", o + o);
         },
         3, 2},
        {"replaced by a longer file",
         [](const std::string& o) {
             std::filesystem::remove("SESAME.TXT");
             vxtest::writeFile("SESAME.TXT", o + o + o + o);
         },
         4, 2},
        {"grown by another program", [](const std::string& o) { vxtest::writeFile("SESAME.TXT", vxtest::readFile("SESAME.TXT") + o); }, 3, 2},
    };
    for (const auto& c : cases) {
        vxtest::RunFolder folder;
        FSV.sesameCount = 0;
        SESAME(70, "FIRST.TXT");
        SESAME(71, "SECOND.TXT");
        c.change(other);
        SESAME(72, "THIRD.TXT");
        const auto records = vxtest::readLines("SESAME.TXT");
        ASSERT_EQ(records.size(), c.records) << c.name;
        EXPECT_EQ(records[c.newRecord].substr(0, 4), "  72") << c.name;
        for (std::size_t k = 0; k < records.size(); ++k) {
            if (k != c.newRecord && records[k][0] != ' ') {
                EXPECT_EQ(records[k] + "\n", other) << c.name << " " << k;
            }
        }
    }
    io::closeAll();
}

namespace {

// Whether this process has a file of that name open.
bool openHere(const std::string& name) {
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), ec);
        if (!ec && target.filename() == name) return true;
    }
    return false;
}

}  // namespace

// The log kept open between opens is let go when the call ends, so that its
// folder can go.
TEST_F(FileServices, TheOpenLogIsLetGoAtTheCallsEnd) {
    SESAME(70, "FIRST.TXT");
    SESAME(71, "SECOND.TXT");
    EXPECT_TRUE(openHere("SESAME.TXT"));
    io::keepScratchFiles();
    EXPECT_FALSE(openHere("SESAME.TXT"));
    EXPECT_EQ(vxtest::readLines("SESAME.TXT").size(), 2u);
}

TEST_F(FileServices, SesameFailureIsCode2300) {
    IRETC = 5;
    SESAME(70, "NO/SUCH/FOLDER/X.TXT");
    EXPECT_EQ(IRETC, RC_SESAME);
}

TEST_F(FileServices, TrimmingAndLeadingPosition) {
    EXPECT_EQ(STREND("AB  ", 4), 2);
    EXPECT_EQ(STREND("AB \r", 4), 3);
    EXPECT_EQ(STREND("    ", 4), 0);
    EXPECT_EQ(STREND(std::string("A\0\0", 3), 3), 1);
    EXPECT_EQ(STREND("AB", 0), 0);
    int first = 0;
    STRBEG("     ", 5, first);
    EXPECT_EQ(first, 6);
    STRBEG("  X", 3, first);
    EXPECT_EQ(first, 3);
}

TEST_F(FileServices, CopiesAndDeletes) {
    vxtest::writeFile("SRC.TXT", "a  \nb\n");
    vxtest::writeFile("DST.TXT", "old1\nold2\nold3\n");
    COPY("SRC.TXT", "DST.TXT");
    EXPECT_EQ(vxtest::readFile("DST.TXT"), "a\nb\n");
    COPYL("SRC.TXTXX", 7, "CPY.TXT", 7);
    EXPECT_EQ(vxtest::readFile("CPY.TXT"), "a\nb\n");
    COPY("MISSING.TXT", "DST.TXT");
    EXPECT_EQ(vxtest::readFile("DST.TXT"), "a\nb\n");

    vxtest::writeFile("LIMITVAL.XXX", "kept");
    IRIDA("LIMITVAL.XXX");
    IRIDA("SRC.TXT");
    int exist = -1;
    CHKFIL("LIMITVAL.XXX", exist);
    EXPECT_EQ(exist, 1);
    CHKFIL("SRC.TXT", exist);
    EXPECT_EQ(exist, 0);
    CHKFIL("            ", exist);
    EXPECT_EQ(exist, 0);
}

// A line copy replaces its target whatever the target held, even by an empty
// source, and a target of another case goes for one under the writer's spelling.
TEST_F(FileServices, ALineCopyReplacesItsTarget) {
    vxtest::writeFile("EMPTY.TXT", "");
    vxtest::writeFile("OLD.TXT", "old1\nold2\n");
    FSV.TXTBUF = text::fixed("BEFORE", 251);
    COPYL("EMPTY.TXT", 9, "OLD.TXT", 7);
    EXPECT_TRUE(std::filesystem::exists("OLD.TXT"));
    EXPECT_EQ(vxtest::readFile("OLD.TXT"), "");
    EXPECT_EQ(FSV.TXTBUF, text::fixed("BEFORE", 251));  // no line: the line buffer as it was
    vxtest::writeFile("SRC.TXT", "x \ny   " + std::string(300, 'z') + "\n");
    vxtest::writeFile("cpy.txt", "old\n");
    COPYL("SRC.TXT", 7, "CPY.TXT", 7);
    EXPECT_FALSE(std::filesystem::exists("cpy.txt"));
    EXPECT_EQ(vxtest::readFile("CPY.TXT"), "x\ny   " + std::string(247, 'z') + "\n");
    EXPECT_EQ(FSV.TXTBUF, "y   " + std::string(247, 'z'));  // the last line, at its 251 columns
    vxtest::writeFile("SRC.TXT", "x \ny\n");
    COPYL("SRC.TXT", 7, "SRC.TXT", 7);  // onto itself: the lines stay
    EXPECT_EQ(vxtest::readFile("SRC.TXT"), "x\ny\n");
}

// A list is deleted as its names are one by one, whatever the case on disk,
// a unit still on one of them, a file made since the folder was last looked
// at or a name in a sub-folder; LIMITVAL.XXX stays.
TEST_F(FileServices, AListIsDeletedAsItsNamesOneByOne) {
    EXPECT_FALSE(fileExists("PW150.123"));
    vxtest::writeFile("pw001.123", "1\n");
    vxtest::writeFile("PW150.123", "150\n");
    vxtest::writeFile("KEEP.TXT", "kept\n");
    vxtest::writeFile("LIMITVAL.XXX", "kept\n");
    std::filesystem::create_directory("SUB");
    vxtest::writeFile("SUB/INNER.TXT", "inner\n");
    ASSERT_TRUE(io::open(60, "OPEN.TXT"));
    io::writeLine(60, "open");
    IRIDA(std::vector<std::string>{"PW001.123   ", "PW002.123", "PW150.123", "LIMITVAL.XXX", "OPEN.TXT", "",
                                   "SUB/INNER.TXT"});
    EXPECT_FALSE(io::isConnected(60));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(".")) left.push_back(e.path().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"./KEEP.TXT", "./LIMITVAL.XXX", "./SUB"}));
}

TEST_F(FileServices, GetReadsAtMost101Lines) {
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "line " + std::to_string(i) + "\n";
    vxtest::writeFile("LONG.TXT", text);
    io::open(30, "OUT.TXT");
    int n = 0;
    GET(1, 30, "LONG.TXT", n);
    EXPECT_EQ(n, 101);
    io::close(30);
    EXPECT_EQ(vxtest::readLines("OUT.TXT").size(), 101u);
    GET(1, 30, "NONE.TXT", n);
    EXPECT_EQ(n, 0);
}

TEST_F(FileServices, SortGivesThePermutation) {
    double x[] = {3, 1, 2};
    int index[3];
    R(x, index, 3);
    EXPECT_EQ(std::vector<double>(x, x + 3), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(std::vector<int>(index, index + 3), (std::vector<int>{2, 3, 1}));
    double y[] = {5, 5};
    int iy[2];
    R(y, iy, 2);
    EXPECT_EQ(iy[0], 2);
    EXPECT_EQ(iy[1], 1);
}

// Equal values come out in the reverse of their places, zeros of both signs
// being equal; a value that is not a number stays where the exchanges leave it.
TEST_F(FileServices, SortKeepsTheOrderOfEqualValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> x;
        std::vector<int> index;
    };
    const std::vector<Case> cases = {
        {{2, 0.0, 1, -0.0, 2, 0.0, -3, 1}, {7, 6, 4, 2, 8, 3, 5, 1}},
        {{4, 4, 4, 4}, {4, 3, 2, 1}},
        {{2, nan, 1, 3, nan, 0.5}, {6, 2, 3, 1, 5, 4}},
        {{}, {}},
        {{9}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<double> x = c.x;
        std::vector<int> index(x.size());
        R(x.data(), index.data(), static_cast<int>(x.size()));
        EXPECT_EQ(index, c.index);
        for (std::size_t k = 0; k < x.size(); ++k) {
            const double was = c.x[static_cast<std::size_t>(index[k] - 1)];
            EXPECT_EQ(std::memcmp(&x[k], &was, sizeof was), 0) << "place " << k;
        }
    }
}

// A long series of few distinct values: ascending, equal values with their
// places falling, every place once.
TEST_F(FileServices, SortOfALongSeriesWithManyTies) {
    const int n = 5000;
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = static_cast<double>((i * 7919) % 13) - 6.0;
    const std::vector<double> was = x;
    std::vector<int> index(n);
    R(x.data(), index.data(), n);
    std::vector<bool> seen(n, false);
    for (int k = 0; k < n; ++k) {
        const auto at = static_cast<std::size_t>(k);
        ASSERT_FALSE(seen[static_cast<std::size_t>(index[at] - 1)]);
        seen[static_cast<std::size_t>(index[at] - 1)] = true;
        EXPECT_EQ(x[at], was[static_cast<std::size_t>(index[at] - 1)]);
        if (k > 0) {
            ASSERT_LE(x[at - 1], x[at]);
            if (x[at - 1] == x[at]) {
                ASSERT_GT(index[at - 1], index[at]);
            }
        }
    }
}

// The ranked value is the bits the sort leaves at that place, whatever the
// ties: zeros of both signs and values that are not numbers included.
TEST_F(FileServices, ARankedValueIsTheOneTheSortLeavesThere) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<double>> sets = {
        {3, 1, 2, 5, 4},      {7, 7, 7, 1, 9, 7},         {0.0, -0.0, 1, -1, -0.0, 0.0, 2},
        {-0.0, 0.0},          {2, nan, 1, 3, nan, 0.5},   {1e300, -1e300, 0.0, -0.0, 5e-324},
    };
    for (const std::vector<double>& set : sets) {
        const int n = static_cast<int>(set.size());
        std::vector<double> sorted = set;
        std::vector<int> index(set.size());
        R(sorted.data(), index.data(), n);
        for (int rank = 1; rank <= n; ++rank) {
            const double v = rankedValue(set.data(), n, rank);
            const double expected = sorted[static_cast<std::size_t>(rank - 1)];
            EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << "rank " << rank << " of " << n;
        }
    }
}

TEST_F(FileServices, StampsAndTheClosingBanner) {
    fixClock(23, 59, 30);
    int mode = 11;
    NOW1(mode);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(FSV.TSTAMP, "          Time=23:59:30   ");
    FSV.TSTART = FSV.TSTAMP;
    mode = 2;
    NOW1(mode);
    EXPECT_EQ(FSV.TSTAMP, "          Date=03/07/2026 ");

    fixClock(0, 0, 10);
    io::open(14, "REPORT.TXT");
    FSV.LUOUT = 14;
    TELLTIME(3);
    io::close(14);
    EXPECT_EQ(FSV.IELAPS, 40);
    const auto lines = vxtest::readLines("REPORT.TXT");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[0].substr(0, 25), " THE WORK WAS STARTED AT:");
    EXPECT_EQ(lines[0].substr(50, 26), "          Time=23:59:30   ");
    EXPECT_EQ(lines[1].substr(0, 42), " IT IS TIME TO STOP AND ADMIRE THE WORK ! ");
    EXPECT_EQ(lines[1].substr(50, 26), "          Time=00:00:10   ");
}

TEST_F(FileServices, RecoveryAidRestoresWhatItScrambled) {
    vxtest::writeFile("FAST.DAT", "  2 12 2001  1\nSALES     \n");
    io::open(LU_RUNLOG, "VELTRIX.TXT");
    TRC.LUTRC = LU_RUNLOG;
    FENOBD(1);
    io::close(LU_RUNLOG);
    auto log = vxtest::readLines("VELTRIX.TXT");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log.front(), " IN CRYPT  - 1 ");
    EXPECT_EQ(log.back(), " BYE FROM HERE ");
    vxtest::writeFile("RECOVERY.ZMT", log[1] + "\n" + log[2] + "\n");
    FENOBD(0);
    const auto restored = vxtest::readLines("RECOVERY.ASC");
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[0], "  2 12 2001  1" + std::string(66, ' '));
    EXPECT_EQ(restored[1], "SALES" + std::string(75, ' '));
}

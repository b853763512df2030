// The routine trace: line layout by depth, its destinations and the stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/control/options.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TRC = TraceArea{};
        TRG = TriggerArea{};
        OPT = OptionStore{};
        io::open(LU_RUNLOG, "VELTRIX.TXT");
    }
    void TearDown() override { io::closeAll(); }
    std::vector<std::string> log() { return vxtest::readLines("VELTRIX.TXT"); }
    vxtest::RunFolder folder;
};

}  // namespace

TEST_F(TraceTest, LinesIndentTheNameByDepth) {
    OPT.OPTINT(11) = 7;
    OPT.OPTINT(15) = 123;
    TRG.ITRIGGER(TRIG_NOTREND) = 1;
    {
        Routine outer("GETCONM");
        { Routine inner("READZMTLONGNAME"); }
    }
    const auto lines = log();
    ASSERT_EQ(lines.size(), 2u);
    // Depth 2: the name from column 5, the three values at 21, 26, 31; 36 characters.
    EXPECT_EQ(lines[0], "   2GETCONM            7  123    1  ");
    EXPECT_EQ(lines[0].size(), 36u);
    // Depth 3: the name from column 13, cut to 8 characters; 44 characters.
    EXPECT_EQ(lines[1], "   3        READZMTL           7  123    1  ");
    EXPECT_EQ(TRC.NSTKDP, 1);
}

// The "(I4)" fields at their limits: signs, the widest numbers that fit,
// asterisks for the first that do not.
TEST_F(TraceTest, ValueFieldsAtTheirLimits) {
    const struct {
        int value;
        const char* field;
    } cases[] = {{0, "   0"}, {-1, "  -1"}, {-999, "-999"}, {9999, "9999"}, {-1000, "****"}, {10000, "****"},
                 {-2147483647 - 1, "****"}, {42, "  42"}, {10, "  10"}, {99, "  99"}, {100, " 100"}, {9, "   9"}};
    for (const auto& c : cases) {
        TRC = TraceArea{};
        TRC.NSTKDP = 0;
        io::open(LU_RUNLOG, "VELTRIX.TXT");
        OPT.OPTINT(11) = c.value;
        OPT.OPTINT(15) = -(c.value / 10);
        { Routine r("ENTRY"); }
        const auto lines = log();
        ASSERT_EQ(lines.size(), 1u) << c.value;
        EXPECT_EQ(lines[0].substr(12, 4), c.field) << c.value;
        EXPECT_EQ(lines[0].size(), 28u) << c.value;
        EXPECT_EQ(TRC.LINE.size(), 600u);
        EXPECT_EQ(TRC.LINE.find_first_not_of(' ', 28), std::string::npos) << c.value;
    }
}

TEST_F(TraceTest, DepthOneLineHasNoName) {
    TRC.NSTKDP = 0;
    { Routine r("ENTRY"); }
    const auto lines = log();
    ASSERT_EQ(lines.size(), 1u);
    // The depth, then the three values at columns 13, 18 and 23; 28 characters.
    EXPECT_EQ(lines[0], "   1" + std::string(8, ' ') + "   0    0    0  ");
}

TEST_F(TraceTest, CallerNameComesBackAndNinpFollowsNserie) {
    Routine outer("OUTER");
    SER.NSERIE = 4;
    {
        Routine inner("INNER");
        EXPECT_EQ(SER.NINP, 3);
        TRC.CURNAM = "CHANGED     ";
    }
    EXPECT_EQ(TRC.CURNAM, "OUTER       ");
}

TEST_F(TraceTest, NoLinesWhileTheRunLogUnitIsZero) {
    TRC.LUTRC = 0;
    { Routine r("QUIET"); }
    EXPECT_EQ(TRC.NSTKDP, 1);
    EXPECT_TRUE(log().empty());
}

TEST_F(TraceTest, SnoopingSendsTraceLinesToTheSnoopFile) {
    TRC.LUSNP = LU_SNOOP;
    TRG.ITRIGGER(TRIG_SNOOP) = 1;
    io::open(LU_SNOOP, "SNOOPOUT.TXT");
    { Routine r("SNOOPED"); }
    logLine(" A MESSAGE");
    EXPECT_EQ(log(), std::vector<std::string>{" A MESSAGE"});
    const auto snoop = vxtest::readLines("SNOOPOUT.TXT");
    ASSERT_EQ(snoop.size(), 1u);
    EXPECT_EQ(snoop[0].substr(0, 11), "   2SNOOPED");
}

// On the bounded run log a routine entered again and again in a row is one
// line with its count; a plain line, another routine or another value ends
// the run, and an entry after the run's end starts a new one.
TEST_F(TraceTest, ARoutineEnteredAgainAndAgainInARowIsOneLineWithItsCount) {
    boundTraceFile(LU_RUNLOG);
    {
        Routine outer("OUTER");
        for (int k = 0; k < 3; ++k) Routine inner("INNER");
        logLine(" A MESSAGE");
        for (int k = 0; k < 2; ++k) Routine inner("INNER");
        OPT.OPTINT(11) = 5;
        { Routine inner("INNER"); }
        { Routine first("ROUTINE1"); }
        { Routine longer("ROUTINE1LONG"); }  // the same first 8 characters: the same line
    }
    const std::string at3 = "   3        ";
    EXPECT_EQ(log(), (std::vector<std::string>{"   2OUTER              0    0    0  ",
                                               at3 + "INNER              0    0    0  (3 TIMES IN A ROW)",
                                               " A MESSAGE",
                                               at3 + "INNER              0    0    0  (2 TIMES IN A ROW)",
                                               at3 + "INNER              5    0    0  ",
                                               at3 + "ROUTINE1           5    0    0  (2 TIMES IN A ROW)"}));
}

// A line blanks what the line before it used and whatever another writer
// left in the buffer where its own fields go.
TEST_F(TraceTest, ALineCarriesNothingOfWhatTheBufferHeldBefore) {
    OPT.OPTINT(11) = 5;
    {
        Routine a("A");
        Routine b("B");
        Routine c("DEEPEST");
    }
    TRC.LINE.replace(0, 40, std::string(40, '#'));
    { Routine shallow("SHALLOW"); }
    const auto lines = log();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "   4                DEEPEST            5    0    0  ");
    EXPECT_EQ(lines[3], "   2SHALLOW            5    0    0  ");
}

// Deep in the stack the line reaches the buffer's end: the name and the
// values are cut at column 600, and what starts beyond it is left out.
TEST_F(TraceTest, LinesDeeperThanTheBufferAreCutAtItsEnd) {
    OPT.OPTINT(11) = 7;
    OPT.OPTINT(15) = 123;
    TRG.ITRIGGER(TRIG_NOTREND) = 1;
    const struct {
        int depth;
        int nameColumn;
        const char* name;  // as it stands in the line
        int valuesColumn;
        const char* values;  // as they stand in the line
        std::size_t length;
    } cases[] = {
        {72, 565, "DEEPNAME", 581, "   7  123    1  ", 596},
        {73, 573, "DEEPNAME", 589, "   7  123   ", 600},
        {74, 581, "DEEPNAME", 597, "   7", 600},
        {76, 597, "DEEP", 0, "", 600},
    };
    for (const auto& c : cases) {
        TRC = TraceArea{};
        TRC.NSTKDP = c.depth - 1;
        io::open(LU_RUNLOG, "VELTRIX.TXT");
        { Routine r("DEEPNAMEXYZ"); }
        std::string expected(c.length, ' ');
        const std::string depth = std::to_string(c.depth);
        expected.replace(4 - depth.size(), depth.size(), depth);
        expected.replace(static_cast<std::size_t>(c.nameColumn - 1), std::strlen(c.name), c.name);
        if (c.valuesColumn > 0)
            expected.replace(static_cast<std::size_t>(c.valuesColumn - 1), std::strlen(c.values), c.values);
        const auto lines = log();
        ASSERT_EQ(lines.size(), 1u) << c.depth;
        EXPECT_EQ(lines[0], expected) << c.depth;
        EXPECT_EQ(TRC.LINE.size(), 600u) << c.depth;
    }
}

// A value that changes between two entries shows in the second line.
TEST_F(TraceTest, EachLineShowsTheValuesAtItsEntry) {
    { Routine r("FIRST"); }
    OPT.OPTINT(15) = -12;
    { Routine r("SECOND"); }
    TRG.ITRIGGER(TRIG_NOTREND) = 10000;
    { Routine r("THIRD"); }
    const auto lines = log();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(20), "   0    0    0  ");
    EXPECT_EQ(lines[1].substr(20), "   0  -12    0  ");
    EXPECT_EQ(lines[2].substr(20), "   0  -12 ****  ");
}

namespace {

// A trace line as laid out: the depth, the name from column 8*depth-11, the
// values' text from column 8*depth+5, all cut at column 600.
std::string laidOut(int depth, const std::string& name, const std::string& values) {
    std::string line(700, ' ');
    const std::string shown = std::to_string(depth);
    line.replace(4 - shown.size(), shown.size(), shown);
    if (depth > 1) line.replace(static_cast<std::size_t>(depth * 8 - 12), name.size(), name);
    line.replace(static_cast<std::size_t>(depth * 8 + 4), values.size(), values);
    line.resize(std::min<std::size_t>(static_cast<std::size_t>(depth * 8 + 20), 600));
    return line;
}

}  // namespace

// Entries whose lines read the same are one run however they differ: values
// past their fields' width, a name at the first depth, which has no room for
// it. A group of entries deep enough that its last line is cut at the
// buffer's end is the group once with its count, until a value changes.
TEST_F(TraceTest, EntriesCountAsTheirLinesRead) {
    boundTraceFile(LU_RUNLOG);
    TRC.NSTKDP = 0;
    { Routine r("FIRST"); }
    { Routine r("OTHER"); }
    OPT.OPTINT(11) = 10000;
    { Routine r("FIRST"); }
    OPT.OPTINT(11) = -123456;
    { Routine r("FIRST"); }
    OPT.OPTINT(11) = 0;
    TRC.NSTKDP = 70;
    for (int k = 0; k < 4; ++k) {
        if (k == 3) OPT.OPTINT(15) = 9;
        Routine a("ATSEVENTY1");
        Routine b("ATSEVENTY2");
        Routine c("ATSEVENTY3");
    }
    const std::string zeros = "   0    0    0  ";
    EXPECT_EQ(log(), (std::vector<std::string>{
                         laidOut(1, "", zeros) + "(2 TIMES IN A ROW)",
                         laidOut(1, "", "****    0    0  ") + "(2 TIMES IN A ROW)",
                         laidOut(71, "ATSEVENT", zeros),
                         laidOut(72, "ATSEVENT", zeros),
                         laidOut(73, "ATSEVENT", zeros) + "(LAST 3 LINES 3 TIMES IN A ROW)",
                         laidOut(71, "ATSEVENT", "   0    9    0  "),
                         laidOut(72, "ATSEVENT", "   0    9    0  "),
                         laidOut(73, "ATSEVENT", "   0    9    0  "),
                     }));
}

// Records given to a bounded log by their keys: the file is the one their
// texts make, whatever runs and groups they form, wherever the head ends.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/units.h"
#include "tests/support/run_folder.h"

using namespace tamberly;

namespace {

// The records the keys stand for: key k (high word) is texts[k - 1].
std::vector<std::string> texts;

void spellFromTable(io::RecordKey key, std::string& text) { text = texts.at(key.high - 1); }

// What is written: a record by its number in `texts`, or a plain line.
struct Write {
    int record = 0;           // 1-based; 0: the plain line
    bool keyed = true;        // given by its key, else as text
};

constexpr int kPlain = 0;

std::string fileOf(const std::vector<Write>& writes, long ceiling) {
    vxtest::RunFolder folder;
    EXPECT_TRUE(io::open(60, "RUN.TXT"));
    EXPECT_TRUE(io::bound(60, ceiling));
    for (const Write& w : writes) {
        if (w.record == kPlain) EXPECT_TRUE(io::writeLine(60, " A PLAIN LINE"));
        else if (w.keyed) EXPECT_TRUE(io::writeRepeatable(60, io::RecordKey{static_cast<std::uint64_t>(w.record), 0}, spellFromTable));
        else EXPECT_TRUE(io::writeRepeatable(60, texts.at(static_cast<std::size_t>(w.record - 1))));
    }
    io::close(60);
    return vxtest::readFile("RUN.TXT");
}

std::vector<Write> asText(std::vector<Write> writes) {
    for (Write& w : writes) w.keyed = false;
    return writes;
}

std::vector<Write> records(std::initializer_list<int> numbers) {
    std::vector<Write> writes;
    for (int n : numbers) writes.push_back({n, true});
    return writes;
}

class KeyedLog : public ::testing::Test {
protected:
    void SetUp() override { texts = {"   3  A  ", "   4    B  ", "   4    C  ", "   3  A  (2 TIMES IN A ROW)"}; }
};

}  // namespace

// Known answers where a group run meets a line unlike its own: one other
// record, the same record another number of times, a plain line, the text
// of another's count.
TEST_F(KeyedLog, AGroupRunBrokenByOneDifferentLineEndsThere) {
    const std::string a = "   3  A  ", b = "   4    B  ", c = "   4    C  ";
    const struct {
        const char* name;
        std::vector<Write> writes;
        std::string file;
    } cases[] = {
        {"another record", records({1, 2, 1, 2, 1, 2, 1, 3, 1, 2}),
         a + "\n" + b + "(LAST 2 LINES 3 TIMES IN A ROW)\n" + a + "\n" + c + "\n" + a + "\n" + b + "\n"},
        {"the record once more", records({1, 2, 1, 2, 1, 2, 2, 1, 2}),
         a + "\n" + b + "(LAST 2 LINES 2 TIMES IN A ROW)\n" + a + "\n" + b + "(2 TIMES IN A ROW)\n" + a + "\n" + b + "\n"},
        {"a plain line", records({1, 2, 1, 2, 0, 1, 2, 1, 2}),
         a + "\n" + b + "(LAST 2 LINES 2 TIMES IN A ROW)\n A PLAIN LINE\n" + a + "\n" + b + "(LAST 2 LINES 2 TIMES IN A ROW)\n"},
        // a text record that reads as a keyed record's counted line is that line
        {"a text as a counted line", {{1}, {1}, {2}, {4, false}, {2}, {1}, {1}, {2}},
         texts[3] + "\n" + b + "(LAST 2 LINES 3 TIMES IN A ROW)\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileOf(c.writes, 1 << 20), c.file) << c.name;
        EXPECT_EQ(fileOf(asText(c.writes), 1 << 20), c.file) << c.name;
    }
}

// Records of a few kinds in repeated groups, each given by its key, by its
// text or either at random, with plain lines between: the same file, under
// a ceiling that the records never reach, one whose head ends within the
// runs, and one whose tail is shorter than a line.
TEST_F(KeyedLog, KeysAndTextsMakeTheSameFile) {
    texts = {"   2A  ", "   3  BB  ", "   3  CC  ", "   4    DDD  ", std::string(700, 'L') + "  "};
    std::mt19937 draw(35);
    for (int trial = 0; trial < 60; ++trial) {
        std::vector<Write> writes;
        while (writes.size() < 400) {
            std::vector<int> group(std::uniform_int_distribution<std::size_t>(1, 9)(draw));
            for (int& r : group) r = draw() % 40 == 0 ? kPlain : static_cast<int>(1 + draw() % (trial % 3 == 0 ? 5 : 4));
            for (int n = std::uniform_int_distribution<int>(1, 6)(draw); n > 0; --n)
                for (int r : group) writes.push_back({r, true});
        }
        std::vector<Write> mixed = writes;
        for (Write& w : mixed) w.keyed = draw() % 2 == 0;
        for (long ceiling : {1L << 20, 2048L, 1200L}) {
            const std::string file = fileOf(asText(writes), ceiling);
            EXPECT_EQ(fileOf(writes, ceiling), file) << trial << " keyed, ceiling " << ceiling;
            EXPECT_EQ(fileOf(mixed, ceiling), file) << trial << " mixed, ceiling " << ceiling;
        }
    }
}

// Where the head ends: a group run's count line past it goes to the tail
// with the line after it; a line longer than the tail leaves none of itself
// there, only the whole lines after it.
TEST_F(KeyedLog, TheHeadEndsWithinARunAndTheTailKeepsWholeLines) {
    // ceiling 1200: a tail of 300 bytes, a head of 644
    constexpr long kCeiling = 1200;
    const std::string note = " RUN LOG CUT AT ITS CEILING OF 1200 BYTES: ";
    std::string head;
    texts.clear();
    for (int k = 0; k < 6; ++k) {
        texts.push_back(std::string(97, static_cast<char>('a' + k)) + "  ");
        head += texts.back() + "\n";
    }
    const int a = 7, b = 8, c = 9, seventh = 10, longest = 11, x1 = 12, x2 = 13;
    texts.insert(texts.end(), {"   3  A  ", "   4    B  ", "   4    C  ", std::string(97, 'g') + "  ",
                               std::string(698, 'L') + "  ", "x1  ", "x2  "});
    std::vector<Write> across = records({1, 2, 3, 4, 5, 6});
    for (int k = 0; k < 50; ++k) across.insert(across.end(), {{a}, {b}});
    across.push_back({c});
    const std::string acrossFile = head + texts[a - 1] + "\n" + note +
                                   "0 LINES (0 BYTES) LEFT OUT HERE; THE LAST LINES OF THE RUN FOLLOW\n" + texts[b - 1] +
                                   "(LAST 2 LINES 50 TIMES IN A ROW)\n" + texts[c - 1] + "\n";
    const std::vector<Write> longLine = records({1, 2, 3, 4, 5, 6, seventh, longest, x1, x2});
    const std::string longLineFile = head + note + "2 LINES (801 BYTES) LEFT OUT HERE; THE LAST LINES OF THE RUN FOLLOW\n" +
                                     texts[x1 - 1] + "\n" + texts[x2 - 1] + "\n";
    EXPECT_EQ(fileOf(across, kCeiling), acrossFile);
    EXPECT_EQ(fileOf(asText(across), kCeiling), acrossFile);
    EXPECT_EQ(fileOf(longLine, kCeiling), longLineFile);
    EXPECT_EQ(fileOf(asText(longLine), kCeiling), longLineFile);
}

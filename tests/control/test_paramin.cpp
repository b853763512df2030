// The input argument dump PARAMIN.TXT and the switch combination after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/control/paramin.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "tests/control/control_state.h"

using namespace tamberly;

namespace {

// The arguments of one call, laid out as the caller hands them in.
struct Call {
    // The arrays run series by series with the output last, so the types are those of two inputs
    // and then 0 for the output. dataprop starts with the number of series. fut holds three values
    // for each of the two inputs and none for the output.
    std::vector<std::int16_t> objectives{0, 2, 3};
    std::vector<std::int16_t> dataprop{3, 12, 2024, 1, 12, 3, 2, 3};
    std::vector<std::int16_t> types{1, 3, 0};
    std::string names;
    std::vector<double> hist, fut{12.5, 12.75, 13.0, 0.0, 1.0, 0.0}, ret{12.25, 12.5, 0.0, 0.0, 131.75, 133.5};

    Call() {
        // The names are joined without separators in fields of 22 characters, so the third one
        // starts at offset 44.
        for (const char* n : {"PRICE_INDEX_OF_REGION", "PROMO", "SALES"}) names += text::fixed(n, 22);
        // Twelve values per series: the price climbs from 9.5 to 12.25, the promotion is 1 in the
        // third and eleventh period, and sales climb from 101.25 to 128.75.
        for (int i = 0; i < 12; ++i) hist.push_back(9.5 + 0.25 * i);
        for (int i = 0; i < 12; ++i) hist.push_back(i == 2 || i == 10 ? 1.0 : 0.0);
        for (int i = 0; i < 12; ++i) hist.push_back(101.25 + 2.5 * i);
    }
    void dump(int imode = 1) {
        PARAMIN(imode, objectives.data(), dataprop.data(), types.data(), names.data(), hist.data(), ret.data(),
                fut.data());
    }
};

// Sets the switches and the mode that PARAMIN reads from shared data, while Call supplies the
// arguments. Tests change one of the two, dump, and compare the file and the switch files.
class Paramin : public vxtest::ControlState {
protected:
    void SetUp() override {
        ControlState::SetUp();
        // These four words make up the first line of the dump, " 1 1 1 1".
        for (int word : {opt::AUTOMATIC, opt::ESTIMATION, opt::SUFF_STOCHASTIC, opt::NECESSITY})
            OPT.OPTINT(static_cast<std::size_t>(word)) = 1;
        ENT.IMODE = 2;
        ENT.IMODE0 = 2;
    }
    std::vector<std::string> lines(const char* name) { return vxtest::readLines(folder.file(name)); }
    void touch(const char* name) { vxtest::writeFile(folder.file(name), "\n"); }
    bool exists(const char* name) { return files::exists(name); }
    Call call;
};

}  // namespace

// One monthly output series with two inputs of types 1 and 3 that bring
// their future values; the expected file is written by make_paramin.py.
TEST_F(Paramin, DumpOfThreeSeriesMatchesTheLayoutLineByLine) {
    call.dump();
    const auto expected = vxtest::readLines(vxtest::fixture("handback/PARAMIN.TXT"));
    const auto actual = lines("PARAMIN.TXT");
    // An assertion, because the loop below indexes both files by the same line number.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(actual[2].size(), 43u);
}

TEST_F(Paramin, WithoutSeriesOnlySettingsObjectivesAndProperties) {
    // A series count of 0 ends the dump after the properties; the last line is the eighth property
    // with its value 3.
    call.dataprop[0] = 0;
    touch("MAXCOMBO.ZMT");
    touch("NOARIMA.ZMT");
    call.dump();
    const auto dump = lines("PARAMIN.TXT");
    ASSERT_EQ(dump.size(), 15u);
    EXPECT_EQ(dump.back(), " 8 3");
    // No output series, no combination: the switch files stay.
    EXPECT_TRUE(exists("NOARIMA.ZMT"));
}

TEST_F(Paramin, FutureValuesCountOnlyInputsThatBringThem) {
    // One typed input among two: the caller supplies three future values, no more.
    call.types = {1, 0, 0};
    call.fut = {12.5, 12.75, 13.0};
    call.dump();
    const auto dump = lines("PARAMIN.TXT");
    const auto at = std::find(dump.begin(), dump.end(), "[ FUTDATA]");
    ASSERT_NE(at, dump.end());
    // The count follows the heading: one typed input times three periods is 3. The values come
    // next, the third written as 13 without decimals, and then the following heading.
    EXPECT_EQ(*(at + 1), " 3");
    EXPECT_EQ(*(at + 4), " 3 13");
    EXPECT_EQ(*(at + 5), "[ RETDATA]");

    // One series alone: the heading and a count of 0.
    Call single;
    single.dataprop = {1, 12, 2024, 1, 12, 3, 0, 3};
    single.types = {0};
    single.names = text::fixed("SALES", 22);
    single.dump();
    const auto alone = lines("PARAMIN.TXT");
    const auto fut = std::find(alone.begin(), alone.end(), "[ FUTDATA]");
    ASSERT_NE(fut, alone.end());
    EXPECT_EQ(*(fut + 1), " 0");
    // With no inputs the dump ends right after the count of 0, and no RETDATA heading follows.
    EXPECT_EQ(fut + 2, alone.end());
}

TEST_F(Paramin, ModeChoosesTheFile) {
    struct Row {
        int imode;
        const char* written;
    };
    for (const Row& r : {Row{1, "PARAMIN.TXT"}, Row{2, "PARAMIR.TXT"}, Row{0, "PARAMIN.TXT"}}) {
        // An old file with a longer first line, so that leftovers of it would show in the line
        // count or in the first line.
        vxtest::writeFile(folder.file(r.written), std::string(300, 'x') + "\nold\nold\n");
        call.dataprop[0] = 0;
        // The argument picks the file, not ENT.IMODE, which is 2 throughout: 2 writes PARAMIR.TXT,
        // 1 and 0 write PARAMIN.TXT.
        call.dump(r.imode);
        const auto dump = lines(r.written);
        ASSERT_EQ(dump.size(), 15u) << r.imode;
        EXPECT_EQ(dump[0], " 1 1 1 1") << r.imode;
    }
}

TEST_F(Paramin, LaterPassOfARollingCallLeavesFileAndSwitches) {
    // A pass count above 0 marks a later pass. Both effects are then skipped: the dump keeps its
    // old text, and NOARIMA.ZMT stays although MAXCOMBO.ZMT asks for a combination.
    ENT.NPASS = 1;
    vxtest::writeFile(folder.file("PARAMIN.TXT"), "FIRST PASS\n");
    touch("MAXCOMBO.ZMT");
    touch("NOARIMA.ZMT");
    call.dump();
    EXPECT_EQ(lines("PARAMIN.TXT"), std::vector<std::string>{"FIRST PASS"});
    EXPECT_TRUE(exists("NOARIMA.ZMT"));
}

TEST_F(Paramin, CombinationFollowsTheOutputNameAsHandedIn) {
    // The series table still holds another name: the argument decides.
    SER.SERNAM(1) = text::fixed("ABCDEFGH", 22);
    SER.NSERIE = 1;
    for (const char* f : {"MAXCOMBO.ZMT", "NOARIMA.ZMT", "NOFIXED.ZMT", "NOPULSE.ZMT", "NODIF.ZMT"}) touch(f);
    // The slots are set by hand because no trigger scan runs here. Both the files and the slots
    // have to be cleared, or the two would disagree for the rest of the run.
    for (int slot : {TRIG_NOARIMA, TRIG_NOFIXED, TRIG_NOPULSE, TRIG_NODIF}) TRG.ITRIGGER(static_cast<std::size_t>(slot)) = 1;
    call.names.replace(44, 22, text::fixed("SALES", 22));  // eighth character blank: no combination
    call.dump();
    for (const char* f : {"NOARIMA.ZMT", "NOFIXED.ZMT", "NOPULSE.ZMT", "NODIF.ZMT"}) EXPECT_FALSE(exists(f)) << f;
    for (int slot : {TRIG_NOARIMA, TRIG_NOFIXED, TRIG_NOPULSE, TRIG_NODIF})
        EXPECT_EQ(TRG.ITRIGGER(static_cast<std::size_t>(slot)), 0) << slot;
    // The combination does more than clear the four switches: it also leaves this option at 1.
    EXPECT_EQ(OPT.OPTINT(opt::TF_DIFFERENCING), 1);
}

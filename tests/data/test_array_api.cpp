// ARRAY.API: the array-mode reader, its record forms, rules and return codes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

#include "engine/core/text.h"
#include "engine/data/array_api.h"
#include "tests/data/data_fixture.h"

namespace tamberly::datatest {
namespace {

// The entry's input arrays, with room for small problem sets.
struct EntryArrays {
    std::array<std::int16_t, 3> objectives{};
    std::array<std::int16_t, 8> dataprop{};
    std::array<std::int16_t, MAX_SERIES> types{};
    // One flat block: the name of series i, counted from 1, starts at (i - 1) * NAME_LENGTH.
    std::vector<char> names = std::vector<char>(MAX_SERIES * NAME_LENGTH, ' ');
    // The -1.0 marks places the reader has not written, so a blank record read as 0.0 can be told
    // from one that was skipped.
    std::vector<double> hist = std::vector<double>(1000, -1.0);
    std::vector<double> ret = std::vector<double>(100, -1.0);
    std::vector<double> fut = std::vector<double>(100, -1.0);
    std::int16_t status = 0;
    int stage = 0;

    void read() { RDATA3(objectives, dataprop, types, names, NAME_LENGTH, hist, ret, fut, status, stage); }
    std::string name(int i) const {
        return text::trimRight(std::string(names.data() + (i - 1) * NAME_LENGTH, NAME_LENGTH));
    }
};

// An ARRAY.API to write: two series of three observations by default.
struct ApiFile {
    std::array<int, 3> objectives{0, 0, 0};
    // In order: series, periods per year, start year, first period, observations (negative when
    // the file runs latest first), future count, retained count, forecast count.
    std::array<int, 8> prop{2, 12, 2020, 1, 3, 0, 0, 3};
    std::vector<std::string> names{"IN", "OUT"};
    std::vector<int> types{0, 0};
    // History goes series by series: 1, 2, 3 belong to IN and 4, 5, 6 to OUT, the last series
    // being the output.
    std::vector<std::string> hist{"1", "2", "3", "4", "5", "6"};
    std::vector<std::string> fut, ret;

    // Writes one value per line and does not compare the counts in prop with the lengths of the
    // vectors, which lets a test declare more records than it supplies.
    std::string text() const {
        std::string t;
        for (int v : objectives) t += std::to_string(v) + "\n";
        for (int v : prop) t += std::to_string(v) + "\n";
        for (const auto& s : names) t += s + "\n";
        for (int v : types) t += std::to_string(v) + "\n";
        // The future block comes before the retained block in the file, although RDATA3 takes the
        // retained array first.
        for (const auto* block : {&hist, &fut, &ret})
            for (const auto& s : *block) t += s + "\n";
        return t;
    }
};

class ArrayApi : public DataTest {
protected:
    // Leaves IRETC as it is, so a test that reads several files sets it back to RC_OK before each
    // one.
    EntryArrays read(const ApiFile& f) {
        write("ARRAY.API", f.text());
        EntryArrays a;
        a.read();
        return a;
    }
};

// ---- The fixture, field for field --------------------------------------------

TEST_F(ArrayApi, ReadsTheFixtureFieldForField) {
    write("ARRAY.API", vxtest::readFile(vxtest::fixture("data/two_series.api")));
    write("SALES.ORP", "stale\n");
    write("PRICE_IDX.ARI", "stale\n");
    EntryArrays a;
    a.read();
    ASSERT_EQ(IRETC, RC_OK);

    EXPECT_EQ(a.objectives, (std::array<std::int16_t, 3>{7, 0, 0}));
    // The first period 0 becomes 1; property 5 becomes the positive count.
    EXPECT_EQ(a.dataprop, (std::array<std::int16_t, 8>{2, 12, 2019, 1, 3, 2, 1, 2}));
    EXPECT_EQ(a.name(1), "PRICE_IDX");
    EXPECT_EQ(a.name(2), "SALES");
    EXPECT_EQ(a.types[0], 2);
    EXPECT_EQ(a.types[1], 0);
    // Latest first in the file: each block is filled from its end.
    const std::vector<double> hist{1.2345, 2.25, 3.5, 10, 20, 30};
    for (std::size_t i = 0; i < hist.size(); ++i) EXPECT_DOUBLE_EQ(a.hist[i], hist[i]) << i;
    EXPECT_EQ(a.fut[0], 7.0);
    EXPECT_EQ(a.fut[1], 8.0);
    EXPECT_EQ(a.ret[0], 99.0);
    EXPECT_EQ(a.ret[1], 100.0);
    EXPECT_EQ(a.status, 0);

    EXPECT_EQ(SER.NSERIE, 2);
    EXPECT_EQ(SER.NSERIN, 2);
    EXPECT_EQ(SER.NINP, 1);
    EXPECT_EQ(SER.NOB, 3);
    EXPECT_EQ(SER.NPER, 12);
    EXPECT_EQ(SER.ISERNO(1), 1);
    EXPECT_EQ(SER.ISERNO(2), 2);
    EXPECT_EQ(SER.ITYP(1), TYPE_LAGGED);
    EXPECT_EQ(SER.OUTNAM, text::fixed("SALES", NAME_LENGTH));
    // No control file and retained values: the forecast count comes from the file.
    EXPECT_EQ(ENT.NF, 2);
    EXPECT_EQ(OPT.OPTINT(20), 1);
    // Stored forecasts of series whose type is not 1 are gone.
    EXPECT_FALSE(exists("SALES.ORP"));
    EXPECT_FALSE(exists("PRICE_IDX.ARI"));
}

// ---- Return codes ---------------------------------------------------------------

TEST_F(ArrayApi, ReturnCodes) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; each one edits a
        // fresh default file, which keeps the cases independent.
        void (*edit)(ApiFile&);
        int code, status, stage;
    };
    // Counts are judged before the values: 10001 observations give their own code though the file
    // holds only six. A future count of 5 exceeds 2 retained plus 2 forecasts, while 4 is
    // accepted, and needs no future records because both series are of type 0. Status is set only
    // when a value block fails, and stage only for the future and retained blocks. Dated names
    // carry month, day and year after the underscores, and are compared with the fixture's 15 June
    // 2026.
    const Case cases[] = {
        {"sound file", [](ApiFile&) {}, RC_OK, 0, 0},
        {"53 retained values", [](ApiFile& f) { f.prop[6] = 53; }, RC_RETAINED_MAX, 0, 0},
        {"151 series", [](ApiFile& f) { f.prop[0] = 151; }, RC_TOO_MANY_SERIES, 0, 0},
        {"10001 observations", [](ApiFile& f) { f.prop[4] = 10001; }, RC_TOO_MANY_OBS, 0, 0},
        {"10001 observations latest first", [](ApiFile& f) { f.prop[4] = -10001; }, RC_TOO_MANY_OBS, 0, 0},
        {"future count beyond retained plus forecasts",
         [](ApiFile& f) { f.prop[5] = 5; f.prop[6] = 2; f.prop[7] = 2; }, RC_ARRAY_FUTURE_COUNT, 0, 0},
        {"future count equal to retained plus forecasts",
         [](ApiFile& f) { f.prop[5] = 4; f.prop[6] = 2; f.prop[7] = 2; f.ret = {"1", "2", "3", "4"}; },
         RC_OK, 0, 0},
        {"no series", [](ApiFile& f) { f.prop[0] = 0; }, RC_SERIES_NAME, 0, 0},
        {"empty name", [](ApiFile& f) { f.names[0] = "   "; }, RC_SERIES_NAME, 0, 0},
        {"output of type 1", [](ApiFile& f) { f.types[1] = 1; }, RC_OUTPUT_TYPE, 0, 0},
        {"too few history values", [](ApiFile& f) { f.hist.pop_back(); }, RC_ARRAY_HISTORY, RC_ARRAY_HISTORY, 0},
        {"history value not a number", [](ApiFile& f) { f.hist[2] = "abc"; }, RC_ARRAY_HISTORY, RC_ARRAY_HISTORY, 0},
        {"too few future values",
         [](ApiFile& f) { f.prop[5] = 2; f.types[0] = 1; f.fut = {"7"}; },
         RC_ARRAY_FUTURE, RC_ARRAY_FUTURE, STAGE_FUTURE_VALUES},
        {"too few retained values", [](ApiFile& f) { f.prop[6] = 1; f.ret = {"9"}; },
         RC_ARRAY_RETAINED, RC_ARRAY_RETAINED, STAGE_RETAINED_VALUES},
        {"dynamic input of type 0",
         [](ApiFile& f) {
             // Two series of eight observations need 16 history records, so the refusal comes from
             // the type and not from a short block.
             f.prop[4] = 8;
             f.names[0] = "DYN_PRICE";
             f.hist = std::vector<std::string>(16, "1");
         },
         RC_DYN_TYPE, 0, 0},
        {"dated output, year 31", [](ApiFile& f) { f.names[1] = "__010131X"; }, RC_DAILY_FIRST_YEAR, 0, 0},
        {"dated output after today", [](ApiFile& f) { f.names[1] = "__071526X"; }, RC_FIRST_PERIOD, 0, 0},
        {"dated output before today", [](ApiFile& f) { f.names[1] = "__010125X"; }, RC_OK, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole table, so the code of the previous case has to be cleared
        // here.
        IRETC = RC_OK;
        ApiFile f;
        c.edit(f);
        const EntryArrays a = read(f);
        EXPECT_EQ(IRETC, c.code);
        EXPECT_EQ(a.status, c.status);
        EXPECT_EQ(a.stage, c.stage);
    }
    // The log collects the lines of every case, so these checks show that the messages occur but
    // not which case wrote them.
    EXPECT_NE(runLog().find(" BAD LEAVE IN RDATA3 "), std::string::npos);
    EXPECT_NE(runLog().find(" SET 1009 SWITCH AT A3 IN RDATA3"), std::string::npos);
}

TEST_F(ArrayApi, UnreadableFileHandsTheOutputNameToTheFailureFiles) {
    ApiFile f;
    f.names[1] = "MY/SALES";
    // Four of the six history records remain. Names are read before the history, so the output's
    // file stem is already set, with its slash turned into an underscore, when the read fails.
    f.hist.resize(4);
    const EntryArrays a = read(f);
    EXPECT_EQ(IRETC, RC_ARRAY_HISTORY);
    EXPECT_EQ(a.status, RC_ARRAY_HISTORY);
    EXPECT_EQ(text::trimRight(SER.OUTSTM), "MY_SALES");
}

// A missing file gives the same code as a short history; the second check catches an open that
// would create the file.
TEST_F(ArrayApi, MissingFileIsRefusedAndNotCreated) {
    EntryArrays a;
    a.read();
    EXPECT_EQ(IRETC, RC_ARRAY_HISTORY);
    EXPECT_FALSE(exists("ARRAY.API"));
}

TEST_F(ArrayApi, LowerCaseFileNameIsRead) {
    ApiFile f;
    // Written directly, because the read helper would create the upper-case name.
    write("array.api", f.text());
    EntryArrays a;
    a.read();
    EXPECT_EQ(IRETC, RC_OK);
    EXPECT_EQ(a.hist[5], 6.0);
}

TEST_F(ArrayApi, CountsBeyondTheCallersArraysAreRefused) {
    ApiFile f;
    // Three future values for the type 2 input stay within 0 retained plus 3 forecasts, so the
    // file itself is sound and only the room in the caller's arrays can cause a refusal.
    f.prop[5] = 3;
    f.types[0] = 2;
    f.fut = {"1", "2", "3"};
    write("ARRAY.API", f.text());

    EntryArrays small;
    // Six history values do not fit in five places.
    small.hist.resize(5);
    small.read();
    EXPECT_EQ(IRETC, RC_ARRAY_HISTORY);

    IRETC = RC_OK;
    EntryArrays noRoom;
    // Here the history fits and the third future value does not, so the stage names the future
    // block.
    noRoom.fut.resize(2);
    noRoom.read();
    EXPECT_EQ(IRETC, RC_ARRAY_FUTURE);
    EXPECT_EQ(noRoom.stage, STAGE_FUTURE_VALUES);
}

// ---- Record forms ---------------------------------------------------------------------

TEST_F(ArrayApi, HistoryRecordForms) {
    struct Case { const char* record; double value; };
    // The first comma is the decimal point and later ones are dropped, so "1,234,5" reads as
    // 1.2345. Blanks around a number are ignored, and a record of blanks alone counts as zero.
    const Case cases[] = {
        {"1,5", 1.5}, {"1,234,5", 1.2345}, {"", 0.0}, {"     ", 0.0}, {"2.5", 2.5}, {"-3", -3.0},
        {"  4.25  ", 4.25}, {"1E3", 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("record '") + c.record + "'");
        IRETC = RC_OK;
        ApiFile f;
        f.prop[0] = 1;
        f.prop[4] = 1;
        f.names = {"OUT"};
        f.types = {0};
        f.hist = {c.record};
        const EntryArrays a = read(f);
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_DOUBLE_EQ(a.hist[0], c.value);
    }
}

TEST_F(ArrayApi, BlankRecordIsZeroOnlyInForwardOrder) {
    ApiFile f;
    f.prop[0] = 1;
    // The minus sign marks latest-first order. The same empty record that reads as 0.0 in forward
    // order makes this read fail.
    f.prop[4] = -3;
    f.names = {"OUT"};
    f.types = {0};
    f.hist = {"3", "", "1"};
    read(f);
    EXPECT_EQ(IRETC, RC_ARRAY_HISTORY);
}

TEST_F(ArrayApi, LatestFirstHistoryIsTurnedRound) {
    ApiFile f;
    f.prop[0] = 1;
    // The sign gives only the order: 3, 2, 1 is stored as 1, 2, 3, and the count comes back as a
    // positive 3 in both SER and dataprop.
    f.prop[4] = -3;
    f.names = {"OUT"};
    f.types = {0};
    f.hist = {"3", "2", "1"};
    const EntryArrays a = read(f);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ((std::vector<double>(a.hist.begin(), a.hist.begin() + 3)), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(SER.NOB, 3);
    EXPECT_EQ(a.dataprop[4], 3);
}

// ---- Names and types ------------------------------------------------------------------

TEST_F(ArrayApi, NameRules) {
    ApiFile f;
    f.prop[0] = 4;
    // The dot and the blank become underscores, and the 22 letters are cut to 18. CON stands both
    // as an input and, in last place, as the output, to show that they are treated differently.
    f.names = {"A.B C", "CON", "ABCDEFGHIJKLMNOPQRSTUV", "CON"};
    f.types = {0, 0, 0, 0};
    f.hist = std::vector<std::string>(12, "1");
    const EntryArrays a = read(f);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(a.name(1), "A_B_C");
    EXPECT_EQ(a.name(2), "CON");                 // only the output's CON is renamed
    EXPECT_EQ(a.name(3), "ABCDEFGHIJKLMNOPQR");  // 18 characters
    EXPECT_EQ(a.name(4), "CONN");
    // The renaming reaches the caller's array only; the engine's output name stays CON.
    EXPECT_EQ(SER.OUTNAM, text::fixed("CON", NAME_LENGTH));
}

TEST_F(ArrayApi, TypeRules) {
    struct Case {
        const char* what;
        int nper, nob;
        const char* name;
        int type;
        std::vector<std::string> values;
        int expected;
    };
    const std::vector<std::string> eight(8, "0");
    // Builds n records of "0" with a "1" at each listed observation, counted from 1.
    auto ones = [](std::initializer_list<int> at, int n) {
        std::vector<std::string> v(static_cast<std::size_t>(n), "0");
        for (int t : at) v[static_cast<std::size_t>(t - 1)] = "1";
        return v;
    };
    // Ones at 2 and 8, six apart, turn type 3 into 1; ones at 1 and 8, or at 1 and 5, leave it.
    // Three observations are enough for the change with daily data, but not with weekly data or a
    // dynamic input. The name M_DYN_AD shows that DYN_ need not stand at the start.
    const Case cases[] = {
        {"short daily lead input", 7, 3, "HOLIDAY", 3, {"0", "1", "0"}, 1},
        {"short daily dynamic input keeps its type", 7, 3, "DYN_AD", 3, {"0", "1", "0"}, 3},
        {"short weekly lead input", 52, 3, "HOLIDAY", 3, {"0", "1", "0"}, 3},
        {"two 1s six apart", 12, 10, "EVENT", 3, ones({2, 8}, 10), 1},
        {"two 1s seven apart", 12, 10, "EVENT", 3, ones({1, 8}, 10), 3},
        {"two 1s before observation 7", 12, 10, "EVENT", 3, ones({1, 5}, 10), 3},
        {"dynamic input made type 1", 12, 8, "M_DYN_AD", 2, eight, 1},
        {"type 2 untouched", 12, 10, "PRICE", 2, ones({2, 8}, 10), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IRETC = RC_OK;
        ApiFile f;
        f.prop[1] = c.nper;
        f.prop[4] = c.nob;
        f.names = {c.name, "OUT"};
        f.types = {c.type, 0};
        f.hist = c.values;
        // The output's block follows the input's and must have the same length, or the read would
        // fail for lack of history.
        for (int i = 0; i < c.nob; ++i) f.hist.push_back("5");
        const EntryArrays a = read(f);
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(a.types[0], c.expected);
        // The changed type has to reach both the caller's array and the engine's table.
        EXPECT_EQ(SER.ITYP(1), c.expected);
    }
}

TEST_F(ArrayApi, ForecastCountComesFromTheFileOnlyWithoutControlFile) {
    struct Case { int ictlfl, isnu, objective; int nf; };
    // Only the first case takes the 4 from the file. A control file, no retained values, or
    // objective 51 or 52 each leave the -1 set before the read.
    const Case cases[] = {{0, 1, 0, 4}, {1, 1, 0, -1}, {0, 0, 0, -1}, {0, 1, 51, -1}, {0, 1, 52, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ICTLFL " << c.ictlfl << " ISNU " << c.isnu << " objective " << c.objective);
        IRETC = RC_OK;
        ENT.NF = -1;
        TRG.ICTLFL = c.ictlfl;
        ApiFile f;
        f.objectives[0] = c.objective;
        f.prop[6] = c.isnu;
        f.prop[7] = 4;
        // One retained period needs one value from each of the two series.
        if (c.isnu) f.ret = {"1", "2"};
        read(f);
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(ENT.NF, c.nf);
    }
}

TEST_F(ArrayApi, StaleForecastFilesAreDeletedInsideTheRunFolderOnly) {
    // With a real folder A in place, a backslash taken as a path separator would delete A/B.ARI.
    // The name has to become A_B first, so only the file of that name goes.
    std::filesystem::create_directory(folder.file("A"));
    write("A/B.ARI", "keep\n");
    write("A_B.ARI", "stale\n");
    write("KEEPME.QUE", "keep\n");
    ApiFile f;
    f.names = {"KEEPME", "A\\B"};
    f.types = {1, 0};
    read(f);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_TRUE(std::filesystem::exists(folder.file("A/B.ARI")));
    EXPECT_FALSE(exists("A_B.ARI"));
    EXPECT_TRUE(exists("KEEPME.QUE"));  // a type-1 input keeps its files
}

TEST_F(ArrayApi, ArrayModeCutsTheDeletedStemsToEightCharacters) {
    // The fixture sets mode 4, where the longer stem PRICE_IDX is deleted whole. In mode 0
    // LONGNAMEXYZ is cut to LONGNAME, so the nine-letter LONGNAMEX.ORP must survive.
    ENT.IMODE = 0;
    write("LONGNAME.ORP", "stale\n");
    write("LONGNAMEX.ORP", "keep\n");
    ApiFile f;
    f.names = {"IN", "LONGNAMEXYZ"};
    read(f);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_FALSE(exists("LONGNAME.ORP"));
    EXPECT_TRUE(exists("LONGNAMEX.ORP"));
}

}  // namespace
}  // namespace tamberly::datatest

// FAST.DAT: the writer's layout, the readers, their checks and repairs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/text.h"
#include "engine/data/makefdat.h"
#include "engine/data/rdata.h"
#include "tests/data/data_fixture.h"

namespace tamberly::datatest {
namespace {

// The values run series by series: the first three belong to the input, the last three to the
// output. 0.1 and 1/3 have no exact binary form, so a record with too few digits would read back
// as a different double, and the two extreme values need exponents of three digits.
const double kValues[] = {0.1, 1.0 / 3.0, -2.5e-300, 1e300, 123456789.125, 0.0};

// The table whose file is the fixture two_series.dat.
void setTwoSeriesTable() {
    SER.NOB = 3;
    SER.NSERIE = 2;
    SER.NPER = 12;
    SER.IYEAR0 = 2020;
    SER.IPER0 = 11;
    SER.ITYP(1) = TYPE_LAGGED;
    SER.ITYP(2) = TYPE_PROJECTED;
    SER.SERNAM(1) = text::fixed("PRICE INDEX", NAME_LENGTH);
    // At 19 characters this name is longer than the file keeps, so the name a reader returns shows
    // whether it came from the file or was left over in the table.
    SER.SERNAM(2) = text::fixed("SALES_OF_WIDGETS_EU", NAME_LENGTH);
    // ZRAW counts from 1 and has no gaps between series: with 3 observations, series 1 fills 1 to
    // 3 and series 2 fills 4 to 6.
    for (int i = 1; i <= 6; ++i) SER.ZRAW(static_cast<std::size_t>(i)) = kValues[i - 1];
}

// A value record: one number that reads back to exactly this value.
void expectValueRecord(const std::string& record, double value) {
    const std::string t = text::trim(record);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next record.
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.find(' '), std::string::npos) << record;
    char* end = nullptr;
    const double read = std::strtod(t.c_str(), &end);
    // strtod stops at the first character it cannot use, so reaching the terminator proves that
    // the whole record was one number.
    EXPECT_EQ(*end, '\0') << record;
    // Comparing the bytes is stricter than ==, which would accept -0.0 for 0.0.
    EXPECT_EQ(std::memcmp(&read, &value, sizeof value), 0) << record << " should read as " << value;
}

using FastDat = DataTest;

// ---- Writer ---------------------------------------------------------------

TEST_F(FastDat, WriterLayoutMatchesTheGoldenFile) {
    setTwoSeriesTable();
    MAKEFDAT(1);
    ASSERT_EQ(IRETC, RC_OK);
    const auto written = lines("FAST.DAT");
    const auto golden = vxtest::readLines(vxtest::fixture("data/two_series.dat"));
    // The loops below index both vectors by position, so a difference in length must end the test
    // here.
    ASSERT_EQ(written.size(), golden.size());
    // Record 1 "(5I10)", record 2 "(200I1)", the names trimmed, the output's cut to 14.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(written[i], golden[i]) << "record " << i + 1;
    // Values are compared as numbers and not as text, so the writer may spell the digits
    // differently from the golden file as long as no bit is lost. Record 5, index 4, holds
    // kValues[0].
    for (std::size_t i = 4; i < written.size(); ++i) expectValueRecord(written[i], kValues[i - 4]);
}

// A lone series can only be the output, so the leading type set here has to become 0 both in the
// type record and in the table in memory.
TEST_F(FastDat, WriterMakesASingleSeriesTypeZero) {
    SER.NOB = 2;
    SER.NSERIE = 1;
    SER.NPER = 1;
    SER.IYEAR0 = 1990;
    SER.ITYP(1) = TYPE_LEADING;
    SER.SERNAM(1) = text::fixed("GDP", NAME_LENGTH);
    MAKEFDAT(1);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(lines("FAST.DAT")[1], "0");
    EXPECT_EQ(SER.ITYP(1), TYPE_PROJECTED);
}

// The writer checks the table before it writes. No series at all gives the same code as no
// observations here, while the checking reader has a code of its own for that. 151 and 10001 each
// lie one above the limit.
TEST_F(FastDat, WriterRefusesATableOutsideItsLimits) {
    struct Case { int nob, nserie, code; };
    const Case cases[] = {
        {0, 1, RC_FAST_ZERO_OBS}, {-4, 1, RC_FAST_ZERO_OBS}, {5, 0, RC_FAST_ZERO_OBS},
        {5, 151, RC_TOO_MANY_SERIES}, {10001, 2, RC_TOO_MANY_OBS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "NOB " << c.nob << " NSERIE " << c.nserie);
        // Without an old file in place, its absence after the call would not show that the writer
        // deletes it.
        write("FAST.DAT", "old\n");
        SER.NOB = c.nob;
        SER.NSERIE = c.nserie;
        // IRETC is global and keeps the code of the previous case until it is reset.
        IRETC = RC_OK;
        MAKEFDAT(1);
        EXPECT_EQ(IRETC, c.code);
        EXPECT_FALSE(exists("FAST.DAT"));  // the old file is gone and nothing was written
    }
}

// ---- Plain readers ---------------------------------------------------------

void expectTwoSeriesTable(const std::string& outputName) {
    EXPECT_EQ(SER.NOB, 3);
    EXPECT_EQ(SER.NSERIE, 2);
    // The output is the last series, so two series leave one input.
    EXPECT_EQ(SER.NINP, 1);
    EXPECT_EQ(SER.NPER, 12);
    EXPECT_EQ(SER.IYEAR0, 2020);
    EXPECT_EQ(SER.IPER0, 11);
    EXPECT_EQ(SER.NSERIN, 2);
    EXPECT_EQ(SER.ITYP(1), TYPE_LAGGED);
    EXPECT_EQ(SER.ITYP(2), TYPE_PROJECTED);
    EXPECT_EQ(SER.SERNAM(1), text::fixed("PRICE INDEX", NAME_LENGTH));
    // The name is a parameter because the file may hold a shortened form of what the table had
    // before writing.
    EXPECT_EQ(SER.SERNAM(2), text::fixed(outputName, NAME_LENGTH));
    for (int i = 1; i <= 6; ++i) {
        const double v = kValues[i - 1];
        EXPECT_EQ(std::memcmp(&SER.ZRAW(static_cast<std::size_t>(i)), &v, sizeof v), 0) << i;
        // XVAL is addressed by row and series, ZRAW by one running index. For i = 4 the row is 3 %
        // 3 + 1 = 1 and the series 3 / 3 + 1 = 2, the first value of the output.
        EXPECT_EQ(std::memcmp(&SER.XVAL((i - 1) % 3 + 1, (i - 1) / 3 + 1), &v, sizeof v), 0) << i;
    }
}

TEST_F(FastDat, CommitReaderReadsTheGoldenFileFieldForField) {
    write("FAST.DAT", vxtest::readFile(vxtest::fixture("data/two_series.dat")));
    RDATA2(1);
    ASSERT_EQ(IRETC, RC_OK);
    expectTwoSeriesTable("SALES_OF_WIDGE");
    // This reader numbers the positions itself, 1 for the first series and 2 for the second.
    EXPECT_EQ(SER.ISERNO(1), 1);
    EXPECT_EQ(SER.ISERNO(2), 2);
}

TEST_F(FastDat, WrittenTableReadsBackExactly) {
    setTwoSeriesTable();
    // A name short enough to survive the file uncut lets the round trip be compared exactly.
    SER.SERNAM(2) = text::fixed("SALES", NAME_LENGTH);
    MAKEFDAT(1);
    // Clearing the table ensures that what is checked below was read from the file and is not left
    // from the writer.
    SER = SeriesTable{};
    // 7 and 9 differ from the 1 and 2 that the commit reader would assign, so any renumbering
    // shows.
    SER.ISERNO(1) = 7;
    SER.ISERNO(2) = 9;
    RDATA4(1);
    ASSERT_EQ(IRETC, RC_OK);
    expectTwoSeriesTable("SALES");
    EXPECT_EQ(SER.ISERNO(1), 7);  // the pool reader leaves the positions alone
    EXPECT_EQ(SER.ISERNO(2), 9);
}

TEST_F(FastDat, PlainReadersNeverWritePastTheTable) {
    struct Case { const char* header; int code; };
    // The header gives NOB, NSERIE, NPER, IYEAR0 and IPER0 in that order, so the first case has
    // 151 series and the second 10001 observations.
    const Case cases[] = {{"3 151 12 2020 1", RC_TOO_MANY_SERIES}, {"10001 2 12 2020 1", RC_TOO_MANY_OBS}};
    for (const Case& c : cases) {
        // Both readers have the same signature and must refuse these headers alike.
        for (void (*reader)(int) : {&RDATA2, &RDATA4}) {
            SCOPED_TRACE(c.header);
            SER.NSERIE = 2;
            SER.NOB = 3;
            IRETC = RC_OK;
            write("FAST.DAT", std::string(c.header) + "\n00\nA\nB\n1\n");
            reader(1);
            EXPECT_EQ(IRETC, c.code);
            EXPECT_EQ(SER.NSERIE, 2);  // the table as it was
            EXPECT_EQ(SER.NOB, 3);
        }
    }
}

TEST_F(FastDat, CommitCopiesTheTableIntoRawValuesAndReloadsIt) {
    setTwoSeriesTable();
    for (int i = 1; i <= 3; ++i) {
        SER.XVAL(i, 1) = 10.0 * i;
        SER.XVAL(i, 2) = 100.0 * i;
    }
    // The commit goes from XVAL to ZRAW, then through the file and back, so the values of kValues
    // that the setup left in ZRAW must be overwritten.
    commitSeriesTable(1, 2);
    ASSERT_EQ(IRETC, RC_OK);
    EXPECT_EQ(SER.ZRAW(2), 20.0);
    // Row 3 of series 2 lands at (2 - 1) * 3 + 3 = 6.
    EXPECT_EQ(SER.ZRAW(6), 300.0);
    // Four records precede the values: counts, types and the two names.
    EXPECT_EQ(lines("FAST.DAT").size(), 4u + 6u);
    EXPECT_EQ(SER.SERNAM(2), text::fixed("SALES_OF_WIDGE", NAME_LENGTH));  // reloaded from the file
}

// ---- Checking reader ----------------------------------------------------------

TEST_F(FastDat, CheckingReaderReturnCodes) {
    struct Case { const char* what; const char* content; int code; };
    // Each content is a header, one type digit per series, the names, then the values series by
    // series. "2 2" needs four values, so three are too few; with a single series the same
    // shortage is repaired and not refused. With periodicity 1 the first period is not held to the
    // range 1 to NPER, so 5 passes.
    const Case cases[] = {
        {"missing file", nullptr, RC_FAST_MISSING},
        {"first record not numbers", "X Y\n", RC_FAST_PROBLEM},
        {"empty file", "", RC_FAST_PROBLEM},
        {"type out of range", "1 2 12 2020 1\n40\nA\nB\n1\n2\n", RC_FAST_MALFORMED},
        {"type record unreadable", "1 2 12 2020 1\n*0\nA\nB\n1\n2\n", RC_FAST_MALFORMED},
        {"too few names", "1 2 12 2020 1\n00\nA\n", RC_FAST_FEW_NAMES},
        {"too few values, two series", "2 2 12 2020 1\n00\nA\nB\n1\n2\n3\n", RC_FAST_FEW_VALUES},
        {"no observations", "0 1 12 2020 1\n0\nA\n", RC_FAST_ZERO_OBS},
        {"no series", "3 0 12 2020 1\n", RC_FAST_ZERO_SERIES},
        {"more than 150 series", "3 151 12 2020 1\n", RC_TOO_MANY_SERIES},
        {"more than 10000 observations", "10001 1 12 2020 1\n0\nA\n", RC_TOO_MANY_OBS},
        {"periodicity 0", "1 1 0 2020 0\n0\nA\n5\n", RC_FAST_PERIODICITY},
        {"periodicity 0 with period 1 (the later check's code)", "1 1 0 2020 1\n0\nA\n5\n", RC_FIRST_PERIOD},
        {"periodicity 201 (the later check's code)", "1 1 201 2020 1\n0\nA\n5\n", RC_FIRST_PERIOD},
        {"first year 0", "1 1 12 0 1\n0\nA\n5\n", RC_FIRST_YEAR},
        {"first period 13 of 12", "1 1 12 2020 13\n0\nA\n5\n", RC_FIRST_PERIOD},
        {"first period -1", "1 1 12 2020 -1\n0\nA\n5\n", RC_FIRST_PERIOD},
        {"annual data, any period", "1 1 1 2020 5\n0\nA\n5\n", RC_OK},
        {"output type made 0", "1 2 12 2020 1\n03\nA\nB\n1\n2\n", RC_OK},
        {"sound quarterly file", "2 2 4 2020 4\n10\nA\nB\n1\n2\n3\n4\n", RC_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IRETC = RC_OK;
        if (c.content) write("FAST.DAT", c.content);
        else IRIDA("FAST.DAT");
        RDATA1(1);
        EXPECT_EQ(IRETC, c.code);
        // FAST.BAD appears for RC_FAST_PROBLEM alone, here the unreadable header and the empty
        // file; the other failures leave no such copy.
        EXPECT_EQ(exists("FAST.BAD"), c.code == RC_FAST_PROBLEM);
        // A leftover FAST.BAD would make the next case fail its check.
        IRIDA("FAST.BAD");
    }
}

TEST_F(FastDat, CheckingReaderDoesNothingAfterAFailure) {
    // The file itself is sound, so the unchanged code and the NSERIE of 0 show that the reader
    // returned before using it.
    write("FAST.DAT", "2 1 12 2020 1\n0\nA\n1\n2\n");
    IRETC = RC_FIRST_YEAR;
    RDATA1(1);
    EXPECT_EQ(IRETC, RC_FIRST_YEAR);
    EXPECT_EQ(SER.NSERIE, 0);
}

TEST_F(FastDat, OneSeriesWithTooFewValuesIsRepaired) {
    write("FAST.DAT", "5 1 12 2020 1\n0\nSALES\n1\n2\n3\n");
    RDATA1(1);
    ASSERT_EQ(IRETC, RC_OK);
    // The header promises 5 observations but only 3 values follow. The reader lowers NOB to 3 and
    // rewrites the file to agree, which gives 3 leading records and 3 values.
    EXPECT_EQ(SER.NOB, 3);
    const auto f = lines("FAST.DAT");
    ASSERT_EQ(f.size(), 3u + 3u);
    EXPECT_EQ(f[0], "         3         1        12      2020         1");
    expectValueRecord(f[5], 3.0);
}

TEST_F(FastDat, CheckingReaderLeavesTheOutputInTheWorkVector) {
    write("FAST.DAT", "3 2 12 2020 1\n00\nA\nB\n1\n2\n3\n7\n8\n9\n");
    RDATA1(1);
    ASSERT_EQ(IRETC, RC_OK);
    // WRKVEC receives the last series, 7 to 9, and not the input's 1 to 3.
    EXPECT_EQ(SER.WRKVEC(1), 7.0);
    EXPECT_EQ(SER.WRKVEC(3), 9.0);
    EXPECT_EQ(SER.ISERNO(2), 2);
    EXPECT_EQ(SER.NSERIN, 2);
}

TEST_F(FastDat, DeviceNamesAreRenamedAndTheFileKeepsItsValues) {
    struct Case { const char* name; const char* expected; };
    // The name is cleaned before it is compared, so "P.R N" becomes PRN and is caught. The whole
    // name has to match: PRNX stays as it is.
    const Case cases[] = {{"PRN", "NOUSEPRN"}, {"ERR", "NOUSEERR"}, {"P.R N", "NOUSEPRN"}, {"PRNX", "PRNX"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IRETC = RC_OK;
        // What ZRAW held before must not reach the rewritten file.
        for (int i = 1; i <= 2; ++i) SER.ZRAW(static_cast<std::size_t>(i)) = -1.0;
        write("FAST.DAT", std::string("2 1 12 2020 1\n0\n") + c.name + "\n4\n5\n");
        RDATA1(1);
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(text::trimRight(SER.SERNAM(1)), c.expected);
        const auto f = lines("FAST.DAT");
        ASSERT_EQ(f.size(), 5u);
        EXPECT_EQ(f[2], c.expected);
        expectValueRecord(f[3], 4.0);
        expectValueRecord(f[4], 5.0);
        EXPECT_EQ(SER.XVAL(2, 1), 5.0);
    }
}

TEST_F(FastDat, OutputNameIsCleanedIntoItsFileStem) {
    struct Case { int mode; const char* name; const char* cleaned; const char* stem; };
    // Cleaning drops the listed punctuation and blanks instead of replacing them. The backslash is
    // the exception: it stays in the series name and becomes an underscore only in the stem.
    const Case cases[] = {
        {4, "A.B C", "ABC", "ABC"},
        {4, "#SALES+EU,*/?", "SALESEU", "SALESEU"},
        {0, "LONGSERIESNAME", "LONGSERIESNAME", "LONGSERI"},  // array mode: 8 characters
        {4, "AB\\CD", "AB\\CD", "AB_CD"},                   // the stem stays in the run folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IRETC = RC_OK;
        ENT.IMODE = c.mode;
        write("FAST.DAT", std::string("1 2 12 2020 1\n00\nIN\n") + c.name + "\n1\n2\n");
        RDATA1(1);
        ASSERT_EQ(IRETC, RC_OK);
        EXPECT_EQ(SER.SERNAM(2), text::fixed(c.cleaned, NAME_LENGTH));
        EXPECT_EQ(SER.OUTSTM, text::fixed(c.stem, NAME_LENGTH));
        // LOUTST is the stem's length without the blanks that pad OUTSTM.
        EXPECT_EQ(SER.LOUTST, static_cast<int>(std::strlen(c.stem)));
    }
}

TEST_F(FastDat, DatedOutputSeriesAgainstToday) {
    struct Case { int year, month, day; const char* name; int code; };
    // Two underscores and six digits carry the start as month, day, year: 071526 is 15 July 2026,
    // a month after the clock's 15 June. In the last case a third underscore stands where the
    // first digit belongs, so no date is taken and the clock does not matter.
    const Case cases[] = {
        {2026, 6, 15, "__010125SALES", RC_OK},
        {2026, 6, 15, "__071526SALES", RC_FIRST_PERIOD},     // starts after today
        {2000, 6, 15, "__010199SALES", RC_DAILY_FIRST_YEAR},  // a clock in 2000 or before
        {2026, 6, 15, "___10126SALES", RC_OK},               // no date in the name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IRETC = RC_OK;
        setToday(c.year, c.month, c.day);
        write("FAST.DAT", std::string("1 1 7 2025 1\n0\n") + c.name + "\n1\n");
        RDATA1(1);
        EXPECT_EQ(IRETC, c.code);
    }
    // The log is searched once after all cases, so these entries may stem from any of them; the
    // second search names the series that starts after today.
    EXPECT_NE(runLog().find(" ZZZZZZZ"), std::string::npos);
    EXPECT_NE(runLog().find(" IN RDATA1 __071526SALES"), std::string::npos);
}

}  // namespace
}  // namespace tamberly::datatest

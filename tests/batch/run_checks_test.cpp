// The checks a batch run makes of each problem-set file: its shape against
// its header and the project's first file, then its properties, names and
// data types, and the values it hands to the engine.
#include <gtest/gtest.h>

#include "batch/run/asc_checks.h"
#include "tests/batch/asc_lines.h"
#include "tests/support/fifo.h"
#include "tests/support/run_folder.h"

namespace {

using batchrun::CheckResult;
using batchrun::EngineInputs;
using batchrun::ProjectKind;
using vxtest::Asc;

// Runs only the structure check, as if the project's first file were univariate with seasonality
// 12. The folder name matters because refusal texts quote the file as /in/DATA.ASC.
CheckResult shape(const QStringList& lines, ProjectKind kind = ProjectKind::Univariate, int16_t seasonality = 12) {
    return batchrun::checkStructure(lines, QStringLiteral("DATA.ASC"), QStringLiteral("/in/"), seasonality, kind);
}

// Reads properties, names, types and values without the structure check first, so a test sees only
// this stage's refusals. The inputs belong to the caller, who can pass one object to several
// reads.
CheckResult values(const Asc& asc, EngineInputs& in) {
    return batchrun::readProblemSet(asc.lines(), QStringLiteral("DATA.ASC"), {}, in);
}

// A line end closes its line, so the empty string left after the last one is no line of its own.
// With two empty strings one does count, the total is one above what the header implies, and the
// file is refused with 5001.
TEST(BatchShapeCheck, CountsLinesAsATextReaderDoes) {
    const QStringList good = Asc{}.lines();
    EXPECT_TRUE(shape(good).passed);
    EXPECT_TRUE(shape(good + QStringList{QString()}).passed) << "one trailing empty line is not counted";
    const CheckResult twoEmpty = shape(good + QStringList{QString(), QString()});
    EXPECT_FALSE(twoEmpty.passed);
    EXPECT_EQ(twoEmpty.code, 5001);
    EXPECT_TRUE(twoEmpty.entry[1].startsWith(QLatin1String("The total size of your .asc file does not agree")));
    QStringList lastWord = good;
    lastWord.last() = QStringLiteral("abc");
    EXPECT_FALSE(shape(lastWord).passed) << "a non-numeric last value line is one line short";
}

// The entries are compared whole, so their length counts too: the empty files and the limits end
// with the message, the kind mismatches end with a blank item, and the last case starts with its
// message and not with the file name.
TEST(BatchShapeCheck, RefusesEmptyBigAndForeignFiles) {
    Asc causal;
    // Type 1 on the input X makes this set causal; SALES, the output series, has type 0. The check
    // has to find this in the lines, since the kind it is given is the project's.
    causal.dp[0] = 2;
    causal.names = QStringList{QStringLiteral("X"), QStringLiteral("SALES")};
    causal.types = QStringList{QStringLiteral("1"), QStringLiteral("0")};
    causal.dp[5] = 12;
    Asc quarterly;
    quarterly.dp[1] = 4;
    Asc big;
    big.dp[0] = 151;
    struct Case {
        const char* what;
        QStringList lines;
        ProjectKind kind;
        QStringList entry;
    };
    const Case cases[] = {
        {"missing file", {}, ProjectKind::Univariate, {"DATA.ASC", "The asc file is empty."}},
        {"one empty line", {QString()}, ProjectKind::Univariate, {"DATA.ASC", "The asc file is empty."}},
        {"151 series", big.lines(), ProjectKind::Univariate,
         {"DATA.ASC", "The number of series in the dataset exceeds the maximum allowed."}},
        {"other seasonality", quarterly.lines(), ProjectKind::Univariate,
         {"DATA.ASC", "You cannot process datasets with different seasonalities in the same xml. Since the initial series "
                      "seasonality is 12 and /in/DATA.ASC seasonality is 4,it will not be processed."}},
        {"causal in a univariate project", causal.lines(), ProjectKind::Univariate,
         {"DATA.ASC", "You cannot process univariate and causal series in the same xml. Since the initial series is a "
                      "univariate and /in/DATA.ASC is a causal, it will not be processed.", ""}},
        {"univariate in a causal project", Asc{}.lines(), ProjectKind::Causal,
         {"You cannot process univariate and causal series in the same xml. Since the initial series is a causal and "
          "/in/DATA.ASC is a univariate, it will not be processed.", ""}},
    };
    for (const Case& c : cases) {
        const CheckResult r = shape(c.lines, c.kind);
        EXPECT_FALSE(r.passed) << c.what;
        EXPECT_EQ(r.entry, c.entry) << c.what;
    }
    // The same lines pass in a causal project, so the refusal above came from the kind and not
    // from a wrong line count.
    EXPECT_TRUE(shape(causal.lines(), ProjectKind::Causal).passed);
}

TEST(BatchShapeCheck, HeaderBeyondSixteenBitsIsMalformed) {
    Asc asc;
    // 40000 does not fit a signed 16-bit number, whose largest value is 32767, so the header
    // counts as malformed. 10001 does fit and gets a range message from readProblemSet in the
    // table below.
    asc.dp[4] = 40000;
    const CheckResult r = shape(asc.lines());
    EXPECT_TRUE(r.malformed);
    EXPECT_EQ(r.entry, (QStringList{"DATA.ASC", "DATA.ASC is malformed. Please review and correct your file and try again.", ""}));
}

TEST(BatchShapeCheck, CountsFutureValuesOfTheLargestCausalSetWithoutOverflow) {
    Asc asc;
    asc.dp = {150, 12, 2000, 1, 1, 600, 0, 600};
    asc.names.clear();
    asc.types.clear();
    for (int k = 0; k < 150; ++k) {
        asc.names << QStringLiteral("S%1").arg(k);
        // Series 0 to 148 are typed and bring future values; the last is the output series and
        // brings none.
        asc.types << (k < 149 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // 11 is 3 objectives plus 8 properties, 300 is a name and a type for each of 150 series, 150
    // is one historical value each, and 149 * 600 is 89400 future values. The total of 89861 is
    // far above 32767, so a sum kept in 16 bits would wrap and no longer match the file.
    EXPECT_EQ(batchrun::countedLines(asc.lines()), 11 + 300 + 150 + 149 * 600);
    EXPECT_TRUE(shape(asc.lines(), ProjectKind::Causal).passed);
}

// Each property range, its message's distinctive part and its code.
struct RangeCase {
    const char* what;
    // In file order: series, seasonality, beginning year, beginning period, historical values,
    // future values, retained values, forecasts. Messages count them from 1, so dp[2] is
    // DataProp(3).
    std::array<int, 8> dp;
    const char* message;  // a part of the refusal; empty when the file passes
    int code;
};

class BatchPropertyRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(BatchPropertyRanges, RefuseWithTheirMessage) {
    const RangeCase& c = GetParam();
    Asc asc;
    asc.dp = c.dp;
    EngineInputs in;
    const CheckResult r = values(asc, in);
    // An empty message marks a row that must pass. It returns here because the checks below index
    // the entries of a refusal and compare a code that such a row leaves at 0.
    if (!*c.message) {
        EXPECT_TRUE(r.passed) << c.what << ": " << r.entry.join(QLatin1Char('|')).toStdString();
        return;
    }
    ASSERT_FALSE(r.passed) << c.what;
    ASSERT_EQ(r.entry.size(), 3);
    EXPECT_TRUE(r.entry[1].contains(QLatin1String(c.message))) << c.what << ": " << r.entry[1].toStdString();
    EXPECT_EQ(r.code, c.code) << c.what;
}

// Some limits depend on other properties. Of 30 historical values 29 may be retained, and 30 are
// refused with 5019; 60 of 52 give 5018 and the range 0 to 52. Period 0 passes at seasonality 1
// but not at 12. Message parts match to the letter, double spaces included. The tests are named
// case0 to case10 because gtest takes no spaces or commas in a name, and the row texts have them.
INSTANTIATE_TEST_SUITE_P(
    Table, BatchPropertyRanges,
    ::testing::Values(
        RangeCase{"period 0, seasonality 1", {1, 1, 2000, 0, 30, 0, 0, 12}, "", 0},
        RangeCase{"period 0, seasonality 12", {1, 12, 2000, 0, 30, 0, 0, 12}, "outside the range for this property, 1 to 12. Please", 5012},
        RangeCase{"retained 30 of 30", {1, 12, 2000, 1, 30, 0, 30, 12}, "Number of Retained Data used in the problem set, 30, is outside the range for this property, 0 to 29", 5019},
        RangeCase{"retained 29 of 30", {1, 12, 2000, 1, 30, 0, 29, 12}, "", 0},
        RangeCase{"52 values, 60 retained", {1, 12, 2000, 1, 52, 0, 60, 12}, "Number of Retained Values used in the problem set, 60, is outside the range for this property, 0 to 52", 5018},
        RangeCase{"retained equal to forecasts", {1, 12, 2000, 1, 40, 0, 12, 12}, "", 0},
        RangeCase{"700 forecasts", {1, 12, 2000, 1, 60, 0, 0, 700}, "0 to  600. Please ascertain the actual Number of Forecast Values", 5021},
        RangeCase{"seasonality 201", {1, 201, 2000, 1, 60, 0, 0, 12}, "1 to 200.  Please ascertain the actual Seasonality", 5008},
        RangeCase{"year 0", {1, 12, 0, 1, 60, 0, 0, 12}, "Beginning Year/Major Period", 5009},
        RangeCase{"10001 values", {1, 12, 2000, 1, 10001, 0, 0, 12}, ", 10001, is outside the range for this property, 1 to 10000", 5014},
        RangeCase{"601 future values", {1, 12, 2000, 1, 60, 601, 0, 12}, "Number of Future Values used in the problem set, 601", 5016}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(BatchValueCheck, NonNumericPropertyNamesItsPosition) {
    Asc asc;
    QStringList lines = asc.lines();
    // Three objective lines come first, so index 5 is the third property, the beginning year. A
    // word there shares code 5009 with a year out of range.
    lines[5] = QStringLiteral("abc");
    EngineInputs in;
    const CheckResult r = batchrun::readProblemSet(lines, QStringLiteral("DATA.ASC"), {}, in);
    EXPECT_EQ(r.entry, (QStringList{"DATA.ASC",
                                    "Your .asc file indicates that DataProp(3) contains a nonnumeric character. Please correct your asc file.",
                                    ""}));
    EXPECT_EQ(r.code, 5009);
}

TEST(BatchValueCheck, NamesAreHeldToTheirLimitsAndRepaired) {
    struct Case {
        QStringList names;
        bool passes;
        int warnings;
        const char* stored;  // the output series' stored name, or the refusal's start
    };
    // Names are trimmed before they are measured: A to V is 22 letters and passes with two blanks
    // on each side, A to W is 23 and fails. The output series is held to 14, so 15 letters are
    // refused. Each replaced character brings its own warning, two for "a b c". Repair comes
    // before the search for duplicates, so A.B becomes A_B and collides with the second name.
    const Case cases[] = {
        {{"Sales 2009", "OUT"}, true, 1, "OUT"},
        {{"a b c", "OUT"}, true, 2, "OUT"},
        {{"  ABCDEFGHIJKLMNOPQRSTUV  ", "OUT"}, true, 0, "OUT"},
        {{"ABCDEFGHIJKLMNOPQRSTUVW", "OUT"}, false, 0, "The input series name (ABCDEFGHIJKLMNOPQRSTUVW) exceeds the limit of 22"},
        {{"X", "ABCDEFGHIJKLMNO"}, false, 0, "The ouput series name (ABCDEFGHIJKLMNO) exceeds the limit of 14"},
        {{"X", "   "}, false, 0, "The series name at position 2 is empty"},
        {{"A.B", "A_B"}, false, 1, "The series name A_B is given to more than one series"},
    };
    for (const Case& c : cases) {
        Asc asc;
        asc.dp[0] = 2;
        asc.names = c.names;
        asc.types = QStringList{QStringLiteral("0"), QStringLiteral("0")};
        EngineInputs in;
        const CheckResult r = values(asc, in);
        EXPECT_EQ(r.passed, c.passes) << c.names.join(QLatin1Char(',')).toStdString();
        const int warnings = static_cast<int>(r.entry.filter(QStringLiteral("is not in the correct format")).size());
        EXPECT_EQ(warnings, c.warnings) << c.names.join(QLatin1Char(',')).toStdString();
        // The refusal stands next to last, before the closing blank. Counting from the end is
        // needed because warnings may come before it, as in the A.B row.
        if (c.passes)
            EXPECT_EQ(in.names[1], c.stored);
        else
            EXPECT_TRUE(r.entry[r.entry.size() - 2].startsWith(QLatin1String(c.stored))) << r.entry.join(QLatin1Char('|')).toStdString();
    }
    Asc repaired;
    repaired.dp[0] = 2;
    repaired.names = QStringList{QStringLiteral("Sales 2009"), QStringLiteral("OUT")};
    repaired.types = QStringList{QStringLiteral("0"), QStringLiteral("0")};
    EngineInputs in;
    ASSERT_TRUE(values(repaired, in).passed);
    EXPECT_EQ(in.names[0], "Sales_2009");
}

TEST(BatchValueCheck, DataTypesAndTheForecastRule) {
    struct Case {
        const char* what;
        QStringList types;
        std::array<int, 8> dp;
        bool passes;
        int newSeries;
    };
    // A type other than 0 raises newSeries, even on the output series: {0, 0, 2} gives 1. With a
    // typed input, 24 future values against 12 forecasts are refused, but the same 24 pass once
    // the retained values equal the forecasts. With all types 0 no future values are read,
    // whatever the header says.
    const Case cases[] = {
        {"input of type 5", {"0", "5", "0"}, {3, 12, 2000, 1, 30, 0, 0, 12}, false, 0},
        {"one typed input, future = forecasts", {"1", "0", "0"}, {3, 12, 2000, 1, 30, 12, 0, 12}, true, 1},
        {"one typed input, future 24 of 12", {"1", "0", "0"}, {3, 12, 2000, 1, 30, 24, 0, 12}, false, 1},
        {"retained = forecasts, any future", {"1", "0", "0"}, {3, 12, 2000, 1, 30, 24, 12, 12}, true, 1},
        {"output typed 2 counts", {"0", "0", "2"}, {3, 12, 2000, 1, 30, 12, 0, 12}, true, 1},
        {"all types 0 read no future values", {"0", "0", "0"}, {3, 12, 2000, 1, 30, 12, 0, 12}, true, 0},
    };
    for (const Case& c : cases) {
        Asc asc;
        asc.dp = c.dp;
        asc.names = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("OUT")};
        asc.types = c.types;
        QStringList lines = asc.lines();
        // The generator writes future values only for typed series; all-0 files still carry none.
        EngineInputs in;
        const CheckResult r = batchrun::readProblemSet(lines, QStringLiteral("DATA.ASC"), {}, in);
        EXPECT_EQ(r.passed, c.passes) << c.what << ": " << r.entry.join(QLatin1Char('|')).toStdString();
        // The inputs are not looked at after a refusal, so the newSeries of a refused row is not
        // compared.
        if (!c.passes) continue;
        EXPECT_EQ(in.newSeries, c.newSeries) << c.what;
        EXPECT_EQ(in.types[2], 0) << c.what << ": the output series' type is always 0";
    }
    Asc bad;
    bad.dp = {3, 12, 2000, 1, 30, 0, 0, 12};
    bad.names = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("OUT")};
    bad.types = QStringList{QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0")};
    EngineInputs in;
    const CheckResult r = values(bad, in);
    EXPECT_EQ(r.entry[1], QStringLiteral("Your .asc file indicates that DataType(2) is 5. Datatypes can only be 0, 1, 2, or 3. "
                                         "Please ascertain the proper DataType; and correct  DataType(2) in your .asc file."));
    EXPECT_EQ(r.code, 5025);
}

TEST(BatchValueCheck, ValuesReachTheEngineInputsAndNothingOfAnEarlierFile) {
    Asc first;
    first.dp = {1, 12, 2000, 1, 30, 0, 3, 3};
    // One object serves all three reads, since values left over from an earlier file show only
    // when it is reused.
    EngineInputs in;
    ASSERT_TRUE(values(first, in).passed);
    EXPECT_EQ(in.hist[0], 100);
    EXPECT_EQ(in.hist[29], 129);
    EXPECT_EQ(in.retained[2], 7);
    EXPECT_EQ(in.hist.size(), 30u) << "the file's own values, not the engine's capacity";
    EXPECT_EQ(in.retained.size(), 3u);

    Asc second;
    second.dp = {1, 12, 2000, 1, 10, 0, 0, 3};
    // With one series the values start at index 13, after 3 objectives, 8 properties, a name and a
    // type. A blank or a word here runs as 0, unlike the retained value further down.
    QStringList lines = second.lines();
    lines[13] = QString();           // an empty historical value
    lines[14] = QStringLiteral("x");  // a word
    ASSERT_TRUE(batchrun::readProblemSet(lines, QStringLiteral("DATA.ASC"), {}, in).passed);
    EXPECT_EQ(in.hist[0], 0);
    EXPECT_EQ(in.hist[1], 0);
    EXPECT_EQ(in.hist.size(), 10u) << "the first file's values are gone";
    EXPECT_TRUE(in.retained.empty());

    Asc retained;
    retained.dp = {1, 12, 2000, 1, 30, 0, 2, 2};
    QStringList rl = retained.lines();
    // The file ends with its 2 retained values, so the next to last line is the first of them.
    rl[rl.size() - 2] = QStringLiteral("n/a");
    const CheckResult r = batchrun::readProblemSet(rl, QStringLiteral("DATA.ASC"), {}, in);
    EXPECT_FALSE(r.passed) << "a retained value that is no number refuses the file";
    EXPECT_EQ(r.code, 5017);
}

// "nan", "inf" and a number past the largest double run as 0, and the user
// is told of each line in the workbench's words.
TEST(BatchValueCheck, ValuesThatAreNoFiniteNumberAreToldLineByLine) {
    Asc asc;
    asc.dp = {2, 12, 2000, 1, 10, 4, 0, 4};
    asc.names = {QStringLiteral("PRICE"), QStringLiteral("SALES")};
    asc.types = {QStringLiteral("1"), QStringLiteral("0")};
    QStringList lines = asc.lines();
    const int firstValue = 3 + 8 + 2 + 2;  // lines before the first historical value
    lines[firstValue] = QStringLiteral("nan");
    lines[firstValue + 12] = QStringLiteral("inf");
    lines[firstValue + 19] = QStringLiteral("1e309");
    lines[firstValue + 21] = QStringLiteral("-INF");  // the second future value
    EngineInputs in;
    const CheckResult r = batchrun::readProblemSet(lines, QStringLiteral("DATA.ASC"), {}, in);
    ASSERT_TRUE(r.passed);
    for (std::size_t k : {0u, 12u, 19u}) EXPECT_EQ(in.hist[k], 0) << k;
    EXPECT_EQ(in.hist[1], 101);
    EXPECT_EQ(in.future[1], 0);
    EXPECT_EQ(in.future.size(), 4u) << "one input series with four future values";
    const QString historic = QStringLiteral(" of your asc file contains a nonnumeric character. Since Historic Data must be "
                                            "numeric characters only, we will make this equal zero (0).");
    // The whole list is compared to hold the file's order, the other wording for future values,
    // and the closing blank that is there although the file passed.
    EXPECT_EQ(r.entry, (QStringList{QStringLiteral("DATA.ASC"), QStringLiteral("Line 16") + historic,
                                    QStringLiteral("Line 28") + historic, QStringLiteral("Line 35") + historic,
                                    QStringLiteral("Line 37 of your asc file contains a nonnumeric character. Since Future "
                                                   "Values must be numeric characters only, we will make this equal zero (0)."),
                                    QString()}));
}

TEST(BatchValueCheck, TheRunsObjectiveReplacesTheFirstCode) {
    Asc asc;
    // The word becomes 0 and does not refuse the file. The pair {0, 0} below leaves the file's 3
    // in place, while {5, 97} puts its second number there.
    asc.objectives = {QStringLiteral("3"), QStringLiteral("abc"), QStringLiteral("2")};
    EngineInputs in;
    ASSERT_TRUE(batchrun::readProblemSet(asc.lines(), QStringLiteral("D.ASC"), {0, 0}, in).passed);
    EXPECT_EQ(in.objectives, (std::array<int16_t, 3>{3, 0, 2}));
    ASSERT_TRUE(batchrun::readProblemSet(asc.lines(), QStringLiteral("D.ASC"), {5, 97}, in).passed);
    EXPECT_EQ(in.objectives[0], 97);
}

// A project entry that is a named pipe reads as no lines, at once.
TEST(BatchShapeCheck, ANamedPipeReadsAsNoLinesWithoutWaiting) {
    vxtest::RunFolder folder;
    // Opening a pipe for reading normally blocks until a writer opens it. The list starts filled,
    // so that finding it empty proves readAscLines returned and gave no lines.
    QStringList lines{QStringLiteral("not read")};
    EXPECT_TRUE(vxtest::returnsWithoutAWriter(folder.file("PIPE.ASC"), [&] {
        lines = batchrun::readAscLines(QString::fromStdString(folder.file("PIPE.ASC")));
    }));
    EXPECT_TRUE(lines.isEmpty());
}

}  // namespace

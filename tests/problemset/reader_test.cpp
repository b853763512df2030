/*
 * Checks how the text of a problem set becomes names, types, counts and values, and how a broken
 * text is turned away. Most tests build a list of lines with makeSet or take the price and sales
 * example, change a line or two, join the list and hand the bytes to asctest::readText. A broken
 * rule comes back as a numbered notice in the result, while an absent or overflowing header line
 * is thrown as a forms::RuntimeError; in both cases the stage tells how far the reading got. Tests
 * that need the line position make the AscRecords themselves and call readHeader before
 * readValues, because the values follow the header in the same records.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <vector>

#include "common/problemset/asc_messages.h"
#include "common/problemset/asc_writer.h"
#include "platform/forms/runtime_error.h"
#include "common/problemset/asc_records.h"
#include "tests/problemset/asc_test.h"
#include "tests/support/fifo.h"
#include "tests/support/run_folder.h"

namespace {

using problemset::ReadStage;

// A complete set: `types` for the inputs (the output's is 0), values k + 10 i.
QStringList makeSet(int n, std::vector<int> types, int seasonality, int year, int period, int obs, int future,
                    int retained, int forecasts) {
    // The order of these blocks is the file format: indexes 0 to 2 hold the objectives, 3 to 10
    // the eight data properties, and the names start at 11. The tests overwrite lines by such
    // fixed indexes, so a block added or moved here would shift every one of them.
    QStringList lines{"0", "0", "0"};
    for (int v : {n, seasonality, year, period, obs, future, retained, forecasts}) lines << QString::number(v);
    for (int i = 1; i < n; ++i) lines << QStringLiteral("IN%1").arg(i);
    lines << "OUT";
    // Pads missing input types with 0. n must be at least 1: for 0 the size -1 would turn into a
    // huge unsigned number, which is why the case without series builds its lines by hand.
    types.resize(n - 1, 0);
    for (int t : types) lines << QString::number(t);
    lines << "0";
    // Series i counts up from 10 i + 1, so with three observations the first series holds 1, 2, 3
    // and the second 11, 12, 13. A value that lands in the wrong series or position shows at once.
    for (int i = 0; i < n; ++i)
        for (int k = 1; k <= obs; ++k) lines << QString::number(k + 10 * i);
    // Only inputs of type 1 or more get a block of future values, even when the future count is
    // above 0. With types {1, 0} and a count of 12 the file holds 12 such lines, not 24.
    for (int t : types)
        if (t >= 1)
            for (int k = 1; k <= future; ++k) lines << QString::number(-k);
    // Retained values come last and exist for each series, the output included.
    for (int i = 0; i < n; ++i)
        for (int k = 1; k <= retained; ++k) lines << QString::number(k + 0.5);
    return lines;
}

// Keeps the order of the notices and their repeats, so a comparison checks both which messages
// came and how often.
std::vector<int> noticeNumbers(const problemset::HeaderRead& read) {
    std::vector<int> numbers;
    for (const auto& n : read.notices) numbers.push_back(n.number);
    return numbers;
}

// ---------------------------------------------------------------------------
// The example and the sets the format allows

TEST(ProblemSetReader, ReadsTheFormatsExample) {
    // The 23 records are 3 objectives, 8 properties, 2 names, 2 types, 2 times 3 observations and
    // 2 future values of the one input whose type is above 0. That input is also why q is 1.
    const auto read = asctest::readText(asctest::joined(asctest::priceSales()));
    ASSERT_EQ(read.stage, ReadStage::Complete);
    EXPECT_TRUE(read.notices.empty());
    EXPECT_EQ(read.recordCount, 23);
    EXPECT_EQ(read.q, 1);
    EXPECT_EQ(read.set.names, (QStringList{"PRICE", "SALES"}));
    EXPECT_EQ(read.set.types, (std::vector<int16_t>{1, 0}));
    EXPECT_EQ(read.set.dataProp(problemset::DP_BEGIN_YEAR), 2010);
    EXPECT_EQ(read.set.history[1], (std::vector<double>{100, 110, 120.5}));
    EXPECT_EQ(read.set.future[0], (std::vector<double>{1, 0}));
}

// Index 11 is the first name and index 15 the first observation. Both get a second field after a
// comma, which must be dropped, and the quotes and the blanks around the 1 must go as well.
TEST(ProblemSetReader, ReadsLfAndCrLfLinesQuotesAndExtraFieldsAlike) {
    QStringList lines = asctest::priceSales();
    lines[11] = "\"PRICE\",ignored";
    lines[15] = " 1 ,2,3";
    const auto crlf = asctest::readText(asctest::joined(lines));
    const auto lf = asctest::readText(asctest::joined(lines, "\n"));
    ASSERT_EQ(crlf.stage, ReadStage::Complete);
    ASSERT_EQ(lf.stage, ReadStage::Complete);
    EXPECT_EQ(lf.set.names, crlf.set.names);
    EXPECT_EQ(lf.set.history, crlf.set.history);
    EXPECT_EQ(crlf.set.names[0], "PRICE");
    EXPECT_EQ(crlf.set.history[0][0], 1);
}

// The joined text already ends its last line, so each added line end makes one empty line. One is
// forgiven; of two, one still counts, which gives 24 records against the 23 expected.
TEST(ProblemSetReader, CountsOneEmptyLastLineOut) {
    const QByteArray text = asctest::joined(asctest::priceSales());
    EXPECT_EQ(asctest::readText(text + "\r\n").stage, ReadStage::Complete);
    const auto twoEmpty = asctest::readText(text + "\r\n\r\n");
    ASSERT_EQ(noticeNumbers(twoEmpty), std::vector<int>{15});
    EXPECT_EQ(twoEmpty.notices[0].text, problemset::sizeMessage(24, 23));
}

// The file asks for 12 future values but neither input has a type above 0, so q is 0 and no such
// lines exist. The reader then sets the count itself to 0, and later code can rely on it.
TEST(ProblemSetReader, InputsOfTypeZeroHoldNoFutureValues) {
    const auto read = asctest::readText(asctest::joined(makeSet(3, {0, 0}, 12, 2000, 1, 4, 12, 0, 12)));
    ASSERT_EQ(read.stage, ReadStage::Complete);
    EXPECT_EQ(read.q, 0);
    EXPECT_EQ(read.set.dataProp(problemset::DP_FUTURE), 0);
    EXPECT_TRUE(read.set.future.empty());
}

// With seasonality 7 the year 2015 in the file is replaced by 1. The name is kept as it stands,
// since its leading digits are part of it.
TEST(ProblemSetReader, DailySetKeepsItsDatePrefixAndStartsInYearOne) {
    QStringList lines = makeSet(1, {}, 7, 2015, 1, 5, 0, 0, 7);
    lines[11] = "__031509SALES";
    const auto read = asctest::readText(asctest::joined(lines));
    ASSERT_EQ(read.stage, ReadStage::Complete);
    EXPECT_EQ(read.set.names[0], "__031509SALES");
    EXPECT_EQ(read.set.dataProp(problemset::DP_BEGIN_YEAR), 1);
}

// 2.5 becomes 2 and 1.5 also becomes 2. Rounding halves up would give 3 for the first, and cutting
// the fraction off would give 1 for the second.
TEST(ProblemSetReader, IntegerFieldsRoundHalvesToEven) {
    QStringList lines = makeSet(2, {1}, 12, 2000, 1, 3, 2, 0, 2);
    lines[0] = "2.5";
    lines[13] = "1.5";
    const auto read = asctest::readText(asctest::joined(lines));
    ASSERT_EQ(read.stage, ReadStage::Complete);
    EXPECT_EQ(read.set.objectives(1), 2);
    EXPECT_EQ(read.set.types[0], 2);
}

// ---------------------------------------------------------------------------
// Refusals M1 to M15, in a table: each case changes a valid set

struct Refusal {
    // Printed by SCOPED_TRACE, so that a failure tells which row of the table it belongs to.
    const char* what;
    // Builds the lines only when the case runs.
    std::function<QStringList()> lines;
    int number;         // the notice that refuses the file
    // Left empty, it means that only the number is compared.
    QString text;       // its text, when the case pins it
    // The last stage finished before the refusal, not the one that failed: a bad property 4 leaves
    // the read at Objectives.
    ReadStage stage;    // the stage reached
};

// Works on its own copy, so the caller's list stays as it was. The index counts from 0 and must
// exist; data property p stands at index p + 2, and the line numbers in messages are the index
// plus 1.
QStringList with(QStringList lines, int index, const QString& value) {
    lines[index] = value;
    return lines;
}

TEST(ProblemSetReader, RefusesEachBrokenRuleWithItsMessage) {
    using problemset::nonNumericPropertyMessage;
    // Each set breaks one rule and keeps the others, or an earlier check would answer first. Where
    // only a count is overwritten, as with 151 series or 20000 observations, the lines no longer
    // match it; the range is checked before the number of lines, so the file can stay small. The
    // last cases compare future, retained and forecast counts: with 3 retained and 2 forecasts the
    // future count must be 5, so 4 is refused.
    const std::vector<Refusal> cases = {
        {"non-numeric property 4", [] { return with(makeSet(1, {}, 12, 2000, 1, 3, 0, 0, 2), 6, "x"); }, 1,
         nonNumericPropertyMessage(4), ReadStage::Objectives},
        {"empty property 2", [] { return with(makeSet(1, {}, 12, 2000, 1, 3, 0, 0, 2), 4, ""); }, 1,
         nonNumericPropertyMessage(2), ReadStage::Objectives},
        {"no series", [] { return makeSet(1, {}, 12, 2000, 1, 3, 0, 0, 2).mid(0, 3) << "0" << "12" << "2000" << "1"
                                  << "3" << "0" << "0" << "2"; },
         2, problemset::seriesRangeMessage(0), ReadStage::Properties},
        {"151 series", [] { return with(makeSet(1, {}, 12, 2000, 1, 3, 0, 0, 2), 3, "151"); }, 2,
         problemset::seriesRangeMessage(151), ReadStage::Properties},
        {"seasonality 201", [] { return makeSet(1, {}, 201, 2000, 1, 3, 0, 0, 2); }, 3, {}, ReadStage::Properties},
        {"year 0", [] { return makeSet(1, {}, 12, 0, 1, 3, 0, 0, 2); }, 4, {}, ReadStage::Properties},
        {"daily year 10000", [] { return makeSet(1, {}, 7, 10000, 1, 3, 0, 0, 2); }, 4, {}, ReadStage::Properties},
        {"monthly period 0", [] { return makeSet(1, {}, 12, 2000, 0, 3, 0, 0, 2); }, 5,
         problemset::beginPeriodRangeMessage(12), ReadStage::Properties},
        {"period 13 of 12", [] { return makeSet(1, {}, 12, 2000, 13, 3, 0, 0, 2); }, 5, {}, ReadStage::Properties},
        {"no observations", [] { return makeSet(1, {}, 12, 2000, 1, 0, 0, 0, 2); }, 6,
         problemset::observationsRangeMessage(0), ReadStage::Properties},
        {"daily 20000 observations", [] { return with(makeSet(1, {}, 7, 1, 1, 3, 0, 0, 2), 7, "20000"); }, 6, {},
         ReadStage::Properties},
        {"601 future values", [] { return with(makeSet(1, {}, 12, 2000, 1, 3, 0, 0, 2), 8, "601"); }, 7,
         problemset::futureRangeMessage(601), ReadStage::Properties},
        {"601 forecasts", [] { return makeSet(1, {}, 12, 2000, 1, 3, 0, 0, 601); }, 8, {}, ReadStage::Properties},
        {"53 retained", [] { return makeSet(1, {}, 12, 2000, 1, 3, 0, 53, 2); }, 9,
         problemset::retainedRangeMessage(53), ReadStage::Properties},
        {"60 retained and 60 forecasts", [] { return makeSet(1, {}, 12, 2000, 1, 3, 0, 60, 60); }, 9, {},
         ReadStage::Properties},
        {"type 4 of the second series", [] { return makeSet(3, {0, 4}, 12, 2000, 1, 3, 0, 0, 2); }, 10,
         problemset::dataTypeMessage(2, 4), ReadStage::Names},
        {"fewer future than retained values", [] { return makeSet(2, {1}, 12, 2000, 1, 3, 2, 3, 0); }, 11,
         problemset::retainedOverFutureMessage(3), ReadStage::Types},
        {"retained below forecasts, future not the horizon", [] { return makeSet(2, {1}, 12, 2000, 1, 3, 3, 0, 2); },
         12, problemset::singleOriginMessage(), ReadStage::Types},
        {"retained equal to forecasts, future 7 of 6 or 12", [] { return makeSet(2, {2}, 12, 2000, 1, 3, 7, 6, 6); },
         13, problemset::singleOrRollingOriginMessage(), ReadStage::Types},
        {"retained above forecasts, future not their sum", [] { return makeSet(2, {3}, 12, 2000, 1, 3, 4, 3, 2); },
         14, problemset::rollingOriginMessage(), ReadStage::Types},
        {"one line short", [] { return asctest::priceSales().mid(0, 22); }, 15, problemset::sizeMessage(22, 23),
         ReadStage::Counts},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = asctest::readText(asctest::joined(c.lines()));
        ASSERT_FALSE(read.notices.empty());
        // The refusing notice is the last one, because reading stops there; warnings about names
        // may stand before it.
        EXPECT_EQ(read.notices.back().number, c.number);
        EXPECT_TRUE(read.refused());
        if (!c.text.isEmpty()) {
            EXPECT_EQ(read.notices.back().text, c.text);
        }
        EXPECT_EQ(read.stage, c.stage);
    }
}

TEST(ProblemSetReader, AcceptsTheCountsTheRulesAllow) {
    // The counterparts of refusals 11 to 14. Equal retained and forecast counts of 6 allow 6 or 12
    // future values, and 3 retained with 2 forecasts need 5. The last set asks for no forecasts,
    // and there 4 future values pass with 2 retained although their sum rule would want 2. The
    // yearly set shows that period 0 is valid for seasonality 1, while the monthly one is refused.
    const std::vector<QStringList> sets = {
        makeSet(2, {2}, 12, 2000, 1, 3, 6, 6, 6),   makeSet(2, {2}, 12, 2000, 1, 3, 12, 6, 6),
        makeSet(2, {3}, 12, 2000, 1, 3, 5, 3, 2),   makeSet(3, {1, 0}, 12, 2000, 1, 3, 12, 0, 12),
        makeSet(1, {}, 1, 1990, 0, 3, 0, 0, 10),    makeSet(2, {1}, 12, 2000, 1, 3, 4, 2, 0),
    };
    for (const QStringList& lines : sets) {
        const auto read = asctest::readText(asctest::joined(lines));
        EXPECT_EQ(read.stage, ReadStage::Complete) << lines.join(' ').toStdString();
    }
}

// ---------------------------------------------------------------------------
// Names: cut and repaired with warnings, the load goes on

TEST(ProblemSetReader, RepairsNamesAndWarnsOncePerCharacter) {
    QStringList lines = makeSet(4, {0, 0, 0}, 12, 2000, 1, 2, 0, 0, 2);
    lines[11] = "  MY SALES  ";                     // one blank inside
    lines[12] = "a.b!c";                            // two bad characters
    lines[13] = "ABCDEFGHIJKLMNOPQRSTUVWX.Z1234";  // 30 characters, a period at 25
    lines[14] = "OUTPUT.SERIES_NAME20";             // 20 characters, a period at 7
    const auto read = asctest::readText(asctest::joined(lines));
    ASSERT_EQ(read.stage, ReadStage::Complete);
    // An input name keeps 22 characters and the output name 14. The outer blanks of the first name
    // are gone, while the blank inside became an underscore.
    EXPECT_EQ(read.set.names, (QStringList{"MY_SALES", "a_b_c", "ABCDEFGHIJKLMNOPQRSTUV", "OUTPUT_SERIES_"}));
    // One 18 for the first name and two for the second, then 16 for the length of the third. Its
    // period at position 25 lies in the part cut off and brings no warning. The output name has
    // its period within the kept part, so it gets 19 and then 17.
    EXPECT_EQ(noticeNumbers(read), (std::vector<int>{18, 18, 18, 16, 19, 17}));
    EXPECT_EQ(read.notices[0].text, problemset::inputNameCharacterMessage("  MY SALES  "));
    // Length warnings quote the name as it was before the cut, so the user can find it in the
    // file.
    EXPECT_EQ(read.notices[3].text, problemset::inputNameTooLongMessage("ABCDEFGHIJKLMNOPQRSTUVWX.Z1234"));
    EXPECT_EQ(read.notices[5].text, problemset::outputNameTooLongMessage("OUTPUT.SERIES_NAME20"));
    EXPECT_TRUE(read.notices[3].text.startsWith("The input series name (ABCDEFGHIJKLMNOPQRSTUVWX.Z1234) exceeds the "
                                                "limit of 22 characters."));
}

TEST(ProblemSetReader, TheOutputTypeIsAlwaysZero) {
    QStringList lines = makeSet(2, {0}, 12, 2000, 1, 3, 0, 0, 2);
    // Index 14 is the output's type in a set of two series. A 7 would be refused for an input, but
    // here it is replaced without stopping the load.
    lines[14] = "7";
    const auto read = asctest::readText(asctest::joined(lines));
    ASSERT_EQ(read.stage, ReadStage::Complete);
    EXPECT_EQ(read.set.types, (std::vector<int16_t>{0, 0}));
    QStringList one = makeSet(1, {}, 12, 2000, 1, 3, 0, 0, 2);
    // With a single series there are no input types, and the output's type moves up to index 12.
    one[12] = "3";
    EXPECT_EQ(asctest::readText(asctest::joined(one)).set.types, std::vector<int16_t>{0});
}

// ---------------------------------------------------------------------------
// Run-time errors: the caller's error box

TEST(ProblemSetReader, RaisesOverflowNullAndMissingRecordErrors) {
    auto errorOf = [](const QStringList& lines, problemset::ReadStage& stage) {
        problemset::AscRecords records(asctest::joined(lines));
        // Declared outside the try block, so the stage reached can still be read after the throw.
        problemset::HeaderRead read;
        try {
            problemset::readHeader(records, read);
        } catch (const forms::RuntimeError& e) {
            stage = read.stage;
            return e.number();
        }
        // Stands for no error at all, so an expected error number fails the comparison when
        // nothing is thrown.
        return 0;
    };
    ReadStage stage{};
    // 40000 does not fit a 16-bit integer, whose largest value is 32767. This raises an error,
    // while 151 in the same place fits and is refused by a notice.
    EXPECT_EQ(errorOf(with(asctest::priceSales(), 3, "40000"), stage), forms::ERR_OVERFLOW);
    EXPECT_EQ(stage, ReadStage::Objectives);
    // Beyond the range of a double, not 0.
    EXPECT_EQ(errorOf(with(asctest::priceSales(), 3, "1e309"), stage), forms::ERR_OVERFLOW);
    EXPECT_EQ(errorOf(with(asctest::priceSales(), 7, "-1E400"), stage), forms::ERR_OVERFLOW);
    EXPECT_EQ(errorOf(with(asctest::priceSales(), 0, ""), stage), problemset::ERR_INVALID_USE_OF_NULL);
    EXPECT_EQ(stage, ReadStage::None);
    // Lines are read trimmed: a name of blanks is an empty name.
    EXPECT_EQ(errorOf(with(asctest::priceSales(), 11, " "), stage), problemset::ERR_INVALID_USE_OF_NULL);
    // A no-break space and a tab count as blanks too, so this name is as empty as the one before.
    EXPECT_EQ(errorOf(with(asctest::priceSales(), 12, QString(QChar(0xA0)) + "\t"), stage),
              problemset::ERR_INVALID_USE_OF_NULL);
    EXPECT_EQ(stage, ReadStage::Ranges);
    EXPECT_EQ(errorOf(with(asctest::priceSales(), 13, ""), stage), problemset::ERR_INVALID_USE_OF_NULL);
    // No records at all, and then a file that ends before the third objective. Both give the error
    // for a missing record, not the one for an empty line.
    EXPECT_EQ(errorOf({}, stage), problemset::ERR_NO_CURRENT_RECORD);
    EXPECT_EQ(errorOf({"0", "0"}, stage), problemset::ERR_NO_CURRENT_RECORD);
    EXPECT_EQ(stage, ReadStage::SecondObjective);
}

// The message of a refused header line names the line and what it holds.
TEST(ProblemSetReader, MissingLineMessagesNameTheLineAndItsContent) {
    struct Case {
        QStringList lines;
        QString message;
    };
    const Case cases[] = {
        {with(asctest::priceSales(), 0, ""), "Line 1 is empty, but it must hold objective code 1."},
        {with(asctest::priceSales(), 11, " "), "Line 12 is empty, but it must hold the name of input series 1."},
        {with(asctest::priceSales(), 12, ""), "Line 13 is empty, but it must hold the name of the output series."},
        {with(asctest::priceSales(), 14, ""), "Line 15 is empty, but it must hold the data type of series 2."},
        {{"0", "0", "0", "2"}, "The file ends before line 5, which must hold data property 2."},
        {asctest::priceSales().mid(0, 12), "The file ends before line 13, which must hold the name of the output series."},
    };
    for (const Case& c : cases) {
        problemset::AscRecords records(asctest::joined(c.lines));
        problemset::HeaderRead read;
        bool pastEnd = false;
        try {
            problemset::readHeader(records, read);
            // Reached only when nothing was thrown. It marks the failure but does not leave the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.message.toStdString();
        } catch (const forms::RuntimeError& e) {
            // The message needs to know whether the line was absent or empty, and the error number
            // is what tells the two apart.
            pastEnd = e.number() == problemset::ERR_NO_CURRENT_RECORD;
        }
        // The line number comes from the records, which still stand at the line that failed; the
        // stage in read tells what should have been there.
        EXPECT_EQ(problemset::missingLineMessage(read, records.lineCounter(), pastEnd), c.message);
    }
}

// Whatever the reader takes, its writer's text reads back the same: a name
// line of blanks must not pass as a name that the writer leaves empty.
TEST(ProblemSetReader, AWrittenSetReadsBack) {
    for (const QString& name : {QString("SALES"), QString(" "), QString(QChar(0xA0)), QString(" a b ")}) {
        problemset::HeaderRead read;
        try {
            read = asctest::readText(asctest::joined(with(asctest::priceSales(), 12, name)));
        } catch (const forms::RuntimeError&) {
            // Refusing such a name is a valid outcome. Only a name that was taken has to survive
            // the way back.
            continue;
        }
        ASSERT_EQ(read.stage, ReadStage::Complete) << name.toStdString();
        const QByteArray text = problemset::problemSetText(read.set, {});
        const auto back = asctest::readText(text);
        EXPECT_EQ(back.stage, ReadStage::Complete) << name.toStdString();
        EXPECT_EQ(back.set.names, read.set.names);
        // Comparing the second text with the first covers everything the writer puts out, not just
        // the names.
        EXPECT_EQ(problemset::problemSetText(back.set, {}), text);
    }
}

TEST(ProblemSetReader, ValueLinesReadEmptyAsZeroAndReportOtherText) {
    QStringList lines = asctest::priceSales();
    lines[15] = "";
    lines[19] = "12a";
    // Numbers beyond the range of a double do not read either.
    lines[17] = "1e309";
    lines[20] = " -2.5E+400 ";
    problemset::AscRecords records(asctest::joined(lines));
    problemset::HeaderRead read;
    problemset::readHeader(records, read);
    ASSERT_EQ(read.stage, ReadStage::Complete);
    EXPECT_EQ(records.lineCounter(), 16);
    EXPECT_EQ(problemset::readValues(records, read), (std::vector<double>{18, 20, 21}));
    // Unreadable lines leave 0 in their place, so the later values keep their positions.
    EXPECT_EQ(read.set.history[0][0], 0);
    EXPECT_EQ(read.set.history[0][2], 0);
    EXPECT_EQ(read.set.history[1][1], 0);
    EXPECT_EQ(read.set.history[1][2], 0);
}

// A named pipe is no problem set: opening one would wait for a writer for ever.
// A file that may not be read raises the access error with its reason.
TEST(AscReader, AnUnreadableFileIsRefusedWithTheReason) {
    vxtest::RunFolder folder;
    // A link to the null device opens at once and would read as an empty file. The check therefore
    // has to look at the kind of file behind the link, and the description has to say so.
    ASSERT_TRUE(QFile::link("/dev/null", QString::fromStdString(folder.file("DEVICE.ASC"))));
    try {
        problemset::AscRecords::fromFile(QString::fromStdString(folder.file("DEVICE.ASC")));
        FAIL() << "read";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.number(), forms::ERR_PATH_FILE_ACCESS);
        EXPECT_EQ(e.description(), "Path/File access error: the file cannot be read (it is not a regular file)");
    }
}

TEST(AscReader, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    vxtest::RunFolder folder;
    int error = 0;
    EXPECT_TRUE(vxtest::returnsWithoutAWriter(folder.file("PIPE.ASC"), [&] {
        try {
            problemset::AscRecords::fromFile(QString::fromStdString(folder.file("PIPE.ASC")));
        } catch (const forms::RuntimeError& e) {
            // Kept for the check after the call; it stays 0 if fromFile returns without an error,
            // and the comparison then fails.
            error = e.number();
        }
    }));
    EXPECT_EQ(error, forms::ERR_PATH_FILE_ACCESS);
}

}  // namespace

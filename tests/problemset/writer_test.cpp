/*
 * Checks the text that a problem set is written as, from single number lines to the whole file on
 * disk. Small sets are either spelled out or built by makeProblem, turned into bytes by
 * problemSetText and compared with fixed lines or read back through asctest::readText. Since the
 * text keeps 15 digits, values are compared with a tolerance after the first trip, but a second
 * writing must give the same bytes. The last two tests call writeProblemSet on a real folder and
 * look at what is left there after a success and after a failure.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "common/problemset/asc_writer.h"
#include "platform/forms/runtime_error.h"
#include "tests/problemset/asc_test.h"
#include "tests/support/run_folder.h"

namespace {

using problemset::ProblemSet;

// Builds a set that obeys the reader's rules as long as the counts given do. n must be at least 1,
// and inputTypes holds the types of the inputs only; the output's 0 is added here.
ProblemSet makeProblem(int n, std::vector<int16_t> inputTypes, int seasonality, int year, int period, int obs,
                       int future, int retained, int forecasts) {
    ProblemSet set;
    set.objectives(1) = 0;
    const int values[] = {n, seasonality, year, period, obs, future, retained, forecasts};
    for (int i = 0; i < 8; ++i) set.dataProp(i + 1) = static_cast<int16_t>(values[i]);
    inputTypes.resize(n - 1, 0);
    for (int i = 1; i < n; ++i) set.names << QStringLiteral("X%1").arg(i);
    // A daily output name carries a date prefix, which has to come through the round trip
    // unchanged.
    set.names << (seasonality == 7 ? QStringLiteral("__123199DAY") : QStringLiteral("Y"));
    set.types = inputTypes;
    set.types.push_back(0);
    for (int i = 0; i < n; ++i) {
        std::vector<double> h;
        // The extras strain the 15 digits. The first value of series 0 is 1.2500001, and its
        // second is 3000000000000002.5, which cannot be written in full.
        for (int k = 0; k < obs; ++k) h.push_back((k + 1) * 1.25 - 7 * i + (k % 3 == 0 ? 1e-7 : 0) + (k == 1 ? 3e15 : 0));
        set.history.push_back(h);
        // Each series gets an entry even when the retained count is 0; the vector is then empty.
        set.retained.push_back(std::vector<double>(retained, -0.5 + i));
    }
    // One vector for each input of type 1 or more, in input order, so position j here is not input
    // j when a type 0 stands before it.
    for (int16_t t : inputTypes)
        if (t >= 1) {
            std::vector<double> f;
            for (int k = 0; k < future; ++k) f.push_back(1.0 / (k + 3));
            set.future.push_back(f);
        }
    return set;
}

// ---------------------------------------------------------------------------
// Line forms

TEST(ProblemSetWriter, WritesNumbersInGeneralDecimalForm) {
    // The first character is the sign or a blank, and a blank ends the line. A zero before the
    // decimal point is dropped. Values are rounded to 15 digits, which turns 0.1 + 0.2 into .3,
    // and the exponent form starts below .0001 and where 15 digits cannot hold the whole part.
    const std::vector<std::pair<double, QString>> cases = {
        {0, " 0 "},
        {0.25, " .25 "},
        {-1, "-1 "},
        {-0.5, "-.5 "},
        {120.5, " 120.5 "},
        {100, " 100 "},
        {0.1 + 0.2, " .3 "},
        {1e20, " 1E+20 "},
        {1.5e20, " 1.5E+20 "},
        {1e-20, " 1E-20 "},
        {0.0001, " .0001 "},
        {0.00001, " 1E-05 "},
        {123456789012345.0, " 123456789012345 "},
        {123456789012345678.0, " 1.23456789012346E+17 "},
        {99999999999.0, " 99999999999 "},
        {-2.75e-3, "-.00275 "},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(problemset::numberLine(value), text) << value;
    // Counts have the place for the sign but no blank at the end, unlike the value lines.
    EXPECT_EQ(problemset::countLine(12), " 12");
    EXPECT_EQ(problemset::countLine(-3), "-3");
}

TEST(ProblemSetWriter, WritesThePartsWorkedExampleByteForByte) {
    ProblemSet set;
    const int16_t dp[] = {2, 12, 2001, 1, 3, 2, 0, 2};
    for (int i = 0; i < 8; ++i) set.dataProp(i + 1) = dp[i];
    set.names = {"PRICE", "SALES"};
    set.types = {1, 0};
    set.history = {{1, 0, 1}, {100, 110, 120.5}};
    set.future = {{1, 0}};
    set.retained = {{}, {}};
    // The year and the period stand without a leading blank, while the other six properties have
    // one. The objectives were never set and come out as 0.
    const QByteArray expected = asctest::joined({" 0 ", " 0 ", " 0 ", " 2", " 12", "2001", "1", " 3", " 2", " 0", " 2",
                                                 "PRICE", "SALES", " 1 ", " 0 ", " 1 ", " 0 ", " 1 ", " 100 ", " 110 ",
                                                 " 120.5 ", " 1 ", " 0 "});
    EXPECT_EQ(problemset::problemSetText(set, {}), expected);
}

TEST(ProblemSetWriter, SaveAndSaveAsDifferInTheBeginningLines) {
    const ProblemSet daily = makeProblem(1, {}, 7, 2015, 3, 4, 0, 0, 7);
    // Splitting keeps the line order, so index 5 is the year and index 6 the period. With {true,
    // false} this daily set's year 2015 goes out as 1; with {false, true} it stays, and the period
    // gets a leading blank.
    const QStringList save = QString::fromLatin1(problemset::problemSetText(daily, {true, false})).split("\r\n");
    const QStringList saveAs = QString::fromLatin1(problemset::problemSetText(daily, {false, true})).split("\r\n");
    EXPECT_EQ(save[5], "1");
    EXPECT_EQ(save[6], "3");
    EXPECT_EQ(saveAs[5], "2015");
    EXPECT_EQ(saveAs[6], " 3");
}

// ---------------------------------------------------------------------------
// Round trip through the reader, with the line-count rule

// The file keeps 15 significant digits.
void expectSameTo15Digits(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
    // Sizes come first, because the loops below index both sides.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size());
        // Rounding to 15 digits changes a value by at most 5 parts in 1e15, so 1e-14 leaves a
        // margin of two. The tolerance is relative: for 3e15 it is 30, and for 0 the match must be
        // exact.
        for (std::size_t k = 0; k < a[i].size(); ++k)
            EXPECT_NEAR(a[i][k], b[i][k], std::abs(b[i][k]) * 1e-14) << "series " << i << " value " << k;
    }
}

TEST(ProblemSetWriter, WrittenSetsReadBackIdentical) {
    struct Case {
        const char* what;
        ProblemSet set;
    };
    // The daily set starts in year 1 because the reader returns that year for daily data; another
    // year would not compare equal. Sets without an input of type 1 or more state 0 future values
    // for the same reason.
    const std::vector<Case> cases = {
        {"monthly, two inputs of type 1 and 0, retained", makeProblem(3, {1, 0}, 12, 1995, 4, 30, 6, 6, 6)},
        {"quarterly, one series", makeProblem(1, {}, 4, 1990, 2, 17, 0, 0, 8)},
        {"weekly, input of type 3, rolling origins", makeProblem(2, {3}, 52, 2003, 52, 60, 16, 8, 8)},
        {"daily with its date prefix", makeProblem(2, {2}, 7, 1, 1, 25, 7, 0, 7)},
        {"yearly", makeProblem(2, {0}, 1, 1950, 0, 12, 0, 0, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = problemset::problemSetText(c.set, {});
        const auto& dp = c.set.dataProp;
        const int n = dp(1), q = problemset::qualifiedSeries(c.set.types);
        // For the monthly set this is 3 + 8 + 6 + 90 + 6 + 18 = 131 lines: objectives, properties,
        // names with types, observations, future values of one input, and retained values.
        EXPECT_EQ(text.count("\r\n"), problemset::expectedLineCount(n, q, dp(5), dp(6), dp(7)));
        EXPECT_TRUE(text.endsWith("\r\n"));
        const auto read = asctest::readText(text);
        ASSERT_EQ(read.stage, problemset::ReadStage::Complete);
        EXPECT_TRUE(read.notices.empty());
        EXPECT_EQ(read.set.names, c.set.names);
        EXPECT_EQ(read.set.types, c.set.types);
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(read.set.dataProp(i), dp(i)) << i;
        expectSameTo15Digits(read.set.history, c.set.history);
        expectSameTo15Digits(read.set.future, c.set.future);
        expectSameTo15Digits(read.set.retained, c.set.retained);
        // The values read are already rounded to 15 digits, so writing them again must change
        // nothing.
        EXPECT_EQ(problemset::problemSetText(read.set, {}), text);
    }
}

// ---------------------------------------------------------------------------
// The file itself

TEST(ProblemSetWriter, ReplacesTheTargetWholeAndLeavesNoTemporaryFile) {
    vxtest::RunFolder run;
    const QString path = QString::fromStdString(run.file("SET.ASC"));
    // The old content is shorter than the new text and different from it, so neither a skipped
    // write nor an appended one can pass.
    vxtest::writeFile(run.file("SET.ASC"), "old\r\n");
    const ProblemSet set = makeProblem(1, {}, 12, 2000, 1, 3, 0, 0, 3);
    problemset::writeProblemSet(path, set, {});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), problemset::problemSetText(set, {}));
    // The listing must be this one name, so a working file left under another name in the list
    // fails the test.
    EXPECT_EQ(QDir(QString::fromStdString(run.path())).entryList(QDir::Files), QStringList{"SET.ASC"});
}

TEST(ProblemSetWriter, AFailedWriteRaisesTheAccessErrorAndChangesNothing) {
    vxtest::RunFolder run;
    const ProblemSet set = makeProblem(1, {}, 12, 2000, 1, 3, 0, 0, 3);
    auto errorOf = [&](const QString& path) {
        try {
            problemset::writeProblemSet(path, set, {});
        } catch (const forms::RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    // The folder does not exist, and the listing below shows that the writer did not create it.
    EXPECT_EQ(errorOf(QString::fromStdString(run.file("missing/SET.ASC"))), forms::ERR_PATH_FILE_ACCESS);
    // A folder stands where the file should go. It can be neither opened for writing nor replaced
    // by a file, and it must still be there afterwards.
    QDir(QString::fromStdString(run.path())).mkdir("TARGET.ASC");
    EXPECT_EQ(errorOf(QString::fromStdString(run.file("TARGET.ASC"))), forms::ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(QDir(QString::fromStdString(run.path())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"TARGET.ASC"});
}

}  // namespace

// An a-priori replacement given the parent as its first input series: the
// layout of the rewritten file, and the files it refuses, which stay as
// they were.
#include <QStringList>

#include "batch/aggregation/replacement_causal.h"
#include "tests/batch/batch_test.h"

namespace {

using aggregation::addParentAsCausal;

// Each test writes one problem set, one value to a line, has the parent added to it and compares
// the file afterwards.
class ReplacementCausal : public vxtest::BatchTest {
protected:
    // Two series (input X of data type 1, output Y), three observations.
    static QStringList file(const QString& future, const QString& retained) {
        return {"1", "2", "3", "2", "12", "1990", "1", "3", future, retained, "2", "X", "Y", "1", "0",
                "1.5", "2.5", "3.5", "7", "8", "9", "4.5", "5.5"};
    }
    // Returns the bytes written, so that a test can show that a refused file was left untouched.
    QByteArray put(const QStringList& lines) const {
        const QByteArray bytes = (lines.join("\r\n") + "\r\n").toLatin1();
        write("R.ASC", bytes);
        return bytes;
    }
    // One value for each of the three observations in the header.
    const std::vector<double> history{10, 20.25, 30};
};

TEST_F(ReplacementCausal, TheParentLeadsTheSeriesWithItsHistoryAndForecasts) {
    put(file("2", "0"));
    QString why;
    // Three parent forecasts are given but the file has two future values per input, so 60 is left
    // out of the result.
    ASSERT_TRUE(addParentAsCausal(appPath("R.ASC"), history, {40, 50.125, 60}, 2, why)) << why.toStdString();
    // The series count goes from 2 to 3, and the parent comes first in each block: names, data
    // types, history and future values. The header is written anew with a blank on either side of
    // each number, while the lines of X and Y are carried over as they were.
    const QStringList expected{" 0 ", " 0 ", " 0 ", " 3 ", " 12 ", " 1990 ", " 1 ", " 3 ", " 2 ", " 0 ", " 2 ",
                               "GROUPT", "X", "Y", " 1 ", "1", "0", " 10 ", " 20.25 ", " 30 ",
                               "1.5", "2.5", "3.5", "7", "8", "9", "40", "50.125", "4.5", "5.5"};
    EXPECT_EQ(QString::fromLatin1(read("R.ASC")).split("\r\n", Qt::SkipEmptyParts), expected);
}

// Without future values: the output series alone takes the parent's
// forecasts as the set-up's children do; a file with inputs takes none.
TEST_F(ReplacementCausal, WithoutFutureValuesOnlyTheOutputAloneTakesTheForecasts) {
    // The only series is the output, so there are no input values that the parent's two forecasts
    // would have to match. The count of future values can therefore go from 0 to 2.
    put({"0", "0", "0", "1", "12", "1990", "1", "3", "0", "0", "2", "Y", "0", "7", "8", "9"});
    QString why;
    ASSERT_TRUE(addParentAsCausal(appPath("R.ASC"), history, {40, 50}, 2, why)) << why.toStdString();
    QStringList lines = QString::fromLatin1(read("R.ASC")).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(3, 6), (QStringList{" 2 ", " 12 ", " 1990 ", " 1 ", " 3 ", " 2 "}));
    EXPECT_EQ(lines.mid(11), (QStringList{"GROUPT", "Y", " 1 ", "0", " 10 ", " 20.25 ", " 30 ", "7", "8", "9", "40", "50"}));

    QStringList withInput = file("0", "0");
    // The header now announces no future values, so X's two must go as well, or the file would
    // hold more values than it says.
    withInput.erase(withInput.end() - 2, withInput.end());
    put(withInput);
    // An empty list of forecasts is accepted here, because a file with inputs and no future values
    // takes none of them.
    ASSERT_TRUE(addParentAsCausal(appPath("R.ASC"), history, {}, 2, why)) << why.toStdString();
    lines = QString::fromLatin1(read("R.ASC")).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines[8], " 0 ");
    EXPECT_EQ(lines.mid(17), (QStringList{" 10 ", " 20.25 ", " 30 ", "1.5", "2.5", "3.5", "7", "8", "9"}));
}

TEST_F(ReplacementCausal, AFileThatCannotTakeTheParentIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* what;
        QStringList lines;
        std::vector<double> forecasts;
        const char* reason;
    };
    // `cut` lacks its last value. `longer` agrees with its own header, three future values, but
    // not with the two forecasts of the run.
    QStringList cut = file("2", "0"), longer = file("3", "0");
    cut.removeLast();
    longer << "6.5";
    const std::vector<Case> cases{
        {"retained values", file("2", "1"), {40, 50}, "retained values"},
        {"future values other than the forecasts", longer, {40, 50}, "3 future values per input series"},
        {"too few parent forecasts", file("2", "0"), {40}, "fewer than 2 forecasts"},
        {"values missing", cut, {40, 50}, "fewer values than its header says"},
    };
    // The whole file is compared byte for byte after each refusal, so the checks have to come
    // before anything is written.
    for (const Case& c : cases) {
        const QByteArray before = put(c.lines);
        QString why;
        EXPECT_FALSE(addParentAsCausal(appPath("R.ASC"), history, c.forecasts, 2, why)) << c.what;
        EXPECT_TRUE(why.contains(c.reason)) << c.what << ": " << why.toStdString();
        EXPECT_EQ(read("R.ASC"), before) << c.what;
    }
    QString why;
    EXPECT_FALSE(addParentAsCausal(appPath("MISSING.ASC"), history, {}, 2, why));
    EXPECT_TRUE(why.contains("MISSING.ASC cannot be read")) << why.toStdString();
}

}  // namespace

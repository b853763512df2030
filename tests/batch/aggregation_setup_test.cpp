// The aggregation set-up on the UK lung-disease deaths of R's datasets
// (tests/fixtures/batch/agg, made by make_deaths.R): mdeaths and fdeaths as
// the children, whose checks refuse a child of another frequency or length,
// the parameters written and read back, and the parent GROUPT.ASC built as
// their sum, which R's ldeaths is.
#include <QDate>
#include <QDir>
#include <QFile>

#include "batch/aggregation/agg_params.h"
#include "batch/aggregation/child_checks.h"
#include "batch/aggregation/parent_build.h"
#include "batch/aggregation/run_switches.h"
#include "batch/run/asc_checks.h"
#include "tests/batch/batch_test.h"

namespace {

using namespace aggregation;

class AggregationSetup : public vxtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        for (const char* name : {"MDEATHS.ASC", "FDEATHS.ASC", "LDEATHS.ASC"})
            QFile::copy(QString::fromStdString(vxtest::fixture(std::string("batch/agg/") + name)), appPath(name));
    }
    QString folder() const { return appFolder() + QLatin1Char('/'); }
    // A copy of MDEATHS.ASC with line `n` (1-based) replaced.
    void variant(const QString& name, int n, const QString& text) const {
        QStringList lines = batchrun::readAscLines(appPath("MDEATHS.ASC"));
        lines[n - 1] = text;
        write(name, (lines.join("\r\n") + "\r\n").toLatin1());
    }
    std::vector<double> valuesOf(const QString& name) const {
        std::vector<double> v;
        const QStringList lines = batchrun::readAscLines(appPath(name));
        for (qsizetype i = 13; i < lines.size(); ++i) v.push_back(lines[i].trimmed().toDouble());
        return v;
    }
};

TEST_F(AggregationSetup, TheCountOfChildrenIsTwoTo149) {
    EXPECT_EQ(selectionRefusal(1), "FYI!  The range for selection is from 2 to 149.");
    EXPECT_TRUE(selectionRefusal(2).isEmpty());
    EXPECT_TRUE(selectionRefusal(149).isEmpty());
    EXPECT_EQ(selectionRefusal(150), "You have selected 150 asc files. The allowable limit of Series in an aggregation "
                                     "is 149. You must delete the excess asc files.\r\n\r\n");
}

TEST_F(AggregationSetup, NumericNamesAreSortedByTheirNumberAndKeepTheirText) {
    EXPECT_TRUE(allNumericNames({"3.asc", "10.asc", "007.ASC"}));
    EXPECT_EQ(sortedByNumber({"3.asc", "10.asc", "007.ASC"}), (QStringList{"3.asc", "007.ASC", "10.asc"}));
    EXPECT_FALSE(allNumericNames({"101.asc", "north.asc"}));
}

// The deaths pass and share their header; each departure is refused with
// the message naming the child, in the order the checks run.
TEST_F(AggregationSetup, ChildrenOfAnotherFrequencyOrLengthAreRefused) {
    const ChildCheck ok = checkChildren(folder(), {"MDEATHS.ASC", "FDEATHS.ASC"});
    ASSERT_TRUE(ok.passed) << ok.message.toStdString();
    EXPECT_EQ(ok.header.seasonality, "12");
    EXPECT_EQ(ok.header.majorPeriod, "1974");
    EXPECT_EQ(ok.header.minorPeriod, "1");
    EXPECT_EQ(ok.header.nob, "72");
    EXPECT_EQ(ok.header.numForecasts, "12");

    variant("QUARTER.ASC", 5, "4");
    variant("SHORT.ASC", 8, "60");
    variant("LATER.ASC", 6, "1975");
    variant("TWO.ASC", 4, "2");
    variant("KEPT.ASC", 10, "3");
    write("EMPTY.ASC", "0\r\n0\r\n");
    const struct {
        const char* child;
        const char* text;
    } cases[] = {
        {"QUARTER.ASC", " does not have the same seasonality as the other series.  Please review"},
        {"SHORT.ASC", " does not have the same number of observations as the other series.   Please review"},
        {"LATER.ASC", " does not have the same Major Period as the other series.  Please review"},
        {"TWO.ASC", " is not an univariate series.  Please review"},
        {"KEPT.ASC", " contains Retained Data and cannot be processed.   Please review"},
        {"EMPTY.ASC", " is an empty or malformed file.  Please review"},
        {"GROUPT.ASC", " cannot be a child"},
        {"../MDEATHS.ASC", " cannot be a child"},
    };
    for (const auto& c : cases) {
        // Checked from the last child: MDEATHS sets the reference values.
        const ChildCheck refused = checkChildren(folder(), {c.child, "MDEATHS.ASC"});
        EXPECT_FALSE(refused.passed) << c.child;
        EXPECT_TRUE(refused.message.startsWith(QString(c.child) + c.text)) << refused.message.toStdString();
        EXPECT_TRUE(refused.message.endsWith("\rWe will now exit the program> \r\r")) << c.child;
    }
}

TEST_F(AggregationSetup, ParametersAreWrittenAndReadBack) {
    AggParams params;
    params.setChecked("chkForecastsNo", true);
    params.setChecked("chkASCFileNo", true);
    params.setChecked("chkCausalYes", true);
    params.setChecked("chCtoP", true);
    *params.value("txtNumberFore") = " 12";
    QString why;
    ASSERT_TRUE(writeParams(folder(), params, why)) << why.toStdString();
    const QByteArray text = read(PARAMS_FILE);
    EXPECT_TRUE(text.startsWith("chkForecastsYes  0\r\nchkForecastsNo  1\r\n"));
    EXPECT_EQ(text.count("\r\n"), 17);
    EXPECT_TRUE(text.contains("\r\ntxtNumberFore   12\r\n"));
    EXPECT_TRUE(text.endsWith("chkPtoC  0\r\nchCtoP  1\r\n"));

    AggParams back;
    ASSERT_TRUE(readParams(folder(), back, why)) << why.toStdString();
    for (std::size_t i = 0; i < params.controls.size(); ++i)
        EXPECT_EQ(back.controls[i].value, params.controls[i].value) << params.controls[i].name;

    int n = 0;
    EXPECT_TRUE(forecastsRefusal("12", n).isEmpty());
    EXPECT_EQ(n, 12);
    for (const char* refused : {"", "abc", "-5", "0", "7.6"})
        EXPECT_TRUE(forecastsRefusal(refused, n).startsWith("You must indicate the number of forecasts")) << refused;
    EXPECT_EQ(forecastsRefusal("601", n), "The maximum of forecasts allowed is 0 to 600.\r\n\r\n");
}

// Every way out of an aggregation or a pooling removes its switch files.
TEST_F(AggregationSetup, TheSwitchFilesGoOnEveryWayOut) {
    for (const char* name : {"AGGPARAMS.RWF", "AGG.ZMT", "POOLPARAMS.RWF", "POOL.ZMT"}) write(name, "x\r\n");
    EXPECT_TRUE(removeRunSwitches(folder(), GroupRun::Aggregation));
    EXPECT_FALSE(exists("AGGPARAMS.RWF"));
    EXPECT_FALSE(exists("AGG.ZMT"));
    EXPECT_TRUE(exists("POOL.ZMT"));
    EXPECT_TRUE(removeRunSwitches(folder(), GroupRun::Pooling));
    EXPECT_FALSE(exists("POOLPARAMS.RWF"));
    EXPECT_FALSE(exists("POOL.ZMT"));
}

// GROUPT.ASC: the children's header, the parent's name, and values equal to
// R's ldeaths, the sum of mdeaths and fdeaths.
TEST_F(AggregationSetup, TheParentIsTheSumOfTheChildren) {
    const QStringList chosen{"MDEATHS.ASC", "FDEATHS.ASC"};
    const ChildCheck check = checkChildren(folder(), chosen);
    ASSERT_TRUE(check.passed);
    AggValues values;
    QString why;
    ASSERT_TRUE(readChildValues(folder(), chosen, 72, values, why)) << why.toStdString();
    // Without fixed effects the children, and so the parent, begin at 1 and 1.
    ASSERT_TRUE(writeParent(folder(), check.header, "18", QDate(), values.parent, true, why)) << why.toStdString();
    EXPECT_EQ(batchrun::readAscLines(appPath(PARENT_FILE)).mid(5, 2), (QStringList{" 1 ", " 1 "}));
    ASSERT_TRUE(writeParent(folder(), check.header, "18", QDate(), values.parent, false, why)) << why.toStdString();

    const QStringList lines = batchrun::readAscLines(appPath(PARENT_FILE));
    ASSERT_EQ(lines.size(), 13 + 72);
    const QStringList header{" 0 ", " 0 ", " 0 ", "1", "12", "1974", "1", "72", " 0 ", " 0 ", "18", "GROUPT", " 0 "};
    EXPECT_EQ(lines.mid(0, 13), header);
    EXPECT_EQ(valuesOf(PARENT_FILE), valuesOf("LDEATHS.ASC"));
    EXPECT_EQ(lines[13], " 3035 ");

    EXPECT_EQ(parentName(QDate(2004, 3, 5)), "__030504GROUPT");
    EXPECT_EQ(printedNumber(-0.25), "-.25 ");
    EXPECT_EQ(printedNumber(1234.5), " 1234.5 ");
}

// A child's missing value leaves the parent's row missing; a line that is
// no number, or a child short of its observations, refuses the children.
TEST_F(AggregationSetup, MissingAndBrokenValuesDoNotAddUp) {
    variant("GAP.ASC", 15, "-999.999");
    variant("TEXT.ASC", 16, "n/a");
    AggValues values;
    QString why;
    ASSERT_TRUE(readChildValues(folder(), {"GAP.ASC", "FDEATHS.ASC"}, 72, values, why));
    EXPECT_EQ(values.parent[1], MISSING_VALUE);
    EXPECT_EQ(values.parent[0], values.children[0][0] + values.children[1][0]);
    EXPECT_FALSE(readChildValues(folder(), {"TEXT.ASC", "FDEATHS.ASC"}, 72, values, why));
    EXPECT_TRUE(why.endsWith("TEXT.ASC holds no number on its line 16.")) << why.toStdString();
    EXPECT_FALSE(readChildValues(folder(), {"MDEATHS.ASC", "FDEATHS.ASC"}, 80, values, why));
    EXPECT_TRUE(why.endsWith("MDEATHS.ASC holds fewer values than its 80 observations.")) << why.toStdString();
}

}  // namespace

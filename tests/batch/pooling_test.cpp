// A pooling of five simulated members that share one coefficient
// (tests/fixtures/batch/pool, made by make_pool.R): the members' checks,
// TOTALPOOL.ASC stacked from them, and the pooled F-test report against the
// F that R computes from the same residual sums of squares.
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "batch/pooling/frmPoolSelect.h"
#include "batch/pooling/ftest_report.h"
#include "batch/pooling/pool_run.h"
#include "batch/pooling/pool_total.h"
#include "batch/batch_data.h"
#include "batch/run/asc_checks.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/pool_values.h"

namespace {

using namespace pooling;

// Checks the pooling functions one by one on small text files, with no engine run: the limits of
// the selection, the comparison of headers, the stacked total, the number format, the F-test
// report and the switch file. Every test starts from fresh copies of the five members, so it can
// add variants or a total beside them. The sums of squares an engine would return are taken from
// R's values, which also hold the F to compare with.
const QStringList kMembers{"MEMBER1.ASC", "MEMBER2.ASC", "MEMBER3.ASC", "MEMBER4.ASC", "MEMBER5.ASC"};

class Pooling : public vxtest::BatchTest {
protected:
    void SetUp() override {
        BatchTest::SetUp();
        for (const QString& name : kMembers)
            QFile::copy(QString::fromStdString(vxtest::fixture("batch/pool/" + name.toStdString())), appPath(name));
    }
    // The pooling functions are handed the folder with its closing slash, and the shared output
    // path below is set the same way.
    QString folder() const { return appFolder() + QLatin1Char('/'); }
    QStringList lines(const QString& name) const { return batchrun::readAscLines(appPath(name)); }
    // Starts from MEMBER1.ASC on each call and replaces line n, counted from 1, so a variant
    // differs from that member in one line even when its file name is used again.
    void variant(const QString& name, int n, const QString& text) const {
        QStringList l = lines(QStringLiteral("MEMBER1.ASC"));
        l[n - 1] = text;
        write(name, (l.join("\r\n") + "\r\n").toLatin1());
    }
    // The order carries meaning: names and sums of squares run in parallel, members 1 to 5 at
    // indexes 0 to 4 and the total last at index 5. The 200 observations are 5 members of 40.
    FTestInput rInput() const {
        const auto r = vxtest::poolValues();
        FTestInput in;
        in.members = 5;
        in.totalObservations = 200;
        in.parameters = r.at("NUMPAR");
        for (int i = 1; i <= 5; ++i) {
            in.sFTestNames << kMembers[i - 1];
            in.dFTestSOS.push_back(r.at("SOS" + std::to_string(i)));
        }
        in.sFTestNames << QStringLiteral("TOTALPOOL.ASC");
        in.dFTestSOS.push_back(r.at("SOSB"));
        return in;
    }
};

// An empty string means the count is accepted. Both limits are tried from each side, as too few
// and too many give different texts.
TEST_F(Pooling, TheCountOfMembersIsTwoTo149) {
    EXPECT_EQ(selectionRefusal(1), QStringLiteral("FYI!  The range for selection is from 2 to 149."));
    EXPECT_TRUE(selectionRefusal(2).isEmpty());
    EXPECT_TRUE(selectionRefusal(149).isEmpty());
    EXPECT_EQ(selectionRefusal(150), QStringLiteral("You have selected 150 asc files. The allowable limit of Series in an Pooling is 149. "
                                                    "You must delete the excess asc files.\r\n\r\n"));
}

TEST_F(Pooling, MembersThatDifferInTheirHeaderAreRefusedNamingTheFirstFromTheEnd) {
    const MemberCheck ok = checkMembers(folder(), kMembers);
    ASSERT_TRUE(ok.passed) << ok.message.toStdString();
    EXPECT_EQ(ok.header.series, QStringLiteral("2"));
    EXPECT_EQ(ok.header.observations, QStringLiteral("40"));

    // Blanks around a value do not count as a difference, but the comparison is of text, not of
    // numbers: "  1 " passes here, while "1.0" is refused below.
    variant(QStringLiteral("BLANKS.ASC"), 5, QStringLiteral("  1 "));
    EXPECT_TRUE(checkMembers(folder(), {"BLANKS.ASC", "MEMBER2.ASC"}).passed);

    struct Case {
        int line;
        const char* text;
        const char* check;
    } cases[] = {
        {4, "3", " does not have the same number of series as the other series.  Please review"},
        {5, "1.0", " does not have the same seasonality as the other series.  Please review"},
        {6, "1982", " does not have the same Major Period as the other series.  Please review"},
        {7, "2", " does not have the same Minor Period as the other series.   Please review"},
        {8, "41", " does not have the same number of observations as the other series.   Please review"},
    };
    for (const Case& c : cases) {
        variant(QStringLiteral("ODD.ASC"), c.line, QString::fromLatin1(c.text));
        // The last member sets the references: the odd first one is named.
        const MemberCheck check = checkMembers(folder(), {"ODD.ASC", "MEMBER2.ASC", "MEMBER3.ASC"});
        EXPECT_FALSE(check.passed);
        EXPECT_TRUE(check.message.startsWith(QStringLiteral("ODD.ASC") + QLatin1String(c.check))) << check.message.toStdString();
        EXPECT_TRUE(check.message.endsWith(QStringLiteral("\rWe will now exit the program> \r\r")));
    }
    write(QStringLiteral("EMPTY.ASC"), "");
    EXPECT_TRUE(checkMembers(folder(), {"EMPTY.ASC", "MEMBER2.ASC"}).message.startsWith(
        QStringLiteral("EMPTY.ASC is an empty or malformed file.")));
    // The total cannot be its own member, nor a file outside the folder.
    EXPECT_FALSE(checkMembers(folder(), {"TOTALPOOL.ASC", "MEMBER2.ASC"}).passed);
    EXPECT_FALSE(checkMembers(folder(), {"../MEMBER1.ASC", "MEMBER2.ASC"}).passed);
}

TEST_F(Pooling, TheTotalStacksEverySeriesMemberAfterMemberAndLeavesTheMembersAlone) {
    // Taken as raw bytes before the total is written, so that even a changed line end in a member
    // would show at the end of the test.
    std::map<QString, QByteArray> before;
    for (const QString& name : kMembers) before[name] = read(name);
    const MemberCheck check = checkMembers(folder(), kMembers);
    QString why;
    ASSERT_TRUE(writeTotal(folder(), kMembers, check.header, why)) << why.toStdString();
    const QStringList total = lines(QStringLiteral("TOTALPOOL.ASC"));
    // 2S + 11 + S x N x M lines.
    ASSERT_EQ(total.size(), 2 * 2 + 11 + 2 * 40 * 5);
    EXPECT_EQ(total.mid(3, 5), (QStringList{"2", "1", "1981", "1", "200"}));
    // Two names follow the 11 header lines and two types follow the names, so the values begin at
    // index 11 + 2 + 2 = 15.
    EXPECT_EQ(total.mid(11, 2), (QStringList{"X", "TOTALPOOL"}));
    EXPECT_EQ(total.mid(13, 2), (QStringList{" 0 ", " 0 "}));
    // For each series every member's values: X of members 1 to 5, then Y of members 1 to 5.
    for (int s = 0; s < 2; ++s)
        for (int m = 0; m < 5; ++m) {
            // A series takes 200 lines in the total and 40 in a member. For s = 1, m = 2, t = 0
            // the total's index is 15 + 200 + 80 = 295 and the member's is 15 + 40 = 55. Values
            // are compared as numbers, since their spelling may differ.
            const QStringList member = lines(kMembers[m]);
            for (int t = 0; t < 40; ++t)
                EXPECT_DOUBLE_EQ(total[15 + s * 200 + m * 40 + t].trimmed().toDouble(), member[15 + s * 40 + t].trimmed().toDouble());
        }
    for (const QString& name : kMembers) EXPECT_EQ(read(name), before[name]) << name.toStdString();
}

TEST_F(Pooling, NumbersAreWrittenInTheirGeneralForm) {
    // At most 15 significant digits, with no trailing zeros. The exponent form, with a sign and at
    // least two digits, is expected at 1.5e-5 and 1e15, while 0.0001 stays plain.
    const std::pair<double, const char*> cases[] = {{0, "0"},           {0.25, "0.25"},         {-2, "-2"},
                                                    {1.5e-5, "1.5E-05"}, {1e15, "1E+15"},        {123456.5, "123456.5"},
                                                    {0.0001, "0.0001"},  {1.0 / 3, "0.333333333333333"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(generalNumber(v), QLatin1String(text)) << v;
}

TEST_F(Pooling, TheFTestEqualsRsFromTheSameSumsOfSquares) {
    const auto r = vxtest::poolValues();
    const QStringList report = fTestLines(rInput());
    // One line for each of the 5 members and 33 for the rest; the members' lines start at index 5.
    ASSERT_EQ(report.size(), 5 + 33);
    EXPECT_EQ(report[0], QStringLiteral("Calculation of f-Test"));
    EXPECT_EQ(report[5].left(60), QStringLiteral("     MEMBER1.ASC").leftJustified(60));
    // Labels are padded to 60 columns, so the value starts at index 60. A missing label gives an
    // empty string, which fails the comparisons below.
    const auto value = [&](const QString& label) {
        for (const QString& line : report)
            if (line.startsWith(label)) return line.mid(60);
        return QString();
    };
    EXPECT_EQ(value(QStringLiteral("     TOTALPOOL.ASC(SOSB)")), generalNumber(r.at("SOSB")));
    EXPECT_NEAR(value(QStringLiteral("f - Test(MS1/MS2)")).toDouble(), r.at("F"), 1e-12 * r.at("F"));
    EXPECT_EQ(value(QStringLiteral("With Degrees of Freedom")), QStringLiteral("(5, 190)"));
    EXPECT_EQ(value(QStringLiteral("K(Number")), QStringLiteral("5"));
    // N is the count for one member, 200 / 5 = 40, not the total's.
    EXPECT_EQ(value(QStringLiteral("N (NOB")), QStringLiteral("40"));
    EXPECT_EQ(report.last(), QStringLiteral("* FTable2 (Maximum of 20 Numerators and 200 Denomintors Degrees of Freedom)"));

    // A pooled model no worse than the members' own: no F.
    FTestInput better = rInput();
    // Index 5 is the total's sum of squares, after the five members.
    better.dFTestSOS[5] = 1.0;
    // indexOf with a regular expression needs the whole line to match, hence the closing ".*".
    EXPECT_EQ(fTestLines(better)[fTestLines(better).indexOf(QRegularExpression("^f - Test.*"))].mid(60), QStringLiteral("0"));

    QString why;
    ASSERT_TRUE(writeFTestReport(appPath(QStringLiteral("ANALYSIS.TXT")), rInput(), why));
    EXPECT_TRUE(read(QStringLiteral("ANALYSIS.TXT")).startsWith("Calculation of f-Test\r\n\r\n\r\n"));
}

TEST_F(Pooling, TheSwitchFileHoldsOneLineAndTheOldTotalReportsGo) {
    // A longer file left from before must be replaced, not appended to or partly overwritten.
    write(QStringLiteral("POOLPARAMS.RWF"), "1\r\n1\r\n");
    QString why;
    ASSERT_TRUE(writePoolSwitch(folder(), why));
    EXPECT_EQ(read(QStringLiteral("POOLPARAMS.RWF")), QByteArray("1\r\n"));

    // The cleanup takes no folder, so the shared output path has to point at the test's folder
    // before the call.
    batchData().sOutputPath = folder();
    // MEMBER1.PRO shares its extension with one of the total's reports and must survive, so the
    // cleanup cannot go by extension alone.
    for (const char* name : {"TOTALPOOLSTAT.HTM", "TOTALPOOL.PRO", "TOTALPOOLVERBAL.TXT", "MEMBER1.PRO"}) write(name, "x");
    frmPoolSelect::CleanupTotalPoolReports();
    for (const char* name : {"TOTALPOOLSTAT.HTM", "TOTALPOOL.PRO", "TOTALPOOLVERBAL.TXT"}) EXPECT_FALSE(QFile::exists(appPath(name))) << name;
    EXPECT_TRUE(QFile::exists(appPath(QStringLiteral("MEMBER1.PRO"))));
}

}  // namespace

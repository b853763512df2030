// The optional header validation of a batch run: its codes in their order,
// the forced values it repairs, and its file handling (repairs written
// through a rename, the error page of a refused file).
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "batch/project/cBatchFile.h"
#include "batch/run/frmStatus.h"
#include "batch/run/run_driver.h"
#include "batch/run/report_xml.h"
#include "batch/run/validate_asc.h"
#include "tests/batch/asc_lines.h"
#include "tests/batch/batch_test.h"

namespace {

using vxtest::Asc;

Asc twoSeries() {
    Asc a;
    a.dp[0] = 2;
    a.names = QStringList{QStringLiteral("PRICE"), QStringLiteral("SALES")};
    a.types = QStringList{QStringLiteral("1"), QStringLiteral("0")};
    return a;
}

// A case can go wrong in two ways: asc sets the header's numbers before the lines are made, and
// edit changes the finished text, which allows what a number cannot hold, such as "+2" or "12a".
struct Case {
    const char* what;
    std::function<Asc()> asc;
    std::function<void(QStringList&)> edit;  // applied to the written lines
    // 0 means accepted, with or without repairs.
    int code;
    // Left empty, it also demands that the validation reports no repair at all.
    std::map<int, QString> repaired;  // line number (from 1) -> its text afterwards
};

Asc plain() { return Asc{}; }
Asc with(int prop, int value, Asc a = Asc{}) {
    a.dp[prop - 1] = value;
    return a;
}
// The closure keeps the pointer and not the text, so pass string literals, which outlive it. The
// number counts from 1 as in the messages of the table.
std::function<void(QStringList&)> line(int number, const char* text) {
    return [number, text](QStringList& l) { l[number - 1] = QString::fromLatin1(text); };
}
// An empty std::function would throw when called, so a case without an edit names this one.
void none(QStringList&) {}

TEST(BatchAscValidation, CodesAndRepairsFollowTheHeaderLines) {
    // Many rows stand in pairs around a limit, and some fix which code wins. 53 retained of 53
    // observations breaks both retention rules and gives 5018, while 52 of 52 gives 5019. 151
    // series or 10001 observations are refused with their own codes although the file holds too
    // few lines for them, so these checks come before 5001.
    const std::vector<Case> cases = {
        {"a good one-series file", plain, none, 0, {}},
        {"model form 200", plain, line(1, "200"), 0, {}},
        {"model form 16", plain, line(1, "16"), 5002, {}},
        {"objective 2 of 9 is forced to 0", plain, line(2, "9"), 0, {{2, "0"}}},
        {"objective 3 of 1 is forced to 0", plain, line(3, "1"), 0, {{3, "0"}}},
        {"series count with a sign", twoSeries, line(4, "+2"), 5005, {}},
        {"series count with a decimal point", twoSeries, line(4, "2.0"), 5005, {}},
        {"series count between blanks", twoSeries, line(4, " 2 "), 0, {}},
        {"151 series", plain, line(4, "151"), 5006, {}},
        {"seasonality with a letter", plain, line(5, "12a"), 5007, {}},
        {"seasonality 201", plain, line(5, "201"), 5008, {}},
        {"beginning year 0", plain, line(6, "0"), 5009, {}},
        {"beginning period 1.5", plain, line(7, "1.5"), 5010, {}},
        {"seasonality 12, beginning period 0", plain, line(7, "0"), 5012, {}},
        {"seasonality 12, beginning period 13", plain, line(7, "13"), 5012, {}},
        {"seasonality 1, beginning period 3 is forced to 0", [] { return with(4, 3, with(2, 1)); }, none, 0, {{7, "0"}}},
        {"10001 observations", plain, line(8, "10001"), 5014, {}},
        {"one series with 5 future values: forced to 0, not counted", [] { return with(6, 5); }, none, 0, {{9, "0"}}},
        {"two series with 601 future values", twoSeries, line(9, "601"), 5016, {}},
        {"52 observations, 52 retained", [] { return with(7, 52, with(5, 52)); }, none, 5019, {}},
        {"53 observations, 52 retained", [] { return with(7, 52, with(5, 53)); }, none, 0, {}},
        {"53 observations, 53 retained", [] { return with(7, 53, with(5, 53)); }, none, 5018, {}},
        {"retained with a sign", plain, line(10, "-0"), 5017, {}},
        {"600 forecasts", [] { return with(8, 600); }, none, 0, {}},
        {"601 forecasts", [] { return with(8, 601); }, none, 5021, {}},
        {"forecasts with a letter", plain, line(11, "12x"), 5020, {}},
        {"output name of 15 characters", twoSeries, line(13, "ABCDEFGHIJKLMNO"), 5022, {}},
        {"only name of 15 characters", plain, line(12, "ABCDEFGHIJKLMNO"), 0, {}},
        {"only name of 23 characters", plain, line(12, "ABCDEFGHIJKLMNOPQRSTUVW"), 5023, {}},
        {"input name of 23 characters", twoSeries, line(12, "ABCDEFGHIJKLMNOPQRSTUVW"), 5023, {}},
        {"name with a blank inside", plain, line(12, " SA LES "), 5024, {}},
        {"name with a point", plain, line(12, "SALES.1"), 5024, {}},
        {"empty name", plain, line(12, "   "), 5024, {}},
        {"input of data type 4", twoSeries, line(14, "4"), 5025, {}},
        {"input of data type 1.5", twoSeries, line(14, "1.5"), 5025, {}},
        {"output of data type 3 is forced to 0", twoSeries, line(15, "3"), 0, {{15, "0"}}},
        {"one empty last line", plain, [](QStringList& l) { l << QString(); }, 0, {}},
        {"two empty last lines", plain, [](QStringList& l) { l << QString() << QString(); }, 5001, {}},
        {"cut short in the values", plain, [](QStringList& l) { l.removeLast(); }, 5001, {}},
        {"cut short in the header", plain, [](QStringList& l) { l = l.mid(0, 6); }, 5001, {}},
        {"a repair stays when a later line is refused", plain,
         [](QStringList& l) {
             l[1] = QStringLiteral("9");
             l[4] = QStringLiteral("0");
         },
         5008, {{2, "0"}}},
    };
    for (const Case& c : cases) {
        QStringList lines = c.asc().lines();
        c.edit(lines);
        // validateAscLines changes the list it is given, so the untouched lines are saved first.
        // Expected is this copy with the listed repairs put in, and comparing whole lists also
        // catches a change to any other line.
        const QStringList before = lines;
        const batchrun::AscValidation v = batchrun::validateAscLines(lines);
        // These checks do not stop the loop, so one run reports every failing row by its
        // description.
        EXPECT_EQ(v.code, c.code) << c.what;
        EXPECT_EQ(v.repaired, !c.repaired.empty()) << c.what;
        QStringList expected = before;
        for (const auto& [number, text] : c.repaired) expected[number - 1] = text;
        EXPECT_EQ(lines, expected) << c.what;
    }
}

class BatchAscValidationFiles : public vxtest::BatchTest {
protected:
    // The closing slash matters, because file names are appended directly, as with RUN.xml below.
    QString in() const { return appFolder() + QStringLiteral("/in/"); }
    QString out() const { return appFolder() + QStringLiteral("/out/"); }
    // The base class goes first, since both folders lie inside the application folder that belongs
    // to it.
    void SetUp() override {
        BatchTest::SetUp();
        QDir().mkpath(in());
        QDir().mkpath(out());
    }
    // Each line ends in CR LF, the last one too. The test below compares the repaired file byte
    // for byte with text joined in the same way.
    void writeAsc(const QString& name, const QStringList& lines) const {
        write(QStringLiteral("in/") + name, lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }
};

TEST_F(BatchAscValidationFiles, RepairsAreRenamedIntoPlaceAndRefusalsGetTheirPage) {
    QStringList lines = Asc{}.lines();
    lines[1] = QStringLiteral("9");
    writeAsc(QStringLiteral("SALES.asc"), lines);
    EXPECT_TRUE(batchrun::ValidateASC(QStringLiteral("SALES.asc"), in(), out()));
    lines[1] = QStringLiteral("0");
    EXPECT_EQ(read(QStringLiteral("in/SALES.asc")), lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    EXPECT_EQ(QDir(in()).entryList(QDir::Files), QStringList{QStringLiteral("SALES.asc")}) << "no work file is left behind";
    EXPECT_TRUE(exists(QStringLiteral("out/report.xml")));
    EXPECT_FALSE(exists(QStringLiteral("out/SALESerr.html")));

    lines[9] = QStringLiteral("30");  // 30 retained of 30 observations
    writeAsc(QStringLiteral("BAD.asc"), lines);
    EXPECT_FALSE(batchrun::ValidateASC(QStringLiteral("BAD.asc"), in(), out()));
    const std::optional<QString> text = batchrun::reportCodeText(out(), 5019);
    // Every string contains the empty one, so an empty text would make the next check pass without
    // proof.
    ASSERT_TRUE(text && !text->isEmpty());
    EXPECT_TRUE(QString::fromLatin1(read(QStringLiteral("out/BADerr.html"))).contains(*text));

    // A file that is not there is refused like a bad one and gets its own page, with the text for
    // code 5000.
    EXPECT_FALSE(batchrun::ValidateASC(QStringLiteral("GONE.asc"), in(), out()));
    const std::optional<QString> missing = batchrun::reportCodeText(out(), 5000);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(QString::fromLatin1(read(QStringLiteral("out/GONEerr.html"))).contains(*missing));
}

TEST_F(BatchAscValidationFiles, StatusCancelWritesOneStopRequestInTheApplicationFolder) {
    frmStatus& status = frmStatus::load();
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Status"));
    status.Text1->setPlainText(QStringLiteral("Processing"));
    status.cmdCancelRun->click();
    // The second click must not add a second line: the file is compared as a whole below.
    status.cmdCancelRun->click();
    EXPECT_EQ(read(QStringLiteral("KILLFREE.ZMT")), QByteArray(" Outahere\r\n"));
    EXPECT_TRUE(batchData().bCancel);
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_TRUE(status.isVisible()) << "Cancel neither closes the window";
    EXPECT_TRUE(status.cmdCancelRun->isEnabled()) << "nor disables itself";
    EXPECT_EQ(&frmStatus::load(), &status) << "one window at a time";
    frmStatus::unload();
    EXPECT_EQ(frmStatus::loaded(), nullptr);
    // Unloading again with no window loaded must do nothing.
    frmStatus::unload();
}

TEST_F(BatchAscValidationFiles, ARunWithValidationSkipsARefusedFileAndUnloadsTheStatusWindow) {
    QStringList lines = Asc{}.lines();
    lines[4] = QStringLiteral("201");
    writeAsc(QStringLiteral("BAD.asc"), lines);
    batchData().bCommandLine = true;
    // The project's own output directory is set to in() below, yet the error page is expected in
    // out(), so its place follows this setting and not the project.
    batchData().sOutputPath = out();
    cBatchFile project;
    project.BatchName = QStringLiteral("RUN.xml");
    project.setInDirectory(in());
    project.setOutDirectory(in());
    project.Add_File(QStringLiteral("BAD.asc"), 0, 0, QString());
    // Writes the project file before the run, which is given the same path.
    project.Build(in() + QStringLiteral("RUN.xml"));
    // The window is loaded beforehand so that the last check can show that the run itself unloads
    // it.
    frmStatus::load();
    batchrun::RunOptions options;
    options.validateAsc = true;
    const batchrun::RunSummary summary = batchrun::runProject(project, in() + QStringLiteral("RUN.xml"), options, nullptr);
    EXPECT_EQ(summary.failed(), 1);
    // A refused file is marked as done, with -1, and so is the whole project. Only the summary's
    // failed count tells that it was skipped.
    EXPECT_EQ(project.Completed(0), -1);
    EXPECT_EQ(project.AllComplete, -1);
    EXPECT_TRUE(QString::fromLatin1(read(QStringLiteral("out/BADerr.html"))).contains(*batchrun::reportCodeText(out(), 5008)));
    EXPECT_EQ(frmStatus::loaded(), nullptr);
}

}  // namespace

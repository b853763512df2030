// Refused runs: the message file holds the problem set's path and the
// reason, and the problem-set file is left byte for byte as it was.
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

#include "tests/batch/generator_fixture.h"
#include "tests/support/fifo.h"

namespace vxtest {
namespace {

using namespace vxgen;

// The file has one series more than inputs says, as the output is added last: fileOf(149) has 150.
// The inputs are of type 0 and so need no future values.
AscFile fileOf(int inputs, int observations = 12) {
    AscFile file;
    for (int i = 0; i < inputs; ++i) file.series.push_back({"X" + std::to_string(i), 0, std::vector<double>(static_cast<std::size_t>(observations), 1.0), {}});
    file.series.push_back(outputSeries("SALES", observations));
    return file;
}

// These values match the defaults of AscFile, so a run with them passes the checks on seasonality
// and range and can reach the refusal a case is about.
const std::map<SelectionField, std::string> kMonthly2003 = {{BPSeaonality, "12"}, {MajorPeriod, "2003"}, {MinorPeriod, "1"}};

// emplace does not replace an existing key, so a value passed in wins over the monthly one. The
// map is taken by value and the caller's copy is not changed.
std::map<SelectionField, std::string> with(std::map<SelectionField, std::string> more) {
    for (const auto& [k, v] : kMonthly2003) more.emplace(k, v);
    return more;
}

// February to April 2003, a level that would be accepted by itself; many cases use it so that the
// refusal can come only from what else they change. It must stay below kMonthly2003, which with
// reads while this constant is initialised.
const std::map<SelectionField, std::string> kLevel = with({{LevelStartYear, "2003"}, {LevelStartPeriod, "2"},
                                                           {LevelEndYear, "2003"}, {LevelEndPeriod, "4"}});

// Each case pairs a problem set and selections with the reason expected in the message file.
struct RefusalCase {
    const char* what;
    AscFile file;
    std::string selections;
    std::string line;  // the message file's second line; a prefix ends with "..."
};

// The limit cases count the series added earlier in the same run. fileOf(148) has 149 series, the
// level makes 150, and the pulse would be the 151st. fileOf(147) has 148, and three holidays would
// make 151. In both, the file must stay without even the series that still fitted.
std::vector<RefusalCase> refusalCases() {
    AscFile withRetained = fileOf(1);
    withRetained.retained = 2;
    AscFile quarterly = fileOf(1);
    quarterly.seasonality = 4;
    AscFile pulseThere = fileOf(0, 48);
    // April 2006 is period 3 * 12 + 4 = 40 of data from January 2003, the number in this name. The
    // series goes in at the front so that the output stays last.
    pulseThere.series.insert(pulseThere.series.begin(), {"IIP00040SALES", 0, std::vector<double>(48, 0.0), {}});
    auto levelAndPulse = kLevel;
    levelAndPulse[PulseStartYear] = "2003";
    levelAndPulse[PulseStartPeriod] = "6";
    // The beginning shared by the limit messages; each case adds the kind of series that did not
    // fit.
    const std::string max = "The number of series in your dataset equals the maximum number of series allowed. Therefore, a ";
    // With 12 observations and a horizon of 12 the periods end in December 2004, so a pulse in
    // January 2005 is already outside. A year too large for an int is expected to give the same
    // message as a year before the data.
    return {
        {"a pulse would pass 150 series", fileOf(148), selectionsText(levelAndPulse),
         max + "Pulse intervention series cannot be added to your dataset"},
        {"the file has 150 series", fileOf(149), selectionsText(kLevel),
         "The number of series in the dataset already equals the maximum number allowed. Therefore, no more series may be added."},
        {"holidays would pass 150 series", fileOf(147),
         selectionsText(with({{Dateof1stHolidayObservation, "00/00/01"}}), {"M_NEWYEARS", "M_JULY4TH", "M_CHRISTMAS"}),
         max + "Holiday series cannot be added to your dataset"},
        {"a user-defined series would pass 150 series", fileOf(149 - 1),
         selectionsText(with({{LevelStartYear, "2003"}, {LevelStartPeriod, "1"}, {LevelEndYear, "2003"}, {LevelEndPeriod, "1"},
                              {UserDefMethod, "Month"}, {UserDefName, "M"}, {UserDefType, "1"}, {SelectedMonth, "1"}})),
         max + "User Defined series cannot be added to your dataset"},
        {"a level before the first observation", fileOf(1),
         selectionsText(with({{LevelStartYear, "2002"}, {LevelStartPeriod, "12"}, {LevelEndYear, "2003"}, {LevelEndPeriod, "2"}})),
         "The indicated Level series starts outside the range of your dataset. The file was not adjusted."},
        {"a level year that no int holds", fileOf(1),
         selectionsText(with({{LevelStartYear, "99999999999999999999"}, {LevelStartPeriod, "1"}, {LevelEndYear, "2003"}, {LevelEndPeriod, "2"}})),
         "The indicated Level series starts outside the range of your dataset. The file was not adjusted."},
        {"a pulse after the last future period", fileOf(1),
         selectionsText(with({{PulseStartYear, "2005"}, {PulseStartPeriod, "1"}})),
         "The indicated Pulse series starts outside the range of your dataset. The file was not adjusted."},
        {"a trend that ends before it starts", fileOf(1),
         selectionsText(with({{TrendStartYear, "2003"}, {TrendStartPeriod, "5"}, {TrendEndYear, "2003"}, {TrendEndPeriod, "4"}})),
         "The indicated Trend series ends before it starts. The file was not adjusted. "},
        {"a pulse that the file holds already", pulseThere, selectionsText(with({{PulseStartYear, "2006"}, {PulseStartPeriod, "4"}})),
         "The indicated Pulse series name IIP00040SALES is a duplicate of an existing series. The file was not adjusted."},
        {"nothing chosen", fileOf(1), selectionsText(kMonthly2003),
         "No series were selected to be added to your asc file. Therefore, we will exit the program."},
        {"another seasonality", quarterly, selectionsText(kLevel),
         "The seasonality for this dataset does not agree with the seasonality used for the saved options. Therefore, no "
         "series may be added."},
        {"retained values", withRetained, selectionsText(kLevel),
         "The dataset contains Retained Data. Therefore, no series may be added."},
        {"a selections file that is no XML", fileOf(1), "<BP_Variables><FirstObjective>0</Second",
         "You have error ..."},
        {"a selections file without its comment", fileOf(1), selectionsText(kLevel, {}, false),
         "The selections file ..."},
        {"a holiday count that is no number", fileOf(1), [] {
             // The generated text is edited in place. It holds a count of 0 because kLevel comes
             // with no holidays, so the search for the tag finds it.
             std::string t = selectionsText(kLevel);
             const std::string tag = "<NumberofHolidaysSelected>0<";
             t.replace(t.find(tag), tag.size(), "<NumberofHolidaysSelected>two<");
             return t;
         }(),
         "The number of holidays selected, \"two\", is not a number. The file was not adjusted."},
        {"a holiday date that is no date", fileOf(1, 20), [] {
             // with fills in the monthly values, which are then overwritten for daily data from
             // year 1. The date is read month first, so 31 cannot be a month.
             auto f = with({{Dateof1stHolidayObservation, "31/12/2003"}});
             f[BPSeaonality] = "7";
             f[MajorPeriod] = "1";
             return selectionsText(f, {"M_CHRISTMAS"});
         }(),
         "The date of the first observation, \"31/12/2003\", is not a date. The file was not adjusted."},
        {"a manual value that is no number", fileOf(1, 3),
         selectionsText(with({{UserDefMethod, "Manual"}, {UserDefName, "P"}, {UserDefType, "0"}})),
         "The value in row 2 of the G_P series is not a number. The file was not adjusted."},
    };
}

TEST_F(GeneratorTest, RefusedRunsLeaveTheFileAsItWas) {
    // The loop variable is a non-const reference because one case has its file changed below; the
    // vector returned lives until the loop ends.
    for (RefusalCase& c : refusalCases()) {
        SCOPED_TRACE(c.what);
        // The file must agree with the daily selections of this case, or the run would be refused
        // for its seasonality before the date is looked at. The case is found by its text, so a
        // change to that text must be made here too.
        if (std::string(c.what) == "a holiday date that is no date") {
            c.file.seasonality = 7;
            c.file.beginYear = 1;
        }
        // Every case gets the same manual entry with "x" in row 2, but only the last one chooses
        // the Manual method and is refused for it.
        const ManualEntry manual{{"1", "x", "3"}, {}};
        const auto result = generate(c.file, c.selections, manual);
        EXPECT_FALSE(result.written);
        EXPECT_FALSE(result.success);
        // The text is built again from the same data and compared whole, which covers the line
        // ends as well as the values.
        EXPECT_EQ(readFile(asc()), ascText(c.file));
        const auto lines = messageLines();
        // This check is fatal, as the lines are indexed just below.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], asc());
        // For an expected text ending in "..." the three dots are dropped and only that many
        // characters are compared, so the rest of the reason may vary. "You have error ..." is
        // compared over its first 15 characters.
        if (c.line.ends_with("...")) EXPECT_EQ(lines[1].substr(0, c.line.size() - 3), c.line.substr(0, c.line.size() - 3)) << lines[1];
        else EXPECT_EQ(lines[1], c.line);
    }
}

// A manual value must be a finite number: a problem set holds no other.
TEST_F(GeneratorTest, ManualValuesThatAreNoFiniteNumberAreRefused) {
    // Three observations go with the three manual rows, so the value in row 2 is the one thing
    // wrong.
    const AscFile file = fileOf(1, 3);
    const std::string selections = selectionsText(with({{UserDefMethod, "Manual"}, {UserDefName, "P"}, {UserDefType, "0"}}));
    // Words such as "nan" and "inf" are accepted by common number parsers, and 1e309 is beyond the
    // range of a double, so a check that the text parses is not enough.
    for (const char* value : {"nan", "inf", "-inf", "NaN", "1e309", "x"}) {
        SCOPED_TRACE(value);
        const auto result = generate(file, selections, ManualEntry{{"1", value, "3"}, {}});
        EXPECT_FALSE(result.written);
        EXPECT_EQ(readFile(asc()), ascText(file));
        const auto lines = messageLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], "The value in row 2 of the G_P series is not a number. The file was not adjusted.");
    }
}

// A problem-set file that is a named pipe is refused without waiting for a
// writer that never comes.
TEST_F(GeneratorTest, AProblemSetThatIsANamedPipeIsRefusedWithoutWaiting) {
    // Only the selections are written here, since the problem set's path is the one that is to be
    // the pipe.
    writeFile(his(), selectionsText(kLevel));
    vxgen::GenerateResult result;
    // The result is captured by reference so that it can be checked after the helper has reported
    // whether the call came back.
    EXPECT_TRUE(returnsWithoutAWriter(asc(), [&] {
        result = vxgen::generateSeries(QString::fromStdString(asc()), QString::fromStdString(his()), {});
    }));
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.success);
}

// So is a selections file that is a named pipe, with its reason.
TEST_F(GeneratorTest, ASelectionsFileThatIsANamedPipeIsRefusedWithoutWaiting) {
    writeFile(asc(), ascText(fileOf(1)));
    vxgen::GenerateResult result;
    EXPECT_TRUE(returnsWithoutAWriter(his(), [&] {
        result = vxgen::generateSeries(QString::fromStdString(asc()), QString::fromStdString(his()), {});
    }));
    EXPECT_FALSE(result.written);
    // The problem set is an ordinary file in this test and must still hold its original text after
    // the refusal.
    EXPECT_EQ(readFile(asc()), ascText(fileOf(1)));
    // at throws when there is no second line, so a missing reason ends the test with an error and
    // not with an invalid read.
    EXPECT_EQ(messageLines().at(1), "You have error The selections file cannot be read: it is not a regular file. The file was not adjusted.");
}

// The same level is refused for quarterly data when the selections say 12. With the field empty
// the seasonality is not compared, and the periods are counted in quarters: 2 to 4 of 2003 are
// indices 1 to 3.
TEST_F(GeneratorTest, SelectionsWithoutASeasonalityFitAnyFile) {
    AscFile quarterly = fileOf(1);
    quarterly.seasonality = 4;
    auto fields = kLevel;
    fields[BPSeaonality] = "";
    const auto result = generate(quarterly, selectionsText(fields));
    EXPECT_TRUE(result.written);
    EXPECT_EQ(onesAt(seriesNamed(readBack(), "IIL00002SALES").history), (std::vector<int>{1, 2, 3}));
}

// Only the fixed first 15 characters are compared; what follows them is left open.
TEST_F(GeneratorTest, AMissingSelectionsFileIsRefused) {
    writeFile(asc(), ascText(fileOf(1)));
    const auto result = generateSeries(QString::fromStdString(asc()), QString::fromStdString(folder.file("none.his")));
    EXPECT_FALSE(result.written);
    EXPECT_EQ(readFile(asc()), ascText(fileOf(1)));
    EXPECT_EQ(messageLines().at(1).substr(0, 15), "You have error ");
}

TEST_F(GeneratorTest, AFileThatCannotBeReplacedIsLeftAsItWas) {
    // Root is not held back by permission bits, so the write would succeed and the test would have
    // nothing to show.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any folder";
    // The folder may not be written: the temporary file cannot be made.
    writeFile(asc(), ascText(fileOf(1)));
    writeFile(his(), selectionsText(kLevel));
    // The result is sent to a separate output path. The message file is still looked for beside
    // the input problem set, which messageLines derives from asc.
    const QString output = QString::fromStdString(folder.file("locked/SALES.ASC"));
    QDir().mkpath(QFileInfo(output).path());
    writeFile(output.toStdString(), "old");
    // Reading and entering the folder stay allowed, so the old file can still be reached while no
    // new file can be created next to it. The files have to be in place before this line.
    QFile::setPermissions(QFileInfo(output).path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto result = generateSeries(QString::fromStdString(asc()), QString::fromStdString(his()), {}, output);
    // Write permission is given back before the checks, so the folder can be removed again
    // whatever they find.
    QFile::setPermissions(QFileInfo(output).path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(readFile(output.toStdString()), "old");
    EXPECT_EQ(messageLines().at(1).substr(0, 30), "The file could not be written:");
}

// The reason must be the same as for a locked folder. The folder at the output path must still be
// there and the input must be unchanged.
TEST_F(GeneratorTest, AnOutputPathThatIsAFolderIsRefused) {
    writeFile(asc(), ascText(fileOf(1)));
    writeFile(his(), selectionsText(kLevel));
    QDir().mkpath(QString::fromStdString(folder.file("out.ASC")));
    const auto result = generateSeries(QString::fromStdString(asc()), QString::fromStdString(his()), {},
                                       QString::fromStdString(folder.file("out.ASC")));
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder.file("out.ASC"))).isDir());
    EXPECT_EQ(readFile(asc()), ascText(fileOf(1)));
    EXPECT_EQ(messageLines().at(1).substr(0, 30), "The file could not be written:");
}

// The message path drops the last extension and puts the file name in capitals, while the folder
// keeps its case and its dots: a.b.asc gives A.B. A name without an extension gets .MSG, as
// /data/SALES would otherwise be both the problem set and its message file.
TEST_F(GeneratorTest, TheMessageFileSitsBesideTheProblemSet) {
    const struct {
        const char* path;
        const char* message;
    } cases[] = {{"/data/Sales.asc", "/data/SALES"}, {"/Data/dir.x/sales.ASC", "/Data/dir.x/SALES"},
                 {"/data/SALES", "/data/SALES.MSG"}, {"/data/a.b.asc", "/data/A.B"}};
    for (const auto& c : cases) EXPECT_EQ(messageFilePath(c.path), c.message) << c.path;
}

TEST_F(GeneratorTest, AnEarlierMessageFileIsReplaced) {
    // The old file has more lines than the new one, so text left over from it would show in the
    // comparison, whether the generator appended or wrote over only the beginning.
    writeFile(vxgen::messageFilePath(QString::fromStdString(asc())).toStdString(), "old lines\r\nmore\r\n");
    const auto result = generate(fileOf(1), selectionsText(kLevel));
    EXPECT_TRUE(result.written);
    EXPECT_EQ(messageLines(), std::vector<std::string>{asc()});
}

}  // namespace
}  // namespace vxtest

// Files the generator rewrote are ordinary problem sets: the engine driver
// reads them and forecasts them with their new input series.
#include <QFile>
#include <cstdio>
#include <sys/wait.h>

#include "tests/batch/generator_fixture.h"

namespace vxtest {
namespace {

using namespace vxgen;

// The exit code stays -1 when the pipe cannot be opened or the driver is ended by a signal, so a
// check for 0 fails in both cases.
struct DriverRun {
    int exitCode = -1;
    std::string text;
};

DriverRun vxrun(const std::string& file, const std::string& folder) {
    DriverRun out;
    // The shell folds standard error into standard output, so a failed check can print the
    // driver's complaints along with its normal text.
    FILE* pipe = popen((std::string(VX_APP_DIR) + "/vxrun " + file + " --folder " + folder + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out.text += buffer;
    // pclose waits for the driver to end, so it comes after the loop has read to end of file; the
    // status is a wait status and must be unpacked before it is an exit code.
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST_F(GeneratorTest, TheEngineForecastsTheRewrittenExample) {
    // The file starts in January 1949, so January 1955 is period 6 * 12 + 1 = 73 and June 1953 is
    // 4 * 12 + 6 = 54, the numbers in the names expected below.
    const std::map<SelectionField, std::string> fields = {
        {BPSeaonality, "12"}, {MajorPeriod, "1949"}, {MinorPeriod, "1"},
        {LevelStartYear, "1955"}, {LevelStartPeriod, "1"}, {LevelEndYear, "1961"}, {LevelEndPeriod, "12"},
        {PulseStartYear, "1953"}, {PulseStartPeriod, "6"},
        {UserDefMethod, "Business Days"}, {UserDefName, "BUSDAYS"}, {UserDefType, "1"}, {DateOfFirstObservation, "00/00/01"},
        {Dateof1stHolidayObservation, "00/00/01"}};
    writeFile(asc(), readFile(VX_EXAMPLES "/AIRLINE.ASC"));
    writeFile(his(), selectionsText(fields, {"M_CHRISTMAS", "M_JULY4TH"}));
    const auto result = generateSeries(QString::fromStdString(asc()), QString::fromStdString(his()));
    ASSERT_TRUE(result.written);
    const auto set = readBack();
    // The holidays stand in the reverse of the order they were chosen in.
    EXPECT_EQ(set.names, (QStringList{"IIL00073AIRLINE", "IIP00054AIRLINE", "G_BUSDAYS", "M_JULY4TH", "M_CHRISTMAS", "AIRLINE"}));
    EXPECT_EQ(set.dataProp(problemset::DP_FUTURE), 18);
    EXPECT_EQ(seriesNamed(set, "AIRLINE").history.back(), 432);

    const DriverRun run = vxrun(asc(), folder.file("run"));
    EXPECT_EQ(run.exitCode, 0) << run.text;
    EXPECT_NE(run.text.find("status 0"), std::string::npos) << run.text;
}

}  // namespace
}  // namespace vxtest

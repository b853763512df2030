// The scenario file and the arrays of a what-if run, from small grids and
// light-model lines written by hand.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/platform/qt_app.h"
#include "tests/support/run_folder.h"
#include "tests/support/small_disk.h"
#include "workbench/whatif/scenario_file.h"

namespace {

TEST(ScenarioFile, ValueLinesAreGeneralNumbersWithTheirBlanks) {
    const struct {
        double value;
        const char* line;
    } cases[] = {{10.5, " 10.5 "}, {-3, "-3 "}, {0, " 0 "}, {1.0 / 3, " 0.333333333333333 "}, {1e20, " 1e+20 "}};
    for (const auto& c : cases) EXPECT_EQ(scenarioValueLine(c.value).toStdString(), c.line) << c.value;
}

TEST(ScenarioFile, EachColumnStopsAtItsFirstEmptyCellAndTextReadsAsItsLeadingNumber) {
    vxtest::qtApp();
    SpreadGrid grid;
    grid.setMaxCols(3);
    grid.setMaxRows(3);
    const char* cells[3][4] = {{"PRICE", "10.5", "11", "12"},  // header, rows 1 to 3
                               {"EMPTY", "", "5", "6"},        // nothing before the first empty cell
                               {"PROMO", " 1abc", "", "9"}};   // a leading number; the value after the gap is dropped
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r) grid.setCellText(c + 1, r, QLatin1String(cells[c][r]));
    const ScenarioValues read = readScenarioGrid(grid);
    EXPECT_EQ(read.lines, (QStringList{"PRICE", " 10.5 ", " 11 ", " 12 ", "EMPTY", "PROMO", " 1 "}));
    EXPECT_EQ(read.values, (std::vector<double>{10.5, 11, 12, 1}));
}

TEST(ScenarioFile, WrittenWithCrLfAndReadBackItemByItem) {
    vxtest::RunFolder run;
    const QString path = QString::fromStdString(run.path()) + "/WhatIf1.WI";
    writeScenarioFile(path, {"A,B", " 1 ", " 2 "});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("A,B\r\n 1 \r\n 2 \r\n"));
    EXPECT_EQ(readScenarioItems(path), (QStringList{"A", "B", "1", "2"})) << "a comma splits a name";
    try {
        readScenarioItems(QString::fromStdString(run.path()) + "/WhatIf2.WI");
        ADD_FAILURE() << "a missing scenario file";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.number(), forms::ERR_FILE_NOT_FOUND);
    }
}

// On a full disk the write fails with the file-access error and leaves no
// scenario file, cut or empty, that would be read back as stored.
TEST(ScenarioFile, AScenarioThatDoesNotFitIsRefusedAndNotLeftCut) {
    vxtest::SmallDisk disk(8192);
    if (!disk.available()) GTEST_SKIP() << "no private mount";
    disk.fill();
    const QString path = QString::fromStdString(disk.path()) + "/WhatIf1.WI";
    try {
        writeScenarioFile(path, QStringList(200, QStringLiteral(" 123456.789 ")));
        ADD_FAILURE() << "the write on a full disk succeeded";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.number(), forms::ERR_PATH_FILE_ACCESS);
    }
    EXPECT_FALSE(QFile::exists(path));
}

// Light-model line 1 with N (columns 17-20) and K (37-40), and one line per
// series: its name in 1-22 and L in 25-28.
QString header(int n, int k) { return QString(16, ' ') + QString::number(n).rightJustified(4) + QString(16, ' ') + QString::number(k).rightJustified(4); }
QString seriesLine(const QString& name, int l) { return name.leftJustified(24) + QString::number(l).rightJustified(4); }

TEST(ScenarioFile, HistorySlicesAreTheLastObservationsOfEachMatchingSeries) {
    // Two series of N = 4 observations and F = 2 forecast periods each.
    const std::vector<double> history{1, 2, 3, 4, 91, 92, 11, 12, 13, 14, 93, 94};
    const std::vector<QString> names{"price", "SALES"};
    const struct {
        const char* what;
        QStringList lines;
        std::vector<double> slices;
    } cases[] = {
        {"both series", {header(4, 1), seriesLine("PRICE", 2), seriesLine("SALES", 3)}, {3, 4, 12, 13, 14}},
        {"a name without a series gives nothing", {header(4, 2), seriesLine("OTHER", 2), seriesLine("PRICE", 1), seriesLine("SALES", 1)}, {4, 14}},
        {"none asked for", {header(4, 1), seriesLine("PRICE", 0), seriesLine("SALES", 0)}, {}},
        {"lines past K + 2 are not read", {header(4, 0), seriesLine("PRICE", 1), seriesLine("SALES", 1)}, {4}},
        {"no light model", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(packHistory(c.lines, HistorySource{names, history, 2}), c.slices) << c.what;
}

}  // namespace

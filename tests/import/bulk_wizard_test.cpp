// The bulk import wizard driven as a person would, from File/Import of the
// main window: a text file and both workbook forms become problem-set
// files that the reader reads back and the engine runs on; bad sources are
// told and leave no file.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <sys/wait.h>

#include <cstdlib>

#include "common/foundation/clSeriesProperties.h"
#include "common/import/bulk_import_files.h"
#include "common/import/frmWizardBP.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/import/import_test.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"

namespace {

using Import = vxtest::WorkbenchTest;

// How the person goes through the pages.
struct Walk {
    bool columns = false;       // series down the columns
    bool names = true;          // the first line holds the names
    QString sheet;              // the sheet to choose, when not the first
    QString output;             // the output series
    QString folder;             // the folder of the per-series files
    QString screens;            // save each page under this prefix (docs)
};

// Ticks the names box unless the wizard found the names line and ticked it.
void tickNames(frmWizardBP& w) {
    if (!w.cbSeriesNames->isChecked()) w.cbSeriesNames->click();
}

// Goes from step 0 to the summary; false when a page refused to go on.
bool walkToSummary(frmWizardBP& w, const Walk& walk) {
    if (!walk.sheet.isEmpty()) {
        w.cbWSName->setCurrentIndex(w.cbWSName->findText(walk.sheet));
        w.cbWSName_Click();
    }
    if (walk.columns) w.optTabular[1]->click();
    if (!walk.screens.isEmpty()) vxtest::grab(w, (walk.screens + "-0").toLatin1());
    w.cmdNav[3]->click();
    if (w.cbSeriesNames->isChecked() != walk.names) w.cbSeriesNames->click();
    if (!walk.screens.isEmpty()) vxtest::grab(w, (walk.screens + "-1").toLatin1());
    w.cmdNav[3]->click();
    if (!walk.screens.isEmpty()) vxtest::grab(w, (walk.screens + "-2").toLatin1());
    w.cmdNav[3]->click();
    if (w.currentStep() != 5) return false;
    w.cboOutputSeries->setCurrentIndex(w.cboOutputSeries->findText(walk.output));
    w.cboOutputSeries_Click();
    w.txtDirectory->setText(walk.folder);
    if (!walk.screens.isEmpty()) vxtest::grab(w, (walk.screens + "-5").toLatin1());
    w.cmdNav[3]->click();
    if (!walk.screens.isEmpty() && w.currentStep() == 6) vxtest::grab(w, (walk.screens + "-6").toLatin1());
    return w.currentStep() == 6;
}

int runEngine(const QString& problemSet, const QString& folder) {
    const QString command = QStringLiteral(VX_APP_DIR "/vxrun ") + problemSet + " --folder " + folder + " > /dev/null 2>&1";
    const int status = std::system(command.toLocal8Bit().constData());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Source {
    const char* what;
    QString file;   // in the application folder
    Walk walk;
    QStringList names;  // of the combined file: inputs, then the output
    std::vector<std::vector<double>> history;
    std::array<int, 4> properties;  // seasonality, year, period, forecasts
    QStringList singles = {};       // names of the per-series files, when not those of the combined file
};

class ImportSource : public Import, public ::testing::WithParamInterface<int> {};

std::vector<double> row(std::initializer_list<double> v) { return v; }

Source source(int which, const QString& folder) {
    const QStringList three{"PRICE", "ADVERT", "SALES"};
    const std::vector<std::vector<double>> fixture{vxtest::fixtureSeries(1), vxtest::fixtureSeries(2),
                                                   vxtest::fixtureSeries(0)};
    switch (which) {
        case 0:
            return {"Csv", folder + "/three.csv", Walk{false, true, {}, "AIR", folder + "/single", "bulk-csv"},
                    {"PAX", "FARE", "AIR"},
                    {row({10, 11, 12, 11, 13, 14, 15, 16, 15, 17, 18, 19, 20, 21, 22, 21, 23, 24, 25, 26, 25, 27, 28, 29}),
                     row({5, 5.5, 6, 6, 6.5, 7, 7, 7.5, 8, 8, 8.5, 9, 9, 9.5, 10, 10, 10.5, 11, 11, 11.5, 12, 12, 12.5, 13}),
                     row({112, 118, 132, 129, 121, 135, 148, 148, 136, 119, 104, 118, 115, 126, 141, 135, 125, 149, 170,
                          170, 158, 133, 114, 140})},
                    {12, 1980, 1, 33}};
        case 3: {
            // As R's write.csv writes a data frame: quoted names, row numbers, then the dates.
            Source r = source(0, folder);
            r.what = "RWriteCsv";
            r.file = folder + "/rdates.csv";
            r.walk.columns = false;  // the wizard sees the series run down the columns
            r.walk.screens = "bulk-rcsv";
            r.properties = {12, 1969, 1, 33};
            return r;
        }
        case 4: {
            // Daily dates from Friday 1 January 2010: no years, the weekday is the period, and
            // the output series carries the first date in its name.
            Source r = source(3, folder);
            r.what = "RWriteCsvDaily";
            r.file = folder + "/rdays.csv";
            r.walk.screens = "bulk-rcsv-daily";
            r.singles = r.names;
            r.names.last() = "__010110AIR";
            r.properties = {7, 1, 5, 33};
            return r;
        }
        case 1:
            return {"Xlsx", folder + "/three.xlsx", Walk{true, true, "Data", "SALES", folder + "/single", "bulk-xlsx"},
                    three, fixture, {4, 2001, 1, 8}};
        default:
            return {"Xls", folder + "/THREE.xls", Walk{true, true, "Data", "SALES", folder + "/single", {}},
                    three, fixture, {4, 2001, 1, 8}};
    }
}

void writeSource(const Source& s) {
    if (s.file.endsWith("rdates.csv") || s.file.endsWith("rdays.csv")) {
        const bool days = s.file.endsWith("rdays.csv");
        const QDate first = days ? QDate(2010, 1, 1) : QDate(1969, 1, 1);
        const QStringList columns{"AIR", "PAX", "FARE"};
        QString text = "\"\",\"date\"";
        for (const QString& name : columns) text += ",\"" + name + "\"";
        text += "\n";
        for (std::size_t i = 0; i < s.history[0].size(); ++i) {
            const QDate date = days ? first.addDays(static_cast<int>(i)) : first.addMonths(static_cast<int>(i));
            text += QStringLiteral("\"%1\",%2").arg(i + 1).arg(date.toString(Qt::ISODate));
            const QStringList& order = s.singles.isEmpty() ? s.names : s.singles;
            for (const QString& name : columns) text += "," + QString::number(s.history[order.indexOf(name)][i]);
            text += "\n";
        }
        vxtest::writeFile(s.file.toStdString(), text.toStdString());
    } else if (s.file.endsWith(".csv")) {
        // Series along the rows, the output series first in the file.
        QString text;
        const QStringList rowsInFile{"AIR", "PAX", "FARE"};
        for (const QString& name : rowsInFile) {
            const auto& values = s.history[s.names.indexOf(name)];
            text += name;
            for (double v : values) text += "," + QString::number(v);
            text += "\r\n";
        }
        vxtest::writeFile(s.file.toStdString(), text.toStdString());
    } else if (s.file.endsWith(".xlsx")) {
        vxtest::writeXlsx(s.file, {vxtest::fixturePropertiesSheet(), vxtest::fixtureDataSheet()});
    } else {
        QFile::copy(QString::fromStdString(vxtest::fixture("import/THREE.xls")), s.file);
    }
}

TEST_P(ImportSource, BecomesTheOpenSetAndFilesThatReadBackAndRun) {
    const Source s = source(GetParam(), appFolder());
    writeSource(s);
    QDir().mkpath(s.walk.folder);
    // One source is saved under a name typed without its extension: the file gets ".asc".
    const bool typedBare = GetParam() == 3;
    const QString combined = appPath(typedBare ? "COMBINED.asc" : "COMBINED.ASC");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(s.file);   // the wizard's open dialog
    replies.file(typedBare ? appPath("COMBINED") : combined); // the save dialog of Finish
    QString finished;
    replies.modal([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmWizardBP&>(dialog);
        ASSERT_TRUE(walkToSummary(wizard, s.walk));
        EXPECT_FALSE(wizard.wbSummary->toPlainText().contains("&nbsp")) << "the summary shows no markup";
        EXPECT_TRUE(wizard.wbSummary->toPlainText().contains("Series Properties"));
        EXPECT_TRUE(wizard.cmdNav[4]->isEnabled());
        wizard.cmdNav[4]->click();
        finished = wizard.lblOperation->text();
        EXPECT_TRUE(wizard.cmdOK->isVisibleTo(&wizard));
        if (!s.walk.screens.isEmpty()) vxtest::grab(wizard, (s.walk.screens + "-finished").toLatin1());
        wizard.cmdOK->click();
    });
    w.mnu_file_import_Click();
    for (const auto& box : replies.shown(forms::DialogKind::Message)) ADD_FAILURE() << box.text.toStdString();
    EXPECT_EQ(finished, "Finished importing 3 series.");

    problemset::ProblemSet set;
    ASSERT_EQ(vxtest::readSet(combined, set), "");
    EXPECT_EQ(set.names, s.names);
    EXPECT_EQ(set.history, s.history);
    EXPECT_EQ(set.dataProp(problemset::DP_SEASONALITY), s.properties[0]);
    EXPECT_EQ(set.dataProp(problemset::DP_BEGIN_YEAR), s.properties[1]);
    EXPECT_EQ(set.dataProp(problemset::DP_BEGIN_PERIOD), s.properties[2]);
    EXPECT_EQ(set.dataProp(problemset::DP_FORECASTS), s.properties[3]);
    EXPECT_EQ(set.dataProp(problemset::DP_OBSERVATIONS), static_cast<int>(s.history[0].size()));
    for (int i = 0; i < 3; ++i) {
        // The per-series files carry the source's names.
        problemset::ProblemSet single;
        const QString& name = s.singles.isEmpty() ? s.names[i] : s.singles[i];
        ASSERT_EQ(vxtest::readSet(s.walk.folder + "/" + name + ".asc", single), "") << name.toStdString();
        EXPECT_EQ(single.history.at(0), s.history[i]);
    }
    // The combined set is the one the main window now shows.
    ASSERT_TRUE(w.bDataLoaded);
    EXPECT_EQ(w.fpSpread1->cellText(1, 0).trimmed(), s.names.last());
    EXPECT_EQ(w.fpSpread1->cellValue(1, 1), s.history.back().front());
    EXPECT_EQ(runEngine(combined, appPath("run")), 0);
    w.close();
}

INSTANTIATE_TEST_SUITE_P(Sources, ImportSource, ::testing::Values(0, 1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(source(info.param, {}).what);
                         });

// ---------------------------------------------------------------------------
// Bad sources: each is told, no file is written and the open set stays.

struct BadSource {
    const char* what;
    std::function<void(const QString& path)> write;  // the source file
    QString extension;
    Walk walk;
    QString message;  // the box the person sees
};

QString csvRows(int series, int observations) {
    QString text;
    for (int s = 0; s < series; ++s) {
        text += QStringLiteral("S%1").arg(s);
        for (int i = 0; i < observations; ++i) text += "," + QString::number(i % 97);
        text += "\r\n";
    }
    return text;
}

class ImportBadSource : public Import, public ::testing::WithParamInterface<BadSource> {};

TEST_P(ImportBadSource, IsToldAndWritesNoFile) {
    const BadSource& c = GetParam();
    const QString path = appPath("source." + c.extension);
    c.write(path);
    Walk walk = c.walk;
    walk.folder = appPath("single");
    QDir().mkpath(walk.folder);
    forms::ScriptedReplies replies;
    replies.file(path);
    replies.file(appPath("COMBINED.ASC"));
    replies.modal([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmWizardBP&>(dialog);
        if (walkToSummary(wizard, walk)) wizard.cmdNav[4]->click();
    });
    frmtamberly w;
    w.Form_Load();
    w.mnu_file_import_Click();
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().text, c.message);
    EXPECT_FALSE(exists("COMBINED.ASC"));
    EXPECT_TRUE(QDir(walk.folder).isEmpty());
    EXPECT_FALSE(w.bDataLoaded);
    w.close();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportBadSource,
    ::testing::Values(
        BadSource{"RaggedRows",
                  [](const QString& p) { vxtest::writeFile(p.toStdString(), "A,1,2,3,4\r\nB,5,6\r\nC,7,8,9,10\r\n"); },
                  "csv", Walk{false, true, {}, "A", {}, {}},
                  "The series B has 2 values, fewer than the 4 observations: the rows of the file are not all of "
                  "one length."},
        BadSource{"TextCells",
                  [](const QString& p) {
                      vxtest::writeXlsx(p, {{"Data", {{"A", "B"}, {"1", "2"}, {"3", "two"}, {"5", "6"}}}});
                  },
                  "xlsx", Walk{true, true, {}, "A", {}, {}},
                  "The value \"two\" of the series B, observation 2, is not a number."},
        BadSource{"EmptySheet", [](const QString& p) { vxtest::writeXlsx(p, {{"Empty", {}}}); }, "xlsx",
                  Walk{true, true, {}, "A", {}, {}},
                  "The selected sheet appears to be blank.\r\nPlease Select a sheet with data to continue.\r\n"},
        BadSource{"TenThousandAndOneRows",
                  [](const QString& p) { vxtest::writeFile(p.toStdString(), csvRows(2, 10001).toStdString()); },
                  "csv", Walk{false, true, {}, "S0", {}, {}},
                  "The number of observations must be a whole number from 1 to 10000."},
        BadSource{"DuplicateNames",
                  [](const QString& p) { vxtest::writeFile(p.toStdString(), "A,1,2\r\nB,3,4\r\nA,5,6\r\n"); },
                  "csv", Walk{false, true, {}, "B", {}, {}},
                  "The series name A is given to more than one series. Each series needs a name of its own."},
        BadSource{"NotAWorkbook", [](const QString& p) { vxtest::writeFile(p.toStdString(), "A,1\r\n"); }, "xls",
                  Walk{},
                  "The selected file does not appear to have the correct formatting for an Excel XLS file."}),
    [](const ::testing::TestParamInfo<BadSource>& info) { return std::string(info.param.what); });

// A sheet name that would end a bracketed name in a query reads like any other.
TEST_F(Import, ASheetNameWithABracketImportsItsSheet) {
    const QString path = appPath("bracket.xlsx");
    vxtest::writeXlsxByHand(path, {"Q]1", {{"A", "B"}, {"1", "2"}, {"3", "4"}}});
    const Walk walk{true, true, {}, "A", appPath("single"), {}};
    QDir().mkpath(walk.folder);
    forms::ScriptedReplies replies;
    replies.file(path);
    replies.file(appPath("BRACKET.ASC"));
    replies.modal([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmWizardBP&>(dialog);
        ASSERT_TRUE(walkToSummary(wizard, walk));
        wizard.cmdNav[4]->click();
        wizard.cmdOK->click();
    });
    frmtamberly w;
    w.Form_Load();
    w.mnu_file_import_Click();
    problemset::ProblemSet set;
    ASSERT_EQ(vxtest::readSet(appPath("BRACKET.ASC"), set), "");
    EXPECT_EQ(set.names, (QStringList{"B", "A"}));
    EXPECT_EQ(set.history, (std::vector<std::vector<double>>{{2, 4}, {1, 3}}));
    w.close();
}

// A file that cannot be written stops the import: the files written before
// it are removed, the page never says "Finished" and the open set stays.
TEST_F(Import, AWriteFailureStopsReportsAndRemovesThePartialFiles) {
    const QString path = appPath("two.csv");
    vxtest::writeFile(path.toStdString(), "A,1,2,3\r\nB,4,5,6\r\n");
    const Walk walk{false, true, {}, "A", appPath("missing/folder"), {}};
    forms::ScriptedReplies replies;
    replies.file(path);
    replies.file(appPath("TWO.ASC"));
    QString status;
    replies.modal([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmWizardBP&>(dialog);
        ASSERT_TRUE(walkToSummary(wizard, walk));
        wizard.cmdNav[4]->click();
        status = wizard.lblOperation->text();
    });
    frmtamberly w;
    w.Form_Load();
    w.mnu_file_import_Click();
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error with Import File");
    EXPECT_TRUE(boxes[0].text.startsWith("The file " + appPath("missing/folder/A.asc") + " could not be written"))
        << boxes[0].text.toStdString();
    EXPECT_NE(status.left(8), "Finished");
    EXPECT_FALSE(exists("TWO.ASC"));
    EXPECT_FALSE(w.bDataLoaded);
    w.close();
}

// A changed set is offered for saving before the wizard can replace it.
TEST_F(Import, AChangedSetIsOfferedForSavingFirst) {
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    vxmain().objSeriesProperties().Dirty = true;
    replies.message(forms::vbCancel);
    w.mnu_file_import_Click();
    const auto boxes = replies.shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "File not saved");
    EXPECT_TRUE(vxmain().objSeriesProperties().Dirty);
    vxmain().objSeriesProperties().Dirty = false;
    w.close();
}

}  // namespace

namespace {

// The grid marks the orientation, and an XLSX workbook's sheets are tabs
// under it: picking a tab shows that sheet, marked, and names it in the list.
TEST_F(Import, TheGridMarksTheOrientationAndTheSheetTabsChooseTheSheet) {
    constexpr int kWhite = 0xFFFFFF, kGreen = 0x00FF00;
    const QString path = appPath("tabs.xlsx");
    vxtest::writeXlsx(path, {vxtest::fixturePropertiesSheet(),
                             {"First", {{"A", "1", "2"}, {"B", "3", "4"}, {"C", "5", "6"}}},
                             vxtest::fixtureDataSheet()});
    forms::ScriptedReplies replies;
    replies.file(path);
    frmWizardBP w(ImportHost{});
    ASSERT_TRUE(w.Form_Load());
    auto colour = [&](int col, int row) { return w.VelxSpread->cellFormat(col, row).backColor; };
    ASSERT_TRUE(w.sheetTabs->isVisibleTo(&w));
    EXPECT_FALSE(w.sheetTabs->isTabVisible(0));  // PROPERTIES
    EXPECT_EQ(w.sheetTabs->currentIndex(), 1);
    // Series in rows: column 2 white, row 2 green (green where they cross).
    EXPECT_EQ(colour(2, 1), kWhite);
    EXPECT_EQ(colour(2, 3), kWhite);
    EXPECT_EQ(colour(1, 2), kGreen);
    EXPECT_EQ(colour(2, 2), kGreen);
    EXPECT_EQ(colour(3, 3), -1);
    w.optTabular[1]->click();
    EXPECT_EQ(colour(2, 3), kGreen);
    EXPECT_EQ(colour(3, 2), kWhite);
    EXPECT_EQ(colour(2, 2), kGreen);

    w.sheetTabs_Change(2);
    EXPECT_EQ(w.cbWSName->currentText(), "Data");
    EXPECT_EQ(w.VelxSpread->cellText(1, 1), "SALES");
    EXPECT_EQ(colour(2, 10), kGreen);  // still series in columns
    EXPECT_EQ(colour(3, 2), kWhite);
    vxtest::grab(w, "bulk-xlsx-tabs");

    // A text file has no tabs and no marking until an orientation is chosen.
    const QString csv = appPath("rows.csv");
    vxtest::writeFile(csv.toStdString(), "A,1,2\r\nB,3,4\r\n");
    replies.file(csv);
    frmWizardBP text(ImportHost{});
    ASSERT_TRUE(text.Form_Load());
    EXPECT_FALSE(text.sheetTabs->isVisibleTo(&text));
    EXPECT_EQ(text.VelxSpread->cellFormat(2, 2).backColor, -1);
    text.optTabular[0]->click();
    EXPECT_EQ(text.VelxSpread->cellFormat(2, 1).backColor, kWhite);
}

// A first series without a name in its first cell: none is counted, and the
// names page says why instead of leaving Next dead later on.
TEST_F(Import, AnEmptyFirstNameIsToldOnTheNamesPage) {
    const QString path = appPath("noname.csv");
    vxtest::writeFile(path.toStdString(), ",1,2\r\nB,3,4\r\n");
    forms::ScriptedReplies replies;
    replies.file(path);
    frmWizardBP w(ImportHost{});
    ASSERT_TRUE(w.Form_Load());
    w.cmdNav[3]->click();
    tickNames(w);
    replies.message(forms::vbOK);
    w.cmdNav[3]->click();
    EXPECT_EQ(w.currentStep(), 2);
    EXPECT_FALSE(w.cmdNav[3]->isEnabled());
    const auto boxes = replies.shown(forms::DialogKind::Message);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "No series was found: the series are counted up to the first empty cell of the first "
                                 "column, and its first cell is empty.\r\nPlease fill that cell in the file, or choose "
                                 "the other orientation.");
}

// One line of five million values: the wizard reads what an import can use,
// shows a part of it and says both.
TEST_F(Import, AHugeLineIsReadInPartAndPreviewedInPart) {
    const QString path = appPath("wide.csv");
    std::string line = "SALES";
    for (int i = 0; i < 5000000; ++i) line += ",1";
    vxtest::writeFile(path.toStdString(), line + "\r\nPRICE,2,3\r\n");
    forms::ScriptedReplies replies;
    replies.file(path);
    frmWizardBP w(ImportHost{});
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.VelxSpread->MaxCols(), bulkimport::kPreviewColumns);
    EXPECT_EQ(w.VelxSpread->MaxRows(), 2);
    EXPECT_EQ(w.VelxSpread->cellText(1, 2), "PRICE");
    const QLabel* note = w.findChild<QLabel*>("lblPreview");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(&w));
    EXPECT_EQ(note->text(), "The file holds more than an import can use: only its first 10002 lines, the first 10002 "
                            "values of each line and 1510302 values in all were read. The grid shows the first 500 "
                            "rows and 100 columns; the import takes every value read.");
    // The names page hides the grid and its note.
    w.cmdNav[3]->click();
    tickNames(w);
    w.cmdNav[3]->click();
    EXPECT_FALSE(note->isVisibleTo(&w));
}

// The README's layout, a column per series under its name: the names line
// is found and ticked, so Next alone gives the names and every row as an
// observation. A first line of numbers is data and stays unticked.
TEST_F(Import, AFirstLineOfNamesIsTickedAsTheNames) {
    const struct Case {
        const char* what;
        std::string first;
        bool ticked;
        QStringList names;
        int observations;
    } cases[] = {{"names", "SALES,PRICE", true, {"SALES", "PRICE"}, 192},
                 {"numbers", "7,8", false, {"S-1", "S-2"}, 193},
                 {"mostly numbers", "7,PRICE,9", false, {"S-1", "S-2", "S-3"}, 193}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = appPath("headed.csv");
        std::string text = c.first + "\r\n";
        const int columns = static_cast<int>(c.names.size());
        for (int r = 1; r <= 192; ++r) {
            for (int k = 0; k < columns; ++k) text += (k ? "," : "") + std::to_string(100 + r + k);
            text += "\r\n";
        }
        vxtest::writeFile(path.toStdString(), text);
        forms::ScriptedReplies replies;
        replies.file(path);
        frmWizardBP w(ImportHost{});
        ASSERT_TRUE(w.Form_Load());
        w.show();
        w.optTabular[1]->click();
        w.cmdNav[3]->click();
        ASSERT_EQ(w.currentStep(), 1);
        EXPECT_EQ(w.cbSeriesNames->text(), "First row contains Series Names.");
        EXPECT_EQ(w.cbSeriesNames->isChecked(), c.ticked);
        EXPECT_TRUE(w.cmdNav[3]->isEnabled());
        if (c.ticked) vxtest::grab(w, "bulk-csv-names-found");
        w.cmdNav[3]->click();
        ASSERT_EQ(w.currentStep(), 2);
        QStringList names;
        for (int d = 0; d < w.VelxSNSpread->columnCount(); ++d) names << w.VelxSNSpread->item(0, d)->text();
        EXPECT_EQ(names, c.names);
        w.cmdNav[3]->click();
        ASSERT_EQ(w.currentStep(), 5);
        EXPECT_EQ(w.txtObservations->text().toInt(), c.observations);
        w.close();
    }
}

// The save name is proposed from the output series: entering the field
// selects it, so the name typed replaces the proposal.
TEST_F(Import, TheProposedOutputNameIsReplacedByWhatIsTyped) {
    const Source s = source(0, appPath(""));
    writeSource(s);
    forms::ScriptedReplies replies;
    replies.file(s.file);
    frmWizardBP w(ImportHost{});
    ASSERT_TRUE(w.Form_Load());
    w.show();
    w.cmdNav[3]->click();
    tickNames(w);
    w.cmdNav[3]->click();
    w.cmdNav[3]->click();
    ASSERT_EQ(w.currentStep(), 5);
    w.cboOutputSeries->setCurrentIndex(w.cboOutputSeries->findText(s.walk.output));
    w.cboOutputSeries_Click();
    ASSERT_EQ(w.txtOutSeriesName->text(), "AIR");
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(w.txtOutSeriesName, &focus);
    QCoreApplication::processEvents();
    for (const char* key : {"P", "2"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(key));
        QCoreApplication::sendEvent(w.txtOutSeriesName, &press);
    }
    EXPECT_EQ(w.txtOutSeriesName->text(), "P2");
}

}  // namespace

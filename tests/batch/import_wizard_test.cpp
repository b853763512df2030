// File > Import of the batch window: a delimited text file and a workbook
// become one problem-set file per series, and the files written into the
// open project's series folder join the project.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>

#include "batch/main/frmMain.h"
#include "batch/project/cBatchFile.h"
#include "common/import/blank_columns.h"
#include "common/import/frmWizardBP.h"
#include "common/problemset/asc_reader.h"
#include "common/problemset/asc_records.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"

namespace {

using BatchImport = vxtest::BatchTest;

// Drives the import wizard through scripted replies, because the menu handler returns only after
// its modal dialogs have closed. A test queues the file to open and a function that works the
// wizard, then calls mnu_file_import_Click() and reads the written sets back. Source describes one
// input file with the pages and names expected of it, and walk() takes the wizard to its last
// page. The closing test calls the column cutting directly, without a window.
struct Source {
    const char* what;
    QString file;               // under the application folder
    bool columns;               // series down the columns
    // Includes the first page, 0, and the last, 6, as walk() records them.
    std::vector<int> pages;     // the pages Next goes through
    QStringList names;          // of the files written
    QString title0;             // the caption of the first page
};

// The parameter is the number handed to source(), not the Source itself.
class BatchImportSource : public BatchImport, public ::testing::WithParamInterface<int> {};

// 0 stands for the delimited text and any other number for the workbook. The name of each test
// instance comes from here too.
Source source(int which) {
    if (which == 0)
        // Delimited text has no header page: the names are made up.
        return {"Csv", "sets.CSV", false, {0, 2, 5, 6}, {"S-1", "S-2"}, "Select worksheet and orientation"};
    // The workbook goes through page 1, where the header names are switched on, so its files are
    // called after the headers.
    return {"Xls", "THREE.xls", true, {0, 1, 2, 5, 6}, {"SALES", "PRICE", "ADVERT"}, "Select worksheet and orientation"};
}

// Presses Next until page 6 is reached or Next is disabled, and returns each page seen, the
// starting one included. On the way it fills in what a page needs before it is left: series names
// on page 1, the target folder on page 5.
std::vector<int> walk(frmWizardBP& w, const Source& s, const QString& folder) {
    std::vector<int> pages{w.currentStep()};
    // Done on the first page, before any Next. When columns is false the wizard's own choice of
    // orientation stays as it is.
    if (s.columns) w.optTabular[1]->click();
    while (w.currentStep() != 6 && w.cmdNav[3]->isEnabled()) {
        // A click toggles the box, so this turns the names on only if the page is entered with the
        // box clear.
        if (w.currentStep() == 1) w.cbSeriesNames->click();
        if (w.currentStep() == 5) {
            w.txtDirectory->setText(folder);
            if (s.columns) vxtest::grab(w, "batch-import-properties");
        }
        w.cmdNav[3]->click();
        pages.push_back(w.currentStep());
    }
    return pages;
}

// The target folder is also the open project's input folder, which is what makes the new files
// join the project's list.
TEST_P(BatchImportSource, WritesASetPerSeriesAndAddsThemToTheProject) {
    const Source s = source(GetParam());
    if (GetParam() == 0)
        // Two series along the rows; the trailing separators are not columns.
        write(s.file, "1,2,3,4,5,,,,,,,,,,,,\r\n10,20,30,40,50,,,,,,,,,,,,\r\n");
    else
        QFile::copy(QString::fromStdString(vxtest::fixture("import/THREE.xls")), appPath(s.file));
    QDir().mkpath(appPath("in"));
    frmMain w(BatchCommandLine{});
    w.ctrlBatch = std::make_unique<cBatchFile>();
    w.ctrlBatch->setInDirectory(appPath("in"));
    // An entry already in the project shows that the import appends: OLD.asc keeps index 0 and the
    // new files start at 1.
    w.ctrlBatch->Add_File(QStringLiteral("OLD.asc"), 0, 0, QStringLiteral("00/00/00"));

    // The replies must be queued before the menu handler is called, as it opens the file dialog
    // and the wizard one after the other.
    forms::ScriptedReplies replies;
    replies.file(appPath(s.file));
    std::vector<int> pages;
    QString title, summary, finished;
    // Runs while the wizard is open. What it reads goes into the locals outside, because the
    // wizard is no longer there for the checks that follow.
    replies.modal([&](QDialog& dialog) {
        // A cast to a reference throws if some other dialog turns up, so the function never works
        // on the wrong window.
        auto& wizard = dynamic_cast<frmWizardBP&>(dialog);
        title = wizard.windowTitle();
        pages = walk(wizard, s, appPath("in"));
        summary = wizard.wbSummary->toPlainText();
        if (GetParam() == 1) vxtest::grab(wizard, "batch-import-summary");
        // Button 4 carries out the import; the count of finished series can be read only after it,
        // and OK then closes the wizard.
        wizard.cmdNav[4]->click();
        finished = wizard.lblOperation->text();
        EXPECT_TRUE(wizard.cmdOK->isVisibleTo(&wizard));
        if (GetParam() == 1) vxtest::grab(wizard, "batch-import-finished");
        wizard.cmdOK->click();
    });
    w.mnu_file_import_Click();
    // No message box is expected, so the text of any that appeared is reported as a failure.
    for (const auto& box : replies.shown(forms::DialogKind::Message)) ADD_FAILURE() << box.text.toStdString();

    EXPECT_EQ(title, s.title0 + " - Import Wizard");
    EXPECT_EQ(pages, s.pages);
    EXPECT_TRUE(summary.contains(QStringLiteral("Number of Series: %1").arg(s.names.size()))) << summary.toStdString();
    EXPECT_FALSE(summary.contains("Observations")) << "the batch summary leaves out the count and the folder";
    EXPECT_EQ(finished, QStringLiteral("Finished importing %1 series.").arg(s.names.size()));
    // Checked with an ASSERT because the loop below reads the list at 1 to the number of names.
    ASSERT_EQ(w.ctrlBatch->Size(), 1 + s.names.size());
    for (int i = 0; i < s.names.size(); ++i) {
        EXPECT_EQ(w.ctrlBatch->List(1 + i), s.names[i] + ".asc");
        problemset::AscRecords records = problemset::AscRecords::fromFile(appPath("in/" + s.names[i] + ".asc"));
        problemset::HeaderRead read;
        // The header has to be read first: readValues() continues on the same records and needs
        // the header's result.
        problemset::readHeader(records, read);
        ASSERT_FALSE(read.refused()) << s.names[i].toStdString();
        EXPECT_EQ(read.set.names, QStringList{s.names[i]});
        EXPECT_TRUE(problemset::readValues(records, read).empty()) << "every value line is a number";
    }
    EXPECT_TRUE(w.blnEdited);
}

// GoogleTest accepts only letters, digits and underscores in such names and wants them unique,
// which "Csv" and "Xls" meet.
INSTANTIATE_TEST_SUITE_P(Sources, BatchImportSource, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(source(info.param).what); });

// Page 1 is skipped in both directions for delimited text: Next leads from 0 to 2 and Back from 2
// to 0.
TEST_F(BatchImport, DelimitedTextValuesAndBackLeadToTheFirstPage) {
    write("two.csv", "1,2,3,,5\r\n4,5,6,7,8\r\n");
    frmMain w(BatchCommandLine{});
    forms::ScriptedReplies replies;
    replies.file(appPath("two.csv"));
    std::vector<double> first;
    replies.modal([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmWizardBP&>(dialog);
        wizard.cmdNav[3]->click();
        EXPECT_EQ(wizard.currentStep(), 2);
        wizard.cmdNav[2]->click();
        EXPECT_EQ(wizard.currentStep(), 0);
        wizard.cmdNav[3]->click();
        wizard.cmdNav[3]->click();
        // Inside the lambda an ASSERT ends just the lambda, not the test.
        ASSERT_EQ(wizard.currentStep(), 5);
        // The first series' cells up to its first empty one, the first cell a value.
        EXPECT_EQ(wizard.txtObservations->text(), "3");
        // The typed 5 must not outlive a trip to page 6 and back: the cells 1, 2, 3 before the gap
        // are counted anew.
        wizard.txtObservations->setText("5");
        wizard.cmdNav[3]->click();
        wizard.cmdNav[2]->click();
        EXPECT_EQ(wizard.txtObservations->text(), "3") << "coming back counts again";
        wizard.cmdNav[1]->click();
    });
    w.mnu_file_import_Click();
    EXPECT_FALSE(QFileInfo::exists(appPath("S-1.asc"))) << "Cancel writes nothing";
}

// A column of daily dates gives each file its seasonality 7 and the weekday
// of the first day; the files carry no first day (their names stay whole).
TEST_F(BatchImport, DailyDatesGiveTheCalendarOfEveryFile) {
    // Four consecutive days in the first column and two series beside them. The date column is no
    // series, so the made-up names still begin at S-1.
    write("days.csv", "2010-01-01,5,50\r\n2010-01-02,6,60\r\n2010-01-03,7,70\r\n2010-01-04,8,80\r\n");
    QDir().mkpath(appPath("in"));
    frmMain w(BatchCommandLine{});
    w.ctrlBatch = std::make_unique<cBatchFile>();
    w.ctrlBatch->setInDirectory(appPath("in"));
    forms::ScriptedReplies replies;
    replies.file(appPath("days.csv"));
    replies.modal([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmWizardBP&>(dialog);
        EXPECT_TRUE(wizard.optTabular[1]->isChecked()) << "the series run down the columns";
        // Only the columns flag of this Source is used by walk(). It is false because the dates
        // have already chosen the orientation.
        walk(wizard, Source{"Days", "days.csv", false, {}, {}, {}}, appPath("in"));
        wizard.cmdNav[4]->click();
        wizard.cmdOK->click();
    });
    w.mnu_file_import_Click();
    for (const auto& box : replies.shown(forms::DialogKind::Message)) ADD_FAILURE() << box.text.toStdString();
    for (const char* name : {"S-1", "S-2"}) {
        SCOPED_TRACE(name);
        problemset::AscRecords records = problemset::AscRecords::fromFile(appPath(QStringLiteral("in/%1.asc").arg(name)));
        problemset::HeaderRead read;
        problemset::readHeader(records, read);
        ASSERT_FALSE(read.refused());
        EXPECT_EQ(read.set.dataProp(problemset::DP_SEASONALITY), 7);
        // Daily data has no real year here: the year is 1 and the period is the weekday counted
        // from Monday, so Friday gives 5.
        EXPECT_EQ(read.set.dataProp(problemset::DP_BEGIN_YEAR), 1);
        EXPECT_EQ(read.set.dataProp(problemset::DP_BEGIN_PERIOD), 5) << "1 January 2010 is a Friday";
        EXPECT_EQ(read.set.dataProp(problemset::DP_OBSERVATIONS), 4);
        EXPECT_EQ(read.set.names, QStringList{name});
    }
}

// The README's layout with a leading date column: the dates give the
// calendar and turn the series down the columns, and the names row above
// them names the files, whose values start at the first one under it.
TEST_F(BatchImport, ANamesRowOverDatedColumnsNamesTheFiles) {
    // Dates one month apart mean seasonality 12, and the first, 2001-03-01, gives year 2001 and
    // period 3. The names row is not an observation, so three remain.
    write("dated.csv", "Month,SALES,PRICE\r\n2001-03-01,112,5.5\r\n2001-04-01,118,5.25\r\n2001-05-01,132,5\r\n");
    QDir().mkpath(appPath("in"));
    frmMain w(BatchCommandLine{});
    forms::ScriptedReplies replies;
    replies.file(appPath("dated.csv"));
    replies.modal([&](QDialog& dialog) {
        auto& wizard = dynamic_cast<frmWizardBP&>(dialog);
        walk(wizard, Source{"Dated", "dated.csv", false, {}, {}, {}}, appPath("in"));
        wizard.cmdNav[4]->click();
        wizard.cmdOK->click();
    });
    w.mnu_file_import_Click();
    for (const auto& box : replies.shown(forms::DialogKind::Message)) ADD_FAILURE() << box.text.toStdString();
    // A made-up name would mean that the names row had not been recognised.
    EXPECT_FALSE(exists("in/S-1.asc"));
    const struct {
        const char* name;
        double first, last;
    } files[] = {{"SALES", 112, 132}, {"PRICE", 5.5, 5}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        problemset::AscRecords records = problemset::AscRecords::fromFile(appPath(QStringLiteral("in/%1.asc").arg(f.name)));
        // Not called read, since a local of that name would hide the fixture's read(), which is
        // needed below.
        problemset::HeaderRead header;
        problemset::readHeader(records, header);
        ASSERT_FALSE(header.refused());
        EXPECT_EQ(header.set.names, QStringList{f.name});
        EXPECT_EQ(header.set.dataProp(problemset::DP_SEASONALITY), 12);
        EXPECT_EQ(header.set.dataProp(problemset::DP_BEGIN_YEAR), 2001);
        EXPECT_EQ(header.set.dataProp(problemset::DP_BEGIN_PERIOD), 3);
        EXPECT_EQ(header.set.dataProp(problemset::DP_OBSERVATIONS), 3);
        const QStringList lines = QString::fromLatin1(read(QStringLiteral("in/%1.asc").arg(f.name))).split("\r\n");
        // Guards the index 15 below. The first value is at index 13, after thirteen header lines,
        // and the third and last at 15.
        ASSERT_GE(lines.size(), 16);
        EXPECT_EQ(lines[13].toDouble(), f.first);
        EXPECT_EQ(lines[15].toDouble(), f.last);
    }
}

// Empty cells of the first line, counted over the whole line, cut the
// columns from the run of ten that ends at the tenth.
TEST(CutBlankColumns, TheTenthEmptyCellOfTheFirstRowEndsTheColumns) {
    struct Case {
        const char* what;
        std::vector<int> emptyColumns;  // from 1, of 40
        int kept;
    };
    // Adds every column from first to 40 to those in more, so from(21, {3}) is 3 and 21 to 40.
    auto from = [](int first, std::vector<int> more = {}) {
        for (int c = first; c <= 40; ++c) more.push_back(c);
        return more;
    };
    // In the first case the tenth empty cell is column 15, so 6 to 15 are the run of ten and 5
    // columns stay. In the second the tenth is column 29, as column 3 counts too; the run is 20 to
    // 29 and 19 stay, although column 20 is filled. Nine empty cells cut nothing.
    const Case cases[] = {
        {"filled 1 to 5", from(6), 5},
        {"empty at 3 and from 21", from(21, {3}), 19},
        {"nine empty cells", {2, 4, 6, 8, 10, 12, 14, 16, 18}, 40},
    };
    for (const Case& c : cases) {
        data::Sheet sheet;
        for (int r = 0; r < 2; ++r) {
            sheet.rows.emplace_back();
            for (int col = 1; col <= 40; ++col) {
                // Only the first row gets empty cells. The second is filled throughout and must
                // not keep a column from being cut.
                const bool empty = r == 0 && std::find(c.emptyColumns.begin(), c.emptyColumns.end(), col) !=
                                                 c.emptyColumns.end();
                // Two blanks rather than an empty text: a cell of spaces has to count as empty.
                sheet.rows.back().push_back(empty ? QStringLiteral("  ") : QString::number(col));
            }
        }
        bulkimport::cutBlankColumns(sheet, 10);
        EXPECT_EQ(sheet.columnCount(), c.kept) << c.what;
    }
}

}  // namespace

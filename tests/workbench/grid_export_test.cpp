// File > Export: the grid of the current tab written as a workbook and read
// back by the import's workbook reader, and the question before a file is
// replaced.
#include <QAction>
#include <QDir>

#include "platform/data/xlsx_reader.h"
#include "platform/data/xlsx_writer.h"
#include "tests/support/run_folder.h"
#include "tests/workbench/graph_checks.h"
#include <QComboBox>
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

using vxtest::WorkbenchTest;

// Drives File > Export through the real main window and checks the workbook on disk instead of the
// writer's inputs. The window tests queue the answers for the dialogs in a ScriptedReplies,
// trigger the menu action, then open the result with readBack and compare it cell by cell or by
// sheet name. An answer has to be queued before the action that shows its dialog, since the action
// runs through its dialogs in one call. The sheet name test skips the window and calls the writer
// directly.
class GridExport : public WorkbenchTest {};

// A failed read is reported here and then yields an empty sheet, so the caller's checks of name or
// row count fail too instead of reaching into an empty list. ASSERT_TRUE can't be used, as it
// needs a function returning void.
data::Sheet readBack(const QString& path) {
    data::Workbook book;
    QString error;
    EXPECT_TRUE(data::readXlsx(path, book, error)) << error.toStdString();
    return book.sheets.empty() ? data::Sheet{} : book.sheets.front();
}

// Every cell of the grid, headers and labels included, in the sheet: numbers by value, texts as written.
void expectSameCells(const SpreadGrid& grid, const data::Sheet& sheet) {
    // Both bounds are inclusive because row 0 and column 0 hold the headers and labels. The grid
    // takes column before row, the sheet row before column.
    for (int r = 0; r <= grid.MaxRows(); ++r)
        for (int c = 0; c <= grid.MaxCols(); ++c) {
            const QString want = grid.cellText(c, r).trimmed(), got = sheet.cell(r, c).trimmed();
            bool wantNumber = false, gotNumber = false;
            const double a = want.toDouble(&wantNumber), b = got.toDouble(&gotNumber);
            // Numbers are compared only when both sides parse, so "1.50" in the grid matches "1.5"
            // in the sheet. Two blank cells don't parse and pass as equal texts; a number against
            // a text fails.
            if (wantNumber && gotNumber)
                EXPECT_DOUBLE_EQ(a, b) << "row " << r << " col " << c;
            else
                EXPECT_EQ(got, want) << "row " << r << " col " << c;
        }
}

TEST_F(GridExport, EachDataGridGoesIntoAWorkbookValueForValue) {
    copyFixture("SALES.ASC");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(appPath("SALES.ASC"));
    w.mnu_File_Open_Click();
    ASSERT_TRUE(w.bDataLoaded);
    struct Case {
        const char* tab;
        SpreadGrid* grid;
        const char* file;
    } cases[] = {{"Historical Data", w.fpSpread1, "history.xlsx"}, {"Future Values", w.fpFutureValues, "future.xlsx"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        QString tab = QLatin1String(c.tab);
        w.tabManager->selectTab(tab);
        replies.file(appPath(QLatin1String(c.file)));
        w.mnu_file_export->trigger();
        const data::Sheet sheet = readBack(appPath(QLatin1String(c.file)));
        EXPECT_EQ(sheet.name, tab);
        // The extra row is the header row. expectSameCells walks the grid's range only, so this
        // check is what catches surplus rows in the sheet.
        ASSERT_EQ(sheet.rowCount(), c.grid->MaxRows() + 1);
        expectSameCells(*c.grid, sheet);
    }
}

// Every view's caption names a sheet the workbook format allows.
TEST(SheetNames, EveryExportedViewNamesAnAllowedSheet) {
    // Characters the format forbids each become "-", apostrophes at the ends are dropped, and the
    // name is cut at the limit of 31 characters: the last caption stops after "forma".
    const struct {
        const char* caption;
        const char* sheet;
    } cases[] = {{"Historical Data", "Historical Data"},
                 {"Actual/Fit", "Actual-Fit"},
                 {"Actual/Forecast", "Actual-Forecast"},
                 {"Actuals & FVs In Final Model", "Actuals & FVs In Final Model"},
                 {"Review All WI Forecasts", "Review All WI Forecasts"},
                 {"a[b]c:d*e?f\\g", "a-b-c-d-e-f-g"},
                 {"'quoted'", "quoted"},
                 {"A caption longer than the format takes", "A caption longer than the forma"}};
    vxtest::RunFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Each pass writes the same file again, so the name read back also shows that the writer
        // replaces what the pass before left.
        const QString path = QString::fromStdString(folder.file("view.xlsx"));
        data::Sheet grid;
        grid.rows = {{"x"}, {"1.5"}};
        QString error;
        ASSERT_TRUE(data::writeXlsx(path, grid, QLatin1String(c.caption), error)) << error.toStdString();
        EXPECT_EQ(readBack(path).name, c.sheet);
    }
}

// The Auxiliaries views after a run are written too, the fitted values
// under a sheet name without its "/".
TEST_F(GridExport, TheAuxiliariesViewsOfARunAreWritten) {
    copyFixture("SALES.ASC");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    vxtest::runSet(w, replies, appPath("SALES.ASC"));
    QString tab = QStringLiteral("Auxiliaries");
    w.tabManager->selectTab(tab);
    const struct {
        const char* view;
        SpreadGrid* grid;
        const char* sheet;
    } cases[] = {{"Forecast Data", w.fpForecast, "Forecast Data"}, {"Actual/Fit", w.fpActFit, "Actual-Fit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        // findText gives -1 for a caption the box doesn't hold; stopping here keeps a wrong view
        // from being exported.
        const int at = w.cboAuxiliaries->findText(QLatin1String(c.view));
        ASSERT_GE(at, 0);
        w.cboAuxiliaries->setCurrentIndex(at);
        // Called directly because setCurrentIndex emits no change signal when the entry is already
        // the current one.
        w.cboAuxiliaries_Click();
        // Takes the part after the last slash, as a slash in a file name would mean a folder:
        // "Actual/Fit" gives "Fit.xlsx", while "Forecast Data" stays whole.
        const QString file = appPath(QString::fromLatin1(c.view).section('/', -1) + ".xlsx");
        replies.file(file);
        // The list keeps the messages of the run as well, so only growth during the export counts
        // as an error box.
        const std::size_t before = replies.shown(forms::DialogKind::Message).size();
        w.mnu_file_export->trigger();
        EXPECT_EQ(replies.shown(forms::DialogKind::Message).size(), before) << "no error";
        const data::Sheet sheet = readBack(file);
        EXPECT_EQ(sheet.name, c.sheet);
        expectSameCells(*c.grid, sheet);
    }
}

// The sheet name serves as the mark of who wrote the file last: the first export comes from the
// history tab, all later ones from the future tab. A file still named after history was therefore
// left alone.
TEST_F(GridExport, AnExistingFileIsReplacedOnlyWhenThePersonSaysYes) {
    copyFixture("SALES.ASC");
    forms::ScriptedReplies replies;
    frmtamberly w;
    w.Form_Load();
    replies.file(appPath("SALES.ASC"));
    w.mnu_File_Open_Click();
    QString history = QStringLiteral("Historical Data"), future = QStringLiteral("Future Values");
    w.tabManager->selectTab(history);
    replies.file(appPath("out.xlsx"));
    w.mnu_file_export->trigger();
    ASSERT_EQ(readBack(appPath("out.xlsx")).name, history);
    // The first export proposes the problem set's name in its folder, the next the workbook chosen.
    const auto saved = replies.shown(forms::DialogKind::SaveFile);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].preset, "SALES");
    // Canonical paths are compared so that a trailing slash or a symbolic link doesn't make the
    // same folder look different.
    EXPECT_EQ(QDir(saved[0].folder).canonicalPath(), QDir(appPath("")).canonicalPath());

    w.tabManager->selectTab(future);
    // Cancel: nothing written.
    replies.file(appPath("out.xlsx"));
    replies.message(forms::vbCancel);
    w.mnu_file_export->trigger();
    const auto asked = replies.shown(forms::DialogKind::Message);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().text, "The file you have selected already exists would you like to over write it?");
    EXPECT_EQ(asked.back().title, "Export Excel File");
    EXPECT_EQ(readBack(appPath("out.xlsx")).name, history);
    EXPECT_EQ(replies.shown(forms::DialogKind::SaveFile).back().preset, appPath("out.xlsx"));
    // No: the dialog again, and the file chosen then.
    replies.file(appPath("out.xlsx"));
    // This export uses three answers: the existing file, No to replacing it, then another file
    // from the dialog shown again.
    replies.message(forms::vbNo);
    replies.file(appPath("other.xlsx"));
    w.mnu_file_export->trigger();
    EXPECT_EQ(readBack(appPath("out.xlsx")).name, history);
    EXPECT_EQ(readBack(appPath("other.xlsx")).name, future);
    // Yes: replaced.
    replies.file(appPath("out.xlsx"));
    replies.message(forms::vbYes);
    w.mnu_file_export->trigger();
    EXPECT_EQ(readBack(appPath("out.xlsx")).name, future);
    // An answer left in the queue would mean that a dialog expected above never appeared.
    EXPECT_EQ(replies.pending(), 0);
}

}  // namespace

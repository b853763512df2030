// File > Export: the grid of the current tab written as a workbook and read
// back by the import's workbook reader, and the question before a file is
// replaced.
#include <QAction>

#include "platform/data/xlsx_reader.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

using vxtest::WorkbenchTest;

class GridExport : public WorkbenchTest {};

data::Sheet readBack(const QString& path) {
    data::Workbook book;
    QString error;
    EXPECT_TRUE(data::readXlsx(path, book, error)) << error.toStdString();
    return book.sheets.empty() ? data::Sheet{} : book.sheets.front();
}

// Every cell of the grid, headers and labels included, in the sheet: numbers by value, texts as written.
void expectSameCells(const SpreadGrid& grid, const data::Sheet& sheet) {
    for (int r = 0; r <= grid.MaxRows(); ++r)
        for (int c = 0; c <= grid.MaxCols(); ++c) {
            const QString want = grid.cellText(c, r).trimmed(), got = sheet.cell(r, c).trimmed();
            bool wantNumber = false, gotNumber = false;
            const double a = want.toDouble(&wantNumber), b = got.toDouble(&gotNumber);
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
        ASSERT_EQ(sheet.rowCount(), c.grid->MaxRows() + 1);
        expectSameCells(*c.grid, sheet);
    }
}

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
    // No: the dialog again, and the file chosen then.
    replies.file(appPath("out.xlsx"));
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
    EXPECT_EQ(replies.pending(), 0);
}

}  // namespace

// Editing a problem set in the main window as a person does it: typing and
// pasting values, hiding and restoring series, deleting one, processing
// another series as the output series and back, and renaming and retyping
// series in the information sheet. After each, the saved file reads back to
// what the grids show and the engine runs on it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/grid/color_value.h"
#include "tests/workbench/workbench_test.h"
#include "tools/problem_set_file.h"
#include "tools/server_call.h"
#include "workbench/dialogs/PlotValues.h"
#include "workbench/dialogs/frmDelSeries.h"
#include "workbench/dialogs/frmGen_Int.h"
#include "workbench/dialogs/frmHideColumns.h"
#include "workbench/dialogs/frmSelectOutput.h"
#include "workbench/dialogs/frmSeriesInfo.h"
#include "workbench/dialogs/reminder_window.h"
#include "workbench/main/frmtamberly.h"

namespace {

// Opens STORES.ASC in the main window, edits it through grids, menus and dialogs, and after most
// edits saves it under a new name, compares the file with the grids and runs the engine on it.
// Grid column 1 holds the output series SALES, followed by the inputs ADVERT and PRICE, while a
// file lists the inputs first and the output last. Modal dialogs are handled by functions queued
// before the command that opens them, message boxes by queued answers. The series properties and
// workbench data are shared objects, so Dirty is cleared before closing and wherever a test wants
// to see it change.
class SeriesEditing : public vxtest::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        window = std::make_unique<frmtamberly>();
        window->Form_Load();
        window->resize(1280, 800);
        replies.file(copyFixture("STORES.ASC"));
        window->mnu_File_Open_Click();
        ASSERT_TRUE(window->bDataLoaded);
        // typeInto finds the cell editor through the focus, so the window has to be shown, active
        // and its events handled before a test types anything.
        window->show();
        window->activateWindow();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Cleared first so that the window closes on a set with nothing marked as unsaved.
        vxmain().objSeriesProperties().Dirty = false;
        window->close();
    }

    clSeriesProperties& props() { return vxmain().objSeriesProperties(); }
    SpreadGrid& history() { return *window->fpSpread1; }

    // Saves through File/Save As; returns the file written.
    QString saveAs(const QString& name) {
        // The path is queued before the command, which asks for it while it runs.
        const QString path = appPath(name);
        replies.file(path);
        window->mnu_file_saveas_Click();
        return path;
    }
    // Save As, then the file must read back to the grids and the engine
    // must run on it.
    void expectSavedSetMatchesGridsAndRuns(const QString& name) {
        // A fatal failure in expectFileShowsGrids ends only that helper, so the file is read and
        // asserted again here before the engine gets it.
        const QString path = saveAs(name);
        expectFileShowsGrids(path);
        vxtools::ProblemSet set;
        std::string error;
        ASSERT_TRUE(vxtools::readProblemSet(path.toStdString(), set, error)) << error;
        // The engine works in a folder of its own, apart from the folder the window uses.
        vxtest::RunFolder folder;
        const vxtools::DirectRun run = vxtools::directRun(set, folder.path(), VX_APP_DIR "/libtamberly.so");
        EXPECT_EQ(run.status, 0) << name.toStdString();
        // Fatal, since the next line reads the first count.
        ASSERT_FALSE(run.counts.empty());
        EXPECT_GT(run.counts[0], 0) << "forecasts of " << name.toStdString();
    }
    void expectFileShowsGrids(const QString& path) {
        const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(path.toStdString());
        ASSERT_TRUE(file.refusal.empty()) << file.refusal;
        const problemset::ProblemSet& set = file.set;
        // Collects the grid columns in the order the file should have them: visible inputs from
        // column 2 up to a DATE column, then the output column. For SALES, ADVERT, PRICE this
        // gives 2, 3, 1, and with ADVERT hidden 3, 1.
        std::vector<int> columns;
        for (int col = 2; col <= history().MaxCols(); ++col) {
            if (history().cellText(col, 0).trimmed() == "DATE") break;
            if (!history().isColumnHidden(col)) columns.push_back(col);
        }
        columns.push_back(1);
        // Fatal because the loop below indexes names and history by position; a missing series
        // would lead it past their end.
        ASSERT_EQ(set.names.size(), static_cast<qsizetype>(columns.size()));
        for (size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(set.names[i].trimmed(), history().cellText(columns[i], 0).trimmed());
            // Grid rows count from 1, with the heading in row 0, while the file's values count
            // from 0.
            for (int row = 1; row <= history().MaxRows(); ++row)
                EXPECT_DOUBLE_EQ(set.history[i][row - 1], history().cellValue(columns[i], row))
                    << set.names[i].toStdString() << " row " << row;
        }
        // Hidden columns are left out, so the j-th series of future values in the file belongs to
        // the j-th visible column.
        std::vector<int> future;
        for (int col = 1; col <= window->fpFutureValues->MaxCols(); ++col)
            if (!window->fpFutureValues->isColumnHidden(col)) future.push_back(col);
        // The count of future values decides: at 0 the file must hold none, even if the grid still
        // has columns.
        ASSERT_EQ(set.future.size(), props().NumberOfFurtureValues > 0 ? future.size() : 0u);
        for (size_t j = 0; j < set.future.size(); ++j)
            for (int row = 1; row <= props().NumberOfFurtureValues; ++row)
                EXPECT_DOUBLE_EQ(set.future[j][row - 1], window->fpFutureValues->cellValue(future[j], row));
    }
    // The values of every column of a grid, headers included.
    static QStringList texts(const SpreadGrid& grid) {
        // Taken before and after an operation, the two lists are equal only if the grid's size,
        // its headings and all its cell texts are the same.
        QStringList all;
        for (int col = 0; col <= grid.MaxCols(); ++col)
            for (int row = 0; row <= grid.MaxRows(); ++row) all << grid.cellText(col, row);
        return all;
    }
    void selectCell(SpreadGrid& grid, int col, int row) {
        grid.view()->setFocus();
        // SpreadGrid counts cells from 1 and names the column first; the Qt view counts from 0 and
        // names the row first. Column 2, row 3 becomes setCurrentCell(2, 1).
        grid.view()->setCurrentCell(row - 1, col - 1);
        QCoreApplication::processEvents();
    }
    // Opens the cell's editor, types `keys` one by one and presses Enter.
    void typeInto(SpreadGrid& grid, int col, int row, const QString& keys) {
        selectCell(grid, col, row);
        QTableWidget* view = grid.view();
        view->edit(view->model()->index(row - 1, col - 1));
        // The open editor is whatever widget has the focus now. If the cell did not open, this is
        // no line edit and the assertion ends the helper.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the first accepted key replaces it; if every key is refused,
        // the old text stays.
        editor->selectAll();
        // Keys go in one at a time because the cell filters them as they are typed; setting the
        // text in one go would pass by that filter.
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
        }
        // Return commits the editor, and the events are then handled so that the grid holds the
        // new value when the caller looks.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QCoreApplication::processEvents();
    }
    std::vector<forms::Shown> messages() const { return replies.shown(forms::DialogKind::Message); }

    // Declared before the window and so destroyed after it, which keeps the replies in place until
    // the window is gone.
    forms::ScriptedReplies replies;
    std::unique_ptr<frmtamberly> window;
};

// ---------------------------------------------------------------------------
// Values typed and pasted

TEST_F(SeriesEditing, TypedValuesAreTakenAndBadOnesLeaveTheCellAsItWas) {
    // Each case types into the next row of column 2, rows 1 to 5, so no case sees the text of
    // another. In the fourth, twelve nines exceed the limit of eleven, and the cell must still
    // show what it held before. The last shows that an exponent is kept as typed and not rewritten
    // as 1000.
    const struct {
        const char* keys;
        const char* cell;  // what the cell holds afterwards
        bool refused;      // a message says why
    } cases[] = {
        {"123.5", "123.5", false},
        {"-4", "-4", false},
        {"12ab3", "123", false},         // letters are not taken while typing
        {"999999999999", "", true},      // over 99999999999: the cell keeps its value
        {"1e3", "1e3", false},
    };
    int row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const QString before = history().cellText(2, row);
        const size_t shownBefore = messages().size();
        // Reset for each case, so that an accepted entry has to set it and a refused one is seen
        // to leave it alone.
        props().Dirty = false;
        typeInto(history(), 2, row, QString::fromLatin1(c.keys));
        EXPECT_EQ(history().cellText(2, row), c.refused ? before : QString::fromLatin1(c.cell));
        EXPECT_EQ(props().Dirty, !c.refused);
        ASSERT_EQ(messages().size(), shownBefore + (c.refused ? 1 : 0));
        if (c.refused) {
            EXPECT_EQ(messages().back().title, "Veltrix Series Properties");
            EXPECT_TRUE(messages().back().text.contains("is not a number from -99999999999 to 99999999999"));
        }
        ++row;
    }
    // A letter or Backspace opens no cell: the value stays.
    for (const QString& key : {QStringLiteral("x"), QStringLiteral("\b")}) {
        selectCell(history(), 1, 8);
        const QString before = history().cellText(1, 8);
        QKeyEvent press(QEvent::KeyPress, key == "\b" ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier, key);
        // The key goes to the grid's view, not to an editor. Enter then goes to whatever has the
        // focus: had an editor opened, it would commit there and the changed cell would show it.
        QApplication::sendEvent(history().view(), &press);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
        QCoreApplication::processEvents();
        EXPECT_EQ(history().cellText(1, 8), before);
    }
    expectSavedSetMatchesGridsAndRuns("TYPED.ASC");
}

TEST_F(SeriesEditing, APastedBlockFromASpreadsheetFillsTheCellsFromTheSelectedOne) {
    // Two columns of three rows, as a spreadsheet copies them.
    QApplication::clipboard()->setText("31.5\t10.2\r\n32\t10.4\r\n33.25\t10.6\r\n");
    // The block covers rows 4 to 6, so row 7 is the first below it. It would change if the line
    // end after the last row were taken for a fourth, empty row.
    const QString after = history().cellText(2, 7);
    selectCell(history(), 2, 4);
    props().Dirty = false;
    window->mnu_gridpop_paste_Click();
    // The text after << is evaluated only when the expectation fails, that is, when there is a
    // message for back() to return.
    EXPECT_TRUE(messages().empty()) << messages().back().text.toStdString();
    // Arguments are column, then row: the block's first value lands in the selected cell, 10.4 one
    // column right and one row down, 10.6 two rows down.
    EXPECT_EQ(history().cellText(2, 4), "31.5");
    EXPECT_EQ(history().cellText(3, 5), "10.4");
    EXPECT_EQ(history().cellText(3, 6), "10.6");
    EXPECT_EQ(history().cellText(2, 7), after) << "the row after the block is untouched";
    EXPECT_TRUE(props().Dirty);
    expectSavedSetMatchesGridsAndRuns("PASTED.ASC");

    // Copy hands the selection to the clipboard in the same form.
    history().view()->setRangeSelected(QTableWidgetSelectionRange(3, 1, 4, 2), true);
    // The range selected above counts from 0: rows 3 to 4 and columns 1 to 2 are grid rows 4 and 5
    // of columns 2 and 3, so the third pasted row is not copied.
    window->mnu_gridpop_copy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "31.5\t10.2\r\n32\t10.4\r\n");
}

TEST_F(SeriesEditing, APasteOfTheWrongShapeOrOfTextIsRefusedAndChangesNothing) {
    QString tooManyRows;
    for (int i = 0; i < 37; ++i) tooManyRows += "1\r\n";
    const struct {
        QString clipboard;
        int col, row;
        const char* says;
    } cases[] = {
        {"1\t2\t3\r\n", 2, 1, "does not fit"},      // three columns from column 2 of three
        {tooManyRows, 1, 1, "does not fit"},        // 37 rows into 36
        {"1\r\n2\r\n", 1, 36, "does not fit"},      // past the last row
        {"12\tabc\r\n", 1, 1, "\"abc\""},           // text among the numbers
        {"1\t\t2\r\n", 1, 1, "is not a number"},    // an empty cell
        {"123456789012\r\n", 1, 1, "is not a number"},
    };
    // One snapshot serves all cases because none of them may change a cell. In the case of 12 and
    // abc the first value is valid, so comparing the whole grid shows that a paste is checked
    // completely before anything is written.
    const QStringList before = texts(history());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString());
        QApplication::clipboard()->setText(c.clipboard);
        selectCell(history(), c.col, c.row);
        // The selected cell matters as much as the text: two rows fit from row 35 but not from row
        // 36, the last one.
        props().Dirty = false;
        const size_t shownBefore = messages().size();
        window->mnu_gridpop_paste_Click();
        ASSERT_EQ(messages().size(), shownBefore + 1);
        EXPECT_EQ(messages().back().title, "Can't Paste");
        EXPECT_TRUE(messages().back().text.contains(c.says)) << messages().back().text.toStdString();
        EXPECT_TRUE(messages().back().text.endsWith("Nothing was pasted."));
        EXPECT_FALSE(props().Dirty);
        EXPECT_EQ(texts(history()), before);
    }
    // Outside the grids there is nothing to paste into or copy from.
    window->txtObservations->setFocus();
    // With the focus in the observations field neither grid is active, so Copy has no cells to
    // take and says so.
    QCoreApplication::processEvents();
    window->mnu_gridpop_copy_Click();
    EXPECT_EQ(messages().back().title, "Nothing to Copy");
    EXPECT_EQ(messages().back().text, "You must first select a cell or column in the spreadsheet!");
}

// ---------------------------------------------------------------------------
// Hiding and restoring

TEST_F(SeriesEditing, APopupHiddenSeriesIsLeftOutOfTheFileUntilItIsRestored) {
    const QStringList before = texts(history());
    selectCell(history(), 2, 3);
    // Composing the menu sets which entries show for the present state. Restore is absent now and
    // must appear when the menu is composed again after a column has been hidden.
    window->composeGridPopup(window->fpSpread1);
    EXPECT_TRUE(window->mnu_gridpop_copy->isVisible());
    EXPECT_TRUE(window->mnu_gridpop_paste->isVisible());
    EXPECT_TRUE(window->mnu_gridpop_hide->isVisible());
    EXPECT_FALSE(window->mnu_gridpop_restore->isVisible());
    window->mnu_gridpop->popup(window->mapToGlobal(QPoint(300, 300)));
    QCoreApplication::processEvents();
    vxtest::grab(*window->mnu_gridpop, "grid-popup");
    window->mnu_gridpop->hide();

    // Queued before the hide command, which opens the reminder. Ticking the box before Yes leaves
    // HREMINDER.NRD behind, and with that file present the second hide below needs no dialog
    // reply.
    replies.modal([](QDialog& reminder) {
        EXPECT_EQ(reminder.windowTitle(), "FYI");
        auto& r = dynamic_cast<ReminderWindow&>(reminder);
        r.chkReminder->setChecked(true);
        r.cmdYes->click();
    });
    window->mnu_gridpop_hide_Click();
    EXPECT_TRUE(exists("HREMINDER.NRD"));
    EXPECT_TRUE(history().isColumnHidden(2));
    // A hidden column stays in the grid, but the series count drops from 3 to 2. While it is
    // hidden the observations field is locked and Save is disabled, so the reduced set can only go
    // out through Save As.
    EXPECT_EQ(props().NumberOfSeries(), 2);
    EXPECT_EQ(window->txtHiddenColumns->text(), "1");
    EXPECT_FALSE(window->txtObservations->isEnabled());
    EXPECT_TRUE(window->mnu_file_saveas->isVisible());
    EXPECT_FALSE(window->mnu_file_save->isEnabled());
    window->composeGridPopup(window->fpSpread1);
    EXPECT_TRUE(window->mnu_gridpop_restore->isVisible());
    // The hidden self-projected series is not offered as the output series.
    window->mnu_series_newoutput_Click();
    // ADVERT is hidden and PRICE has type 1, so no series of the required kind is left to choose.
    EXPECT_EQ(messages().back().text,
              "Only Stochastic series can be selected as an Output series; and there are none in your dataset!\r\n");
    expectSavedSetMatchesGridsAndRuns("HIDDEN.ASC");
    const vxtools::ProblemSetFile hidden = vxtools::readProblemSetFile(appPath("HIDDEN.ASC").toStdString());
    // Inputs come first and the output last, so the types 1 and 0 belong to PRICE and SALES.
    EXPECT_EQ(hidden.set.names, QStringList({"PRICE", "SALES"}));
    EXPECT_EQ(hidden.set.types, std::vector<int16_t>({1, 0}));

    // The output series cannot be hidden; the reminder is switched off now.
    selectCell(history(), 1, 3);
    window->mnu_gridpop_hide_Click();
    EXPECT_EQ(messages().back().text,
              "You cannot hide the first column, since this is the output series that is to be processed.");

    // After the restore the complete grid must equal the snapshot, and the file lists ADVERT in
    // its old place before PRICE.
    window->mnu_gridpop_restore_Click();
    EXPECT_FALSE(history().isColumnHidden(2));
    EXPECT_EQ(props().NumberOfSeries(), 3);
    EXPECT_EQ(window->txtHiddenColumns->text(), "0");
    EXPECT_EQ(texts(history()), before);
    expectSavedSetMatchesGridsAndRuns("RESTORED.ASC");
    EXPECT_EQ(vxtools::readProblemSetFile(appPath("RESTORED.ASC").toStdString()).set.names,
              QStringList({"ADVERT", "PRICE", "SALES"}));
}

TEST_F(SeriesEditing, HidingTheOnlyFutureValueSeriesDropsItsValuesAndTheRestoreBringsThemBack) {
    // The file switches the reminder off, so the only dialog to open is the one for choosing
    // columns, and one queued handler is enough.
    touch("HREMINDER.NRD");
    replies.modal([](QDialog& window) {
        auto& hide = dynamic_cast<frmHideColumns&>(window);
        // Only the inputs are offered; the output series is not in the list. Item 1 is therefore
        // PRICE, the one series with future values.
        EXPECT_EQ(frmHideColumns::names(*hide.List1), QStringList({"ADVERT", "PRICE"}));
        hide.List1->item(1)->setSelected(true);
        hide.Command4_Click();
        hide.Command1_Click();
    });
    replies.message(forms::vbYes);  // "Are you sure that you want to hide 1 columns?"
    window->mnu_series_hidecolumns_Click();
    EXPECT_EQ(messages().back().text, "Are you sure that you want to hide 1 columns?");
    EXPECT_TRUE(history().isColumnHidden(3));
    // PRICE is column 3 of the history but column 1 of the future values, as ADVERT has none. Both
    // columns are hidden and the count falls to 0, so the saved file has no future values at all.
    EXPECT_TRUE(window->fpFutureValues->isColumnHidden(1));
    EXPECT_EQ(props().NumberOfFurtureValues, 0);
    expectSavedSetMatchesGridsAndRuns("NOPRICE.ASC");
    const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(appPath("NOPRICE.ASC").toStdString());
    EXPECT_EQ(file.set.names, QStringList({"ADVERT", "SALES"}));
    EXPECT_TRUE(file.set.future.empty());

    window->mnu_series_restorecolumns_Click();
    // The six values come back without the file being opened again. The save that follows compares
    // them with the grid once more.
    EXPECT_EQ(props().NumberOfFurtureValues, 6);
    EXPECT_FALSE(window->fpFutureValues->isColumnHidden(1));
    expectSavedSetMatchesGridsAndRuns("BACK.ASC");
    EXPECT_EQ(vxtools::readProblemSetFile(appPath("BACK.ASC").toStdString()).set.future.size(), 1u);
}

// ---------------------------------------------------------------------------
// Deleting, and another output series

TEST_F(SeriesEditing, ADeletedInputSeriesLeavesTheGridsAndItsDataTypeWithIt) {
    replies.modal([](QDialog& window) {
        auto& del = dynamic_cast<frmDelSeries&>(window);
        EXPECT_TRUE(del.Command5->isVisible());  // "Delete All" with three series
        // The list holds inputs only and counts from 0. The choice is selected, passed on by
        // Command4_Click and confirmed by Command1_Click; the question answered below follows.
        del.List1->item(0)->setSelected(true);    // ADVERT
        del.Command4_Click();
        del.Command1_Click();
    });
    replies.message(forms::vbYes);
    window->mnu_series_delete_Click();
    EXPECT_EQ(messages().back().text, "Are you sure that you want to delete 1 series?");
    // Unlike hiding, deleting removes the column: the grid shrinks from 3 to 2 and PRICE moves
    // from column 3 to 2.
    EXPECT_EQ(history().MaxCols(), 2);
    EXPECT_EQ(history().cellText(2, 0).trimmed(), "PRICE");
    // Data types are indexed by input, one less than the grid column. If they did not move with
    // the columns, PRICE would take over ADVERT's type 0, and its future values would no longer
    // match it.
    EXPECT_EQ(wbData().iDataTypes(1), 1) << "PRICE's type moved up";
    EXPECT_EQ(props().NumberOfSeries(), 2);
    EXPECT_EQ(window->txtSeries->text(), "2");
    EXPECT_EQ(props().NumberOfFurtureValues, 6) << "PRICE keeps its future values";
    expectSavedSetMatchesGridsAndRuns("DELETED.ASC");
    const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(appPath("DELETED.ASC").toStdString());
    EXPECT_EQ(file.set.names, QStringList({"PRICE", "SALES"}));
    EXPECT_EQ(file.set.types, std::vector<int16_t>({1, 0}));

    // No stochastic input is left to become the output series.
    window->mnu_series_newoutput_Click();
    // ADVERT was the only input with type 0. PRICE has type 1, so the command ends with a message
    // and opens no dialog.
    EXPECT_EQ(messages().back().title, "FYI");
    EXPECT_EQ(messages().back().text,
              "Only Stochastic series can be selected as an Output series; and there are none in your dataset!\r\n");
}

TEST_F(SeriesEditing, AnotherOutputSeriesIsProcessedAndTheOriginalComesBack) {
    const QStringList before = texts(history());
    replies.modal([](QDialog& window) {
        auto& select = dynamic_cast<frmSelectOutput&>(window);
        EXPECT_EQ(select.cboSelectOutputSeries->count(), 2) << "the prompt and ADVERT; PRICE is user-specified";
        // The first click, with the prompt still chosen, is answered by an error box and leaves
        // the dialog open, so the same handler can choose ADVERT and click again.
        select.Command1_Click();  // the prompt still chosen
        select.cboSelectOutputSeries->setCurrentText("ADVERT");
        select.Command1_Click();
    });
    // Answers are used in the order they are queued: first the error box, then the confirmation.
    replies.message(forms::vbOK);   // "Option Error"
    replies.message(forms::vbYes);  // "Are you sure ..."
    window->mnu_series_newoutput_Click();
    const auto shown = messages();
    // Fatal, because both messages are read by index below.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Option Error");
    EXPECT_EQ(shown[1].text, "Are you sure that you want to select ADVERT as the Output series for processing?");
    // The two series trade columns: ADVERT goes to column 1, SALES to column 2, and PRICE stays in
    // column 3.
    EXPECT_EQ(history().cellText(1, 0).trimmed(), "ADVERT");
    EXPECT_EQ(history().cellText(2, 0).trimmed(), "SALES");
    // The background belongs to the position, not to the series, so the same two numbers are
    // expected here and after the exchange is undone.
    EXPECT_EQ(history().cellFormat(1, 5).backColor, 12189660);
    EXPECT_EQ(history().cellFormat(2, 5).backColor, 16777215);
    // Remembers the column where SALES now stands, which is ADVERT's former place.
    EXPECT_EQ(wbData().iOrigOutputColumn, 2);
    EXPECT_FALSE(window->txtObservations->isEnabled());
    EXPECT_TRUE(window->mnu_series_restoreoriginaloutput->isVisible());
    EXPECT_FALSE(window->mnu_series_newoutput->isVisible());
    expectSavedSetMatchesGridsAndRuns("ADVERT.ASC");
    // The usual file order applied to the exchanged grid: columns 2 and 3 first, then the output
    // column, which is now ADVERT.
    EXPECT_EQ(vxtools::readProblemSetFile(appPath("ADVERT.ASC").toStdString()).set.names,
              QStringList({"SALES", "PRICE", "ADVERT"}));

    // Undoing the exchange must restore not just the cells and colours but also the locked field,
    // the two menu entries and Save.
    window->mnu_series_restoreoriginaloutput_Click();
    EXPECT_EQ(texts(history()), before);
    EXPECT_EQ(history().cellFormat(1, 5).backColor, 12189660);
    EXPECT_EQ(history().cellFormat(2, 5).backColor, 16777215);
    EXPECT_TRUE(window->txtObservations->isEnabled());
    EXPECT_FALSE(window->mnu_series_restoreoriginaloutput->isVisible());
    EXPECT_TRUE(window->mnu_series_newoutput->isVisible());
    EXPECT_TRUE(window->mnu_file_save->isEnabled());
    expectSavedSetMatchesGridsAndRuns("ORIGINAL.ASC");
}

// ---------------------------------------------------------------------------
// The series information sheet

TEST_F(SeriesEditing, TheInformationSheetTakesOnlyWhatItsColumnsHold) {
    // Two dialogs open one after the other, so two handlers are queued in that order: the reminder
    // first, then the sheet.
    replies.modal([](QDialog& reminder) { dynamic_cast<ReminderWindow&>(reminder).cmdYes->click(); });
    replies.modal([this](QDialog& window) {
        auto& info = dynamic_cast<frmSeriesInfo&>(window);
        SpreadGrid& sheet = *info.fpSeriesInfo;
        // Shown and activated inside the handler because typeInto needs an editor that really gets
        // the focus.
        info.show();
        info.activateWindow();
        // The cases build on each other in row 2, ADVERT's row. In the type column 5 and a are not
        // taken and 2 is; 9 is then refused and the 2 stays. In the name column the dollar sign
        // and the blank are dropped, while digits, underscore, brackets and plus are kept.
        const struct {
            int col;
            const char *keys, *result;
        } cases[] = {{2, "5a2", "2"}, {2, "9", "2"}, {1, "AD$V_1(x)", "ADV_1(x)"}, {1, "PR ICE+", "PRICE+"}};
        for (const auto& c : cases) {
            typeInto(sheet, c.col, 2, QString::fromLatin1(c.keys));
            EXPECT_EQ(sheet.cellText(c.col, 2), c.result) << c.keys;
        }
        info.cmdCancel->click();
    });
    window->mnu_series_information_Click();
    // Shows that both handlers ran; had the sheet not opened, none of the expectations inside its
    // handler would have been checked.
    EXPECT_EQ(replies.pending(), 0);
    // The sheet was edited but left by Cancel, so the main grid still has the old name.
    EXPECT_EQ(history().cellText(2, 0).trimmed(), "ADVERT");
}

TEST_F(SeriesEditing, TheInformationSheetRenamesAndRetypesSeries) {
    replies.modal([](QDialog& reminder) { dynamic_cast<ReminderWindow&>(reminder).cmdYes->click(); });
    replies.modal([this](QDialog& window) {
        auto& info = dynamic_cast<frmSeriesInfo&>(window);
        SpreadGrid& sheet = *info.fpSeriesInfo;
        // Rows follow the grid, output series first. The fourth column shows 6 for PRICE and N/A
        // for the two series without future values.
        const QStringList expected[] = {{"SALES", "0", "36", "N/A", "0"},
                                        {"ADVERT", "0", "36", "N/A", "0"},
                                        {"PRICE", "1", "36", "6", "0"}};
        // Fatal, since the loop reads three rows and the checks after it address rows 1 and 2.
        ASSERT_EQ(sheet.MaxRows(), 3);
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 5; ++col)
                EXPECT_EQ(sheet.cellText(col, row), expected[row - 1][col - 1]) << row << "," << col;
        EXPECT_TRUE(sheet.cellFormat(1, 1).locked()) << "the output series' row";
        EXPECT_TRUE(sheet.cellFormat(2, 1).locked()) << "the output series' row";
        // For an input the name can be edited but the number of observations in column 3 cannot;
        // for the output row name and type are both locked.
        EXPECT_FALSE(sheet.cellFormat(1, 2).locked());
        EXPECT_TRUE(sheet.cellFormat(3, 2).locked());
        info.resize(560, 220);
        info.show();
        // Without a current or selected cell the captured picture shows the sheet free of
        // highlights.
        sheet.view()->setCurrentCell(-1, -1);
        sheet.view()->clearSelection();
        vxtest::grab(info, "series-information");

        // Refused entries name the row and keep the sheet open.
        const struct {
            // Each entry breaks one rule: a name used in row 3, 23 characters where 22 are
            // allowed, a blank inside a name, and types above 3 with one digit and with two.
            const char* name;
            const char* type;
            const char* says;
        } refused[] = {
            {"PRICE", "1", "The name in row 2, PRICE, is the name of another series."},
            {"A_VERY_LONG_SERIES_NAME", "0", "exceeds the limit of 22 characters."},
            {"AD VERT", "0", "must be made of letters, digits"},
            {"PROMO", "5", "The data type  in row 2, 5, is outside the acceptable range of 0 to 3."},
            {"PROMO", "12", "outside the acceptable range of 0 to 3."},
        };
        for (const auto& r : refused) {
            // Set directly instead of typed, because the cells' key filter would not let a 5 or a
            // blank through, and rowRefusal has to catch them on its own.
            sheet.setCellText(1, 2, QString::fromLatin1(r.name));
            sheet.setCellText(2, 2, QString::fromLatin1(r.type));
            int col = 0;
            const QString why = info.rowRefusal(2, col);
            EXPECT_TRUE(why.contains(QString::fromLatin1(r.says))) << why.toStdString();
            EXPECT_TRUE(why.endsWith("\r\n\r\n"));
        }
        // The last refused entry is still in the row, so a valid name and type are put in before
        // the change is applied.
        sheet.setCellText(1, 2, "PROMO");
        sheet.setCellText(2, 2, "0");
        sheet.setCellText(2, 3, "0");  // PRICE becomes self-projected
        // The signal is sent by hand to report the edit that setCellText made, and the Change
        // button has to be enabled after it.
        emit sheet.edited(2, 3);
        ASSERT_TRUE(info.cmdChange->isEnabled());
        info.cmdChange_Click();
    });
    window->mnu_series_information_Click();
    EXPECT_EQ(history().cellText(2, 0).trimmed(), "PROMO");
    // Index 2 is PRICE, the second input, now of type 0.
    EXPECT_EQ(wbData().iDataTypes(2), 0);
    // PRICE was the only series with future values, so its new type empties the future grid and
    // brings both the count of values and the count of qualified series to 0.
    EXPECT_EQ(window->fpFutureValues->MaxCols(), 0);
    EXPECT_EQ(props().NumberOfFurtureValues, 0);
    EXPECT_EQ(props().QualfiedSeries, 0);
    EXPECT_TRUE(props().Dirty);
    expectSavedSetMatchesGridsAndRuns("RENAMED.ASC");
    const vxtools::ProblemSetFile file = vxtools::readProblemSetFile(appPath("RENAMED.ASC").toStdString());
    EXPECT_EQ(file.set.names, QStringList({"PROMO", "PRICE", "SALES"}));
    EXPECT_EQ(file.set.types, std::vector<int16_t>({0, 0, 0}));
}

TEST_F(SeriesEditing, ASelfProjectedSeriesRetypedInTheSheetGetsAFutureValueColumn) {
    // Switches off the reminder for this sheet, so the single handler below meets the sheet
    // itself.
    touch("REMINDERSI.NRD");
    replies.modal([](QDialog& window) {
        auto& info = dynamic_cast<frmSeriesInfo&>(window);
        info.fpSeriesInfo->setCellText(2, 2, "2");  // ADVERT
        // Reports the edit, as setCellText is not an entry made by a person.
        emit info.fpSeriesInfo->edited(2, 2);
        info.cmdChange_Click();
    });
    window->mnu_series_information_Click();
    SpreadGrid& future = *window->fpFutureValues;
    ASSERT_EQ(future.MaxCols(), 2);
    // The new column is put in at the place its series has among the inputs, not added at the end.
    // If it were, PRICE's values would stand under the wrong series when the file is written.
    EXPECT_EQ(future.cellText(1, 0), "ADVERT") << "in series order, before PRICE";
    EXPECT_EQ(future.cellText(2, 0), "PRICE");
    // The new column is filled down to row 6, the number of future values PRICE already has, so
    // both series have equal length.
    EXPECT_EQ(future.cellText(1, 6), "0");
    EXPECT_EQ(props().QualfiedSeries, 2);
    EXPECT_EQ(props().NumberOfFurtureValues, 6);
    expectSavedSetMatchesGridsAndRuns("RETYPED.ASC");
    // The saved order is ADVERT, PRICE, SALES, so the types read 2, 1, 0.
    EXPECT_EQ(vxtools::readProblemSetFile(appPath("RETYPED.ASC").toStdString()).set.types,
              std::vector<int16_t>({2, 1, 0}));
}

}  // namespace

// ---------------------------------------------------------------------------
// The quick graph beside the historical grid

namespace {

// Drives the chooser and the grid as a person would and reads the numbers the graph holds. One
// series is drawn with its own values, two are drawn standardized, and a change of column or an
// edit goes back to one. Graph values are addressed by set and point, both from 1, so point p
// matches grid row p.
TEST_F(SeriesEditing, TheQuickGraphFollowsTheActiveColumnAndTakesOneSeriesMore) {
    GraphControl& graph = *window->Graph3;
    QComboBox& chooser = *window->cboActualsGraph;
    // Opened: the output series alone, the others offered.
    ASSERT_EQ(graph.NumSets(), 1);
    EXPECT_EQ(graph.value(1, 3), history().cellValue(1, 3));
    // One entry fewer than there are columns: the series being drawn is not offered to itself.
    ASSERT_EQ(chooser.count(), history().MaxCols() - 1);
    EXPECT_EQ(chooser.itemText(0), history().cellText(2, 0));
    EXPECT_EQ(chooser.currentText(), "Add Another Series");

    // A click on an input column draws that series; the chooser offers the rest.
    selectCell(history(), 2, 4);
    // Making a cell current does not send a click, so the signal is emitted here. It counts from
    // 0: row 3, column 1 is the cell at column 2, row 4 selected above.
    emit history().view()->cellClicked(3, 1);
    ASSERT_EQ(graph.NumSets(), 1);
    EXPECT_EQ(graph.value(1, 4), history().cellValue(2, 4));
    EXPECT_EQ(chooser.itemText(0), history().cellText(1, 0));

    // A series from the chooser joins it; the two are drawn standardized.
    chooser.setCurrentIndex(0);
    // Setting the index in code does not emit activated, which Qt sends for a person's choice, so
    // it is sent here to make the graph react.
    emit chooser.activated(0);
    ASSERT_EQ(graph.NumSets(), 2);
    const int points = props().NumberOfObservations();
    // A standardized series has mean 0, so its sum over all points divided by their number must
    // vanish up to rounding.
    double sum = 0;
    for (int p = 1; p <= points; ++p) sum += graph.value(2, p);
    EXPECT_NEAR(sum / points, 0, 1e-9);
    // Standardizing shifts and scales but keeps the order of the values.
    EXPECT_LT(graph.value(2, 4), graph.value(2, 5));  // 111.3 before 116.5
    vxtest::grab(*window, "quick-graph");

    // A typed value in the output series is drawn at once.
    typeInto(history(), 1, 2, "777");
    // The edit in column 1 also makes that column active, so the pair is dropped and SALES is
    // drawn alone, unscaled, with the new 777.
    EXPECT_EQ(history().cellValue(1, 2), 777);
    ASSERT_EQ(graph.NumSets(), 1);
    EXPECT_EQ(graph.value(1, 2), 777);
}


// The quick graph's chooser names the series that are there after every
// command that adds, exchanges or deletes series.
TEST_F(SeriesEditing, TheQuickGraphsChooserFollowsAddedExchangedAndDeletedSeries) {
    QComboBox& chooser = *window->cboActualsGraph;
    // Reads the chooser anew at each call, so it shows what the last command left. Blanks around
    // the headings are trimmed before comparing.
    const auto offered = [&] {
        QStringList names;
        for (int i = 0; i < chooser.count(); ++i) names << chooser.itemText(i).trimmed();
        return names;
    };
    EXPECT_EQ(offered(), QStringList({"ADVERT", "PRICE"}));

    // A pulse at 2016/6: every input column, the new one too, up to the date
    // column, the active one included.
    selectCell(history(), 2, 1);
    replies.modal([](QDialog& window) {
        // The handler enters year and period and confirms; the new series becomes the last input.
        auto& d = dynamic_cast<frmGen_Int&>(window);
        d.Text1->setText("2016");
        d.Text2->setText("6");
        d.Command1_Click();
    });
    // The kind of series is picked by its position in the submenu, where entry 1 gives the pulse.
    // Reordering the entries would change what this adds.
    window->mnu_series_add_gen_series->actions()[1]->trigger();
    ASSERT_EQ(history().MaxCols(), 4);
    // The name is taken from the grid and only its first letters are checked; the later
    // comparisons use it as found.
    const QString pulse = history().cellText(4, 0).trimmed();
    EXPECT_TRUE(pulse.startsWith("IIP")) << pulse.toStdString();
    EXPECT_EQ(offered(), QStringList({"ADVERT", "PRICE", pulse}));
    // No entry is chosen after the list is rebuilt; the prompt is only the text shown, not an item
    // of the list.
    EXPECT_EQ(chooser.currentIndex(), -1);
    EXPECT_EQ(chooser.currentText(), "Add Another Series");
    // Asks whether the chooser would show inside the window, whatever the state of the window
    // itself.
    EXPECT_TRUE(chooser.isVisibleTo(window.get()));

    // ADVERT processed as the output series: SALES is offered in its place
    // beside the output column's graph.
    selectCell(history(), 1, 1);
    replies.modal([](QDialog& window) {
        auto& select = dynamic_cast<frmSelectOutput&>(window);
        select.cboSelectOutputSeries->setCurrentText("ADVERT");
        select.Command1_Click();
    });
    replies.message(forms::vbYes);
    window->mnu_series_newoutput_Click();
    ASSERT_EQ(history().cellText(1, 0).trimmed(), "ADVERT");
    // SALES takes ADVERT's position in the list because the two exchanged columns 1 and 2; the
    // others keep their order.
    EXPECT_EQ(offered(), QStringList({"SALES", "PRICE", pulse}));
    window->mnu_series_restoreoriginaloutput_Click();
    EXPECT_EQ(offered(), QStringList({"ADVERT", "PRICE", pulse}));

    // A deleted series is offered no more.
    replies.modal([](QDialog& window) {
        auto& del = dynamic_cast<frmDelSeries&>(window);
        del.List1->item(0)->setSelected(true);  // ADVERT
        del.Command4_Click();
        del.Command1_Click();
    });
    replies.message(forms::vbYes);
    window->mnu_series_delete_Click();
    EXPECT_EQ(offered(), QStringList({"PRICE", pulse}));

    // With the output series alone there is nothing to add to its graph.
    replies.modal([](QDialog& window) { dynamic_cast<frmDelSeries&>(window).Command5_Click(); });
    // Command5_Click deletes all inputs at once and is followed by the same question as a single
    // deletion. The output series remains.
    replies.message(forms::vbYes);
    window->mnu_series_delete_Click();
    ASSERT_EQ(props().NumberOfSeries(), 1);
    EXPECT_FALSE(chooser.isVisibleTo(window.get()));
    EXPECT_FALSE(chooser.isEnabled());
}

// The quick graph's edge cases: a column headed DATE ends the chooser's
// list but not the plot window's; the chooser's own text, or a column
// without a first value, draws nothing; a name is found whatever blanks
// surround it; with one series the list is left as it is.
TEST_F(SeriesEditing, TheQuickGraphsEdgeCases) {
    GraphControl& graph = *window->Graph3;
    QComboBox& chooser = *window->cboActualsGraph;
    const auto offered = [&] {
        QStringList names;
        for (int i = 0; i < chooser.count(); ++i) names << chooser.itemText(i).trimmed();
        return names;
    };
    ASSERT_EQ(history().cellText(2, 0).trimmed(), "ADVERT");
    // Kept untrimmed, as it stands in the grid, to build a variant with other blanks around it
    // below.
    const QString price = history().cellText(3, 0);

    // "Add Another Series" itself adds nothing.
    chooser.setCurrentIndex(-1);
    // The prompt is put in as plain text with no item chosen, so the function has to recognize it
    // by its wording and leave the one series alone.
    chooser.setEditText(QStringLiteral("Add Another Series"));
    window->LoadCombinedActualsGraph();
    EXPECT_EQ(graph.NumSets(), 1);

    // A name with blanks around it still finds its column: PRICE joins SALES, standardized.
    chooser.addItem(QStringLiteral("  ") + price.trimmed() + QStringLiteral(" "));
    // The padded name is an extra entry at the end, chosen by index, so the text handed on has
    // blanks the grid's heading does not have in the same form.
    chooser.setCurrentIndex(chooser.count() - 1);
    emit chooser.activated(chooser.count() - 1);
    ASSERT_EQ(graph.NumSets(), 2);
    double sum = 0;
    const int points = props().NumberOfObservations();
    for (int p = 1; p <= points; ++p) sum += graph.value(2, p);
    EXPECT_NEAR(sum / points, 0, 1e-9);

    // A column without a first value: the graph keeps what it showed.
    const QString first = history().cellText(3, 1);
    // Only row 1 is emptied, while row 2 is made current: the first value of the column decides,
    // not the selected cell. The graph must still show the two sets from the step before. The old
    // value is put back afterwards, as PRICE is drawn again at the end.
    history().setCellText(3, 1, QString());
    selectCell(history(), 3, 2);
    window->LoadActualsGraph();
    EXPECT_EQ(graph.NumSets(), 2);
    history().setCellText(3, 1, first);

    // ADVERT's column headed DATE: the chooser ends there, the plot window goes on to PRICE.
    history().setCellText(2, 0, QStringLiteral("DATE"));
    // Called directly because changing a heading by setCellText is not one of the commands that
    // refresh the chooser. DATE now stands in column 2, the first input, so the list ends before
    // it has begun.
    window->AddNamestoGraph1();
    EXPECT_TRUE(offered().isEmpty());
    window->plotValuesWindow().ReloadValues();
    QStringList available;
    for (int i = 0; i < window->plotValuesWindow().AvailSer->count(); ++i)
        available << window->plotValuesWindow().AvailSer->item(i)->text().trimmed();
    // The DATE column itself is left out here too, but the listing goes on behind it, with the
    // output series last.
    EXPECT_EQ(available, QStringList({"PRICE", "SALES"}));
    // PRICE, past the date column, is still drawn from its column.
    selectCell(history(), 3, 1);
    window->LoadActualsGraph();
    ASSERT_EQ(graph.NumSets(), 1);
    // PRICE sits in column 3, behind the DATE column, and its values must come from there and not
    // from a column shifted by one.
    EXPECT_EQ(graph.value(1, 4), history().cellValue(3, 4));
}

// With one series AddNamestoGraph1 leaves the chooser as it was.
TEST_F(SeriesEditing, OneSeriesLeavesTheQuickGraphsChooserAlone) {
    // A second file is opened over the one from SetUp, so the chooser has already been through a
    // set with three series.
    replies.file(copyFixture("RETAINED.ASC"));
    window->mnu_File_Open_Click();
    ASSERT_EQ(props().NumberOfSeries(), 1);
    QComboBox& chooser = *window->cboActualsGraph;
    // An entry no series could have supplied serves as a marker. If the list were rebuilt or
    // emptied, it would be gone; the count of 1 also shows that opening the file had left the list
    // empty.
    chooser.addItem(QStringLiteral("KEPT"));
    window->AddNamestoGraph1();
    ASSERT_EQ(chooser.count(), 1);
    EXPECT_EQ(chooser.itemText(0), "KEPT");
}

}  // namespace

/*
 * Drives the spreadsheet grid through its named methods and its numbered settings, setDispatch and
 * dispatch, and checks the outcome in the QTableWidget behind it. The grid counts columns and rows
 * from 1 and keeps 0 for headers and row labels, so value cell (col, row) is table item (row - 1,
 * col - 1), with the two indices swapped. Cell settings go to the active cell, or to the whole
 * block while block mode is on. Both the selection and the mode stay in force between calls, so
 * the order of calls matters throughout.
 */
#include "platform/grid/SpreadGrid.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

#include "platform/forms/runtime_error.h"
#include "platform/grid/cell_text.h"
#include "platform/grid/color_value.h"
#include "platform/grid/grid_delegate.h"
#include "platform/grid/grid_numbers.h"
#include "tests/platform/qt_app.h"

namespace {

// A grid of `cols` x `rows` value cells, each holding "<col>.<row>".
std::unique_ptr<SpreadGrid> filledGrid(int cols, int rows) {
    // The application has to exist before the grid, which is a widget.
    vxtest::qtApp();
    auto grid = std::make_unique<SpreadGrid>();
    grid->setMaxCols(cols);
    grid->setMaxRows(rows);
    // Both loops start at 0, so headers, row labels and the corner are filled as well: "2.0" is
    // the header of column 2 and "0.4" the label of row 4.
    for (int c = 0; c <= cols; ++c)
        for (int r = 0; r <= rows; ++r) grid->setCellText(c, r, QStringLiteral("%1.%2").arg(c).arg(r));
    return grid;
}

// What the cell at (col, row) shows, as the grid's delegate draws it.
class ShownText : public SpreadGridDelegate {
public:
    // Deriving from the delegate gives access to initStyleOption, which Qt's item delegate keeps
    // protected. This is a second delegate on the same grid; the one installed in the view is left
    // alone.
    explicit ShownText(SpreadGrid& grid) : SpreadGridDelegate(grid), grid_(grid) {}
    QStyleOptionViewItem option(int col, int row) const {
        QStyleOptionViewItem o;
        // The model takes the row first and counts from 0, so (col, row) = (2, 3) becomes index
        // (2, 1).
        initStyleOption(&o, grid_.view()->model()->index(row - 1, col - 1));
        return o;
    }

private:
    SpreadGrid& grid_;
};

// Types `text` into the value cell (col, row) as a person would.
void typeInto(SpreadGrid& grid, int col, int row, const QString& text) {
    // The cast is not checked, so it relies on the view still having a SpreadGridDelegate
    // installed.
    auto* delegate = static_cast<SpreadGridDelegate*>(grid.view()->itemDelegate());
    const QModelIndex index = grid.view()->model()->index(row - 1, col - 1);
    QLineEdit editor;
    editor.setText(text);
    // Hands the text straight to the delegate, as happens when an editor is closed. The view is
    // not asked whether the cell may be edited, so locks and label cells must be tested through
    // the item flags.
    delegate->setModelData(&editor, grid.view()->model(), index);
}

}  // namespace

// ---- addressing

TEST(SpreadGrid, AddressesHeadersLabelsCornerAndValuesByColumnAndRow) {
    auto grid = filledGrid(3, 4);
    QTableWidget& table = *grid->view();
    // Header items count from 0, so item 1 is the header of column 2.
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), QStringLiteral("2.0"));
    EXPECT_EQ(table.verticalHeaderItem(3)->text(), QStringLiteral("0.4"));
    EXPECT_EQ(table.item(3, 2)->text(), QStringLiteral("3.4"));
    EXPECT_EQ(grid->cellText(0, 0), QStringLiteral("0.0"));

    // The active cell addresses the same cells.
    grid->setCol(2);
    grid->setRow(0);
    EXPECT_EQ(grid->Text(), QStringLiteral("2.0"));
    // Only the row changes here; the active column stays at 2 from before.
    grid->setRow(3);
    grid->setText(QStringLiteral("new"));
    EXPECT_EQ(grid->cellText(2, 3), QStringLiteral("new"));

    // Outside the grid nothing is written and nothing is read.
    grid->setCellText(4, 1, QStringLiteral("x"));
    grid->setCellText(1, 5, QStringLiteral("x"));
    grid->setCellText(-1, 1, QStringLiteral("x"));
    // A write outside the grid must not make it grow either, so the counts are checked as well as
    // the text.
    EXPECT_EQ(grid->MaxCols(), 3);
    EXPECT_EQ(grid->MaxRows(), 4);
    EXPECT_TRUE(grid->cellText(4, 1).isEmpty());
}

TEST(SpreadGrid, RaisingTheCountsAddsEmptyCellsAtTheEndAndLoweringDropsTheLast) {
    auto grid = filledGrid(2, 3);
    grid->setMaxCols(3);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("2.1"));
    EXPECT_TRUE(grid->cellText(3, 0).isEmpty());
    EXPECT_TRUE(grid->cellText(3, 1).isEmpty());
    // Row 3 loses its contents here, so raising the count again below brings back an empty row and
    // not the old "1.3".
    grid->setMaxRows(2);
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("1.2"));
    grid->setMaxRows(3);
    EXPECT_TRUE(grid->cellText(1, 3).isEmpty());
    grid->setMaxCols(0);
    grid->setMaxRows(0);
    EXPECT_EQ(grid->cellText(0, 0), QStringLiteral("0.0"));  // the corner stays
}

// ---- values

TEST(SpreadGrid, NumericCellsKeepTheirTextAndShowTheirDecimals) {
    auto grid = filledGrid(1, 3);
    grid->setCellValue(1, 1, 123.456789);
    grid->setCellValue(1, 2, 0.1);
    grid->setCellText(1, 3, QStringLiteral("abc"));
    // The arguments are first column, first row, last column, last row.
    grid->setBlock(1, 1, 1, 3);
    grid->setBlockMode(true);
    // With block mode on, the type and the decimals reach all three rows, including the one that
    // holds "abc".
    grid->setCellType(CELL_NUMBER);
    grid->setDecimals(2);
    grid->setBlockMode(false);

    // Decimals change only what is shown. The stored text keeps every digit, so 123.456789 appears
    // as 123.46 but reads back in full.
    EXPECT_EQ(grid->cellText(1, 1), QStringLiteral("123.456789"));
    EXPECT_EQ(grid->cellText(1, 2), QStringLiteral("0.1"));
    EXPECT_DOUBLE_EQ(grid->cellValue(1, 1), 123.456789);
    EXPECT_DOUBLE_EQ(grid->cellValue(1, 3), 0);  // no number reads as 0
    ShownText shown(*grid);
    EXPECT_EQ(shown.option(1, 1).text, QStringLiteral("123.46"));
    EXPECT_EQ(shown.option(1, 2).text, QStringLiteral("0.10"));
    EXPECT_EQ(shown.option(1, 3).text, QStringLiteral("abc"));
}

TEST(SpreadGrid, CellNumbersReadInTheProgramsNotationOnly) {
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    const Case cases[] = {{" 112", true, 112}, {"-0.25", true, -0.25}, {"1e3", true, 1000}, {".5", true, 0.5},
                          {"", false, 0},      {"1,000", false, 0},    {"1.2.3", false, 0}, {"inf", false, 0},
                          {"nan", false, 0},   {"12a", false, 0}};
    // A thousands comma, a second point and trailing letters are refused, and so are "inf" and
    // "nan", which many number parsers accept. Leading blanks are allowed.
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(readCellNumber(QString::fromLatin1(c.text), value), c.number) << c.text;
        if (c.number) { EXPECT_DOUBLE_EQ(value, c.value) << c.text; }
    }
    for (double v : {0.1, 1.0 / 3.0, -123456.789, 99999999999.0, 1e-300}) {
        double back = 0;
        ASSERT_TRUE(readCellNumber(cellNumberText(v), back));
        // Compared exactly and not within a tolerance: the text has to carry enough digits to give
        // back the same double, which for 1/3 takes more than the usual six.
        EXPECT_EQ(back, v);
    }
}

// ---- blocks, formats and locks

TEST(SpreadGrid, CellSettingsGoToTheBlockInBlockModeAndToTheActiveCellOtherwise) {
    auto grid = filledGrid(4, 4);
    grid->setBlock(2, 2, 3, 4);  // columns 2-3, rows 2-4
    grid->setBlockMode(true);
    grid->setBackColor(kColorLightGreen);
    grid->setBlockMode(false);
    // No column or row was set in between, so the active cell is the first corner of the block
    // given above.
    grid->setBackColor(kColorWhite);  // only (2, 2)
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r) {
            const bool inBlock = c >= 2 && c <= 3 && r >= 2;
            // A cell whose colour was never set reads -1.
            const int expected = (c == 2 && r == 2) ? kColorWhite : inBlock ? kColorLightGreen : -1;
            EXPECT_EQ(grid->cellFormat(c, r).backColor, expected) << c << "," << r;
        }
    // A block may be given from its far corner, and is cut at the grid's edge.
    grid->setBlock(4, 9, 4, 3);
    grid->setBlockMode(true);
    grid->setDecimals(5);
    // Rows 9 to 3 are put in order and cut to 3 to 4 in a grid of four rows. Row 2 lies outside
    // and still has the 2 decimals of an untouched cell.
    EXPECT_EQ(grid->cellFormat(4, 3).decimals, 5);
    EXPECT_EQ(grid->cellFormat(4, 4).decimals, 5);
    EXPECT_EQ(grid->cellFormat(4, 2).decimals, 2);
}

TEST(SpreadGrid, TheNumberedLockSequenceLocksTheBlockAndShowsItsColours) {
    auto grid = filledGrid(3, 5);
    grid->setDispatch(GP_REDRAW, false);
    grid->setDispatch(GP_COL, 2);
    grid->setDispatch(GP_COL2, 2);
    grid->setDispatch(GP_ROW, 1);
    // The last row is read from the grid itself, so the block covers all five rows without naming
    // their number.
    grid->setDispatch(GP_ROW2, grid->dispatch(GP_MAX_ROWS));
    grid->setDispatch(GP_BLOCK_MODE, true);
    // A cell counts as locked only when both lock and protect are set, so both go to the block
    // before block mode is turned off.
    grid->setDispatch(GP_LOCK, true);
    grid->setDispatch(GP_PROTECT, true);
    grid->setDispatch(GP_BLOCK_MODE, false);
    // Set with block mode off, yet the colour shows on every locked cell checked below and not
    // just on the active one. The number is 192 * 65536 + 192 * 256 + 192, the grey (192, 192,
    // 192).
    grid->setDispatch(GP_LOCK_BACK_COLOR, 12632256);
    grid->setDispatch(GP_LOCK_FORE_COLOR, 0);
    grid->setDispatch(GP_REDRAW, true);

    QTableWidget& table = *grid->view();
    for (int r = 1; r <= 5; ++r) {
        EXPECT_TRUE(grid->cellFormat(2, r).locked());
        EXPECT_FALSE(table.item(r - 1, 1)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(table.item(r - 1, 0)->flags() & Qt::ItemIsEditable);
    }
    EXPECT_FALSE(grid->cellFormat(2, 0).locked());  // the header row is not part of the block
    ShownText shown(*grid);
    // The lock colours appear only in what is drawn for a locked cell; column 1, which is not
    // locked, must not take them.
    EXPECT_EQ(shown.option(2, 3).backgroundBrush.color(), QColor(192, 192, 192));
    EXPECT_EQ(shown.option(2, 3).palette.color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_NE(shown.option(1, 3).backgroundBrush.color(), QColor(192, 192, 192));

    // The settings of the active cell read back.
    grid->setCol(2);
    grid->setRow(4);
    EXPECT_EQ(grid->dispatch(GP_LOCK).toBool(), true);
    EXPECT_EQ(grid->dispatch(GP_LOCK_BACK_COLOR).toInt(), 12632256);
    // One flag alone does not lock.
    grid->setBlock(3, 1, 3, 1);
    // Lock without protect leaves the cell editable.
    grid->setLock(true);
    EXPECT_FALSE(grid->cellFormat(3, 1).locked());
    EXPECT_TRUE(table.item(0, 2)->flags() & Qt::ItemIsEditable);
}

TEST(SpreadGrid, EveryNumberedSettingReadsBackWhatWasWritten) {
    auto grid = filledGrid(3, 3);
    grid->setDispatch(GP_COL, 1);
    grid->setDispatch(GP_ROW, 2);
    const std::pair<int, QVariant> settings[] = {
        {GP_CELL_TYPE, 1}, {GP_ALIGNMENT, 2},    {GP_DECIMALS, 4},       {GP_MAXIMUM, 99999999999.0},
        {GP_FORMATTED, 1}, {GP_BACK_COLOR, 12632256}, {GP_POSITION, 0}, {GP_FLAG_6, true},
        {GP_FLAG_47, false}, {GP_FLAG_48, false}, {GP_TEXT, QStringLiteral(" 42 ")}, {GP_BLOCK_MODE, false}};
    for (const auto& [id, value] : settings) {
        // Each setting is read back directly after it is written, on cell (1, 2). The text " 42 "
        // shows that blanks around an entry are kept.
        grid->setDispatch(id, value);
        EXPECT_EQ(grid->dispatch(id), value) << id;
    }
    // The third argument names the column, so the width goes to column 2 although column 1 is
    // active. Without it, as for the hidden setting below, the active column is meant.
    grid->setDispatch(GP_COL_WIDTH, 10, 2);
    EXPECT_EQ(grid->dispatch(GP_COL_WIDTH, 2).toDouble(), 10);
    EXPECT_EQ(grid->dispatch(GP_COL_WIDTH, 1).toDouble(), grid->colWidth(1));
    grid->setDispatch(GP_COL_HIDDEN, true);
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_TRUE(grid->dispatch(GP_COL_HIDDEN).toBool());
    grid->setDispatch(GP_COL_HIDDEN, false);
    EXPECT_FALSE(grid->view()->isColumnHidden(0));
}

TEST(SpreadGrid, UnknownAndReadOnlyNumbersRaiseTheirErrors) {
    auto grid = filledGrid(1, 1);
    // Gives the number of the runtime error raised by a call, or 0 when it raises none. An
    // exception of another type is not caught here and fails the test.
    const auto errorOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const forms::RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    // An unknown number gives 438 for writing and reading alike, while 383 is for settings that
    // exist but may not be written.
    EXPECT_EQ(errorOf([&] { grid->setDispatch(999, 1); }), 438);
    EXPECT_EQ(errorOf([&] { grid->dispatch(999); }), 438);
    EXPECT_EQ(errorOf([&] { grid->setDispatch(GP_TEXT_WIDTH, 1, 1); }), 383);
    EXPECT_EQ(errorOf([&] { grid->setDispatch(GP_CURRENT_COL, 1); }), 383);
    // The setting itself is known here, but 99 is no action, which is an error of its own.
    EXPECT_EQ(errorOf([&] { grid->setDispatch(GP_ACTION, 99); }), 5);
}

// ---- widths

TEST(SpreadGrid, WidthsAreKeptInCharactersAndFittedToTheWidestText) {
    auto grid = filledGrid(2, 3);
    grid->setCellText(1, 0, QStringLiteral("A_RATHER_LONG_HEADER_NAME"));
    grid->setCellText(2, 2, QStringLiteral("1234567890123456"));
    grid->setCellText(0, 3, QStringLiteral("    3   2010/3"));
    // Widths are in characters and not pixels. The header has 25 and the number below it 16, but
    // glyph widths depend on the font, so the limits are set lower.
    const double header = grid->textWidth(1);
    const double value = grid->textWidth(2);
    EXPECT_GE(header, 20);
    EXPECT_GE(value, 14);
    // Column 0, the row labels, is fitted along with the values.
    grid->fitColWidths(0, 2);
    EXPECT_EQ(grid->colWidth(1), header);
    EXPECT_EQ(grid->colWidth(2), value);
    EXPECT_GT(grid->view()->columnWidth(0), grid->view()->columnWidth(1) / 2);
    // The row labels live in the table's vertical header, whose width is in pixels, so the 14
    // characters of the longest label are converted through the font's average width.
    EXPECT_GE(grid->view()->verticalHeader()->width(), 14 * QFontMetrics(grid->view()->font()).averageCharWidth());
    // Decimals count in a numeric column's width.
    grid->setBlock(2, 1, 2, 3);
    grid->setBlockMode(true);
    grid->setCellType(CELL_NUMBER);
    grid->setDecimals(6);
    // Six decimals turn "2.1" into "2.100000", and the long number grows as well, so the width
    // must follow the text shown and not the text stored.
    EXPECT_GT(grid->textWidth(2), value);
}

// ---- actions

TEST(SpreadGrid, InsertingAColumnMovesTheRestRightAndKeepsTheCount) {
    auto grid = filledGrid(3, 2);
    grid->setColWidth(2, 15);
    // Raise the count, then insert at column 2: the new last column is the one pushed out.
    grid->setDispatch(GP_MAX_COLS, 4);
    grid->setDispatch(GP_COL, 2);
    // Writing the action number carries the action out at once, on the active column.
    grid->setDispatch(GP_ACTION, GA_INSERT_COL);
    EXPECT_EQ(grid->MaxCols(), 4);
    EXPECT_EQ(grid->cellText(1, 1), QStringLiteral("1.1"));
    EXPECT_TRUE(grid->cellText(2, 0).isEmpty());
    EXPECT_TRUE(grid->cellText(2, 1).isEmpty());
    EXPECT_EQ(grid->cellText(3, 0), QStringLiteral("2.0"));
    EXPECT_EQ(grid->cellText(4, 2), QStringLiteral("3.2"));
    // The width of 15 was set on column 2 and moves to column 3 with its cells.
    EXPECT_EQ(grid->colWidth(3), 15);
    // Appending: the count grows, the new last column becomes active, insert there.
    grid->setMaxCols(5);
    grid->setCol(5);
    // The active column is the empty last one, so the insertion pushes out only that and leaves
    // columns 1 to 4 as they were.
    grid->insertColumn();
    EXPECT_EQ(grid->MaxCols(), 5);
    EXPECT_EQ(grid->cellText(4, 2), QStringLiteral("3.2"));
}

TEST(SpreadGrid, ClearingTheActiveColumnEmptiesItsCellsAndSettings) {
    auto grid = filledGrid(3, 2);
    // The block starts at row 0, so the header gets the colour and the lock too, and clearing has
    // to remove them there as well.
    grid->setBlock(3, 0, 3, 2);
    grid->setBlockMode(true);
    grid->setBackColor(kColorLightGrey);
    grid->setLock(true);
    grid->setProtect(true);
    grid->setBlockMode(false);
    // The block's first corner left column 3 active, and the action works on the active column and
    // not on the block.
    grid->setDispatch(GP_ACTION, GA_CLEAR_COL);
    for (int r = 0; r <= 2; ++r) {
        EXPECT_TRUE(grid->cellText(3, r).isEmpty());
        EXPECT_EQ(grid->cellFormat(3, r).backColor, -1);
        EXPECT_FALSE(grid->cellFormat(3, r).locked());
    }
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("2.1"));
    grid->setMaxCols(2);
    EXPECT_EQ(grid->MaxCols(), 2);
}

TEST(SpreadGrid, TheActiveCellActionMakesTheCellCurrent) {
    auto grid = filledGrid(3, 50);
    // Small enough that 50 rows cannot all be in view, so bringing row 40 to the top needs a real
    // scroll.
    grid->resize(300, 200);
    grid->show();
    grid->setDispatch(GP_COL, 3);
    grid->setDispatch(GP_ROW, 40);
    grid->setDispatch(GP_POSITION, 0);
    grid->setDispatch(GP_ACTION, GA_ACTIVE_CELL);
    // The table counts from 0 and gives 39 for row 40, whereas the grid's own current column below
    // is read back as 3.
    EXPECT_EQ(grid->view()->currentRow(), 39);
    EXPECT_EQ(grid->dispatch(GP_CURRENT_COL).toInt(), 3);
    EXPECT_EQ(grid->view()->rowAt(0), 39);  // scrolled to the top
}

TEST(SpreadGrid, RepaintingIsOffDuringABatch) {
    auto grid = filledGrid(1, 1);
    // The setting acts on the view, whose updates are turned off with it, and it reads back as
    // written.
    grid->setDispatch(GP_REDRAW, false);
    EXPECT_FALSE(grid->view()->updatesEnabled());
    EXPECT_FALSE(grid->dispatch(GP_REDRAW).toBool());
    grid->setDispatch(GP_REDRAW, true);
    EXPECT_TRUE(grid->view()->updatesEnabled());
}

// A grid whose redraw a flow left off (the main window's reset leaves it so
// until the grid is filled next) still paints once events run, as under a
// menu or a dialog, instead of showing a blank area.
TEST(SpreadGrid, RedrawLeftOffDoesNotBlankTheGridOnceEventsRun) {
    auto grid = filledGrid(2, 3);
    grid->show();
    grid->setDispatch(GP_REDRAW, false);
    grid->setCellText(1, 1, QStringLiteral("7"));
    EXPECT_FALSE(grid->view()->updatesEnabled()) << "the batch itself is not painted";
    // Handling the waiting events turns the view's updates on again without touching the setting,
    // so from here on the two differ.
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->view()->updatesEnabled());
    EXPECT_FALSE(grid->dispatch(GP_REDRAW).toBool()) << "the setting reads as it was set";
}

// ---- a person's entries

TEST(SpreadGrid, ANumericCellTakesOnlyNumbersWithinItsMaximum) {
    auto grid = filledGrid(1, 1);
    grid->setBlock(1, 1, 1, 1);
    grid->setCellType(CELL_NUMBER);
    grid->setMaximum(1000);
    std::vector<std::pair<int, int>> edits;
    // Collects the cells reported as changed by an entry, so that refused entries can be told from
    // accepted ones.
    QObject::connect(grid.get(), &SpreadGrid::edited, [&](int c, int r) { edits.emplace_back(c, r); });

    // The entries run in order on one cell, so a refused one leaves the text from before: "abc" is
    // no number and "1000.5" is above 1000, and both leave 12.5. An empty entry is accepted and
    // clears the cell.
    const std::pair<const char*, const char*> entries[] = {
        {"12.5", "12.5"}, {"abc", "12.5"}, {"1000.5", "12.5"}, {"-1000", "-1000"}, {"", ""}, {"7", "7"}};
    for (const auto& [typed, kept] : entries) {
        typeInto(*grid, 1, 1, QString::fromLatin1(typed));
        EXPECT_EQ(grid->cellText(1, 1), QString::fromLatin1(kept)) << typed;
    }
    // Four of the six entries are accepted; the two refused ones must not be reported.
    EXPECT_EQ(edits.size(), 4u);
    EXPECT_EQ(edits.front(), std::make_pair(1, 1));
}

TEST(SpreadGrid, TextCellsTakeAnyTextAndLabelCellsNone) {
    auto grid = filledGrid(2, 1);
    // The cell has no type set, so a date, which is no number, is kept as typed.
    typeInto(*grid, 1, 1, QStringLiteral("01/02/2000"));
    EXPECT_EQ(grid->cellText(1, 1), QStringLiteral("01/02/2000"));
    grid->setBlock(2, 1, 2, 1);
    grid->setCellType(CELL_LABEL);
    // A label cell is closed through its item flag, without any lock or protect setting.
    EXPECT_FALSE(grid->view()->item(0, 1)->flags() & Qt::ItemIsEditable);
}

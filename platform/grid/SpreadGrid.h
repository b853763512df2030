// The spreadsheet grid of the front ends' windows.
//
// Cells are addressed by column and row from 0: row 0 holds the column
// headers, column 0 the row labels, columns 1 to MaxCols and rows 1 to
// MaxRows the values. Callers either address a cell directly (cellText,
// setCellText...) or, as the grid control is driven by number, set the
// active cell (Col, Row) and work on it; with block mode on, the cell
// settings apply to the block from the active cell to (Col2, Row2).
//
// A numeric cell keeps the text written into it whole and shows the value
// with its decimal places, so what a program reads back is what it wrote.
#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <map>
#include <vector>

#include "platform/grid/cell_format.h"

class QAbstractButton;
class QTableWidget;
class QTableWidgetItem;

class SpreadGrid : public QWidget {
    Q_OBJECT

public:
    explicit SpreadGrid(QWidget* parent = nullptr);
    ~SpreadGrid() override;

    // Size; raising a count adds empty columns or rows at the end, lowering
    // it drops the last ones.
    int MaxCols() const;
    void setMaxCols(int count);
    int MaxRows() const;
    void setMaxRows(int count);

    // The active cell and the end of the block that starts there.
    int Col() const { return col_; }
    void setCol(int col) { col_ = col; }
    int Row() const { return row_; }
    void setRow(int row) { row_ = row; }
    int Col2() const { return col2_; }
    void setCol2(int col) { col2_ = col; }
    int Row2() const { return row2_; }
    void setRow2(int row) { row2_ = row; }
    // Sets the active cell and the block end in one call.
    void setBlock(int col, int row, int col2, int row2);
    bool blockMode() const { return blockMode_; }
    void setBlockMode(bool on) { blockMode_ = on; }

    // Text of the active cell.
    QString Text() const { return cellText(col_, row_); }
    void setText(const QString& text) { setCellText(col_, row_, text); }

    // Any cell directly. A cell outside the grid reads empty and takes no text.
    QString cellText(int col, int row) const;
    void setCellText(int col, int row, const QString& text);
    // The cell's number: its text read as a number, 0 when it holds none.
    double cellValue(int col, int row) const;
    // Writes the shortest text that reads back as `value`.
    void setCellValue(int col, int row, double value);

    // Hidden flag of the active column.
    bool columnHidden() const { return isColumnHidden(col_); }
    void setColumnHidden(bool hidden) { setColumnHidden(col_, hidden); }
    bool isColumnHidden(int col) const;
    void setColumnHidden(int col, bool hidden);

    // Cell settings: read from the active cell; written to the block in
    // block mode, else to the active cell.
    CellFormat format() const { return cellFormat(col_, row_); }
    CellFormat cellFormat(int col, int row) const;
    void setCellType(int type);
    void setAlignment(int alignment);
    void setDecimals(int decimals);
    void setMaximum(double maximum);
    void setBackColor(int colorValue);
    void setFormatted(int mark);
    void setLock(bool on);
    void setProtect(bool on);
    // Every setting of one cell at once, as cellFormat read it.
    void setCellFormat(int col, int row, const CellFormat& format);

    // Colours of locked cells for the whole grid; -1 leaves the cells' own.
    int lockBackColor() const { return lockBackColor_; }
    void setLockBackColor(int colorValue);
    int lockForeColor() const { return lockForeColor_; }
    void setLockForeColor(int colorValue);

    // Column widths in characters of the grid's font; column 0 is the label column.
    double colWidth(int col) const;
    void setColWidth(int col, double chars);
    // The width, in the same measure, that the widest text of the column needs.
    double textWidth(int col) const;
    // Fits columns first to last to their texts.
    void fitColWidths(int first, int last);

    // Actions on the active cell.
    void insertColumn();     // an empty column at the active column, the ones from there move right, the last drops off
    void clearColumn();      // texts and settings of every cell of the active column
    void deleteColumn();     // removes the active column; the ones after it move left and the count drops by one
    void activateCell();     // the active cell becomes the control's current cell, scrolled to by `position`
    int position() const { return position_; }
    void setPosition(int position) { position_ = position; }
    // Column of the cell the person is on (0 when none).
    int currentCol() const;

    // Redraw off holds the grid's repainting during a batch of changes; the
    // setting reads off until switched on, but the grid paints again as soon
    // as events run.
    bool redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Settings by number (grid_numbers.h). `index` is the column for the
    // indexed settings. A number the grid does not know raises error 438; a
    // read-only setting written raises error 383.
    void setDispatch(int id, const QVariant& value, int index = 0);
    QVariant dispatch(int id, int index = 0) const;

    // The table that shows the cells, for placing focus and pop-up menus.
    QTableWidget* view() const { return table_; }

signals:
    // A person changed the text of a cell.
    void edited(int col, int row);
    // A person entered a text that a numeric cell does not take; the cell kept its text.
    void entryRefused(int col, int row, const QString& text);
    // A person clicked a cell (row 0: a header, column 0: a label).
    void clicked(int col, int row);

private:
    QTableWidgetItem* item(int col, int row) const;
    QTableWidgetItem* itemForWrite(int col, int row);
    bool contains(int col, int row) const;
    // Applies `change` to the format of every cell the cell settings address.
    template <typename Change>
    void changeFormats(Change change);
    void applyHeaderLook(QTableWidgetItem& item, const CellFormat& format) const;
    void applyColWidth(int col);
    double charWidth() const;
    void doAction(int action);
    void refreshCorner();

    QTableWidget* table_;
    QTableWidgetItem* corner_;
    QAbstractButton* cornerButton_ = nullptr;
    int col_ = 0, row_ = 0, col2_ = 0, row2_ = 0;
    bool blockMode_ = false;
    bool redraw_ = true;
    int position_ = 0;
    int lockBackColor_ = -1, lockForeColor_ = -1;
    std::vector<double> widths_;  // per column from 0: width in characters, negative while unset
    std::map<int, QVariant> kept_;  // settings the grid keeps without acting on them

    bool eventFilter(QObject* watched, QEvent* event) override;
};

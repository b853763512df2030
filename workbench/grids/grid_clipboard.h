// The text a data grid copies to and takes from the clipboard: cells of a
// block, tab-separated, one line per row, as spreadsheets exchange them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class SpreadGrid;

// The block (c1, r1) to (c2, r2) of `grid` as clipboard text.
QString blockText(const SpreadGrid& grid, int c1, int r1, int c2, int r2);

// Clipboard text split into rows of cells; the line end after the last row
// is not a row.
std::vector<QStringList> clipboardRows(const QString& text);

// Why a paste at (col, row) is refused, empty when it may go ahead: every
// cell must be a number no larger in size than `maximum`, and the block
// must lie within rows 1 to the grid's last and columns up to `lastCol`,
// on cells that are neither hidden nor locked.
QString pasteRefusal(const SpreadGrid& grid, const std::vector<QStringList>& rows, int col, int row, int lastCol,
                     double maximum);

// Writes the rows into the grid from (col, row); the caller checked them.
void pasteRows(SpreadGrid& grid, const std::vector<QStringList>& rows, int col, int row);

/*
 * Converts between grid cells and tab-separated clipboard text. Copying is blockText alone;
 * pasting runs in three steps, where clipboardRows splits the text, pasteRefusal checks the whole
 * block against the grid, and pasteRows writes it. Since all checks come before the first write, a
 * refused paste leaves the grid unchanged.
 */
#include "workbench/grids/grid_clipboard.h"

#include <cmath>

#include "platform/grid/SpreadGrid.h"
#include "platform/grid/cell_text.h"

QString blockText(const SpreadGrid& grid, int c1, int r1, int c2, int r2) {
    QStringList lines;
    for (int r = r1; r <= r2; ++r) {
        QStringList cells;
        for (int c = c1; c <= c2; ++c) cells << grid.cellText(c, r);
        lines << cells.join(QLatin1Char('\t'));
    }
    // Every row ends in a line end, the last included: a 2 by 2 block reads "1\t2\r\n3\t4\r\n".
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

std::vector<QStringList> clipboardRows(const QString& text) {
    QString all = text;
    // The pairs go first; replacing a lone "\r" before them would turn each "\r\n" into two line
    // ends and put an empty row after every line.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = all.split(QLatin1Char('\n'));
    // Removes a single empty line only: "1\n2\n" gives two rows, "1\n\n" keeps a second row with
    // one empty cell. Empty text gives no rows, which pasteRefusal reports.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    std::vector<QStringList> rows;
    for (const QString& line : lines) rows.push_back(line.split(QLatin1Char('\t')));
    return rows;
}

QString pasteRefusal(const SpreadGrid& grid, const std::vector<QStringList>& rows, int col, int row, int lastCol,
                     double maximum) {
    if (rows.empty()) return QStringLiteral("The clipboard holds no values to paste.");
    int width = 0;
    for (const QStringList& cells : rows) width = std::max(width, static_cast<int>(cells.size()));
    const int height = static_cast<int>(rows.size());
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < rows[i].size(); ++j) {
            double value = 0;
            const QString& cell = rows[i][j];
            if (!readCellNumber(cell, value) || std::fabs(value) > maximum)
                return QStringLiteral("The copied cell \"%1\" (row %2, column %3 of the copied block) is not a number "
                                      "from -%4 to %4. Nothing was pasted.")
                    .arg(cell.trimmed())
                    .arg(i + 1)
                    .arg(j + 1)
                    .arg(cellNumberText(maximum));
        }
    }
    // Room counts the selected cell itself: with 10 rows and row 8 selected it is 10 - 8 + 1 = 3.
    // A row or column below 1, such as a header, has no room, so any block is refused.
    const int roomRows = row < 1 ? 0 : std::max(grid.MaxRows() - row + 1, 0);
    const int roomCols = col < 1 ? 0 : std::max(lastCol - col + 1, 0);
    if (height > roomRows || width > roomCols)
        return QStringLiteral("The copied block of %1 rows and %2 columns does not fit the spreadsheet from the "
                              "selected cell, which has room for %3 rows and %4 columns. Nothing was pasted.")
            .arg(height)
            .arg(width)
            .arg(roomRows)
            .arg(roomCols);
    // Tests the full rectangle of the widest row, even where shorter rows would write nothing.
    for (int c = col; c < col + width; ++c) {
        if (grid.isColumnHidden(c))
            return QStringLiteral("The copied block would reach a hidden column. Nothing was pasted.");
        for (int r = row; r < row + height; ++r)
            if (grid.cellFormat(c, r).locked())
                return QStringLiteral("The copied block would reach the locked cells of \"%1\", which the program "
                                      "computes. Nothing was pasted.")
                    .arg(grid.cellText(c, 0).trimmed());
    }
    return {};
}

void pasteRows(SpreadGrid& grid, const std::vector<QStringList>& rows, int col, int row) {
    // The earlier redraw state is put back, so a caller that already had it off keeps it off.
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    for (size_t i = 0; i < rows.size(); ++i)
        for (int j = 0; j < rows[i].size(); ++j)
            grid.setCellText(col + j, row + static_cast<int>(i), rows[i][j].trimmed());
    grid.setRedraw(redraw);
}

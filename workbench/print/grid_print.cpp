/*
 * Lays a block of grid cells out on printer pages and paints them with title, page number, shading
 * and frame. The settings come from a store that keeps one record per grid, and printGrid turns
 * them into a range of columns and rows, then into a number of pages, then into the pages to
 * print. Column widths are measured once, before the first page, so that the columns line up from
 * page to page. Painting runs between beginPrint and endPrint, which raise the printer error, so a
 * count is returned only for a print that ended well.
 */
#include "workbench/print/grid_print.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>
#include <algorithm>
#include <map>

#include "platform/grid/SpreadGrid.h"
#include "workbench/print/printer_output.h"

namespace {

// The lowest byte is red, the next green, the third blue: 255 gives pure red and 65280 pure green.
QColor colourOf(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// The last row and column that hold data.
void dataExtent(const SpreadGrid& grid, int& lastCol, int& lastRow) {
    // Column and row are tracked apart, so the corner cell itself may be empty: data in column 5
    // row 1 and in column 2 row 9 gives 5 and 9. Header cells do not count, and a grid without
    // data leaves both at 0.
    lastCol = lastRow = 0;
    for (int c = 1; c <= grid.MaxCols(); ++c)
        for (int r = 1; r <= grid.MaxRows(); ++r)
            if (!grid.cellText(c, r).isEmpty()) {
                lastCol = std::max(lastCol, c);
                lastRow = std::max(lastRow, r);
            }
}

}  // namespace

GridPrint& gridPrint(const SpreadGrid& grid) {
    // The key is the grid's address, and the first call for it makes a record of defaults. Map
    // entries do not move when others are added, so a reference handed out earlier stays good.
    static std::map<const SpreadGrid*, GridPrint> settings;
    return settings[&grid];
}

int printGrid(const SpreadGrid& grid, const GridPrint& s, QPrinter& printer) {
    int c1 = 1, r1 = 1, c2 = grid.MaxCols(), r2 = grid.MaxRows();
    if (s.useDataMax) dataExtent(grid, c2, r2);
    // A selected block replaces the data extent found above. Its corners may come in either order
    // and are held inside the grid: col 5 with col2 2 prints columns 2 to 5.
    if (s.type == 1) {
        c1 = std::max(1, std::min(s.col, s.col2));
        c2 = std::min(grid.MaxCols(), std::max(s.col, s.col2));
        r1 = std::max(1, std::min(s.row, s.row2));
        r2 = std::min(grid.MaxRows(), std::max(s.row, s.row2));
    }
    // Orientation and margins are set before the painter begins, since a change during a print
    // takes effect from the next page on.
    printer.setPageOrientation(s.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // 1440 twips make an inch, and so do 72 points: a margin of 720 becomes 36 points.
    printer.setPageMargins(QMarginsF(s.marginLeft / 1440 * 72, s.marginTop / 1440 * 72, s.marginRight / 1440 * 72,
                                     s.marginBottom / 1440 * 72),
                           QPageLayout::Point);
    QPainter painter;
    beginPrint(painter, printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
        -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    // Measured for the printer and not the screen, so that heights and widths are in the same
    // pixels as the page rectangle.
    const QFontMetricsF fm(painter.font(), &printer);
    const double rowHeight = fm.height() * 1.4;
    // Column widths from the widest text of each column, scaled to the page width.
    std::vector<int> cols;
    // Column 0 holds the row headers and goes first.
    if (s.rowHeaders) cols.push_back(0);
    for (int c = c1; c <= c2; ++c)
        if (!grid.isColumnHidden(c)) cols.push_back(c);
    std::vector<double> widths;
    for (int c : cols) {
        double w = 0;
        // Starts at row 0 so that a header wider than its data still fits. Rows above the block
        // count too.
        for (int r = 0; r <= r2; ++r) w = std::max(w, fm.horizontalAdvance(grid.cellText(c, r)));
        widths.push_back(w + fm.averageCharWidth() * 2);
    }
    double total = 0;
    for (double w : widths) total += w;
    // Wide grids shrink to the page, narrow ones are not stretched. The font keeps its size either
    // way.
    const double scale = total > page.width() ? page.width() / total : 1.0;
    for (double& w : widths) w *= scale;
    // The title line and the page line take two rows of each page.
    const int perPage = std::max(1, static_cast<int>(page.height() / rowHeight) - (s.colHeaders ? 1 : 0) - 2);
    const int rows = std::max(0, r2 - r1 + 1);
    // Rounds up: 85 rows at 40 a page give (85 + 39) / 40 = 3. No rows still give one page, with
    // title and page number.
    const int pages = std::max(1, (rows + perPage - 1) / perPage);
    int first = 1, last = pages;
    // The current page holds the grid's current row.
    if (s.type == 2) {
        // The view counts rows from 0, the grid from 1. With r1 1 and 40 rows a page, grid row 41
        // is on page 2; a row above the block, or no current row, gives page 1.
        const int current = grid.view()->currentRow() + 1;
        first = last = std::clamp(current >= r1 ? (current - r1) / perPage + 1 : 1, 1, pages);
    }
    if (s.type == 3) {
        // A range that starts after the last page leaves first above last, so the loop is skipped
        // and the count is 0.
        first = std::max(1, s.pageStart);
        last = std::min(pages, s.pageEnd);
    }
    int printed = 0;
    for (int p = first; p <= last; ++p) {
        // Beginning the painter has already opened the first page.
        if (printed > 0) printer.newPage();
        painter.drawText(QRectF(0, 0, page.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter, s.title);
        painter.drawText(QRectF(0, page.height() - rowHeight, page.width(), rowHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("Page %1 of %2").arg(p).arg(pages));
        double y = rowHeight;
        // Paints one row at y and moves y down, so calls must come in page order. Within a cell
        // the fill comes first, then the box, then the text, as later painting covers earlier.
        const auto drawRow = [&](int r, bool header) {
            double x = 0;
            for (std::size_t k = 0; k < cols.size(); ++k) {
                const QRectF cell(x, y, widths[k], rowHeight);
                const CellFormat f = grid.cellFormat(cols[k], r);
                // Header shading wins over the cell's own colour; a negative backColor means no
                // fill.
                if (s.shadows && (header || cols[k] == 0)) painter.fillRect(cell, QColor(224, 224, 224));
                else if (s.color && f.backColor >= 0) painter.fillRect(cell, colourOf(f.backColor));
                if (s.gridLines) painter.drawRect(cell);
                const Qt::Alignment align = f.alignment == ALIGN_RIGHT    ? Qt::AlignRight
                                            : f.alignment == ALIGN_CENTRE ? Qt::AlignHCenter
                                                                          : Qt::AlignLeft;
                painter.drawText(cell.adjusted(fm.averageCharWidth() / 2, 0, -fm.averageCharWidth() / 2, 0),
                                 align | Qt::AlignVCenter, grid.cellText(cols[k], r));
                x += widths[k];
            }
            y += rowHeight;
        };
        if (s.colHeaders) drawRow(0, true);
        // With r1 1 and 40 rows a page, page 2 takes rows 41 to 80; r2 cuts the last page short.
        for (int r = r1 + (p - 1) * perPage; r <= std::min(r2, r1 + p * perPage - 1); ++r) drawRow(r, false);
        // Drawn after the rows, because only then does y hold the bottom of the table.
        if (s.border) {
            double w = 0;
            for (double x : widths) w += x;
            painter.drawRect(QRectF(0, rowHeight, w, y - rowHeight));
        }
        ++printed;
    }
    endPrint(painter, printer);
    return printed;
}

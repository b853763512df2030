// Printing a spreadsheet grid: the print settings it keeps and the pages
// it makes on a printer.
#pragma once

#include <QString>

class QPrinter;
class SpreadGrid;

// What the print dialog and the page set-up give a grid to print by.
struct GridPrint {
    bool colHeaders = true, rowHeaders = true, border = true, color = true, gridLines = true, shadows = true;
    bool useDataMax = true;          // only up to the last cell that holds data
    int type = 0;                    // 0 all, 1 the selected block, 2 the current page, 3 pages start..end
    int pageStart = 1, pageEnd = 1;
    int col = 1, row = 1, col2 = 1, row2 = 1;  // the block of type 1
    double marginLeft = 720, marginRight = 720, marginTop = 720, marginBottom = 720;  // twips
    int orientation = 1;             // 1 portrait, 2 landscape
    QString title;                   // over every page, with "Page n of m" under it
};

// The print settings of `grid`, kept for as long as the program runs.
GridPrint& gridPrint(const SpreadGrid& grid);

// Prints `grid` by `settings` on `printer`; the number of pages printed.
// The current page is the page of the grid's current row. A printer that
// cannot start raises error 482.
int printGrid(const SpreadGrid& grid, const GridPrint& settings, QPrinter& printer);

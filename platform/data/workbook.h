// A table of cells as a delimited text file or a workbook sheet holds it.
//
// Rows and columns count from 0. A row keeps only the cells its source
// gave: a delimited line of three fields is a row of three cells, so a
// caller can tell a cell that is missing from one that is empty.
#pragma once

#include <QString>
#include <vector>

namespace data {

struct Sheet {
    QString name;
    std::vector<std::vector<QString>> rows;
    bool cut = false;  // the source held more than its reader kept

    // The cell's text; empty when the source has no such cell.
    QString cell(int row, int col) const;
    // True when the source gave the cell (empty or not).
    bool hasCell(int row, int col) const;
    int rowCount() const { return static_cast<int>(rows.size()); }
    int columnCount() const;  // the longest row
};

struct Workbook {
    std::vector<Sheet> sheets;  // in workbook order
    // Named ranges, each its name and the cells it covers on its sheet
    // (within the sheet's used area), in workbook order.
    std::vector<Sheet> ranges;
};

}  // namespace data

/*
 * Looks up cells in a table whose rows may differ in length, so bounds are checked against the
 * asked row, not the widest.
 */
#include "platform/data/workbook.h"

#include <algorithm>

namespace data {

bool Sheet::hasCell(int row, int col) const {
    return row >= 0 && col >= 0 && row < rowCount() && col < static_cast<int>(rows[row].size());
}

QString Sheet::cell(int row, int col) const { return hasCell(row, col) ? rows[row][col] : QString(); }

int Sheet::columnCount() const {
    size_t widest = 0;
    for (const auto& row : rows) widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

}  // namespace data

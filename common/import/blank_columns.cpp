#include "common/import/blank_columns.h"

#include <algorithm>

namespace bulkimport {

void cutBlankColumns(data::Sheet& sheet, int limit) {
    int blanks = 0;
    const int columns = sheet.columnCount();
    for (int c = 0; c < columns; ++c) {
        if (!sheet.cell(0, c).trimmed().isEmpty()) continue;
        if (++blanks < limit) continue;
        // Column c (from 0) is the limit-th empty one: keep the columns before
        // the run of `limit` columns that ends there.
        const size_t keep = static_cast<size_t>(std::max(0, c + 1 - limit));
        for (std::vector<QString>& row : sheet.rows)
            if (row.size() > keep) row.resize(keep);
        return;
    }
}

}  // namespace bulkimport

/*
 * Decides whether the first row or column holds names by counting its filled cells that do not
 * parse as C-locale numbers.
 */
#include "common/import/names_line.h"

#include <QLocale>

namespace bulkimport {

bool namesLineFound(const data::Sheet& sheet, bool seriesInRows, int cells) {
    int text = 0, filled = 0;
    for (int k = 0; k < cells; ++k) {
        const QString cell = (seriesInRows ? sheet.cell(k, 0) : sheet.cell(0, k)).trimmed();
        if (cell.isEmpty()) continue;
        ++filled;
        bool number = false;
        QLocale::c().toDouble(cell, &number);
        if (!number) ++text;
    }
    // With 4 filled cells, 2 texts are not enough (4 > 4 is false) and 3 are.
    return 2 * text > filled && filled > 0;
}

}  // namespace bulkimport

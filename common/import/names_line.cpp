#include "common/import/names_line.h"

#include <QLocale>

namespace bulkimport {

bool namesLineFound(const data::Sheet& sheet, bool seriesInRows, int series) {
    for (int s = 0; s < series; ++s) {
        const QString text = (seriesInRows ? sheet.cell(s, 0) : sheet.cell(0, s)).trimmed();
        bool number = false;
        QLocale::c().toDouble(text, &number);
        if (!text.isEmpty() && !number) return true;
    }
    return false;
}

}  // namespace bulkimport

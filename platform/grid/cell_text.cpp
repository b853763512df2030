/*
 * Reads and writes cell numbers in one fixed notation, whatever the system's language. The grid
 * and its delegate share these functions, so measured, painted and checked texts agree.
 */
#include "platform/grid/cell_text.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// The program's number notation: no group separators.
const QLocale& numberLocale() {
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        // With group separators rejected, "1,000" is no number and stays plain text.
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

}  // namespace

bool readCellNumber(const QString& text, double& value) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    const double v = numberLocale().toDouble(t, &ok);
    // Infinity and NaN count as no number; value is left untouched on failure.
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

QString cellNumberText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

QString shownCellText(const QString& text, const CellFormat& format) {
    double value = 0;
    if (format.type != CELL_NUMBER || !readCellNumber(text, value)) return text;
    // With 2 decimals "3.14159" shows as 3.14; a negative count is taken as 0.
    return QString::number(value, 'f', std::clamp<int>(format.decimals, 0, 15));
}

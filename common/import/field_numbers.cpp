/*
 * Collects a leading sign, digits and points and converts just that part, so 1e5 reads 1.
 */
#include "common/import/field_numbers.h"

namespace bulkimport {

double leadingNumber(const QString& text) {
    int end = 0;
    const QString t = text.trimmed();
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.') ||
                              (end == 0 && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))))
        ++end;
    // A part that is no number, such as 1.2.3 or a lone minus, gives 0.
    return t.left(end).toDouble();
}

}  // namespace bulkimport

/*
 * Narrows whole numbers and decimal texts to 16 bits, throwing a RuntimeError where the value does
 * not fit.
 */
#include "platform/forms/int16.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/forms/runtime_error.h"

namespace forms {

int16_t toInt16(long long value) {
    if (value < INT16_MIN || value > INT16_MAX) throw RuntimeError(ERR_OVERFLOW);
    return static_cast<int16_t>(value);
}

bool isNumeric(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

int16_t CInt(const QString& text) {
    if (!isNumeric(text)) throw RuntimeError(ERR_TYPE_MISMATCH);
    bool inRange = false;
    const double value = text.trimmed().toDouble(&inRange);
    // 1e999 passes the pattern but is too large for a double, so the failed conversion is reported
    // as an overflow.
    if (!inRange) throw RuntimeError(ERR_OVERFLOW);
    const double nearest = std::nearbyint(value);  // the default rounding mode sends halves to even
    // Checked after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and throws.
    if (!(nearest >= INT16_MIN && nearest <= INT16_MAX)) throw RuntimeError(ERR_OVERFLOW);
    return static_cast<int16_t>(nearest);
}

}  // namespace forms

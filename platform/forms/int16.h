// 16-bit integer arithmetic of the front ends.
//
// Counts, periods and years are 16-bit integers; a result outside -32768 to
// 32767 raises the overflow error instead of wrapping.
#pragma once

#include <QString>
#include <cstdint>

namespace forms {

// `value` as a 16-bit integer; raises ERR_OVERFLOW when it does not fit.
int16_t toInt16(long long value);

// True when `text` is a decimal number: blanks around it allowed, an optional
// sign, digits with an optional point, an optional exponent.
bool isNumeric(const QString& text);

// A numeric text converted to the nearest 16-bit integer, halves to the even
// neighbour; raises ERR_TYPE_MISMATCH for a text that is not numeric and
// ERR_OVERFLOW for a value out of range.
int16_t CInt(const QString& text);

}  // namespace forms

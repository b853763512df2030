/*
 * Splits a colour value into bytes: 12632256 gives 192, 192, 192.
 */
#include "platform/grid/color_value.h"

QColor colorOfValue(int value) {
    if (value < 0) return {};
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

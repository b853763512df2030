// Colours as the programs write them: one number, red + 256 x green +
// 65536 x blue.
#pragma once

#include <QColor>

constexpr int rgbValue(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The colour of a colour value; an invalid colour for a negative value.
QColor colorOfValue(int value);

// Colours the grids use.
constexpr int kColorWhite = rgbValue(255, 255, 255);
constexpr int kColorLightGrey = rgbValue(192, 192, 192);  // locked cells
constexpr int kColorLightGreen = rgbValue(220, 255, 185);  // the output series
constexpr int kColorBlack = 0;

// The free number format of the engine's unformatted text lines: an integer
// right-aligned to end in column 12, each 64-bit real right-aligned in the
// 25 columns that follow. Reals are written in the shortest form that reads
// back to the same value, always with a decimal point (also before an
// exponent), so that fixed-point readers (F25.10 and the like) take them as
// written.
#pragma once

#include <initializer_list>
#include <string>

namespace tamberly {

std::string freeInteger(long long value);  // 12 columns
std::string freeReal(double value);        // 25 columns

// An integer followed by reals, as one line.
std::string freeLine(long long first, std::initializer_list<double> reals);

}  // namespace tamberly

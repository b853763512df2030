// A real in a fixed-width number field of a result file, in a form that a
// fixed-point reader of that field (Fw.d) takes back as written.
#pragma once

#include <string>

namespace tamberly {

// Fw.d when that holds the value: it fits and shows at least three of its
// significant digits (or the value is 0). Otherwise the shortest text that reads back to the same
// value, and where that is wider than the field, exponent form with as many
// digits as fit; a mantissa always carries its decimal point, so that no
// decimals are implied on reading. Right-aligned in `width` columns (at
// least 10).
std::string numberField(double value, int width, int decimals);

// The shortest text that reads back to the same value, with that decimal
// point ("1.0E+15", not "1E+15").
std::string shortestReal(double value);

}  // namespace tamberly

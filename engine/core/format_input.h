// Conversion of input fields and free-form tokens into numbers, by the
// Fortran input rules: leading blanks skipped, other blanks ignored (BN) or
// read as zeros (BZ), an implied decimal point for fields without one,
// exponents with or without their letter, and decimal-to-binary
// conversion that rounds correctly.
#pragma once

#include <string_view>

#include "engine/core/format.h"

namespace tamberly::fmt::input {

// I editing of a field of w columns (`field`: the columns the record holds,
// without padding). An all-blank field reads as 0. False for a field that
// is not an integer or whose magnitude exceeds `largest` (`largest` + 1 for
// negative numbers).
bool integerField(std::string_view field, bool blanksZero, unsigned long long largest, long long& value);

// F, E, D and G editing with d decimals implied when the field has no point
// and scale factor k applied when it has no exponent. An all-blank field
// reads as 0; "Inf", "Infinity" and "NaN" read as those values. False for a
// field that is not a number.
bool realField(std::string_view field, int d, int k, bool blanksZero, double& value);
bool realField(std::string_view field, int d, int k, bool blanksZero, float& value);

// A free-form token (no blanks inside) holding an integer or a real number.
bool integerToken(std::string_view token, unsigned long long largest, long long& value);
bool realToken(std::string_view token, double& value);
bool realToken(std::string_view token, float& value);

// Supplies `record` once, then the end of the file; the text must outlive
// the reads that use it.
NextRecord onlyRecord(std::string_view record);

// The largest magnitude an integer target holds; 0 for other targets.
unsigned long long integerLimit(const Target& target);

// Stores a whole number into a numeric target; false when it does not fit.
bool storeWhole(long long value, const Target& target);

}  // namespace tamberly::fmt::input

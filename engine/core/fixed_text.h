// A non-negative double in fixed form with a given number of decimals, the
// characters std::to_chars writes (rounded to nearest, ties to even on the
// exact binary value), found by integer arithmetic where the value scaled
// by its decimals fits 64 bits: the general conversion costs several times
// as much, and result files write hundreds of thousands of such fields.
#pragma once

#include <cstdint>

namespace tamberly::fmt::edit {

// m * 10^decimals rounded to a whole number, ties to even, computed exactly
// from m's binary form (m finite and not negative, decimals 0 to 19); false
// when it may not fit 64 bits.
bool scaledToWhole(double m, int decimals, std::uint64_t& out);

// Writes what std::to_chars(first, last, m, std::chars_format::fixed,
// precision) would and returns the end; m finite and not negative, the
// range wide enough for that conversion.
char* fixedText(char* first, char* last, double m, int precision);

}  // namespace tamberly::fmt::edit

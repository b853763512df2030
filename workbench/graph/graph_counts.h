// The 16-bit arithmetic of the graph code: counts and indices that leave
// the range raise the overflow error, indices outside an array raise the
// subscript error, as the drawing's error exit expects.
#pragma once

#include <cstdint>

#include "engine/core/array1.h"

int16_t add16(int a, int b);
// Element i of `values`; raises the subscript error when i is outside.
double element(const tamberly::Vec1<double>& values, int i);

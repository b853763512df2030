// A wait during which the windows keep working.
#pragma once

#include <cstdint>

// Lets pending window events run until `seconds` have passed; returns at once
// for 0 or less. The clock is monotonic, so a wait across midnight lasts as long.
void WaitSeconds(int16_t seconds);

// WEEKINMO: the week-of-month dummies of daily data, WKINM01 (days 1-7 of a
// month), WKINM02 (8-14) and WKINM03 (15-21), with WEEKINMO.ZMT.
#pragma once

namespace tamberly {

// Adds the three dummies to a dated daily data set with room for them.
// IRETC: the commit's codes.
void WEEKINMO();

}  // namespace tamberly

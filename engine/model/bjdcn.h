// The necessity stage: one backward-elimination step of the current
// equation after each estimation.
//
// Routines: BJDCN, coefficientName.
#pragma once

#include <string>

namespace tamberly {

// The report's name of coefficient ipar (a position of the model table) of
// factor ifac of series i: "THE AR COEFFICIENT AT LAG   1 OF Y".
std::string coefficientName(int i, int ifac, int ipar);

// Tests the necessity of the current equation's terms and removes at most
// one: the least significant coefficient or factor chosen by ACAN (through
// the stepdown MSDELM), the constant of a differenced output, a differencing
// of an input with its near-unit denominator, a two-lag numerator replaced by
// a difference (SIMPLFY), or a whole input series (DELSE). tcrit is the
// critical |t|. ichk (out): 0 nothing changed, 2 estimate and check again.
// The option NECESSITY is switched off when nothing is left to delete, after
// a perfect fit, and when CONSTRAN.ZMT, RETFIXED.ZMT or an "INTERVAL..."
// name protect the candidate; the stage then does nothing until it is
// switched on again. iprdc 1 prints the stage's notes; itag (two digits)
// labels the trace. IRETC carries a failure of a series deletion or of the
// data re-read.
void BJDCN(double tcrit, int& ichk, int iprdc, int itag);

}  // namespace tamberly

// Canned models: the starting models and method words that a caller can ask
// for instead of automatic modelling, written to SPECIAL.MDL.
//
// Routine: MAKEBJ4.
#pragma once

namespace tamberly {

constexpr int CANNED_LINE_LENGTH = 79;  // characters of every template line, trailing blanks included

// Writes SPECIAL.MDL for canned-model code imode: a complete one- or
// two-series model in the model-file notation (codes 1-9, 12 and 15; series
// "ZZ", "YTIME" and "TIME", or "BJ07") or a single method word (10 FOURIER,
// 11 TSF, 13 SES, 14 WMA, 17 ARMA0, 18 ARMA1, 51 OLS, 52 OLSP). Any other
// code writes the file empty. Out: IRETC from the file layer when the file
// cannot be opened.
void MAKEBJ4(int imode);

}  // namespace tamberly

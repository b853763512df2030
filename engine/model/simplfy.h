// Operator simplification: an input's two-coefficient numerator that acts
// like a difference becomes a difference of the input.
//
// Routine: SIMPLFY.
#pragma once

namespace tamberly {

constexpr int SIMPLIFY_NUMERATOR = 4;  // the mode the necessity stage asks for

// Mode SIMPLIFY_NUMERATOR on input iser: when the option NECESSITY is on,
// the output's MA-factor count exceeds nref, the input has one numerator
// factor of two coefficients c1 >= 0 and c2 at consecutive lags, and
// |c1 - c2| <= 0.1 max(|c1|, |c2|), the input gains a differencing factor of
// lag 1 and the numerator keeps c1 alone (ichg 1). ipoly and ipar return
// the factor examined and the position of its first coefficient in the
// series' list; itag 51, 55 once the stepdown was called. Any other mode,
// or a failed condition, changes nothing (ichg 0); a failed stepdown keeps
// the added differencing and leaves its code in IRETC.
void SIMPLFY(int imode, int iser, int nref, int& ipoly, int& ipar, int& ichg, int& itag);

}  // namespace tamberly

// The scale that magnitude tests of model building read against, so that an
// estimate that has exploded or a term with no effect is recognised as such in
// whatever units the series comes: the spread of the output on the scale the
// model fits it (its power transform applied), and an input coefficient's scale.
//
// Routines: outputSpread, coefficientScale.
#pragma once

namespace tamberly {

// Standard deviation of the output's observations after its power transform
// (MODTAB.XLAM); 1 when they do not vary or the transform does not apply.
double outputSpread();

// The scale of a coefficient of input i: the output's spread over the largest
// magnitude of the input's observations (the output's spread for an input of zeros).
double coefficientScale(int input);

}  // namespace tamberly

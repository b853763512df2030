// The scale that magnitude tests of model building read against, so that an
// estimate that has exploded or a term with no effect is recognised as such in
// whatever units the series comes: the spread of the output on the scale the
// model fits it (its power transform applied), and an input coefficient's scale.
//
// Routines: outputSpread, largestMagnitude, smallUnit, outputUnit, coefficientScale.
#pragma once

namespace tamberly {

// Standard deviation of the output's observations after its power transform
// (MODTAB.XLAM); 1 when they do not vary or the transform does not apply.
double outputSpread();

// The largest magnitude of series i's observations after its power
// transform; 1 when they are all 0.
double largestMagnitude(int series);

// The unit a series in small units reads the model building's fixed cuts
// in: the largest magnitude of its working values (on the scale it is fitted
// on) where that is below 1, else 1. The cuts were set for values of 1 and
// more; M3's and R's series all reach past 1.
double smallUnit(int series);

// smallUnit of the output.
double outputUnit();

// The scale of a coefficient of input i: the output's spread over the largest
// magnitude of the input's observations (the output's spread for an input of zeros).
double coefficientScale(int input);

}  // namespace tamberly

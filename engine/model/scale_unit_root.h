// The regular difference decided again once the Box-Cox test has moved the
// output to another scale: identification judged the unit root on the
// values as read, where a falling series with multiplicative noise looks
// stationary about a level that shifts once, while its logarithms wander.
// Kept about its old mean, the model then lost the shift to the necessity
// test and forecast a return to a level the series had left years before.
//
// And the other way: growth at a steady rate, twice differenced in levels,
// is differenced once on its logarithms; kept twice differenced there, it
// compounds the last growth rate into every forecast.
//
// Routines: differenceOnNewScale, undifferenceOnNewScale.
#pragma once

namespace tamberly {

// Adds a regular difference to every series of the equation when the output
// is the only series read, carries no difference yet, is modelled under a
// power other than 1, and regularUnitRoot finds one in its observations on
// that scale. The noise model becomes a moving average at lag 1 and a
// constant the mean step. True when the difference was added.
bool differenceOnNewScale();

// Takes one regular difference out of every series of the equation when
// the output, modelled under a power other than 1, needs one fewer on that
// scale (secondDifferenceGoesOnPower). A constant, where the output is
// left differenced once at lag 1 alone, is its drift: the mean step on the
// new scale. True when the difference went.
bool undifferenceOnNewScale();

}  // namespace tamberly

// No final model keeps an autoregressive or moving-average factor of the
// output with a root on or inside the unit circle: such a factor makes the
// forecast explode or its weights grow without end.
//
// Routines: rootsOutsideCircle, factorOnOrInsideCircle, explosiveAutoregression.
#pragma once

namespace tamberly {

// The output factor (1-based, AR factors first) with a root on or inside
// the unit circle; 0 when none.
int factorOnOrInsideCircle();

// True when an AR factor of the output has a root inside the unit circle
// (off it by more than the repair's tolerance): the estimate of a starting
// model kept as given may be explosive.
bool explosiveAutoregression();

// Repairs the output's factors until none has a root on or inside the unit
// circle, estimating (tag) after each change. An AR factor with a real
// root there becomes the difference it stands for at the factor's lag step
// and keeps its other roots (mayDifference false, or the output differenced
// twice already, or once with INVERT.ZMT in the run folder: the factor goes); an MA factor with roots inside
// has them inverted, which leaves its autocorrelations as they were. Any
// other flagged factor, and one still flagged after the repairs, leaves
// the model. Adding a difference switches the constant on (drift) unless
// the model has a trend input or is differenced twice. True when the model changed; IRETC tells
// an estimation's failure.
bool rootsOutsideCircle(bool mayDifference, int tag);

}  // namespace tamberly

// The noise of an output differenced twice at lag 1.
//
// Routines: overDifferencedForm, negativeArAsMovingAverage,
// lagOneMovingAverage.
#pragma once

namespace tamberly {

// The output is differenced twice at lag 1 and its noise is white or one AR
// factor at non-seasonal lags with every coefficient negative
// (1 + a1 B + a2 B**2 ...), with no MA factor. A slope that changes slowly
// leaves its second differences an MA(1) with a coefficient near but inside
// 1; a short AR polynomial of that sign stands in for it, and its weights
// sum to several times the MA's 1 - theta, so the slope, and the limits,
// were let wander that much faster.
bool overDifferencedForm();

// In that form, the AR factor (if any) becomes an MA factor at lag 1,
// started at the first coefficient's size (0.5 for white noise). True when
// the model changed; the caller estimates it.
bool negativeArAsMovingAverage(int itag);

// The output's MA factor of one coefficient at lag 1.
struct LagOneMovingAverage {
    double theta = 0.0;  // 0 when the output has no such factor
    double se = 0.0;     // its standard error
};
LagOneMovingAverage lagOneMovingAverage();

}  // namespace tamberly

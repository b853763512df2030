// The lag-1 MA factor of a regularly differenced output, and the output's
// one-coefficient factors at lag 1.
//
// Routines: movingAverageStandIn, negativeArAsMovingAverage,
// movingAverageAt, lagOneMovingAverage, lagOneAutoregression.
#pragma once

namespace tamberly {

// The output's noise, differenced at lag 1, holds a short AR of negative
// coefficients (1 + a1 B + a2 B**2 ...) where the difference left an MA(1)
// near but inside 1; its weights sum to several times the MA's 1 - theta,
// so the forecasts follow the last values and the limits widen that much
// faster. Two forms:
// - differenced twice at lag 1, the noise white or one AR factor at lags
//   short of the period with every coefficient negative, no MA factor (a
//   slope that changes slowly);
// - differenced once at lag 1 (and at most once at the period), one such AR
//   factor, or single-lag twins of one, beside seasonal MA factors only (a
//   level that moves slowly under much noise).
bool movingAverageStandIn();

// In that form, the AR factor (if any) becomes an MA factor at lag 1 and
// its twins leave; the MA starts at the first coefficient's size (0.5 for
// white noise). True when the model changed; the caller estimates it.
bool negativeArAsMovingAverage(int itag);

// The output's MA factor (lagOneMovingAverage) or AR factor
// (lagOneAutoregression) of one coefficient at lag 1.
struct LagOneTerm {
    double coef = 0.0;  // 0 when the output has no such factor
    double se = 0.0;    // its standard error
};
LagOneTerm lagOneMovingAverage();
// The output's MA factor of one coefficient at `lag`.
LagOneTerm movingAverageAt(int lag);
LagOneTerm lagOneAutoregression();

}  // namespace tamberly

// The two readings of an intervention at the last observation. There a
// pulse and a level shift are the same column of the fit: both fit the
// last value exactly and share the estimates and their covariance, so the
// data cannot choose (a period later the value after it can). They part
// only after the origin: under the reading the model did not take, a pulse
// that stays or a shift that goes back, every lead moves by the weight (the
// interventions take the output's differencing), and its forecasts carry
// the estimates' error along their own derivatives. Limits that hold both
// readings are the union of the two readings' bands.
#pragma once

#include <vector>

#include "engine/identify/working_equation.h"

namespace tamberly {

// The weight of each detected intervention of one kind ("I~P" pulses,
// "I~L" level shifts, "I~S" seasonal pulses) of equation eq by its period
// 1..NOB, inputs 1..n-1.
std::vector<double> interventionWeights(const WorkingEquation& eq, int n, const char* kind);

// The move of every lead under the other reading of an intervention at
// period origin, on the model's scale (0 without one).
double otherReading(const std::vector<double>& pulse, const std::vector<double>& shift, int origin);
double otherReading(const WorkingEquation& eq, int n, int origin);

// The moves of a band's lower and upper limit (low <= 0 <= upp) that make
// the chosen reading's band, the forecast -+ chosenReach, the union with
// the other reading's, the forecast + other -+ otherReach: a band that
// covers at least as each does under either reading.
struct ReadingsUnion {
    double low = 0, upp = 0;
};
ReadingsUnion bothReadings(double other, double chosenReach, double otherReach);

}  // namespace tamberly

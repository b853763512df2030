// A model may hold no more parameters than its observations support: one
// for every OBSERVATIONS_PER_PARAMETER observations left after the output's
// differencing, and at least one. Beyond that the least significant
// coefficient goes (or, where that is an input the run did not
// search for, such as a dummy or the line, and two seasons' dummies differ
// less, those two seasons share one effect: closestSeasons), then the
// constant, and the model is estimated again, until it fits; what remains of
// a short series is one of the parsimonious forms (a mean, a random walk
// with or without drift, a trend, a short AR), and an AR left explosive by a
// removal is made a difference by the root checks after it. An input the
// user put in the problem set goes only where it fails the necessity test;
// one that passes it stays, over the budget if nothing else is left. Every
// change writes a report line.
//
// Routines: parameterBudget, keepParameterBudget.
#pragma once

namespace tamberly {

constexpr int OBSERVATIONS_PER_PARAMETER = 4;

// The parameters the current data set supports.
int parameterBudget();

// Removes the least significant coefficients in that order until the
// model fits its budget, estimating (tag) after each removal. True when the model changed; IRETC tells an
// estimation's failure.
bool keepParameterBudget(int tag);

}  // namespace tamberly

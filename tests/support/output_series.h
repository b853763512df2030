// Test support of the engine's model-building tests: the output series
// alone in the series table, as the data input leaves it.
#pragma once

#include <string>
#include <vector>

namespace vxtest {

// y as the only series (the output, named name, periodicity nper, first
// period year0/1) in a fresh model table; trigger flags cleared; the option
// defaults of GETCONM with one group and estimation on. Each caller then
// sets the options its stage needs.
void loadOutputSeries(const std::vector<double>& y, int nper, const std::string& name, int year0);

// nob values of y(t) = mean + n(t), n(t) = phi n(t-1) + a(t), a standard
// normal shocks (Box-Muller on a Mersenne twister seeded with seed), after
// 100 values of burn-in.
std::vector<double> simulatedAr1(unsigned seed, int nob, double phi, double mean);

}  // namespace vxtest

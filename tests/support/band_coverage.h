// Test support: the share of simulated futures inside the 95 % band of
// whole driver runs, one run per series of known truth.
#pragma once

#include <functional>
#include <vector>

namespace vxtest {

// The share of the values of leads first..last inside the band, over
// `series` runs: make() gives a series' values, the n of its history and
// then the leads', of periodicity nper. 0 after a run that failed.
double bandCoverage(int series, int n, int nper, int first, int last,
                    const std::function<std::vector<double>()>& make);

}  // namespace vxtest

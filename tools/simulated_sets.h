// Simulated problem sets with known structure, for tests and benchmarks.
#pragma once

#include "common/problemset/asc_format.h"

namespace vxtools {

// 120 months from 2010/1 of SALES = 20 + 0.5 PRICE + 0.3 PROMOTION
// - 0.2 TEMPERATURE + n, n AR(1) with phi 0.6 and unit shocks; the three
// inputs are random walks from 50 with their values for the forecasts
// periods supplied; fixed seed.
problemset::ProblemSet threeInputSales(int forecasts);

}  // namespace vxtools

// The power transform of a set of values, or its inverse.
#pragma once

namespace vxlite {

// Transforms values(0..n-1) in place with lambda: forward (direction not 2)
// ln v for lambda near 0, else v^lambda, refusing any value of 0 or below;
// inverse (direction 2) exp v for lambda near 0 (a value above 100 becomes
// 0), else v^(1/lambda). Nothing happens for lambda within 0.0001 of 1; aux
// is set to 0 otherwise. direction comes back -1 when a value cannot be
// transformed: forward, the values then stay as they were; inverse, that
// value becomes 0 and the values after it stay as they were.
void LITEXFRM(double* values, int n, double lambda, double& aux, int& direction);

}  // namespace vxlite

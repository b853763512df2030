// The normal equations of a least-squares step from its derivative columns.
//
// Intervention parameters have columns that are zero before their event
// (often after it too), and seasonal or differenced pulses are mostly zero
// between: the product sums run only over the periods where both columns
// can be non-zero, and give the very bits of sums over all periods in order.
#pragma once

namespace tamberly {

// A = X'X (np x np, leading dimension np, both triangles) and g = X'e, each
// sum over rows first..n in order, of the np columns X(1..n, k) (leading
// dimension n) and e(1..n). Dense column pairs are taken eight to
// thirty-two at a time.
void normalEquations(const double* X, int n, int np, int first, const double* e, double* A, double* g);

}  // namespace tamberly

// In-place matrix inverses: Gauss-Jordan elimination for the normal
// equations of the estimation stage, closed forms for orders 1 to 3.
//
// Routines: RMMATI, RMINVT, and solveWithoutInverse. Matrices are
// column-major: element (i, j) of a matrix with leading dimension ld is
// a[(j - 1) * ld + (i - 1)].
#pragma once

namespace tamberly {

// Inverts the n x n matrix a in place and replaces the n x nrhs block b
// (same leading dimension ld) by a^-1 b; det receives the determinant.
// Pivots are taken in order without row exchanges; a pivot at or below
// 1.0E-62 (zero or negative) is divided as 1.0E-62. The inversion stops
// quietly, leaving the matrices as far as they were processed, when |det|
// falls below 1.0E-225 or a pivot, the determinant or a multiplier exceeds
// 1.0E160; det tells the caller. A pivot that is not a number sets IRETC 25.
void RMMATI(int ld, double* a, int n, double* b, int nrhs, double& det);

// RMMATI of the n x n matrix a (leading dimension n, left as it is) with
// one right-hand side b when only a^-1 b is wanted: b, det and IRETC come
// out as RMMATI leaves them, bit for bit, for about half the work. work
// (n x n) is scratch.
void solveWithoutInverse(int n, const double* a, double* work, double* b, double& det);

// Inverts the n x n matrix a (leading dimension n) in place for n = 1, 2 or
// 3. ising = 0 when done; ising = 1 and a unchanged when n is another order
// or |det| <= 1.0E-7.
void RMINVT(double* a, int n, int& ising);

}  // namespace tamberly

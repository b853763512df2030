// The subtractive random-number generator (lags 24 and 55, modulus 10^9) and
// the draws of the simulation stages: normal deviates, or draws from the
// user's histogram of the DELPHI analysis.
//
// Routines: RANINI, RANFIL, MSRNG. The generator table t(1..55) belongs to the
// caller and is handed over as a pointer to t(1); all its arithmetic is
// 32-bit two's complement. A uniform number is t(position) x 1.0E-9.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/array1.h"

namespace tamberly {

constexpr int GENERATOR_SIZE = 55;        // entries of the generator table
constexpr int DELPHI_MAX_SEGMENTS = 20;   // segments of the DELPHI histogram
constexpr int DELPHI_MAX_DRAWS = 10000;   // draws of one DELPHI simulation

// Seeds the table with `seed` and stirs it twelve times. A seed in
// [0, 1000000000) keeps every entry, and so every uniform, in range.
void RANINI(std::int32_t* table, std::int32_t seed);

// One stirring pass over the table; returns 1, the position to draw next.
int RANFIL(std::int32_t* table);

// The histogram of the DELPHI analysis, read from DELPHI.ZMT.
struct DelphiHistogram {
    int segments = 0;                           // m, 0 to 20
    Array1<double, DELPHI_MAX_SEGMENTS> A;      // probability of segment k
    Array1<double, DELPHI_MAX_SEGMENTS> B;      // lower value of segment k
    Array1<double, DELPHI_MAX_SEGMENTS> C;      // upper value of segment k
    Array1<double, DELPHI_MAX_SEGMENTS> P;      // cumulative probability A(1) + ... + A(k)
};

// The value the uniform u draws from the histogram (at least one segment):
// the first segment k with u <= P(k), the last when u exceeds every P, and
// u's place within it mapped linearly onto [B(k), C(k)].
double delphiDraw(const DelphiHistogram& histogram, double u);

// Fills out(1..n) with normal deviates of variance variance[0], each the sum
// of twelve uniforms less 6, scaled; the table is seeded from the integer
// part of `seed`. With DELPHI.ZMT in force the count is nsimul instead (cut
// to 10000, in the caller's variable too), `seed` receives the table seed
// and, while DELPHI.ZMT exists, the draws come from its histogram and are
// written to DELPHI.FUM. No more values are drawn than `out` holds.
void MSRNG(int n, const double* variance, double& seed, std::span<double> out, std::int32_t* table, int& nsimul);

// Fills out with uniforms in [0, 1) from the table seeded as MSRNG seeds it.
void drawUniforms(double seed, std::span<double> out);

}  // namespace tamberly

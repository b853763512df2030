// Where an array stops and starts being zero: its first and last values
// that are not, looked for eight values at a time; and how many of a stretch
// are not zero and whether all are finite, counted four at a time. +0 and
// -0 count as zero, a NaN does not.
#pragma once

#include <vector>

namespace tamberly {

// The first of x[from..n) that is not zero (n when none is).
int firstNonZero(const double* x, int from, int n);

// The last of x[from..n) that is not zero (from - 1 when none is).
int lastNonZero(const double* x, int from, int n);

// Of x[from..n): how many are not zero, and whether none is an infinity or
// a NaN.
struct ValueCount {
    int nonZero = 0;
    bool finite = true;
};
ValueCount countValues(const double* x, int from, int n);

// The places of x[from..n) that are not zero, ascending, into places
// (cleared first); runs of zeros passed over eight at a time.
void nonZeroPlaces(const double* x, int from, int n, std::vector<int>& places);

}  // namespace tamberly

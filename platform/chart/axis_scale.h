// Readable axis steps: a range widened to whole multiples of a step of 1, 2
// or 5 times a power of ten, so that tick values read as round numbers.
#pragma once

#include <vector>

struct AxisScale {
    double low = 0, high = 1, step = 1;
    std::vector<double> ticks() const;  // low, low + step, ... high
    // Where v lies between low (0) and high (1); in halves, so that a
    // range near the largest double does not overflow.
    double fraction(double v) const { return (v / 2 - low / 2) / (high / 2 - low / 2); }
};

// The scale covering min..max with about `wanted` steps (at least 1). An
// empty or reversed range gets a unit range around its value.
AxisScale niceScale(double min, double max, int wanted);

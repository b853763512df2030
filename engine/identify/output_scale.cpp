/*
 * Reduces a series to a single number that other magnitudes can be measured against. The spread
 * and the largest magnitude come from the raw observations after the power transform, the small
 * unit from the working values in SER.XVAL. All are computed afresh from SER and MODTAB at each
 * call, so they follow whatever those tables hold then.
 */
#include "engine/identify/output_scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/estimation_stage.h"
#include "engine/identify/model_table.h"

namespace tamberly {

namespace {

// Series i's observations on the scale it is modelled on: its power
// transform applied, or as read when one of its values rules the transform out.
std::vector<double> modelledValues(int series) {
    std::vector<double> v(static_cast<std::size_t>(std::max(SER.NOB, 0)));
    // ZRAW is read by one 1-based index, series after series: with 100 observations, series 2
    // starts at 101.
    for (std::size_t t = 0; t < v.size(); ++t) v[t] = SER.ZRAW((series - 1) * v.size() + t + 1);
    powerTransformed(v.data(), static_cast<int>(v.size()), MODTAB.XLAM(static_cast<std::size_t>(series)));
    return v;
}

}  // namespace

double outputSpread() {
    if (SER.NOB < 2) return 1.0;
    const std::vector<double> y = modelledValues(SER.NSERIE);
    double sum = 0.0;
    for (double v : y) sum += v;
    const double mean = sum / static_cast<double>(y.size());
    double squares = 0.0;
    for (double v : y) squares += (v - mean) * (v - mean);
    const double spread = std::sqrt(squares / static_cast<double>(y.size() - 1));
    // Zero or a value that is not finite would spoil the scales built on this.
    return spread > 0.0 && std::isfinite(spread) ? spread : 1.0;
}

double largestMagnitude(int series) {
    double largest = 0.0;
    for (double v : modelledValues(series)) largest = std::max(largest, std::fabs(v));
    return largest > 0.0 && std::isfinite(largest) ? largest : 1.0;
}

double smallUnit(int series) {
    double largest = 0.0;
    const double* x = SER.XVAL.column(static_cast<std::size_t>(series));
    for (int t = 0; t < SER.NOB; ++t) largest = std::max(largest, std::fabs(x[t]));
    // A largest value of 0.02 gives 0.02; 35, or a series of zeros, gives 1.
    return largest > 0.0 && largest < 1.0 ? largest : 1.0;
}

double outputUnit() { return smallUnit(SER.NSERIE); }

double coefficientScale(int input) { return outputSpread() / largestMagnitude(input); }

}  // namespace tamberly

// The scale that magnitude tests of model building read against: the
// output's standard deviation on its modelled scale, in proportion to the
// units of a series in levels and the same in any units for a logged one,
// an input coefficient's scale, and the small unit fixed cuts are read in.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/identify/output_scale.h"
#include "tests/identify/model_fixture.h"

using namespace tamberly;

namespace {

// Output (series 2) y times `scale` in power `lambda`, input (series 1) x.
void load(const std::vector<double>& y, double scale, double lambda, const std::vector<double>& x = {}) {
    vxmodel::resetTables(2, static_cast<int>(y.size()));
    std::vector<double> scaled;
    for (double v : y) scaled.push_back(v * scale);
    vxmodel::setSeries(2, scaled);
    vxmodel::setSeries(1, x.empty() ? std::vector<double>(y.size(), 0.0) : x);
    copyValuesToRaw();
    MODTAB.XLAM(1) = 1.0;
    MODTAB.XLAM(2) = lambda;
}

struct SpreadCase {
    const char* what;
    std::vector<double> y;
    double scale, lambda, spread;
};

TEST(OutputSpread, KnownValues) {
    const double e = std::exp(1.0);
    const SpreadCase cases[] = {
        // sum of squares about the mean 5 is 32 over 7 degrees of freedom
        {"levels", {2, 4, 4, 4, 5, 5, 7, 9}, 1.0, 1.0, std::sqrt(32.0 / 7.0)},
        {"levels in units of 1e12", {2, 4, 4, 4, 5, 5, 7, 9}, 1e12, 1.0, 1e12 * std::sqrt(32.0 / 7.0)},
        {"levels in units of 1e-9", {2, 4, 4, 4, 5, 5, 7, 9}, 1e-9, 1.0, 1e-9 * std::sqrt(32.0 / 7.0)},
        // logarithms 0, 1, 2, 3 in any units: 5 over 3
        {"logs", {1, e, e * e, e * e * e}, 1.0, 0.0, std::sqrt(5.0 / 3.0)},
        {"logs in units of 1e13", {1, e, e * e, e * e * e}, 1e13, 0.0, std::sqrt(5.0 / 3.0)},
        {"logs in units of 1e-9", {1, e, e * e, e * e * e}, 1e-9, 0.0, std::sqrt(5.0 / 3.0)},
        // square roots 1, 2, 3: 1
        {"square roots", {1, 4, 9}, 1.0, 0.5, 1.0},
        {"a log ruled out by a value at 0: levels", {0, 2, 4}, 1.0, 0.0, 2.0},
        {"values that do not vary", {7, 7, 7}, 1.0, 1.0, 1.0},
    };
    for (const SpreadCase& c : cases) {
        load(c.y, c.scale, c.lambda);
        EXPECT_NEAR(outputSpread(), c.spread, 1e-12 * c.spread) << c.what;
    }
}

TEST(SmallUnit, LargestWorkingValueBelowOne) {
    const struct {
        const char* what;
        std::vector<double> y;
        double scale, unit;
    } cases[] = {
        {"values past 1: the fixed cuts as they stand", {2, 4, 9}, 1.0, 1.0},
        {"largest value 1", {0.5, 1, 0.25}, 1.0, 1.0},
        {"in units of 1e-9", {2, 4, 9}, 1e-9, 9e-9},
        {"a negative value the largest in magnitude", {0.1, -0.3, 0.2}, 1.0, 0.3},
        {"values of 0", {0, 0, 0}, 1.0, 1.0},
    };
    for (const auto& c : cases) {
        load(c.y, c.scale, 1.0);
        EXPECT_NEAR(outputUnit(), c.unit, 1e-12 * c.unit) << c.what;
    }
}

TEST(CoefficientScale, OutputSpreadOverTheInputsLargestMagnitude) {
    const std::vector<double> y = {2, 4, 4, 4, 5, 5, 7, 9};
    const double spread = 1e6 * std::sqrt(32.0 / 7.0);
    load(y, 1e6, 1.0, {0, 0, 0, 1, 0, 0, 0, 0});
    EXPECT_NEAR(coefficientScale(1), spread, 1e-12 * spread) << "a pulse";
    load(y, 1e6, 1.0, {0, -4, 2, 1, 0, 0, 0, 0});
    EXPECT_NEAR(coefficientScale(1), spread / 4.0, 1e-12 * spread) << "an input reaching -4";
    load(y, 1e6, 1.0);
    EXPECT_NEAR(coefficientScale(1), spread, 1e-12 * spread) << "an input of zeros";
}

}  // namespace

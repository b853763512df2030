// Forecast limits after a change of variance: a series whose shocks have
// standard deviation 1 for 100 periods and 3 for the 60 after gets limits of
// the later variance, not of the pooled one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/control/retcode.h"
#include "tests/entry/entry_harness.h"
#include "tests/support/normal_deviates.h"
#include "tests/support/run_folder.h"
#include "tools/engine_call.h"

namespace {

using namespace tamberly;

// 10 + shocks of sd 1, then of sd 3.
std::vector<double> changingVariance() {
    vxtest::NormalDeviates normal(20261219);
    std::vector<double> y;
    for (int t = 0; t < 160; ++t) y.push_back(10.0 + (t < 100 ? 1.0 : 3.0) * normal.next());
    return y;
}

double rootMeanSquare(const std::vector<double>& y, std::size_t from, std::size_t to) {
    double mean = 0, ss = 0;
    for (std::size_t t = from; t < to; ++t) mean += y[t] / static_cast<double>(to - from);
    for (std::size_t t = from; t < to; ++t) ss += (y[t] - mean) * (y[t] - mean);
    return std::sqrt(ss / static_cast<double>(to - from - 1));
}

TEST(VarianceRegimeLimits, LimitsTakeTheVarianceOfTheLastRegime) {
    const std::vector<double> y = changingVariance();
    const double later = rootMeanSquare(y, 100, y.size()), pooled = rootMeanSquare(y, 0, y.size());
    ASSERT_LT(pooled, 0.8 * later);  // the two answers lie apart
    vxtest::RunFolder folder;
    // The child hands back the lead-1 half-width over t(0.975, ~158) = 1.975, in twentieths
    // (an exit status holds at most 255).
    const int sd = vxtest::inChild([&] {
        const problemset::ProblemSet set = vxtest::outputAlone(y, 1, 1900, 8, "SHIFTING");
        vxtools::EngineCall call(set, std::filesystem::current_path().string());
        if (call.run(&vxtest::engineEntry, 2) != RC_OK) return 0;
        const int nf = call.counts[0];
        if (nf < 1) return 0;
        const double low = call.forecasts[static_cast<std::size_t>(nf)];
        const double upp = call.forecasts[static_cast<std::size_t>(2 * nf)];
        return static_cast<int>(std::lround(20.0 * (upp - low) / 2.0 / 1.975));
    });
    std::fprintf(stderr, "limits' sd %.2f, later regime %.2f, pooled %.2f\n", sd / 20.0, later, pooled);
    EXPECT_NEAR(sd / 20.0, later, 0.15 * later);
}

}  // namespace

// Weighted sums of rows taken side by side: bit for bit each column's lone
// sum over the rows, whatever the number of columns (whole groups, a
// remainder, fewer than a group) and of rows; the paths' errors of the
// estimates likewise, a factor whose loadings end before the lead left out.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/forecast/parameter_error.h"
#include "engine/forecast/weighted_rows.h"

namespace tamberly {
namespace {

// Values over many magnitudes, of both signs, some zero: sums whose rounding
// depends on the order of addition.
std::vector<double> mixed(std::mt19937_64& g, std::size_t n) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::uniform_int_distribution<int> e(-30, 30);
    std::vector<double> v(n);
    for (double& x : v) x = g() % 11 == 0 ? 0.0 : std::ldexp(u(g), e(g));
    return v;
}

std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

TEST(WeightedRows, EveryColumnIsItsLoneSumBitForBit) {
    std::mt19937_64 g(20261229);
    for (int n : {1, 7, 8, 9, 23, 1000})
        for (int count : {0, 1, 2, 5, 18}) {
            const std::vector<double> w = mixed(g, static_cast<std::size_t>(count));
            // rows apart in one table, in an order other than the table's
            const std::vector<double> table = mixed(g, static_cast<std::size_t>(n) * static_cast<std::size_t>(count));
            std::vector<const double*> rows;
            for (int r = count - 1; r >= 0; --r) rows.push_back(table.data() + static_cast<std::ptrdiff_t>(r) * n);
            std::vector<double> out(static_cast<std::size_t>(n), -1.0);
            weightedRows(w.data(), rows.data(), count, n, out.data());
            for (int i = 0; i < n; ++i) {
                double s = 0;
                for (int r = 0; r < count; ++r) s += w[static_cast<std::size_t>(r)] * rows[static_cast<std::size_t>(r)][i];
                ASSERT_EQ(bits(out[static_cast<std::size_t>(i)]), bits(s)) << "n " << n << " rows " << count << " column " << i;
            }
        }
}

TEST(ParameterErrorShifts, EachPathSumsTheFactorsReachingTheLeadInTheirOrder) {
    std::mt19937_64 g(7);
    ParameterError e;
    // The second factor's loadings end at lead 2.
    e.loadings = {mixed(g, 5), mixed(g, 2), mixed(g, 5)};
    const int nsim = 11;
    const std::vector<double> draws = mixed(g, 3 * nsim);
    for (int h : {1, 2, 3, 5}) {
        std::vector<double> out(nsim, -1.0);
        e.shifts(h, draws.data(), nsim, out.data());
        for (int i = 0; i < nsim; ++i) {
            double s = 0;
            for (std::size_t j = 0; j < e.loadings.size(); ++j)
                if (static_cast<std::size_t>(h) <= e.loadings[j].size())
                    s += e.loadings[j][static_cast<std::size_t>(h - 1)] * draws[j * nsim + static_cast<std::size_t>(i)];
            ASSERT_EQ(bits(out[static_cast<std::size_t>(i)]), bits(s)) << "lead " << h << " path " << i;
        }
    }
    std::vector<double> none(nsim, -1.0);
    ParameterError{}.shifts(1, nullptr, nsim, none.data());
    for (double v : none) EXPECT_EQ(bits(v), bits(0.0));
}

}  // namespace
}  // namespace tamberly

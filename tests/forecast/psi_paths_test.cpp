// The paths' psi-weighted sums taken side by side: bit for bit each path's
// lone sum over its periods, whatever the number of paths (whole groups,
// a remainder, fewer than a group) and the lead.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/forecast/psi_paths.h"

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

TEST(PsiWeightedPaths, EveryPathIsItsLoneSumBitForBit) {
    std::mt19937_64 g(20261229);
    for (int nsim : {1, 7, 8, 9, 23, 1000})
        for (int h : {1, 2, 5, 18}) {
            const auto cells = static_cast<std::size_t>(nsim) * static_cast<std::size_t>(h);
            const std::vector<double> psi = mixed(g, static_cast<std::size_t>(h));
            const std::vector<double> shocks = mixed(g, cells), deviates = mixed(g, cells);
            std::vector<double> path(static_cast<std::size_t>(nsim), -1.0), normal(path);
            psiWeightedPaths(psi.data(), h, shocks.data(), deviates.data(), nsim, path.data(), normal.data());
            for (int i = 0; i < nsim; ++i) {
                double p = 0, q = 0;
                for (int s = 1; s <= h; ++s) {
                    const std::size_t k = static_cast<std::size_t>((s - 1) * nsim + i);
                    p += psi[static_cast<std::size_t>(h - s)] * shocks[k];
                    q += psi[static_cast<std::size_t>(h - s)] * deviates[k];
                }
                const auto at = static_cast<std::size_t>(i);
                ASSERT_EQ(std::bit_cast<std::uint64_t>(path[at]), std::bit_cast<std::uint64_t>(p))
                    << "nsim " << nsim << " h " << h << " path " << i;
                ASSERT_EQ(std::bit_cast<std::uint64_t>(normal[at]), std::bit_cast<std::uint64_t>(q))
                    << "nsim " << nsim << " h " << h << " path " << i;
            }
        }
}

}  // namespace
}  // namespace tamberly

// A buffer of sums cleared and copied by the spans it was written in holds,
// after any run of writes, clears and copies between buffers of other
// lengths, the very bits of a buffer cleared and copied whole: +0 wherever
// nothing was written since, also where -0 or a NaN was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/identify/spanned_sums.h"

using namespace tamberly;

namespace {

// The whole buffer as the plain way keeps it, of the longest length used.
struct Plain {
    std::vector<double> values;
};

bool sameBits(const double* a, const std::vector<double>& b, std::size_t n) {
    return std::memcmp(a, b.data(), n * sizeof(double)) == 0;
}

}  // namespace

TEST(SpannedSums, ClearsAndCopiesAsTheWholeBufferWould) {
    std::mt19937 rng(29);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    const std::size_t counts[] = {40, 400, 400, 25, 399};
    constexpr std::size_t kLongest = 400;
    SpannedSums buffers[2];
    Plain plain[2];
    for (Plain& p : plain) p.values.assign(kLongest, 0.0);
    for (SpannedSums& b : buffers) b.clear(kLongest);
    for (int round = 0; round < 300; ++round) {
        const std::size_t count = counts[static_cast<std::size_t>(round) % std::size(counts)];
        const int which = static_cast<int>(rng() % 2);
        SpannedSums& b = buffers[which];
        Plain& p = plain[which];
        switch (rng() % 4) {
            case 0: {  // a clear to count places
                b.clear(count);
                std::fill(p.values.begin(), p.values.end(), 0.0);
                break;
            }
            case 1: {  // the other's copy
                b.copyOf(buffers[1 - which], count);
                p.values = plain[1 - which].values;
                break;
            }
            default: {  // writes: short spans far apart (more than are kept apart), or a long one
                const int spans = 1 + static_cast<int>(rng() % 24);
                for (int s = 0; s < spans; ++s) {
                    const int from = static_cast<int>(rng() % count);
                    const int length = rng() % 5 == 0 ? static_cast<int>(rng() % 120) : static_cast<int>(rng() % 3);
                    const int to = std::min(from + length, static_cast<int>(count) - 1);
                    for (int t = from; t <= to; ++t) {
                        const int kind = static_cast<int>(rng() % 10);
                        const double v = kind == 0   ? -0.0
                                         : kind == 1 ? std::numeric_limits<double>::quiet_NaN()
                                                     : value(rng);
                        b.data()[t] = v;
                        p.values[static_cast<std::size_t>(t)] = v;
                    }
                    b.written(from, to);
                }
                break;
            }
        }
        ASSERT_LE(b.spans().size(), SpannedSums::kMostSpans);
        for (int w = 0; w < 2; ++w)
            ASSERT_TRUE(sameBits(buffers[w].data(), plain[w].values, kLongest)) << "round " << round << ", buffer " << w;
    }
}

TEST(SpannedSums, SpansJoinWhereTheyMeetOrTouch) {
    SpannedSums b;
    b.clear(100);
    b.written(10, 12);
    b.written(20, 25);
    b.written(13, 14);  // touches the first
    b.written(5, 4);    // empty
    EXPECT_EQ(b.spans(), (std::vector<std::pair<int, int>>{{10, 14}, {20, 25}}));
    b.written(11, 22);  // meets both
    EXPECT_EQ(b.spans(), (std::vector<std::pair<int, int>>{{10, 25}}));
    b.written(12, 13);  // within
    EXPECT_EQ(b.spans(), (std::vector<std::pair<int, int>>{{10, 25}}));
    // One more than are kept apart: the two of the narrowest gap join.
    SpannedSums many;
    many.clear(200);
    for (int s = 0; s < static_cast<int>(SpannedSums::kMostSpans); ++s) many.written(10 * s, 10 * s + 1);
    many.written(154, 154);
    ASSERT_EQ(many.spans().size(), SpannedSums::kMostSpans);
    EXPECT_EQ(many.spans().back(), (std::pair<int, int>{150, 154}));
}

// spreadLevelCorrelation, spreadGrowsWithLevel, spreadClearlyGrowsWithLevel.
#include "engine/identify/level_spread.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace tamberly {

namespace {

// Mean ranks 1..n of v, ties sharing theirs.
std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&v](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (std::size_t i = 0; i < order.size();) {
        // Positions i to j hold one run of equal values, which share the mean of their ranks. For
        // 5, 3, 3 the two 3s take positions 0 and 1 and get 1.5 each, and the 5 gets 3.
        std::size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
        const double mean = 0.5 * static_cast<double>(i + j) + 1.0;
        for (std::size_t k = i; k <= j; ++k) r[order[k]] = mean;
        i = j + 1;
    }
    return r;
}

double rankCorrelation(const std::vector<double>& u, const std::vector<double>& v) {
    const std::vector<double> a = ranks(u), b = ranks(v);
    // Sharing ranks within a tie leaves their sum unchanged, so the mean is (n + 1) / 2 with or
    // without ties.
    const double mean = 0.5 * static_cast<double>(u.size() + 1);
    double sab = 0.0, saa = 0.0, sbb = 0.0;
    for (std::size_t t = 0; t < a.size(); ++t) {
        sab += (a[t] - mean) * (b[t] - mean);
        saa += (a[t] - mean) * (a[t] - mean);
        sbb += (b[t] - mean) * (b[t] - mean);
    }
    return saa > 0.0 && sbb > 0.0 ? sab / std::sqrt(saa * sbb) : 0.0;
}

// A block of one value has no standard deviation; giving 0 blocks here also keeps block - 1 from
// being a zero divisor later.
int blocksOf(int n, int block) { return block >= 2 ? n / block : 0; }

constexpr double kNormal99 = 2.3263478740408408;  // one-sided 1 % point of the standard normal

}  // namespace

double spreadLevelCorrelation(const double* e, const double* y, int n, int block) {
    const int blocks = blocksOf(n, block);
    if (blocks < 3) return 0.0;
    std::vector<double> spread, level;
    // The start skips the remainder at the front, so the latest values are used: n = 50 and block
    // = 12 make 4 blocks from offset 2.
    for (int b = 0, t0 = n - blocks * block; b < blocks; ++b, t0 += block) {
        double me = 0.0, my = 0.0;
        for (int t = t0; t < t0 + block; ++t) {
            me += e[t] / block;
            my += y[t] / block;
        }
        double ss = 0.0;
        for (int t = t0; t < t0 + block; ++t) ss += (e[t] - me) * (e[t] - me);
        spread.push_back(std::sqrt(ss / (block - 1)));
        level.push_back(my);
    }
    return rankCorrelation(spread, level);
}

bool spreadGrowsWithLevel(const double* e, const double* y, int n, int block) {
    const int blocks = blocksOf(n, block);
    return blocks >= 3 && spreadLevelCorrelation(e, y, n, block) > 0.0;
}

bool spreadClearlyGrowsWithLevel(const double* e, const double* y, int n, int block) {
    const int blocks = blocksOf(n, block);
    // The correlation needed falls as blocks are added: above about 0.95 with 7 blocks, since
    // 2.326 / sqrt(6) is 0.950, and above about 0.78 with 10.
    return blocks >= 3 && spreadLevelCorrelation(e, y, n, block) * std::sqrt(blocks - 1.0) > kNormal99;
}

}  // namespace tamberly

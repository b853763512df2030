/*
 * Builds one reproducible problem set: draws the inputs, derives the output from them, then splits
 * the inputs at the last observation into history and future.
 */
#include "tools/simulated_sets.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace vxtools {

problemset::ProblemSet threeInputSales(int forecasts) {
    constexpr int nob = 120, ninputs = 3;
    const int total = nob + forecasts;
    std::mt19937 generator(20261217);
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<std::vector<double>> x(ninputs, std::vector<double>(static_cast<std::size_t>(total), 50.0));
    // Element 0 stays at 50, so before noise the first output is 20 + 25 + 15 - 10 = 50. All draws
    // share one generator: an extra draw here would shift every later value.
    for (auto& s : x)
        for (std::size_t t = 1; t < s.size(); ++t) s[t] = s[t - 1] + shock(generator);
    std::vector<double> y(nob);
    double noise = 0.0;
    for (std::size_t t = 0; t < y.size(); ++t) {
        noise = 0.6 * noise + shock(generator);
        y[t] = 20.0 + 0.5 * x[0][t] + 0.3 * x[1][t] - 0.2 * x[2][t] + noise;
    }
    problemset::ProblemSet set;
    const std::int16_t props[8] = {ninputs + 1, 12, 2010, 1, nob, static_cast<std::int16_t>(forecasts), 0,
                                   static_cast<std::int16_t>(forecasts)};
    // dataProp counts from 1, props from 0.
    for (int i = 0; i < 8; ++i) set.dataProp(i + 1) = props[i];
    set.names = {"PRICE", "PROMOTION", "TEMPERATURE", "SALES"};
    set.types = {1, 1, 1, 0};
    // With 12 forecasts the total is 132: elements 0 to 119 are history, 120 to 131 future.
    for (const auto& s : x) set.history.emplace_back(s.begin(), s.begin() + nob);
    set.history.push_back(y);
    for (const auto& s : x) set.future.emplace_back(s.begin() + nob, s.end());
    set.retained.assign(ninputs + 1, {});
    return set;
}

}  // namespace vxtools

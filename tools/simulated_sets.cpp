#include "tools/simulated_sets.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace vxtools {

ProblemSet threeInputSales(int forecasts) {
    constexpr int nob = 120, ninputs = 3;
    const int total = nob + forecasts;
    std::mt19937 generator(20261217);
    std::normal_distribution<double> shock(0.0, 1.0);
    std::vector<std::vector<double>> x(ninputs, std::vector<double>(static_cast<std::size_t>(total), 50.0));
    for (auto& s : x)
        for (std::size_t t = 1; t < s.size(); ++t) s[t] = s[t - 1] + shock(generator);
    std::vector<double> y(nob);
    double noise = 0.0;
    for (std::size_t t = 0; t < y.size(); ++t) {
        noise = 0.6 * noise + shock(generator);
        y[t] = 20.0 + 0.5 * x[0][t] + 0.3 * x[1][t] - 0.2 * x[2][t] + noise;
    }
    ProblemSet set;
    const std::int16_t props[8] = {ninputs + 1, 12, 2010, 1, nob, static_cast<std::int16_t>(forecasts), 0,
                                   static_cast<std::int16_t>(forecasts)};
    std::copy(std::begin(props), std::end(props), set.dataProperties);
    set.names = {"PRICE", "PROMOTION", "TEMPERATURE", "SALES"};
    set.types = {1, 1, 1, 0};
    set.typedInputs = ninputs;
    for (const auto& s : x) set.historical.insert(set.historical.end(), s.begin(), s.begin() + nob);
    set.historical.insert(set.historical.end(), y.begin(), y.end());
    for (const auto& s : x) set.future.insert(set.future.end(), s.begin() + nob, s.end());
    return set;
}

}  // namespace vxtools

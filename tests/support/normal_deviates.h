// Standard normal deviates by Box-Muller over mt19937, the same on every
// library (std::normal_distribution is not).
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

namespace vxtest {

class NormalDeviates {
public:
    explicit NormalDeviates(std::uint32_t seed) : gen_(seed) {}
    double next() {
        const double u1 = (static_cast<double>(gen_()) + 1.0) / 4294967297.0;
        const double u2 = static_cast<double>(gen_()) / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }

private:
    std::mt19937 gen_;
};

}  // namespace vxtest

// The linear-time candidate scores against the sums term by term that the
// search has always reported, on simulated residuals: every onset of every
// kind, plain and filtered through short and long pi weights, within far
// less than the margin inside which the search sums term by term, and the
// same best onset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/model/candidate_scan.h"

using namespace tamberly;

namespace {

// The unit response of a kind, through the weights when there are any.
std::vector<double> response(RegressorShape shape, int s, int n, const std::vector<double>& w) {
    std::vector<double> raw(static_cast<std::size_t>(n));
    for (int t = 1; t <= n; ++t) {
        double& v = raw[static_cast<std::size_t>(t - 1)];
        if (shape == RegressorShape::Pulse) v = t == 1 ? 1.0 : 0.0;
        if (shape == RegressorShape::Step) v = 1.0;
        if (shape == RegressorShape::SeasonalPulse) v = (t - 1) % s == 0 ? 1.0 - 1.0 / s : -1.0 / s;
    }
    if (w.empty()) return raw;
    std::vector<double> c(raw.size(), 0.0);
    for (int t = 1; t <= n; ++t)
        for (int j = 0; j < t; ++j) c[static_cast<std::size_t>(t - 1)] += w[static_cast<std::size_t>(j)] * raw[static_cast<std::size_t>(t - j - 1)];
    return c;
}

struct Case {
    const char* what;
    RegressorShape shape;
    bool level;
    bool firstTermOnly;
    int s;
    std::vector<double> weights;
};

// White noise with a few shifts and spikes, so the scores spread widely.
std::vector<double> residuals(int n, unsigned seed) {
    std::mt19937 g(seed);
    std::normal_distribution<double> z(0.0, 1.0);
    std::vector<double> e(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) e[static_cast<std::size_t>(t)] = z(g) + (t > n / 2 ? 3.0 : 0.0) + (t % 37 == 5 ? 6.0 : 0.0);
    return e;
}

std::vector<double> maWeights(int n, double theta) {
    std::vector<double> w(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) w[static_cast<std::size_t>(j)] = std::pow(theta, j);
    return w;
}

std::vector<double> arWeights(int n, std::vector<double> head) {
    head.resize(static_cast<std::size_t>(n), 0.0);
    return head;
}

}  // namespace

TEST(CandidateScan, ScoresAndWeightsMatchTheDirectSums) {
    for (int n : {40, 400}) {
        const std::vector<Case> cases = {
            {"pulse", RegressorShape::Pulse, false, false, 1, {}},
            {"pulse, first term only", RegressorShape::Pulse, false, true, 1, {}},
            {"level shift", RegressorShape::Step, true, false, 1, {}},
            {"seasonal pulse", RegressorShape::SeasonalPulse, false, false, 12, {}},
            {"pulse through AR(2)", RegressorShape::Pulse, false, false, 1, arWeights(n, {1.0, -0.7, 0.2})},
            {"level shift through AR(1)x(1)12", RegressorShape::Step, true, false, 12,
             arWeights(n, {1.0, -0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.4, 0.2})},
            {"seasonal pulse through MA(1)", RegressorShape::SeasonalPulse, false, false, 4, maWeights(n, 0.6)},
            {"level shift through MA(1)", RegressorShape::Step, true, false, 1, maWeights(n, -0.8)},
            {"pulse through MA(1), first term only", RegressorShape::Pulse, false, true, 1, maWeights(n, 0.5)},
        };
        const std::vector<double> e = residuals(n, 35u + static_cast<unsigned>(n));
        double ebar = 0.0;
        for (double v : e) ebar += v;
        ebar /= n;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", n " + std::to_string(n));
            const std::vector<double> col = response(c.shape, c.s, n, c.weights);
            CandidateScan scan;
            scan.setResponse(c.shape, c.s, col.data(), c.weights.empty() ? nullptr : c.weights.data(), n);
            scan.setResiduals(e.data(), ebar);
            double largest = 0.0;
            std::vector<double> direct(static_cast<std::size_t>(n) + 1), fast(direct.size());
            for (int t = 1; t <= n; ++t) {
                double cd = 0.0, cf = 0.0;
                direct[static_cast<std::size_t>(t)] = scan.exactScore(t, c.level, c.firstTermOnly, cd);
                fast[static_cast<std::size_t>(t)] = scan.score(t, c.level, c.firstTermOnly, cf);
                largest = std::max(largest, direct[static_cast<std::size_t>(t)]);
                EXPECT_NEAR(cf, cd, 1e-9 * std::max(1.0, std::abs(cd))) << "weight at " << t;
            }
            for (int t = 1; t <= n; ++t)
                EXPECT_NEAR(fast[static_cast<std::size_t>(t)], direct[static_cast<std::size_t>(t)], 1e-10 * largest)
                    << "score at " << t;
            EXPECT_EQ(std::max_element(fast.begin() + 1, fast.end()) - fast.begin(),
                      std::max_element(direct.begin() + 1, direct.end()) - direct.begin());
        }
    }
}

// A constant stretch has no spread: the step from the first residual on
// scores nothing, as the sums term by term say.
TEST(CandidateScan, AStepOverEveryResidualScoresNothing) {
    const std::vector<double> e = residuals(60, 7);
    const std::vector<double> col = response(RegressorShape::Step, 1, 60, {});
    CandidateScan scan;
    scan.setResponse(RegressorShape::Step, 1, col.data(), nullptr, 60);
    scan.setResiduals(e.data(), 0.25);
    double coef = 1.0;
    EXPECT_EQ(scan.score(1, true, false, coef), 0.0);
    EXPECT_EQ(coef, 0.0);
    EXPECT_EQ(scan.exactScore(1, true, false, coef), 0.0);
}

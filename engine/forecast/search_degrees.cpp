#include "engine/forecast/search_degrees.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjdcs.h"
#include "engine/model/bjmain.h"

namespace tamberly {

namespace {

constexpr double kStep = 1e-3;   // of |z| in the integral of an order statistic
constexpr double kReach = 12.0;  // |z| beyond which nothing is left to integrate

// The integration points with both tails above 0, each with what every
// integral takes from it: z, z^2 times the density of |z|, and the logarithms
// of the tails (the upper one only once an integral asks for it). The few
// integrals of a run run over the same points: each point is made once.
struct Point {
    double z, weight, logLower, upper;
    double logUpper = std::numeric_limits<double>::quiet_NaN();  // NaN: not taken yet
};

class Points {
public:
    // The i-th point (from 0), made when first asked; false past |z| = kReach.
    bool reach(std::size_t i) {
        // room for them all at once: a table grown by doubling would be copied
        if (points_.capacity() == 0) points_.reserve(kMostPoints);
        while (points_.size() <= i) {
            if (!(next_ < kReach)) return false;
            const double z = next_;
            next_ += kStep;
            const double upper = std::erfc(z / std::numbers::sqrt2), lower = 1.0 - upper;
            if (lower <= 0.0 || upper <= 0.0) continue;
            const double density = 2.0 * std::exp(-0.5 * z * z) / std::sqrt(2.0 * std::numbers::pi);
            points_.push_back({z, z * z * density, std::log(lower), upper});
        }
        return true;
    }
    const Point& operator[](std::size_t i) const { return points_[i]; }
    double logUpper(std::size_t i) {
        Point& p = points_[i];
        if (std::isnan(p.logUpper)) p.logUpper = std::log(p.upper);
        return p.logUpper;
    }

private:
    static constexpr std::size_t kMostPoints = static_cast<std::size_t>(kReach / kStep) + 1;
    std::vector<Point> points_;
    double next_ = 0.5 * kStep;
};

// The sum of E of the k largest of n chi-square(1) variables z^2 (k <= n),
// each the integral of z^2 times the density of its order statistic of |z|,
// whose distribution function is F(z) = 1 - erfc(z / sqrt 2). The k
// integrals share each point's tail probabilities, their logarithms and
// the density.
// Kept out of line: inlined, the table handed down would be known for the
// thread's own again, and looked up after every call out of the point loop.
[[gnu::noinline]] double largestOrderStatistics(int k, int n, Points& points) {
    struct Integral {
        int r;
        double logChoose, sum = 0;
        bool done = false;
    };
    std::vector<Integral> integrals;
    for (int r = n; r > n - k; --r)
        integrals.push_back({r, std::lgamma(n + 1.0) - std::lgamma(static_cast<double>(r)) - std::lgamma(n - r + 1.0)});
    std::size_t open = integrals.size();
    for (std::size_t at = 0; open > 0 && points.reach(at); ++at) {
        const Point& p = points[at];
        const double logUpper = k > 1 ? points.logUpper(at) : 0.0;
        for (Integral& i : integrals) {
            if (i.done) continue;
            // For the largest (r = n) the upper tail's term is 0 * log(upper) = -0,
            // which adds nothing to any sum: its logarithm is not taken.
            const double tail = i.r != n ? (n - i.r) * logUpper : 0.0;
            const double exponent = i.logChoose + (i.r - 1) * p.logLower + tail;
            const double term = p.weight * std::exp(exponent);
            i.sum += term;
            // Past z = sqrt 2 every later term is below this bound (the term
            // without its lower tail's factor, at most 1), which falls with z:
            // once it is under a quarter of half the sum's last place, no later
            // term can change the sum.
            const double negligible = i.sum * 0x1p-56;
            if (p.z > std::numbers::sqrt2 && term < negligible && p.weight * std::exp(i.logChoose + tail) < negligible) {
                i.done = true;
                --open;
            }
        }
    }
    double sum = 0;
    for (const Integral& i : integrals) sum += i.sum * kStep;
    return sum;
}

bool detectedIntervention(const std::string& name) {
    return name.rfind("I~", 0) == 0;
}

// The coefficients of the output's AR and MA factors.
int noiseCoefficients() {
    const auto col = static_cast<std::size_t>(SER.NSERIE);
    int count = 0;
    for (int f = 1; f <= MODTAB.NFAC(1, col) + MODTAB.NFAC(2, col); ++f)
        count += MODTAB.NCOF(static_cast<std::size_t>(f), col);
    return count;
}

// The charge of k terms each chosen as the best of n places; beyond n
// places a term has no search left and takes its one degree.
double searchCharge(int k, int n) {
    return expectedLargestChiSquares(std::min(k, n), n) + std::max(k - n, 0);
}

}  // namespace

double expectedLargestChiSquares(int k, int n) {
    // The limits of a run ask for the same few counts and lengths again and
    // again, and each order statistic is an integral of 12,000 points.
    struct Known {
        int k, n;
        double sum;
    };
    thread_local std::array<Known, 4> known{};
    thread_local std::size_t next = 0;
    for (const Known& c : known)
        if (c.n > 0 && c.k == k && c.n == n) return c.sum;
    thread_local Points points;
    const double sum = largestOrderStatistics(std::min(k, n), n, points);
    known[next] = {k, n, sum};
    next = (next + 1) % known.size();
    return sum;
}

double chargedParameters(int n) {
    int found = 0;
    for (int i = 1; i < SER.NSERIE; ++i)
        if (detectedIntervention(SER.SERNAM(static_cast<std::size_t>(i)))) ++found;
    double parameters = MODTAB.NPMOD;
    if (n < 1) return parameters;
    // A noise model given rather than found by the stage has no search to charge.
    if (const int noise = noiseCoefficients(); noise > 0 && MLP.ISSSAV == 1)
        parameters += searchCharge(noise, sufficiencyLags(MLP.MLAG, n)) - noise;
    if (found == 0) return parameters;
    return parameters - found + expectedLargestChiSquares(found, n);
}

}  // namespace tamberly

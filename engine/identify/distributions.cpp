// GAMLOG, GAMLOG2, NORTAIL, BETAIN, FPROB, RMCHIP, forgetChiSquareTails, RMTVAL.
#include "engine/identify/distributions.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/control/retcode.h"
#include "engine/control/trace.h"

namespace tamberly {

namespace {

constexpr double single(float c) { return static_cast<double>(c); }

// Stirling's series for ln Gamma, shifted up to 7 by the recursion
// Gamma(x + 1) = x Gamma(x) so that four terms suffice.
double logGammaSeries(double x) {
    if (x <= 0.0) return 0.0;
    constexpr double c0 = single(0.9189385f);     // ln sqrt(2 pi)
    constexpr double c1 = single(0.083333336f);   // 1/12
    constexpr double c2 = single(0.0027777778f);  // 1/360
    constexpr double c3 = single(0.0007936508f);  // 1/1260
    constexpr double c4 = single(0.0005952381f);  // 1/1680
    double y = x;
    double correction = 0.0;
    if (x < 7.0) {
        double f = 1.0;
        while (y < 7.0) {
            f *= y;
            y += 1.0;
        }
        correction = -std::log(f);
    }
    const double z = 1.0 / (y * y);
    return correction + (y - 0.5) * std::log(y) - y + c0 + (((-c4 * z + c3) * z - c2) * z + c1) / y;
}

// The series at the half-integers 0.5 to 64, each made once: the chi-square
// tail asks for 1, 2, 3... (or 0.5, 1.5...) at every lag of every check.
double logGammaOf(double x) {
    constexpr int kHalves = 128;
    const double halves = 2.0 * x;
    if (!(halves >= 1.0 && halves <= kHalves) || halves != std::floor(halves)) return logGammaSeries(x);
    struct Known {
        bool made = false;
        double value = 0;
    };
    thread_local std::array<Known, kHalves + 1> known;
    Known& k = known[static_cast<std::size_t>(halves)];
    if (!k.made) k = {true, logGammaSeries(x)};
    return k.value;
}

}  // namespace

double GAMLOG(double x) {
    Routine r("GAMLOG");
    return logGammaOf(x);
}

double GAMLOG2(double x) {
    Routine r("GAMLOG2");
    return logGammaOf(x);
}

// Hill's rational and continued-fraction approximations of the normal tail.
double NORTAIL(double x, bool upper) {
    Routine r("NORTAIL");
    constexpr double lowerLimit = single(7.0f);    // beyond it the lower tail is 1
    constexpr double upperLimit = single(18.66f);  // beyond it the upper tail is 0
    constexpr double split = single(1.28f);        // rational form below, continued fraction above
    constexpr double p = single(0.398942280444f);
    constexpr double q = single(0.399903438504f);
    constexpr double rr = single(0.398942280385f);
    constexpr double a1 = single(5.75885480458f);
    constexpr double a2 = single(2.62433121679f);
    constexpr double a3 = single(5.92885724438f);
    constexpr double b1 = single(-29.8213557807f);
    constexpr double b2 = single(48.6959930692f);
    constexpr double c1 = single(-3.8052E-8f);
    constexpr double c2 = single(3.98064794E-4f);
    constexpr double c3 = single(-0.151679116635f);
    constexpr double c4 = single(4.8385912808f);
    constexpr double c5 = single(0.742380924027f);
    constexpr double c6 = single(3.99019417011f);
    constexpr double d1 = single(1.00000615302f);
    constexpr double d2 = single(1.98615381364f);
    constexpr double d3 = single(5.29330324926f);
    constexpr double d4 = single(-15.1508972451f);
    constexpr double d5 = single(30.789933034f);

    double z = x;
    bool up = upper;
    if (z < 0.0) {
        up = !up;
        z = -z;
    }
    double area = 0.0;
    if (z <= lowerLimit || (up && z <= upperLimit)) {
        const double y = 0.5 * z * z;
        if (z > split) {
            area = rr * std::exp(-y) /
                   (z + c1 + d1 / (z + c2 + d2 / (z + c3 + d3 / (z + c4 + d4 / (z + c5 + d5 / (z + c6))))));
        } else {
            area = 0.5 - z * (p - q * y / (y + a1 + b1 / (y + a2 + b2 / (y + a3))));
        }
    }
    return up ? area : 1.0 - area;
}

// Series expansion of the incomplete beta ratio, summed until a term falls
// below 1.0E-8 absolutely and relative to the sum; the tails are swapped so
// that the series runs on the side where it converges fast.
double BETAIN(double& x, double p, double q) {
    Routine r("BETAIN");
    constexpr double accuracy = 1.0E-8;
    if (p <= 0.0 || q <= 0.0) {
        IRETC = RC_BETA_SHAPE;
        return x;
    }
    if (x < 0.0) x = 0.0;
    if (x > 1.0) x = 1.0;
    if (x == 0.0 || x == 1.0) return x;

    const double logBeta = GAMLOG(p) + GAMLOG(q) - GAMLOG(p + q);
    double psq = p + q;
    double cx = 1.0 - x;
    double xx = x;
    double pp = p;
    double qq = q;
    const bool swapped = p < psq * x;
    if (swapped) {
        xx = cx;
        cx = x;
        pp = q;
        qq = p;
    }

    double term = 1.0;
    double ai = 1.0;
    double value = 1.0;
    int ns = static_cast<int>(qq + cx * psq);
    double rx = xx / cx;
    double temp = qq - ai;
    if (ns == 0) rx = xx;
    for (;;) {
        term = term * temp * rx / (pp + ai);
        value += term;
        if (std::fabs(term) <= accuracy && std::fabs(term) <= accuracy * value) break;
        ai += 1.0;
        --ns;
        if (ns >= 0) {
            temp = qq - ai;
            if (ns == 0) rx = xx;
        } else {
            temp = psq;
            psq += 1.0;
        }
    }
    value = value * std::exp(pp * std::log(xx) + (qq - 1.0) * std::log(cx) - logBeta) / pp;
    return swapped ? 1.0 - value : value;
}

double FPROB(double f, double df1, double df2) {
    Routine r("FPROB");
    double x = df2 / (df2 + df1 * f);
    return BETAIN(x, df2 / 2.0, df1 / 2.0);
}

namespace {

// Sums of the Poisson-like series of the chi-square tail for up to 60
// degrees of freedom, the Wilson-Hilferty normal approximation beyond.
double tailProbability(double x, int ndf) {
    constexpr int largestExact = 60;
    constexpr double skippedExponent = -80.0;
    if (ndf > largestExact) {
        constexpr double third = single(0.33333334f);
        const double d = 2.0 / (9.0 * ndf);
        const double z = (std::pow(x / ndf, third) + d - 1.0) / std::sqrt(d);
        return NORTAIL(z, true);
    }
    const double a = x / 2.0;
    const double logA = std::log(a);
    const bool even = ndf % 2 == 0;
    const double shift = even ? 1.0 : 0.5;
    double prob = 0.0;
    for (int j = 1; j <= ndf / 2; ++j) {
        const double exponent = (j - shift) * logA - GAMLOG2(j + 1.0 - shift) - a;
        if (exponent > skippedExponent) prob += std::exp(exponent);
    }
    if (!even) prob += 2.0 * NORTAIL(std::sqrt(x), true);
    return prob;
}

// Every identification of a series asks for the tails of the same
// statistics again (the tournament's trials identify the same series): a
// tail is kept by the bits of its statistic (its slot) and its degrees of
// freedom, for the run.
struct KnownTail {
    std::uint64_t bits = 0;
    int ndf = 0;  // 0: nothing kept
    double prob = 0.0;
};

std::array<KnownTail, 512>& knownTails() {
    static std::array<KnownTail, 512> known{};
    return known;
}

}  // namespace

void RMCHIP(double x, int ndf, double& prob) {
    Routine r("RMCHIP");
    prob = 1.0;
    if (x <= 0.0 || ndf < 1) return;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    KnownTail& slot = knownTails()[((bits ^ (bits >> 31)) * 0x9E3779B97F4A7C15ULL) >> 55];
    if (slot.ndf != ndf || slot.bits != bits) slot = {bits, ndf, tailProbability(x, ndf)};
    prob = slot.prob;
}

void forgetChiSquareTails() { knownTails().fill(KnownTail{}); }

// Newton's method on the rational approximation of erfc scaled by
// sqrt(pi)/2: erfc(u) = 2(1 - c) with c the upper probability, z = sqrt(2) u.
void RMTVAL(double p, double& z) {
    Routine r("RMTVAL");
    constexpr double pt = 0.3275911;
    constexpr double b1 = 0.225836846;
    constexpr double b2 = -0.252128668;
    constexpr double b3 = 1.25969513;
    constexpr double b4 = -1.287822453;
    constexpr double b5 = single(0.94064605f);
    constexpr double halfRootPi = 0.88622692;
    constexpr double tolerance = 1.0E-9;
    constexpr int maxSteps = 39;

    const double q = p - 0.5;
    z = 0.0;
    if (q == 0.0) return;
    const double c = q > 0.0 ? p : 1.0 - p;
    const double sign = q > 0.0 ? 1.0 : -1.0;
    double u = (c - 0.5) * 2.5;
    for (int step = 1; step <= maxSteps; ++step) {
        const double t = 1.0 / (1.0 + pt * u);
        const double g = b1 + t * (b2 + t * (b3 + t * (b4 + t * b5)));
        const double h = t * (b1 + t * (2.0 * b2 + t * (3.0 * b3 + t * (4.0 * b4 + t * 5.0 * b5))));
        const double m = halfRootPi * std::exp(u * u);
        const double f = 2.0 * (c - 1.0) * m / t + g;
        const double d = -2.0 * u * g - pt * h;
        const double next = u - f / d;
        const bool converged = std::fabs(next - u) <= tolerance;
        u = next;
        if (converged) break;
    }
    z = sign * u * 1.414213562;
}

// Bisection on the two-sided tail 2 P(T > t) = FPROB(t^2, 1, df), which
// falls as t grows.
double studentQuantile(double p, double df) {
    const double tail = 2.0 * (1.0 - p);
    double lo = 0.0, hi = 1.0;
    while (FPROB(hi * hi, 1.0, df) > tail && hi < 1e8) hi *= 2.0;
    for (int step = 0; step < 100 && hi - lo > 1e-10 * hi; ++step) {
        const double mid = 0.5 * (lo + hi);
        (FPROB(mid * mid, 1.0, df) > tail ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace tamberly

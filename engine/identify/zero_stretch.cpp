// firstNonZero, lastNonZero, countValues, nonZeroPlaces.
#include "engine/identify/zero_stretch.h"

#include <cstdint>
#include <cstring>

namespace tamberly {

namespace {

// A value's bits without the sign: zero for +0 and -0 only.
std::uint64_t magnitudeBits(const double* x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, x, sizeof bits);
    return bits << 1;
}

// Whether x[0..7] are all zeros, looked at in one go.
bool eightZeros(const double* x) {
    std::uint64_t any = 0;
    for (int j = 0; j < 8; ++j) any |= magnitudeBits(x + j);
    return any == 0;
}

// Four values' bits side by side; a lane's comparison is all ones (-1) where it holds.
typedef std::uint64_t FourBits __attribute__((vector_size(32)));
typedef std::int64_t FourLanes __attribute__((vector_size(32)));

constexpr std::uint64_t kExponent = 0x7ff0000000000000ULL;  // all set: an infinity or a NaN

// The count by bits alone, so the same whichever registers run it.
[[gnu::always_inline]] inline ValueCount countByBits(const double* x, int from, int n) {
    const FourBits exponent = {kExponent, kExponent, kExponent, kExponent};
    FourLanes nonZero = {}, notFinite = {};
    int t = from;
    for (; t + 4 <= n; t += 4) {
        FourBits b;
        std::memcpy(&b, x + t, sizeof b);
        nonZero -= (b << 1) != 0;
        notFinite |= (b & exponent) == exponent;
    }
    ValueCount c;
    c.nonZero = static_cast<int>(nonZero[0] + nonZero[1] + nonZero[2] + nonZero[3]);
    c.finite = (notFinite[0] | notFinite[1] | notFinite[2] | notFinite[3]) == 0;
    for (; t < n; ++t) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, x + t, sizeof bits);
        c.nonZero += (bits << 1) != 0;
        c.finite = c.finite && (bits & kExponent) != kExponent;
    }
    return c;
}

[[gnu::target("avx2")]] ValueCount countWide(const double* x, int from, int n) { return countByBits(x, from, n); }

ValueCount countNarrow(const double* x, int from, int n) { return countByBits(x, from, n); }

// The places by bits alone, eight values looked at in one go.
[[gnu::always_inline]] inline void placesByBits(const double* x, int from, int n, std::vector<int>& places) {
    int t = from;
    for (; t + 8 <= n; t += 8) {
        FourBits a, b;
        std::memcpy(&a, x + t, sizeof a);
        std::memcpy(&b, x + t + 4, sizeof b);
        const FourBits any = (a << 1) | (b << 1);
        if ((any[0] | any[1] | any[2] | any[3]) == 0) continue;
        for (int j = t; j < t + 8; ++j)
            if (magnitudeBits(x + j) != 0) places.push_back(j);
    }
    for (; t < n; ++t)
        if (magnitudeBits(x + t) != 0) places.push_back(t);
}

[[gnu::target("avx2")]] void placesWide(const double* x, int from, int n, std::vector<int>& places) {
    placesByBits(x, from, n, places);
}

void placesNarrow(const double* x, int from, int n, std::vector<int>& places) { placesByBits(x, from, n, places); }

}  // namespace

ValueCount countValues(const double* x, int from, int n) {
    static const bool wide = __builtin_cpu_supports("avx2");
    return (wide ? countWide : countNarrow)(x, from, n);
}

int firstNonZero(const double* x, int from, int n) {
    int t = from;
    while (t + 8 <= n && eightZeros(x + t)) t += 8;
    while (t < n && x[t] == 0.0) ++t;
    return t;
}

int lastNonZero(const double* x, int from, int n) {
    int t = n;
    while (t - 8 >= from && eightZeros(x + t - 8)) t -= 8;
    while (t > from && x[t - 1] == 0.0) --t;
    return t - 1;
}

void nonZeroPlaces(const double* x, int from, int n, std::vector<int>& places) {
    static const bool wide = __builtin_cpu_supports("avx2");
    places.clear();
    (wide ? placesWide : placesNarrow)(x, from, n, places);
}

}  // namespace tamberly

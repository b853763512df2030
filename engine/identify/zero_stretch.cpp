// firstNonZero, lastNonZero.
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

}  // namespace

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

}  // namespace tamberly

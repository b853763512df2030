/*
 * Splits a double's bits into a significand and a power of two, multiplies by the power of ten in
 * 128 bits and rounds once, so no error builds up. The digits of the resulting whole number then
 * get a decimal point put in. Values too large for 64 bits, other precisions and short buffers go
 * to std::to_chars instead.
 */
#include "engine/core/fixed_text.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace tamberly::fmt::edit {

namespace {

__extension__ using Wide = unsigned __int128;

constexpr int kMaxDecimals = 19;  // 10^19 still fits 64 bits

constexpr std::uint64_t powerOfTen(int n) {
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

}  // namespace

bool scaledToWhole(double m, int decimals, std::uint64_t& out) {
    if (decimals < 0 || decimals > kMaxDecimals) return false;
    const auto bits = std::bit_cast<std::uint64_t>(m);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1075;  // m = significand * 2^exponent
    const Wide product = static_cast<Wide>(significand) * powerOfTen(decimals);  // below 2^117
    Wide whole;
    if (exponent >= 0) {
        // A shift of at most 11 keeps the product, below 2^117, within 128 bits.
        if (exponent > 11) return false;  // a normal m here is at least 2^63
        whole = product << exponent;
    } else if (-exponent >= 118) {
        whole = 0;  // below half a unit of the last decimal
    } else {
        const int shift = -exponent;
        whole = product >> shift;
        const Wide rest = product & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        // Ties go to the even number: 0.125 at two decimals scales to 12.5 and stays 12, while
        // 0.375 scales to 37.5 and becomes 38.
        if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    }
    if ((whole >> 64) != 0) return false;
    out = static_cast<std::uint64_t>(whole);
    return true;
}

char* fixedText(char* first, char* last, double m, int precision) {
    std::uint64_t value = 0;
    if (precision < 0 || precision > kMaxDecimals || last - first < 48 || !scaledToWhole(m, precision, value))
        return std::to_chars(first, last, m, std::chars_format::fixed, precision).ptr;
    char digits[24];
    const int n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    char* out = first;
    if (n > precision) {
        std::memcpy(out, digits, static_cast<std::size_t>(n - precision));
        out += n - precision;
    } else {
        *out++ = '0';
    }
    if (precision == 0) return out;
    *out++ = '.';
    // Zeros the whole number lacks: 0.05 at precision 3 gives 50, two digits, so one zero goes in
    // before them for 0.050.
    const int zeros = precision > n ? precision - n : 0;
    std::memset(out, '0', static_cast<std::size_t>(zeros));
    out += zeros;
    const int shown = precision - zeros;
    std::memcpy(out, digits + (n - shown), static_cast<std::size_t>(shown));
    return out + shown;
}

}  // namespace tamberly::fmt::edit

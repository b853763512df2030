#include "common/problemset/plain_number.h"

#include <array>
#include <charconv>
#include <cmath>

namespace problemset {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool plainNumber(const QString& text, double& value) {
    // The digits as bytes: a longer text is left to the general check.
    std::array<char, 64> bytes;
    const char16_t* at = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = at + text.size();
    while (at < end && isBlank(*at)) ++at;
    while (end > at && isBlank(end[-1])) --end;
    if (end - at > static_cast<std::ptrdiff_t>(bytes.size())) return false;
    std::size_t n = 0;
    for (; at < end; ++at) {
        if (*at > 0x7F) return false;
        bytes[n++] = static_cast<char>(*at);
    }

    // [+-] (digits [.] digits* | . digits) ([eE] [+-] digits)?
    std::size_t i = 0;
    const bool negative = n > 0 && bytes[0] == '-';
    if (n > 0 && (bytes[0] == '+' || bytes[0] == '-')) ++i;
    const std::size_t first = i == 1 && bytes[0] == '+' ? 1 : 0;  // the conversion takes no plus sign
    std::size_t digits = 0;
    bool nonZero = false;
    auto readDigits = [&] {
        for (; i < n && isDigit(bytes[i]); ++i, ++digits) nonZero = nonZero || bytes[i] != '0';
    };
    readDigits();
    if (i < n && bytes[i] == '.') ++i;
    readDigits();
    if (digits == 0) return false;
    if (i < n && (bytes[i] == 'e' || bytes[i] == 'E')) {
        ++i;
        if (i < n && (bytes[i] == '+' || bytes[i] == '-')) ++i;
        const std::size_t exponent = i;
        while (i < n && isDigit(bytes[i])) ++i;
        if (i == exponent) return false;
    }
    if (i != n) return false;

    double read = 0;
    const auto [stop, error] = std::from_chars(bytes.data() + first, bytes.data() + n, read);
    if (error != std::errc{} || stop != bytes.data() + n) return false;
    // Out of the normal range, or a signed zero, the general conversion's own
    // rules apply.
    if (nonZero ? !std::isnormal(read) : (negative || read != 0)) return false;
    value = read;
    return true;
}

}  // namespace problemset

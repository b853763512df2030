#include "engine/core/number_field.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/fixed_text.h"
#include "engine/core/format_edit.h"

namespace tamberly {

namespace {

constexpr int kShownDigits = 3;  // significant digits the fixed form must show
// Values written directly in fixed form: below 10^18, at most 19 decimals.
constexpr double kDirectBelow = 1e18;
constexpr int kDirectDecimals = 19;

// The smallest magnitude whose fixed form with `decimals` decimals shows
// kShownDigits digits.
double shownFrom(int decimals) {
    static const auto powers = [] {
        std::array<double, 24> p{};
        for (std::size_t d = 0; d < p.size(); ++d) p[d] = std::pow(10.0, kShownDigits - 1 - static_cast<int>(d));
        return p;
    }();
    return decimals >= 0 && decimals < static_cast<int>(powers.size()) ? powers[static_cast<std::size_t>(decimals)]
                                                                      : std::pow(10.0, kShownDigits - 1 - decimals);
}

// Mantissa and exponent written the way the engine's readers take them.
std::string withPointAndUpperExponent(std::string digits) {
    for (char& c : digits)
        if (c == 'e') c = 'E';
    if (digits.find_first_of(".n") == std::string::npos) {  // "n": inf and nan stay as they are
        const std::size_t e = digits.find('E');
        digits.insert(e == std::string::npos ? digits.size() : e, ".0");
    }
    return digits;
}

std::string scientific(double value, int digits) {
    char buf[40];
    return withPointAndUpperExponent(
        std::string(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits).ptr));
}

}  // namespace

std::string shortestReal(double value) {
    char buf[40];
    return withPointAndUpperExponent(std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr));
}

std::string numberField(double value, int width, int decimals) {
    const auto w = static_cast<std::size_t>(width);
    const bool shown = value == 0.0 || std::fabs(value) >= shownFrom(decimals);
    if (shown && std::fabs(value) < kDirectBelow && decimals > 0 && decimals <= kDirectDecimals) {
        // What the Fw.d edit writes when it fits: the digits right-aligned
        // behind the sign; the simulation packets write thousands a run.
        char digits[48];  // room for 18 digits, the point and 19 decimals
        const char* end = fmt::edit::fixedText(digits, digits + sizeof digits, std::fabs(value), decimals);
        const auto n = static_cast<std::size_t>(end - digits);
        const bool negative = std::signbit(value);
        if (n + (negative ? 1 : 0) <= w) {
            std::string field;
            field.reserve(w);  // made once at its width: the digits are appended to the blanks
            field.assign(w - n, ' ');
            if (negative) field.back() = '-';
            field.append(digits, n);
            return field;
        }
    }
    std::string fixed;
    fmt::edit::real(fixed, value, {fmt::edit::RealForm::Fixed, width, decimals}, 0, false);
    if (shown && fixed.find('*') == std::string::npos) return fixed;
    std::string text = shortestReal(value);
    if (text.size() <= w) return std::string(w - text.size(), ' ') + text;
    // The exponent form with d digits after the point is at least d + 6
    // characters and a sign wide ("1.5E+07"): the digits tried begin with
    // the most that can fit.
    const int room = width - (std::signbit(value) ? 1 : 0) - 6;
    const int most = std::isfinite(value) ? std::clamp(room, 0, 15) : 15;
    for (int digits = most; text.size() > w && digits >= 0; --digits) text = scientific(value, digits);
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

}  // namespace tamberly

#include "engine/core/number_field.h"

#include <charconv>
#include <cmath>

#include "engine/core/format_edit.h"

namespace tamberly {

namespace {

constexpr int kShownDigits = 3;  // significant digits the fixed form must show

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
    // the Fw.d edit itself: a layout text per value cost more than the edit
    std::string fixed;
    fmt::edit::real(fixed, value, {fmt::edit::RealForm::Fixed, width, decimals}, 0, false);
    const bool shown = value == 0.0 || std::fabs(value) >= std::pow(10.0, kShownDigits - 1 - decimals);
    if (shown && fixed.find('*') == std::string::npos) return fixed;
    std::string text = shortestReal(value);
    for (int digits = 15; text.size() > w && digits >= 0; --digits) text = scientific(value, digits);
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

}  // namespace tamberly

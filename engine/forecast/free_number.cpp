#include "engine/forecast/free_number.h"

#include <charconv>

#include "engine/core/format.h"

namespace tamberly {

namespace {

std::string rightAligned(const std::string& digits, std::size_t width) {
    return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

std::string freeInteger(long long value) { return fmt::write("(I12)", {value}); }

std::string freeReal(double value) {
    char buf[40];
    std::string digits(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
    for (char& c : digits)
        if (c == 'e') c = 'E';
    if (digits.find_first_of(".En") == std::string::npos) digits += ".0";  // "n": inf and nan stay as they are
    return rightAligned(digits, 25);
}

std::string freeLine(long long first, std::initializer_list<double> reals) {
    std::string line = freeInteger(first);
    for (double r : reals) line += freeReal(r);
    return line;
}

}  // namespace tamberly

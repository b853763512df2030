/*
 * Writes numbers as text padded with blanks on the left and joins them into one line.
 */
#include "engine/forecast/free_number.h"

#include "engine/core/format.h"
#include "engine/core/number_field.h"

namespace tamberly {

namespace {

// Text that fills the width or exceeds it is returned whole, so a long number widens its field and
// loses no digits.
std::string rightAligned(const std::string& digits, std::size_t width) {
    return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

std::string freeInteger(long long value) { return fmt::write("(I12)", {value}); }

std::string freeReal(double value) { return rightAligned(shortestReal(value), 25); }

std::string freeLine(long long first, std::initializer_list<double> reals) {
    std::string line = freeInteger(first);
    for (double r : reals) line += freeReal(r);
    return line;
}

}  // namespace tamberly

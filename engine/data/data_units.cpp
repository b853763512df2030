/*
 * Builds a trace name from a routine name and a call-site number, and opens a file on a pool unit
 * that is handed back when the open fails.
 */
#include "engine/data/data_units.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"

namespace tamberly {

std::string taggedName(std::string_view name, int itag) {
    // In place: the working equation's build is named so at every residual pass.
    constexpr std::size_t kRoutineName = 12;
    std::array<char, 12> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), itag).ptr;
    std::string out(name.substr(0, kRoutineName));
    // The name is cut first, so the subtraction can't go below zero: a ten-character name with tag
    // 801 gets only "80", a twelve-character one no digits.
    out.append(digits.data(), std::min(static_cast<std::size_t>(end - digits.data()), kRoutineName - out.size()));
    return out;
}

bool openOnPoolUnit(std::string_view name, int& unit) {
    FIOGTU(unit);
    if (unit == 0) return false;
    SESAME(unit, name);
    if (IRETC == RC_SESAME) {
        FILECL(unit, 0, 99999);
        unit = 0;
        return false;
    }
    return true;
}

}  // namespace tamberly

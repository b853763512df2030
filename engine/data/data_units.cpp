#include "engine/data/data_units.h"

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"

namespace tamberly {

std::string taggedName(std::string_view name, int itag) {
    return (std::string(name) + std::to_string(itag)).substr(0, 12);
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

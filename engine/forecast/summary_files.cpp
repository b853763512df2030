// openAtEnd, currentInputLine.
#include "engine/forecast/summary_files.h"

#include <fstream>

#include "engine/control/file_services.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/core/units.h"

namespace tamberly {

// Opens summary files for appending and reads one short line of CURRENT.INP.
bool openAtEnd(int unit, const std::string& name, bool& existed) {
    // Checked before the open, which creates a missing file and would make this true every time.
    existed = fileExists(name);
    return io::openAtEnd(unit, name);
}

std::string currentInputLine() {
    if (!fileExists("CURRENT.INP")) return {};
    std::ifstream in(files::resolve("CURRENT.INP"));
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return text::trim(line).substr(0, 22);
}

}  // namespace tamberly

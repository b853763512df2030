/*
 * Wraps the engine's unit output for the run log and for files written whole. The log functions
 * write to LU_RUNLOG, so openRunLog comes before them and closeRunLog after.
 */
#include "lite/lite_log.h"

#include "engine/core/files.h"
#include "engine/core/units.h"

namespace vxlite {

namespace io = tamberly::io;
namespace fmt = tamberly::fmt;

LiteLogArea LOG;

// Right-justifies in 60 columns: a 12-character text gets 48 blanks in front, a longer one keeps
// its first 60 characters.
std::string a60(std::string_view text) {
    if (text.size() >= 60) return std::string(text.substr(0, 60));
    return std::string(60 - text.size(), ' ') + std::string(text);
}

void writeA(int unit, std::string_view text) { io::writeLine(unit, text); }

void writeA60(int unit, std::string_view text) { io::writeLine(unit, a60(text)); }

void writeFree(int unit, fmt::Items items) { io::writeList(unit, items); }

void writeFile(int unit, std::string_view name, const std::vector<std::string>& records) {
    tamberly::files::remove(name);
    // A failed open returns silently, with the old file already removed.
    if (!io::open(unit, name)) return;
    for (const auto& r : records) io::writeLine(unit, r);
    io::close(unit);
}

void openRunLog() {
    tamberly::files::remove("VELXLITE.TXT");
    io::open(LU_RUNLOG, "VELXLITE.TXT");
}

// The flag is inverted because close takes whether to delete.
void closeRunLog(bool keep) { io::close(LU_RUNLOG, !keep); }

void logA(std::string_view text) { writeA(LU_RUNLOG, text); }

void logA60(std::string_view text) { writeA60(LU_RUNLOG, text); }

void logFree(fmt::Items items) { writeFree(LU_RUNLOG, items); }

}  // namespace vxlite

/*
 * Adds one record per call to a direct-access file whose first record holds the running count,
 * using a unit borrowed from the pool for the length of the call.
 */
#include "lite/record_file.h"

#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "lite/services.h"

namespace vxlite {

namespace io = tamberly::io;
namespace fmt = tamberly::fmt;
namespace text = tamberly::text;

namespace {
constexpr int RECORD_LENGTH = 45;

std::string markedRecord(std::string body) { return text::fixed(body, 44) + "+"; }
}  // namespace

void LITEDAF(std::string_view name, int n, const double* values) {
    int unit = 0;
    FIOGTU(unit);
    // FIOGTU leaves the unit at 0 when the pool is used up, and the call then writes nothing.
    if (unit == 0) return;
    const bool existed = tamberly::files::exists("FORECAST.LIT");
    io::open(unit, "FORECAST.LIT", io::Access::Direct, RECORD_LENGTH);
    int count = 0;
    std::string first;
    // Without a first record to read, count stays 0, so the first data record is number 2.
    if (existed && io::readRecord(unit, 1, first)) fmt::read("(I4)", first, {&count});
    ++count;
    io::writeRecord(unit, 1, markedRecord(fmt::write("(I4)", {count})));

    double sum = 0.0;
    for (int k = 0; k < n; ++k) sum += values[k];
    // With 4 records counted before, count is now 5 and the data goes to record 6.
    io::writeRecord(unit, count + 1, markedRecord(fmt::write("(E20.10)", {sum}) + text::fixed(name, 12)));
    io::close(unit);
    releaseUnit(unit);
}

}  // namespace vxlite

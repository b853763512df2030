// Fuzz target: READZMT over any ENGINE.ZMT.
//
// The first byte chooses the surroundings (a starting model with or without
// a "~" line, one to three series, a rolling run); the rest is the control
// file. A read must end with IRETC 0 or a code of the control file, with the
// file closed and the options within their bounds.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/control/control_file.h"
#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/format_table.h"
#include "engine/control/options.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"

using namespace tamberly;

namespace {

OptionStore& defaults() {
    static OptionStore store;
    return store;
}

std::set<int> allowedCodes() {
    std::set<int> codes{RC_OK, RC_GROUP_SIZE};
    for (const ControlLine& line : controlLayout())
        if (line.code != 0) codes.insert(line.code);
    return codes;
}

void writeFile(const char* name, const std::string& content) {
    if (std::FILE* f = std::fopen(name, "wb")) {
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
}

}  // namespace

// The scratch folder the target works in, removed when the process ends so
// that every run of the target does not leave one behind.
static char scratchFolder[] = "/tmp/vxfuzz-ctl-XXXXXX";

static void removeScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder, ignored);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!mkdtemp(scratchFolder)) std::abort();
    std::atexit(removeScratchFolder);
    std::filesystem::current_path(scratchFolder);
    FORMATZ();
    TRC.LUTRC = 0;
    SER.NOB = 24;
    SER.NPER = 12;
    SER.NSERIE = 3;
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= SER.NOB; ++i) SER.XVAL(static_cast<std::size_t>(i), static_cast<std::size_t>(k)) = 100.0 + i;
    GETCONM(1, 1);
    defaults() = OPT;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::set<int> codes = allowedCodes();
    const std::uint8_t flags = size > 0 ? data[0] : 0;
    const std::string content(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);

    io::closeAll();
    FSV = FileServiceArea{};
    std::remove("SESAME.TXT");
    std::remove("STARTMOD.123");
    OPT = defaults();
    TRG = TriggerArea{};
    TRG.ITRIGGER(TRIG_ROLLING) = (flags & 0x10) ? 1 : 0;
    SER.NSERIE = 1 + (flags >> 2) % 3;
    ENT.NF = 12;
    IRETC = 0;
    if (flags & 1) writeFile("STARTMOD.123", std::string(37, ' ') + "   1\n" + ((flags & 2) ? " ~X\n" : " 0\n"));
    writeFile("ENGINE.ZMT", content);

    READZMT();

    if (codes.count(IRETC) == 0) __builtin_trap();
    for (int unit = POOL_FIRST; unit <= POOL_LAST; ++unit)
        if (io::isConnected(unit)) __builtin_trap();
    if (io::isConnected(1)) __builtin_trap();
    if (IRETC == RC_OK && OPT.OPTINT(opt::LAMBDA_COUNT) > 10) __builtin_trap();
    if (IRETC == RC_OK && !std::isfinite(OPT.OPTREAL(opt::CRIT_FORECAST))) __builtin_trap();
    return 0;
}

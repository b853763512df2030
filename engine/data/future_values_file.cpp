/*
 * Filters a file of fixed-size blocks in place: the accepted blocks are gathered in memory, the
 * file is closed, and then it is opened again and rewritten from them.
 */
#include "engine/data/future_values_file.h"

#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/makefdaz.h"

namespace tamberly {

namespace {
constexpr int LU_FUTURE = 93;
}

void keepFutureValueBlocks(const std::function<bool(std::string_view name)>& keep) {
    if (!fileExists("DATAYOU.123")) return;
    std::vector<std::string> kept;
    if (!io::open(LU_FUTURE, "DATAYOU.123")) return;
    std::string name;
    while (io::readLine(LU_FUTURE, name)) {
        std::vector<std::string> block{name};
        std::string value;
        for (int i = 0; i < WDS.IWNU && io::readLine(LU_FUTURE, value); ++i) block.push_back(value);
        // A short block can only be the last one, so the loop stops there and keeps the blocks
        // already accepted.
        if (static_cast<int>(block.size()) != WDS.IWNU + 1) break;
        if (keep(text::trimRight(name))) kept.insert(kept.end(), block.begin(), block.end());
    }
    io::close(LU_FUTURE);
    if (!io::open(LU_FUTURE, "DATAYOU.123")) return;
    for (const std::string& record : kept) io::writeLine(LU_FUTURE, record);
    io::close(LU_FUTURE);
}

}  // namespace tamberly

// The blocks of DATAYOU.123 kept for the inputs that remain after a step
// removed series from the data set.
#pragma once

#include <functional>
#include <string_view>

namespace tamberly {

// Rewrites DATAYOU.123 with the blocks (a 22-character name record and
// WDS.IWNU value records, makefdaz.h) whose trimmed name `keep` accepts, in
// their order. Nothing when the file is missing; a block cut short by the
// end of the file is dropped.
void keepFutureValueBlocks(const std::function<bool(std::string_view name)>& keep);

}  // namespace tamberly

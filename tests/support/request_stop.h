// A stop request made by the test itself: the engine's next test sees it,
// as it sees another program's within its polling while.
#pragma once

#include <string>

#include "engine/identify/stop_request.h"
#include "tests/support/run_folder.h"

namespace vxtest {

inline void requestStop(const std::string& path, const std::string& text = "") {
    writeFile(path, text);
    tamberly::lookForStopRequestNow();
}

}  // namespace vxtest

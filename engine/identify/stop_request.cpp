#include "engine/identify/stop_request.h"

#include <chrono>
#include <optional>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/core/files.h"

namespace tamberly {

namespace {

// A look that found no request stands this long; a request found is looked
// for again at every test.
constexpr auto kLookEvery = std::chrono::milliseconds(20);

std::optional<std::chrono::steady_clock::time_point>& lastLookWithout() {
    static std::optional<std::chrono::steady_clock::time_point> at;
    return at;
}

bool requestPresent() {
    auto& last = lastLookWithout();
    const auto now = std::chrono::steady_clock::now();
    if (last && now - *last < kLookEvery) return false;
    // Another program's request: the folder as it is now, not as last seen.
    files::lookAgain();
    const bool present = fileExists("KILLFREE.ZMT");
    if (present) last.reset();
    else last = now;
    return present;
}

}  // namespace

void (*beforeStopTest)() = nullptr;

bool stopRequested() {
    if (beforeStopTest) beforeStopTest();
    if (!requestPresent()) return false;
    IRETC = RC_STOP_REQUESTED;
    return true;
}

void lookForStopRequestNow() { lastLookWithout().reset(); }

}  // namespace tamberly

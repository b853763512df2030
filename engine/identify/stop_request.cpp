#include "engine/identify/stop_request.h"

#include <chrono>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/core/folder_stamp.h"

namespace tamberly {

namespace {

// The folder's last scan: its stamp then, when it was made, and whether the
// request stood. While the folder is unchanged the answer is.
struct FolderScan {
    files::FolderStamp stamp;
    bool present = false;
    std::chrono::steady_clock::time_point at{};
};

FolderScan& lastScan() {
    static FolderScan scan;
    return scan;
}

// A scan is renewed at least this often whatever the folder says.
constexpr auto kRescanEvery = std::chrono::milliseconds(50);

bool requestPresent() {
    FolderScan& scan = lastScan();
    const auto now = std::chrono::steady_clock::now();
    files::FolderStamp folder;
    const bool known = files::stampFolder(".", folder);
    if (known && files::unchangedSince(scan.stamp, folder) && now - scan.at < kRescanEvery) return scan.present;
    scan.present = fileExists("KILLFREE.ZMT");
    scan.stamp = folder;
    scan.at = now;
    return scan.present;
}

}  // namespace

bool stopRequested() {
    if (!requestPresent()) return false;
    IRETC = RC_STOP_REQUESTED;
    return true;
}

}  // namespace tamberly

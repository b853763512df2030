#include "engine/identify/stop_request.h"

#include <chrono>
#include <ctime>
#include <sys/stat.h>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"

namespace tamberly {

namespace {

// The folder's last scan: its identity and last change then, and whether the
// request stood. A folder gains or loses an entry only with a new change
// time, so while these stand the answer does; a change in the very tick of
// the scan could share its time, so such a scan is not trusted.
struct FolderScan {
    bool trusted = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    bool present = false;
    std::chrono::steady_clock::time_point at{};
};

FolderScan& lastScan() {
    static FolderScan scan;
    return scan;
}

// A scan is renewed at least this often whatever the folder says.
constexpr auto kRescanEvery = std::chrono::milliseconds(50);

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool earlier(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool requestPresent() {
    FolderScan& scan = lastScan();
    struct stat folder {};
    const auto now = std::chrono::steady_clock::now();
    const bool known = stat(".", &folder) == 0;
    if (known && scan.trusted && folder.st_dev == scan.device && folder.st_ino == scan.inode &&
        sameTime(folder.st_mtim, scan.changed) && now - scan.at < kRescanEvery)
        return scan.present;
    timespec tick{};
    clock_gettime(CLOCK_REALTIME_COARSE, &tick);
    scan.present = fileExists("KILLFREE.ZMT");
    scan.trusted = known && earlier(folder.st_mtim, tick);
    scan.device = folder.st_dev;
    scan.inode = folder.st_ino;
    scan.changed = folder.st_mtim;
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

#include "engine/core/folder_stamp.h"

#include <mutex>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>

namespace tamberly::files {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }
bool earlier(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Devices seen stamping a change past the tick it was made in.
bool stampsFinely(dev_t device, bool seenNow) {
    static std::mutex guard;
    static std::set<dev_t> fine;
    std::lock_guard<std::mutex> lock(guard);
    if (seenNow) fine.insert(device);
    return fine.count(device) != 0;
}

}  // namespace

bool stampFolder(const char* path, FolderStamp& stamp) {
    timespec before{};
    clock_gettime(CLOCK_REALTIME_COARSE, &before);
    struct stat folder {};
    // The current folder itself, without walking a path to it: a third
    // cheaper, and the engine's run looks its folder up at every file name.
    const bool current = path[0] == '.' && path[1] == '\0';
    if ((current ? fstatat(AT_FDCWD, "", &folder, AT_EMPTY_PATH) : stat(path, &folder)) != 0) return false;
    timespec after{};
    clock_gettime(CLOCK_REALTIME_COARSE, &after);
    stamp.device = folder.st_dev;
    stamp.inode = folder.st_ino;
    stamp.changed = folder.st_mtim;
    // A change in an earlier tick than the look's gets a later time. A
    // tick-stamped change is never past the tick read after it.
    stamp.trusted = earlier(folder.st_mtim, before) || stampsFinely(folder.st_dev, earlier(after, folder.st_mtim));
    return true;
}

bool unchangedSince(const FolderStamp& seen, const FolderStamp& now) {
    return seen.trusted && seen.device == now.device && seen.inode == now.inode && sameTime(seen.changed, now.changed);
}

}  // namespace tamberly::files

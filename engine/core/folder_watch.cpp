/*
 * Holds a non-blocking inotify descriptor on one folder and replays its queued entry changes to a
 * callback. A start replaces the earlier watch, and each drain empties the queue. When the changes
 * can no longer be told in full, the descriptor is closed, and drains return false until the next
 * start.
 */
#include "engine/core/folder_watch.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

#include "engine/core/this_process.h"

namespace tamberly::files {

namespace {

constexpr uint32_t kEntryChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// Any of these ends the watch, since the folder was lost or queued changes were dropped.
constexpr uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED | IN_Q_OVERFLOW;
constexpr std::size_t kLongestEvent = sizeof(inotify_event) + NAME_MAX + 1;

}  // namespace

FolderWatch::~FolderWatch() { stop(); }

void FolderWatch::stop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool FolderWatch::start(const char* path) {
    stop();
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    owner_ = thisProcess();
    if (inotify_add_watch(fd_, path, kEntryChanges | kFolderGone | IN_ONLYDIR) < 0) {
        // Left open, the descriptor would make watching() true with no folder watched.
        stop();
        return false;
    }
    return true;
}

bool FolderWatch::drain(const std::function<void(std::string_view, bool)>& apply) {
    if (fd_ < 0) return false;
    // A read here would take the changes from the parent's listing.
    if (thisProcess() != owner_) {
        stop();
        return false;
    }
    alignas(inotify_event) char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return true;
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            inotify_event event;
            std::memcpy(&event, buf + at, sizeof event);
            if (event.mask & kFolderGone) {
                // Changes earlier in the buffer have already been applied, so the caller's listing
                // may be partly updated here.
                stop();
                return false;
            }
            const char* name = buf + at + sizeof event;
            // NULs may pad the name up to event.len, so strlen finds its end.
            if (event.len > 0) apply(std::string_view(name, std::strlen(name)), event.mask & (IN_CREATE | IN_MOVED_TO));
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
        // Room was left for the longest change: the queue was empty. A later
        // change moves the folder's stamp, so the next look drains it.
        if (static_cast<std::size_t>(n) + kLongestEvent <= sizeof buf) return true;
    }
    stop();
    return false;
}

}  // namespace tamberly::files

#include "engine/control/run_folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "engine/core/files.h"

namespace tamberly {

namespace {

std::vector<int> heldLocks;

}  // namespace

FolderHold holdRunFolder(const std::string& folder) {
    const std::string path = folder.empty() ? std::string(RUN_FOLDER_LOCK_FILE) : folder + "/" + RUN_FOLDER_LOCK_FILE;
    // Close-on-exec: a program the run starts must not keep the folder held.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return FolderHold::Unavailable;
    // Made past the file layer: the next lookup looks.
    files::lookAgain();
    // flock locks belong to the open file, so a second call in this same
    // process is refused as well.
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? FolderHold::InUse : FolderHold::Unavailable;
    }
    heldLocks.push_back(fd);
    return FolderHold::Held;
}

void releaseRunFolders() {
    for (int fd : heldLocks) ::close(fd);
    heldLocks.clear();
}

}  // namespace tamberly

// The entries made and removed in a folder since it was last read, as the
// system reports them, so that a listing of the folder can be kept without
// reading the folder again after every change.
#pragma once

#include <functional>
#include <string_view>
#include <sys/types.h>

namespace tamberly::files {

class FolderWatch {
public:
    FolderWatch() = default;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    ~FolderWatch();

    // Watches `path` from now on, forgetting any earlier watch; false when
    // the system gives no watch.
    bool start(const char* path);
    void stop();
    bool watching() const { return fd_ >= 0; }

    // Hands each change since the last call to `apply`, in order: the entry's
    // name and whether it now exists. False when the changes cannot be told
    // (too many to queue, the folder itself removed or moved, or this is a
    // child process, whose copy of the watch shares the parent's queue): the
    // folder must be read anew, and the watch has stopped.
    bool drain(const std::function<void(std::string_view name, bool present)>& apply);

private:
    int fd_ = -1;
    pid_t owner_ = 0;  // the process that started the watch
};

}  // namespace tamberly::files

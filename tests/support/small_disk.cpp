/*
 * Gives a test a tmpfs of a chosen size as its current folder, so that writes by relative path run
 * out of space there. The constructor makes the folder, mounts over it and then moves in; the
 * destructor moves out, detaches the mount and deletes the folder. If the mount fails, the folder
 * is an ordinary one and makeReadOnly returns false.
 */
#include "tests/support/small_disk.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vxtest {

namespace {

// Once per process: mounts made after this are private to the process.
bool privateMounts() {
    static const bool ok = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ok;
}

}  // namespace

SmallDisk::SmallDisk(std::size_t bytes) {
    std::string tmpl = (fs::temp_directory_path() / "vxdisk-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
    previous_ = fs::current_path().string();
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = privateMounts() && mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    // Entering before the mount would leave the process in the folder underneath it.
    fs::current_path(path_);
}

bool SmallDisk::makeReadOnly() {
    return mounted_ && mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

void SmallDisk::fill() const {
    std::FILE* f = std::fopen((path_ + "/FILL").c_str(), "wb");
    if (!f) return;
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
}

SmallDisk::~SmallDisk() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    fs::remove_all(path_, ec);
}

}  // namespace vxtest

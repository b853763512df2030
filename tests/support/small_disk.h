// Test support: a small file system that fills up, for the paths a full disk
// takes. The test process moves into a private mount namespace, so the mount
// is seen by nobody else and goes with the process if a test dies.
#pragma once

#include <cstddef>
#include <string>

namespace vxtest {

// A tmpfs of `bytes` (whole pages) mounted on a fresh folder that becomes the
// current folder; unmounted and removed at destruction. available() is false
// when the process may not mount (not root, or no namespaces): skip then.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool available() const { return mounted_; }
    // Mounts the file system again read-only, as a disk the run may not write.
    bool makeReadOnly();
    // Writes a file that takes every byte left: the next write finds no space.
    void fill() const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
    bool mounted_ = false;
};

}  // namespace vxtest

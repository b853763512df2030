// Test support: temporary run folders, fixture paths and child processes.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vxtest {

// A fresh empty folder that the test works in; the process's current folder
// moves into it and moves back (and the folder is removed) at destruction.
class RunFolder {
public:
    RunFolder();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    std::string previous_;
};

// Path of a fixture under tests/fixtures.
std::string fixture(const std::string& relative);

// Whole text of a file ("" when missing); lines of a file without line ends.
std::string readFile(const std::string& path);
std::vector<std::string> readLines(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

// Runs `body` in a forked child process and returns its exit status (the
// value `body` returns, or 128 + signal on a crash). The engine keeps static
// state between calls, so every call of the entry in a test runs in a child.
int inChild(const std::function<int()>& body);

}  // namespace vxtest

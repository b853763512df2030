// Test support for the start and the end of a run: files of the run folder.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "tests/support/run_folder.h"

namespace vxtest {

inline void touch(const std::string& name, const std::string& content = "x\n") { writeFile(name, content); }

inline void touchAll(std::initializer_list<std::string> names) {
    for (const std::string& name : names) touch(name);
}

inline bool present(const std::string& name) { return std::filesystem::exists(name); }

// The names of the files in a folder (the current one by default).
inline std::set<std::string> folderFiles(const std::string& folder = ".") {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    return names;
}

// The names in `after` that are not in `before`.
inline std::set<std::string> newFiles(const std::set<std::string>& before, const std::set<std::string>& after) {
    std::set<std::string> added;
    for (const std::string& name : after)
        if (!before.count(name)) added.insert(name);
    return added;
}

}  // namespace vxtest

// The run folder is the engine's state and the engine is not re-entrant: a
// call holds an exclusive advisory lock on VELTRIX.LCK in every folder it
// works in, from before its first file there until it returns. The kernel
// drops the lock when the process dies, so a crashed run blocks no one.
#pragma once

#include <string>

namespace tamberly {

inline constexpr const char* RUN_FOLDER_LOCK_FILE = "VELTRIX.LCK";

enum class FolderHold {
    Held,         // this call holds the folder
    InUse,        // another run holds it
    Unavailable,  // no lock file can be made there; the run's own file steps report the folder
};

// Takes the lock of `folder` ("" for the current folder) without waiting.
FolderHold holdRunFolder(const std::string& folder);

// Drops every lock this call holds.
void releaseRunFolders();

}  // namespace tamberly

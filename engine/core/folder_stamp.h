// Whether a folder can have gained or lost an entry since it was last seen.
//
// A folder's entries change only with its change time. A look stands while
// the folder's identity and change time do, provided no later change can
// share the time the look saw. Stamped at the clock's tick, a change in the
// very tick of a look can; a file system that stamps a change made after a
// look with a finer, later time (seen once as a time past the current tick)
// never lets it.
#pragma once

#include <ctime>
#include <sys/types.h>

namespace tamberly::files {

struct FolderStamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    bool trusted = false;  // no later change can keep this change time
};

// The folder's stamp now; false when it has no status (gone, not a folder
// one may look at).
bool stampFolder(const char* path, FolderStamp& stamp);

// True when the folder, stamped now, is as the trusted earlier stamp saw it.
bool unchangedSince(const FolderStamp& seen, const FolderStamp& now);

}  // namespace tamberly::files

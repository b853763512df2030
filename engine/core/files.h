// File names in the run folder.
//
// Stored names come from a case-blind file system: a lookup finds an existing
// file whatever the case of its name; a new file gets the writer's spelling.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tamberly::files {

// A folder as a look at it saw it.
struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
};

// The name under which `name` exists in the current folder: `name` itself when
// it exists as spelt, else the first entry equal to it ignoring case, else
// `name` unchanged (so a new file is created with the writer's spelling).
// Trailing blanks and NULs are dropped; backslashes become slashes.
std::string resolve(std::string_view name);

// The name as resolve gives it, and whether the folder's listing, seen now,
// holds no entry of that name in any case: a file of that name is new. For a
// plain name, the current folder as that look saw it.
struct Resolved {
    std::string path;
    bool absent = false;
    bool folderSeen = false;
    FolderId folder;
};
Resolved find(std::string_view name);

// `name` as a lookup reads it: trailing blanks and NULs dropped, backslashes
// as slashes. What resolve returns equals it ignoring case, so a name can be
// matched against names already resolved without a lookup.
std::string spelling(std::string_view name);

// True when `name` exists (ignoring case) as a regular file.
bool exists(std::string_view name);

// exists, leaving out the scratch files held in memory: the folder's file.
bool onDisk(std::string_view name);

// Deletes `name` (ignoring case); true when nothing of that name remains.
bool remove(std::string_view name);

// Of `names`, those that remove may find: all but the plain names that one
// look at the current folder finds absent (a work-file list is long and
// mostly absent: one look instead of one for each).
std::vector<std::string> mayBePresent(const std::vector<std::string>& names);

// A series name made into a plain file-name stem that never leaves the run
// folder: path separators, "..", blanks and characters that are not printable
// become "_"; an empty result becomes "_".
std::string plainStem(std::string_view seriesName);

}  // namespace tamberly::files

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
    bool regular = false;  // a regular file, as a settled listing knows it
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

// While a call runs, its folder changes only by this process, but for the
// files other programs hand in, which the call looks for at set points (the
// stop request, a pass's start). Settled, the current folder's listing, once
// looked at, answers every lookup until lookAgain, without a look at the
// folder: the file layer's own makes, renames and removes keep it as the
// folder is. Not settled, every lookup looks.
void settleFolder(bool on);

// The next lookup in the current folder looks at it: another program's file
// may be there by now, or this process changed the folder past the file
// layer, or moved to another folder.
void lookAgain();

// The file layer made or removed `path` (as found): a settled listing
// follows. A path with a folder in it makes the next lookup look instead.
void noteMade(std::string_view path);
void noteRemoved(std::string_view path);

// Makes the folder at `path`, or the one the descriptor is open on, the
// current folder (chdir, fchdir); true when done. The next lookup looks.
bool changeFolder(const char* path);
bool changeFolder(int folder);

// Makes `name` (ignoring case) an empty file; true when done.
bool makeEmpty(std::string_view name);

// Renames `from` to `to`, each found ignoring case; true when done.
bool rename(std::string_view from, std::string_view to);

// A series name made into a plain file-name stem that never leaves the run
// folder: path separators, "..", blanks and characters that are not printable
// become "_"; an empty result becomes "_".
std::string plainStem(std::string_view seriesName);

}  // namespace tamberly::files

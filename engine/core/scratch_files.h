// Scratch files held in memory.
//
// A run writes, rewrites and deletes work files that no other program reads
// and that it removes again before it ends (the form search's review files,
// the simulation's histories, the per-trial reports, ...). While a call
// holds them, such a file that the folder does not already hold lives in an
// anonymous memory file instead: the unit layer opens it by its handle, and
// the existence test and the delete of the file services see it. What is
// still held when the call ends goes into the folder then (the unit layer's
// keepScratchFiles), so the folder ends as it would have with files. Files
// that other programs may see (stage markers, results, the run log) are
// never scratch.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"

namespace tamberly::files {

// A plain name in the current folder that the engine uses only as scratch.
bool isScratch(std::string_view name);

// Starts or ends holding scratch files in memory; ending forgets the store
// (the unit layer writes it out first).
void holdScratch(bool on);
bool holdingScratch();

// The path that opens scratch file `name` in memory: that of the held file,
// or with `create` a new one when `name` is scratch, not held and not in the
// folder (`seenAbsent`: the caller's look at the folder has just found no
// entry of that name). Empty when the file is not (to be) held.
// `here`, where given, is the current folder as the caller's look has just
// seen it: the folder's path is then known from an earlier look at the same
// folder in this call instead of asked for again.
std::string memoryPath(std::string_view name, bool create, bool seenAbsent = false, const FolderId* here = nullptr);

// A stream on held file `name` for reading and writing, unbuffered unless
// `buffered`: one handed back earlier when there is one, else one opened now
// (the opens of a file a run writes and reads again and again cost no system
// call). Null when `name` is not held or the stream cannot be had.
std::FILE* memoryStream(std::string_view name, bool buffered, const FolderId* here = nullptr);

// Hands back a stream memoryStream gave, its writes flushed; it is kept for
// the file's next open while the file is held and closed otherwise. False
// when its flush or close failed.
bool handBackStream(std::FILE* stream);

// Closes such a stream for good.
void closeStream(std::FILE* stream);

// Whether `name` is held; dropping it deletes it.
bool held(std::string_view name, const FolderId* here = nullptr);
void drop(std::string_view name, const FolderId* here = nullptr);

// The held files: the path in the folder each stands for (absolute) and the
// path that opens it in memory.
struct HeldFile {
    std::string folderPath;
    std::string memoryPath;
};
std::vector<HeldFile> heldFiles();

}  // namespace tamberly::files

// Files in a case-blind world: stored names and paths may differ in letter
// case from the names on disk, and may hold backslashes.
#pragma once

#include <QFile>
#include <QString>

namespace sys {

// `path` with backslashes turned into slashes.
QString fromStoredPath(const QString& path);

// The path under which `path` exists: `path` itself when it exists as spelt,
// else the entry of its folder whose name equals its last part ignoring case,
// else `path` unchanged (a new file gets the writer's spelling). Backslashes
// are read as separators.
QString resolvePath(const QString& path);

// True when `path` (found ignoring case) is a regular file.
bool isFile(const QString& path);

// Opens `file` for reading when its name is a regular file: a FIFO or a
// device would block its reader for ever or never end. False, as a failed
// open, otherwise.
bool openRegularFile(QFile& file);

// Why openRegularFile refused `file`: no regular file, or the open's error.
QString regularFileError(const QFile& file);

enum class RemoveResult {
    Removed,       // the file was deleted
    Missing,       // there was no file of that name
    AccessDenied,  // the file or its folder may not be changed
    Failed,        // any other failure (a folder, for example)
};

// Deletes the file `path` (found ignoring case).
RemoveResult removeFile(const QString& path);

}  // namespace sys

// Files replaced whole or not at all: the new content goes to a temporary
// file beside the old one and is renamed over it, so that no reader ever
// finds half a file under its name.
#pragma once

#include <QByteArray>
#include <QString>

enum class Durability {
    Forced,   // on the disk before the rename (QSaveFile), so that a crash keeps one of the two whole
    Unforced  // left to the system's write-back: a file saved again soon does not wait for the disk each time
};

// Writes `bytes` as the file `path` (a link's target when `path` is a link),
// keeping an existing file's permissions; a read-only file is not replaced.
// False with `error` set when it could not, leaving the old file as it was.
bool writeWholeFile(const QString& path, const QByteArray& bytes, Durability durability, QString& error);

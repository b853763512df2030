// Writes a group of files as one step: each file is written whole or not
// at all, and when one fails every file written before it is removed again,
// so a failed import leaves no partial set behind.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace bulkimport {

struct FileWriteFailure {
    QString path;          // the file that failed
    QString reason;        // why
    bool denied = false;   // access was refused (the file is open or read-only)
};

// Files are written in order; false with the failure when one fails.
bool writeFileGroup(const std::vector<std::pair<QString, QByteArray>>& files, FileWriteFailure& failure);

}  // namespace bulkimport

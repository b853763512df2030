/*
 * Writes the group through QSaveFile, whose target path changes only at commit, and keeps the
 * committed paths so that a later failure can undo them.
 */
#include "common/import/import_file_writer.h"

#include <QFile>
#include <QSaveFile>

namespace bulkimport {

bool writeFileGroup(const std::vector<std::pair<QString, QByteArray>>& files, FileWriteFailure& failure) {
    std::vector<QString> written;
    for (const auto& [path, text] : files) {
        QSaveFile file(path);
        // A failed open or a short write stops the chain before commit, so the temporary file is
        // discarded.
        const bool ok = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
        if (!ok) {
            failure.path = path;
            failure.reason = file.errorString();
            failure.denied = file.error() == QFileDevice::PermissionsError;
            for (const QString& done : written) QFile::remove(done);
            return false;
        }
        written.push_back(path);
    }
    return true;
}

}  // namespace bulkimport

/*
 * Renames a log only when it is a regular file larger than the cap.
 */
#include "common/foundation/log_rotation.h"

#include <QFile>
#include <QFileInfo>

bool rotateLog(const QString& path, qint64 cap) {
    const QFileInfo log(path);
    if (!log.isFile() || log.size() <= cap) return false;
    const QString older = path + QStringLiteral(".1");
    // QFile::rename does not overwrite, so the older copy must go first.
    QFile::remove(older);
    return QFile::rename(path, older);
}

#include "platform/sys/file_lookup.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace sys {

QString fromStoredPath(const QString& path) {
    QString p = path;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString resolvePath(const QString& path) {
    const QString p = fromStoredPath(path);
    if (p.isEmpty()) return p;
    const QFileInfo spelt(p);
    if (spelt.exists()) return p;
    const QString leaf = spelt.fileName();
    if (leaf.isEmpty()) return p;
    const QDir folder = spelt.dir();
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(leaf, Qt::CaseInsensitive) == 0) {
            const int cut = p.size() - leaf.size();
            return p.left(cut) + entry;
        }
    }
    return p;
}

bool isFile(const QString& path) { return !path.isEmpty() && QFileInfo(resolvePath(path)).isFile(); }

bool openRegularFile(QFile& file) { return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly); }

QString regularFileError(const QFile& file) {
    return QFileInfo(file.fileName()).isFile() ? file.errorString() : QStringLiteral("it is not a regular file");
}

RemoveResult removeFile(const QString& path) {
    const QString found = resolvePath(path);
    if (found.isEmpty()) return RemoveResult::Missing;
    const QByteArray native = QFile::encodeName(found);
    if (::unlink(native.constData()) == 0) return RemoveResult::Removed;
    switch (errno) {
    case ENOENT:
    case ENOTDIR: return RemoveResult::Missing;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY: return RemoveResult::AccessDenied;
    default: return RemoveResult::Failed;
    }
}

}  // namespace sys

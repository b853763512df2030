/*
 * Replaces a file in one of two ways, both reporting failure as false plus an error text. The
 * forced way leaves the temporary file and the rename to QSaveFile; the unforced way does these
 * steps itself with POSIX calls and no fsync. Its order is create, write, set mode, close, rename,
 * and after a failure the temporary file is unlinked.
 */
#include "common/foundation/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool forcedWrite(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile file(path);
    // commit() renames even after a write that a full disk refused: the
    // flush says so.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit()) return true;
    error = file.errorString();
    return false;
}

QString lastError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at offset 4
// with 6 left. Empty content succeeds without a call.
bool writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// As QSaveFile: the file a link names is the one replaced.
QString finalPath(const QString& path) {
    QFileInfo file(path);
    // The limit ends a cycle of links, for which the path comes back as given.
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth) file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

bool unforcedWrite(const QString& path, const QByteArray& bytes, QString& error) {
    const QByteArray target = QFile::encodeName(finalPath(path));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    // Renaming needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced.
    if (exists && ::access(target.constData(), W_OK) != 0) {
        error = QStringLiteral("Existing file %1 is not writable").arg(path);
        return false;
    }
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // The name stays in the target's folder because rename cannot cross file systems.
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // Until it takes the old file's permissions, no one else may open it.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = lastError();
        return false;
    }
    // The mask drops the file-type bits of st_mode, so 0100644 becomes 0644.
    bool ok = writeAll(fd, bytes) && (!exists || ::fchmod(fd, old.st_mode & 07777) == 0);
    if (!ok) error = lastError();
    // Closing can report a late write error, so it must precede the rename; an earlier error text
    // is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = lastError();
    }
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        ok = false;
        error = lastError();
    }
    if (!ok) ::unlink(temporary.constData());
    return ok;
}

}  // namespace

bool writeWholeFile(const QString& path, const QByteArray& bytes, Durability durability, QString& error) {
    return durability == Durability::Forced ? forcedWrite(path, bytes, error) : unforcedWrite(path, bytes, error);
}

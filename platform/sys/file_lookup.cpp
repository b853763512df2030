#include "platform/sys/file_lookup.h"

#include <dirent.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace sys {

QString fromStoredPath(const QString& path) {
    QString p = path;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

namespace {

bool isAscii(const char* s) {
    for (; *s; ++s)
        if (static_cast<unsigned char>(*s) >= 0x80) return false;
    return true;
}

// Equal ignoring the case of A-Z; not strcasecmp, whose letters are the locale's.
bool sameAsciiLetters(const char* a, const char* b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b)) return false;
    return *a == *b;
}

// The entry of `folder` whose name equals `leaf` ignoring case, as Qt
// compares names; empty when there is none. Read straight from the folder:
// a listing that sorts and describes every entry cost the batch program a
// seventh of its main thread, one lookup a result file.
QString entryIgnoringCase(const QString& folder, const QString& leaf) {
    DIR* dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir) return {};
    const QByteArray spelt = QFile::encodeName(leaf);
    const bool asciiLeaf = isAscii(spelt.constData());
    QString found;
    while (const dirent* e = ::readdir(dir)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        // Two names of plain letters match as their bytes do; any other
        // goes through Qt's case folding.
        const bool same = asciiLeaf && isAscii(name)
                              ? sameAsciiLetters(name, spelt.constData())
                              : QFile::decodeName(name).compare(leaf, Qt::CaseInsensitive) == 0;
        if (same) {
            found = QFile::decodeName(name);
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

QString resolvePath(const QString& path) {
    const QString p = fromStoredPath(path);
    if (p.isEmpty()) return p;
    const QFileInfo spelt(p);
    if (spelt.exists()) return p;
    const QString leaf = spelt.fileName();
    if (leaf.isEmpty()) return p;
    const QString entry = entryIgnoringCase(spelt.path(), leaf);
    return entry.isEmpty() ? p : p.left(p.size() - leaf.size()) + entry;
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

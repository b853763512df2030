#include "batch/startup/work_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Programs, libraries and the help pages are used where they are installed;
// everything else is the program's data, which a run may rewrite.
bool linkedInPlace(const QFileInfo& entry) {
    if (entry.isDir()) return entry.fileName() == QLatin1String("help");
    return entry.isExecutable() || entry.suffix() == QLatin1String("so");
}

bool copyTree(const QString& from, const QString& to, QString& error) {
    const QFileInfo source(from);
    if (source.isDir()) {
        if (!QDir().mkpath(to)) {
            error = QStringLiteral("cannot make ") + to;
            return false;
        }
        for (const QFileInfo& child : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (!QFileInfo::exists(to + QLatin1Char('/') + child.fileName()) &&
                !copyTree(child.filePath(), to + QLatin1Char('/') + child.fileName(), error))
                return false;
        return true;
    }
    if (QFile::copy(from, to)) {
        // A copy of a read-only file is the user's to change.
        QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
        return true;
    }
    error = QStringLiteral("cannot copy ") + from + QStringLiteral(" to ") + to;
    return false;
}

}  // namespace

bool folderWritable(const QString& folder) {
    QTemporaryFile probe(folder + QStringLiteral("/.velxb-write-XXXXXX"));
    return probe.open();
}

QString userWorkFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velxb");
}

bool prepareWorkFolder(const QString& install, const QString& work, QString& error) {
    if (!QDir().mkpath(work) || !folderWritable(work)) {
        error = QStringLiteral("the folder ") + work + QStringLiteral(" cannot be written");
        return false;
    }
    for (const QFileInfo& entry : QDir(install).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = work + QLatin1Char('/') + entry.fileName();
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
            if (entry.isDir() && !linkedInPlace(entry) && !copyTree(entry.filePath(), target, error)) return false;
            continue;
        }
        if (linkedInPlace(entry)) {
            if (!QFile::link(entry.absoluteFilePath(), target)) {
                error = QStringLiteral("cannot link ") + target;
                return false;
            }
        } else if (!copyTree(entry.filePath(), target, error)) {
            return false;
        }
    }
    return true;
}

QString workFolderFor(const QString& install, QString& error) {
    if (folderWritable(install)) return install;
    const QString work = userWorkFolder();
    if (!prepareWorkFolder(install, work, error)) return {};
    return work;
}

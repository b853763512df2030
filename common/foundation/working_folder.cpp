#include "common/foundation/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString kPresentRules = QStringLiteral("ENGINE.USR");
const QString kDefaultRules = QStringLiteral("ENGINE.CND");

// Programs, libraries and the help pages are used where they are installed;
// everything else is the program's data, which a run may rewrite.
bool linkedInPlace(const QFileInfo& entry) {
    if (entry.isDir()) return entry.fileName() == QLatin1String("help");
    return entry.isExecutable() || entry.suffix() == QLatin1String("so");
}

bool copyFile(const QString& from, const QString& to, QString& error) {
    if (!QFile::copy(from, to)) {
        error = QStringLiteral("The file %1 cannot be copied to %2.").arg(from, to);
        return false;
    }
    // A copy of a read-only file is the user's to change.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
    return true;
}

// Copies what `to` does not hold yet; a link there, left by an earlier
// version that linked the installed data, gives way to a copy.
bool copyTree(const QFileInfo& from, const QString& to, QString& error) {
    const QFileInfo target(to);
    if (target.isSymLink()) QFile::remove(to);
    else if (target.exists() && !from.isDir()) return true;
    if (!from.isDir()) return copyFile(from.absoluteFilePath(), to, error);
    if (!QDir().mkpath(to)) {
        error = QStringLiteral("The folder %1 cannot be created.").arg(to);
        return false;
    }
    for (const QFileInfo& child : QDir(from.absoluteFilePath()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!copyTree(child, to + QLatin1Char('/') + child.fileName(), error)) return false;
    return true;
}

}  // namespace

QString userWorkingFolder(const QString& program) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + program;
}

bool folderWritable(const QString& folder) {
    QTemporaryFile probe(folder + QStringLiteral("/.write-probe-XXXXXX"));
    return probe.open();
}

bool prepareWorkingFolder(const QString& installed, const QString& working, QString& error) {
    const QDir from(installed);
    if (!QDir().mkpath(working)) {
        error = QStringLiteral("The folder %1 cannot be created.").arg(working);
        return false;
    }
    if (!folderWritable(working)) {
        error = QStringLiteral("The folder %1 is not writable.").arg(working);
        return false;
    }
    const QDir to(working);
    if (to.canonicalPath() == from.canonicalPath()) return true;
    for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden)) {
        const QString target = to.filePath(entry.fileName());
        if (!linkedInPlace(entry)) {
            if (!copyTree(entry, target, error)) return false;
            continue;
        }
        // A link of an earlier install is renewed; a file of the user's stays.
        const QFileInfo existing(target);
        if (existing.isSymLink()) QFile::remove(target);
        else if (existing.exists()) continue;
        if (!QFile::link(entry.absoluteFilePath(), target)) {
            error = QStringLiteral("The file %1 cannot be linked into %2.").arg(entry.fileName(), working);
            return false;
        }
    }
    // The present rules are the user's own, from the defaults when none are installed.
    const QString rules = to.filePath(kPresentRules);
    if (!QFileInfo::exists(rules) && from.exists(kDefaultRules) && !copyFile(from.filePath(kDefaultRules), rules, error))
        return false;
    return true;
}

#include "common/foundation/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kPresentRules = QStringLiteral("ENGINE.USR");
const QString kDefaultRules = QStringLiteral("ENGINE.CND");

}  // namespace

QString userWorkingFolder(const QString& program) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + program;
}

bool prepareWorkingFolder(const QString& installed, const QString& working, QString& error) {
    const QDir from(installed);
    if (!QDir().mkpath(working)) {
        error = QStringLiteral("The folder %1 cannot be created.").arg(working);
        return false;
    }
    const QDir to(working);
    if (!QFileInfo(working).isWritable()) {
        error = QStringLiteral("The folder %1 is not writable.").arg(working);
        return false;
    }
    if (to.canonicalPath() == from.canonicalPath()) return true;
    for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (entry.fileName() == kPresentRules) continue;
        const QString link = to.filePath(entry.fileName());
        const QFileInfo existing(link);
        // A link of an earlier install is renewed; a file of the user's stays.
        if (existing.isSymLink()) QFile::remove(link);
        else if (existing.exists()) continue;
        if (!QFile::link(entry.absoluteFilePath(), link)) {
            error = QStringLiteral("The file %1 cannot be linked into %2.").arg(entry.fileName(), working);
            return false;
        }
    }
    const QString rules = to.filePath(kPresentRules);
    if (!QFileInfo::exists(rules)) {
        const QString source = from.exists(kPresentRules) ? from.filePath(kPresentRules) : from.filePath(kDefaultRules);
        if (QFileInfo::exists(source) && QFile::copy(source, rules))
            QFile(rules).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}

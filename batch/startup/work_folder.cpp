/*
 * Tries the installation folder first; `error` is handed only to the preparation of the per-user
 * one.
 */
#include "batch/startup/work_folder.h"

#include "common/foundation/working_folder.h"

QString workFolderFor(const QString& install, QString& error) {
    if (folderWritable(install)) return install;
    const QString work = userWorkingFolder(QStringLiteral("velxb"));
    if (!prepareWorkingFolder(install, work, error)) return {};
    return work;
}

#include "common/foundation/app_files.h"

#include <QDir>

#include "common/foundation/file_routines.h"
#include "platform/forms/application.h"
#include "platform/sys/file_lookup.h"

void deleteAppFile(const QString& name) {
    const QString path = forms::appFile(name);
    if (FileExists(path)) sys::removeFile(path);
}

QString resolveStoredPath(const QString& path) {
    const QString plain = sys::fromStoredPath(path);
    const bool absolute = plain.startsWith(QLatin1Char('/'));
    QString resolved = absolute ? QStringLiteral("/") : QString();
    const QStringList parts = plain.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString candidate = resolved.isEmpty() || resolved.endsWith(QLatin1Char('/'))
                                      ? resolved + part
                                      : resolved + QLatin1Char('/') + part;
        resolved = sys::resolvePath(candidate);
    }
    return resolved.isEmpty() ? plain : resolved;
}

/*
 * Builds one process-wide AppInfo on the first App() call and hands out a reference to it, so a
 * caller's changes show in versionText and appFile from then on.
 */
#include "platform/forms/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace forms {

namespace {

AppInfo initialInfo() {
    AppInfo info;
    // applicationDirPath needs a live application object; without one the current folder stands
    // in, and EXEName and Title stay empty.
    if (QCoreApplication::instance()) {
        info.Path = QCoreApplication::applicationDirPath();
        info.EXEName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    } else {
        info.Path = QDir::currentPath();
    }
    info.Title = info.EXEName;
    info.BuildDate = QStringLiteral(__DATE__ " " __TIME__);
    return info;
}

}  // namespace

AppInfo& App() {
    static AppInfo info = initialInfo();
    return info;
}

QString versionText() {
    const AppInfo& a = App();
    return QStringLiteral("%1.%2.%3").arg(a.Major).arg(a.Minor).arg(a.Revision);
}

QString appFile(const QString& name) {
    QString folder = App().Path;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + name;
}

}  // namespace forms

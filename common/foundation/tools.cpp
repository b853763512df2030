#include "common/foundation/tools.h"

#include <QDir>
#include <QFileInfo>

#include "platform/forms/application.h"
#include "platform/sys/folder_browser.h"

namespace tools {

namespace {

// The server host's name in the application folder: the name without its ".exe".
QString hostName(const QString& exeName) {
    QString host = exeName.trimmed().toLower();
    if (host.endsWith(QLatin1String(".exe"))) host.chop(4);
    return host;
}

// True when `startedAs`, an absolute program path, is `host` in `folder`
// (both folders compared with their links resolved).
bool startedFrom(const QString& startedAs, const QString& folder, const QString& host) {
    if (!QDir::isAbsolutePath(startedAs)) return false;  // relative to a folder we do not know
    const QFileInfo program(startedAs);
    return program.fileName().compare(host, Qt::CaseInsensitive) == 0 &&
           QDir(program.absolutePath()).canonicalPath() == QDir(folder).canonicalPath();
}

}  // namespace

void KillProcess(const QString& exeName, sys::ProcessTable& processes) {
    const QString host = hostName(exeName);
    const QString folder = forms::App().Path;
    const QString executable = QFileInfo(QDir(folder).filePath(host)).canonicalFilePath();
    if (executable.isEmpty()) return;  // no such server in this application folder
    const uid_t user = sys::currentUser();
    // Folders may share one host executable through links: only the hosts
    // started from this folder are this folder's.
    for (const sys::ProcessEntry& entry : processes.snapshot())
        if (entry.uid == user && entry.executable == executable && startedFrom(entry.startedAs, folder, host))
            processes.terminate(entry.pid);
}

int16_t GetPlatformID() { return 2; }

QString BrowseForFolder(const QString& title, const QString& fallback) {
    const QString chosen = sys::browseFolder(title, fallback);
    if (chosen.isEmpty()) return fallback;
    return chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/');
}

}  // namespace tools

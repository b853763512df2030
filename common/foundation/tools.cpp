#include "common/foundation/tools.h"

#include <QDir>
#include <QFileInfo>

#include "platform/forms/application.h"
#include "platform/sys/folder_browser.h"

namespace tools {

namespace {

// The server host's executable in the application folder: the name without
// its ".exe".
QString serverHost(const QString& exeName) {
    QString host = exeName.trimmed().toLower();
    if (host.endsWith(QLatin1String(".exe"))) host.chop(4);
    return QFileInfo(QDir(forms::App().Path).filePath(host)).canonicalFilePath();
}

}  // namespace

void KillProcess(const QString& exeName, sys::ProcessTable& processes) {
    const QString host = serverHost(exeName);
    if (host.isEmpty()) return;  // no such server in this application folder
    const uid_t user = sys::currentUser();
    for (const sys::ProcessEntry& entry : processes.snapshot())
        if (entry.uid == user && entry.executable == host) processes.terminate(entry.pid);
}

int16_t GetPlatformID() { return 2; }

QString BrowseForFolder(const QString& title, const QString& fallback) {
    const QString chosen = sys::browseFolder(title, fallback);
    if (chosen.isEmpty()) return fallback;
    return chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/');
}

}  // namespace tools

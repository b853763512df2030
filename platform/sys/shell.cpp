#include "platform/sys/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/sys/file_lookup.h"

namespace sys {

namespace {
std::function<bool(const QString&)>& opener() {
    static std::function<bool(const QString&)> o;
    return o;
}
}  // namespace

bool openDocument(const QString& target) {
    if (opener()) return opener()(target);
    const QString local = resolvePath(target);
    const QUrl url = QFileInfo::exists(local) ? QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath())
                                              : QUrl::fromUserInput(target);
    return QDesktopServices::openUrl(url);
}

void setDocumentOpener(std::function<bool(const QString&)> o) { opener() = std::move(o); }

}  // namespace sys

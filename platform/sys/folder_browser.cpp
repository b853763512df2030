#include "platform/sys/folder_browser.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/forms/scripted_replies.h"

namespace sys {

QString browseFolder(const QString& title, const QString& start) {
    if (forms::scripting::active()) {
        forms::Shown shown;
        shown.kind = forms::DialogKind::Folder;
        shown.title = title;
        shown.preset = start;
        std::optional<forms::Reply> reply = forms::scripting::take(shown);
        return reply && reply->accepted ? reply->text : QString();
    }
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start, QFileDialog::ShowDirsOnly);
}

}  // namespace sys

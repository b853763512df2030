/*
 * Turns a request into a file choice, either from a queued scripted reply or from a Qt dialog, and
 * gives both the same form of answer. Both paths start from dialogFolder and end in the `chosen`
 * lambda, which stores the file's folder for the next request that names none. A cancelled dialog
 * returns a default answer and leaves the stored folder alone.
 */
#include "platform/forms/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/forms/scripted_replies.h"

namespace forms {

namespace {

// The folder of the file last chosen in a file dialog; empty before the first.
QString& lastFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString dialogFolder(const QString& initDir) {
    if (!initDir.trimmed().isEmpty()) return initDir.trimmed();
    if (!lastFolder().isEmpty()) return lastFolder();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The text is split at the bars and read in pairs, so a last description without a pattern is
// dropped. "Text|*.txt;*.CSV" gives "Text (*.txt *.TXT *.CSV *.csv)", and a mixed-case pattern
// such as *.Txt yields three spellings.
QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // File names on disk may be spelt in any case, so each pattern
        // matches in lower and upper case.
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            patterns << t;
            if (t.toLower() != t) patterns << t.toLower();
            if (t.toUpper() != t) patterns << t.toUpper();
        }
        patterns.removeDuplicates();
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

FileDialogAnswer showFileDialog(const FileDialogRequest& request) {
    const QString folder = dialogFolder(request.initDir);
    const auto chosen = [](const FileDialogAnswer& answer) {
        lastFolder() = QFileInfo(answer.fileName).absolutePath();
        return answer;
    };
    if (scripting::active()) {
        Shown shown;
        shown.kind = request.save ? DialogKind::SaveFile : DialogKind::OpenFile;
        shown.title = request.title;
        shown.preset = request.fileName;
        shown.filter = request.filter;
        shown.folder = folder;
        std::optional<Reply> reply = scripting::take(shown);
        // An empty queue counts as a cancel, just like a reply queued as not accepted.
        if (!reply || !reply->accepted) return {};
        return chosen({true, reply->text, reply->filterIndex});
    }

    QFileDialog dialog(QApplication::activeWindow(), request.title, folder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets a save name a file that does not exist yet.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The descriptions already name their patterns; the case variants stay hidden.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // indexOf counts from 0 and gives -1 for no match, so the first filter is reported as 1 and an
    // unknown or absent one as 0.
    return chosen({true, dialog.selectedFiles().first(), static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1});
}

}  // namespace forms

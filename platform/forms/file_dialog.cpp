#include "platform/forms/file_dialog.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/forms/scripted_replies.h"

namespace forms {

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
    if (scripting::active()) {
        Shown shown;
        shown.kind = request.save ? DialogKind::SaveFile : DialogKind::OpenFile;
        shown.title = request.title;
        shown.preset = request.fileName;
        shown.filter = request.filter;
        shown.folder = request.initDir;
        std::optional<Reply> reply = scripting::take(shown);
        if (!reply || !reply->accepted) return {};
        return {true, reply->text, reply->filterIndex};
    }

    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initDir.trimmed());
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The descriptions already name their patterns; the case variants stay hidden.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {true, dialog.selectedFiles().first(), static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace forms

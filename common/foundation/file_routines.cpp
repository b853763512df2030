#include "common/foundation/file_routines.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "common/foundation/vxmain.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/shell.h"

namespace {

// The dialogs share one title, as one dialog control does.
QString& dialogTitle() {
    static QString title;
    return title;
}

bool isSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

int16_t runDialog(bool save, QString& filterIndex, QString& fileName, const QString& filter, const QString& initDir) {
    forms::FileDialogRequest request;
    request.save = save;
    request.title = dialogTitle();
    request.filter = filter;
    request.initDir = initDir.trimmed().isEmpty() ? QString() : initDir;
    request.fileName = save ? fileName : QString();
    const forms::FileDialogAnswer answer = forms::showFileDialog(request);
    if (!answer.accepted) return kDialogCancelled;
    fileName = answer.fileName;
    filterIndex = QString::number(answer.filterIndex);
    return 0;
}

}  // namespace

bool FileExists(const QString& path) {
    if (path.isEmpty()) return false;
    const QString found = sys::resolvePath(path);
    if (!QFileInfo(found).isFile()) return false;
    QFile file(found);
    return file.open(QIODevice::ReadOnly);
}

void removeIfPresent(const QString& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(QFile::encodeName(path).toStdString(), error);
    if (std::filesystem::exists(status)) QFile::remove(path);
}

bool copyFile(const QString& from, const QString& to) {
    std::error_code error;
    return std::filesystem::copy_file(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
}

bool copyOver(const QString& from, const QString& to) {
    const QFileInfo target(to);
    if (target.isSymLink() || !target.isFile()) return false;
    QFile source(from), file(to);
    if (!source.open(QIODevice::ReadOnly) || !file.open(QIODevice::ReadWrite)) return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) return false;
    // A copy the source only grew from gets the new end alone.
    const QByteArray old = file.readAll();
    const qsizetype kept = bytes.startsWith(old) ? old.size() : 0;
    return file.error() == QFileDevice::NoError && file.resize(kept) && file.seek(kept) &&
           file.write(bytes.constData() + kept, bytes.size() - kept) == bytes.size() - kept && file.flush();
}

PathParts splitPathParts(const QString& path) {
    PathParts parts;
    QString rest = path;
    if (path.size() >= 2 && path[1] == QLatin1Char(':')) {
        parts.drive = path.left(2);
        rest = path.mid(2);
    }
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        const qsizetype after = rest.size() - i - 1;
        if (rest[i] == QLatin1Char('.') && parts.ext.isEmpty()) {
            if (after >= 1 && after <= 4) {
                parts.ext = rest.mid(i);
                rest.truncate(i);
            }
        } else if (isSeparator(rest[i]) && after >= 1 && after <= 150) {
            parts.name = rest.mid(i + 1);
            parts.folder = rest.left(i + 1);
            return parts;
        }
    }
    parts.name = rest;
    return parts;
}

void SplitPath(const QString& path, QString& drive, QString& folder, QString& name, QString& ext) {
    const PathParts parts = splitPathParts(path);
    drive = parts.drive;
    folder = parts.folder;
    name = parts.name;
    ext = parts.ext;
}

int16_t ShowOpenDialog(QString& filterIndex, QString& fileName, const QString& filter, const QString& initDir) {
    dialogTitle() = QStringLiteral("Open File");
    return runDialog(false, filterIndex, fileName, filter, initDir);
}

int16_t ShowSaveDialog(QString& filterIndex, QString& fileName, const QString& filter, const QString& initDir) {
    if (filter == QLatin1String("Asc File (*.asc)|*.asc"))
        dialogTitle() = QStringLiteral("Save Current Series");
    else if (filter == QLatin1String("Excel File (*.xls)|*.xls") || filter == QLatin1String("Excel File (*.xlsx)|*.xlsx"))
        dialogTitle() = QStringLiteral("Save Export Series");
    else if (filter == QLatin1String("Veltrix File (*.asc)|*.asc"))
        dialogTitle() = QStringLiteral("Save As");
    return runDialog(true, filterIndex, fileName, filter, initDir);
}

void SetTopMost(QWidget& window, bool onTop) { forms::setTopMost(window, onTop); }

QString withAscExtension(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".asc") : path;
}

int16_t OpenDocument(const QString& path) {
    sys::openDocument(path);
    return 0;
}

bool WriteSchemaIni(bool hasHeader, const QString& folder, const QString& fileName, const QString& dataText) {
    QString lines = QLatin1Char('[') + fileName + QStringLiteral("]\r\n");
    lines += QStringLiteral("ColNameHeader = ") + (hasHeader ? QStringLiteral("True") : QStringLiteral("False")) +
             QStringLiteral("\r\n");
    lines += QStringLiteral("CharacterSet = ANSI\r\nDecimalSymbol = '.'\r\nFormat = CSVDelimited\r\n");
    if (dataText == QStringLiteral("yes")) lines += QStringLiteral("Col1=Data Text\r\n");
    QString path = folder + QStringLiteral("schema.ini");
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFile file(path);
    const QByteArray bytes = lines.toLatin1();
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush()) return true;
    const forms::RuntimeError error(forms::ERR_PATH_FILE_ACCESS);
    forms::MsgBox(QStringLiteral("Error #: %1\n%2").arg(error.number()).arg(error.description()), forms::vbOKOnly);
    vxmain().bExit = true;
    return false;
}

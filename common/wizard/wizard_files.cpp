/*
 * Lists, names, copies, reads and writes the files of the wizard, with bare names taken relative
 * to the application folder. Failures leave as runtime errors, not return codes, except that
 * nextArchiveName answers with an empty string. Whole-file writes go through QSaveFile, which puts
 * the new content in place at commit, so a failed write keeps the old file.
 */
#include "common/wizard/wizard_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "common/foundation/app_files.h"
#include "common/foundation/file_routines.h"
#include "common/problemset/ansi_text.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"

namespace {

QStringList appFolderFiles(const QString& pattern) {
    QDir folder(forms::App().Path);
    folder.setNameFilters({pattern});
    folder.setFilter(QDir::Files);
    return folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

}  // namespace

QStringList archivedRuleSets() {
    QStringList found;
    // The wildcard also matches names such as ENGINE.USR; the digit test drops that one because it
    // ends in R, while GAS.U01 stays.
    for (const QString& name : appFolderFiles(QStringLiteral("*.[Uu]??")))
        if (name.trimmed().back().isDigit()) found << name;
    return found;
}

QString nextArchiveName(const QString& base) {
    // Takes the first gap, not the number after the highest: with .U01 and .U03 present the answer
    // is .U02.
    for (int n = 1; n <= 99; ++n) {
        const QString name = (base + QStringLiteral(".U%1").arg(n, 2, 10, QLatin1Char('0'))).toUpper();
        if (!FileExists(forms::appFile(name))) return name;
    }
    return {};
}

void copyAppFile(const QString& from, const QString& to) {
    const QString source = sys::resolvePath(QFileInfo(from).isAbsolute() ? from : forms::appFile(from));
    const QString target = sys::resolvePath(QFileInfo(to).isAbsolute() ? to : forms::appFile(to));
    // A missing source leaves the target as it was.
    if (!QFileInfo::exists(source)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    QFile::remove(target);
    if (!QFile::copy(source, target)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

void writeAppFile(const QString& name, const QString& content) {
    QSaveFile file(sys::resolvePath(forms::appFile(name)));
    // Latin-1 gives one byte per character, which is why the byte count can be compared with
    // content.size().
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toLatin1()) != content.size() || !file.commit())
        throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

QStringList readModelFile(const QString& path) {
    QFile file(sys::resolvePath(path));
    if (!file.open(QIODevice::ReadOnly)) throw forms::RuntimeError(forms::ERR_FILE_NOT_FOUND);
    QString text = problemset::fromAnsi(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The final line end leaves one empty piece: "A\r\nB\r\n" splits into A, B and "", and the
    // last is dropped. An empty file ends up with no lines and raises below.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) throw forms::RuntimeError(forms::ERR_INPUT_PAST_END);
    return lines;
}

void writeModelLines(const QString& path, const QStringList& lines, bool append) {
    QByteArray text;
    for (const QString& line : lines) text += problemset::toAnsi(line) + "\r\n";
    const QString at = sys::resolvePath(path);
    if (append) {
        QFile file(at);
        // Appending works on the file in place; the flush brings a write error out here, while it
        // can still be raised.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(text) != text.size() || !file.flush())
            throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
        return;
    }
    // Written whole or not at all: the file is the next run's starting model.
    QSaveFile file(at);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

/*
 * Keeps the start-up set of trigger files, those ending in zmt, in a ZMTBACKUP folder below the
 * application folder. backupTriggerFiles copies them there, and restoreTriggerFiles moves them
 * back, which empties the folder of them. Trigger files found there by a later backup therefore
 * show that no restore was completed, and that set is brought back instead of a new one being
 * saved. A failed file operation throws, so the steps after it do not run.
 */
#include "batch/main/backup_folders.h"

#include <QDir>
#include <QFile>

#include "batch/batch_data.h"
#include "batch/messages.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"

namespace {

QString withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void traceCopy(const QString& source, const QString& target) {
    BatchData& d = batchData();
    // Stored before the copy or move begins, so after a failure these fields name the pair that
    // was being handled.
    d.sCopySource = source;
    d.sCopyTarget = target;
    Trace(QStringLiteral("frmMain"), QStringLiteral("backup"),
          QStringLiteral("Org = ") + source + QStringLiteral("   Dest = ") + target);
}

void fail() { throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS); }

const QString kTrigger = QStringLiteral("zmt");

}  // namespace

QStringList filesEndingIn(const QString& folder, const QString& suffix) {
    QStringList found;
    // Matches endings wholly in lower or wholly in upper case: run.zmt and RUN.ZMT are found,
    // run.Zmt is not.
    const QString lower = suffix.toLower(), upper = suffix.toUpper();
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (name.endsWith(lower) || name.endsWith(upper)) found << name;
    return found;
}

QStringList problemSetFiles(const QString& folder) {
    // QDir compares name filters without regard to case by default, so DATA.ASC is listed too.
    return QDir(folder).entryList({QStringLiteral("*.asc")}, QDir::Files | QDir::Hidden, QDir::Name);
}

QString findSubfolder(const QString& parent, const QString& name) {
    for (const QString& entry : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry.toUpper() == name.toUpper()) return withSeparator(parent) + entry + QLatin1Char('/');
    return {};
}

QString ensureSubfolder(const QString& parent, const QString& name) {
    QString found = findSubfolder(parent, name);
    if (!found.isEmpty()) return found;
    found = withSeparator(parent) + name + QLatin1Char('/');
    if (!QDir().mkpath(found)) fail();
    return found;
}

void copyReplacing(const QString& source, const QString& target) {
    traceCopy(source, target);
    // QFile::copy does not overwrite, so an existing target has to go first.
    if (QFile::exists(target) && !QFile::remove(target)) fail();
    if (!QFile::copy(source, target)) fail();
}

void moveReplacing(const QString& source, const QString& target) {
    traceCopy(source, target);
    if (QFile::exists(target) && !QFile::remove(target)) fail();
    if (!QFile::rename(source, target)) fail();
}

void deleteFiles(const QString& folder, const QStringList& names) {
    for (const QString& name : names) {
        const QString path = withSeparator(folder) + name;
        if (QFile::exists(path) && !QFile::remove(path)) fail();
    }
}

void backupTriggerFiles() {
    const QString app = withSeparator(forms::App().Path);
    QString backup = findSubfolder(app, QStringLiteral("ZMTBACKUP"));
    // The empty test matters: QDir takes an empty path as the current directory, whose files would
    // then pass for a backup.
    const QStringList saved = backup.isEmpty() ? QStringList() : filesEndingIn(backup, kTrigger);
    if (saved.isEmpty()) {
        backup = ensureSubfolder(app, QStringLiteral("ZMTBACKUP"));
        for (const QString& name : filesEndingIn(app, kTrigger)) copyReplacing(app + name, backup + name);
        return;
    }
    // The last run ended without Exit: its start-up set comes back, and the
    // files that replace it are named in the trace.
    const QStringList present = filesEndingIn(app, kTrigger);
    logLine(QStringLiteral("ZMTBACKUP holds the trigger files of an earlier start that did not end through Exit: ") +
            saved.join(QLatin1Char(' ')) + QStringLiteral(" restored; removed: ") + present.join(QLatin1Char(' ')));
    deleteFiles(app, present);
    // Copied, not moved, so the backup stays in place for restoreTriggerFiles.
    for (const QString& name : saved) copyReplacing(backup + name, app + name);
}

void restoreTriggerFiles() {
    const QString app = withSeparator(forms::App().Path);
    const QString backup = findSubfolder(app, QStringLiteral("ZMTBACKUP"));
    const QStringList saved = backup.isEmpty() ? QStringList() : filesEndingIn(backup, kTrigger);
    if (saved.isEmpty()) return;
    // Reached only when a saved set exists. Clearing first also drops trigger files that appeared
    // since: with a.zmt saved and a.zmt and b.zmt present, only a.zmt remains.
    deleteFiles(app, filesEndingIn(app, kTrigger));
    for (const QString& name : saved) moveReplacing(backup + name, app + name);
}

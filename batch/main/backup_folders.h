// The backup folders of the batch program: ASCBACKUP beside a project's
// problem-set files, AGGBACKUP and ZMTBACKUP in the application folder. A
// problem-set file of a folder is a file whose name ends in "asc" or "ASC",
// a trigger file one ending in "zmt" or "ZMT" (those two forms only).
#pragma once

#include <QString>
#include <QStringList>

// The files of `folder` (not its sub-folders) whose names end in `suffix`,
// written in lower or in upper case, in name order.
QStringList filesEndingIn(const QString& folder, const QString& suffix);

// The files of `folder` named *.asc in any letter case, hidden ones too, in name order.
QStringList problemSetFiles(const QString& folder);

// The sub-folder of `parent` whose name is `name` ignoring case, with a final
// separator; empty when there is none.
QString findSubfolder(const QString& parent, const QString& name);

// `parent`'s sub-folder `name` as found ignoring case, created when missing;
// raises the path or file access error when it cannot be made.
QString ensureSubfolder(const QString& parent, const QString& name);

// Copies (replacing the target) or moves a file, keeping both paths for the
// trace line "Org = <source>   Dest = <target>"; raises the path or file
// access error when it fails.
void copyReplacing(const QString& source, const QString& target);
void moveReplacing(const QString& source, const QString& target);

// Deletes the listed files of `folder`; raises the path or file access error
// on a file that may not be deleted.
void deleteFiles(const QString& folder, const QStringList& names);

// The start-up backup of the application folder's trigger files, and their
// restore at exit.
void backupTriggerFiles();
void restoreTriggerFiles();

// The folder the programs work in. The installed folder is only read: a
// run's working and output files go to a per-user folder, in which the
// installed programs, libraries and help pages are linked and the installed
// data files (defaults, schemas, rules) copied, so that nothing a program
// writes reaches the installed folder. The present rules are the user's
// own: copied from the installed ones, or from the defaults, once.
#pragma once

#include <QString>

// $XDG_DATA_HOME/<program> (by default ~/.local/share/<program>).
QString userWorkingFolder(const QString& program);

// True when a file can be made in `folder`.
bool folderWritable(const QString& folder);

// Makes `working` ready over `installed`, replacing nothing it already
// holds but links of an earlier install; false with the reason in `error`
// when the folder cannot be made, written or filled.
bool prepareWorkingFolder(const QString& installed, const QString& working, QString& error);

// The folder the programs work in. The installed folder is only read: a
// run's working and output files go to a per-user folder, in which the
// installed files (engine hosts, libraries, help, defaults) are linked so
// that the engine and the windows find them beside the run's files. The
// present rules are the user's own: copied from the installed ones once.
#pragma once

#include <QString>

// $XDG_DATA_HOME/<program> (by default ~/.local/share/<program>).
QString userWorkingFolder(const QString& program);

// Makes `working` ready over `installed`; false with the reason in `error`
// when the folder cannot be made or is not writable.
bool prepareWorkingFolder(const QString& installed, const QString& working, QString& error);

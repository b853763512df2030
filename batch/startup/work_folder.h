// Where the batch program works: its installation folder when it may write
// there, else a per-user folder (under the XDG data home) that holds links to
// the installed programs and libraries and copies of the installed data
// files, so that a read-only installation runs.
#pragma once

#include <QString>

// True when a file can be made in `folder`.
bool folderWritable(const QString& folder);

// The per-user work folder of the program: "velxb" under the XDG data home.
QString userWorkFolder();

// Fills `work` from `install`: every program, library and the help folder
// linked, every other file and folder copied, nothing the work folder
// already holds replaced. False with the reason when it cannot.
bool prepareWorkFolder(const QString& install, const QString& work, QString& error);

// The folder to work in for an installation in `install`: `install` itself
// when writable, else the prepared per-user folder; empty with the reason
// when neither can be written.
QString workFolderFor(const QString& install, QString& error);

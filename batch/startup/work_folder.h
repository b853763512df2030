// Where the batch program works: its installation folder when it may write
// there, else its per-user working folder ("velxb" under the XDG data home).
#pragma once

#include <QString>

// `install` itself when writable, else the prepared per-user folder; empty
// with the reason when neither can be written.
QString workFolderFor(const QString& install, QString& error);

// Files of the application folder that the main window's commands delete
// when they are there, and stored paths found again on disk.
#pragma once

#include <QString>

// Deletes the application folder's file `name` (found ignoring case) when
// it exists; a file that may not be deleted is left.
void deleteAppFile(const QString& name);

// `path` with each of its parts found on disk ignoring letter case (the
// recent-files list keeps paths in upper case); parts not found stay as they
// are.
QString resolveStoredPath(const QString& path);

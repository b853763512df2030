// The run's error list "Process Errors.Err" in the application folder: the
// refused and failed files of the last run, appended entry by entry.
#pragma once

#include <QString>
#include <QStringList>

namespace batchrun {

QString errorListPath();

// Appends `lines`, each ended by CR LF; false when the list cannot be written.
bool appendErrorList(const QStringList& lines);

// The items of the list as a sequential text reader takes them: an item ends
// at a comma or a line end, leading blanks are skipped, enclosing quotes dropped.
QStringList errorListItems(const QByteArray& content);

}  // namespace batchrun

// The batch window's report tree as a run fills it: one node per file that
// ran cleanly, with its reports; a failed file loses its nodes.
#pragma once

#include <QString>
#include <QStringList>

class QTreeWidget;

namespace batchrun {

// Adds the file's node (its text the list entry) with a "Reports" branch of
// the placed reports, each leaf's text upper case and its file as its data.
void addFileNodes(QTreeWidget& tree, const QString& entry, const QStringList& reports);

// Removes every top-level node whose text is `entry`.
void removeFileNodes(QTreeWidget& tree, const QString& entry);

}  // namespace batchrun

// The batch window's report tree as a run fills it: one node per file that
// ran cleanly, with a "Reports" branch of its placed reports and a "Graphs"
// branch of its images; after the last file, the reports and graphs of
// every file by type and the project summaries. A failed file loses its
// nodes. Leaves show their kind's caption in upper case and carry their
// file's output-folder name as their data; their key ("R1" + entry ...)
// is kept beside it.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace batchrun {

// The data role of a node's key.
constexpr int kKeyRole = Qt::UserRole + 1;

// Adds the file's node (its text the list entry) and its "Reports" branch:
// one leaf per placed report, `rows` giving each report's row 1 to 8 of
// the report table. Sets the tree flag of each report kind added.
void addFileNodes(QTreeWidget& tree, const QString& entry, const QStringList& reports, const std::vector<int>& rows);

// Adds the file's "Graphs" branch: one leaf per graph kind whose tree flag
// is on and whose image, the base name followed by the kind's suffix, is in
// `outputFolder`.
void addGraphNodes(QTreeWidget& tree, const QString& entry, const QString& baseName, const QString& outputFolder);

// Which run builds the project branches: a project run lists every project
// summary; a parent-child run (aggregation, pooling) the first seven, and
// adds its graphs branch only when a graph kind was drawn; a pooling run
// also its own summaries and the two F-table pages.
enum class TreeRun { Project, ParentChild, Pooling };

// Adds "All Reports By Type", "All Graphs By Type" and, when any of the
// first seven project summary files of `projectStem` can be read in
// `outputFolder`, "Summary Reports", with the leaves the flags and files call for.
void addByTypeNodes(QTreeWidget& tree, const QString& outputFolder, const QString& projectStem, TreeRun kind = TreeRun::Project);

// Adds "Summary Reports" when any of the first seven project summary files
// of `projectStem` can be read in `outputFolder`, with a leaf per file there.
void addSummaryNodes(QTreeWidget& tree, const QString& outputFolder, const QString& projectStem, TreeRun kind = TreeRun::Project);

// Rebuilds the tree of a finished project from the files in `outputFolder`:
// a node per entry with its reports and graphs found there, the by-type
// nodes for more than one entry (unless `noGraphs`), and the summaries.
void populateTree(QTreeWidget& tree, const QStringList& entries, const QString& outputFolder, const QString& projectStem,
                  bool noGraphs);

// Removes every top-level node whose text, trimmed, is `entry` trimmed.
void removeFileNodes(QTreeWidget& tree, const QString& entry);

}  // namespace batchrun

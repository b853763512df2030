/*
 * Fills the report tree from what a run left in its output folder. The flags in
 * batchData().bTreeShown tie the functions together: adding a file's reports turns report kinds
 * on, and the by-type branches later list the kinds whose flag is set. Graph flags are read when a
 * file's images are added and again for the by-type branch, so they must be set before either
 * step. During a run the nodes are added file by file and the project branches last; populateTree
 * goes through the same sequence for a finished project, setting the graph flags from the images
 * it finds.
 */
#include "batch/run/run_tree.h"

#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <QTreeWidget>

#include "batch/batch_data.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/make_graphs.h"
#include "batch/run/result_files.h"
#include "platform/forms/application.h"
#include "platform/sys/file_lookup.h"

namespace batchrun {
namespace {

// Indexed by report row minus one, so the order must match the rows callers pass and kReportFiles
// in populateTree.
const char* const kReportCaptions[] = {"Details.htm", "Adjusted.txt", "Equation.txt", "Intrvent.htm",
                                       "Outcast.txt", "RHSide.txt",   "Stat.htm",     "Verbal.txt"};
// Same index as kReportCaptions. Row 4 has no by-type leaf, and its null is never read because
// addByTypeNodes skips n = 4.
const char* const kReportTypeCaptions[] = {"All Details", "All Adjusted", "All Equations", nullptr,
                                           "All Outcasts", "All RHSide",  "All Stat",      "All Verbal"};
// Parallel to summaryFileNames(): caption i names file i. A project run walks that whole list, so
// a file added there needs a caption here at the same place.
const char* const kSummaryCaptions[] = {"Early Signal", "MAPE Comp", "Forecast Monitor", "Level Shift", "Pulse",
                                        "Summary MAPE",  "Trend",     "Parameters",       "Variances"};

// The caption goes to upper case, which is why treeTarget compares leaf captions without regard to
// case. By-type leaves pass an empty file, since they stand for one file per series.
QTreeWidgetItem* leaf(QTreeWidgetItem* parent, const QString& caption, const QString& key, const QString& file) {
    auto* node = new QTreeWidgetItem(parent, QStringList{caption.toUpper()});
    node->setData(0, kKeyRole, key);
    node->setData(0, Qt::UserRole, file);
    return node;
}

// Unlike a leaf, a branch keeps its text as given, because treeTarget matches folder captions
// exactly.
QTreeWidgetItem* branch(QTreeWidgetItem* parent, const QString& text, const QString& key) {
    auto* node = new QTreeWidgetItem(parent, QStringList{text});
    node->setData(0, kKeyRole, key);
    return node;
}

// Searches from the end, so when an entry is listed twice the node added last gets the graphs. An
// entry without a node gets a new one.
QTreeWidgetItem* fileNode(QTreeWidget& tree, const QString& entry) {
    for (int i = tree.topLevelItemCount() - 1; i >= 0; --i)
        if (tree.topLevelItem(i)->text(0) == entry) return tree.topLevelItem(i);
    return new QTreeWidgetItem(&tree, QStringList{entry});
}

// Opens the file instead of asking whether it exists, so a report that is there but cannot be
// opened counts as absent.
bool readable(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

}  // namespace

// Makes a new top-level node on each call, without looking for one of the same text.
void addFileNodes(QTreeWidget& tree, const QString& entry, const QStringList& reports, const std::vector<int>& rows) {
    auto* file = new QTreeWidgetItem(&tree, QStringList{entry});
    auto* reportsNode = branch(file, QStringLiteral("Reports"), QStringLiteral("Rpts") + entry);
    TreeShown& shown = batchData().bTreeShown;
    // reports and rows are parallel lists; a surplus in either is ignored.
    for (qsizetype i = 0; i < reports.size() && static_cast<std::size_t>(i) < rows.size(); ++i) {
        const int n = rows[static_cast<std::size_t>(i)];
        // Keeps n - 1 inside the eight captions; a row outside 1 to 8 adds no leaf and sets no
        // flag.
        if (n < 1 || n > 8) continue;
        // Row 4 leaves its flag alone, as that kind has no leaf under "All Reports By Type".
        if (n != 4) shown.report[static_cast<std::size_t>(n)] = -1;
        // The key joins kind and entry: row 2 of "a.asc" gives "R2a.asc".
        leaf(reportsNode, QLatin1String(kReportCaptions[n - 1]), QLatin1Char('R') + QString::number(n) + entry, reports[i]);
    }
}

// The "Graphs" branch is added even when no image follows. Call it after addFileNodes for the same
// entry, so that fileNode finds that node.
void addGraphNodes(QTreeWidget& tree, const QString& entry, const QString& baseName, const QString& outputFolder) {
    auto* graphs = branch(fileNode(tree, entry), QStringLiteral("Graphs"), QStringLiteral("Gphs") + entry);
    const TreeShown& shown = batchData().bTreeShown;
    // Graph flags are numbered 1 to 9, the node numbers of the graph kinds; element 0 is not used.
    for (int n = 1; n <= 9; ++n) {
        if (shown.graph[static_cast<std::size_t>(n)] == 0) continue;
        // A flag kept from an earlier series names no image of this one.
        for (const modMakeGraphs::GraphKind& kind : modMakeGraphs::graphKinds())
            if (kind.node == n && QFile::exists(outputFolder + baseName.trimmed() + QLatin1String(kind.suffix)))
                leaf(graphs, QLatin1String(kind.caption), QLatin1Char('G') + QString::number(n) + entry,
                     baseName.trimmed() + QLatin1String(kind.suffix));
    }
}

void addByTypeNodes(QTreeWidget& tree, const QString& outputFolder, const QString& projectStem, TreeRun kind) {
    const TreeShown& shown = batchData().bTreeShown;
    auto* reports = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("All Reports By Type")});
    for (int n = 1; n <= 8; ++n)
        if (n != 4 && shown.report[static_cast<std::size_t>(n)] != 0)
            leaf(reports, QLatin1String(kReportTypeCaptions[n - 1]), QStringLiteral("AR") + QString::number(n), QString());
    // A parent-child run shows no graphs branch when no graph kind was drawn.
    const bool anyGraph = std::any_of(shown.graph.begin() + 1, shown.graph.end(), [](int16_t flag) { return flag != 0; });
    // Leaves early without a graphs branch, but still adds the summaries, which come last on both
    // paths.
    if (kind != TreeRun::Project && !anyGraph) return addSummaryNodes(tree, outputFolder, projectStem, kind);
    auto* graphs = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("All Graphs By Type")});
    for (int n = 1; n <= 9; ++n) {
        if (shown.graph[static_cast<std::size_t>(n)] == 0) continue;
        // This kind hides the TreeRun parameter of the same name inside the loop.
        for (const modMakeGraphs::GraphKind& kind : modMakeGraphs::graphKinds())
            if (kind.node == n)
                leaf(graphs, QStringLiteral("All ") + QLatin1String(kind.caption), QStringLiteral("AG") + QString::number(n), QString());
    }
    // With the loop over, kind is the TreeRun parameter again.
    addSummaryNodes(tree, outputFolder, projectStem, kind);
}

void addSummaryNodes(QTreeWidget& tree, const QString& outputFolder, const QString& projectStem, TreeRun kind) {
    // PARAMETER.TXT and VARIANCE.TXT alone make no summary branch.
    const QStringList files = summaryFileNames();
    // Tests the first seven files for being readable before anything is added, so the tree gets no
    // empty summary branch.
    bool any = false;
    for (int i = 0; i < 7; ++i) any = any || readable(outputFolder + projectStem + files[i]);
    if (!any) return;
    auto* summary = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Summary Reports")});
    // Parent-child and pooling runs stop at seven; a pooling run lists its parameter and variance
    // files through kPoolingRows instead.
    const int projectRows = kind == TreeRun::Project ? static_cast<int>(files.size()) : 7;
    for (int i = 0; i < projectRows; ++i)
        if (QFile::exists(outputFolder + projectStem + files[i]))
            leaf(summary, QLatin1String(kSummaryCaptions[i]), QLatin1Char('S') + QString::number(i + 1), projectStem + files[i]);
    if (kind != TreeRun::Pooling) return;
    // The pooled run's own summaries, then the F tables of the application folder.
    struct Row {
        const char* caption;
        const char* file;
        bool appFolder;
    };
    static const Row kPoolingRows[] = {{"POOL COEFFICIENCIES", "POOLCOEF.TXT", false}, {"PARAMETERS", "PARAMETER.TXT", false},
                                       {"VARIANCES", "VARIANCE.TXT", false},            {"ANALYSIS", "ANALYSIS.TXT", false},
                                       {"FTABLE1", "FTable1.html", true},               {"FTABLE2", "FTable2.html", true}};
    // Continues after S1 to S7. The number goes up for a missing file too, so each row keeps its
    // key: ANALYSIS is S11 whether or not POOLCOEF.TXT exists. S8 and S9 therefore name different
    // summaries in a project run and a pooling run.
    int key = 8;
    for (const Row& row : kPoolingRows) {
        const QString name = row.appFolder ? QLatin1String(row.file) : projectStem + QLatin1String(row.file);
        const QString path = sys::resolvePath(row.appFolder ? forms::appFile(name) : outputFolder + name);
        // The leaf holds the plain name, not the resolved path that was tested, so a reader must
        // know which folder a row belongs to.
        if (QFile::exists(path)) leaf(summary, QLatin1String(row.caption), QLatin1Char('S') + QString::number(key), name);
        ++key;
    }
}

void populateTree(QTreeWidget& tree, const QStringList& entries, const QString& outputFolder, const QString& projectStem,
                  bool noGraphs) {
    // Deletes all nodes, so item pointers taken earlier are no longer valid. The flags in
    // bTreeShown are not reset.
    tree.clear();
    TreeShown& shown = batchData().bTreeShown;
    // Indexed like kReportCaptions, but holding what follows the stem on disk: the details report
    // of "a" is "a.htm".
    static const char* const kReportFiles[] = {".htm", "Adjusted.txt", "Equation.txt", "Intrvent.htm",
                                               "Outcast.txt", "RHSide.txt", "Stat.htm", "Verbal.txt"};
    for (const QString& entry : entries) {
        const QString stem = seriesStem(entry);
        QStringList reports;
        std::vector<int> rows;
        for (int n = 1; n <= 8; ++n) {
            const QString found = sys::resolvePath(outputFolder + stem + QLatin1String(kReportFiles[n - 1]));
            if (!readable(found)) continue;
            // Takes the name from the resolved path, so the leaf carries the name found rather
            // than the one composed here.
            reports << QFileInfo(found).fileName();
            rows.push_back(n);
        }
        addFileNodes(tree, entry, reports, rows);
        // The images there turn their kinds on; none is turned off here.
        for (const modMakeGraphs::GraphKind& kind : modMakeGraphs::graphKinds())
            if (readable(outputFolder + stem + QLatin1String(kind.suffix))) shown.graph[static_cast<std::size_t>(kind.node)] = -1;
        // Must follow both steps above: it hangs the branch on the node addFileNodes made and
        // reads the graph flags just set.
        addGraphNodes(tree, entry, stem, outputFolder);
    }
    // With noGraphs the reports by type are left out as well, not just the graphs.
    if (entries.size() > 1 && !noGraphs)
        addByTypeNodes(tree, outputFolder, projectStem);
    else
        addSummaryNodes(tree, outputFolder, projectStem);
}

void removeFileNodes(QTreeWidget& tree, const QString& entry) {
    // Runs backwards because taking an item moves the later ones down. takeTopLevelItem hands over
    // ownership, so the delete frees the node with its branches and leaves.
    for (int i = tree.topLevelItemCount() - 1; i >= 0; --i)
        if (tree.topLevelItem(i)->text(0).trimmed() == entry.trimmed()) delete tree.takeTopLevelItem(i);
}

}  // namespace batchrun

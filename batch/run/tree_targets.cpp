/*
 * Turns a tree node into what the viewer should open, working from captions and depth alone; the
 * keys and file names stored on the nodes are not read. A node with children is either a folder,
 * which shows nothing, or a series, which shows its error page or the start page. A leaf is
 * matched first by its parent's caption for the by-type branches, then against the tables of
 * series reports, graph kinds and project summaries. The captions must therefore stay in step with
 * those the tree is built with.
 */
#include "batch/run/tree_targets.h"

#include <QFileInfo>
#include <QTreeWidgetItem>

#include "batch/run/make_graphs.h"
#include "batch/run/result_files.h"
#include "platform/sys/file_lookup.h"

namespace batchrun {
namespace {

// These three must equal the top-level texts set when the tree is built, letter for letter, as
// they are compared with case.
const QString kSummaryRoot = QStringLiteral("Summary Reports");
const QString kReportRoot = QStringLiteral("All Reports By Type");
const QString kGraphRoot = QStringLiteral("All Graphs By Type");

// A series' own reports: caption and the file after the series' name.
const char* const kSeriesReports[][2] = {{"Details.htm", ".htm"},     {"Engine.txt", "Engine.txt"}, {"Intrvent.htm", "Intrvent.htm"},
                                         {"Equation.txt", "Equation.txt"}, {"Verbal.txt", "Verbal.txt"}, {"Stat.htm", "Stat.htm"},
                                         {"Outcast.txt", "Outcast.txt"}, {"RHSide.txt", "RHSide.txt"}, {"Adjusted.txt", "Adjusted.txt"}};
// The project's summaries: caption and the file after the project's stem.
const char* const kSummaries[][2] = {{"Early Signal", "EARLY.TXT"},     {"Pulse", "PULSE.TXT"},         {"Summary MAPE", "MAPE.TXT"},
                                     {"MAPE Comp", "MAPECOMP.TXT"},     {"Forecast Monitor", "FORE-MON.TXT"},
                                     {"Level Shift", "LEVEL.TXT"},      {"Trend", "TREND.TXT"},         {"POOL COEFFICIENCIES", "POOLCOEF.TXT"},
                                     {"PARAMETERS", "PARAMETER.TXT"},   {"VARIANCES", "VARIANCE.TXT"},  {"ANALYSIS", "ANALYSIS.TXT"}};

// The reports by type: caption and the file after each series' name.
const char* const kReportTypes[][2] = {{"All Details", ".htm"},        {"All Adjusted", "ADJUSTED.TXT"}, {"All Equations", "EQUATION.TXT"},
                                       {"All Outcasts", "OUTCAST.TXT"}, {"All RHSide", "RHSIDE.TXT"},     {"All Stat", "STAT.HTM"},
                                       {"All Verbal", "VERBAL.TXT"}};

// Leaves show their captions in upper case, so "VERBAL.TXT" has to match "Verbal.txt".
bool same(const QString& caption, const QByteArray& text) { return caption.compare(QLatin1String(text), Qt::CaseInsensitive) == 0; }

// Does not check that the file exists; a Page target can name a missing file.
TreeTarget page(const QString& path) { return {TreeTarget::Kind::Page, sys::resolvePath(path), QString(), false}; }

}  // namespace

TreeTarget treeTarget(const QTreeWidgetItem& node, const QString& outputFolder, const QString& projectStem,
                      const QString& appFolder) {
    const QString caption = node.text(0);
    // A series node has at least its "Reports" branch and so lands here. An empty "Graphs" branch
    // does not, but its caption matches no table below and it ends as Nothing too.
    if (node.childCount() > 0) {
        for (const QString& folder : {kReportRoot, kGraphRoot, kSummaryRoot, QStringLiteral("Reports"), QStringLiteral("Graphs")})
            if (caption == folder) return {};
        // A series shows its error page when its last run failed, else the start page.
        const QString series = caption.toLower().endsWith(QLatin1String(".asc")) ? reportStem(caption) : QString();
        // The order matters: display.html is taken only when the series has no error page.
        for (const QString& name : {series + QStringLiteral("err.html"), QStringLiteral("display.html")})
            if (QFileInfo::exists(sys::resolvePath(outputFolder + name))) return page(outputFolder + name);
        return {};
    }
    // A top-level node has no parent; the empty caption then matches none of the roots.
    const QTreeWidgetItem* parent = node.parent();
    const QString parentCaption = parent ? parent->text(0) : QString();
    if (parentCaption == kGraphRoot) {
        // Compares with "All " plus the kind's caption, the text addByTypeNodes gives the leaf.
        // The target carries a suffix and no path, because the file depends on the series being
        // paged to.
        for (const modMakeGraphs::GraphKind& kind : modMakeGraphs::graphKinds())
            if (same(caption, QByteArray("All ") + kind.caption)) return {TreeTarget::Kind::ByType, {}, QLatin1String(kind.suffix), true};
        // Ends here so that an unknown caption under this root is not tried as a series or summary
        // leaf.
        return {};
    }
    if (parentCaption == kReportRoot) {
        for (const auto& r : kReportTypes)
            if (same(caption, r[0])) return {TreeTarget::Kind::ByType, {}, QLatin1String(r[1]), false};
        return {};
    }
    const bool summary = parentCaption == kSummaryRoot;
    // A series leaf sits two levels below its entry, as in "a.asc", "Reports", "STAT.HTM", so the
    // grandparent's text gives the stem. For summary leaves the stem stays empty.
    const QString series = !summary && parent && parent->parent() ? reportStem(parent->parent()->text(0)) : QString();
    for (const auto& r : kSeriesReports)
        if (same(caption, r[0])) return page(outputFolder + series + QLatin1String(r[1]));
    for (const modMakeGraphs::GraphKind& kind : modMakeGraphs::graphKinds())
        if (same(caption, kind.caption)) return page(outputFolder + series + QLatin1String(kind.suffix));
    // Summary files start with the project's stem instead of a series' stem. Since case is
    // ignored, one "PARAMETERS" row serves both the project's "Parameters" leaf and the pooling
    // one.
    for (const auto& s : kSummaries)
        if (same(caption, s[0])) return page(outputFolder + projectStem + QLatin1String(s[1]));
    // The F tables come from the application folder, which is passed without a trailing separator,
    // hence the slash.
    if (same(caption, "FTABLE1")) return page(appFolder + QStringLiteral("/FTable1.html"));
    if (same(caption, "FTABLE2")) return page(appFolder + QStringLiteral("/FTable2.html"));
    return {};
}

}  // namespace batchrun

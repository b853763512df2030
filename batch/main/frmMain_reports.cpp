// The report tree of a finished project and the viewer beside it.
#include <QAction>
#include <QPushButton>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QMenuBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

#include "batch/aggregation/frmAggSelect.h"
#include "batch/batch_data.h"
#include "batch/dialogs/frmAllgraphsSel.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/result_files.h"
#include "batch/run/run_tree.h"
#include "batch/run/tree_targets.h"
#include "batch/startup/wait_seconds.h"
#include "common/foundation/vxmain.h"
#include "common/problemset/ansi_text.h"
#include "platform/forms/application.h"
#include "platform/forms/modal.h"
#include "platform/sys/file_lookup.h"

void frmMain::mnuBatchPrevReports_Click() {
    if (!ctrlBatch) return;
    PopulateTree();
    SSSplitter1->show();
    trvMenu->show();
}

void frmMain::PopulateTree() {
    if (!ctrlBatch) return;
    QStringList entries;
    for (int i = 0; i < ctrlBatch->Size(); ++i) entries << ctrlBatch->List(i);
    batchrun::populateTree(*trvMenu, entries, batchData().sOutputPath, batchrun::projectStem(ctrlBatch->BatchName), bNOGRAPHS);
}

void frmMain::trvMenu_Click() {
    QTreeWidgetItem* node = trvMenu->currentItem();
    if (!node || !node->isSelected()) return;
    const QString stem = ctrlBatch ? batchrun::projectStem(ctrlBatch->BatchName) : QString();
    const batchrun::TreeTarget target = batchrun::treeTarget(*node, batchData().sOutputPath, stem, forms::App().Path);
    if (target.kind == batchrun::TreeTarget::Kind::Nothing && node->childCount() > 0) return;  // a folder stays selected
    if (target.kind == batchrun::TreeTarget::Kind::Page) navigate(target.path);
    if (target.kind == batchrun::TreeTarget::Kind::ByType) slideShow(target);
    node->setSelected(false);
}

namespace {

enum class PageEnd { PassedOver, Stop, Forward, Back };

// Where a page stands among the pages the show can give: the series that
// have the file, so a failed series is not counted.
struct PagePlace {
    int at = 0, of = 0;  // from 1
};

// One page of a slide show: the file shown, a pause for it to draw, then the
// paging dialog, its arrows set by the position `at` of `names`. The tree and
// the menus take no click during the pause alone, when one would change the
// page under the show; the dialog comes up in front, ready for its first click.
PageEnd showPage(frmMain& window, frmAllgraphsSel& pager, const QString& path, const QStringList& names, int at,
                 const PagePlace& place) {
    const bool first = at == 0, last = at == static_cast<int>(names.size()) - 1;
    if (!QFileInfo::exists(path)) return PageEnd::PassedOver;
    window.navigate(path);
    window.trvMenu->setEnabled(false);
    window.menuBar()->setEnabled(false);
    WaitSeconds(static_cast<int16_t>(window.slidePauseSeconds));
    window.trvMenu->setEnabled(true);
    window.menuBar()->setEnabled(true);
    vxmain().bExit = false;
    pager.setPosition(names[at], place.at, place.of);
    pager.cmdLeft->setEnabled(!first);
    pager.cmdRight->setEnabled(first || !last);
    pager.raise();
    pager.activateWindow();
    forms::showModal(pager);
    if (vxmain().bExit) return PageEnd::Stop;
    const BatchData& d = batchData();
    return !d.bShowNext && d.bShowPrevious ? PageEnd::Back : PageEnd::Forward;
}

}  // namespace

void frmMain::slideShow(const batchrun::TreeTarget& kind) {
    const BatchData& d = batchData();
    const int size = ctrlBatch ? ctrlBatch->Size() : 0;
    const bool aggregation = kind.graph ? d.bAggMode || size <= 1 : d.bAggMode;
    const bool pooled = !aggregation && d.bPoolMode && (!kind.graph || kind.suffix == QLatin1String("act.jpg"));
    QStringList names;
    if (aggregation) {
        // The parent first, then the chosen children; no children, no show.
        const auto* select = findChild<frmAggSelect*>();
        const QStringList children = select ? select->childStems() : QStringList{};
        if (children.isEmpty()) return;
        names << QStringLiteral("GROUPT") << children;
    } else {
        if (!pooled && size <= 1) return;
        for (int i = 0; i < size; ++i) names << seriesStem(ctrlBatch->List(i));
        if (pooled) names << QStringLiteral("TOTALPOOL");
    }
    QStringList paths;
    std::vector<PagePlace> places;
    int pages = 0;
    for (const QString& name : names) {
        paths << sys::resolvePath(d.sOutputPath + name + kind.suffix);
        places.push_back({QFileInfo::exists(paths.back()) ? ++pages : pages, 0});
    }
    for (PagePlace& place : places) place.of = pages;
    // One pager for the whole show, so it keeps its place in front of the window.
    frmAllgraphsSel pager(this);
    pager.setWindowTitle(kind.graph ? QStringLiteral("Select Graph") : QStringLiteral("Select Report"));
    const int last = static_cast<int>(names.size()) - 1;
    for (int at = 0; at <= last;) {
        switch (showPage(*this, pager, paths[at], names, at, places[static_cast<std::size_t>(at)])) {
        case PageEnd::Stop:
            return;
        case PageEnd::Back:
            at = std::max(0, at - 1);
            break;
        case PageEnd::PassedOver:
        case PageEnd::Forward:
            ++at;
            break;
        }
    }
}

void frmMain::navigate(const QString& path) {
    spdData->hide();
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        // The viewer hides; only the first missing page of the window passes in silence.
        brsReport->hide();
        if (bBrowserErrorSeen)
            tellUser(QStringLiteral("Browser error #404: ") + QDir::toNativeSeparators(path) + QStringLiteral(" cannot be opened."));
        bBrowserErrorSeen = true;
        return;
    }
    brsReport->show();
    const QString suffix = info.suffix().toLower();
    brsReport->setSearchPaths({info.absolutePath()});
    brsReport->setLineWrapMode(QTextEdit::WidgetWidth);
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("png")) {
        brsReport->setHtml(QStringLiteral("<html><head><title>") + info.fileName().toHtmlEscaped() +
                           QStringLiteral("</title></head><body><img src=\"") + QUrl::fromLocalFile(info.absoluteFilePath()).toString() +
                           QStringLiteral("\"></body></html>"));
    } else if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
        brsReport->setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
    } else {
        // Text reports are columns: shown as written, unwrapped, in a fixed-width font.
        brsReport->setLineWrapMode(QTextEdit::NoWrap);
        brsReport->setPlainText(problemset::fromAnsi(file.readAll()));
        QFont fixed(QStringLiteral("monospace"));
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
        brsReport->document()->setDefaultFont(fixed);
        brsReport->document()->setMetaInformation(QTextDocument::DocumentTitle, info.fileName());
    }
}

// The report tree of a finished project and the viewer beside it.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

#include "batch/batch_data.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/result_files.h"
#include "batch/run/run_tree.h"
#include "batch/run/tree_targets.h"
#include "common/problemset/ansi_text.h"
#include "platform/forms/application.h"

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
    if (target.kind == batchrun::TreeTarget::Kind::ByType)
        notAvailable(node->text(0), node->parent() && node->parent()->text(0).contains(QLatin1String("Graphs")) ? QStringLiteral("frmAllgraphsSel")
                                                                                                               : QStringLiteral("AllReportsByType"));
    node->setSelected(false);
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
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("png")) {
        brsReport->setHtml(QStringLiteral("<html><head><title>") + info.fileName().toHtmlEscaped() +
                           QStringLiteral("</title></head><body><img src=\"") + QUrl::fromLocalFile(info.absoluteFilePath()).toString() +
                           QStringLiteral("\"></body></html>"));
    } else if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
        brsReport->setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
    } else {
        // Text reports are columns: shown as written, in a fixed-width font.
        brsReport->setPlainText(problemset::fromAnsi(file.readAll()));
        QFont fixed(QStringLiteral("monospace"));
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
        brsReport->document()->setDefaultFont(fixed);
        brsReport->document()->setMetaInformation(QTextDocument::DocumentTitle, info.fileName());
    }
}

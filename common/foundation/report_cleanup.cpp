/*
 * Removes a run's output files, shows those that exist in a tree and browser, and reports a failed
 * engine run. The routines share the vxmain state: its message box, its exit flag and its lists of
 * report and graph files. ShowEngineMessage shows its text first and then passes both lists to
 * CleanupReports. LoadReportTree works on its own from the list it is given.
 */
#include "common/foundation/report_cleanup.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

namespace {

const QString kModule = QStringLiteral("vxmain");

QString fileUrl(const QString& name) { return QStringLiteral("file://") + forms::App().Path + QLatin1Char('/') + name; }

}  // namespace

void CleanupReports(const QStringList& files, const FileRemover& remove) {
    MainModule& m = vxmain();
    // From here on the flag speaks for this list alone; a value set before the call is gone.
    m.bExit = false;
    m.setContext(kModule, QStringLiteral("CleanupReports"));
    m.releaseMsgBox();
    bool reported = false;
    for (const QString& name : files) {
        if (remove(forms::appFile(name)) != sys::RemoveResult::AccessDenied) continue;
        // The error is built for its number and description and is not thrown, so the loop goes on
        // to the remaining files.
        const forms::RuntimeError error(forms::ERR_PATH_FILE_ACCESS);
        Trace(m.sModuleName, m.sProcName, QString::number(error.number()) + QStringLiteral("  ") + error.description());
        if (!reported) {
            cMsgBox& box = m.objMsgBox();
            box.Buttons = forms::vbOKOnly;
            box.Display(
                QStringLiteral("Error %1: ").arg(error.number()) + error.description() + QStringLiteral("\r\n") + name +
                    QStringLiteral("could not be deleted. It may be Read-Only. Please check attibutes. This file "
                                   "must be deleted before you can select the Process\\Run option."),
                0, m.sErrorTitle);
            reported = true;
        }
        // Set for each refused file, while the box appears for the first one only; the later ones
        // show up just in the trace.
        m.bExit = true;
    }
    m.releaseMsgBox();
}

void LoadReportTree(const QStringList& files, QTreeWidget& TreeView1, QTextBrowser& WebBrowser1) {
    const QDir folder(forms::App().Path);
    // The current folder stays changed after this routine, unlike in ShowEngineMessage, which puts
    // it back.
    QDir::setCurrent(folder.path());
    TreeView1.clear();
    TreeView1.setColumnCount(1);
    TreeView1.setHeaderHidden(true);
    TreeView1.setRootIsDecorated(true);
    auto* root = new QTreeWidgetItem(&TreeView1, QStringList{QStringLiteral("Reports")});
    // The root's key is "R", whereas each report's key is its own file name, so a handler can tell
    // them apart by this data.
    root->setData(0, Qt::UserRole, QStringLiteral("R"));

    // The root level holds the one root node; the reports keep list order.
    for (const QString& name : files) {
        // The listed name may differ from the one on disk; the resolved name is used for the
        // check, the caption, the key and later the address.
        const QString found = QFileInfo(sys::resolvePath(folder.filePath(name))).fileName();
        if (!QFileInfo(folder.filePath(found)).isFile()) continue;
        auto* report = new QTreeWidgetItem(root, QStringList{found});
        report->setData(0, Qt::UserRole, found);
    }
    root->setExpanded(true);

    // With no report there is no child 0 to select, so the fixed page is shown and the root stays
    // as the only node.
    if (root->childCount() == 0) {
        WebBrowser1.setSource(QUrl(fileUrl(QStringLiteral("noreports.htm"))));
        return;
    }
    QTreeWidgetItem* first = root->child(0);
    TreeView1.setCurrentItem(first);
    WebBrowser1.setSource(QUrl(fileUrl(first->text(0))));
}

// Code 7 gives "Error Number: 7", a blank line and the text. The number is filled in before the
// text is joined on, so a "%1" within the text stays as written.
void ShowEngineMessage(int16_t code, const QString& text) {
    MainModule& m = vxmain();
    m.releaseMsgBox();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(forms::App().Path);
    // The caller's text is the light forecaster's own explanation of the code.
    const QString message = code == 21 ? text : QStringLiteral("Error Number: %1\r\n\r\n").arg(code) + text;
    cMsgBox& box = m.objMsgBox();
    box.Buttons = forms::vbOKOnly;
    box.Display(message, 0, QStringLiteral("Engine Message"));
    // Each list is a separate call, so a locked report and a locked image bring up one box each.
    CleanupReports(m.colReportFiles);
    CleanupReports(m.colGraphFiles);
    QDir::setCurrent(previous);
    m.releaseMsgBox();
}

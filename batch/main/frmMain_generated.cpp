// Add Generated Series: every file of the open project through the size
// check that generated series need, then the file whose header the wizard
// uses, the wizard, and the files to extend.
#include <QFileInfo>
#include <QListWidget>
#include <QSplitter>

#include "batch/addseries/frmAdjSeries.h"
#include "batch/addseries/frmSelAdjSeries.h"
#include "batch/addseries/frmSelectSeries.h"
#include "batch/addseries/frmWizard2.h"
#include "batch/batch_data.h"
#include "batch/dialogs/dual_list_picker.h"

#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "common/foundation/Log.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/sys/file_lookup.h"

// Takes its input from sCheckAscFile and answers through bExit, so callers set the one before the
// call and read the other right after it.
void frmMain::ValidateAscSize_And_NSeries() {
    MainModule& m = vxmain();
    // Cleared first so that the refusal of an earlier file does not count against this one.
    m.bExit = false;
    const QStringList lines = batchrun::readAscLines(sys::resolvePath(sCheckAscFile));
    if (m.bTrace && batchrun::countedLines(lines) == 0)
        m.objLog().WriteLine(QStringLiteral("Module: frmMain Sub:ValidateAscSize_And_NSeries ilinecounter = 0"));
    const QString refusal = batchrun::generatedSeriesSizeRefusal(lines, sCheckAscFile);
    if (refusal.isEmpty()) return;
    tellUser(refusal + QStringLiteral("\r\n"), forms::vbOKOnly, QStringLiteral("FYI"));
    m.bExit = true;
}

// All or nothing: one refused file gives an empty list. A project without files gives an empty
// list too, so the caller looks at bExit and not at the list.
QStringList frmMain::generatedSeriesRoster() {
    QStringList roster;
    for (int i = 0; i < ctrlBatch->Size(); ++i) {
        sCheckAscFile = ctrlBatch->InDirectory() + ctrlBatch->List(i);
        ValidateAscSize_And_NSeries();
        if (vxmain().bExit) return {};
        roster << QFileInfo(sys::resolvePath(sCheckAscFile)).fileName();
    }
    return roster;
}

// The window is the Qt parent and deletes the wizard; the member is a plain pointer that must not
// be deleted by hand. adjSeries() works the same way.
frmWizard2& frmMain::wizard2() {
    if (!wizard2_) wizard2_ = new frmWizard2(this);
    return *wizard2_;
}

frmAdjSeries& frmMain::adjSeries() {
    if (!adjSeries_) adjSeries_ = new frmAdjSeries(this);
    return *adjSeries_;
}

void frmMain::mnu_Select_Generated_Series_Click() {
    if (!ctrlBatch) mnuFileOpen_Click();
    // The file dialog may have been cancelled or the project may not have loaded, so the pointer
    // is tested again.
    if (!ctrlBatch) return;
    const bool splitterShown = SSSplitter1->isVisible();
    SSSplitter1->hide();
    showStatus(QStringLiteral("File ") + ctrlBatch->InDirectory() + ctrlBatch->BatchName + QStringLiteral(" opened."));
    const QStringList roster = generatedSeriesRoster();
    if (vxmain().bExit) return;
    frmSelectSeries picker(this, wizard2(), ctrlBatch->InDirectory());
    for (const QString& name : roster) picker.lstRoster->addItem(name);
    // Cleared before the dialog so that the test after it sees only what happened while it was
    // open.
    vxmain().bExit = false;
    forms::showModal(picker);
    // Going on to the files to extend needs both an accepted dialog and a bExit still false.
    if (!vxmain().bExit && picker.result() == QDialog::Accepted) return mnu_Adjust_ASCfiles_Click();
    if (splitterShown) SSSplitter1->show();
}

void frmMain::mnu_Adjust_ASCfiles_Click() {
    if (!ctrlBatch) return;
    frmSelAdjSeries picker(this, wizard2(), adjSeries(), ctrlBatch->InDirectory());
    adjSeries().project = ctrlBatch.get();
    for (int i = 0; i < ctrlBatch->Size(); ++i) {
        sCheckAscFile = ctrlBatch->InDirectory() + ctrlBatch->List(i);
        ValidateAscSize_And_NSeries();
        // Unlike generatedSeriesRoster, a refused file is left out and the loop goes on. With
        // three files and the second refused, the roster offers the first and third, and the user
        // has seen one message.
        if (!vxmain().bExit) picker.picker->addToRoster(QFileInfo(sys::resolvePath(sCheckAscFile)).fileName());
    }
    // A refusal of the last file would otherwise leave bExit set while the dialog runs.
    vxmain().bExit = false;
    picker.setWindowTitle(QStringLiteral("ASC file(s) are located in ") + ctrlBatch->InDirectory());
    forms::showModal(picker);
}

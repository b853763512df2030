// Add Generated Series: every file of the open project through the size
// check that generated series need, before the series are chosen.
#include <QFileInfo>
#include <QSplitter>

#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "common/foundation/Log.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/sys/file_lookup.h"

void frmMain::ValidateAscSize_And_NSeries() {
    MainModule& m = vxmain();
    m.bExit = false;
    const QStringList lines = batchrun::readAscLines(sys::resolvePath(sCheckAscFile));
    if (m.bTrace && batchrun::countedLines(lines) == 0)
        m.objLog().WriteLine(QStringLiteral("Module: frmMain Sub:ValidateAscSize_And_NSeries ilinecounter = 0"));
    const QString refusal = batchrun::generatedSeriesSizeRefusal(lines, sCheckAscFile);
    if (refusal.isEmpty()) return;
    tellUser(refusal + QStringLiteral("\r\n"), forms::vbOKOnly, QStringLiteral("FYI"));
    m.bExit = true;
}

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

void frmMain::mnu_Select_Generated_Series_Click() {
    if (!ctrlBatch) mnuFileOpen_Click();
    if (!ctrlBatch) return;
    const bool splitterShown = SSSplitter1->isVisible();
    SSSplitter1->hide();
    showStatus(QStringLiteral("File ") + ctrlBatch->InDirectory() + ctrlBatch->BatchName + QStringLiteral(" opened."));
    generatedSeriesRoster();
    if (vxmain().bExit) return;
    // The series-selection dialog and the add-series wizard come with the generated-series road.
    notAvailable(QStringLiteral("Add Generated Series"), QStringLiteral("frmSelectSeries"));
    if (splitterShown) SSSplitter1->show();
}

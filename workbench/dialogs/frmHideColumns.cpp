/*
 * Both buttons ask for confirmation and then share one hide routine, which finds each chosen name
 * in the header row of the main window's first grid and has the window hide that column. The
 * window keeps its future count before the first column goes and settles its counts after the last
 * one. Stale results come last, and that answer decides whether the dialog ends accepted or
 * rejected.
 */
#include "workbench/dialogs/frmHideColumns.h"

#include <QListWidget>
#include <QPushButton>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/main/frmtamberly.h"

namespace {

const QString kTitle = QStringLiteral("Hide Columns");

bool confirmed(const QString& question) {
    cMsgBox& box = vxmain().objMsgBox();
    box.Display(question, forms::vbYesNo + forms::vbExclamation, kTitle);
    return box.Response == forms::vbYes;
}

}  // namespace

frmHideColumns::frmHideColumns(frmtamberly& window)
    : TwoListPicker(*window.fpSpread1, vxmain().objSeriesProperties().NumberOfSeries(), kTitle, QStringLiteral("OK"),
                    QStringLiteral("Hide All"), &window),
      window_(window) {
    setObjectName(QStringLiteral("frmHideColumns"));
    connect(Command1, &QPushButton::clicked, this, &frmHideColumns::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &frmHideColumns::Command5_Click);
}

void frmHideColumns::Command1_Click() {
    if (List2->count() == 0) {
        vxmain().objMsgBox().Display(
            QStringLiteral("You must select one of the available series before you press the \"OK\" button!"),
            forms::vbOKOnly + forms::vbExclamation, QStringLiteral("Option Error"));
        return;
    }
    if (!confirmed(QStringLiteral("Are you sure that you want to hide %1 columns?").arg(List2->count()))) return;
    hide(names(*List2), true, true);
}

void frmHideColumns::Command5_Click() {
    if (!confirmed(QStringLiteral("Are you sure that you want to hide all input series?"))) return;
    hide(names(*List1), false, false);
}

// Works from the last name to the first, because taking row i out of List2 shifts the rows below
// it: with three names the rows go 2, 1, 0. This relies on `chosen` being in List2's row order.
void frmHideColumns::hide(const QStringList& chosen, bool visibleOnly, bool removeFromSelected) {
    window_.keepFutureCountBeforeHiding();
    SpreadGrid& grid = *window_.fpSpread1;
    for (qsizetype i = chosen.size() - 1; i >= 0; --i) {
        for (int col = 2; col <= grid.MaxCols(); ++col) {
            // Passing over hidden columns lets a header that occurs twice match the column still
            // in view.
            if (visibleOnly && grid.isColumnHidden(col)) continue;
            if (grid.cellText(col, 0).trimmed() != chosen[i]) continue;
            window_.hideSeriesColumn(col);
            if (removeFromSelected) delete List2->takeItem(static_cast<int>(i));
            break;
        }
    }
    window_.settleCountsAfterHiding();
    // The columns are already hidden here; a refusal skips the tab setup and ends the dialog as
    // rejected.
    if (!window_.discardStaleResults(vxmain().objSeriesProperties().NumberOfForecastsReturned > 0)) {
        reject();
        return;
    }
    grid.setCol(1);
    grid.setRow(1);
    window_.ConfigureTabs();
    accept();
}

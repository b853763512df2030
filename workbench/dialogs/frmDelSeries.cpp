/*
 * Deletes input series from the problem set after a confirmation, either those moved to the
 * Selected list or those still in the Available list. Both buttons hand the names one by one to
 * the main window's removeSeries and then run finish, which brings the main window's fields, graph
 * names, results and tabs into line before the dialog closes. Declining the question leaves the
 * dialog open with nothing deleted.
 */
#include "workbench/dialogs/frmDelSeries.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/main/frmtamberly.h"

namespace {

const QString kTitle = QStringLiteral("Delete Series");

bool confirmed(const QString& question) {
    cMsgBox& box = vxmain().objMsgBox();
    box.Display(question, forms::vbYesNo + forms::vbExclamation, kTitle);
    return box.Response == forms::vbYes;
}

}  // namespace

frmDelSeries::frmDelSeries(frmtamberly& window)
    : TwoListPicker(*window.fpSpread1, vxmain().objSeriesProperties().NumberOfSeries(), kTitle,
                    QStringLiteral("Delete"), QStringLiteral("Delete All"), &window),
      window_(window) {
    setObjectName(QStringLiteral("frmDelSeries"));
    connect(Command1, &QPushButton::clicked, this, &frmDelSeries::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &frmDelSeries::Command5_Click);
}

void frmDelSeries::Command1_Click() {
    if (List2->count() == 0) {
        vxmain().objMsgBox().Display(
            QStringLiteral("You must select one of the available series before you press the \"OK\" button!"),
            forms::vbOKOnly + forms::vbExclamation, QStringLiteral("Option Error"));
        return;
    }
    if (!confirmed(QStringLiteral("Are you sure that you want to delete %1 series?").arg(List2->count()))) return;
    // Runs from the last item to the first because takeItem shifts the later rows down. It also
    // hands over ownership of the item, hence the delete. A series that removeSeries reports as
    // not removed keeps its row.
    for (int i = List2->count() - 1; i >= 0; --i)
        if (window_.removeSeries(List2->item(i)->text())) delete List2->takeItem(i);
    finish();
}

void frmDelSeries::Command5_Click() {
    if (!confirmed(QStringLiteral("Are you sure that you want to delete all input series?"))) return;
    // The names are gathered before the first removal, so the loop does not depend on the list
    // widget while series go.
    const QStringList available = names(*List1);
    for (qsizetype i = available.size() - 1; i >= 0; --i) window_.removeSeries(available[i]);
    finish();
}

void frmDelSeries::finish() {
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    frmtamberly& w = window_;
    // A count of 1 means the output series alone is left.
    if (p.NumberOfSeries() == 1) {
        w.txtForecasts->setEnabled(true);
        w.txtObservations->setEnabled(true);
        // The chooser would offer only series that are gone, as a one-series set opened.
        w.cboActualsGraph->setEnabled(false);
        w.cboActualsGraph->setVisible(false);
    }
    w.AddNamestoGraph1();
    // The deletions are already done here. A false result ends the dialog as rejected and skips
    // the remaining steps, without bringing any series back.
    if (!w.discardStaleResults(p.NumberOfForecastsReturned > 0)) {
        reject();
        return;
    }
    w.fpSpread1->setCol(1);
    w.fpSpread1->setRow(1);
    // The period fields open for editing again only when a single series is left and no column is
    // hidden. Both conditions are read from the main window's text boxes.
    if (w.txtHiddenColumns->text() == QStringLiteral("0") && w.txtSeries->text() == QStringLiteral("1")) {
        for (QLineEdit* box : {w.txtSeasonality, w.txtBeginningPeriod, w.txtBeginningYear}) {
            box->setEnabled(true);
            box->setReadOnly(false);
            box->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224)"));
        }
    }
    // Comes after the count-dependent fields are set, as the last step before closing.
    w.ConfigureTabs();
    accept();
}

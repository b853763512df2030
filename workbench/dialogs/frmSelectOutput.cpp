/*
 * Swaps a chosen input series with the output series in the historical grid and, when the set has
 * retained values, in the retained grid too. The constructor lists the caller's candidates behind
 * a prompt entry. OK then refuses the prompt, asks for confirmation, exchanges the columns and
 * discards old results, in that order. The exchanged columns are kept in wbData(), while bExit in
 * vxmain() records a Cancel for code outside the dialog.
 */
#include "workbench/dialogs/frmSelectOutput.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/main/frmtamberly.h"

namespace {

const QString kPrompt = QStringLiteral("Select Series");

// The scan starts at 2 because column 1 holds the output series, which cannot be exchanged with
// itself. Headers are trimmed but compared with case, and 0 means that no column has the name.
int findColumn(const SpreadGrid& grid, const QString& name) {
    for (int col = 2; col <= grid.MaxCols(); ++col)
        if (grid.cellText(col, 0).trimmed() == name) return col;
    return 0;
}

}  // namespace

frmSelectOutput::frmSelectOutput(frmtamberly& window, const QStringList& candidates)
    : QDialog(&window, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window_(window) {
    setObjectName(QStringLiteral("frmSelectOutput"));
    setWindowTitle(QStringLiteral("Select Series To Be Processed As Output Series"));
    auto* layout = new QVBoxLayout(this);
    lblSelectOutput = new QLabel(QStringLiteral("The selected series will be processed as the Output series.\n"
                                                "When you are finished, select \"Series, Restore Original Output "
                                                "Series\" to reset the dataset."),
                                 this);
    layout->addWidget(lblSelectOutput);
    cboSelectOutputSeries = new QComboBox(this);
    // As the first entry the prompt is also the current one, so pressing OK without choosing
    // brings it to Command1_Click, which refuses it.
    cboSelectOutputSeries->addItem(kPrompt);
    cboSelectOutputSeries->addItems(candidates);
    layout->addWidget(cboSelectOutputSeries);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    // Cleared here so that a flag left over from an earlier dialog is not taken for a Cancel of
    // this one.
    vxmain().bExit = false;
    connect(Command1, &QPushButton::clicked, this, &frmSelectOutput::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSelectOutput::Command2_Click);
}

void frmSelectOutput::Command1_Click() {
    MainModule& m = vxmain();
    const QString name = cboSelectOutputSeries->currentText().trimmed();
    if (name == kPrompt) {
        m.objMsgBox().Display(
            QStringLiteral("You must select one of the available series before you press the \"OK\" button!"),
            forms::vbOKOnly, QStringLiteral("Option Error"));
        return;
    }
    cMsgBox& box = m.objMsgBox();
    box.Display(QStringLiteral("Are you sure that you want to select ") + name +
                    QStringLiteral(" as the Output series for processing?"),
                forms::vbYesNo, QStringLiteral("Select New Output Series"));
    if (box.Response != forms::vbYes) return;

    WorkbenchData& d = wbData();
    const clSeriesProperties& p = m.objSeriesProperties();
    const int col = findColumn(*window_.fpSpread1, name);
    // The retained grid is searched by name only when it has values; otherwise 0 stands for no
    // column there.
    const int colRD = p.NumberOfRetainedValues > 0 ? findColumn(*window_.fpRetainedData, name) : 0;
    // Exchanging the same pair twice restores the first order, which the failure branch below
    // relies on, so both calls must get the same col and colRD.
    window_.exchangeOutputColumns(col, colRD);
    d.iOrigOutputColumn = static_cast<int16_t>(col);
    d.iOrigOutputColumnRD = static_cast<int16_t>(colRD);
    if (!window_.discardStaleResults(p.NumberOfForecastsReturned > 0)) {
        // The exchange is undone: the caller takes the failure as a cancel.
        window_.exchangeOutputColumns(col, colRD);
        d.iOrigOutputColumn = d.iOrigOutputColumnRD = 0;
        reject();
        return;
    }
    window_.fpSpread1->setCol(1);
    window_.fpSpread1->setRow(1);
    window_.ConfigureTabs();
    accept();
}

void frmSelectOutput::Command2_Click() {
    vxmain().bExit = true;
    reject();
}

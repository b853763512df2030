/*
 * The constructor sorts the last run's series into the two lists, the output under Selected and
 * the inputs under Available. Buttons and double clicks meet in addSelected and removeSelected,
 * which move rows, set the Remove button and publish the selected names to the shared plot
 * selection. That selection therefore follows the lists after each move, not just on OK. OK adds
 * the choice of actual or standardized values, while Cancel only raises the cancelled flag.
 */
#include "workbench/dialogs/frmPlotForeFV.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/controls/twips.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "workbench/dialogs/series_choice.h"
#include "workbench/graph/plot_selection.h"

namespace {

// The output counts towards this limit, which leaves room for one input.
constexpr int kMaxSeries = 2;
const QString kTitle = QStringLiteral("Option Information");
const QString kModule = QStringLiteral("PlotFutureValues");

// The count with the sign position of a number's text: a blank before it.
QString signedCount(int n) { return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n); }

}  // namespace

frmPlotForeFV::frmPlotForeFV(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmPlotForeFV"));
    setWindowTitle(QStringLiteral("Plot Forecast Values Used In Final Model"));
    placeSeriesChoice(*this, QStringLiteral(" "), QStringLiteral("Selected Series(Max 2)"));
    auto* Frame1 = new QGroupBox(QStringLiteral("Values"), this);
    twips::place(*Frame1, 1980, 2640, 3135, 1095);
    PlotOption[1] = new QRadioButton(QStringLiteral("Plot Actual Values"), Frame1);
    twips::place(*PlotOption[1], 480, 240, 2600, 375);
    PlotOption[0] = new QRadioButton(QStringLiteral("Plot Standardized Values"), Frame1);
    twips::place(*PlotOption[0], 480, 600, 2600, 375);
    const Confirmation confirmation = makeConfirmation(*this);
    SSCommand3 = confirmation.ok;
    SSCommand4 = confirmation.cancel;

    connectSeriesChoice(*this);

    // The load: the run's inputs to choose from, the output fixed first.
    MainModule& m = vxmain();
    // The lists, Text1 and the Select and Remove buttons are assigned by no line here, so the
    // shared series choice helpers above must run before this part uses them.
    m.setContext(kModule, QStringLiteral("Form_Load"));
    plotSelection().bPlotCanceled = false;
    const WorkbenchData& d = wbData();
    // Taking the smaller of the recorded count and the names held keeps the reads below within the
    // list.
    const int n = std::min<int>(d.iNumFVSeries, static_cast<int>(d.sFVSeriesNames.size()));
    // Names are numbered from 1 and the output is the last. With n = 3, names 1 and 2 become
    // available and name 3 is selected; with n = 0 both lists stay empty.
    for (int k = 1; k < n; ++k) AvailSer->addItem(d.sFVSeriesNames(static_cast<std::size_t>(k)));
    if (n >= 1) SelSer->addItem(d.sFVSeriesNames(static_cast<std::size_t>(n)));
    SSCommand2->setEnabled(false);
    Text1->setText(QString::number(AvailSer->count()));
    PlotOption[1]->setChecked(true);
    PlotOption[0]->setEnabled(false);
    publish();
}

// Rebuilds the shared list from scratch in row order, so the output, at row 0, comes first.
void frmPlotForeFV::publish() const {
    QStringList& chosen = plotSelection().FVSelSer;
    chosen.clear();
    for (int i = 0; i < SelSer->count(); ++i) chosen << SelSer->item(i)->text();
}

// Passed to the list helpers as their callback. A standardized choice made before a move is
// dropped and has to be made again.
void frmPlotForeFV::moved() {
    Text1->setText(signedCount(AvailSer->count()));
    PlotOption[1]->setChecked(true);
    PlotOption[0]->setEnabled(true);
}

void frmPlotForeFV::addSelected(const QString& limitText) {
    chooseSelected(*AvailSer, *SelSer, kMaxSeries, limitText, [this] { moved(); });
    // More than one row means an input is there to take back; the output alone leaves Remove
    // disabled.
    if (SelSer->count() > 1) SSCommand2->setEnabled(true);
    publish();
}

// Entry 0, the output series, never goes back.
void frmPlotForeFV::removeSelected() {
    returnSelected(*SelSer, *AvailSer, 1, [this] { moved(); });
    if (SelSer->count() == 1) SSCommand2->setEnabled(false);
    publish();
}

void frmPlotForeFV::AvailSer_DblClick() {
    vxmain().setContext(kModule, QStringLiteral("AvailSer_DblClick"));
    addSelected(QStringLiteral("You have reached the maximum selections allowed."));
}

void frmPlotForeFV::SSCommand1_Click() {
    vxmain().setContext(kModule, QStringLiteral("SSCommand1_Click"));
    addSelected(QStringLiteral("You have reached the maximum selections allowed for plotting."));
}

void frmPlotForeFV::SelSer_DblClick() {
    vxmain().setContext(kModule, QStringLiteral("SelSer_DblClick"));
    removeSelected();
}

void frmPlotForeFV::SSCommand2_Click() {
    vxmain().setContext(kModule, QStringLiteral("SSCommand2_Click"));
    removeSelected();
}

void frmPlotForeFV::SSCommand3_Click() {
    MainModule& m = vxmain();
    m.setContext(kModule, QStringLiteral("SSCommand3_Click"));
    // One row is the output alone, so the window stays open and the focus goes to the list where
    // an input can be picked.
    if (SelSer->count() == 1) {
        m.objMsgBox().Display(QStringLiteral("You must select an input series \r\rbefore you can plot.\r\r"),
                              forms::vbOKOnly, kTitle);
        AvailSer->setFocus();
        return;
    }
    PlotSelection& selection = plotSelection();
    // The flag is kept as the text "True" or "False", so readers must compare strings.
    selection.sPlotStandardized = PlotOption[0]->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    selection.bPlotOption = false;
    publish();
    hide();
    accept();
}

// The names published so far stay in the shared selection, so the graph's side has to test this
// flag before using them. The constructor resets it for the next window.
void frmPlotForeFV::SSCommand4_Click() {
    plotSelection().bPlotCanceled = true;
    reject();
}

/*
 * Lets the user move grid columns between an available and a chosen list, and turns the choice
 * into the shared plot selection. The buttons and the double-clicks both go through addSelected
 * and removeSelected, which move the rows, refresh the options for the new count and publish the
 * lists. OK adds the plot kind, the style and any differences to the selection. Cancel empties the
 * choice, marks it cancelled and sets the graph chooser.
 */
#include "workbench/dialogs/PlotValues.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/controls/twips.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/dialogs/series_choice.h"
#include "workbench/graph/differencing.h"
#include "workbench/graph/plot_selection.h"

namespace {

// The list caption in the constructor spells out the same 6, so the two have to change together.
constexpr int kMaxSeries = 6;
const QString kTitle = QStringLiteral("Option Information");

}  // namespace

PlotValues::PlotValues(SpreadGrid& grid, QComboBox& chooser, std::function<void()> chooserClick, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), grid_(grid), chooser_(chooser),
      chooserClick_(std::move(chooserClick)) {
    setObjectName(QStringLiteral("PlotValues"));
    setWindowTitle(QStringLiteral("Plot Historical Values"));
    placeSeriesChoice(*this, QString(), QStringLiteral("Selected Series(Max 6)"));
    // Radio buttons exclude each other within one parent, so each group box keeps its own choice:
    // one plot kind and one style.
    auto* Frame1 = new QGroupBox(QStringLiteral("Values"), this);
    twips::place(*Frame1, 240, 2640, 3135, 1350);
    PlotOption[1] = new QRadioButton(QStringLiteral("Plot Actual Values"), Frame1);
    twips::place(*PlotOption[1], 480, 240, 2415, 375);
    PlotOption[0] = new QRadioButton(QStringLiteral("Plot Standardized Values"), Frame1);
    twips::place(*PlotOption[0], 480, 600, 2415, 375);
    PlotOption[2] = new QRadioButton(QStringLiteral("Plot Differences"), Frame1);
    twips::place(*PlotOption[2], 480, 960, 2415, 300);
    auto* Frame2 = new QGroupBox(QStringLiteral("Style"), this);
    twips::place(*Frame2, 3750, 2640, 3135, 1095);
    Style[0] = new QRadioButton(QStringLiteral("Show Line Graph"), Frame2);
    twips::place(*Style[0], 480, 240, 2415, 375);
    Style[1] = new QRadioButton(QStringLiteral("Show Scatter Graph"), Frame2);
    twips::place(*Style[1], 480, 600, 2415, 375);
    const Confirmation confirmation = makeConfirmation(*this);
    SSCommand3 = confirmation.ok;
    SSCommand4 = confirmation.cancel;

    connectSeriesChoice(*this);
    // The clicked signal does not come from setChecked, so the resets in fillLists and
    // applyOptionStates do not run PlotOption_Click.
    for (QRadioButton* option : PlotOption) connect(option, &QRadioButton::clicked, this, &PlotValues::PlotOption_Click);

    // The load step.
    plotSelection().bPlotCanceled = false;
    // Has to follow the building of the controls, since it writes to both lists, Text1 and the two
    // option groups.
    fillLists();
    PlotOption[2]->setEnabled(false);
}

void PlotValues::fillLists() {
    AvailSer->clear();
    SelSer->clear();
    for (int c = 1; c <= grid_.MaxCols(); ++c) {
        // Row 0 holds the column headers and columns count from 1; the DATE column is not offered
        // as a series.
        const QString header = grid_.cellText(c, 0);
        if (header != QLatin1String("DATE")) AvailSer->addItem(header);
    }
    Text1->setText(QString::number(AvailSer->count()));
    Style[0]->setChecked(true);
    PlotOption[1]->setChecked(true);
    PlotOption[0]->setEnabled(false);
    Style[1]->setEnabled(false);
    publish();
}

void PlotValues::ReloadValues() {
    plotSelection().bPlotCanceled = false;
    fillLists();
}

// Copies both lists afresh, clearing first so that repeated calls do not pile up names. A method
// that changes the lists has to call it afterwards, or the shared selection keeps the old ones.
void PlotValues::publish() const {
    PlotSelection& selection = plotSelection();
    selection.SelSer.clear();
    for (int i = 0; i < SelSer->count(); ++i) selection.SelSer << SelSer->item(i)->text();
    selection.AvailSer.clear();
    for (int i = 0; i < AvailSer->count(); ++i) selection.AvailSer << AvailSer->item(i)->text();
}

// Offers what the number of chosen series permits. With one, the standardized, differences and
// scatter buttons are off; with two all are on; with three or more only scatter is off. Each call
// with a series chosen also returns the plot kind to actual values, while an empty choice changes
// nothing here.
void PlotValues::applyOptionStates(bool lineOnTwo, bool lineOnThree) {
    const int n = SelSer->count();
    if (n == 0) return;
    PlotOption[1]->setChecked(true);
    PlotOption[0]->setEnabled(n >= 2);
    PlotOption[2]->setEnabled(n >= 2);
    Style[1]->setEnabled(n == 2);
    if ((n == 2 && lineOnTwo) || (n >= 3 && lineOnThree)) Style[0]->setChecked(true);
}

// The flag only decides whether two chosen series force the line style, and it is passed on
// negated: true from the double-click becomes lineOnTwo false. From three series on, the line is
// forced for both callers.
void PlotValues::addSelected(const QString& limitText, bool lineOnThree) {
    chooseSelected(*AvailSer, *SelSer, kMaxSeries, limitText, [&] {
        Text1->setText(QString::number(AvailSer->count()));
        applyOptionStates(!lineOnThree, true);
    });
    publish();
}

void PlotValues::removeSelected() {
    returnSelected(*SelSer, *AvailSer, 0, [&] {
        Text1->setText(QString::number(AvailSer->count()));
        applyOptionStates(true, true);
    });
    publish();
}

// The double-click keeps a scatter chosen with two series; Select does not.
void PlotValues::AvailSer_DblClick() {
    vxmain().setContext(QStringLiteral("PlotValues"), QStringLiteral("AvailSer_DblClick"));
    addSelected(QStringLiteral("You have reached the maximum selections allowed."), true);
}

void PlotValues::SSCommand1_Click() {
    vxmain().setContext(QStringLiteral("PlotValues"), QStringLiteral("SSCommand1_Click"));
    addSelected(QStringLiteral("You have reached the maximum selections allowed for plotting."), false);
}

void PlotValues::SelSer_DblClick() {
    vxmain().setContext(QStringLiteral("PlotValues"), QStringLiteral("SelSer_DblClick"));
    removeSelected();
}

void PlotValues::SSCommand2_Click() {
    vxmain().setContext(QStringLiteral("PlotValues"), QStringLiteral("SSCommand2_Click"));
    removeSelected();
}

void PlotValues::PlotOption_Click() {
    const int n = SelSer->count();
    // Scatter is offered with two series; one, or three and more, sets the line style again.
    if (n == 1 || n > 2) {
        Style[0]->setChecked(true);
        Style[1]->setEnabled(false);
    } else {
        Style[1]->setEnabled(true);
    }
}

void PlotValues::SSCommand3_Click() {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("PlotValues"), QStringLiteral("SSCommand3_Click"));
    if (SelSer->count() == 0) {
        m.objMsgBox().Display(QStringLiteral("You must select a series or group of series\r\rbefore you can plot.\r\r"),
                              forms::vbOKOnly, kTitle);
        AvailSer->setFocus();
        return;
    }
    PlotSelection& selection = plotSelection();
    selection.sPlotStandardized = PlotOption[0]->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    selection.bPlotOption = Style[1]->isChecked();
    selection.bPlotDifferences = PlotOption[2]->isChecked();
    if (selection.bPlotDifferences) {
        // Cleared first, so that entry i of dDiffValues belongs to row i of SelSer.
        selection.dDiffValues.clear();
        for (int i = 0; i < SelSer->count(); ++i) {
            selection.dDiffValues.push_back(LoadSelectedSeries(i));
            selection.bPlotCanceled = false;
        }
        wbData().iDiffStart = 1;
    }
    publish();
    hide();
    accept();
}

// The index counts from 0 and must be below SelSer->count(), as the loop in SSCommand3_Click
// ensures; beyond that item() returns null.
std::vector<double> PlotValues::LoadSelectedSeries(int index) const {
    const int observations = vxmain().objSeriesProperties().NumberOfObservations();
    return differenced(gridSeries(grid_, SelSer->item(index)->text(), observations), 1, 1);
}

void PlotValues::SSCommand4_Click() {
    plotSelection().bPlotCanceled = true;
    // Counting down appends in reverse: chosen A, B, C return as C, B, A at the end of the
    // available list.
    for (int i = SelSer->count() - 1; i >= 0; --i) AvailSer->addItem(SelSer->item(i)->text());
    SelSer->clear();
    Text1->setText(QString::number(AvailSer->count()));
    publish();
    int found = -1;
    // The names are tried in order of preference, each against the chooser from entry 1 on. With
    // "Actuals & Fit" at 2 and "Actuals & Forecasts" at 5, found is 5, because that name is tried
    // earlier.
    for (const char* name : {"Actuals, Fit & Forecasts", "Actuals & Forecasts", "Actuals & Forecasts-NL",
                             "Actuals & Fit", "ACF Originals"}) {
        for (int i = 1; i < chooser_.count() && found < 0; ++i)
            if (chooser_.itemText(i) == QLatin1String(name)) found = i;
        if (found >= 0) break;
    }
    vxmain().objMsgBox().Display(QStringLiteral("Operation Canceled!"), forms::vbOKOnly | forms::vbExclamation,
                                 QStringLiteral("Plot Historical Values"));
    twips::setLeft(chooser_, 240);
    chooser_.setVisible(true);
    // The dialog is closed before the chooser changes and its handler runs. When no name matched,
    // entry 0 is chosen and chooserClick_ is not called.
    reject();
    if (found >= 0) {
        chooser_.setCurrentIndex(found);
        if (chooserClick_) chooserClick_();
    } else {
        chooser_.setCurrentIndex(0);
    }
}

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

constexpr int kMaxSeries = 2;
const QString kTitle = QStringLiteral("Option Information");
const QString kModule = QStringLiteral("PlotFutureValues");

// The count with the sign position of a number's text: a blank before it.
QString signedCount(int n) { return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n); }

}  // namespace

frmPlotForeFV::frmPlotForeFV(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmPlotForeFV"));
    setWindowTitle(QStringLiteral("Plot Forecast Values Used In Final Model"));
    setFixedSize(twips::toPixels(7095), twips::toPixels(4830));
    const SeriesChoice choice = makeSeriesChoice(*this, QStringLiteral(" "), QStringLiteral("Selected Series(Max 2)"));
    Label1 = choice.availableLabel;
    Text1 = choice.count;
    AvailSer = choice.available;
    Label2 = choice.chosenLabel;
    SelSer = choice.chosen;
    SSCommand1 = choice.select;
    SSCommand2 = choice.remove;
    auto* Frame1 = new QGroupBox(QStringLiteral("Values"), this);
    twips::place(*Frame1, 1980, 2640, 3135, 1095);
    PlotOption[1] = new QRadioButton(QStringLiteral("Plot Actual Values"), Frame1);
    twips::place(*PlotOption[1], 480, 240, 2600, 375);
    PlotOption[0] = new QRadioButton(QStringLiteral("Plot Standardized Values"), Frame1);
    twips::place(*PlotOption[0], 480, 600, 2600, 375);
    SSCommand3 = new QPushButton(QStringLiteral("OK"), this);
    twips::place(*SSCommand3, 2280, 4080, 855, 495);
    SSCommand4 = new QPushButton(QStringLiteral("Cancel"), this);
    twips::place(*SSCommand4, 3900, 4065, 855, 495);

    connect(AvailSer, &QListWidget::itemDoubleClicked, this, &frmPlotForeFV::AvailSer_DblClick);
    connect(SelSer, &QListWidget::itemDoubleClicked, this, &frmPlotForeFV::SelSer_DblClick);
    connect(SSCommand1, &QPushButton::clicked, this, &frmPlotForeFV::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &frmPlotForeFV::SSCommand2_Click);
    connect(SSCommand3, &QPushButton::clicked, this, &frmPlotForeFV::SSCommand3_Click);
    connect(SSCommand4, &QPushButton::clicked, this, &frmPlotForeFV::SSCommand4_Click);

    // The load: the run's inputs to choose from, the output fixed first.
    MainModule& m = vxmain();
    m.setContext(kModule, QStringLiteral("Form_Load"));
    plotSelection().bPlotCanceled = false;
    const WorkbenchData& d = wbData();
    const int n = std::min<int>(d.iNumFVSeries, static_cast<int>(d.sFVSeriesNames.size()));
    for (int k = 1; k < n; ++k) AvailSer->addItem(d.sFVSeriesNames(static_cast<std::size_t>(k)));
    if (n >= 1) SelSer->addItem(d.sFVSeriesNames(static_cast<std::size_t>(n)));
    SSCommand2->setEnabled(false);
    Text1->setText(QString::number(AvailSer->count()));
    PlotOption[1]->setChecked(true);
    PlotOption[0]->setEnabled(false);
    publish();
}

void frmPlotForeFV::publish() const {
    QStringList& chosen = plotSelection().FVSelSer;
    chosen.clear();
    for (int i = 0; i < SelSer->count(); ++i) chosen << SelSer->item(i)->text();
}

void frmPlotForeFV::moved() {
    Text1->setText(signedCount(AvailSer->count()));
    PlotOption[1]->setChecked(true);
    PlotOption[0]->setEnabled(true);
}

void frmPlotForeFV::addSelected(const QString& limitText) {
    for (int i = AvailSer->count() - 1; i >= 0; --i) {
        QListWidgetItem* entry = AvailSer->item(i);
        if (!entry->isSelected()) continue;
        if (SelSer->count() >= kMaxSeries) {
            vxmain().objMsgBox().Display(limitText + QStringLiteral("\r\r"), forms::vbOKOnly, kTitle);
            entry->setSelected(false);
            break;
        }
        SelSer->addItem(entry->text());
        delete AvailSer->takeItem(i);
        moved();
    }
    if (SelSer->count() > 1) SSCommand2->setEnabled(true);
    publish();
}

// Entry 0, the output series, never goes back.
void frmPlotForeFV::removeSelected() {
    for (int i = SelSer->count() - 1; i >= 1; --i) {
        QListWidgetItem* entry = SelSer->item(i);
        if (!entry->isSelected()) continue;
        AvailSer->addItem(entry->text());
        delete SelSer->takeItem(i);
        moved();
    }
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
    if (SelSer->count() == 1) {
        m.objMsgBox().Display(QStringLiteral("You must select an input series \r\rbefore you can plot.\r\r"),
                              forms::vbOKOnly, kTitle);
        AvailSer->setFocus();
        return;
    }
    PlotSelection& selection = plotSelection();
    selection.sPlotStandardized = PlotOption[0]->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    selection.bPlotOption = false;
    publish();
    hide();
    accept();
}

void frmPlotForeFV::SSCommand4_Click() {
    plotSelection().bPlotCanceled = true;
    reject();
}

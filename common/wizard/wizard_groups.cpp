// Pooled cross-section groups: the question, the stored group count and
// the trigger file GROUPLST.ZMT written at Finish.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/fields/numeric_text.h"
#include "common/foundation/app_files.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmLoadGroupData.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/rule_access.h"
#include "common/wizard/wizard_files.h"
#include "platform/forms/modal.h"
#include "platform/forms/window_services.h"

// Asks for the groups in a modal dialog, stores the count in the rules and writes them out, then
// marks the question as answered so that the user can move on.
void frmWizard1::cmdModelEst1_Click() {
    const bool wasShown = onDisplay(fraModelEstimation[1]);
    takeOut(fraModelEstimation[1]);
    {
        // The inner block destroys the dialog before the count is stored and the page returns.
        frmLoadGroupData dialog(this);
        forms::showModal(dialog);
    }
    Group_PC_Put();
    write_ANALYZE_jcl();
    sGroupsAnswered = QStringLiteral("True");
    cmdNav[2]->setEnabled(true);
    cmdNav[3]->setEnabled(true);
    // The page comes back if it was on show before, or if its step is on display now.
    if (onDisplay(fraStep[4]) || wasShown) bringIn(fraModelEstimation[1]);
}

void frmWizard1::cmdModelEst2_Click() {
    wbData().iNumGroups = 0;
    sGroupsAnswered = QStringLiteral("True");
}

void frmWizard1::Group_PC_Put() {
    const int groups = wbData().iNumGroups;
    if (groups > 2)
        for (int i = 1; i <= 9; ++i) txtLambda_Est[static_cast<std::size_t>(i)]->clear();
    // No groups is written as 1, the whole sample being one group.
    setRule(QStringLiteral("# OF GROUPS"), wizard::rightJustified(groups == 0 ? 1 : groups));
}

void frmWizard1::PostGroupPC() {
    WorkbenchData& d = wbData();
    forms::BusyPointer busy;
    // Deleted first, so the early returns below leave no trigger from a previous run.
    deleteAppFile(QStringLiteral("GROUPLST.ZMT"));
    if (!chkModelEst[1]->isChecked()) {
        d.iNumGroups = 0;
        for (int i = 1; i <= 9; ++i) txtLambda_Est[static_cast<std::size_t>(i)]->clear();
        return;
    }
    // Also keeps the division below from meeting a zero count.
    if (d.iNumGroups <= 0) return;
    // The dialog makes every group the same size, so each line holds it.
    const int size = vxmain().objSeriesProperties().NumberOfObservations() / d.iNumGroups;
    // For 60 observations in 3 groups the file holds a line with 3 and then three lines with 20.
    QString content = QStringLiteral(" %1 \r\n").arg(d.iNumGroups);
    for (int g = 1; g <= d.iNumGroups; ++g) content += QStringLiteral(" %1\r\n").arg(size);
    writeAppFile(QStringLiteral("GROUPLST.ZMT"), content);
    d.iNumGroups = 0;
}

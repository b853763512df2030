// The Test menu's entries of the stand-alone model-entry windows, shown
// with the developer switch /DEV only.
#include <QFileInfo>
#include <QLabel>

#include "common/entry/Form1.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/wizard_results.h"
#include "workbench/main/frmtamberly.h"

void frmtamberly::mnu_test_Show_Form1_Click() {
    auto* window = new Form1(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    window->show();
}

void frmtamberly::mnu_test_StartModel_Click() {
    unloadDataPointInfo();
    const WizardResults& r = wizardResults();
    frmWizard1 wizard(wizardGrid(), this);
    wizard.LoadUsersModels();
    // A "Yes" to using the model changes nothing on screen until the next run.
    if (r.bUseStartingModel && !r.sPendingFile.isEmpty() && pnlstatus)
        showStatus(QStringLiteral("The next run starts from the model ") + QFileInfo(r.sPendingFile).fileName());
}

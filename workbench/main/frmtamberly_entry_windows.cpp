// The Test menu's entries of the stand-alone model-entry windows, shown
// with the developer switch /DEV only.
#include "common/entry/Form1.h"
#include "common/wizard/frmWizard1.h"
#include "workbench/main/frmtamberly.h"

void frmtamberly::mnu_test_Show_Form1_Click() {
    auto* window = new Form1(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    window->show();
}

void frmtamberly::mnu_test_StartModel_Click() {
    unloadDataPointInfo();
    frmWizard1 wizard(wizardGrid(), this);
    wizard.LoadUsersModels();
}

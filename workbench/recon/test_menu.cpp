// The developer commands of the Test menu that reach the graph image, the
// reconciliation tool and the rules wizard.
#include <QDir>

#include "common/foundation/error_box.h"
#include "common/wizard/frmWizard1.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/recon/frmRecon.h"
#include "workbench/tabs/clTabManager.h"

void frmtamberly::mnu_test_showtab_Click() {
    // The image test of the Graph tab's graph, written in the current folder.
    if (!Graph1->writeImage(QDir::current().filePath(QStringLiteral("GRAPHTEST.JPG"))))
        ReportError(forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS));
}

void frmtamberly::test_recon_Click() {
    frmRecon recon(this);
    forms::showModal(recon);
}

void frmtamberly::ShowOptionsWizard() {
    tabManager->Hideall();
    showRulesWizard();
    QString historical = QStringLiteral("Historical Data");
    tabManager->selectTab(historical);
}

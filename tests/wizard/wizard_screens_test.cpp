// Each step of the wizard as a person sees it: every control shown lies
// inside the window, and with VX_SCREENS_DIR set the steps are saved as
// pictures.
#include <QTreeWidget>

#include "tests/wizard/wizard_test.h"

namespace {

using Wizard = vxtest::WizardTest;

// Controls shown but cut off by the edge of their parent.
QStringList cutOff(QWidget& window) {
    QStringList out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !w->parentWidget() || w->objectName().isEmpty()) continue;
        if (qobject_cast<QTreeWidget*>(w->parentWidget()) || w->parentWidget()->objectName().isEmpty()) continue;
        if (!w->parentWidget()->rect().contains(w->geometry())) out << w->objectName();
    }
    return out;
}

void look(frmWizard1& w, const char* name) {
    const QImage image = vxtest::grab(w, name);
    EXPECT_FALSE(image.isNull()) << name;
    EXPECT_EQ(cutOff(w), QStringList()) << name;
}

TEST_F(Wizard, EveryStepFitsItsWindow) {
    forms::ScriptedReplies replies;
    storeModel("AIRLINE.F01");
    frmWizard1& w = open();
    look(w, "wizard-0-intro");
    type(0);
    next();
    look(w, "wizard-1-rules");
    next();
    look(w, "wizard-4-identification");
    next();
    look(w, "wizard-4-groups");
    const char* nodes[] = {"wizard-4-convergence", "wizard-4-stepdown", "wizard-4-stepup"};
    for (int n = 1; n <= 3; ++n) {
        emit w.TreeView5->itemClicked(w.TreeView5->topLevelItem(n), 0);
        look(w, nodes[n - 1]);
    }
    w.cmdModelEst[3]->click();
    look(w, "wizard-4-lambda");
    next();
    next();
    look(w, "wizard-4-forecasting");
    next();
    look(w, "wizard-5-finish");
    back();
    back();
    back();
    back();
    back();
    type(3);
    next();
    look(w, "wizard-2-canned");
    back();
    type(1);
    next();
    look(w, "wizard-2-explicit");
    w.cboEditModel->setCurrentIndex(1);
    next();
    look(w, "wizard-3-review");
    next();
    next();
    look(w, "wizard-4-estimation");
}

}  // namespace

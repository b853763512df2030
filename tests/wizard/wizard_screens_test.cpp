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
        // isVisibleTo asks whether the control would show if the window did, so controls on hidden
        // pages drop out. Unnamed ones could not be reported and are skipped.
        if (!w->isVisibleTo(&window) || !w->parentWidget() || w->objectName().isEmpty()) continue;
        // The direct children of a tree, such as its viewport and scroll bars, are placed by Qt
        // and not by the page.
        if (qobject_cast<QTreeWidget*>(w->parentWidget()) || w->parentWidget()->objectName().isEmpty()) continue;
        // The input-series page's panel is taller than its window and scrolls.
        if (w->objectName() == QLatin1String("Picture2")) continue;
        // geometry() is in the parent's coordinates, as is rect(). In a parent 200 wide, a control
        // at x 150 with width 60 ends at 210 and is listed.
        if (!w->parentWidget()->rect().contains(w->geometry())) out << w->objectName();
    }
    return out;
}

// Comparing with an empty list makes a failure print the names of the cut-off controls, and EXPECT
// lets the walk go on to the later pages.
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
    // Item 0 is passed over, so item n belongs to the picture nodes[n - 1].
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
    // Entry 0 is New; entry 1 is the model stored before the window was opened.
    w.cboEditModel->setCurrentIndex(1);
    next();
    look(w, "wizard-3-review");
    next();
    next();
    look(w, "wizard-4-estimation");
}

}  // namespace

namespace {

TEST_F(Wizard, TheStartingModelPagesFitTheirWindow) {
    forms::ScriptedReplies replies;
    problemSet(3, 12, 120, 12);
    frmWizard1& w = open({QStringLiteral("SALES"), {false, false}, {QStringLiteral("PRICE"), QStringLiteral("ADVERT")}});
    type(1);
    next();
    next();
    // Each count comes before the boxes it enables: 3 before 4, 5 before 7 to 9, and 6 before 10
    // to 12.
    const std::pair<int, const char*> noise[] = {{1, "10"}, {2, "1.00"}, {3, "1"}, {4, "12"}, {5, "1"}, {7, "1"}, {8, "1"}, {9, "0.5"}, {6, "1"}, {10, "1"}, {11, "12"}, {12, "0.6"}};
    for (const auto& [box, text] : noise) w.txtStartmod[static_cast<std::size_t>(box)]->setText(QLatin1String(text));
    look(w, "wizard-3-noise-model");
    next();
    const std::pair<int, const char*> transfer[] = {{5, "1"}, {7, "1"}, {8, "1"}, {9, "0.5"}, {10, "2"}, {11, "2 3"}, {12, "2 -1"}};
    for (const auto& [box, text] : transfer) w.txtInputmod[static_cast<std::size_t>(box)]->setText(QLatin1String(text));
    w.Treeview4->topLevelItem(0)->setCheckState(0, Qt::Checked);
    look(w, "wizard-3-input-series");
}

}  // namespace

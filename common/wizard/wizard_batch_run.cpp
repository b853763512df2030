// What the batch program's copy of the wizard sets when it loads, by the run
// the rules are for: an aggregation run saves neither rules nor models, a
// pooling run fixes the options a pooled model is estimated with.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "common/wizard/frmWizard1.h"

void frmWizard1::presetForBatchRun() {
    const auto set = [](QAbstractButton* box, bool on, bool enabled) {
        box->setChecked(on);
        box->setEnabled(enabled);
    };
    const auto est = [this](int b) { return chkModelEst[static_cast<std::size_t>(b)]; };
    if (grid_.batchRun == WizardGrid::BatchRun::Aggregation)
        for (QCheckBox* box : {chkSaveConditions, chkSaveModels, chkInitialModel, chkFinalModel}) set(box, false, false);
    const bool pooling = grid_.batchRun == WizardGrid::BatchRun::Pooling;
    if (pooling) {
        set(chkAllowModifications, false, false);
        // Estimation first: switching it on opens the tests, which are then closed.
        set(est(1), true, false);
        cmdModelEst[1]->setEnabled(false);
        cmdModelEst[2]->setEnabled(false);
        cmdModelEst4_Click();
        cmdModelEst[4]->setEnabled(false);
        for (int b : {2, 3, 11, 13, 14}) set(est(b), false, false);
        txtAutoModelID1->setText(QStringLiteral("0"));
        txtAutoModelID1->setEnabled(false);
        set(chkAutoModelID[2], false, false);
        set(chkAutoModelID[3], true, false);
        optConditions[6]->setEnabled(false);
        return;
    }
    set(chkAllowModifications, false, true);
    for (int b : {1, 2, 4}) cmdModelEst[static_cast<std::size_t>(b)]->setEnabled(true);
    TreeView5->setEnabled(true);
    for (int b : {1, 2, 11, 13}) est(b)->setEnabled(true);
    set(est(3), true, true);
    est(14)->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{txtAutoModelID1, chkAutoModelID[2], chkAutoModelID[3], optConditions[6]})
        w->setEnabled(true);
}

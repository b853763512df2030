// Step 5 and Finish: the saving choices, the archive of the rules, the
// model-saving trigger, and the set-up the run finds when the window closes.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include "common/fields/numeric_text.h"
#include "common/foundation/app_files.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/rule_access.h"
#include "common/wizard/wizard_files.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"

namespace {

const QString kInfo = QStringLiteral("For Your Information");
const QString kSaveRules = QStringLiteral("Save Rules");

}  // namespace

// Sets up the saving page for the modelling type: which boxes are open, and whether the
// NOTREND.ZMT trigger exists. It acts on files as soon as the page is prepared, not at Finish.
void frmWizard1::do_step_5() {
    const int type = modellingType();
    // The batch program saves models whatever the retained values.
    const bool noRetained = grid_.batchProgram || vxmain().objSeriesProperties().NumberOfRetainedValues <= 0;
    // Type 2 with the trend box unticked writes the trigger and makes it the rules file; any other
    // combination deletes it, so a trigger from an earlier pass cannot affect this run.
    if (type == 2 && !cboLocalTimeTrend->isChecked()) {
        vxmain().sRulesFile = forms::appFile(QStringLiteral("NOTREND.ZMT"));
        writeAppFile(QStringLiteral("NOTREND.ZMT"), QStringLiteral("1\r\n"));
    } else {
        deleteAppFile(QStringLiteral("NOTREND.ZMT"));
    }
    // Type 0 keeps the ticks already made and changes just what is open. The other types start
    // unticked: type 1 may save rules, and type 4 may save neither rules nor models.
    if (type == 0) {
        chkSaveConditions->setEnabled(true);
        chkSaveModels->setEnabled(noRetained);
    } else {
        setBox(chkSaveConditions, false, type == 1);
        setBox(chkSaveModels, false, type != 4 && noRetained);
    }
    // An aggregation saves neither the rules nor the models of its automatic runs.
    if (grid_.batchRun == WizardGrid::BatchRun::Aggregation && (type == 0 || type == 2)) {
        chkSaveConditions->setEnabled(false);
        chkSaveModels->setEnabled(false);
    }
    // Both model boxes start closed; chkSaveModels_Click opens them once saving is ticked.
    setBox(chkInitialModel, false, false);
    setBox(chkFinalModel, false, false);
}

void frmWizard1::chkSaveModels_Click() {
    if (!chkSaveModels->isChecked()) {
        setBox(chkInitialModel, false, false);
        setBox(chkFinalModel, false, false);
        return;
    }
    const int type = modellingType();
    // These choices leave no decision to make, so the final model is ticked at once. Otherwise, as
    // for type 1 with optModels[2], both boxes open unticked and finishClicked insists on at least
    // one.
    if (type == 0 || type == 2 || type == 3 || (type == 1 && optModels[0]->isChecked())) {
        setBox(chkInitialModel, false, false);
        setBox(chkFinalModel, true, true);
    } else {
        setBox(chkInitialModel, false, true);
        setBox(chkFinalModel, false, true);
    }
}

// Archives the changed rules if asked, then sets or removes the trigger for saving the final
// model. It reads ENGINE.USR as it stands, so rule changes have to be written before the call.
void frmWizard1::SetSaveFiles() {
    WorkbenchData& d = wbData();
    const bool presentRules = optConditions[2]->isChecked() || optConditions[6]->isChecked();
    if (chkSaveConditions->isChecked() && presentRules) {
        Check4ExistingConditions();
        const QString base = wizardResults().sArchiveBase;
        // With no earlier archive the series starts at .U01; otherwise the name found by
        // Check4ExistingConditions is used. An empty name means that no number is free, and then
        // nothing is copied.
        const QString name = bArchivesFound ? sNextArchiveName : base + QStringLiteral(".U01");
        if (name.isEmpty()) {
            forms::MsgBox(QStringLiteral("All 99 archive names of ") + base +
                              QStringLiteral(" are taken. The changed rules were not archived."),
                          forms::vbOKOnly, kSaveRules);
        } else {
            copyAppFile(QStringLiteral("ENGINE.USR"), name);
            forms::MsgBox(QStringLiteral("The changed rules made to ENGINE.USR were saved to ") + name +
                              QStringLiteral(" for archival purposes."),
                          forms::vbOKOnly, kSaveRules);
        }
    } else if (!chkSaveConditions->isChecked()) {
        const int second = d.iObjectives(2);
        // With archiving unticked, the notice about ENGINE.USR appears for these objective codes
        // alone: 11, and 21 to 24 inclusive.
        if (second == 11 || (second >= 21 && second <= 24))
            forms::MsgBox(QStringLiteral("The changed rules were saved to ENGINE.USR for processing purposes."), forms::vbOKOnly,
                          kSaveRules);
    }
    // With just the initial model chosen, neither the flag nor SAVEMOD.ZMT is touched, as both
    // belong to saving the final model.
    if (chkSaveModels->isChecked() && !chkFinalModel->isChecked()) return;
    if (chkSaveModels->isChecked()) {
        d.bSaveModel = true;
        writeAppFile(QStringLiteral("SAVEMOD.ZMT"), QStringLiteral(" Save Model\r\n"));
    } else {
        deleteAppFile(QStringLiteral("SAVEMOD.ZMT"));
    }
}

// Checks the saving choice, writes rules and trigger files, hands the choices to the shared data
// and closes the dialog as accepted. The order matters, because later steps read what earlier ones
// wrote.
void frmWizard1::finishClicked() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    WizardResults& r = wizardResults();
    // Refused before anything is written, so the user goes back to the page with files and shared
    // data unchanged.
    if (chkSaveModels->isChecked() && !chkInitialModel->isChecked() && !chkFinalModel->isChecked()) {
        forms::MsgBox(QStringLiteral(" Since you have enabled the Save Models Option, you must select at least one of the models "
                                     "to be saved.\r\r"),
                      forms::vbOKOnly, kInfo);
        return;
    }
    const int type = modellingType();
    SetAllowModifications();
    const bool presentRules = optConditions[2]->isChecked() || optConditions[6]->isChecked();
    // Turns the group count into GROUPLST.ZMT and resets the count to zero, so code after this
    // point cannot read the count from the shared data.
    if (presentRules) PostGroupPC();
    // The model-saving choice is part of the rules the run reads: it is
    // written before the rules are copied for the run. Set after the copy,
    // as the saving routine sets it, it reached no file, and the run stored
    // the model form or not as the rules of an earlier Finish said.
    const bool userRules = (type == 0 || (type == 1 && r.bModelWithRules)) && optConditions[2]->isChecked();
    // An unticked box is written too, which clears a STORE left on by an earlier Finish. With just
    // the initial model ticked the rule keeps its value.
    if (userRules && (!chkSaveModels->isChecked() || chkFinalModel->isChecked())) {
        setRule(QStringLiteral("STORE"), wizard::flagValue(chkSaveModels->isChecked()));
        write_ANALYZE_jcl();
    }
    // The batch program's option pages were stored without being written.
    if (grid_.batchProgram && (type == 0 || type == 1)) write_ANALYZE_jcl();
    SetModelingObjectives();
    // Runs after the rules are written, so the archived copy of ENGINE.USR is taken after this
    // Finish has made its changes.
    SetSaveFiles();
    d.bNoForecasting = !chkModelForecasting[1]->isChecked();
    deleteAppFile(QStringLiteral("TREND.ZMT"));
    if (!grid_.batchProgram) d.bIdentifyOnly = type == 4;
    // Type 4 copies no model unless the batch program is running, and an empty set of model lines
    // is never copied.
    if ((grid_.batchProgram || type != 4) && r.vModelLines.holdsModel()) CopyModel();
    // The presence of AUDITTRAIL.RWF in the application folder switches on this trace message; its
    // content is not read.
    if (FileExists(forms::appFile(QStringLiteral("AUDITTRAIL.RWF")))) {
        m.releaseMsgBox();
        m.objMsgBox().Display(QStringLiteral("you have reached mnu_forecast_Click\\wizard finished"), forms::vbOKOnly,
                              QStringLiteral("AUDITTRAIL#2"));
        m.releaseMsgBox();
    }
    keptAtFinish_ = grid_.batchProgram && optModels[0]->isChecked();
    done(QDialog::Accepted);
}

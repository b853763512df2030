// Steps 0 and 1: the modelling type and the rule set, and the run set-up
// they turn into at Finish (first objective, ENGINE.GO, STARTMOD.123,
// INITIAL MODEL, ALLOWMOD.ZMT).
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/foundation/app_files.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/rules_buffer.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/wizard_files.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"

namespace {

// Turns the choice of modelling type and rule set first into the state of the controls and later
// into the run set-up. The click handlers enable, reset and fill the boxes, and the two
// Set...Conditions methods lay out the rule options for automatic and nonautomatic modelling,
// hiding those that do not apply. SetModelingObjectives then reads the same radio buttons and sets
// the first objective, the wizardResults() fields and the files of the run, so the controls must
// hold the final choice before it is called.
void hideOption(QRadioButton* option, bool unselect) {
    if (unselect) forms::setOption(*option, false);
    option->setEnabled(false);
    option->hide();
}

}  // namespace

void frmWizard1::optModelingType_Click(int index) {
    // Saving models is offered only when no values are retained; this one test feeds each place
    // below that enables chkSaveModels.
    const bool noRetained = vxmain().objSeriesProperties().NumberOfRetainedValues <= 0;
    const auto untickModelBoxes = [this] {
        for (QCheckBox* b : {chkInitialModel, chkFinalModel}) {
            b->setChecked(false);
            b->setEnabled(false);
        }
    };
    const auto trendBox = [this](bool on) {
        cboLocalTimeTrend->setChecked(on);
        cboLocalTimeTrend->setEnabled(on);
        cboLocalTimeTrend->setVisible(on);
    };
    // Type 0 returns early, so the ticks of chkSaveConditions and chkSaveModels survive. The other
    // types clear both.
    if (index == 0) {
        trendBox(false);
        chkSaveConditions->setEnabled(true);
        chkSaveModels->setEnabled(noRetained);
        untickModelBoxes();
        return;
    }
    // Type 2 always goes with rule option 0, and it is the one type that shows the trend box,
    // already ticked.
    if (index == 2) forms::setOption(*optConditions[0], true);
    trendBox(index == 2);
    chkSaveConditions->setChecked(false);
    chkSaveConditions->setEnabled(index == 1);
    chkSaveModels->setChecked(false);
    chkSaveModels->setEnabled(index != 4 && noRetained);
    untickModelBoxes();
    if (index == 3) {
        // A seasonality of 1 to 3 gets the nonseasonal caption, 4 and above the general one. The
        // model list is loaded for type 3 only.
        optModels[0]->setText(vxmain().objSeriesProperties().Seasonality() < 4
                                  ? QStringLiteral("Use Implicit Model From List(Nonseasonal Models)")
                                  : QStringLiteral("Use Implicit Model From List"));
        LoadModelingOptions();
    }
}

// Options other than 0, 2 and 6 change nothing here. A runtime error, for instance while the
// archives are listed, is reported and closes the wizard as rejected.
void frmWizard1::optConditions_Click(int index) {
    try {
        const auto hint = [this](const char* text) {
            txtConditions1->setText(QLatin1String(text));
            txtConditions1->show();
        };
        if (index == 0) {
            hint("ZMT proprietary(undisclosed) rules will be used.");
            cboEditConditions->setEditText(QStringLiteral("Present Rules"));
            cboEditConditions->setEnabled(false);
        } else if (index == 2) {
            hint("Present rules in ENGINE.USR or selected rules will be shown. ");
            forms::BusyPointer busy;
            Check4ExistingConditions();
            cboEditConditions->setEnabled(true);
        } else if (index == 6) {
            // Only the hint and the list change at this point; the copying of the files is done in
            // restoreDefaultRules.
            hint("We will copy default rules from ENGINE.CND to ENGINE.USR. ");
            cboEditConditions->setCurrentIndex(0);
            cboEditConditions->setEnabled(false);
        }
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        done(QDialog::Rejected);
    }
}

void frmWizard1::Check4ExistingConditions() {
    WizardResults& r = wizardResults();
    bArchivesFound = false;
    r.sArchiveBase = grid_.outputName.trimmed();
    cboEditConditions->clear();
    // "Present Rules" goes in first, so index 0 means the present rules even when no archive
    // exists. The other methods rely on this when they set index 0.
    cboEditConditions->addItem(QStringLiteral("Present Rules"));
    for (const QString& name : archivedRuleSets()) {
        const QDateTime when = QFileInfo(forms::appFile(name)).lastModified();
        // The time of the last change becomes part of the entry, and do_step_4 passes the whole
        // text of the box to read_analyze_jcl.
        cboEditConditions->addItem(name + QLatin1Char('(') + when.toString(QStringLiteral("M/d/yyyy h:mm:ss AP")) + QLatin1Char(')'));
        bArchivesFound = true;
    }
    sNextArchiveName = nextArchiveName(r.sArchiveBase);
    cboEditConditions->setCurrentIndex(0);
}

// Option 2 is selected after the others have been cleared and hidden, so the page opens with a
// visible choice.
void frmWizard1::SetAutomaticConditons() {
    fraConditons->setTitle(QStringLiteral("Automatic Modeling Rules"));
    bringIn(fraConditons);
    hideOption(optConditions[0], true);
    for (int i : {3, 4, 5}) hideOption(optConditions[static_cast<std::size_t>(i)], true);
    forms::setOption(*optConditions[2], true);
    const int spacing = 500, top = 800;
    optConditions[0]->move(optConditions[0]->x(), top / 15);
    // Integer division drops the remainder: (800 + 1000 + 60) / 15 is 124, and the list below it
    // lands at 2360 / 15 = 157.
    optConditions[2]->move(optConditions[2]->x(), (top + 2 * spacing + 60) / 15);
    cboEditConditions->move(cboEditConditions->x(), (top + 3 * spacing + 60) / 15);
    optConditions[6]->move(optConditions[6]->x(), (top + 5 * spacing + 60) / 15);
}

void frmWizard1::SetNonautomaticConditions() {
    fraConditons->setTitle(QStringLiteral("Nonautomatic Modeling Rules"));
    bringIn(fraConditons);
    hideOption(optConditions[0], true);
    // Options 3 to 5 are hidden here without being unselected first, unlike in
    // SetAutomaticConditons.
    for (int i : {3, 4, 5}) hideOption(optConditions[static_cast<std::size_t>(i)], false);
    forms::setOption(*optConditions[2], true);
    const int spacing = 325, top = 825;
    optConditions[2]->move(optConditions[2]->x(), top / 15);
    cboEditConditions->move(cboEditConditions->x(), (top + spacing) / 15);
    optConditions[6]->move(optConditions[6]->x(), (top + 6 * spacing + 240) / 15);
}

void frmWizard1::restoreDefaultRules() {
    // The defaults replace an ENGINE.USR that is already there; none is created when it is
    // missing. In that case the batch program keeps its selected option, while otherwise option 2
    // is selected.
    const bool copied = FileExists(forms::appFile(QStringLiteral("ENGINE.USR")));
    if (copied) copyAppFile(QStringLiteral("ENGINE.CND"), QStringLiteral("ENGINE.USR"));
    if (copied || !grid_.batchProgram) forms::setOption(*optConditions[2], true);
    cboEditConditions->setCurrentIndex(0);
    cboEditConditions->setEditText(QStringLiteral("Present Rules"));
}

void frmWizard1::SetAllowModifications() {
    const QString marker = forms::appFile(QStringLiteral("ALLOWMOD.ZMT"));
    if (chkAllowModifications->isChecked()) {
        vxmain().sRulesFile = marker;
        writeAppFile(QStringLiteral("ALLOWMOD.ZMT"), QStringLiteral("Modification Allowed\r\n"));
    } else {
        // Unticking removes the marker file but leaves sRulesFile as it was.
        deleteAppFile(QStringLiteral("ALLOWMOD.ZMT"));
    }
}

void frmWizard1::SetModelingObjectives() {
    WizardResults& r = wizardResults();
    WorkbenchData& d = wbData();
    const int type = modellingType();
    // Both codes are cleared first, so that a second pass with another choice does not keep the
    // code of the first.
    r.iCannedModelType = r.iIdentifyOnlyObjective = 0;
    if (type == 0 || type == 2) {
        r.bModelWithRules = false;
        r.vModelLines = {};
        d.iObjectives(1) = 0;
        deleteAppFile(QStringLiteral("STARTMOD.123"));
        deleteAppFile(QStringLiteral("ENGINE.GO"));
        r.sPendingFile.clear();
        // ENGINE.GO was deleted just above, so it exists after this only if option 2 supplies user
        // rules to copy.
        if (optConditions[2]->isChecked()) copyAppFile(QStringLiteral("ENGINE.USR"), QStringLiteral("ENGINE.GO"));
        return;
    }
    if (type == 4) {
        // The engine's own rules identify: a run folder's earlier user rules must not apply.
        d.iObjectives(1) = 97;
        r.iIdentifyOnlyObjective = 97;
        deleteAppFile(QStringLiteral("ENGINE.GO"));
        return;
    }
    // Types 1 and 3 get this far. A model from the list excludes an explicit one, so the model
    // lines, STARTMOD.123 and the pending file are dropped before the objective is set.
    if (optModels[0]->isChecked()) {
        r.vModelLines = {};
        deleteAppFile(QStringLiteral("STARTMOD.123"));
        deleteAppFile(QStringLiteral("ENGINE.GO"));
        r.sPendingFile.clear();
        SetObjective1(cboModelsinMemory->currentText());
        return;
    }
    if (r.bModelWithRules) {
        d.iObjectives(1) = 99;
        if (optConditions[2]->isChecked()) {
            // The engine's rules file names no starting model (objective 99
            // tells it to read STARTMOD.123); a rules file that has the line gets it.
            if (vxmain().buff_analyze.contains(QStringLiteral("INITIAL MODEL")))
                SetRuleValue(vxmain().buff_analyze, QStringLiteral("INITIAL MODEL"), QStringLiteral("STARTMOD.123"));
            // The buffer is written out before ENGINE.USR is copied, so that ENGINE.GO can carry
            // the line set just above.
            write_ANALYZE_jcl();
            copyAppFile(QStringLiteral("ENGINE.USR"), QStringLiteral("ENGINE.GO"));
        }
    } else {
        d.iObjectives(1) = 0;
    }
}

// The description must match exactly. Without a match the first objective keeps its value and
// iCannedModelType stays at the 0 set by SetModelingObjectives; if two entries matched, the later
// one would win.
void frmWizard1::SetObjective1(const QString& description) {
    for (const WizardCannedModel& e : cannedList_)
        if (QLatin1String(e.description) == description) wbData().iObjectives(1) = wizardResults().iCannedModelType = e.code;
}

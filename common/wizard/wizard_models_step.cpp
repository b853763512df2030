// Steps 2 and 3: the canned-model list, the explicit models stored for the
// output series, and the review page of a chosen model.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/wizard_files.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"

namespace {

// Shown in the list's edit field while no preset model is chosen.
const QString kSelectModel = QStringLiteral("Select Model");

}  // namespace

// Refills the preset list for the current number of series and seasonality, and selects the entry
// whose code matches the first stored objective.
void frmWizard1::LoadModelingOptions() {
    MainModule& m = vxmain();
    m.bExit = false;
    const clSeriesProperties& p = m.objSeriesProperties();
    cannedList_ = wizardCannedModels(p.NumberOfSeries(), p.Seasonality());
    cboModelsinMemory->clear();
    for (const WizardCannedModel& e : cannedList_) {
        cboModelsinMemory->addItem(QLatin1String(e.description));
        if (e.code == wbData().iObjectives(1)) cboModelsinMemory->setCurrentIndex(cboModelsinMemory->count() - 1);
    }
    bool selected = false;
    for (const WizardCannedModel& e : cannedList_) selected = selected || e.code == wbData().iObjectives(1);
    // Qt makes the first item added to an empty combo box current, so without this text an
    // unmatched code would look like a chosen model.
    if (!selected) cboModelsinMemory->setEditText(kSelectModel);
}

// Arranges the page for the kind of model: 0 a preset, 1 descriptive measures, anything else an
// explicit model to edit. A runtime error on the way is reported and closes the wizard as
// rejected.
void frmWizard1::optModels_Click(int index) {
    try {
        const auto hint = [this](const char* text) {
            txtModels1->setText(QLatin1String(text));
            txtModels1->show();
        };
        const auto editModel = [this](bool enabled) {
            cboEditModel->setEditText(QStringLiteral("New"));
            cboEditModel->setEnabled(enabled);
        };
        if (index == 0) {
            hint("The selected preset model will be processed using rules in memory.");
            cboModelsinMemory->setEnabled(true);
            LoadModelingOptions();
            // Replaces the selection that LoadModelingOptions may just have made, so a click on
            // this option asks for a fresh choice.
            cboModelsinMemory->setEditText(kSelectModel);
            chkAllowModifications->show();
            editModel(false);
            return;
        }
        cboModelsinMemory->setEditText(kSelectModel);
        cboModelsinMemory->setEnabled(false);
        // Modifications apply to preset models alone, so the tick is removed as well as hidden and
        // cannot carry over to another choice.
        chkAllowModifications->setChecked(false);
        chkAllowModifications->hide();
        if (index == 1) {
            hint("Descriptive measures(Mean,Std Deviation,ACF,PACF) will be computed and reported");
            editModel(false);
            chkSimulation1->setChecked(false);
        } else {
            hint("The model will be shown for your edit/review. ");
            vxmain().bExit = false;
            // Cleared before the two checks look for stored models, so a file chosen earlier does
            // not stay pending.
            wizardResults().sPendingFile.clear();
            Check4ExistingInitialModels();
            Check4ExistingModel();
            cboEditModel->setEnabled(true);
        }
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        done(QDialog::Rejected);
    }
}

// Type 1 leaves just the explicit model to choose and type 3 just the preset list. Other types
// keep the page as it is.
void frmWizard1::do_step_2() {
    const int type = modellingType();
    const auto showAs = [](QWidget* w, bool on) {
        w->setEnabled(on);
        w->setVisible(on);
    };
    if (type == 1) {
        showAs(optModels[0], false);
        showAs(cboModelsinMemory, false);
        showAs(optModels[1], false);
        optModels[2]->setEnabled(true);
        // The one remaining choice is ticked for the user.
        optModels[2]->setChecked(true);
        optModels[2]->show();
        cboEditModel->show();
        showAs(chkAllowModifications, false);
    } else if (type == 3) {
        // The positions are divided by 15 to give pixels: the option at 152, the list at 176 and
        // the modifications box at 208.
        optModels[0]->move(optModels[0]->x(), 2280 / 15);
        showAs(optModels[0], true);
        optModels[0]->setChecked(true);
        cboModelsinMemory->move(cboModelsinMemory->x(), 2640 / 15);
        showAs(cboModelsinMemory, true);
        chkAllowModifications->move(chkAllowModifications->x(), 3120 / 15);
        showAs(chkAllowModifications, true);
        showAs(optModels[1], false);
        showAs(optModels[2], false);
        showAs(cboEditModel, false);
    }
}

// Picks the page of step 3 from the step the wizard comes from, the number of series in the model,
// and whether a stored model is being reviewed.
void frmWizard1::do_step_3() {
    WizardResults& r = wizardResults();
    const bool stored = cboEditModel->currentText() != QLatin1String("New");
    const auto showPage = [this](bool noise) {
        // The tag records which page is on show: 5300 for fraStartmod, 5301 for fraInputmod.
        stepTag3 = noise ? 5300 : 5301;
        if (noise) {
            bringIn(fraStartmod);
            takeOut(fraInputmod);
        } else {
            bringIn(fraInputmod);
            takeOut(fraStartmod);
        }
    };
    if (iCurrentStep == 2) {
        // A model chosen anew is read anew, and its input series entered afresh.
        vSeriesIndex.reset();
        LoadOutputSeriesModelParameters();
        // Read after the load, because the number of series belongs to the model just loaded. A
        // model with one series has no input page.
        stepTag3 = modelSeries() == 1 ? 5300 : 5301;
        takeOut(fraInputmod);
        if (stored) {
            chkModeOptions2->setChecked(true);
            bringIn(fraReviewEditUse);
            takeOut(fraStartmod);
        } else {
            // Tells finishClicked that a type 1 model has rules to be written with it.
            r.bModelWithRules = true;
            bringIn(fraStartmod);
            takeOut(fraReviewEditUse);
        }
        // With no last name and no stored blocks, the input pages start at the first visible
        // series with default values.
        r.vInputSeriesName.clear();
        r.bBlockStored.fill(false);
        return;
    }
    if (iCurrentStep == 4) return showPage(modelSeries() == 1);
    cmdNav[3]->setEnabled(true);
    // A stored model stays on the review page until the user ticks the box for editing it.
    if (stored && !chkModelOptions1->isChecked()) {
        bringIn(fraReviewEditUse);
        return;
    }
    // Falls back on the number of series in the data while the model does not yet report one.
    const int n = modelSeries() >= 1 ? modelSeries() : vxmain().objSeriesProperties().NumberOfSeries();
    showPage(n == 1);
}

// Sees events of the watched line edits before the fields do. Returning true swallows the event;
// false lets the field handle it as usual.
bool frmWizard1::eventFilter(QObject* watched, QEvent* event) {
    auto* f = qobject_cast<QLineEdit*>(watched);
    if (!f) return QDialog::eventFilter(watched, event);
    // This box shows hints and takes no part in the field handling below; a click just changes its
    // text.
    if (f == txtModels1) {
        if (event->type() == QEvent::MouseButtonPress) {
            txtModels1->setText(QStringLiteral("This allows the program to fine tune the selected preset model based on the data."));
            txtModels1->show();
        }
        return false;
    }
    switch (event->type()) {
        case QEvent::FocusIn: focusIn(f); break;
        case QEvent::MouseButtonRelease:
            // clickIn can claim the release, and then the field does not receive it.
            if (clickIn(f)) return true;
            break;
        case QEvent::FocusOut: focusOut(f); break;
        case QEvent::KeyPress: {
            // Enter rings instead of leaving the field.
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Both the main and the keypad key are caught, which also keeps them from reaching the
            // dialog, where Enter would press its default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                QApplication::beep();
                return true;
            }
            break;
        }
        default: break;
    }
    return false;
}

// The stored models of the output series: the initial models kept at
// Finish, and the list of initial and final models step 2 offers, holding
// only the models whose series the problem set still has.
#include <QComboBox>
#include <QFileInfo>
#include <QRadioButton>

#include "common/entry/startmod.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/startmodel/stored_models.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/wizard_files.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"

namespace {

// Finds the numbered model files of the current output series, offers them in cboEditModel and
// copies STARTMOD.123 to the first free number. The initial and final listings share
// listStoredModels, which hands each file to VerifyModelSeriesExist through the members vModelFile
// and bSeriesExist. The initial listing must run before the final one, because it empties the box
// and the final one only appends.
const QString kModule = QStringLiteral("frmWizard1");
const QString kInfo = QStringLiteral("For Your Information");

}  // namespace

void frmWizard1::Check4ExistingInitialModels() {
    wbData().sOutputSeries = grid_.outputName.trimmed();
    // Without this option the box is left alone, but the scan below still runs and updates
    // vModelFile and bSeriesExist.
    const bool listing = optModels[2]->isChecked();
    if (listing) {
        cboEditModel->clear();
        cboEditModel->addItem(QStringLiteral("New"));
    }
    listStoredModels(QLatin1Char('I'));
    // LoadOutputSeriesModelParameters compares the current text with "New", so the choice starts
    // out as a new model even when stored ones are listed.
    if (listing) cboEditModel->setEditText(QStringLiteral("New"));
}

void frmWizard1::Check4ExistingModel() { listStoredModels(QLatin1Char('F')); }

// Afterwards vModelFile and bSeriesExist describe the last file found, listed or not. When no file
// is found, both keep their earlier values.
void frmWizard1::listStoredModels(QChar kind) {
    const QString output = wbData().sOutputSeries = grid_.outputName.trimmed();
    for (const QString& extension : startmodel::modelExtensions(kind)) {
        const QString path = sys::resolvePath(storedModelPath(output + QLatin1Char('.') + extension));
        if (!FileExists(path)) continue;
        vModelFile = path;
        // Set before the check because the batch program skips it; there, finding the file is
        // enough.
        bSeriesExist = true;
        if (!grid_.batchProgram) VerifyModelSeriesExist();
        if (!bSeriesExist || !optModels[2]->isChecked()) continue;
        const QFileInfo file(path);
        // The entry is the file name with the time of last change in brackets, on a 12-hour clock:
        // 14:05:09 shows as 2:05:09 PM. The current text of the box is therefore not a bare file
        // name.
        cboEditModel->addItem(file.fileName() + QLatin1Char('(') +
                              file.lastModified().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")) + QLatin1Char(')'));
        // Enabled only once a stored model has been added.
        cboEditModel->setEnabled(true);
    }
}

void frmWizard1::VerifyModelSeriesExist() {
    vxmain().setContext(kModule, QStringLiteral("VerifyModelSeriesExist"));
    // False until proven otherwise: if reading the file throws, the flag stays false and
    // listStoredModels leaves the model out.
    bSeriesExist = false;
    try {
        bSeriesExist = startmodel::belongsToProblemSet(readModelFile(vModelFile), grid_.outputName, grid_.inputNames);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
    }
}

// Relies on STARTMOD.123, which CopyModel writes just before calling this. The source is checked
// first, then the numbers are tried in the order modelExtensions gives them.
void frmWizard1::Check4InitialModels() {
    MainModule& m = vxmain();
    m.setContext(kModule, QStringLiteral("Check4InitialModels"));
    const QString output = wbData().sOutputSeries = grid_.outputName.trimmed();
    try {
        // With no STARTMOD.123 there is nothing to copy; the batch program gets a short notice,
        // the workbench the longer explanation.
        if (!FileExists(sys::resolvePath(forms::appFile(QStringLiteral("STARTMOD.123"))))) {
            if (grid_.batchProgram) {
                forms::MsgBox(QStringLiteral("The model was not saved."), forms::vbOKOnly, kInfo);
                return;
            }
            forms::MsgBox(QStringLiteral("The model is not saved when a change in variance is detected using the Tsay test as it "
                                         "would require the weights to be stored and then reused which is for a batch "
                                         "environment.  The weights can be found inside details.htm, if you need access to them."),
                          forms::vbOKOnly, kInfo);
            return;
        }
        // A number is free when no file has it, readable or not: a stored
        // model is never written over.
        for (const QString& extension : startmodel::modelExtensions(QLatin1Char('I'))) {
            const QString path = storedModelPath(output + QLatin1Char('.') + extension);
            // Taken numbers are skipped, so with the first two in use the model goes to the third.
            // A gap left by a deleted file is filled again.
            if (sys::isFile(sys::resolvePath(path))) continue;
            copyAppFile(QStringLiteral("STARTMOD.123"), path);
            forms::MsgBox(QStringLiteral("The initial model was saved to ") + path + QLatin1Char('.'), forms::vbOKOnly, kInfo);
            // Stops after one copy; without this return every free number would receive the same
            // model.
            return;
        }
        // Reached only when the loop ran out of numbers without finding a free one.
        forms::MsgBox(QStringLiteral("Every number of the initial models of ") + output +
                          QStringLiteral(" is taken. The initial model was not saved."),
                      forms::vbOKOnly, kInfo);
    } catch (const forms::RuntimeError& error) {
        if (error.number() == forms::ERR_PATH_FILE_ACCESS) {
            forms::MsgBox(QStringLiteral("Error %1: ").arg(error.number()) + error.description() +
                              QStringLiteral("\r\ncould not be deleted. It may be Read-Only. Please check attibutes. This file must "
                                             "be deleted before you can select the Process\\Run option."),
                          forms::vbOKOnly, m.sErrorTitle);
            Trace(kModule, QStringLiteral("Check4InitialModels"), QStringLiteral("%1  ").arg(error.number()) + error.description());
            m.bExit = true;
        }
        ReportError(error);
    }
}

void frmWizard1::LoadUsersModels() {
    vxmain().setContext(kModule, QStringLiteral("LoadUsersModels"));
    // The batch program's copy stops here.
    if (grid_.batchProgram) return;
    try {
        wbData().sOutputSeries = grid_.outputName.trimmed();
        // The window lives on the stack and is shown modally, so it is gone when this method
        // returns. It receives the box's text as it stands, with the bracketed time if a stored
        // model is chosen.
        startmod window(grid_.inputNames, cboEditModel->currentText(), this);
        // The loading step is called by hand before the window is shown, inside the try, so that a
        // failure there is caught too.
        window.Form_Load();
        forms::showModal(window);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        // A failure while building, loading or showing the window also closes the wizard as
        // cancelled.
        done(QDialog::Rejected);
    }
}

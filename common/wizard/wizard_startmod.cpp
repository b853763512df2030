// Step 3, the noise-model page of the starting model: its boxes, the
// loading of a new or stored model, the check and storing of the noise
// block, and the writing of the model lines at Finish.
#include <QComboBox>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls/UpDown.h"
#include "common/fields/numeric_text.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/startmodel/field_text.h"
#include "common/startmodel/noise_model.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/hourglass.h"
#include "common/wizard/wizard_files.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/sys/file_lookup.h"

namespace {

// Keeps the noise block of the starting model moving between the page's boxes and the shared lines
// in wizardResults().vModelLines. Loading either clears those lines for a new model or reads a
// stored file into them, then fills the boxes from block 0. While the user types, count boxes
// switch their dependent boxes on and off, and leaving a box tidies its number.
// ValidateStartmodAndSave turns the boxes back into block 0, and CopyModel writes the lines to
// disk, so validation has to come before the copy.
const QString kModule = QStringLiteral("frmWizard1");
const QString kInfo = QStringLiteral("For Your Information");

// Both ends are included, and a box and its text share one index, so a caller can leave out boxes
// that are filled elsewhere.
void setBoxes(const std::array<QLineEdit*, 14>& boxes, const std::array<QString, 14>& texts, int first, int last) {
    for (int i = first; i <= last; ++i) boxes[static_cast<std::size_t>(i)]->setText(texts[static_cast<std::size_t>(i)]);
}

}  // namespace

// The series count lives in the box's text; a fraction is cut toward zero by the cast.
int frmWizard1::modelSeries() const { return static_cast<int>(startmodel::number(txtStartmod13->text())); }

// The refusal's field number is used directly as the box index, so the numbering of NoiseFields
// and of the boxes has to stay the same.
void frmWizard1::refuseOn(const std::array<QLineEdit*, 14>& boxes, const startmodel::Refusal& refusal) {
    fail(boxes[static_cast<std::size_t>(refusal.field)], refusal.message, refusal.title);
}

// Box 3 governs box 4, box 5 governs 7 to 9 and box 6 governs 10 to 12. Other boxes have no
// dependents.
void frmWizard1::txtStartmod_Change(int n) {
    const auto dependents = [this](int count, std::initializer_list<int> boxes) {
        // Only the exact text "0" counts as none; "0.0" leaves the dependents enabled until the
        // box is normalised on leaving it.
        const bool none = txtStartmod[static_cast<std::size_t>(count)]->text() == QLatin1String("0");
        for (int b : boxes) {
            QLineEdit* f = txtStartmod[static_cast<std::size_t>(b)];
            // Validation reads disabled boxes too, so an old value has to be cleared and not just
            // locked. A later nonzero count enables the box again but does not bring the value
            // back.
            if (none) f->clear();
            f->setEnabled(!none);
        }
    };
    if (n == 3) dependents(3, {4});
    if (n == 5) dependents(5, {7, 8, 9});
    if (n == 6) dependents(6, {10, 11, 12});
}

void frmWizard1::txtStartmod_LostFocus(int n) {
    QLineEdit* f = txtStartmod[static_cast<std::size_t>(n)];
    if (n == 1) {
        // The batch program checks the constant with the model instead.
        if (grid_.batchProgram) return;
        MainModule& m = vxmain();
        const QString t = f->text();
        // The question comes up only when both the constant and box 3 are zero.
        if (startmodel::number(t) == 0 && startmodel::number(txtStartmod[3]->text()) == 0) {
            const int answer = forms::MsgBox(QStringLiteral(" ZMT does not recommend models without an intercept/constant as this is "
                                                            "non-standard unless prior theory is applicable.\r\rDo You wish to continue?"),
                                             forms::vbYesNo, kInfo);
            if (answer != forms::vbYes) return;
        }
        const bool point = t.contains(QLatin1Char('.'));
        // A constant without a point is counted with two more characters for the decimal place: 10
        // characters give 12 and pass, 11 give 13 and are refused. With a point the text itself
        // may have 12. A sign counts as a character.
        if ((!point && t.size() + 2 > 12) || (point && t.size() > 12)) {
            forms::MsgBox(QStringLiteral("The Constant cannot exceed a length of 12 including at least one decimal place\r"), forms::vbOKOnly, kInfo);
            f->setFocus();
            f->selectAll();
            m.bExit = true;
        }
        return;
    }
    if (n == 2) {
        // Text that is not a number stays as typed, and checkNoise sees it at validation.
        if (wizard::isNumber(f->text())) f->setText(startmodel::storedLambda(wizard::valueOf(f->text())));
        return;
    }
    if (n == 3 || n == 5 || n == 6) {
        if (wizard::isNumber(f->text())) f->setText(wizard::wholeNumber(wizard::valueOf(f->text())));
        // Called directly because setText raises no change signal when the text was "0" already.
        // The normalising above comes first so that the comparison sees the final text.
        if (f->text() == QLatin1String("0")) txtStartmod_Change(n);
    }
}

void frmWizard1::LoadOutputSeriesModelParameters() {
    MainModule& m = vxmain();
    WizardResults& r = wizardResults();
    m.setContext(kModule, QStringLiteral("LoadOutputSeriesModelParameters"));
    startmodel::ModelLines& lines = r.vModelLines;
    const auto heading = [&] {
        lblStep[3]->setText((modelSeries() == 1 ? QStringLiteral("Enter/Edit Noncausal Model for series ")
                                                : QStringLiteral("Enter/Edit Noise Model for series ")) +
                            wbData().sOutputSeries);
        cmdNav[2]->setEnabled(true);
        cmdNav[3]->setEnabled(true);
    };
    bool fill = true;
    if (!vSeriesIndex) {
        // A new model clears one block per series, so 3 series clear blocks 0 to 2. The boxes are
        // not filled from those empty lines.
        if (r.sPendingFile.isEmpty() || cboEditModel->currentText() == QLatin1String("New")) {
            const int n = m.objSeriesProperties().NumberOfSeries();
            txtStartmod13->setText(QString::number(n));
            iModelSeries = n;
            lines.clear(0, n - 1);
            fill = false;
        } else {
            const QString count = lines.readFile(readModelFile(r.sPendingFile));
            // The count has to be in its box before modelSeries() is called, since that reads the
            // box.
            txtStartmod13->setText(count);
            iModelSeries = modelSeries();
        }
    }
    if (fill) {
        vSeriesIndex = 0;
        vLineIndex = 0;
    }
    // Runs after both roads have set the series count, which decides between the two wordings.
    heading();
    if (fill) {
        const startmodel::NoiseFields f = startmodel::noiseFromLines(lines.block(0));
        setBoxes(txtStartmod, f, 1, 12);
    }
    // Completion, on every road.
    if (r.sPendingFile == storedModelPath(QStringLiteral("New"))) r.sPendingFile.clear();
    // Indexed by box number; a null entry means no default. Only a box holding a single space
    // takes its default, so an empty one stays empty.
    const char* defaults[] = {nullptr, "10.0", "1.00", "0", nullptr, "0", "0"};
    for (int i = 1; i <= 6; ++i)
        if (defaults[i] && txtStartmod[static_cast<std::size_t>(i)]->text() == QLatin1String(" "))
            txtStartmod[static_cast<std::size_t>(i)]->setText(QLatin1String(defaults[i]));
    // Comes after the defaults, which may just have put a "0" into a count box.
    for (int count : {3, 5, 6})
        if (txtStartmod[static_cast<std::size_t>(count)]->text() == QLatin1String("0")) txtStartmod_Change(count);
}

void frmWizard1::ValidateStartmodAndSave() {
    MainModule& m = vxmain();
    m.setContext(kModule, QStringLiteral("ValidateStartmodAndSave"));
    Hourglass busy;
    // Clears a flag that txtStartmod_LostFocus may have left set, so that it is not taken for the
    // outcome of this check.
    m.bExit = false;
    startmodel::NoiseFields f;
    for (std::size_t i = 1; i <= 13; ++i) f[i] = txtStartmod[i]->text();
    startmodel::BlockTerms terms;
    // One rule set serves both the check and the building of the lines, so the two cannot
    // disagree.
    const startmodel::NoiseRules& rules = grid_.batchProgram ? startmodel::kBatchPage : startmodel::kWorkbenchPage;
    // The check also fills terms, which noiseLines needs. A refusal returns before setBlock, so
    // the block stored earlier stays as it was.
    if (const auto refusal = startmodel::checkNoise(f, terms, rules)) return refuseOn(txtStartmod, *refusal);
    const QStringList block = startmodel::noiseLines(f, terms, wbData().sOutputSeries, rules);
    wizardResults().vModelLines.setBlock(0, block);
    vSeriesIndex = 0;
    // Index of the block's last line: 5 lines give 4.
    vLineIndex = static_cast<int>(block.size()) - 1;
}

void frmWizard1::CopyModel() {
    MainModule& m = vxmain();
    WizardResults& r = wizardResults();
    m.setContext(kModule, QStringLiteral("CopyModel"));
    Hourglass busy;
    const QString startmod = forms::appFile(QStringLiteral("STARTMOD.123"));
    const QString target = r.sPendingFile.isEmpty() || r.bModelWithRules ? startmod : r.sPendingFile;
    // Has to come before Check4InitialModels, which copies STARTMOD.123 to a numbered file.
    writeModelLines(target, r.vModelLines.fileLines(modelSeries()));
    if (r.bModelWithRules) {
        if (chkInitialModel->isChecked()) Check4InitialModels();
        return;
    }
    forms::MsgBox(QStringLiteral("The initial model was saved to ") + r.sPendingFile + QLatin1Char('.'), forms::vbOKOnly, kInfo);
    if (FileExists(sys::resolvePath(startmod))) QFile::remove(sys::resolvePath(startmod));
}

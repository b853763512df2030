/*
 * Takes the output series' noise model and leads the user through the whole model file. Form_Load
 * fills the boxes from the pending file or with defaults, and fromFile_ remembers which; this
 * decides where the input windows get their fields and where save() puts the result. OK writes the
 * noise block to STARTMOD.123, lets inputmod append one block per input series, copies the
 * finished file and may ask whether to use it. Hidden box 13 holds the number of series, the
 * output series included, and bExit carries a Cancel from the input window back here.
 */
#include "common/entry/startmod.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "common/entry/inputmod.h"
#include "common/fields/numeric_text.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/startmodel/field_text.h"
#include "common/startmodel/noise_model.h"
#include "common/startmodel/transfer_model.h"
#include "common/wizard/wizard_files.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/sys/file_lookup.h"

namespace {

const QString kModule = QStringLiteral("StartMod");
const QString kInfo = QStringLiteral("For Your Information");
const QString kStartmod = QStringLiteral("STARTMOD.123");

QString caption(bool noncausal) {
    return (noncausal ? QStringLiteral("Enter/Edit Noncausal Model for series ") : QStringLiteral("Enter/Edit Causal Noise Model for series ")) +
           wbData().sOutputSeries;
}

// A name slot of the input series: 22 characters, blanks on the right.
QString nameSlot(const QString& name) { return name.trimmed().left(22).leftJustified(22); }

}  // namespace

startmod::startmod(const QStringList& inputNames, const QString& modelChoice, QWidget* parent)
    : EntryWindow(QStringLiteral("startmod"), parent), inputNames_(inputNames), modelChoice_(modelChoice) {
    const struct { int n; const char* label; bool narrow; int maxLength; } rows[] = {
        {1, "Constant", false, 20},
        {2, "Lambda", true, 4},
        {3, "# of Differencing Operators", true, 2},
        {4, "Back Order Powers of Differencing Operators", false, 0},
        {5, "# of AR Polynomials", true, 2},
        {7, "# of Parameters in each AR Polynomial", false, 0},
        {8, "Back Order Powers for all AR Polynomials", false, 0},
        {9, "Coefficients for all AR Polynomials", false, 0},
        {6, "# of MA Polynomials", true, 0},
        {10, "# of Parameters in each MA Polynomial", false, 0},
        {11, "Back Order Powers for all MA Polynomials", false, 0},
        {12, "Coefficients for all MA Polynomials", false, 0},
    };
    int place = 0;
    for (const auto& r : rows) row(place++, r.n, QLatin1String(r.label), r.narrow, r.maxLength, r.narrow);
    hiddenBox(13, QStringLiteral(" "));
    connect(SSCommand1, &QPushButton::clicked, this, &startmod::SSCommand1_Click);
}

// Defined here, where inputmod is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
startmod::~startmod() = default;

void startmod::Form_Load() {
    MainModule& m = vxmain();
    WizardResults& r = wizardResults();
    m.setContext(kModule, QStringLiteral("Form_Load"));
    forms::centreOnScreen(*this);
    // Only a pending file that is not being started as "New" is read; otherwise the boxes keep
    // their initial blank and get the defaults below.
    if (!r.sPendingFile.isEmpty() && modelChoice_ != QLatin1String("New")) {
        try {
            readModel();
        } catch (const forms::RuntimeError& error) {
            // The fields keep what they held, and no default replaces them.
            ReportError(error);
            return;
        }
    } else {
        Text[13]->setText(QString::number(wbData().DataProp(1)));
        // This compares text, not numbers: "0" and "1" pass, while "2" and also "10" sort after
        // "1" and give the causal caption.
        setWindowTitle(caption(Text[13]->text() <= QLatin1String("1")));
    }
    if (r.sPendingFile == storedModelPath(QStringLiteral("New"))) r.sPendingFile.clear();
    // The index is the box number; box 4 has no default. Only a single blank is replaced, so a
    // constant that readModel left empty stays empty and does not turn into 10.0.
    const char* defaults[] = {nullptr, "10.0", "1.00", "0", nullptr, "0", "0"};
    for (std::size_t i = 1; i <= 6; ++i)
        if (defaults[i] && Text[i]->text() == QLatin1String(" ")) Text[i]->setText(QLatin1String(defaults[i]));
}

void startmod::readModel() {
    const QString count = model_.readFile(readModelFile(wizardResults().sPendingFile));
    // Set only after readFile has returned, so a file that cannot be read leaves the window
    // working as for a new model.
    fromFile_ = true;
    Text[13]->setText(count);
    setWindowTitle(caption(startmodel::number(count) == 1));
    const QStringList rows = model_.block(0);
    std::array<QString, 14> f = startmodel::noiseFromLines(rows);
    // No constant shows an empty box; a list read back follows the box's blank.
    if (startmodel::number(rows.value(1)) <= 0) f[1].clear();
    for (std::size_t list : {4u, 7u, 8u, 9u, 10u, 11u, 12u}) f[list] = QLatin1Char(' ') + f[list];
    // Box 13 is left out because it already holds the count set above.
    setTexts(f, 1, 12);
}

// Tidies a box as it is left: lambda goes into its stored form, and a count is rounded to a whole
// number. A count that comes out as "0" also empties the lists that depend on it, so "0.3" in box
// 5 becomes "0" and clears boxes 7 to 9.
void startmod::lostFocus(int n) {
    QLineEdit* box = Text[static_cast<std::size_t>(n)];
    if (n == 2) {
        if (wizard::isNumber(box->text())) box->setText(startmodel::storedLambda(wizard::valueOf(box->text())));
        return;
    }
    if (n != 3 && n != 5 && n != 6) return;
    if (wizard::isNumber(box->text())) box->setText(wizard::wholeNumber(wizard::valueOf(box->text())));
    if (box->text() != QLatin1String("0")) return;
    // The lists of the count: the differencing powers, or a family's three lists.
    const std::size_t first = n == 3 ? 4 : n == 5 ? 7 : 10, last = n == 3 ? 4 : first + 2;
    // Box 3 clears box 4 alone, box 5 clears 7 to 9, and box 6 clears 10 to 12.
    for (std::size_t b = first; b <= last; ++b) Text[b]->clear();
}

void startmod::SSCommand1_Click() {
    MainModule& m = vxmain();
    WizardResults& r = wizardResults();
    m.setContext(kModule, QStringLiteral("SSCommand1"));
    // enterInputs reads this flag after each input window, so a value left from an earlier Cancel
    // would look like a new one.
    m.bExit = false;
    const startmodel::NoiseFields f = texts();
    startmodel::BlockTerms terms;
    // Nothing has been written yet, so a refused entry leaves the file as it was. The check also
    // fills `terms` for noiseLines.
    if (const auto refusal = startmodel::checkNoise(f, terms, startmodel::kEntryWindow)) return refuse(*refusal);
    deleting_.clear();
    try {
        {
            // The inner block ends the busy pointer before any input window or message opens.
            forms::BusyPointer busy;
            // The noise block has to be in the file before the input windows open, since each of
            // them appends its own block after it.
            writeModelLines(forms::appFile(kStartmod), startmodel::noiseLines(f, terms, wbData().sOutputSeries, startmodel::kEntryWindow));
        }
        const int series = static_cast<int>(startmodel::number(f[13]));
        // A count of 1 means the output series alone, so there are no input windows to show.
        if (series != 1 && !enterInputs(series)) {
            forms::MsgBox(QStringLiteral(" Since you have cancelled one of the input series, the model for the selected series would be "
                                         "incomplete.  Therefore, we are terminating this procedure."),
                          forms::vbOKOnly, kInfo);
            giveUp();
            return;
        }
        // The copy is made before the question. On any answer but Yes, giveUp removes STARTMOD.123
        // and forgets the pending path, but the copy just saved stays on disk.
        save();
        if (!r.bUseStartingModel) {
            const int answer = forms::MsgBox(QStringLiteral(" Do you wish to use the model to process the series?\r\rIf you select 'Yes', "
                                                            "you must provide the conditons.\r\r"),
                                             forms::vbYesNo, kInfo);
            if (answer != forms::vbYes) {
                giveUp();
                return;
            }
            r.bUseStartingModel = true;
            wbData().iObjectives(1) = 99;
        }
        done(QDialog::Accepted);
    } catch (const forms::RuntimeError& error) {
        // Errors from the writing, the input windows, save and giveUp all end here, and the window
        // closes as rejected. An access error names the file in deleting_, a missing file closes
        // without a message, and any other error is reported.
        if (error.number() == forms::ERR_PATH_FILE_ACCESS) {
            forms::MsgBox(QStringLiteral("Error %1: ").arg(error.number()) + error.description() + QStringLiteral("\r\n") + deleting_ +
                              QStringLiteral(" could not be deleted. It may be Read-Only. Please check attibutes. This file must be "
                                             "deleted before you can select the Process\\Run option."),
                          forms::vbOKOnly, m.sErrorTitle);
            Trace(m.sModuleName, m.sProcName, QStringLiteral("%1  ").arg(error.number()) + error.description());
            m.bExit = true;
        } else if (error.number() != forms::ERR_FILE_NOT_FOUND) {
            ReportError(error);
        }
        done(QDialog::Rejected);
    }
}

// Shows the one input window again for each series, filled afresh every time. A Cancel returns
// false at once; errors are thrown to the handler in SSCommand1_Click.
bool startmod::enterInputs(int series) {
    MainModule& m = vxmain();
    // Made on first use and owned by input_, although it also has this window as parent. The
    // member is destroyed before the QWidget base, and the child then leaves its parent's list, so
    // it is not deleted twice.
    if (!input_) input_ = std::make_unique<inputmod>(this);
    hide();
    // With 3 series k takes 0 and 1, giving two input windows. Block 0 of the file is the noise
    // model, so input k reads block k + 1.
    for (int k = 0; k <= series - 2; ++k) {
        if (k + 1 >= startmodel::kSlots) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
        if (fromFile_) {
            const QStringList rows = model_.block(k + 1);
            // A file that ends before its last announced block.
            if (rows.isEmpty()) throw forms::RuntimeError(forms::ERR_INPUT_PAST_END);
            const QString name = nameSlot(rows[0]);
            startmodel::TransferFields f = startmodel::transferFromLines(rows);
            // The hidden box carries the series name without its padding, and inputmod's OK passes
            // it on with the block.
            f[13] = name.trimmed();
            // For an intervention series the boxes are read-only, but the window is still shown
            // and its OK still writes the block.
            input_->fill(name, f, startmodel::interventionSeries(name));
        } else {
            // value() gives an empty name when the list is shorter than the count. A blank name
            // ends the loop, and the method still returns true.
            const QString name = nameSlot(k < wbData().DataProp(1) ? inputNames_.value(k) : QString());
            if (name.trimmed().isEmpty()) break;
            input_->fill(name, startmodel::defaultTransfer(name.trimmed()), false);
            forms::DoEvents();
        }
        forms::showModal(*input_);
        // The window's own result is not used; Cancel is known by this flag alone.
        if (m.bExit) return false;
    }
    return true;
}

void startmod::save() {
    WizardResults& r = wizardResults();
    const QString startmodPath = forms::appFile(kStartmod);
    // The edited model goes only once its replacement is there.
    if (!FileExists(sys::resolvePath(startmodPath))) throw forms::RuntimeError(forms::ERR_FILE_NOT_FOUND);
    if (fromFile_) {
        // Names the file only while it is being replaced. If the copy throws, the name is still
        // there for the error message; after success it is cleared.
        deleting_ = r.sPendingFile;
        copyAppFile(kStartmod, r.sPendingFile);
        deleting_.clear();
        return;
    }
    // A new model is saved under the output series' name, and the pending path then points to this
    // copy.
    const QString copy = forms::appFile(wbData().sOutputSeries + QStringLiteral(".S01"));
    copyAppFile(kStartmod, copy);
    r.sPendingFile = copy;
}

// Drops the working file and the pending path, then closes as rejected. A file that is already
// gone is no error. If removal fails, the throw comes before the path is cleared, and
// SSCommand1_Click shows the message and closes the window.
void startmod::giveUp() {
    const QString startmodPath = forms::appFile(kStartmod);
    if (FileExists(sys::resolvePath(startmodPath))) {
        deleting_ = startmodPath;
        if (!QFile::remove(sys::resolvePath(startmodPath))) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
        deleting_.clear();
    }
    wizardResults().sPendingFile.clear();
    done(QDialog::Rejected);
}

void startmod::SSCommand2_Click() {
    vxmain().bExit = true;
    done(QDialog::Rejected);
}

// Accepting, cancelling and giving up all close through here. The input window is only hidden;
// input_ keeps it until this window is destroyed.
void startmod::done(int result) {
    // The transfer-function window goes with this one.
    if (input_) input_->hide();
    QDialog::done(result);
}

// The wizard frame: its steps, the navigation buttons, the caption, and
// which step and page follow on Next and Back for each modelling type.
#include "common/wizard/frmWizard1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/fields/numeric_text.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/numbered_texts.h"
#include "common/foundation/rules_buffer.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/caption_widths.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"

namespace {

const QString kModule = QStringLiteral("frmwizard1");

// A missing text becomes an empty string, which SetCaption takes as a sign to leave the caption
// alone.
QString stepTitle(int tag) { return modWizard::ResText(tag).value_or(QString()); }

}  // namespace

// One object for the whole program, made on the first call. It outlives the dialog, so whatever a
// new run must not inherit has to be reset, as Form_Load does with the input series names.
WizardResults& wizardResults() {
    static WizardResults results;
    return results;
}

QString storedModelPath(const QString& name) {
    const QString& folder = wizardResults().sModelFolder;
    // The folder and the name are joined as they are, so a folder set here must end with its
    // separator.
    return folder.isEmpty() ? forms::appFile(name) : folder + name;
}

// Builds the pages and buttons once, with all steps hidden. The starting state comes from
// Form_Load, which needs the controls made here.
frmWizard1::frmWizard1(const WizardGrid& grid, QWidget* parent) : QDialog(parent), grid_(grid) {
    setObjectName(QStringLiteral("frmWizard1"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Measures are divided by 15 to give pixels: 7410 by 6450 becomes 494 by 430.
    setFixedSize(7410 / 15, 6450 / 15);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    for (int i = 0; i < 6; ++i) {
        auto* f = new QWidget(this);
        f->setObjectName(QStringLiteral("fraStep%1").arg(i));
        // The six step frames cover the same area, so a step is changed by showing one frame and
        // hiding another.
        f->setGeometry(0, 0, 7395 / 15, 5865 / 15);
        f->hide();
        fraStep[static_cast<std::size_t>(i)] = f;
    }
    buildIntro();
    buildRules();
    buildModels();
    buildModelParameters();
    lblStep[4] = new QLabel(QStringLiteral("Rule - Causal"), fraStep[4]);
    lblStep[4]->setObjectName(QStringLiteral("lblStep4"));
    lblStep[4]->setGeometry(120 / 15, 85 / 15, 6840 / 15, 270 / 15);
    buildIdentification();
    buildEstimation();
    buildLambda();
    buildForecasting();
    buildSimulation();
    buildReportDisplay();
    buildFinish();
    // Called before the navigation bar exists, so the buttons made below keep the widths set for
    // them.
    forms::widenCaptionsToText(this);

    auto* nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("picNav"));
    // The bar starts at 362 while the step frames reach down to 391. It is made after them and so
    // lies on top; showing a frame later does not change that order.
    nav->setGeometry(0, (6450 - 570) / 15 - 30, width(), 570 / 15);
    auto* line = new QFrame(nav);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(108 / 15, 0, (7012 - 108) / 15, 2);
    // The position in this table is the index that cmdNav_Click and SetNavButtons use: 1 Cancel, 2
    // Back, 3 Next, 4 Finish. Reordering the rows would change what the buttons do.
    const struct { const char* caption; int left; } buttons[] = {
        {"Help", 108}, {"Cancel", 2250}, {"< &Back", 3435}, {"&Next >", 4545}, {"&Finish", 5910}};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QLatin1String(buttons[i].caption), nav);
        b->setObjectName(QStringLiteral("cmdNav%1").arg(i));
        b->setGeometry(buttons[i].left / 15, 120 / 15, 1092 / 15, 312 / 15 + 4);
        // In a dialog, push buttons are auto-default, and Enter in an entry box would otherwise
        // press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
        cmdNav[static_cast<std::size_t>(i)] = b;
    }
}

// Returns 0 to 4, or -1 when no type is checked; callers must allow for -1 before using it as an
// index.
int frmWizard1::modellingType() const {
    for (int i = 0; i < 5; ++i)
        if (optModelingType[static_cast<std::size_t>(i)]->isChecked()) return i;
    return -1;
}

// Asks for the page's own hidden state. isVisible() would also be false while the dialog itself is
// not yet shown. For the same reason a page can count as on display while its step frame is
// hidden.
bool frmWizard1::onDisplay(const QWidget* page) const { return !page->isHidden(); }
void frmWizard1::bringIn(QWidget* page) { page->show(); }
void frmWizard1::takeOut(QWidget* page) { page->hide(); }

void frmWizard1::Form_Load() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    const clSeriesProperties& p = m.objSeriesProperties();
    cmdNav[0]->setEnabled(false);
    cmdNav[0]->hide();
    bFinishReached = false;
    // An unset index means that no input series page has been reached. It is reset together with
    // the names because nextOnModelPages uses both to tell where the user is.
    vSeriesIndex.reset();
    wizardResults().vInputSeriesName.clear();
    for (QWidget* f : fraStep) takeOut(f);
    setWindowTitle(QStringLiteral("Wizard Template"));
    // The batch program always proposes its own rules first.
    if (grid_.batchProgram)
        for (int k = 1; k <= 3; ++k) d.iObjectives(k) = 0;
    // Read after the batch program has zeroed the objectives, so there it is 0 and type 2 is
    // checked. Otherwise a first objective of 51 checks type 1, and 200 or 0 checks type 2.
    const int first = d.iObjectives(1);
    optModelingType[first != 200 && first != 0 ? 1 : 2]->setChecked(true);
    // Saving models and type 3 are open when the series has no retained values, and in the batch
    // program regardless of them.
    const bool unretained = grid_.batchProgram || p.NumberOfRetainedValues <= 0;
    chkSaveConditions->setEnabled(true);
    chkSaveModels->setEnabled(unretained);
    optModelingType[3]->setEnabled(unretained);
    if (grid_.batchProgram) presetForBatchRun();
    optModels[0]->setChecked(true);
    SetStep(0);
    // The flag lives in the shared main module, and both a cancelled run and a refused entry leave
    // it true.
    m.bExit = false;
    read_analyze_jcl(cboEditConditions->currentText());
    if (!grid_.batchProgram) return;
    ModelEstimation_put();
    cmdNav[1]->setEnabled(true);
}

// Prepares the page, swaps the frames, then sets caption and buttons. iCurrentStep keeps the old
// step until SetNavButtons changes it, so the do_step methods and the swap can still tell where
// the wizard came from.
void frmWizard1::SetStep(int nStep) {
    switch (nStep) {
        case 2: do_step_2(); break;
        case 3: do_step_3(); break;
        case 4: do_step_4(); break;
        case 5:
            // Set before SetNavButtons runs below, which enables Finish from this flag. Back
            // clears it again.
            bFinishReached = true;
            do_step_5();
            break;
        default: break;
    }
    fraStep[static_cast<std::size_t>(iCurrentStep)]->setEnabled(false);
    bringIn(fraStep[static_cast<std::size_t>(nStep)]);
    // A step may be set again while it is current, as after a refused model choice; hiding the
    // frame then would leave the window empty.
    if (nStep != iCurrentStep) takeOut(fraStep[static_cast<std::size_t>(iCurrentStep)]);
    fraStep[static_cast<std::size_t>(nStep)]->setEnabled(true);
    forms::DoEvents();
    SetCaption(nStep);
    forms::DoEvents();
    SetNavButtons(nStep);
    forms::DoEvents();
}

void frmWizard1::SetCaption(int nStep) {
    static const int tags[] = {4000, 5000, 5200, 0, 0, 3000};
    // Steps 3 and 4 hold several pages, so their titles come from tags that change with the page;
    // the zeros in the table only keep the places.
    const int tag = nStep == 3 ? stepTag3 : nStep == 4 ? stepTag4 : tags[nStep];
    const QString title = stepTitle(tag);
    if (!title.isEmpty()) setWindowTitle(QStringLiteral("Model and Rules Wizard - ") + title);
}

void frmWizard1::SetNavButtons(int nStep) {
    // Noted before events are processed and put back at step 0, so the choice of type stays as it
    // was. With no type checked, -1 becomes 0.
    const int noted = std::max(modellingType(), 0);
    iCurrentStep = nStep;
    forms::DoEvents();
    QPushButton *back = cmdNav[2], *next = cmdNav[3], *finish = cmdNav[4];
    if (nStep == 0) {
        back->setEnabled(false);
        next->setEnabled(true);
        finish->setEnabled(false);
        optModelingType[static_cast<std::size_t>(noted)]->setChecked(true);
        return;
    }
    // Step 3 leaves Back alone and step 4 leaves both Back and Next alone, so there the buttons
    // keep the state they already have.
    if (nStep == 3) {
        next->setEnabled(true);
    } else if (nStep == 5) {
        next->setEnabled(false);
        back->setEnabled(true);
    } else if (nStep != 4) {
        back->setEnabled(true);
        next->setEnabled(true);
    }
    finish->setEnabled(bFinishReached);
    forms::DoEvents();
}

void frmWizard1::cmdNav_Click(int index) {
    MainModule& m = vxmain();
    m.setContext(kModule, QStringLiteral("cmdNav_Click"));
    Trace(kModule, QStringLiteral("cmdNav_Click"), QStringLiteral("entering, button %1").arg(index));
    keptAtFinish_ = false;
    try {
        switch (index) {
            case 1: cancelClicked(); break;
            case 2: backClicked(); break;
            case 3: nextClicked(); break;
            case 4: finishClicked(); break;
            default: break;
        }
    } catch (const forms::RuntimeError& error) {
        // An error in any handler ends the wizard. done() is used because reject() is overridden
        // and would ask the Cancel question.
        ReportError(error);
        unsetCursor();
        done(QDialog::Rejected);
    }
    Trace(kModule, QStringLiteral("cmdNav_Click"), QStringLiteral("exit"));
}

// Check, store, write the rules file; false when the check failed.
bool frmWizard1::commit(void (frmWizard1::*check)(), void (frmWizard1::*store)()) {
    // A null check means there is nothing to test. A check returns no value and reports failure
    // through the shared bExit flag, so store runs only when the flag is still false.
    if (check) {
        (this->*check)();
        if (vxmain().bExit) return false;
    }
    (this->*store)();
    // The batch program writes the options' rules once, at Finish.
    if (!grid_.batchProgram) write_ANALYZE_jcl();
    return true;
}

// Refuses an entry: the text is selected for retyping, and bExit tells the calling code not to
// store or move on.
void frmWizard1::fail(QLineEdit* f, const QString& message, const QString& title) {
    forms::MsgBox(message, forms::vbOKOnly, title);
    f->selectAll();
    f->setFocus();
    vxmain().bExit = true;
}

void frmWizard1::nextClicked() {
    MainModule& m = vxmain();
    WizardResults& r = wizardResults();
    switch (iCurrentStep) {
        case 0: {
            const int type = modellingType();
            // In the batch program type 4 neither stores the simulation settings nor writes the
            // rules here. Elsewhere type 4 takes the next branch, which does both.
            if (grid_.batchProgram && type == 4) {
                chkSimulation1->setChecked(false);
                r.bModelWithRules = false;
            } else if (type != 2 && type != 3 && type >= 0) {
                if (type == 0) SetAutomaticConditons();
                // The batch program's user rules start from no model (rules without the line have none).
                if (type == 0 && grid_.batchProgram && m.buff_analyze.contains(QStringLiteral("INITIAL MODEL")))
                    SetRuleValue(m.buff_analyze, QStringLiteral("INITIAL MODEL"), QString(12, QLatin1Char(' ')));
                // "2. With User  Rules" keeps the flag: Finish clears it with the explicit model.
                if (type != 0) r.bModelWithRules = false;
                chkSimulation1->setChecked(false);
                Sim_Put();
                write_ANALYZE_jcl();
            } else {
                r.bModelWithRules = false;
            }
            // Type 0 goes on to the rules in step 1, types 2 and 4 go straight to step 5, and
            // types 1 and 3 choose a model in step 2.
            SetStep(type == 0 ? 1 : type == 2 || type == 4 ? 5 : 2);
            return;
        }
        case 1:
            // Options 6 and 2 lead to the option pages, option 6 after putting the default rules
            // back. With any other option Next stays on this step.
            if (optConditions[6]->isChecked()) {
                restoreDefaultRules();
                SetStep(4);
            } else if (optConditions[2]->isChecked()) {
                SetStep(4);
            }
            return;
        case 2: {
            // The lists' prompt entry counts as no choice and is recognised by its text, so this
            // spelling must match the entry in the lists.
            const QString none = QStringLiteral("Select Model");
            const auto refuse = [this] {
                forms::MsgBox(QStringLiteral("You must select a model before continuing.\r\r"), forms::vbOKOnly,
                              QStringLiteral("For Your Information"));
                SetStep(2);
            };
            if (optModels[0]->isChecked()) {
                if (cboModelsinMemory->currentText() == none) return refuse();
                SetStep(5);
            } else if (optModels[1]->isChecked()) {
                SetStep(5);
            } else if (optModels[2]->isChecked()) {
                const QString t = cboEditModel->currentText();
                if (t == none) return refuse();
                // The file name is the part before the first parenthesis: "SALES.I01 (note)" gives
                // "SALES.I01". Without a parenthesis the whole text is used.
                const qsizetype paren = t.indexOf(QLatin1Char('('));
                r.sPendingFile = storedModelPath((paren < 0 ? t : t.left(paren)).trimmed());
                r.bModelWithRules = false;
                SetStep(3);
            } else {
                SetStep(3);
            }
            return;
        }
        case 3:
            if (onDisplay(fraReviewEditUse)) {
                // Remembered before the branches, because with both boxes checked the parameter
                // pages come first and the rules follow only when those pages are left.
                r.bModelWithRules = chkModeOptions2->isChecked();
                if (chkModelOptions1->isChecked()) {
                    LoadOutputSeriesModelParameters();
                    takeOut(fraReviewEditUse);
                    bringIn(fraStartmod);
                } else if (chkModeOptions2->isChecked()) {
                    SetNonautomaticConditions();
                    SetStep(1);
                } else {
                    forms::MsgBox(QStringLiteral(" You must select at least one of the options or there will not be anything "
                                                 "to be done.\r\r"),
                                  forms::vbOKOnly, QStringLiteral("For Your Information"));
                }
                return;
            }
            nextOnModelPages();
            return;
        case 4: nextOnOptions(); return;
        default: return;
    }
}

void frmWizard1::backClicked() {
    const WizardResults& r = wizardResults();
    // Finish is switched off by the next SetNavButtons call and comes back when step 5 is reached
    // again.
    bFinishReached = false;
    const int type = modellingType();
    switch (iCurrentStep) {
        case 1:
            // Retraces the way into the rules: type 0 came from step 0, the others from the model
            // choice or the model pages.
            if (type == 0) SetStep(0);
            else SetStep(optModels[0]->isChecked() ? 2 : 3);
            return;
        case 2: SetStep(0); return;
        case 3: backOnModelPages(); return;
        case 4: backOnOptions(); return;
        case 5:
            if (type == 0) {
                // These options return to the list of rules, which is set up again first; the
                // others return to the option pages.
                if (optConditions[6]->isChecked() || optConditions[0]->isChecked()) {
                    SetAutomaticConditons();
                    SetStep(1);
                } else {
                    SetStep(4);
                }
            } else if (type == 1) {
                // With one of these options checked, Back goes to the rules list in step 1 and not
                // to the option pages.
                const bool preset = optConditions[3]->isChecked() || optConditions[4]->isChecked() ||
                                    optConditions[5]->isChecked() || optConditions[6]->isChecked();
                // These two model choices jumped from step 2 straight to step 5, so Back skips the
                // model pages as well.
                if (optModels[0]->isChecked() || optModels[1]->isChecked()) SetStep(2);
                else if (r.bModelWithRules && preset) {
                    SetNonautomaticConditions();
                    SetStep(1);
                } else SetStep(r.bModelWithRules ? 4 : 0);
            } else {
                SetStep(type == 3 ? 2 : 0);
            }
            return;
        default: return;
    }
}

// Next on the noise-model page or an input-series page: the page is checked
// and stored, then the next input series follows or the wizard moves on.
void frmWizard1::nextOnModelPages() {
    const MainModule& m = vxmain();
    WizardResults& r = wizardResults();
    // The way out of the model pages: to the rules if they were asked for on the review page,
    // otherwise to the last step.
    const auto leave = [this, &r] {
        if (r.bModelWithRules) {
            SetNonautomaticConditions();
            SetStep(1);
        } else {
            SetStep(5);
        }
    };
    // The count includes the output series. With 3, the noise page is followed by input pages 1
    // and 2; with 1 there are no input pages.
    const int n = modelSeries();
    if (n == 1) {
        ValidateStartmodAndSave();
        if (!m.bExit) leave();
        return;
    }
    // An unset or zero index means the noise page is the one being left, so its entries are
    // checked before any input page.
    if (!vSeriesIndex || *vSeriesIndex == 0) {
        ValidateStartmodAndSave();
        if (m.bExit) return;
    }
    // An empty list of names means no input page has been loaded yet, so there is nothing to
    // validate and the first one is brought in.
    if (r.vInputSeriesName.isEmpty()) {
        LoadInputSeriesModelParameters();
        return;
    }
    ValidateInputmodAndSave();
    if (m.bExit) return;
    // The last input page has index n - 1. With 3 series, Next on page 1 loads page 2, and Next on
    // page 2 leaves.
    if (vSeriesIndex.value_or(0) != n - 1) {
        LoadInputSeriesModelParameters();
        return;
    }
    // The batch program goes on without showing the options in between.
    if (!grid_.batchProgram) SetStep(4);
    leave();
}

void frmWizard1::backOnModelPages() {
    WizardResults& r = wizardResults();
    const auto toNoisePage = [this, &r] {
        // The names are cleared so that the next Next starts again with the first input series.
        r.vInputSeriesName.clear();
        LoadOutputSeriesModelParameters();
        bringIn(fraStartmod);
        takeOut(fraInputmod);
    };
    if (onDisplay(fraReviewEditUse)) {
        takeOut(fraReviewEditUse);
        takeOut(fraStartmod);
        SetStep(2);
        return;
    }
    if (onDisplay(fraStartmod)) {
        // Compares the optional itself, so an unset index is simply not equal to 0.
        if (vSeriesIndex == 0) vSeriesIndex.reset();
        takeOut(fraStartmod);
        // The review page comes back only if it led here, that is for a stored model whose
        // parameters were chosen for editing.
        if (cboEditModel->currentText() != QLatin1String("New") && chkModelOptions1->isChecked()) bringIn(fraReviewEditUse);
        else SetStep(2);
        return;
    }
    if (!vSeriesIndex || *vSeriesIndex == 0) return toNoisePage();
    // Loading a page moves the index on by one, so going back one page takes off two: from page 2
    // the index becomes 0 and page 1 is loaded. From page 1 it becomes -1, which means the noise
    // page.
    vSeriesIndex = *vSeriesIndex - 2;
    if (*vSeriesIndex == -1) {
        vSeriesIndex = 0;
        return toNoisePage();
    }
    LoadInputSeriesModelParameters();
    takeOut(fraStartmod);
    bringIn(fraInputmod);
}

void frmWizard1::cancelClicked() {
    // The question processes events while it is open, so a second Esc or click could arrive here;
    // the flag keeps a second question from opening.
    if (cancelling_) return;
    cancelling_ = true;
    MainModule& m = vxmain();
    m.releaseMsgBox();
    cMsgBox& box = m.objMsgBox();
    box.Display(QStringLiteral("Are you sure that you want to cancel?  You will lose any changes that you have made."),
                forms::vbYesNo, QStringLiteral("Cancellation Notice"));
    // The answer is read before the box is released, because box refers to an object the main
    // module owns.
    const bool yes = box.Response == forms::vbYes;
    m.releaseMsgBox();
    cancelling_ = false;
    if (!yes) return;
    // The batch program keeps a trend switch that was there before it started.
    QStringList removed{QStringLiteral("STARTMOD.123")};
    if (!grid_.notrendAtStart) removed << QStringLiteral("NOTREND.ZMT");
    for (const QString& name : removed)
        if (FileExists(forms::appFile(name))) QFile::remove(forms::appFile(name));
    // Recorded for the batch program alone; elsewhere this stores false.
    wizardResults().bWizardCancelled = grid_.batchProgram;
    // The rules read or changed during this run are dropped along with the wizard.
    m.buff_analyze.clear();
    m.bExit = true;
    done(QDialog::Rejected);
}

// Esc and closing the window ask the Cancel question.
void frmWizard1::reject() {
    // A dialog that is not showing is rejected without a question. Otherwise the request takes the
    // same path as the Cancel button, and after a No the wizard stays open because the base class
    // is not called.
    if (!isVisible()) return QDialog::reject();
    cmdNav_Click(1);
}

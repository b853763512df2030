// Which step and page Next and Back show for each modelling type, the
// buttons and caption of each step, and the checks that keep a page.
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

#include "tests/wizard/wizard_test.h"

namespace {

using Wizard = vxtest::WizardTest;

// An objective code of 0 or 200 proposes type 2, and the codes 15 and 97 propose type 1. The code
// is set before opening because the wizard chooses its type while loading.
TEST_F(Wizard, OpensOnTheIntroductionWithTheTypeTheFirstObjectiveChooses) {
    const struct { int objective; int type; } cases[] = {{0, 2}, {200, 2}, {15, 1}, {97, 1}};
    for (const auto& c : cases) {
        wbData().iObjectives(1) = static_cast<int16_t>(c.objective);
        frmWizard1& w = open();
        EXPECT_TRUE(w.optModelingType[static_cast<std::size_t>(c.type)]->isChecked()) << c.objective;
        EXPECT_EQ(w.windowTitle(), "Model and Rules Wizard - Intro");
        EXPECT_FALSE(w.cmdNav[0]->isVisible()) << "Help";
        EXPECT_FALSE(w.cmdNav[2]->isEnabled()) << "Back";
        EXPECT_FALSE(w.cmdNav[4]->isEnabled()) << "Finish";
    }
}

// The last argument gives the problem set six retained values. The same set leaves type 3 enabled
// in the batch program, so this lock belongs to the wizard opened on its own.
TEST_F(Wizard, RetainedValuesTakeAwayCannedModelsAndModelSaving) {
    problemSet(1, 12, 144, 12, 6);
    frmWizard1& w = open();
    EXPECT_FALSE(w.optModelingType[3]->isEnabled());
    EXPECT_FALSE(w.chkSaveModels->isEnabled());
}

// With type 0 the steps run 0, 1, 4, 5: steps 2 and 3 belong to the model choices. Step 4 holds
// three option pages in turn, so Next and Back change the page there while the step number stays
// the same.
TEST_F(Wizard, UserRulesWalkTheOptionsPagesForwardAndBack) {
    forms::ScriptedReplies replies;
    frmWizard1& w = open();
    type(0);
    next();
    EXPECT_EQ(w.currentStep(), 1);
    EXPECT_TRUE(w.optConditions[2]->isChecked());
    EXPECT_TRUE(w.optConditions[0]->isHidden());
    EXPECT_EQ(w.windowTitle(), "Model and Rules Wizard - Rules");
    next();
    EXPECT_EQ(w.currentStep(), 4);
    EXPECT_EQ(w.windowTitle(), "Model and Rules Wizard - Rules - Noncausal");
    EXPECT_EQ(optionsPage(), "fraAutoModelID");
    // A single series shows the intermittent demand choice and hides the causal ones; several
    // series turn this round.
    EXPECT_FALSE(w.chkAutoModelID[1]->isHidden());
    EXPECT_TRUE(w.chkAutoModelID[2]->isHidden());
    EXPECT_FALSE(w.cmdNav[4]->isEnabled());
    next();
    EXPECT_EQ(optionsPage(), "fraModelEstimation1");
    EXPECT_TRUE(w.chkModelEst[1]->isChecked()) << "Next from identification switches estimation on";
    EXPECT_FALSE(w.fraModelEstimation[2]->isHidden()) << "the tree opens on Multiple Groups/Panels";
    EXPECT_TRUE(w.TreeView5->topLevelItem(0)->font(0).bold());
    // The tree shows one sub-page at a time.
    emit w.TreeView5->itemClicked(w.TreeView5->topLevelItem(2), 0);
    // Choosing a tree entry has to do two things: swap the visible sub-page and move the bold
    // mark, removing it from the entry left behind.
    EXPECT_FALSE(w.fraModelEstimation[4]->isHidden());
    EXPECT_TRUE(w.fraModelEstimation[2]->isHidden());
    EXPECT_TRUE(w.TreeView5->topLevelItem(2)->font(0).bold());
    EXPECT_FALSE(w.TreeView5->topLevelItem(0)->font(0).bold());
    next();
    EXPECT_EQ(optionsPage(), "fraModelForecasting");
    EXPECT_EQ(w.lblStep[4]->text(), "Enter Model Forecasting parameters");
    next();
    EXPECT_EQ(w.currentStep(), 5);
    // Finish and Next swap places on the last step: the one is enabled exactly where the other
    // ends.
    EXPECT_TRUE(w.cmdNav[4]->isEnabled());
    EXPECT_FALSE(w.cmdNav[3]->isEnabled());
    // Back from the last step must return to the last option page, not the first, and then retrace
    // the pages in reverse order.
    back();
    EXPECT_EQ(w.currentStep(), 4);
    EXPECT_EQ(optionsPage(), "fraModelForecasting");
    EXPECT_FALSE(w.cmdNav[4]->isEnabled()) << "Back disables Finish";
    back();
    EXPECT_EQ(optionsPage(), "fraModelEstimation1");
    back();
    EXPECT_EQ(optionsPage(), "fraAutoModelID");
    back();
    EXPECT_EQ(w.currentStep(), 1);
    back();
    EXPECT_EQ(w.currentStep(), 0);
    // The scripted replies record each message shown, so an empty list proves that the whole walk
    // raised no question or warning.
    EXPECT_EQ(replies.shown().size(), 0u);
}

TEST_F(Wizard, SeveralSeriesArrangeTheCausalIdentificationPage) {
    problemSet(3, 12, 144, 12);
    // The hidden flag applies to the first of the two inputs. The lead box appears only in the
    // middle case, which has data type 3 and that input visible; either condition alone is not
    // enough.
    const struct { int dataType; bool hidden; bool lead; } cases[] = {{0, false, false}, {3, false, true}, {3, true, false}};
    for (const auto& c : cases) {
        wbData().iDataTypes(1) = static_cast<int16_t>(c.dataType);
        frmWizard1& w = open({QStringLiteral("Y"), {c.hidden, false}, {}});
        type(0);
        next();
        next();
        EXPECT_EQ(w.windowTitle(), "Model and Rules Wizard - Rule - Causal");
        EXPECT_TRUE(w.chkAutoModelID[1]->isHidden());
        EXPECT_FALSE(w.chkAutoModelID[2]->isHidden());
        EXPECT_EQ(!w.txtAutoModelID1->isHidden(), c.lead) << c.dataType << " hidden " << c.hidden;
        // The check box moves down to make room for the lead box: its top is at 168 with the box
        // and at 120 without it.
        EXPECT_EQ(w.chkAutoModelID[2]->y(), (c.lead ? 2520 : 1800) / 15);
    }
}

TEST_F(Wizard, CannedModelsAreListedForTheProblemSet) {
    // Seasonality 4 still gets the full list of 17, while seasonality 1 loses the five seasonal
    // models and gets 12. With three series the list is down to the two regressions, whatever the
    // seasonality of 12 would allow.
    const struct { int series, seasonality; std::size_t count; const char* first; const char* last; } cases[] = {
        {1, 12, 17, "MEAN", "DAMPING MODEL ARMA(1,0,1) - WITH CONSTANT"},
        {1, 4, 17, "MEAN", "DAMPING MODEL ARMA(1,0,1) - WITH CONSTANT"},
        {1, 1, 12, "MEAN", "DAMPING MODEL ARMA(1,0,1) - WITH CONSTANT"},
        {3, 12, 2, "REGRESSION", "REGRESSION WITH AR(1) CORRECTION"},
    };
    for (const auto& c : cases) {
        problemSet(c.series, c.seasonality, 144, 12);
        frmWizard1& w = open();
        type(3);
        next();
        ASSERT_EQ(static_cast<std::size_t>(w.cboModelsinMemory->count()), c.count) << c.series << "/" << c.seasonality;
        EXPECT_EQ(w.cboModelsinMemory->itemText(0), c.first);
        EXPECT_EQ(w.cboModelsinMemory->itemText(w.cboModelsinMemory->count() - 1), c.last);
        // The prompt is shown as the current text without being an entry of the list, so the first
        // entry is already a model.
        EXPECT_EQ(w.cboModelsinMemory->currentText(), "Select Model");
        EXPECT_EQ(w.optModels[0]->text().endsWith("(Nonseasonal Models)"), c.seasonality < 4);
    }
}

TEST_F(Wizard, NextRefusesAModelChoiceNotMade) {
    forms::ScriptedReplies replies;
    frmWizard1& w = open();
    type(3);
    // The first Next leads to the model step. The second is refused there because the list still
    // shows its prompt, so the step stays at 2 and one message appears.
    next();
    next();
    EXPECT_EQ(w.currentStep(), 2);
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, "You must select a model before continuing.\r\r");
    EXPECT_EQ(replies.shown()[0].title, "For Your Information");
    w.cboModelsinMemory->setCurrentText("AIRLINE");
    next();
    // A canned model goes straight from step 2 to step 5 without an option page, and Back takes
    // the same jump in reverse.
    EXPECT_EQ(w.currentStep(), 5);
    back();
    EXPECT_EQ(w.currentStep(), 2);
}

TEST_F(Wizard, EveryStoredFinalModelOfTheSeriesCanBeChosen) {
    // The names test the filter and the order: another series and a rules archive must stay out,
    // and F100 must follow F99, which sorting by plain text would not do.
    for (const char* name : {"AIRLINE.F01", "AIRLINE.F99", "AIRLINE.F100", "AIRLINE.F909", "OTHER.F02", "AIRLINE.U01"})
        storeModel(QLatin1String(name), QString(QLatin1String(name)).section(QLatin1Char('.'), 0, 0));
    frmWizard1& w = open();
    type(1);
    next();
    QStringList listed;
    for (int i = 0; i < w.cboEditModel->count(); ++i) listed << w.cboEditModel->itemText(i).section('(', 0, 0);
    EXPECT_EQ(listed, QStringList({"New", "AIRLINE.F01", "AIRLINE.F99", "AIRLINE.F100", "AIRLINE.F909"}));
    // The chosen entry names the file up to its "(", trimmed.
    w.cboEditModel->setCurrentIndex(3);
    next();
    // Index 3 is F100 because "New" takes index 0. The pending file is held as a full path,
    // without the bracketed part of the entry.
    EXPECT_EQ(wizardResults().sPendingFile, appPath("AIRLINE.F100"));
    EXPECT_EQ(w.currentStep(), 3);
    EXPECT_TRUE(w.chkModeOptions2->isChecked());
}

TEST_F(Wizard, TheReviewPageAsksForOneOfItsOptions) {
    forms::ScriptedReplies replies;
    storeModel("AIRLINE.F01");
    frmWizard1& w = open();
    type(1);
    next();
    w.cboEditModel->setCurrentIndex(1);
    next();
    // This option is ticked when the page opens, so clearing it leaves nothing to do and Next must
    // stay on step 3. Back makes no such check and still leaves the page.
    w.chkModeOptions2->setChecked(false);
    next();
    EXPECT_EQ(w.currentStep(), 3);
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, " You must select at least one of the options or there will not be anything to be done.\r\r");
    back();
    EXPECT_EQ(w.currentStep(), 2);
}

TEST_F(Wizard, CancelAsksAndNoLeavesEverythingAsItWas) {
    forms::ScriptedReplies replies;
    // The answer must be queued before Cancel is clicked, because the question is asked inside
    // that call.
    replies.message(forms::vbNo);
    frmWizard1& w = open();
    type(0);
    next();
    w.cmdNav_Click(1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.currentStep(), 1);
    // The rules buffer was filled on the way to step 1. Answering No must keep it, since later
    // pages store their options into it.
    EXPECT_FALSE(vxmain().buff_analyze.isEmpty());
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].title, "Cancellation Notice");
    EXPECT_EQ(replies.shown()[0].text, "Are you sure that you want to cancel?  You will lose any changes that you have made.");
    // Esc asks the same question.
    replies.message(forms::vbYes);
    // The key press is sent directly to the window, so the test does not depend on which widget
    // has the focus.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &escape);
    EXPECT_FALSE(w.isVisible());
    // A confirmed cancel hides the window, sets the exit flag and empties the rules buffer, so no
    // rules are left for a run to use.
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_TRUE(vxmain().buff_analyze.isEmpty());
}

// Rules restored from the defaults on loading leave the exit flag set
// through a Finish without a page check: Process/Run starts no run on rules
// the user has not seen.
TEST_F(Wizard, RestoredDefaultRulesStartNoRun) {
    forms::ScriptedReplies replies;
    // The file has to be gone before the wizard opens, since the defaults are restored during
    // loading; the message is therefore expected before any button is used.
    QFile::remove(appPath("ENGINE.USR"));
    open();
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, "No Present Rules file exists. Defaults conditions have been restored.");
    next();
    finish();
    EXPECT_TRUE(vxmain().bExit);
}

TEST_F(Wizard, FinishRefusesModelSavingWithoutAModelToSave) {
    forms::ScriptedReplies replies;
    storeModel("AIRLINE.F01");
    frmWizard1& w = open();
    type(1);
    next();
    w.cboEditModel->setCurrentIndex(1);
    next();
    next();
    next();
    // The limit of eight keeps a page that refuses Next from looping forever; the assertion after
    // the loop then reports the step where it stopped.
    for (int page = 0; page < 8 && w.currentStep() == 4; ++page) next();
    ASSERT_EQ(w.currentStep(), 5);
    w.chkSaveModels->setChecked(true);
    EXPECT_TRUE(w.chkInitialModel->isEnabled()) << "an explicit model may keep its initial model";
    finish();
    // The refused Finish must leave the window open and write nothing: neither the rules of the
    // run nor the starting model may exist afterwards.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(replies.shown().back().text,
              " Since you have enabled the Save Models Option, you must select at least one of the models to be saved.\r\r");
    EXPECT_FALSE(exists("ENGINE.GO"));
    EXPECT_FALSE(exists("STARTMOD.123"));
}

TEST_F(Wizard, ArchivesTakeTheFirstFreeNumberAndAFullSetIsSaid) {
    forms::ScriptedReplies replies;
    // Each call opens a fresh wizard, walks the user rules to the last step and finishes with
    // rules saving on. It returns the last message, which names the archive or says that none was
    // made.
    const auto archiveAtFinish = [&] {
        frmWizard1& w = open({QStringLiteral("Sales"), {}, {}});
        type(0);
        next();
        next();
        for (int page = 0; page < 8 && w.currentStep() == 4; ++page) next();
        w.chkSaveConditions->setChecked(true);
        finish();
        return replies.shown().back().text;
    };
    EXPECT_EQ(archiveAtFinish(), "The changed rules made to ENGINE.USR were saved to Sales.U01 for archival purposes.");
    EXPECT_TRUE(exists("Sales.U01"));
    // With 01 and 03 taken the next archive must fill the gap at 02. The two files differ in the
    // case of their names, so they count as one set only if case is ignored.
    touch("SALES.U03");
    EXPECT_EQ(archiveAtFinish(), "The changed rules made to ENGINE.USR were saved to SALES.U02 for archival purposes.");
    // The number is padded with zeros to two digits, so 4 gives SALES.U04. Together with the three
    // earlier files this takes every number from 1 to 99.
    for (int n = 4; n <= 99; ++n) touch(QStringLiteral("SALES.U%1").arg(n, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(archiveAtFinish(), "All 99 archive names of Sales are taken. The changed rules were not archived.");
    EXPECT_FALSE(exists("SALES.U1010"));
}

}  // namespace

// The batch program's copy of the wizard: what it proposes and locks for
// the run it is shown for, and which of its commits reach the rules file.
#include <QTreeWidget>

#include "tests/wizard/wizard_test.h"
#include "common/foundation/workbench_data.h"

namespace {

using Wizard = vxtest::WizardTest;
using BatchRun = WizardGrid::BatchRun;

WizardGrid batchGrid(BatchRun run, bool notrendAtStart = false) {
    WizardGrid grid{QStringLiteral("PROJECT"), {}, {}};
    grid.batchProgram = true;
    grid.batchRun = run;
    grid.notrendAtStart = notrendAtStart;
    return grid;
}

struct Lock {
    const char* what;
    bool checked, enabled;
};

TEST_F(Wizard, TheBatchProgramLocksWhatItsRunNeeds) {
    problemSet(1, 12, 144, 12, 6);
    struct Case {
        BatchRun run;
        bool savesOpen;  // rules and models can be saved
        bool pooled;
    };
    for (const Case& c : {Case{BatchRun::Project, true, false}, Case{BatchRun::Aggregation, false, false}, Case{BatchRun::Pooling, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.run));
        // A canned model's code in the first file: the batch program still proposes its own rules.
        wbData().iObjectives(1) = 15;
        frmWizard1& w = open(batchGrid(c.run));
        EXPECT_TRUE(w.optModelingType[2]->isChecked());
        EXPECT_EQ(wbData().iObjectives(1), 0);
        EXPECT_TRUE(w.optModelingType[3]->isEnabled()) << "retained values take no type away";
        EXPECT_EQ(w.chkSaveConditions->isEnabled(), c.savesOpen);
        EXPECT_EQ(w.chkSaveModels->isEnabled(), c.savesOpen);
        if (!c.savesOpen)
            for (QCheckBox* box : {w.chkSaveConditions, w.chkSaveModels, w.chkInitialModel, w.chkFinalModel}) {
                EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
                EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
            }
        const bool open = !c.pooled;
        const std::pair<QCheckBox*, Lock> boxes[] = {
            {w.chkAllowModifications, {"Allow Modifications", false, open}},
            {w.chkModelEst[1], {"Enable Model Estimation", c.pooled || w.chkModelEst[1]->isChecked(), open}},
            {w.chkModelEst[2], {"stochastic sufficiency", !c.pooled && w.chkModelEst[2]->isChecked(), open}},
            {w.chkModelEst[3], {"deterministic sufficiency", open, open}},
            {w.chkModelEst[11], {"necessity", !c.pooled && w.chkModelEst[11]->isChecked(), open}},
            {w.chkModelEst[13], {"variance change", !c.pooled && w.chkModelEst[13]->isChecked(), open}},
            {w.chkModelEst[14], {"constancy", !c.pooled && w.chkModelEst[14]->isChecked(), false}},
            {w.chkAutoModelID[2], {"difference factors", !c.pooled && w.chkAutoModelID[2]->isChecked(), open}},
            {w.chkAutoModelID[3], {"constrain", c.pooled || w.chkAutoModelID[3]->isChecked(), open}},
        };
        for (const auto& [box, lock] : boxes) {
            EXPECT_EQ(box->isChecked(), lock.checked) << lock.what;
            EXPECT_EQ(box->isEnabled(), lock.enabled) << lock.what;
        }
        for (int b : {1, 2, 4}) EXPECT_EQ(w.cmdModelEst[static_cast<std::size_t>(b)]->isEnabled(), open) << "cmdModelEst" << b;
        EXPECT_EQ(w.txtAutoModelID1->isEnabled(), open);
        EXPECT_EQ(w.optConditions[6]->isEnabled(), open) << "Restore Default Rules";
        if (c.pooled) {
            EXPECT_EQ(w.txtAutoModelID1->text(), "0");
            EXPECT_EQ(w.sLambdaAnswered, "True") << "the lambda question answered No";
            // The locked estimation choices are in the rules the run writes.
            EXPECT_EQ(vxtest::ruleValue(vxmain().buff_analyze.toStdString(), "MODEL ESTIMATION").back(), '1');
            // On to the tests of the estimation page, as the person sees them.
            forms::ScriptedReplies replies;
            type(0);
            next();
            next();
            next();
            emit w.TreeView5->itemClicked(w.TreeView5->topLevelItem(2), 0);
            vxtest::grab(w, "batch-rules-wizard-pooling-tests");
            for (int b : {2, 3, 11, 13}) {
                EXPECT_FALSE(w.chkModelEst[static_cast<std::size_t>(b)]->isChecked()) << "test " << b << " stays off";
            }
        }
        wizard.reset();
    }
}

// The option pages are stored but written only at Finish, so Cancel leaves
// the rules file as the earlier steps wrote it, and keeps a trend switch
// that was there when the program started.
TEST_F(Wizard, TheBatchProgramWritesItsOptionsAtFinishOnly) {
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        forms::ScriptedReplies replies;
        wizardResults().bWizardCancelled = false;  // as the batch program's run commands leave it
        vxtest::writeFile(run.file("NOTREND.ZMT"), "no trend\r\n");
        // Rules that name a starting model.
        vxtest::writeFile(run.file("ENGINE.USR"),
                          rules("ENGINE.CND") + "INITIAL MODEL FILE NAME                           |STARTMOD.123\r\n");
        frmWizard1& w = open(batchGrid(BatchRun::Project, true));
        type(0);
        next();
        EXPECT_EQ(vxtest::ruleValue(rules(), "INITIAL MODEL"), std::string(12, ' ')) << "user rules name no starting model";
        next();
        ASSERT_EQ(optionsPage(), "fraAutoModelID");
        const std::string before = rules();
        const bool intermittent = w.chkAutoModelID[1]->isChecked();
        w.chkAutoModelID[1]->setChecked(!intermittent);
        next();
        EXPECT_EQ(rules(), before) << "a page commit stores into the buffer alone";
        EXPECT_EQ(vxtest::ruleValue(vxmain().buff_analyze.toStdString(), "INTERMITTENT").back(), intermittent ? '0' : '1');
        if (cancel) {
            replies.message(forms::vbYes);
            w.cmdNav_Click(1);
            EXPECT_EQ(rules(), before);
            EXPECT_TRUE(wizardResults().bWizardCancelled);
            EXPECT_TRUE(QFile::exists(QString::fromStdString(run.file("NOTREND.ZMT"))));
        } else {
            for (int page = 0; page < 8 && w.currentStep() == 4; ++page) next();
            ASSERT_EQ(w.currentStep(), 5);
            finish();
            EXPECT_EQ(vxtest::ruleValue(rules(), "INTERMITTENT").back(), intermittent ? '0' : '1');
            EXPECT_FALSE(wizardResults().bWizardCancelled);
        }
        wizard.reset();
    }
}

// Finish with the canned-model choice selected hides the window: it keeps
// its state; with a stored model chosen the window is unloaded.
TEST_F(Wizard, ACannedModelsFinishKeepsTheBatchWindow) {
    for (const bool canned : {true, false}) {
        SCOPED_TRACE(canned);
        forms::ScriptedReplies replies;
        frmWizard1& w = open(batchGrid(BatchRun::Project));
        if (!canned) w.optModels[1]->setChecked(true);
        next();
        ASSERT_EQ(w.currentStep(), 5);
        finish();
        EXPECT_EQ(w.keptAtFinish(), canned);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.currentStep(), 5);
        wizard.reset();
    }
}

}  // namespace

// The dialogs of a run from an existing model: picking the stored model
// file, and the preset control files with the saving of the new model.
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include "common/foundation/clSeriesProperties.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/model_choice/frmDefaults.h"
#include "workbench/model_choice/frmSelectModel.h"

namespace {

using vxtest::WorkbenchTest;

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same
// here. Where the difference matters, the tests ask exists() as well.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so a shorter text leaves no tail of the old one, and the file is closed
// when it goes out of scope. A failed ASSERT_TRUE ends this helper alone: the calling test is
// marked as failed but runs on.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class SelectModel : public WorkbenchTest {};

TEST_F(SelectModel, OkNeedsAChoiceByExactTextAndLeavesThePathOfTheChosenFile) {
    // The result lives outside the dialog, so it is emptied first. A path found at the end can
    // then come only from this run.
    wizardResults().sPendingFile.clear();
    forms::ScriptedReplies replies;
    frmSelectModel dialog;
    EXPECT_EQ(dialog.windowTitle(), "Select Existing Model");
    // Added out of order on purpose: sorted, ADVERT, PRICE and SALES take places 0, 1 and 2, so
    // checking both ends shows the sorting.
    dialog.Combo1->addItems({"SALES.MOD", "ADVERT.MOD", "PRICE.MOD"});
    EXPECT_EQ(dialog.Combo1->itemText(0), "ADVERT.MOD") << "the list is sorted";
    EXPECT_EQ(dialog.Combo1->itemText(2), "SALES.MOD");
    EXPECT_EQ(dialog.Combo1->currentText(), "Select Model");

    // showModal returns only after the dialog has closed, so the answer and the clicks are queued
    // beforehand. The vbOK answers the message of the first click, made with the prompt still in
    // the box.
    replies.message(forms::vbOK);
    replies.modal([](QDialog& window) {
        auto& select = dynamic_cast<frmSelectModel&>(window);
        vxtest::grab(select, "select-existing-model");
        select.Command1->click();  // nothing chosen: the dialog stays
        EXPECT_TRUE(select.isVisible());
        // The small "m" makes this differ from "Select Model", so it passes as a choice although
        // no such item is in the list. The dialog compares with the prompt alone, and the typed
        // text ends up in the path checked below.
        select.Combo1->setEditText("Select model");  // not the prompt's exact text
        select.Command1->click();
    });
    EXPECT_EQ(forms::showModal(dialog), QDialog::Accepted);
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "You must select a model before continuing.\r\r");
    EXPECT_EQ(shown[0].title, "For Your Information");
    EXPECT_EQ(shown[0].buttons, forms::vbOKOnly);
    EXPECT_EQ(wizardResults().sPendingFile, appPath("Select model"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(vxmain().bExit);
}

// A model is picked before Command2 is clicked, so the empty path shows that a choice already made
// is dropped, not merely that none was there. bExit is what tells the two ways out apart: it stays
// false after OK.
TEST_F(SelectModel, CancelSetsTheExitFlagAndChoosesNothing) {
    wizardResults().sPendingFile.clear();
    forms::ScriptedReplies replies;
    frmSelectModel dialog;
    dialog.Combo1->addItem("SALES.MOD");
    replies.modal([](QDialog& window) {
        auto& select = dynamic_cast<frmSelectModel&>(window);
        select.Combo1->setCurrentIndex(0);
        select.Command2->click();
    });
    EXPECT_EQ(forms::showModal(dialog), QDialog::Rejected);
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_TRUE(wizardResults().sPendingFile.isEmpty());
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message).empty());
}

class Defaults : public WorkbenchTest {
protected:
    // The base set-up must come first: ENGINE.USR is not written here, yet it has to be in place
    // when its contents are read below.
    void SetUp() override {
        WorkbenchTest::SetUp();
        // The presets lie in the working folder, which is the application folder here.
        for (const char* preset : {"PREDICT.ZMT", "TUNE.ZMT", "REMODEL.ZMT"})
            write(QFileInfo(QLatin1String(preset)).absoluteFilePath(), QByteArray(preset) + " control\r\n");
        // Read before any dialog runs, as the yardstick for "written back unchanged". An empty
        // result would make that comparison worthless, hence the assertion.
        rules = contents(appPath("ENGINE.USR"));
        ASSERT_FALSE(rules.isEmpty());
        ageRules();
    }
    // An old time stamp shows whether the rules file was written again.
    void ageRules() const {
        // The file must be open for its time to be set. ReadWrite keeps the contents, where
        // WriteOnly alone would empty the rules.
        QFile usr(appPath("ENGINE.USR"));
        ASSERT_TRUE(usr.open(QIODevice::ReadWrite));
        usr.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    }
    // The limit of one day lies between the two states: an aged file is two days old and gives
    // false, one just written gives true. The wide gap keeps coarse file times from mattering.
    bool rulesRewritten() const {
        return QFileInfo(appPath("ENGINE.USR")).lastModified() > QDateTime::currentDateTime().addDays(-1);
    }
    QByteArray rules;
};

TEST_F(Defaults, PredictNeedsForecastsAndTheOwnFileIsChosenAtFirst) {
    for (int forecasts : {0, 6}) {
        SCOPED_TRACE(forecasts);
        // Set before the dialog is built, because the state of the options is checked straight
        // after construction. With 0 forecasts option 1 is disabled, with 6 it is enabled; options
        // 2 and 3 do not depend on the number.
        vxmain().objSeriesProperties().NumberOfForecasts = static_cast<int16_t>(forecasts);
        frmDefaults dialog;
        EXPECT_EQ(dialog.windowTitle(), "For your information");
        EXPECT_TRUE(dialog.Option1[0]->isChecked());
        EXPECT_EQ(dialog.Option1[1]->isEnabled(), forecasts > 0);
        EXPECT_TRUE(dialog.Option1[2]->isEnabled());
        EXPECT_TRUE(dialog.Option1[3]->isEnabled());
    }
}

// Option 0 is left checked, as the dialog opens. Accepting it must create neither control file,
// ask nothing and leave the old time stamp on the rules.
TEST_F(Defaults, ThePersonsOwnFileChangesNothing) {
    forms::ScriptedReplies replies;
    frmDefaults dialog;
    replies.modal([](QDialog& window) {
        vxtest::grab(window, "model-defaults");
        dynamic_cast<frmDefaults&>(window).Command1->click();
    });
    EXPECT_EQ(forms::showModal(dialog), QDialog::Accepted);
    EXPECT_FALSE(exists("ENGINE.ZMT"));
    EXPECT_FALSE(exists("SAVEMOD.ZMT"));
    EXPECT_FALSE(rulesRewritten());
    EXPECT_TRUE(replies.shown(forms::DialogKind::Message).empty());
}

TEST_F(Defaults, APresetReplacesTheControlFileAndTuningAsksAboutSavingTheModel) {
    // Each row is an option, the preset it copies, the answer to the question about saving, and
    // whether the model is then to be saved. Option 1 asks nothing; options 2 and 3 are run with
    // both answers.
    struct Case {
        int option;
        const char* preset;
        int answer;  // 0: no question expected
        bool saved;
    } cases[] = {
        {1, "PREDICT.ZMT", 0, false},
        {2, "TUNE.ZMT", forms::vbNo, false},
        {2, "TUNE.ZMT", forms::vbYes, true},
        {3, "REMODEL.ZMT", forms::vbYes, true},
        {3, "REMODEL.ZMT", forms::vbNo, false},
    };
    vxmain().objSeriesProperties().NumberOfForecasts = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset + std::string(" answer ") + std::to_string(c.answer));
        // The rows share one folder and one wbData(), so each starts afresh. Otherwise the
        // SAVEMOD.ZMT written by the fourth row (Yes) would still be there when the fifth (No)
        // expects none.
        QFile::remove(appPath("SAVEMOD.ZMT"));
        // Bytes unlike any preset, so that the comparison below proves a replacement and not a
        // file left alone.
        write(appPath("ENGINE.ZMT"), "the run's own control file\r\n");
        ageRules();
        wbData().bSaveModel = false;
        forms::ScriptedReplies replies;
        if (c.answer) replies.message(c.answer);
        frmDefaults dialog;
        dialog.Option1[static_cast<std::size_t>(c.option)]->setChecked(true);
        // The handler is called directly, without showing the dialog, so the question about saving
        // is the one box that may appear.
        dialog.Command1_Click();

        EXPECT_EQ(contents(appPath("ENGINE.ZMT")), QByteArray(c.preset) + " control\r\n");
        const auto shown = replies.shown(forms::DialogKind::Message);
        ASSERT_EQ(shown.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(shown[0].text, "Do you wish to save the new model?");
            EXPECT_EQ(shown[0].title, "Model Option");
            EXPECT_EQ(shown[0].buttons, forms::vbYesNo);
        }
        EXPECT_EQ(wbData().bSaveModel, c.saved);
        EXPECT_EQ(exists("SAVEMOD.ZMT"), c.saved);
        if (c.saved) { EXPECT_EQ(contents(appPath("SAVEMOD.ZMT")), " Save Model\r\n"); }
        // Time stamp and contents are checked together: the stamp shows that the file was written,
        // the bytes that the writing changed nothing.
        EXPECT_TRUE(rulesRewritten());
        EXPECT_EQ(contents(appPath("ENGINE.USR")), rules) << "the rules are written back unchanged";
        EXPECT_FALSE(vxmain().bExit);
    }
}

TEST_F(Defaults, AMissingPresetIsReportedAndStopsTheCaller) {
    // Takes away the preset that SetUp wrote, so that choosing option 2 finds no file to copy.
    QFile::remove(QFileInfo(QStringLiteral("TUNE.ZMT")).absoluteFilePath());
    write(appPath("ENGINE.ZMT"), "the person's own\r\n");
    forms::ScriptedReplies replies;
    frmDefaults dialog;
    dialog.Option1[2]->setChecked(true);
    dialog.Command1_Click();
    const auto shown = replies.shown(forms::DialogKind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith("Error 75")) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].title, "frmDefaults-Command1_Click");
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_FALSE(exists("SAVEMOD.ZMT"));
    // The failure must come before the old control file is touched, and before SAVEMOD.ZMT is
    // written.
    EXPECT_EQ(contents(appPath("ENGINE.ZMT")), "the person's own\r\n") << "the control file is kept";
}

}  // namespace

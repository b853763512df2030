// Every road through the wizard, driven through its buttons: the files it
// leaves in the application folder and the flags the run reads, compared
// with golden files (VX_WRITE_GOLDEN=1 rewrites them after a reviewed change).
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <functional>

#include "tests/wizard/wizard_test.h"

namespace {

using vxtest::WizardTest;

// The files a finished wizard leaves, with their contents, and the flags.
std::string leftBehind(const WizardTest& t) {
    const WorkbenchData& d = wbData();
    const WizardResults& r = wizardResults();
    std::string out = "objective " + std::to_string(d.iObjectives(1)) + "\n";
    out += "exit " + std::to_string(vxmain().bExit) + ", model with rules " + std::to_string(r.bModelWithRules) +
           ", pending " + QFileInfo(r.sPendingFile).fileName().toStdString() + ", no forecasting " + std::to_string(d.bNoForecasting) +
           ", identification only " + std::to_string(d.bIdentifyOnly) + ", save model " + std::to_string(d.bSaveModel) + "\n";
    out += "batch objective: canned " + std::to_string(r.iCannedModelType) + ", identification only " +
           std::to_string(r.iIdentifyOnlyObjective) + "\n";
    const QStringList names = QDir(t.appFolder()).entryList(
        {"ENGINE.USR", "ENGINE.GO", "STARTMOD.123", "ALLOWMOD.ZMT", "NOTREND.ZMT", "SAVEMOD.ZMT", "GROUPLST.ZMT", "TREND.ZMT", "*.U??"},
        QDir::Files, QDir::Name);
    for (const QString& name : names) {
        out += "== " + name.toStdString() + "\n" + vxtest::readFile(t.run.file(name.toStdString()));
        if (out.back() != '\n') out += "\n";
    }
    return out;
}

struct Road {
    const char* name;
    std::function<void(WizardTest&)> drive;
};

void PrintTo(const Road& r, std::ostream* os) { *os << r.name; }

// Next through the options pages of user rules to the Finish page.
void throughOptions(WizardTest& t) {
    for (int page = 0; page < 8 && t.wizard->currentStep() == 4; ++page) t.next();
}

const Road kRoads[] = {
    {"zmt-rules", [](WizardTest& t) {
         t.next();
         t.finish();
     }},
    {"zmt-rules-without-local-trends", [](WizardTest& t) {
         t.wizard->cboLocalTimeTrend->setChecked(false);
         t.next();
         t.finish();
     }},
    {"user-rules", [](WizardTest& t) {
         t.type(0);
         t.next();
         t.next();
         throughOptions(t);
         t.finish();
     }},
    {"user-rules-archived-and-model-saved", [](WizardTest& t) {
         t.type(0);
         t.next();
         t.next();
         throughOptions(t);
         t.wizard->chkSaveConditions->setChecked(true);
         t.wizard->chkSaveModels->setChecked(true);
         t.finish();
     }},
    {"restored-default-rules", [](WizardTest& t) {
         vxtest::writeFile(t.run.file("ENGINE.USR"), "changed rules\r\n");
         t.type(0);
         t.next();
         t.wizard->optConditions[6]->setChecked(true);
         t.next();
         throughOptions(t);
         t.finish();
     }},
    {"pooled-groups", [](WizardTest& t) {
         t.type(0);
         t.next();
         t.next();
         t.next();  // to the tree, on the groups question
         t.wizard->cmdModelEst[1]->click();
         throughOptions(t);
         t.finish();
     }},
    {"canned-model", [](WizardTest& t) {
         t.touch("ENGINE.GO");  // left by an earlier run under user rules
         t.touch("STARTMOD.123");
         t.type(3);
         t.next();
         t.wizard->cboModelsinMemory->setCurrentText("AIRLINE");
         t.wizard->chkAllowModifications->setChecked(true);
         t.next();
         t.finish();
     }},
    {"stored-model-under-user-rules", [](WizardTest& t) {
         t.type(1);
         t.next();
         t.wizard->cboEditModel->setCurrentIndex(1);
         t.next();  // the review page, the model to be used ticked
         t.next();  // the rules
         t.next();  // the options, from the estimation root page
         throughOptions(t);
         t.finish();
     }},
    {"identification-only", [](WizardTest& t) {
         t.touch("ENGINE.GO");
         t.type(4);
         t.next();
         t.finish();
     }},
    {"back-and-forth", [](WizardTest& t) {
         t.type(0);
         t.next();
         t.back();
         t.type(4);
         t.next();
         t.back();
         t.type(2);
         t.next();
         t.finish();
     }},
    {"cancelled", [](WizardTest& t) {
         t.touch("STARTMOD.123");
         t.type(0);
         t.next();
         t.next();
         t.next();  // the identification page is committed
         t.wizard->cmdNav_Click(1);
     }},
};

class Roads : public WizardTest, public ::testing::WithParamInterface<Road> {};

TEST_P(Roads, LeaveTheFilesAndFlagsTheRunUses) {
    forms::ScriptedReplies replies;
    replies.modal([](QDialog& dialog) {  // the groups dialog: four groups of 36
        auto* groups = dialog.findChild<QLineEdit*>("txtGroupData");
        groups->setText("4");
        dialog.findChild<QPushButton*>("cmdYes")->click();
    });
    replies.message(forms::vbYes);  // the cancel question
    storeModel("AIRLINE.F01");
    open();
    GetParam().drive(*this);
    const std::string got = leftBehind(*this);
    const std::string golden = vxtest::fixture(std::string("wizard/") + GetParam().name + ".txt");
    if (!qgetenv("VX_WRITE_GOLDEN").isEmpty()) vxtest::writeFile(golden, got);
    EXPECT_EQ(got, vxtest::readFile(golden)) << GetParam().name;
    EXPECT_FALSE(wizard->isVisible()) << "the wizard closed";
}

INSTANTIATE_TEST_SUITE_P(Wizard, Roads, ::testing::ValuesIn(kRoads),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace

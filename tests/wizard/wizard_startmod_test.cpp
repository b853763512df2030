// The starting-model pages of step 3 driven as a person does: a model typed
// on the pages is written to STARTMOD.123, the engine runs it as the
// starting model, and the pages read the file back; refused entries change
// no file; stored initial and final models are listed, chosen and kept.
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <map>
#include <random>
#include <sys/wait.h>

#include "common/controls/UpDown.h"
#include "common/problemset/asc_writer.h"
#include "tests/wizard/startmod_models.h"

namespace {

using namespace startmodtest;

TEST_F(Wizard, ANewModelFirstShowsTheDefaults) {
    frmWizard1& w = open();
    type(1);
    next();
    ASSERT_EQ(w.cboEditModel->currentText(), "New");
    next();
    ASSERT_EQ(w.currentStep(), 3);
    EXPECT_FALSE(w.fraStartmod->isHidden());
    EXPECT_EQ(w.lblStep[3]->text(), "Enter/Edit Noncausal Model for series AIRLINE");
    // The counts in boxes 3, 5 and 6 start at 0, which is why the boxes that depend on them,
    // checked further down, are empty and disabled.
    const Boxes defaults = {{1, "10.0"}, {2, "1.00"}, {3, "0"}, {5, "0"}, {6, "0"}, {13, "1"}};
    for (const auto& [box, text] : defaults) EXPECT_EQ(w.txtStartmod[static_cast<std::size_t>(box)]->text(), text) << box;
    for (int box : {4, 7, 8, 9, 10, 11, 12}) {
        EXPECT_FALSE(w.txtStartmod[static_cast<std::size_t>(box)]->isEnabled()) << box;
        EXPECT_TRUE(w.txtStartmod[static_cast<std::size_t>(box)]->text().isEmpty()) << box;
    }
    EXPECT_TRUE(wizardResults().sPendingFile.isEmpty()) << "a new model is written to STARTMOD.123";
    // Typing a count enables its boxes; the up-down writes its own value.
    w.txtStartmod[5]->setText("1");
    EXPECT_TRUE(w.txtStartmod[7]->isEnabled());
    w.txtStartmod[5]->setText("3");
    // The click gives 1, where counting on from the typed 3 would give 4 or 2.
    w.udStartAR->findChildren<QToolButton*>().first()->click();
    EXPECT_EQ(w.txtStartmod[5]->text(), "1");
}

// A click in a box of the noise-model page selects its whole entry, so
// that a count typed after the click replaces the 0 instead of joining it.
TEST_F(Wizard, AClickInABoxSelectsItsWholeEntry) {
    frmWizard1& w = open();
    type(1);
    next();
    next();
    ASSERT_EQ(w.currentStep(), 3);
    w.activateWindow();
    // Boxes 4 and 7 to 12 are left out because a new model has them disabled, and a disabled
    // widget ignores both the mouse and the keys.
    for (int n : {1, 2, 3, 5, 6}) {
        QLineEdit* box = w.txtStartmod[static_cast<std::size_t>(n)];
        const QPoint at = box->rect().center();
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The buttons argument is the state after the event: the left button is down after the
            // press, and no button is down after the release.
            QMouseEvent click(t, at, box->mapToGlobal(at), Qt::LeftButton,
                              t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &click);
        }
        // Anything the click has queued, such as a delayed selection, must run before the key
        // arrives.
        QCoreApplication::processEvents();
        // The key replaces the text only if all of it is selected. Otherwise the 2 would join the
        // default, and a box holding 0 would end as 02 or 20.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
        QCoreApplication::sendEvent(box, &key);
        EXPECT_EQ(box->text().toStdString(), "2") << "box " << n;
    }
}

// A box losing the focus, as when the person moves on.
void leave(QLineEdit* box) {
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box, &out);
}

TEST_F(Wizard, BoxesAreRewrittenWhenTheyLoseTheFocus) {
    forms::ScriptedReplies replies;
    problemSet(2, 12, 120, 12);
    frmWizard1& w = open({QStringLiteral("SALES"), {false}, {QStringLiteral("X")}});
    type(1);
    next();
    next();
    // Box 2 of this page drops the zero before the point but fills up to two decimals where there
    // is room, and leaves text that is no number alone. Counts are rounded, not cut, so 2.7
    // becomes 3.
    const struct { int box; const char* typed, *shown; } noise[] = {
        {2, "0.5", ".50"}, {2, "-0.5", "-.5"}, {2, "1", "1.00"}, {2, "abc", "abc"}, {5, "2.7", "3"}, {6, "00", "0"}};
    for (const auto& c : noise) {
        w.txtStartmod[static_cast<std::size_t>(c.box)]->setText(QLatin1String(c.typed));
        leave(w.txtStartmod[static_cast<std::size_t>(c.box)]);
        EXPECT_EQ(w.txtStartmod[static_cast<std::size_t>(c.box)]->text(), c.shown) << c.typed;
    }
    EXPECT_FALSE(w.txtStartmod[10]->isEnabled()) << "a count formatted to 0 empties and disables its boxes";

    // A constant of 0 without differencing is questioned; No leaves it unchecked for length.
    w.txtStartmod[3]->setText("0");
    // Box 3 already holds 0 here, so a constant of 0 meets both conditions of the question when
    // box 1 is left.
    w.txtStartmod[1]->setText("0");
    // The answer has to be queued first, because the question is asked and answered inside
    // leave().
    replies.message(forms::vbNo);
    leave(w.txtStartmod[1]);
    EXPECT_EQ(replies.shown().back().text.left(44), " ZMT does not recommend models without an in");
    EXPECT_EQ(replies.shown().back().buttons, forms::vbYesNo);
    const std::size_t asked = replies.shown().size();
    // The limit of 12 counts a point and one decimal even when they are not typed. Ten digits need
    // 10 + 2 = 12 and pass, eleven need 13 and are refused. With the point typed, the text's own
    // length counts: 12 passes and 13 does not.
    const struct { const char* constant; bool refused; } lengths[] = {
        {"1234567890", false}, {"12345678901", true}, {"123456789.01", false}, {"1234567890.12", true}};
    for (const auto& c : lengths) {
        // The flag is shared by the whole application and stays true after a refusal, so it is
        // cleared before each entry to show the result of that entry alone.
        vxmain().bExit = false;
        w.txtStartmod[1]->setText(QLatin1String(c.constant));
        leave(w.txtStartmod[1]);
        EXPECT_EQ(vxmain().bExit, c.refused) << c.constant;
    }
    // Two of the four lengths are refused, and each refusal adds one message. The accepted ones
    // add none, so the question about the constant is not asked again.
    ASSERT_EQ(replies.shown().size(), asked + 2);
    EXPECT_EQ(replies.shown().back().text, "The Constant cannot exceed a length of 12 including at least one decimal place\r");

    // The input-series page comes up only after the noise model has been accepted, so the page is
    // filled with a valid one first.
    fill(w.txtStartmod, kSalesNoise);
    next();
    w.txtInputmod[2]->setText("-.5");
    // Box 2 of the input-series page puts the zero before the point, while box 2 of the
    // noise-model page takes it away.
    leave(w.txtInputmod[2]);
    EXPECT_EQ(w.txtInputmod[2]->text(), "-0.5");
    w.txtInputmod[5]->setText("1");
    w.txtInputmod[7]->setText("1");
    // 0.2 rounds to 0, and a count of 0 empties the boxes that depend on it, so the power typed in
    // box 7 is lost.
    w.txtInputmod[5]->setText("0.2");
    leave(w.txtInputmod[5]);
    EXPECT_EQ(w.txtInputmod[5]->text(), "0");
    EXPECT_TRUE(w.txtInputmod[7]->text().isEmpty());
}

TEST_F(Wizard, TheAirlineModelGoesToTheEngineAndComesBack) {
    forms::ScriptedReplies replies;
    const std::string asc = vxtest::fixture("../../examples/AIRLINE.ASC");
    frmWizard1& w = open();
    type(1);
    next();
    next();
    fill(w.txtStartmod, kAirline);
    next();
    finishWithFixedForm(*this, true);
    EXPECT_EQ(rules("STARTMOD.123"), kAirlineFile);
    EXPECT_EQ(rules("AIRLINE.I01"), kAirlineFile) << "kept as the first initial model";
    ASSERT_FALSE(replies.shown().empty());
    EXPECT_EQ(replies.shown().back().text, "The initial model was saved to " + appPath("AIRLINE.I01") + ".");

    // The engine runs the model written from the page as it runs the same
    // model written by hand.
    const std::string go = rules("ENGINE.GO");
    // The two runs use different paths in the run folder, so neither can pick up the output of the
    // other.
    const std::string fromPage = engineEquation(asc, run.file("page"), rules("STARTMOD.123"), go);
    const std::string byHand = engineEquation(asc, run.file("hand"), kAirlineFile, go);
    EXPECT_EQ(fromPage, byHand);
    // Two equal equations could still both be empty or both lack a factor. These searches make
    // sure that the differencing of orders 1 and 12 and the moving-average factor of order 12
    // reached the engine.
    EXPECT_NE(fromPage.find("[(1-B**1)][(1-B**12)]Y(T) ="), std::string::npos) << fromPage;
    EXPECT_NE(fromPage.find("B** 12)] [A(T)]"), std::string::npos) << "the two moving-average factors" << fromPage;

    // The stored model is listed, chosen and read back into the same fields.
    QFile::remove(appPath("STARTMOD.123"));
    // open() replaces the window held by the fixture and destroys the old one, so w must not be
    // used from here on.
    frmWizard1& again = open();
    type(1);
    next();
    ASSERT_GE(again.cboEditModel->count(), 2);
    // Only the start is compared, because more text follows the bracket in the list entry.
    EXPECT_TRUE(again.cboEditModel->itemText(1).startsWith("AIRLINE.I01("));
    again.cboEditModel->setCurrentIndex(1);
    next();
    // Ticking this box makes the next step open the chosen model in the pages for editing.
    again.chkModelOptions1->setChecked(true);
    next();
    ASSERT_FALSE(again.fraStartmod->isHidden());
    // A list read from the file has a blank after each value, so the powers 1 and 12 show as "1 12
    // ". Boxes 7 to 9 are not checked, as the count in box 5 is 0.
    const Boxes shown = {{1, "0"}, {2, "1.00"}, {3, "2"}, {4, "1 12 "}, {5, "0"}, {6, "2"}, {10, "1 1 "}, {11, "1 12 "}, {12, "0.4 0.6 "}};
    for (const auto& [box, text] : shown) EXPECT_EQ(again.txtStartmod[static_cast<std::size_t>(box)]->text(), text) << box;
    EXPECT_EQ(again.lblStep[3]->text(), "Enter/Edit Noncausal Model for series AIRLINE");
}

TEST_F(Wizard, ATransferFunctionGoesToTheEngineAndComesBack) {
    forms::ScriptedReplies replies;
    problemSet(2, 12, 120, 12);
    const std::string asc = laggedInputSet(*this);
    frmWizard1& w = open({QStringLiteral("SALES"), {false}, {QStringLiteral("X")}});
    type(1);
    next();
    next();
    EXPECT_EQ(w.lblStep[3]->text(), "Enter/Edit Noise Model for series SALES");
    fill(w.txtStartmod, kSalesNoise);
    next();
    ASSERT_FALSE(w.fraInputmod->isHidden());
    EXPECT_EQ(w.lblStep[3]->text(), "Enter/Edit Model for Input Series X");
    // An input series starts with one numerator polynomial of one parameter, at power 0 with
    // coefficient 1.0, and no denominator, so boxes 7 to 9 are left out of the list.
    const Boxes defaults = {{2, "1.0"}, {3, "0"}, {5, "0"}, {6, "1"}, {10, "1"}, {11, "0"}, {12, "1.0"}, {13, "X"}};
    for (const auto& [box, text] : defaults) EXPECT_EQ(w.txtInputmod[static_cast<std::size_t>(box)]->text(), text) << box;
    EXPECT_FALSE(w.Treeview4->isEnabled()) << "no other input to copy to";
    fill(w.txtInputmod, kTransfer);
    next();
    finishWithFixedForm(*this, false);
    EXPECT_EQ(rules("STARTMOD.123"), kTransferFile);

    // The text is read once and passed to both runs, so that only the origin of the model differs
    // between them.
    const std::string go = rules("ENGINE.GO");
    const std::string fromPage = engineEquation(asc, run.file("page"), rules("STARTMOD.123"), go);
    EXPECT_EQ(fromPage, engineEquation(asc, run.file("hand"), kTransferFile, go));
    EXPECT_NE(fromPage.find("B** 2"), std::string::npos) << fromPage;
    EXPECT_NE(fromPage.find("B** 3"), std::string::npos) << "the delay and the second numerator term" << fromPage;

    // Back on the pages, the stored model fills the same fields.
    vxtest::writeFile(run.file("SALES.I01"), rules("STARTMOD.123"));
    frmWizard1& again = open({QStringLiteral("SALES"), {false}, {QStringLiteral("X")}});
    type(1);
    next();
    again.cboEditModel->setCurrentIndex(1);
    next();
    again.chkModelOptions1->setChecked(true);
    next();
    EXPECT_EQ(again.txtStartmod[1]->text(), "10");
    next();
    // Box 2 shows 1.00 as the file has it, not the 1.0 of the default page. The single values in
    // boxes 7 to 10 carry the trailing blank too, because they are read as lists.
    const Boxes shown = {{2, "1.00"}, {3, "0"}, {5, "1"}, {6, "1"}, {7, "1 "}, {8, "1 "}, {9, "0.5 "}, {10, "2 "}, {11, "2 3 "}, {12, "2 -1 "}, {13, "X"}};
    for (const auto& [box, text] : shown) EXPECT_EQ(again.txtInputmod[static_cast<std::size_t>(box)]->text(), text) << box;
}

// One entry that the pages must refuse. The boxes are filled in over the values the page already
// shows, so a row names just those that matter for its rule.
struct BadEntry {
    const char* name;
    // True for the input-series page, false for the noise-model page; the two number their boxes
    // alike, but with different rules.
    bool inputPage;
    Boxes boxes;
    // Given without the two carriage returns that end the message on screen; the test adds them.
    const char* message;
    // The box whose whole text must be selected after the refusal.
    int field;
};

// GoogleTest finds this function through the type's namespace and prints the name in a failure.
// Without it the bytes of the struct would be printed.
void PrintTo(const BadEntry& b, std::ostream* os) { *os << b.name; }

// The remaining boxes of a row hold what is needed to reach its rule. For the missing MA power,
// box 10 asks for 2 parameters and box 12 has 2 coefficients, but box 11 has one power, so box 11
// is the field at fault.
const BadEntry kBadEntries[] = {
    {"AR count out of range", false, {{5, "5"}}, "The range for AR Polynomials in a model is 0 to 4.\r\rMoreover, the maximum number of polynomials (AR + MA) in a model is 4.", 5},
    {"a missing MA power", false, {{6, "1"}, {10, "2"}, {11, "1"}, {12, "0.3 0.2"}}, "Since you have indicated there is a total of 2 Parameter(s) for all MA Polynomial(s), you must enter a like number of Back Order Powers.", 11},
    {"a non-numeric coefficient", false, {{6, "1"}, {10, "2"}, {11, "1 12"}, {12, "0.3 ."}}, "You have entered a decimal (.) without a coefficient number.", 12},
    {"a non-invertible MA(1)", false, {{6, "1"}, {10, "1"}, {11, "1"}, {12, "4"}}, "When there is only one (1) parameter in the polynomial, the range for the MA coefficent is -3 to +3.", 12},
    {"numerator count out of range", true, {{6, "4"}}, "The range for Numerator Polynomials in a model is 1 to 3.", 6},
    {"a missing numerator power", true, {{10, "2"}, {12, "1 2"}}, "Since you have indicated there is a total of 2 Parameter(s) for all Numerator Polynomial(s), you must enter a like number of Back Order Powers.", 11},
    {"an explosive denominator", true, {{5, "1"}, {7, "1"}, {8, "1"}, {9, "1.2"}}, "When there is only one (1) parameter in the polynomial, the range for the Denominator coefficent is -1 to +1.", 9},
    {"a non-numeric numerator coefficient", true, {{12, "1-2"}}, "All coefficients must be numbers with their decimal point within the first 8 characters.", 12},
};

// The wizard fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class RefusedEntry : public Wizard, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(RefusedEntry, ShowsItsMessageAndChangesNoFile) {
    const BadEntry& b = GetParam();
    forms::ScriptedReplies replies;
    problemSet(2, 12, 120, 12);
    frmWizard1& w = open({QStringLiteral("SALES"), {false}, {QStringLiteral("X")}});
    type(1);
    next();
    next();
    if (b.inputPage) {
        // The input-series page lies behind the noise-model page, which must be valid to be left.
        fill(w.txtStartmod, kSalesNoise);
        next();
        ASSERT_FALSE(w.fraInputmod->isHidden());
    }
    const auto& boxes = b.inputPage ? w.txtInputmod : w.txtStartmod;
    fill(boxes, b.boxes);
    // The state is taken after the boxes are filled and just before next(), so a difference later
    // can come only from the refused step.
    const auto before = folderState(*this);
    // This has to be a copy. A reference would follow the shared results and the comparison at the
    // end would always hold.
    const startmodel::ModelLines lines = wizardResults().vModelLines;
    const std::size_t shown = replies.shown().size();
    next();
    // Exactly one message: the check stops at the first rule broken.
    ASSERT_EQ(replies.shown().size(), shown + 1);
    EXPECT_EQ(replies.shown().back().text.toStdString(), std::string(b.message) + "\r\r");
    EXPECT_EQ(w.currentStep(), 3);
    EXPECT_FALSE((b.inputPage ? w.fraInputmod : w.fraStartmod)->isHidden()) << "the page stays";
    // The whole entry is selected, so the person can type the correction straight over it.
    EXPECT_EQ(boxes[static_cast<std::size_t>(b.field)]->selectedText(), boxes[static_cast<std::size_t>(b.field)]->text());
    EXPECT_TRUE(vxmain().bExit);
    EXPECT_EQ(folderState(*this), before);
    EXPECT_EQ(wizardResults().vModelLines.fileLines(2), lines.fileLines(2)) << "no model line changed";
}

INSTANTIATE_TEST_SUITE_P(Wizard, RefusedEntry, ::testing::ValuesIn(kBadEntries), [](const auto& info) {
    std::string n = info.param.name;
    // Test names may hold only letters, digits and underscores, so "a non-invertible MA(1)"
    // becomes "a_non_invertible_MA_1_". Two names that differ only in other characters would
    // collide.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST_F(Wizard, ABlockIsCopiedToTheCheckedSeries) {
    forms::ScriptedReplies replies;
    // Four series: the output and three inputs.
    problemSet(4, 12, 120, 12);
    frmWizard1& w = open({QStringLiteral("SALES"), {false, false, false}, {"X1", "X2", "X3"}});
    type(1);
    next();
    next();
    fill(w.txtStartmod, kSalesNoise);
    next();
    ASSERT_EQ(w.txtInputmod[13]->text(), "X1");
    QTreeWidgetItem* root = w.Treeview4->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Copy Parameters To:  ");
    // The series on show is left out of its own copy tree, so X2 is child 0 and X3 is child 1.
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "X2");
    fill(w.txtInputmod, kTransfer);
    // Ticking the root opens the tree but does not choose the series below it: X2 stays unticked
    // and keeps its own block.
    root->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(root->isExpanded());
    root->child(1)->setCheckState(0, Qt::Checked);  // X3
    next();
    const startmodel::ModelLines& lines = wizardResults().vModelLines;
    // Blocks 1 to 3 follow the order of the input series, and the first line of a block is the
    // series name. With the name taken off, the copied block must match the one it came from.
    QStringList copied = lines.block(3), own = lines.block(1);
    ASSERT_FALSE(copied.isEmpty());
    EXPECT_EQ(copied.takeFirst(), "X3");
    EXPECT_EQ(own.takeFirst(), "X1");
    EXPECT_EQ(copied, own);
    EXPECT_EQ(w.txtInputmod[13]->text(), "X2");
    EXPECT_EQ(w.txtInputmod[6]->text(), "1") << "X2 keeps the default block";
    EXPECT_EQ(w.txtInputmod[10]->text(), "1");
    // Moving on from X2 must not overwrite the block already copied to X3.
    next();
    EXPECT_EQ(w.txtInputmod[13]->text(), "X3");
    EXPECT_EQ(w.txtInputmod[11]->text(), "2 3 ") << "X3 shows the copy";
    // Going back passes the input series in reverse order and then reaches the noise-model page.
    back();
    EXPECT_EQ(w.txtInputmod[13]->text(), "X2");
    back();
    EXPECT_EQ(w.txtInputmod[13]->text(), "X1");
    back();
    EXPECT_FALSE(w.fraStartmod->isHidden());
}

TEST_F(Wizard, StoredModelsAreListedChosenAndKept) {
    forms::ScriptedReplies replies;
    problemSet(2, 12, 144, 12);
    const WizardGrid grid{QStringLiteral("AIRLINE"), {false}, {QStringLiteral("FUEL")}};
    // These four fit the loaded set in both output and input series, so they are the ones expected
    // in the list, initial models before final ones.
    for (const char* name : {"AIRLINE.I01", "AIRLINE.I02", "AIRLINE.I05", "AIRLINE.F01"}) storeModel(QLatin1String(name), "AIRLINE", {"FUEL"});
    storeModel("AIRLINE.I04", "AIRLINE", {"GONE"});  // its input is no longer in the set
    // The file name fits, but the first line names another output series, which keeps the model
    // out of the list.
    storeModel("AIRLINE.F02", "PASSENGERS", {"FUEL"});
    frmWizard1& w = open(grid);
    type(1);
    next();
    QStringList listed;
    // The entry is cut at its first bracket, which leaves the file name.
    for (int i = 0; i < w.cboEditModel->count(); ++i) listed << w.cboEditModel->itemText(i).section('(', 0, 0);
    EXPECT_EQ(listed, QStringList({"New", "AIRLINE.I01", "AIRLINE.I02", "AIRLINE.I05", "AIRLINE.F01"}));
    EXPECT_EQ(w.cboEditModel->currentText(), "New");
    // A stored model chosen and used: STARTMOD.123 is the model read from it,
    // and the next free number keeps it as an initial model.
    w.cboEditModel->setCurrentIndex(4);
    next();
    EXPECT_TRUE(w.chkModeOptions2->isChecked());
    next();
    finishWithFixedForm(*this, true);
    EXPECT_EQ(rules("STARTMOD.123"), rules("AIRLINE.F01"));
    // I01 and I02 are taken, so the model goes into the gap at 3, not after I05.
    EXPECT_EQ(rules("AIRLINE.I03"), rules("AIRLINE.F01")) << "the lowest free number";
}

TEST_F(Wizard, AStoredModelEditedWithoutUseIsWrittenBack) {
    forms::ScriptedReplies replies;
    storeModel("AIRLINE.F01");
    // The file must exist beforehand, or its absence at the end would show nothing.
    touch("STARTMOD.123");
    frmWizard1& w = open();
    type(1);
    next();
    w.cboEditModel->setCurrentIndex(1);
    next();
    // The first box decides whether the model is used as the starting model, the second whether it
    // is opened for editing. This combination edits the stored file without running it.
    w.chkModeOptions2->setChecked(false);
    w.chkModelOptions1->setChecked(true);
    next();
    // The stored model has two moving-average polynomials of one parameter each, so two
    // coefficients are needed here as well.
    w.txtStartmod[12]->setText("0.3 0.7");
    next();
    // The wizard goes from step 3 straight to step 5, as a model that is not used needs no options
    // for a run.
    ASSERT_EQ(w.currentStep(), 5);
    finish();
    EXPECT_FALSE(exists("STARTMOD.123")) << "no stale starting model for a run";
    // Each coefficient is right-aligned in 12 columns: nine blanks and three characters.
    EXPECT_NE(rules("AIRLINE.F01").find("         0.3         0.7\r\n"), std::string::npos);
    EXPECT_EQ(replies.shown().back().text, "The initial model was saved to " + appPath("AIRLINE.F01") + ".");
}

}  // namespace

namespace {

// The batch program's copy of the pages: its constant rule and flag, the
// coefficient range of a one-parameter polynomial, no constant question,
// no locked series, every input series in the copy tree, and its own words
// for a missing starting-model file.
TEST_F(Wizard, TheBatchProgramsPagesKeepItsOwnRules) {
    forms::ScriptedReplies replies;
    problemSet(3, 12, 120, 12);
    WizardGrid grid{QStringLiteral("PROJECT"), {false, false}, {QStringLiteral("M_EASTER"), QStringLiteral("X")}};
    // The flag belongs to the grid passed to the constructor, so it has to be set before open().
    grid.batchProgram = true;
    frmWizard1& w = open(grid);
    type(1);
    next();
    next();
    ASSERT_FALSE(w.fraStartmod->isHidden());
    const std::size_t before = replies.shown().size();
    // The same two values make the workbench ask its question when box 1 is left.
    fill(w.txtStartmod, {{1, "0"}, {3, "0"}});
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(w.txtStartmod[1], &out);
    EXPECT_EQ(replies.shown().size(), before) << "no question about the constant";
    // 1.5 lies outside -1 to +1, the range for a polynomial with one parameter.
    fill(w.txtStartmod, {{5, "1"}, {7, "1"}, {8, "1"}, {9, "1.5"}});
    next();
    ASSERT_GT(replies.shown().size(), before);
    EXPECT_EQ(replies.shown().back().text,
              "When there is only one (1) parameter in the polynomial, the range for the AR coefficent is -1 to +1.\r\r");
    w.txtStartmod[9]->setText("0.5");
    next();
    ASSERT_FALSE(w.fraInputmod->isHidden());
    EXPECT_EQ(wizardResults().vModelLines.at(0, 1), "     0") << "a constant of 0 with inputs: no constant";
    EXPECT_FALSE(w.txtInputmod[2]->isReadOnly()) << "a holiday series is not locked";
    QTreeWidgetItem* root = w.Treeview4->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 2) << "the series on show is listed too";
    EXPECT_EQ(root->child(0)->text(0), "M_EASTER");
    EXPECT_EQ(root->child(0)->data(0, Qt::UserRole).toString(), "M_EASTER");

    // The same wizard in the workbench locks the holiday series and leaves it out of the tree.
    frmWizard1& workbench = open({QStringLiteral("PROJECT"), {false, false}, {QStringLiteral("M_EASTER"), QStringLiteral("X")}});
    type(1);
    next();
    next();
    // A constant of 10 keeps the workbench from asking about a model without one.
    fill(workbench.txtStartmod, {{1, "10"}, {3, "0"}, {5, "0"}, {6, "0"}});
    next();
    // Of the two inputs only X is left: M_EASTER is the series on show and is locked as well.
    EXPECT_EQ(workbench.Treeview4->topLevelItem(0)->childCount(), 1);
}

TEST_F(Wizard, TheBatchProgramsConstantRuleAndFlag) {
    forms::ScriptedReplies replies;
    WizardGrid grid{QStringLiteral("PROJECT"), {}, {}};
    grid.batchProgram = true;
    frmWizard1& w = open(grid);
    type(1);
    next();
    next();
    // With all three counts at 0 the model has nothing but its constant, and a negative one is not
    // accepted as such.
    fill(w.txtStartmod, {{1, "-5"}, {3, "0"}, {5, "0"}, {6, "0"}});
    next();
    ASSERT_FALSE(replies.shown().empty());
    EXPECT_EQ(replies.shown().back().text, "Since you have not indicated any Diffencing Operators, AR Polynomials or MA Polynomials, "
                                           "You must enter a Constant.\r\r");
    EXPECT_EQ(w.currentStep(), 3);
    // One differencing operator of power 1 is enough for the model to be accepted with a constant
    // of 0.
    fill(w.txtStartmod, {{1, "0"}, {3, "1"}, {4, "1"}});
    next();
    EXPECT_EQ(w.currentStep(), 1) << "differencing needs no constant";
    EXPECT_EQ(wizardResults().vModelLines.at(0, 1), "     1") << "a model of one series: any constant is written";
    EXPECT_EQ(wizardResults().vModelLines.at(0, 2), "         0.0");

    // No starting-model file to keep: the batch program's words.
    QFile::remove(appPath("STARTMOD.123"));
    // Called directly, so that the missing file is met without going through the finish button.
    w.Check4InitialModels();
    EXPECT_EQ(replies.shown().back().text, "The model was not saved.");
}

TEST_F(Wizard, OnlyTheWorkbenchOpensTheNoiseModelWindow) {
    forms::ScriptedReplies replies;
    WizardGrid grid{QStringLiteral("PROJECT"), {}, {}};
    grid.batchProgram = true;
    open(grid).LoadUsersModels();
    EXPECT_TRUE(replies.shown(forms::DialogKind::Modal).empty());
    QString opened;
    // The handler runs while the dialog is up and writes to opened by reference, so the string has
    // to outlive the call of LoadUsersModels().
    replies.modal([&opened](QDialog& d) { opened = d.objectName() + QLatin1Char(' ') + d.windowTitle(); });
    open().LoadUsersModels();
    EXPECT_EQ(opened, "startmod Enter/Edit Noncausal Model for series AIRLINE");
    // The window takes its series from the workbench data, so the wizard's output series must have
    // been passed on there.
    EXPECT_EQ(wbData().sOutputSeries, "AIRLINE");
}

}  // namespace

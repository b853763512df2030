// The stand-alone model-entry windows driven as a person does: a model
// typed in the noise-model window and the input-series windows is written
// to STARTMOD.123 and <output>.S01, the engine runs it as the starting
// model, and the windows read the file back; refused entries change no
// file; a cancelled input series gives the entry up.
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

#include "common/controls/UpDown.h"
#include "common/entry/Form1.h"
#include "common/entry/inputmod.h"
#include "common/entry/startmod.h"
#include "common/foundation/workbench_data.h"
#include "tests/wizard/startmod_models.h"

namespace {

using namespace startmodtest;

// The noise-model window as LoadUsersModels opens it for a problem set of
// `series` series named `output` and `inputs`.
std::unique_ptr<startmod> openWindow(const QString& output, int series, const QStringList& inputs = {},
                                     const QString& choice = QStringLiteral("New")) {
    // The window takes the output's name and the number of series from the shared wbData, so both
    // are set before Form_Load. The count includes the output: 1 gives the "Noncausal Model"
    // title, 3 the "Causal Noise Model" one.
    wbData().sOutputSeries = output;
    wbData().DataProp(1) = static_cast<int16_t>(series);
    auto window = std::make_unique<startmod>(inputs, choice);
    window->Form_Load();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// The next input-series window: `check` looks at it as it comes up, then
// `boxes` are typed and OK pressed.
void enterInput(forms::ScriptedReplies& replies, Boxes boxes, std::function<void(inputmod&)> check = {}) {
    // Only queues the handler, so this must be called before the click that brings the input
    // window up. boxes and check are captured by value because the handler runs after enterInput
    // has returned. With several inputs, one call is needed for each window, in the order they
    // come up.
    replies.modal([boxes, check](QDialog& d) {
        auto& window = static_cast<inputmod&>(d);
        // Runs before anything is typed, so it sees the defaults or the values read from a file,
        // never the contents of boxes.
        if (check) check(window);
        fill(window.Text, boxes);
        window.SSCommand1_Click();
    });
}

// Compares only the boxes listed, each by its index in Text; a box left out of the list is not
// checked. The failure message ends with the index.
void expectTexts(const EntryWindow& w, const Boxes& texts) {
    for (const auto& [box, text] : texts) EXPECT_EQ(w.Text[static_cast<std::size_t>(box)]->text(), text) << box;
}

// Opens the window for a new model and checks titles, default texts and the formatting done when a
// box is left. The boxes for lists hold one space when they have no entries, which is why 4, 7 and
// 12 are expected as " " and not as empty text.
TEST_F(Wizard, TheNoiseWindowOpensWithTheDefaults) {
    wizardResults().sPendingFile = storedModelPath(QStringLiteral("New"));
    const auto w = openWindow(QStringLiteral("AIRLINE"), 1);
    EXPECT_EQ(w->windowTitle(), "Enter/Edit Noncausal Model for series AIRLINE");
    expectTexts(*w, {{1, "10.0"}, {2, "1.00"}, {3, "0"}, {5, "0"}, {6, "0"}, {13, "1"}, {4, " "}, {7, " "}, {12, " "}});
    EXPECT_TRUE(wizardResults().sPendingFile.isEmpty()) << "the New entry is no file";
    EXPECT_EQ(openWindow(QStringLiteral("SALES"), 3)->windowTitle(), "Enter/Edit Causal Noise Model for series SALES");

    // Leaving a box formats it; a count of 0 empties its lists.
    const struct { int box; const char* typed, *shown; } leaving[] = {
        {2, "0.5", ".50"}, {2, "-0.5", "-.5"}, {2, "1", "1.00"}, {3, "2.6", "3"}, {5, "0", "0"}};
    // Gives the last row of the table something to clear: box 9 holds the AR coefficients, and
    // leaving box 5, the number of AR polynomials, with 0 must empty it.
    w->Text[9]->setText("0.5");
    for (const auto& c : leaving) {
        QLineEdit* box = w->Text[static_cast<std::size_t>(c.box)];
        box->setText(QLatin1String(c.typed));
        // The event is sent straight to the box, so the formatting is triggered without the window
        // having to hold the real keyboard focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
        EXPECT_EQ(box->text(), c.shown) << c.typed;
    }
    EXPECT_TRUE(w->Text[9]->text().isEmpty());
}

// Follows one model all the way round: typed in the window, written to both files, run by the
// engine, read back and saved again. The same model typed in the wizard gives the run settings,
// and its hand-written file gives the equation to compare with.
TEST_F(Wizard, TheAirlineModelOfTheWindowGoesToTheEngineAndComesBack) {
    forms::ScriptedReplies replies;
    const std::string asc = vxtest::fixture("../../examples/AIRLINE.ASC");
    {
        const auto w = openWindow(QStringLiteral("AIRLINE"), 1);
        fill(w->Text, kAirline);
        // The box opens with 10.0, so it has to be emptied for a model without a constant.
        w->Text[1]->setText("");  // no constant
        // Queued before the click because the question is asked while SSCommand1_Click runs. Yes
        // makes the model the starting model, written to STARTMOD.123 as well as to the saved
        // copy; No, tried in a later test, leaves the copy alone.
        replies.message(forms::vbYes);
        w->SSCommand1_Click();
        EXPECT_FALSE(w->isVisible());
    }
    ASSERT_FALSE(replies.shown().empty());
    EXPECT_EQ(replies.shown().back().text, " Do you wish to use the model to process the series?\r\rIf you select 'Yes', you must "
                                           "provide the conditons.\r\r");
    EXPECT_EQ(rules("STARTMOD.123"), kAirlineFile);
    EXPECT_EQ(rules("AIRLINE.S01"), kAirlineFile) << "the saved copy";
    EXPECT_EQ(wizardResults().sPendingFile, forms::appFile("AIRLINE.S01"));
    EXPECT_TRUE(wizardResults().bUseStartingModel);
    EXPECT_EQ(wbData().iObjectives(1), 99);
    // Held as text from here on, so nothing the wizard writes in the same folder can change what
    // the engine is given below.
    const std::string fromWindow = rules("STARTMOD.123");

    // The rules of a fixed-form run, from the wizard.
    frmWizard1& wizard = open();
    type(1);
    next();
    next();
    fill(wizard.txtStartmod, kAirline);
    next();
    finishWithFixedForm(*this, false);
    const std::string go = rules("ENGINE.GO");
    // Both runs share the data and the ENGINE.GO rules and have folders of their own, so a
    // difference between the equations can come only from the starting model.
    const std::string equation = engineEquation(asc, run.file("window"), fromWindow, go);
    EXPECT_EQ(equation, engineEquation(asc, run.file("hand"), kAirlineFile, go));
    // The two differencing powers 1 and 12 must each appear as a factor of their own, which shows
    // that the engine took the window's model up.
    EXPECT_NE(equation.find("[(1-B**1)][(1-B**12)]Y(T) ="), std::string::npos) << equation;

    // The saved copy read back into the same fields, and saved again as it was.
    wizardResults().sPendingFile = forms::appFile("AIRLINE.S01");
    const auto again = openWindow(QStringLiteral("AIRLINE"), 1, {}, QStringLiteral("AIRLINE.S01"));
    EXPECT_EQ(again->windowTitle(), "Enter/Edit Noncausal Model for series AIRLINE");
    // The file's values come back with its spacing rather than as typed. Boxes 6 and 10 to 12
    // describe the MA side together: 2 polynomials, 1 parameter in each, at back order powers 1
    // and 12, with coefficients 0.4 and 0.6.
    expectTexts(*again, {{1, ""}, {2, "1.00"}, {3, "2"}, {4, " 1 12 "}, {5, "0"}, {6, "2"}, {7, " "}, {10, " 1 1 "},
                         {11, " 1 12 "}, {12, " 0.4 0.6 "}, {13, "   1"}});
    // Counted before the click, so that an unchanged count proves no message came up while saving.
    const std::size_t asked = replies.shown().size();
    again->SSCommand1_Click();
    EXPECT_EQ(replies.shown().size(), asked) << "the model is in use: no question";
    EXPECT_EQ(rules("AIRLINE.S01"), kAirlineFile);
}

// The same round trip for a model with one input series. OK in the noise window leads on to the
// input window, and the files are expected to hold the noise model and the input's block together.
TEST_F(Wizard, ATransferFunctionOfTheWindowsGoesToTheEngineAndComesBack) {
    forms::ScriptedReplies replies;
    problemSet(2, 12, 120, 12);
    const std::string asc = laggedInputSet(*this);
    {
        const auto w = openWindow(QStringLiteral("SALES"), 2, {QStringLiteral("X")});
        fill(w->Text, kSalesNoise);
        enterInput(replies, kTransfer, [](inputmod& input) {
            // The series name stands in the title with its padding: X and 21 spaces, 22 characters
            // in all.
            EXPECT_EQ(input.windowTitle(), "Enter/Edit Causal Model for Input Series X" + QString(21, QLatin1Char(' ')));
            // A new input starts with the simplest transfer function: no differencing, no
            // denominator, and one numerator polynomial with a single parameter, at power 0 with
            // coefficient 1.0.
            expectTexts(input, {{2, "1.0"}, {3, "0"}, {5, "0"}, {6, "1"}, {10, "1"}, {11, "0"}, {12, "1.0"}, {13, "X"}});
        });
        replies.message(forms::vbYes);
        w->SSCommand1_Click();
    }
    // Nothing left in the queue means that the input window did come up and the question was
    // asked; otherwise the checks inside the handler could have been passed over unnoticed.
    ASSERT_EQ(replies.pending(), 0);
    EXPECT_EQ(rules("STARTMOD.123"), kTransferFile);
    EXPECT_EQ(rules("SALES.S01"), kTransferFile);
    const std::string fromWindows = rules("STARTMOD.123");

    frmWizard1& wizard = open({QStringLiteral("SALES"), {false}, {QStringLiteral("X")}});
    type(1);
    next();
    next();
    fill(wizard.txtStartmod, kSalesNoise);
    next();
    fill(wizard.txtInputmod, kTransfer);
    next();
    finishWithFixedForm(*this, false);
    const std::string go = rules("ENGINE.GO");
    const std::string equation = engineEquation(asc, run.file("windows"), fromWindows, go);
    EXPECT_EQ(equation, engineEquation(asc, run.file("hand"), kTransferFile, go));
    EXPECT_NE(equation.find("B** 3"), std::string::npos) << "the delay and the second numerator term" << equation;

    wizardResults().sPendingFile = forms::appFile("SALES.S01");
    const auto again = openWindow(QStringLiteral("SALES"), 2, {QStringLiteral("X")}, QStringLiteral("SALES.S01"));
    EXPECT_EQ(again->Text[1]->text(), "10");
    // Set inside the handler, because the expectations there would prove nothing if the input
    // window never opened.
    bool seen = false;
    enterInput(replies, {}, [&seen](inputmod& input) {
        seen = true;
        // Boxes 5 and 7 to 9 are the denominator: 1 polynomial, 1 parameter, at power 1 with
        // coefficient 0.5. Boxes 6 and 10 to 12 are the numerator: 1 polynomial with 2 parameters,
        // at powers 2 and 3 with coefficients 2 and -1.
        expectTexts(input, {{2, "1.00"}, {3, "0"}, {5, "1"}, {6, "1"}, {7, "1 "}, {8, "1 "}, {9, "0.5 "}, {10, "2 "}, {11, "2 3 "},
                            {12, "2 -1 "}, {13, "X"}});
        EXPECT_FALSE(input.Text[2]->isReadOnly());
    });
    again->SSCommand1_Click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(rules("SALES.S01"), kTransferFile) << "the edited model replaced by the same lines";
}

// A stored model with an ordinary input and an I~ block is opened. Both input windows come up and
// can be accepted, but the numerator coefficients can be edited only in the first.
TEST_F(Wizard, AnInterventionBlockIsShownLocked) {
    forms::ScriptedReplies replies;
    storeModel("SALES.I01", QStringLiteral("SALES"), {QStringLiteral("X"), QStringLiteral("I~P00012")});
    wizardResults().sPendingFile = forms::appFile("SALES.I01");
    const auto w = openWindow(QStringLiteral("SALES"), 3, {}, QStringLiteral("SALES.I01"));
    std::vector<bool> locked;
    // One handler for each input block, typing nothing, so OK saves what was read. The order of
    // the flags in locked is the order in which the windows appear.
    for (int k = 0; k < 2; ++k) enterInput(replies, {}, [&locked](inputmod& input) { locked.push_back(input.Text[12]->isReadOnly()); });
    replies.message(forms::vbYes);
    w->SSCommand1_Click();
    EXPECT_EQ(locked, (std::vector<bool>{false, true}));
    // The model is saved under the name it was opened from, SALES.I01, and Yes puts the same lines
    // into STARTMOD.123.
    EXPECT_EQ(rules("SALES.I01"), rules("STARTMOD.123"));
}

// Two ways to end without a starting model. Cancelling an input drops the whole entry, even the
// blocks already accepted; answering No still saves the copy. The cancelled half comes first and
// checks that SALES.S01 is absent, so the file found at the end can only come from the second
// half.
TEST_F(Wizard, ACancelledInputSeriesOrANoGivesTheEntryUp) {
    forms::ScriptedReplies replies;
    problemSet(3, 12, 120, 12);
    const QStringList inputs = {QStringLiteral("X"), QStringLiteral("Z")};
    {
        const auto w = openWindow(QStringLiteral("SALES"), 3, inputs);
        fill(w->Text, kSalesNoise);
        enterInput(replies, {});
        // X has been accepted by the handler before this one, so the cancel falls on Z, after one
        // complete input.
        replies.modal([](QDialog& d) { static_cast<inputmod&>(d).SSCommand2->click(); });
        w->SSCommand1_Click();
    }
    EXPECT_EQ(replies.shown().back().text, " Since you have cancelled one of the input series, the model for the selected series would be "
                                           "incomplete.  Therefore, we are terminating this procedure.");
    EXPECT_FALSE(exists("STARTMOD.123"));
    EXPECT_FALSE(exists("SALES.S01"));
    EXPECT_TRUE(wizardResults().sPendingFile.isEmpty());

    // A grid column without a name ends the input series; No keeps the copy alone.
    const auto w = openWindow(QStringLiteral("SALES"), 3, {QStringLiteral("X"), QString()});
    fill(w->Text, kSalesNoise);
    // Only one input window is prepared although the problem set counts 3 series: the empty second
    // name must stop the sequence after X.
    enterInput(replies, {});
    replies.message(forms::vbNo);
    w->SSCommand1_Click();
    EXPECT_EQ(replies.pending(), 0);
    EXPECT_FALSE(exists("STARTMOD.123"));
    EXPECT_TRUE(exists("SALES.S01"));
    EXPECT_TRUE(wizardResults().sPendingFile.isEmpty());
    EXPECT_FALSE(wizardResults().bUseStartingModel);
}

// One refused entry. The boxes are typed over a window's defaults, or over a new input's, so a row
// lists only what makes the entry wrong. The message is kept without the two trailing \r that the
// window adds, and field is the index of the box whose text must end up selected.
struct BadEntry {
    const char* name;
    bool input;  // in the input-series window
    Boxes boxes;
    const char* message;
    const char* title;
    int field;
};

// GoogleTest finds this by the argument's type and prints the row's name in its reports instead of
// the bytes of the struct.
void PrintTo(const BadEntry& b, std::ostream* os) { *os << b.name; }

// The checks where the windows' rules are their own, and one of every
// other group; the complete tables of messages are the rules' own tests.
const BadEntry kBadEntries[] = {
    {"a model without constant or terms", false, {{1, ""}, {2, "1.00"}, {3, "0"}, {5, "0"}, {6, "0"}},
     "Since you have not indicated any Diffencing Operators, AR Polynomials or MA Polynomials, You must enter a Constant.",
     "For Your Information", 1},
    {"lambda out of range", false, {{2, "1.5"}}, "The Range for Lambda Values is -1.0 to 1.00.", "Range Input Error", 2},
    {"five AR polynomials", false, {{5, "5"}},
     "The range for AR Polynomials in a model is 0 to 4.\r\rHowever, the maximum number of polynomials (AR + MA) in a model is 4.",
     "Range Input Error", 5},
    {"a sign among the differencing powers", false, {{3, "1"}, {4, "-1"}},
     "All Back Order Powers  must be positive integers from 1 to 104.", "Range Input Error", 4},
    {"AR coefficients missing", false, {{5, "1"}, {7, "1"}, {8, "1"}},
     "Since you have indicated there are 1 AR Polynomial(s), you must enter the coefficients for all polynomials.",
     "For Your Information", 9},
    {"differencing without its power", false, {{3, "1"}},
     "Since you have indicated there is a total of 1 Differencing Factor(s), you must enter a like number of Differencing Operators.",
     "For Your Information", 4},
    {"an explosive AR(1)", false, {{5, "1"}, {7, "1"}, {8, "1"}, {9, "1.5"}},
     "When there is only one (1) parameter in the polynomial, the range for the AR coefficent is -1 to +1.", "Range Input Error", 9},
    {"a non-invertible MA(1)", false, {{6, "1"}, {10, "1"}, {11, "1"}, {12, "-1.2"}},
     "When there is only one (1) parameter in the polynomial, the range for the MA coefficent is -1 to +1.", "Range Input Error", 12},
    {"a lone point as an MA coefficient", false, {{6, "1"}, {10, "2"}, {11, "1 2"}, {12, "0.3 ."}},
     "You have entered a decimal (.) without a coefficient number.", "Input Error", 12},
    {"no numerator", true, {{6, "0"}}, "The range for Numerator Polynomials in a model is 1 to 3.", "Range Input Error", 6},
    {"denominator powers missing", true, {{5, "1"}, {7, "1"}}, 
     "Since you have indicated there are 1 Denominator Polynomial(s), you must enter the back order powers for all polynomials.",
     "For Your Information", 8},
    {"a numerator power short", true, {{10, "2"}, {12, "1 2"}},
     "Since you have indicated there is a total of 2 Parameter(s) for all Numerator Polynomial(s), you must enter a like number of Back Order Powers.",
     "For Your Information", 11},
    {"an explosive denominator", true, {{5, "1"}, {7, "1"}, {8, "1"}, {9, "1.2"}},
     "When there is only one (1) parameter in the polynomial, the range for the Denominator coefficent is -1 to +1.",
     "Range Input Error", 9},
};

class RefusedWindowEntry : public Wizard, public ::testing::WithParamInterface<BadEntry> {};

// Types each bad entry in the window it belongs to and presses OK. The refusal must show the row's
// message and title, keep the window open, select the offending field and leave the folder as it
// was.
TEST_P(RefusedWindowEntry, ShowsItsMessageAndChangesNoFile) {
    const BadEntry& b = GetParam();
    forms::ScriptedReplies replies;
    problemSet(2, 12, 120, 12);
    const auto w = openWindow(QStringLiteral("SALES"), b.input ? 2 : 1, {QStringLiteral("X")});
    if (b.input) {
        // A valid noise model, so the first window lets the entry through and the refusal comes
        // from the input window.
        fill(w->Text, kSalesNoise);
    } else {
        fill(w->Text, b.boxes);
    }
    // With a STARTMOD.123 already there, overwriting it counts as a change just as making a new
    // file would.
    vxtest::writeFile(run.file("STARTMOD.123"), "before\r\n");
    std::map<QString, std::string> before = folderState(*this);
    std::size_t shown = 0;
    QString selected, text;
    bool open = false;
    if (b.input) {
        // Refused, the window stays open for the next try; then Cancel.
        replies.modal([&](QDialog& d) {
            auto& input = static_cast<inputmod&>(d);
            fill(input.Text, b.boxes);
            // Taken again right before the refused click, so that only what this click does to the
            // folder is compared. The message count on the next line is renewed for the same
            // reason.
            before = folderState(*this);
            shown = replies.shown().size();
            input.SSCommand1_Click();
            // The state is read while the dialog is still up and carried out through the captured
            // locals. Capturing by reference works because the handler runs inside the noise
            // window's click, before this test returns.
            open = input.isVisible();
            selected = input.Text[static_cast<std::size_t>(b.field)]->selectedText();
            text = input.Text[static_cast<std::size_t>(b.field)]->text();
            EXPECT_EQ(folderState(*this), before);
        });
        w->SSCommand1_Click();
    } else {
        shown = replies.shown().size();
        w->SSCommand1_Click();
        open = w->isVisible();
        selected = w->Text[static_cast<std::size_t>(b.field)]->selectedText();
        text = w->Text[static_cast<std::size_t>(b.field)]->text();
        EXPECT_EQ(folderState(*this), before);
    }
    ASSERT_GT(replies.shown().size(), shown);
    // Taken by index and not with back(): shown is the count before the refused click, hence the
    // position of its first message, whatever messages follow when the input series is given up.
    const forms::Shown& refusal = replies.shown()[shown];
    EXPECT_EQ(refusal.text.toStdString(), std::string(b.message) + "\r\r");
    EXPECT_EQ(refusal.title.toStdString(), b.title);
    EXPECT_TRUE(open) << "the window stays";
    EXPECT_EQ(selected, text) << "the whole text of the field selected";
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so everything
// else is replaced: "an explosive AR(1)" becomes "an_explosive_AR_1_". The rows' names must stay
// different after this, as duplicates are refused.
INSTANTIATE_TEST_SUITE_P(Windows, RefusedWindowEntry, ::testing::ValuesIn(kBadEntries), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// Checks the tree of input series, then presses each count control once more than its limit
// allows, then scrolls.
TEST_F(Wizard, TheStructureWindowHoldsItsTreeAndCounts) {
    forms::ScriptedReplies replies;
    Form1 w;
    w.Form_Load();
    w.show();
    QTreeWidgetItem* root = w.Treeview4->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Select Input Series");
    EXPECT_EQ(root->childCount(), 149);
    EXPECT_EQ(w.Treeview4->currentItem(), root->child(0));
    EXPECT_EQ(root->child(148)->text(0), "InputSeries149");
    EXPECT_EQ(w.lblInputmod[6]->text(), "# Of NumeratorPolynomials");
    const struct { UpDown* control; int presses; const char* shown; const char* title; const char* message; } counts[] = {
        {w.upInputDOP, 4, "3", "Differencing Operators", "The Range for Differencing Operators is 0 to 3.\r\r"},
        {w.udInputDenominators, 2, "1", "Denominator Polynomials", "The range for Denominator Polynomials in a model is 0 to 1.\r\r"},
        {w.udInputNumerators, 4, "3", "Range Input Error", "The range for Numerator Polynomials in a model is 1 to 3.\r\r"},
    };
    // In the same order as counts, since the loop uses one index for both.
    QLineEdit* boxes[] = {w.txtInputmod[3], w.txtInputmod[5], w.txtInputmod[6]};
    for (std::size_t i = 0; i < std::size(counts); ++i) {
        const auto& c = counts[i];
        const std::size_t before = replies.shown().size();
        // The first tool button of the control is the one that counts up. For the differencing
        // operators, three presses reach 3 and the fourth is refused, which leaves 3 in the box
        // and brings exactly one message.
        for (int p = 0; p < c.presses; ++p) c.control->findChildren<QToolButton*>().first()->click();
        EXPECT_EQ(boxes[i]->text(), c.shown) << c.title;
        EXPECT_EQ(c.control->Value(), QString::fromLatin1(c.shown).toInt());
        ASSERT_EQ(replies.shown().size(), before + 1) << c.title;
        EXPECT_EQ(replies.shown().back().title, c.title);
        EXPECT_EQ(replies.shown().back().text, c.message);
    }
    w.VScroll1->setValue(w.VScroll1->maximum());
    // The scroll bar counts 15 units to a pixel: a maximum of 1500 would move the picture to y =
    // -100.
    EXPECT_EQ(w.Picture2->y(), -w.VScroll1->maximum() / 15);
}

TEST_F(Wizard, TheEntryWindowsAsTheySeeThem) {
    forms::ScriptedReplies replies;
    problemSet(2, 12, 120, 12);
    const auto w = openWindow(QStringLiteral("SALES"), 2, {QStringLiteral("X")});
    fill(w->Text, kSalesNoise);
    EXPECT_FALSE(vxtest::grab(*w, "entry-startmod").isNull());
    enterInput(replies, kTransfer, [](inputmod& input) {
        // The check runs before kTransfer is typed, so this picture shows the input window with
        // its defaults.
        input.show();
        EXPECT_FALSE(vxtest::grab(input, "entry-inputmod").isNull());
    });
    replies.message(forms::vbNo);
    w->SSCommand1_Click();
    Form1 structure;
    structure.Form_Load();
    structure.show();
    EXPECT_FALSE(vxtest::grab(structure, "entry-form1").isNull());
}

}  // namespace

// The numbered captions a window takes at load, the topic markers, and the
// confirmation window that uses both.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QWidget>

#include "common/foundation/CSetting.h"
#include "common/foundation/frmConfirm.h"
#include "common/foundation/numbered_texts.h"
#include "tests/workbench/workbench_test.h"

namespace {

using NumberedTexts = vxtest::WorkbenchTest;

// A caption of "designer" means that the tag is expected to change nothing.
struct TagCase {
    const char* tag;
    const char* caption;  // after LoadResCaptions
};

TEST_F(NumberedTexts, ATagThatNamesAnEntryReplacesTheCaptionAndAnyOtherLeavesIt) {
    const TagCase cases[] = {{"2001", "Does first row have headers?"},
                             {" 101 ", "Cancel"},
                             {"100.4", "Help"},   // taken to the nearest whole number
                             {"", "designer"},
                             {"  ", "designer"},
                             {"99", "designer"},  // a number the table lacks
                             {"40000", "designer"},  // beyond 16 bits
                             {"abc", "designer"}};
    for (const TagCase& c : cases) {
        // A new form for each case, so no caption set by an earlier tag can be mistaken for a
        // result. The form owns the group box and deletes it.
        QWidget form;
        auto* frame = new QGroupBox(QStringLiteral("designer"), &form);
        frame->setProperty("tag", QString::fromLatin1(c.tag));
        modWizard::LoadResCaptions(form);
        EXPECT_EQ(frame->title(), c.caption) << "tag '" << c.tag << "'";
    }
}

TEST_F(NumberedTexts, EachKindOfControlTakesItsTextWhereItHasOne) {
    QWidget form;
    form.setProperty("tag", QStringLiteral("10"));
    auto* box = new QLineEdit(QStringLiteral("typed"), &form);  // no caption: keeps its text
    // The tag names entry 103, but a line edit has no caption to put it in, and what the user
    // typed must survive. Its tool tip is handled apart from the tag: the text "104" is itself an
    // entry number and is replaced by that entry.
    box->setProperty("tag", QStringLiteral("103"));
    box->setToolTip(QStringLiteral("104"));
    auto* toolbar = new QToolBar(&form);
    // A toolbar button takes the entry of its tag as tool tip and keeps its text, whereas the
    // action placed on the form below has its number in the text itself and gets the entry there.
    QAction* button = toolbar->addAction(QStringLiteral("Stop"));
    button->setProperty("tag", QStringLiteral("101"));
    auto* menuItem = new QAction(QStringLiteral("1003"), &form);
    auto* label = new QLabel(QStringLiteral("label"), &form);
    label->setProperty("tag", QStringLiteral("3101"));
    modWizard::LoadResCaptions(form);
    EXPECT_EQ(form.windowTitle(), "Wizard Template");
    EXPECT_EQ(box->text(), "typed");
    EXPECT_EQ(box->toolTip(), "&Finish");
    EXPECT_EQ(button->text(), "Stop");
    EXPECT_EQ(button->toolTip(), "Cancel");
    EXPECT_EQ(menuItem->text(), "Show Worksheets");
    EXPECT_EQ(label->text(), "Sample Data:");
}

TEST_F(NumberedTexts, TopicMarkersAreReplacedFromTheLeft) {
    using modWizard::ReplaceTopicText;
    EXPECT_EQ(ReplaceTopicText("<TOPIC_TEXT> and <TOPIC_TEXT>", "X", ""), "X and X");
    // The two topics differ when empty: an empty first one removes its marker, an empty second one
    // leaves <TOPIC_TEXT2> standing. The closing bracket keeps the shorter marker from matching
    // inside the longer.
    EXPECT_EQ(ReplaceTopicText("<TOPIC_TEXT>|<TOPIC_TEXT2>", "", ""), "|<TOPIC_TEXT2>");
    EXPECT_EQ(ReplaceTopicText("<TOPIC_TEXT>|<TOPIC_TEXT2>", "A", "B"), "A|B");
    // An inserted topic is not searched again.
    EXPECT_EQ(ReplaceTopicText("<TOPIC_TEXT>.", "<TOPIC_TEXT>", ""), "<TOPIC_TEXT>.");
}

TEST_F(NumberedTexts, TheConfirmationWindowShowsItsTextsAndKeepsTheDontShowChoice) {
    frmConfirm confirm;
    confirm.SetFormName(QStringLiteral("problem set"));
    confirm.Form_Load();
    EXPECT_EQ(confirm.windowTitle(), "??? Created");
    EXPECT_EQ(confirm.chkDontShowAgain->text(), "Don't show this dialog in the future.");
    EXPECT_EQ(confirm.cmdOK->text(), "OK");
    EXPECT_EQ(confirm.lblConfirm->text(), "Does first row have headers?");  // entry 2001 holds no marker
    vxtest::grab(confirm, "confirmation-window");

    // A second CSetting reads the choice back, so the check covers what was stored and not just
    // the state of the check box.
    CSetting store;
    store.Init(QStringLiteral("Wizards"));
    // The first click ticks the box and stores DontShow; the second clears it and must store an
    // empty text over that. "?" equals neither, so it would show if it came back.
    confirm.chkDontShowAgain->click();
    EXPECT_EQ(store.GetSettingStr("WizardTemplate", "ConfirmScreen", "?"), "DontShow");
    confirm.chkDontShowAgain->click();
    EXPECT_EQ(store.GetSettingStr("WizardTemplate", "ConfirmScreen", "?"), "");
    // Clicking the button, rather than calling a handler, also tests that it is connected.
    confirm.cmdOK->click();
    EXPECT_EQ(confirm.result(), QDialog::Accepted);
}

}  // namespace

// The add-series wizard's step checks, one bad entry at a time, with the
// message each gives; the navigation's counting; the grid row labels.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QFocusEvent>
#include <QCoreApplication>

#include "batch/addseries/frmAdjSeries.h"
#include "batch/addseries/frmSelAdjSeries.h"
#include "batch/addseries/frmSelectSeries.h"
#include "batch/addseries/frmWizard2.h"
#include "batch/addseries/frmXMLName.h"
#include "batch/dialogs/dual_list_picker.h"
#include "batch/project/cBatchFile.h"
#include "batch/addseries/user_data_grid.h"
#include "batch/generator/selections.h"
#include "platform/forms/message_box.h"
#include "platform/forms/scripted_replies.h"
#include "tests/batch/batch_test.h"
#include "tests/batch/generator_fixture.h"
#include "tests/batch/simulated_sets.h"

namespace vxtest {
namespace {

// Sets the state of every item, so names not given are deselected and a name missing from the list
// is passed over.
void select(QListWidget& list, const QStringList& names) {
    for (int i = 0; i < list.count(); ++i) list.item(i)->setSelected(names.contains(list.item(i)->text()));
}

// The fixture owns the wizard, and load() builds it from a simulated data set written to
// in/SET.asc. Tests that need another file or a bare wizard make their own frmWizard2.
class WizardChecks : public BatchTest {
public:
    // Monthly data from January 1995, 72 observations and 12 forecasts: the
    // span ends in December 2001.
    frmWizard2& load(int seasonality = 12, int observations = 72) {
        QByteArray set = simulatedSet(seasonality, observations, false, 5);
        // Moves the beginning year from 2001 to 1995. The line ends are part of the pattern, so
        // just a line that holds the year alone is replaced. With the defaults, 72 + 12 = 84
        // months make seven full years.
        set.replace("\r\n2001\r\n", "\r\n1995\r\n");
        write("in/SET.asc", set);
        // A second load() in the same test would destroy the first wizard, and the reference
        // returned earlier with it.
        wizard = std::make_unique<frmWizard2>(nullptr);
        EXPECT_TRUE(wizard->Form_Load(appPath("in/SET.asc")));
        return *wizard;
    }
    std::unique_ptr<frmWizard2> wizard;
};

struct LevelCase {
    QStringList boxes;  // start year, start period, end year, end period
    const char* message;  // empty: passes
};

TEST_F(WizardChecks, EachLevelRangeRuleRefusesWithItsMessage) {
    frmWizard2& w = load();
    EXPECT_EQ(w.iGenEndYear, 2001);
    EXPECT_EQ(w.iGenEndPeriod, 12);
    // The rule takes its message title from this shared field, so the test sets it and finds it
    // again in the message shown.
    vxmain().sErrorTitle = "frmWizard2-CheckLevelRange";
    // An ending period of 13 appears twice on purpose. With the original ending year 2001 it is
    // measured against the data's last period, with 2000 against the seasonality, and the two
    // messages differ.
    const LevelCase cases[] = {
        {{"", "1", "2001", "12"}, "You must complete each section before you can proceed.\r\n"},
        {{"1994", "1", "2001", "12"}, "'Starting Year' cannot be less than the original starting year, 1995\r\n"},
        {{"2002", "1", "2001", "12"}, "'Starting Year' cannot be more than the original ending year, 2001\r\n"},
        {{"1995", "0", "2001", "12"},
         "Since you have not changed the original 'Starting Year', The 'Starting Period' cannot be less than the original "
         "'Starting Period' , 1\r\n"},
        {{"1996", "13", "2001", "12"}, "'Starting Period' cannot be more than the original Seasonality, 12\r\n"},
        {{"1995", "1", "1994", "12"}, "'Ending Year' cannot be less than the original starting year, 1995\r\n"},
        {{"1995", "1", "2002", "1"}, "'Ending Year' cannot be more than the original ending year, 2001\r\n"},
        {{"1995", "1", "2001", "13"},
         "Since you have not changed the original 'Ending Year', The 'Ending Period' cannot be more than the original "
         "'Ending Period' , 12\r\n"},
        {{"1995", "1", "2000", "13"}, "'Ending Period' cannot be more than the original Seasonality, 12\r\n"},
        {{"1995", "1", "2001", "12"}, ""},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.boxes.join(" ").toStdString());
        for (int b = 0; b < 4; ++b) w.interventions[0].txt[static_cast<std::size_t>(b)]->setText(c.boxes[b]);
        // A new object for each case, so shown() holds the messages of this case alone.
        forms::ScriptedReplies replies;
        w.CheckLevelRange();
        // bExit is how the check reports a refusal. The passing last row shows that it is cleared
        // again after the refusals before it.
        EXPECT_EQ(vxmain().bExit, *c.message != '\0');
        if (*c.message) {
            ASSERT_EQ(replies.shown().size(), 1u);
            EXPECT_EQ(replies.shown()[0].text, c.message);
            EXPECT_EQ(replies.shown()[0].title, "frmWizard2-CheckLevelRange");
        } else {
            EXPECT_TRUE(replies.shown().empty());
        }
    }
}

struct PeriodCase {
    int kind, position;   // the box left
    QStringList boxes;    // start year, start period, end year, end period
    const char* message;  // empty: passes
    // -1 when no message is expected. An empty message together with a box number here stands for
    // one of the two long texts below, lateStart or lateEnd, depending on the box left.
    int focus;            // the box the message sends the focus to
    const char* written;  // the box left, as written back
};

// Leaving a period box writes its number back and keeps the date inside
// the data set's span (January 1995 to December 2001).
TEST_F(WizardChecks, LeavingAPeriodBoxKeepsTheDateInsideTheSpan) {
    frmWizard2& w = load();
    const QString lateStart =
        "Since you have not changed the original 'Starting Year', The 'Starting Period' cannot be less than the original "
        "'Starting Period' , ";
    const QString lateEnd =
        "Since you have not changed the original 'Ending Year', The 'Ending Period' cannot be more than the original "
        "'Ending Period' , ";
    // With 3 as the first period, 1995/2 is a valid month but lies before the data, so the rule
    // for the original year can be told from the rule for the seasonality.
    w.iGenBegPeriod = 3;  // as if the data began in March
    // Leaving the starting year 1995 with period 1 complains about the period and moves the focus
    // to that box. An ending period of 14 is refused by the data's last period when the year box
    // is left, but by the seasonality when the period box itself is left.
    const PeriodCase cases[] = {
        {frmWizard2::Level, 0, {"1994", "3", "2001", "12"}, "'Starting Year' cannot be less than the original starting year, 1995\r\n", 0, "1994"},
        {frmWizard2::Pulse, 0, {"2002", "3", "2001", "12"}, "'Starting Year' cannot be more than the original ending year, 2001\r\n", 0, "2002"},
        {frmWizard2::Level, 0, {"1995", "1", "2001", "12"}, "", 1, "1995"},
        {frmWizard2::Level, 1, {"1995", "2", "2001", "12"}, "", 1, "2"},
        {frmWizard2::SP, 1, {"1996", "13", "2001", "12"}, "'Starting Period' cannot be more than the original Seasonality, 12\r\n", 1, "13"},
        {frmWizard2::Trend, 2, {"1995", "3", "1990", "12"}, "'Ending Year' cannot be less than the original starting year, 1995\r\n", 2, "1990"},
        {frmWizard2::Level, 2, {"1995", "3", "2001", "14"}, "", 3, "2001"},
        {frmWizard2::Level, 3, {"1995", "3", "2001", "14"}, "'Ending Period' cannot be more than the original Seasonality, 12\r\n", 3, "14"},
        {frmWizard2::Level, 3, {"1995", "3", "2000", "12"}, "", -1, "12"},
        {frmWizard2::Level, 1, {"1996", "07", "2001", "12"}, "", -1, "7"},
        {frmWizard2::Level, 1, {"1996", "x", "2001", "12"}, "", -1, ""},
        {frmWizard2::Level, 0, {" 95", "3", "2001", "12"}, "'Starting Year' cannot be less than the original starting year, 1995\r\n", 0, "95"},
        // An ending date outside the span: the starting year is left alone, the trend's still written back.
        {frmWizard2::Level, 0, {"0990", "3", "2003", "12"}, "", -1, "0990"},
        {frmWizard2::Trend, 0, {"0990", "3", "2003", "12"}, "", -1, "990"},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 ").arg(c.kind).arg(c.position).toStdString() + c.boxes.join(" ").toStdString());
        const std::array<QLineEdit*, 4>& box = w.interventions[static_cast<std::size_t>(c.kind)].txt;
        for (int b = 0; b < 4; ++b) {
            // A disabled box cannot take the focus that is checked below, so all four are enabled
            // whatever state the page left them in.
            box[static_cast<std::size_t>(b)]->setEnabled(true);
            box[static_cast<std::size_t>(b)]->setText(c.boxes[b]);
        }
        forms::ScriptedReplies replies;
        w.periodBoxLeft(c.kind, c.position);
        // Checked for refused entries too: the number is written back before the verdict, so "07"
        // becomes "7", " 95" becomes "95" and "x" becomes empty.
        EXPECT_EQ(box[static_cast<std::size_t>(c.position)]->text(), c.written);
        QString expected = c.message;
        // Completes the long texts with the limit: 3 for the two starting boxes, 12 for the two
        // ending ones.
        if (c.focus >= 0 && expected.isEmpty()) expected = (c.position < 2 ? lateStart + "3" : lateEnd + "12") + "\r\n";
        if (expected.isEmpty()) {
            EXPECT_TRUE(replies.shown().empty());
            continue;
        }
        ASSERT_EQ(replies.shown().size(), 1u);
        EXPECT_EQ(replies.shown()[0].text, expected);
        EXPECT_EQ(replies.shown()[0].title, "FYI");
        QLineEdit* target = box[static_cast<std::size_t>(c.focus)];
        // The window remembers which child was last given the focus, so this works without the
        // window being active on a screen.
        EXPECT_EQ(w.focusWidget(), target);
        // The whole entry is selected, so the next key typed replaces it.
        EXPECT_EQ(target->selectedText(), target->text());
    }
}

// The boxes run their rule when the focus leaves them.
TEST_F(WizardChecks, APeriodBoxChecksItselfWhenLeft) {
    frmWizard2& w = load();
    QLineEdit* year = w.interventions[frmWizard2::Level].txt[0];
    year->setText("1980");
    forms::ScriptedReplies replies;
    // The event is sent to the box directly, since a real change of focus would need an active
    // window.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(year, &out);
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text, "'Starting Year' cannot be less than the original starting year, 1995\r\n");
}

// The user-defined series' name: capitals on leaving, at most 20 characters.
TEST_F(WizardChecks, TheUserSeriesNameIsShownInCapitalsAndLimited) {
    frmWizard2& w = load();
    struct Case {
        const char* typed;
        const char* after;
        bool refused;
    };
    for (const Case& c : {Case{"promo", "PROMO", false}, Case{"a(1)+b-c_d", "A(1)+B-C_D", false},
                          Case{"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST", false}, Case{"abcdefghijklmnopqrstu", "", true}}) {
        SCOPED_TRACE(c.typed);
        w.txtUserDef1->setText(c.typed);
        // A length limit on the box would cut the 21-character name to 20 here, and the refusal
        // below could not happen.
        EXPECT_EQ(w.txtUserDef1->text(), c.typed) << "typing is not cut off";
        forms::ScriptedReplies replies;
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w.txtUserDef1, &out);
        // A refused name is cleared and the focus goes back to the box. An accepted one changes in
        // its letters alone; digits and signs stay as typed.
        EXPECT_EQ(w.txtUserDef1->text(), c.after);
        ASSERT_EQ(replies.shown().size(), c.refused ? 1u : 0u);
        if (!c.refused) continue;
        EXPECT_EQ(replies.shown()[0].text, "The series name is limited to 20 characters. Please adjust the name accordingly\r\n\r\n");
        EXPECT_EQ(replies.shown()[0].title, "FYI");
        EXPECT_EQ(w.focusWidget(), w.txtUserDef1);
    }
}

// A problem set of three series becomes one file per series, each with its
// own block of historical values and nothing of the future values.
TEST_F(WizardChecks, AProblemSetSplitsIntoOneFilePerSeries) {
    frmWizard2& w = load();
    // After the header come the names a, b and c, a type for each (0, 1, 2), two historical values
    // per series and 38 as the one future value. The 38 must not turn up in any of the three
    // files.
    write("in/THREE.asc", "1\n2\n3\n3\n4\n1999\n2\n2\n1\n0\n4\na\n b \nc\n0\n1\n2\n10\n11\n20\n21\n30\n31\n38\n");
    w.sSplitFile = appPath("in/THREE.asc");
    // The wizard was loaded from another file, so its properties are set by hand to match
    // THREE.asc: 3 series of 2 observations. The blanks around the year have to be gone in the
    // files written.
    w.clsProp.setNumberOfSeries(3);
    w.clsProp.setSeasonality(4);
    w.clsProp.BeginningYear = " 1999 ";
    w.clsProp.BeginningPeriod = 2;
    w.clsProp.setNumberOfObservations(2);
    w.clsProp.NumberOfFurtureValues = 1;
    w.clsProp.NumberOfForecasts = 4;
    forms::ScriptedReplies replies;
    w.Create_individual_ASC_files();
    EXPECT_TRUE(replies.shown().empty());
    // The expected file counts one series, gives it type 0 whatever its type was in the source,
    // and puts a blank before some of the numbers.
    const auto body = [](const char* name, const char* values) {
        return QByteArray("0\n0\n0\n1\n 4\n1999\n2\n 2\n 1\n 0\n 4\n") + name + "\n0\n" + values;
    };
    EXPECT_EQ(read("in/A.ASC"), body("a", "10\n11\n"));
    // The blanks around b stay in the series name but not in the file name, which is also in
    // capitals.
    EXPECT_EQ(read("in/B.ASC"), body(" b ", "20\n21\n"));
    EXPECT_EQ(read("in/C.ASC"), body("c", "30\n31\n"));

    // A file that ends too soon is refused, and the window closes.
    write("in/SHORT.asc", "1\n2\n3\n3\n4\n1999\n2\n2\n1\n0\n4\na\nb\nc\n0\n1\n2\n10\n11\n20\n");
    // This file stops after 20, so series a is complete and b lacks its second value. The failure
    // comes when A.ASC has already been written.
    w.sSplitFile = appPath("in/SHORT.asc");
    w.Create_individual_ASC_files();
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text,
              "An error has been detected with the file you have selected.\r\nPlease check the file and try to import it again.");
    EXPECT_EQ(replies.shown()[0].title, "Error with Import File");
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(read("in/A.ASC"), body("a", "10\n11\n")) << "files written before the failure stay";
}

struct UserDefCase {
    const char* what;
    QString name, type, method;
    // A list, because one check can show several messages: a missing type and a missing method are
    // both reported in the same pass.
    QStringList messages;
};

TEST_F(WizardChecks, TheUserDefinedPageRefusesEachMissingEntry) {
    frmWizard2& w = load();
    const QString end = "\r\n\r\n";
    // "Select Type" and "Select Method" are the prompts the lists show before a choice, and they
    // count as no entry. Type 0 passes with the method prompt still in place.
    const UserDefCase cases[] = {
        {"no name", "  ", "1", "Month", {"You must enter a name for the series before processing can continue." + end}},
        {"21 characters", "ABCDEFGHIJKLMNOPQRSTU", "1", "Month",
         {"The series name is limited to 20 characters. Please adjust the name accordingly" + end}},
        {"20 characters pass", "ABCDEFGHIJKLMNOPQRST", "1", "Month", {}},
        {"no type, no method", "X", "Select Type", "Select Method",
         {"You must enter a datatype for the series before processing can continue." + end,
          "You must enter an input method for the series before processing can continue." + end}},
        {"type 0 needs no method", "X", "0", "Select Method", {}},
    };
    for (const UserDefCase& c : cases) {
        SCOPED_TRACE(c.what);
        w.txtUserDef1->setMaxLength(32);  // a pasted name may be longer than the box takes from the keyboard
        w.txtUserDef1->setValidator(nullptr);
        w.txtUserDef1->setText(c.name);
        // Puts the text in the edit field without choosing a list item, so the check must go by
        // the text shown.
        w.cboUserDef1->setEditText(c.type);
        w.cboUserDef2->setEditText(c.method);
        forms::ScriptedReplies replies;
        w.CheckUserDefStep();
        QStringList shown;
        for (const forms::Shown& s : replies.shown()) shown << s.text;
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(vxmain().bExit, !c.messages.isEmpty());
    }
}

TEST_F(WizardChecks, TheHolidayStepWantsADateAndAHolidayAndKeepsTheSeriesLimit) {
    frmWizard2& w = load(7, 400);
    {
        forms::ScriptedReplies replies;
        // With neither a date nor a holiday given, both messages come in one pass, the date's
        // first.
        w.CheckHolidayStep();
        ASSERT_EQ(replies.shown().size(), 2u);
        EXPECT_EQ(replies.shown()[0].text, "You must enter the calendar date of the first observation in your data.");
        EXPECT_EQ(replies.shown()[0].title, "For Your Information");
        EXPECT_EQ(replies.shown()[1].text, "You must select a series before processing can continue.");
        EXPECT_EQ(replies.shown()[1].title, "Process Error");
        EXPECT_TRUE(vxmain().bExit);
    }
    // A first date on this step goes to the user-defined page, which can no longer change it.
    w.dtpHolidays->setDate(QDate(2020, 3, 2));
    w.lstHolidays1->item(0)->setSelected(true);
    w.cmdSelect_Click();
    {
        forms::ScriptedReplies replies;
        w.CheckHolidayStep();
        EXPECT_TRUE(replies.shown().empty());
        EXPECT_FALSE(vxmain().bExit);
        EXPECT_EQ(w.dtpUserDef->date(), QDate(2020, 3, 2));
        EXPECT_FALSE(w.dtpUserDef->isEnabled());
    }
    // 149 series of the data set and 2 holidays pass the limit of 150 by 1.
    w.clsBPProp.setNumberOfSeries(149);
    // The holiday chosen before has left this list, so item 0 is now a different one and the
    // selection grows to two.
    w.lstHolidays1->item(0)->setSelected(true);
    w.cmdSelect_Click();
    forms::ScriptedReplies replies;
    w.CheckHolidayStep();
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text,
              "By adding the 2 selected series you would exceed the maximum number of series in a model, 150. You must "
              "reduce your selection by 1 series.");
}

TEST_F(WizardChecks, NextCountsEachSeriesOnceAndUntickingTakesTheCountBack) {
    frmWizard2& w = load();
    w.cmdNav_Click(frmWizard2::Next);
    EXPECT_EQ(w.iCurStep, 0) << "nothing ticked: Options again";
    // Uses click() because it acts as the user would and sends the clicked signal, which
    // setChecked() does not.
    w.chkAddLevel->click();
    w.chkAddTrend->click();
    w.cmdNav_Click(frmWizard2::Next);
    EXPECT_EQ(w.interventionPages->currentIndex(), frmWizard2::Level);
    w.interventions[0].txt[0]->clear();
    w.cmdNav_Click(frmWizard2::Next);
    // The empty starting year fails the level check, so Next must neither turn the page nor count
    // the series.
    EXPECT_EQ(w.interventionPages->currentIndex(), frmWizard2::Level) << "an empty box keeps the page";
    w.interventions[0].txt[0]->setText("1996");
    w.cmdNav_Click(frmWizard2::Next);
    EXPECT_EQ(w.interventionPages->currentIndex(), frmWizard2::Trend);
    w.cmdNav_Click(frmWizard2::Back);
    EXPECT_EQ(w.interventionPages->currentIndex(), frmWizard2::Level);
    w.cmdNav_Click(frmWizard2::Next);
    // Next has now accepted the level page twice, before and after Back, and the level still
    // counts as one new series.
    EXPECT_EQ(w.iNewSeriesCount, 1);
    w.cmdNav_Click(frmWizard2::Next);
    EXPECT_EQ(w.iCurStep, 5);
    EXPECT_EQ(w.iNewSeriesCount, 2);
    EXPECT_TRUE(w.cmdNav[frmWizard2::Finish]->isEnabled());
    w.cmdNav_Click(frmWizard2::Back);
    EXPECT_EQ(w.interventionPages->currentIndex(), frmWizard2::Trend);
    EXPECT_TRUE(w.cmdNav[frmWizard2::Finish]->isEnabled()) << "Finish stays once reached";
    w.cmdNav_Click(frmWizard2::Back);
    w.cmdNav_Click(frmWizard2::Back);
    EXPECT_EQ(w.iCurStep, 0);
    // The level was counted, so unticking takes 2 down to 1. The two clicks that follow tick and
    // untick it without a Next between them, so there is no count to take back.
    w.chkAddLevel->click();
    EXPECT_EQ(w.iNewSeriesCount, 1);
    w.chkAddLevel->click();
    w.chkAddLevel->click();
    EXPECT_EQ(w.iNewSeriesCount, 1) << "an uncounted level takes nothing back";

    // All 11 holidays join the one series still counted, the trend, which makes 12 and empties the
    // list of available ones.
    w.cmdSelectAll_Click();
    EXPECT_EQ(w.iNewSeriesCount, 12);
    EXPECT_EQ(w.lstHolidays1->count(), 0);
    w.chkAddHoliday->click();
    // The first click ticks the box and the second unticks it; the second is what returns the
    // holidays and takes their 11 off the count.
    w.chkAddHoliday->click();  // unticked: every holiday goes back
    EXPECT_EQ(w.iNewSeriesCount, 1);
    EXPECT_EQ(w.lstHolidays1->count(), 11);
    forms::ScriptedReplies replies;
    w.cmdSelect_Click();
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text,
              "You must highlight one of the available holidays before you press the \"Select\" button!");
}

TEST_F(WizardChecks, AnUnsupportedSeasonalityLeavesOnlyCancel) {
    write("in/SET.asc", simulatedSet(2, 20, false, 1));
    frmWizard2 w(nullptr);
    forms::ScriptedReplies replies;
    // Loading still succeeds for a seasonality that is not served. The window stays open with its
    // message, and Cancel is the button left to leave by.
    EXPECT_TRUE(w.Form_Load(appPath("in/SET.asc")));
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].text,
              "Generated series can only be created for datasets that have a seasonality of 1, 4, 5, 7, 12, or "
              "52(holidays only).\r\nPlease cancel process.");
    for (int b : {frmWizard2::Back, frmWizard2::Next, frmWizard2::Finish}) EXPECT_FALSE(w.cmdNav[static_cast<std::size_t>(b)]->isEnabled());
    EXPECT_FALSE(w.chkAddLevel->isEnabled());
    EXPECT_TRUE(w.cmdNav[frmWizard2::Cancel]->isEnabled());
}

TEST_F(WizardChecks, CancelAsksAndOnlyYesEndsTheWizard) {
    frmWizard2& w = load();
    w.chkAddLevel->click();
    forms::ScriptedReplies replies;
    // Queues the answer before the click, because the question is asked and answered inside
    // cmdNav_Click.
    replies.message(forms::vbNo);
    w.cmdNav_Click(frmWizard2::Cancel);
    EXPECT_FALSE(vxmain().bExit);
    EXPECT_TRUE(w.chkAddLevel->isChecked());
    replies.message(forms::vbYes);
    w.cmdNav_Click(frmWizard2::Cancel);
    EXPECT_TRUE(vxmain().bExit);
    ASSERT_EQ(replies.shown().size(), 2u);
    EXPECT_EQ(replies.shown()[0].text,
              "Are you sure that you want to cancel?  You will lose any changes that you have made.");
    EXPECT_EQ(replies.shown()[0].title, "Cancellation Notice");
    // Cancelling must not leave a selections file behind, since a later adjustment would read it.
    EXPECT_FALSE(QFileInfo::exists(appPath("in/rwf.his")));
}

// A manual series of type 2: the history grid, then the future grid, whose
// rows continue the history's numbers; a cancelled history drops the series
// from the selections but still shows the future grid.
TEST_F(WizardChecks, AManualSeriesAboveTypeZeroTakesBothGrids) {
    frmWizard2& w = load(4, 40);
    w.sInputPath = appPath("in/");
    w.chkAddUserDef->click();
    w.txtUserDef1->setText("EXTRA");
    w.cboUserDef1->setEditText("2");
    w.cboUserDef2->setEditText("Manual");
    forms::ScriptedReplies replies;
    QStringList rows;
    // The handlers are used in the order they are queued, one for each modal window. The cast to a
    // reference throws if another kind of window opens in that place.
    replies.modal([&](QDialog& d) {
        auto& grid = dynamic_cast<UserDataGrid&>(d);
        EXPECT_EQ(grid.windowTitle(), "Manual Historical Data");
        EXPECT_EQ(grid.spdData->rowCount(), 40);
        grid.cmdCancel_Click();
    });
    replies.modal([&](QDialog& d) {
        auto& grid = dynamic_cast<UserDataGrid&>(d);
        EXPECT_EQ(grid.windowTitle(), "Manual Future Values");
        // Collects the labels of the first column for the check after the window has closed. The
        // 40 quarters fill 1995 to 2004, which makes row 41 the first quarter of 2005.
        for (int r = 0; r < grid.spdData->rowCount(); ++r) rows << grid.spdData->item(r, 0)->text();
        grid.cmdOK_Click();
    });
    w.Do_Finish();
    // Nothing left in the queue proves that both grids were opened, the second one even after the
    // first was cancelled.
    EXPECT_EQ(replies.pending(), 0);
    // 40 quarters from 1995/1 and 4 forecasts: the future rows are observations 41 to 44.
    EXPECT_EQ(rows, (QStringList{"   41   2005/1", "   42   2005/2", "   43   2005/3", "   44   2005/4"}));
    EXPECT_FALSE(w.chkAddUserDef->isChecked());
    EXPECT_EQ(vxmain().iDecimals, 6);
    vxgen::Selections sel;
    QString error;
    // The file is still written and can be loaded after the cancelled history; it just holds no
    // name, method or date for the user series.
    ASSERT_TRUE(vxgen::loadSelections(appPath("in/rwf.his"), sel, error)) << error.toStdString();
    EXPECT_EQ(sel[vxgen::UserDefName], "");
    EXPECT_EQ(sel[vxgen::UserDefMethod], "");
    EXPECT_EQ(sel[vxgen::DateOfFirstObservation], "");
}

// A selections file that does not load: the plain message with the parser's
// reason, and the file is reported as not adjusted and left as it was.
TEST_F(WizardChecks, TheAdjustmentRunShowsASelectionsFileThatDoesNotLoad) {
    frmWizard2& w = load();
    w.sSelectionsFile = appPath("in/rwf.his");
    // The inner element is not closed, so the parser has to fail on the file before any series can
    // be generated.
    write("in/rwf.his", "<BP_Variables><unclosed></BP_Variables>");
    const QByteArray before = read("in/SET.asc");
    frmAdjSeries adjusted(nullptr);
    frmSelAdjSeries picker(nullptr, w, adjusted, appPath("in/"));
    picker.picker->addToChosen("SET.asc");
    forms::ScriptedReplies replies;
    picker.cmdNext_Click();
    // Two messages in this order: the error from loading the selections, then the summary of files
    // not adjusted, which repeats the reason.
    ASSERT_EQ(replies.shown().size(), 2u);
    EXPECT_TRUE(replies.shown()[0].text.startsWith("You have error ")) << replies.shown()[0].text.toStdString();
    EXPECT_TRUE(replies.shown()[1].text.startsWith("FYI! The following ASC file(s) were partially or totally unadjusted"));
    EXPECT_TRUE(replies.shown()[1].text.contains("You have error ")) << replies.shown()[1].text.toStdString();
    EXPECT_EQ(read("in/SET.asc"), before);
    // A file that was not adjusted must not be offered for keeping, and the project must not count
    // as changed.
    EXPECT_TRUE(adjusted.picker->rosterNames().isEmpty());
    EXPECT_FALSE(vxmain().objSeriesProperties().Dirty);
}

TEST(GridLabels, IndexesStandRightAlignedInFiveCharacters) {
    // Observation 7 is six years after 2001. With a seasonality of 1 the label has no period part.
    EXPECT_EQ(observationLabel(7, 2001, 0, 1), "    7   2007");
    EXPECT_EQ(observationLabel(13, 2001, 1, 12), "   13   2002/1");
    // 119 months after March 2005: 108 of them lead to March 2014 and the other 11 to February
    // 2015.
    EXPECT_EQ(observationLabel(120, 2005, 3, 12), "  120   2015/2");
    // Five digits fill the column, so there is no blank in front of the number.
    EXPECT_EQ(observationLabel(10000, 1, 0, 1), "10000   10000");
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

struct XmlNameCase {
    const char* what;
    QString typed;
    int answer;  // to the overwrite question; 0: none asked
    bool accepted;
    QString stored;
};

TEST_F(WizardChecks, TheFileNameDialogChecksTheNameAndAnExistingFile) {
    // The dialog builds the file name from the path it is given, the typed name and a further
    // ".his", so KEEP meets this file.
    write("in/rwf.hisKEEP.his", "x");
    const XmlNameCase cases[] = {
        {"empty", "", 0, false, ""},
        {"new name", " NEW ", 0, true, "NEW"},
        {"existing, No", "KEEP", forms::vbNo, false, ""},
        {"existing, Yes", "KEEP", forms::vbYes, true, "KEEP"},
    };
    for (const XmlNameCase& c : cases) {
        SCOPED_TRACE(c.what);
        frmXMLName dialog(nullptr, appPath("in/rwf.his"));
        dialog.txtXMLName->setText(c.typed);
        forms::ScriptedReplies replies;
        // An answer is queued only where a question is expected. The cases without one check for
        // acceptance and the stored name.
        if (c.answer) replies.message(c.answer);
        dialog.cmdOK_Click();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        // " NEW " is stored without its blanks. When the user declines to overwrite, nothing is
        // stored and the box is emptied for another name.
        EXPECT_EQ(dialog.sXMLName, c.stored);
        if (c.typed.isEmpty()) {
            ASSERT_EQ(replies.shown().size(), 1u);
            EXPECT_EQ(replies.shown()[0].text, "You must enter the name for the xml file.");
        }
        if (c.answer) {
            ASSERT_EQ(replies.shown().size(), 1u);
            EXPECT_EQ(replies.shown()[0].text, "Warning: the file you have chosen already exists. Overwrite?\"");
            EXPECT_EQ(replies.shown()[0].title, "File Exists");
        }
        if (c.answer == forms::vbNo) { EXPECT_TRUE(dialog.txtXMLName->text().isEmpty()); }
    }
    frmXMLName dialog(nullptr, QString());
    dialog.txtXMLName->setText(QString(30, QLatin1Char('A')));
    // The box itself cuts the 30 characters to 22, so there is no message for a name that is too
    // long.
    EXPECT_EQ(dialog.txtXMLName->text().size(), 22);
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

// The properties picker takes one file, and only one of a seasonality the
// generator serves.
TEST_F(WizardChecks, ThePropertiesPickerTakesOneFileOfASupportedSeasonality) {
    write("in/Q.asc", simulatedSet(4, 20, false, 1));
    write("in/H.asc", simulatedSet(2, 20, false, 1));
    frmWizard2 w(nullptr);
    frmSelectSeries picker(nullptr, w, appPath("in/"));
    picker.lstRoster->addItems({"H.asc", "Q.asc"});
    forms::ScriptedReplies replies;
    // Pressed with nothing chosen yet, which gives the first of the three messages compared below.
    picker.cmdNext_Click();
    picker.lstRoster->item(0)->setSelected(true);
    picker.lstRoster->item(1)->setSelected(true);
    picker.cmdAdd_Click();
    EXPECT_EQ(picker.lstChosen->count(), 1) << "one file moves however many are selected";
    picker.lstRoster->item(0)->setSelected(true);
    // One file is already chosen, so this second Add must be refused and H.asc must stay the
    // chosen one.
    picker.cmdAdd_Click();
    ASSERT_EQ(picker.lstChosen->item(0)->text(), "H.asc");
    picker.cmdNext_Click();  // H.asc: seasonality 2
    EXPECT_TRUE(vxmain().bExit);
    // The refused file goes back to the available list, so the user can choose another without
    // removing it first.
    EXPECT_EQ(picker.lstChosen->count(), 0);
    EXPECT_EQ(picker.lstRoster->count(), 2);
    QStringList shown;
    for (const forms::Shown& s : replies.shown()) shown << s.text;
    // The messages belong to three presses in turn: Next with an empty list, the attempt to choose
    // a second file, and Next with H.asc, whose seasonality is 2.
    EXPECT_EQ(shown, (QStringList{
        "FYI!  No files listed in the \"Chosen\" column!  Highlight a file name listed under \"Available\" and click "
        "\"Add\" to add file before continuing.",
        "FYI!  You may only select one ASC file. If you want to change the selected file, you must first delete it from "
        "the chosen list.",
        "Generated series can only be created for datasets that have a seasonality of 1, 4, 5, 7, 12, or 52.\r\n"}));
    // Q.asc opens the wizard on its header.
    select(*picker.lstRoster, {"Q.asc"});
    picker.cmdAdd_Click();
    // The handler looks at the wizard and returns without closing it. That leads to the cancel
    // question, which is answered by the vbYes queued below.
    replies.modal([](QDialog& d) {
        auto& wz = dynamic_cast<frmWizard2&>(d);
        EXPECT_EQ(wz.clsBPProp.Seasonality(), 4);
        // Quarterly data get no holiday series, so the box cannot be ticked.
        EXPECT_FALSE(wz.chkAddHoliday->isEnabled());
    });
    replies.message(forms::vbYes);  // the cancel question when the window is left open
    picker.cmdNext_Click();
    EXPECT_TRUE(vxmain().bExit) << "the wizard was cancelled";
    EXPECT_EQ(picker.result(), QDialog::Rejected);
}

TEST_F(WizardChecks, SaveFilesKeepsTheChosenFilesWithoutTheirBackups) {
    cBatchFile project;
    project.setInDirectory(appPath("in"));
    for (const char* name : {"A.asc", "B.asc"}) {
        write(QStringLiteral("in/") + name, "adjusted");
        // The backup has a different content from the file beside it, so the checks below can tell
        // which of the two was removed or overwritten.
        write(QStringLiteral("in/ASCBACKUP/") + name, "original");
        project.Add_File(name, 0, 0, "00/00/00");
    }
    frmAdjSeries kept(nullptr);
    // The dialog holds a plain pointer to the project. The project is declared first and so
    // outlives the dialog.
    kept.project = &project;
    kept.addAdjusted("A.asc");
    kept.addAdjusted("B.asc");
    // A file adjusted a second time must not be listed twice.
    kept.addAdjusted("A.asc");
    EXPECT_EQ(kept.picker->rosterNames(), (QStringList{"A.asc", "B.asc"}));
    forms::ScriptedReplies replies;
    kept.cmdNext_Click();
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_TRUE(replies.shown()[0].text.startsWith("FYI!  No files listed in the \"Chosen\" column!"));
    kept.lstRoster->item(0)->setSelected(true);
    kept.cmdAdd->click();
    kept.cmdNext_Click();
    // Keeping A.asc removes its backup and leaves the file as it is. B.asc was not chosen, so its
    // backup stays.
    EXPECT_FALSE(QFileInfo::exists(appPath("in/ASCBACKUP/A.asc")));
    EXPECT_EQ(read("in/ASCBACKUP/B.asc"), "original");
    EXPECT_EQ(read("in/A.asc"), "adjusted");
    // The list is emptied altogether, including B.asc, which was not chosen.
    EXPECT_TRUE(kept.picker->rosterNames().isEmpty()) << "the next adjustment starts afresh";
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

// Daily data: the first date typed on the Holidays step reaches the
// generator through rwf.his, which places Christmas on its day.
TEST_F(WizardChecks, ADailySetsHolidaysFallOnTheirDatesFromTheTypedFirstDate) {
    frmWizard2& w = load(7, 30);
    w.sInputPath = appPath("in/");
    // Daily data offer 18 holidays, against the 11 that the monthly set of the navigation test
    // offers.
    EXPECT_EQ(w.lstHolidays1->count(), 18);
    EXPECT_EQ(w.dtpHolidays->maximumDate(), QDate::currentDate());
    w.chkAddHoliday->click();
    w.cmdNav_Click(frmWizard2::Next);
    // With the holiday box alone ticked, Next goes from the options straight to step 2 and then to
    // the last step, 5.
    EXPECT_EQ(w.iCurStep, 2);
    // Christmas is five days after this date, so its 1 must stand at index 5 of the history,
    // counted from 0.
    w.dtpHolidays->setDate(QDate(2020, 12, 20));
    select(*w.lstHolidays1, {"M_CHRISTMAS"});
    w.cmdSelect_Click();
    grab(w, "batch-addseries-2-holidays-daily");
    forms::ScriptedReplies replies;
    w.cmdNav_Click(frmWizard2::Next);
    EXPECT_TRUE(replies.shown().empty());
    EXPECT_EQ(w.iCurStep, 5);
    // Writes the selections to rwf.his. The adjustment below works from that file, so it has to
    // come after this call.
    w.Do_Finish();
    vxgen::Selections sel;
    QString error;
    ASSERT_TRUE(vxgen::loadSelections(appPath("in/rwf.his"), sel, error)) << error.toStdString();
    EXPECT_EQ(sel[vxgen::Dateof1stHolidayObservation], "12/20/2020");
    EXPECT_EQ(sel[vxgen::MinorPeriod], "1");
    EXPECT_EQ(sel[vxgen::MajorPeriod], "1") << "day data count their years from 1, as the generator reads them";
    // The adjustment names the renamed output series beside its success.
    frmAdjSeries kept(nullptr);
    frmSelAdjSeries picker(nullptr, w, kept, appPath("in/"));
    picker.picker->addToChosen("SET.asc");
    picker.cmdNext_Click();
    EXPECT_TRUE(w.clsSelections.bGenSuccess);
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_TRUE(replies.shown()[0].text.startsWith("FYI!  All ASC file(s) were successfully adjusted.\r\n\r\n"));
    EXPECT_TRUE(replies.shown()[0].text.contains("The name of the output series has been changed to incorporate the date "
                                                 "of the first observation in your data: __122020SALES"))
        << replies.shown()[0].text.toStdString();
    EXPECT_EQ(kept.picker->rosterNames(), QStringList{"SET.asc"});
    // Reads the adjusted file again from disk, so the check covers what was written and not what
    // the wizard holds in memory. An empty refusal means that the file could be read.
    const vxtools::ProblemSetFile adjusted = vxtools::readProblemSetFile(appPath("in/SET.asc").toStdString());
    ASSERT_EQ(adjusted.refusal, "");
    EXPECT_EQ(onesAt(seriesNamed(adjusted.set, "M_CHRISTMAS").history), (std::vector<int>{5}));
}

}  // namespace
}  // namespace vxtest

namespace vxtest {
namespace {

struct LoadCase {
    const char* what;
    int seasonality, beginYear, beginPeriod, observations, forecasts;
    QStringList methods;
    QDate firstDate;  // weekly data only
};

// What the header offers: the methods by seasonality and length, and the
// first date of weekly data (week 1 starts on the Sunday nearest 1 January).
TEST_F(WizardChecks, TheHeaderDecidesTheMethodsAndTheWeeklyFirstDate) {
    const QStringList monthly = {"Manual", "Month", "4-4-5", "Business Days"};
    // Forecasts count towards the length: 10 + 2 months reach the 12 that bring the two effect
    // methods, 11 + 0 do not. For weekly data 24 weeks are too few for MonthlyEffect and 64 are
    // enough. In 2004 the Sunday nearest 1 January is the 4th, so week 3 begins on the 18th.
    const LoadCase cases[] = {
        {"monthly, 12 periods", 12, 2001, 1, 10, 2, monthly + QStringList{"MonthlyEffect", "QuarterlyEffect"}, {}},
        {"monthly, 11 periods", 12, 2001, 1, 11, 0, monthly, {}},
        {"quarterly, 3 periods", 4, 2001, 1, 3, 0, {"Manual", "Quarter"}, {}},
        {"weekly from 2004 week 3", 52, 2004, 3, 20, 4, {"Manual", "Business Days"}, QDate(2004, 1, 18)},
        {"weekly from 2001 week 1", 52, 2001, 1, 60, 4, {"Manual", "Business Days", "MonthlyEffect"}, QDate(2000, 12, 31)},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        AscFile file;
        file.seasonality = c.seasonality;
        file.beginYear = c.beginYear;
        file.beginPeriod = c.beginPeriod;
        file.forecasts = c.forecasts;
        file.series = {outputSeries("SALES", c.observations)};
        write("in/SET.asc", QByteArray::fromStdString(ascText(file)));
        frmWizard2 w(nullptr);
        ASSERT_TRUE(w.Form_Load(appPath("in/SET.asc")));
        QStringList methods;
        for (int i = 0; i < w.cboUserDef2->count(); ++i) methods << w.cboUserDef2->itemText(i);
        EXPECT_EQ(methods, c.methods);
        // The prompt is shown as text but is not an item of the list, as the exact comparison of
        // the items above shows.
        EXPECT_EQ(w.cboUserDef2->currentText(), "Select Method");
        // The monthly and quarterly rows leave the date invalid and skip this part. For weekly
        // data both date fields get the date worked out from the header, and holidays are not
        // offered.
        if (c.firstDate.isValid()) {
            EXPECT_EQ(w.dtpHolidays->date(), c.firstDate);
            EXPECT_EQ(w.dtpUserDef->date(), c.firstDate);
            EXPECT_FALSE(w.chkAddHoliday->isEnabled());
        }
    }
}

}  // namespace
}  // namespace vxtest

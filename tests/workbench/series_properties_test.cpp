// The File/New properties dialog: the checks on each box as it is left or
// typed into, and at OK, with the messages they show and what they keep.
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "common/foundation/workbench_data.h"
#include "platform/forms/scripted_replies.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/controls/BuddySpinBox.h"
#include "workbench/dialogs/SeriesProp.h"

namespace {

using SeriesProperties = vxtest::WorkbenchTest;

// Sets the whole text in one step instead of sending key events. The tests therefore call the
// KeyUp and LostFocus handlers themselves, and only what the dialog ties to the text changing runs
// without such a call.
void type(BuddySpinBox* box, const char* text) { box->setText(QString::fromLatin1(text)); }

// The messages shown since `replies` began, each as "title|text".
QStringList messages(const forms::ScriptedReplies& replies) {
    // Only dialogs of the Message kind are taken, in the order `shown` gives them, so a test can
    // check the number of messages as well as their wording.
    QStringList out;
    for (const forms::Shown& s : replies.shown(forms::DialogKind::Message)) out << s.title + "|" + s.text;
    return out;
}

// Each row runs against a new dialog, so boxes that a row does not fill keep their starting
// values. The rows that type 13 into the minor period rely on this: they expect a limit of 12
// without ever setting the frequency.
TEST_F(SeriesProperties, EachBoxRefusesWhatItCannotTakeWithItsMessage) {
    const QString exceeds = "Series Properites|The value input for frequency exceeds the maximum value of 200";
    // A row pairs an action with two results: the message it causes and the text left in the box.
    // Both matter, because some checks only complain (250 stays 250) while others also correct the
    // box (13 becomes 12).
    const struct {
        const char* what;
        // Fills the box and then calls the one handler under test. The same input can end
        // differently by handler: a minor period of 13 becomes 12 on KeyUp but stays 13 on
        // LostFocus.
        std::function<void(SeriesProp&)> act;
        // A message that starts with '|' leaves the title open; with any other, title and text
        // must both match.
        QString message;                             // "" for none
        std::function<QString(SeriesProp&)> after;   // the box's text afterwards
        const char* expected;
    } cases[] = {
        {"frequency over 200 stays",
         [](SeriesProp& d) { type(d.udSeasonality, "250"); d.txtSeasonality_LostFocus(); }, exceeds,
         [](SeriesProp& d) { return d.udSeasonality->text(); }, "250"},
        {"frequency 0",
         [](SeriesProp& d) { type(d.udSeasonality, "0"); d.txtSeasonality_LostFocus(); },
         "Series Properites|The value input for seasonality must be greater than 0. ",
         [](SeriesProp& d) { return d.udSeasonality->text(); }, "0"},
        {"frequency 52 passes",
         [](SeriesProp& d) { type(d.udSeasonality, "52"); d.txtSeasonality_LostFocus(); }, "",
         [](SeriesProp& d) { return d.udSeasonality->text(); }, "52"},
        {"minor period 13 of 12 is set to 12",
         [](SeriesProp& d) { type(d.udBegPeriod, "13"); d.txtBegPeriod_KeyUp(); },
         "|The maximum value for Beginning Period is 12.\r\nThe value will be set to the maximum.",
         [](SeriesProp& d) { return d.udBegPeriod->text(); }, "12"},
        {"minor period 0 is set to 1",
         [](SeriesProp& d) { type(d.udBegPeriod, "0"); d.txtBegPeriod_KeyUp(); },
         "|For Series with a Seasonality greater than 1, the minimum value for Beginning Period is 1.The value "
         "will be set to the minimum.",
         [](SeriesProp& d) { return d.udBegPeriod->text(); }, "1"},
        {"minor period over the frequency stays when left",
         [](SeriesProp& d) { type(d.udBegPeriod, "13"); d.txtBegPeriod_LostFocus(); },
         "Series Properites|The value input for Beginning Period cannot exceed the selected seasonality. ",
         [](SeriesProp& d) { return d.udBegPeriod->text(); }, "13"},
        {"major period empty",
         [](SeriesProp& d) { type(d.udBegYear, ""); d.txtBegYear_LostFocus(); },
         "Series Properties|The value input for Major Period must be greater than 0. ",
         [](SeriesProp& d) { return d.udBegYear->text(); }, ""},
        {"observations 12000 are set to 10000",
         [](SeriesProp& d) { type(d.udNumObservations, "12000"); d.txtNumObservations_KeyUp(); },
         "|The maximum value for Observations is 10000.\r\nThe value will be set to the maximum.",
         [](SeriesProp& d) { return d.udNumObservations->text(); }, "10000"},
        {"observations empty",
         [](SeriesProp& d) { type(d.udNumObservations, ""); d.txtNumObservations_LostFocus(); },
         "Historical Data, Observations|Input value is less than the minimum number of observations (1)",
         [](SeriesProp& d) { return d.udNumObservations->text(); }, ""},
        {"observations over the maximum when left",
         [](SeriesProp& d) { type(d.udNumObservations, "10001"); d.txtNumObservations_LostFocus(); },
         "Historical Data, Observations|Input value has exceeded the maximum number of observations (10000)",
         [](SeriesProp& d) { return d.udNumObservations->text(); }, "10001"},
        {"a name of 14 characters passes",
         [](SeriesProp& d) { d.txtSeriesName->setText("ABCDEFGHIJKLMN"); d.txtSeriesName_LostFocus(); }, "",
         [](SeriesProp& d) { return d.txtSeriesName->text(); }, "ABCDEFGHIJKLMN"},
        {"a name of 20 characters is cut to 14",
         [](SeriesProp& d) { d.txtSeriesName->setText("ABCDEFGHIJKLMNOPQRST"); d.txtSeriesName_LostFocus(); },
         "Series Properties|The output series name (ABCDEFGHIJKLMNOPQRST) exceeds the limit of 14 characters. We "
         "will truncate all the characters after the 14th. You may wish to correct the series name. ",
         [](SeriesProp& d) { return d.txtSeriesName->text(); }, "ABCDEFGHIJKLMN"},
        {"signs that names take stay",
         [](SeriesProp& d) { d.txtSeriesName->setText("a(B)+c-9_"); d.txtSeriesName_LostFocus(); }, "",
         [](SeriesProp& d) { return d.txtSeriesName->text(); }, "a(B)+c-9_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the dialog so that it is already recording while the dialog is built and
        // is destroyed after it. A message shown by the constructor would count against the row
        // too.
        forms::ScriptedReplies replies;
        SeriesProp dialog;
        c.act(dialog);
        const QStringList shown = messages(replies);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
        } else {
            // An ASSERT, because `shown[0]` is read next and would be out of range on an empty
            // list. A failure here leaves the whole test, so later rows do not run.
            ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
            // A message without a title of its own shows the box's default one.
            if (c.message.startsWith('|')) {
                // The '|' is part of the comparison, so the text must match from its first
                // character and only the title before it is free.
                EXPECT_TRUE(shown[0].endsWith(c.message)) << shown[0].toStdString();
            } else {
                EXPECT_EQ(shown[0], c.message);
            }
        }
        EXPECT_EQ(c.after(dialog), c.expected);
    }
}

// The name holds two refused characters, the space and the dot. Each becomes '_' and brings its
// own message, hence two. At 10 characters the name is under the limit of 14, so no message about
// cutting it is added.
TEST_F(SeriesProperties, EachRefusedCharacterOfANameHasItsMessage) {
    forms::ScriptedReplies replies;
    SeriesProp dialog;
    dialog.txtSeriesName->setText("my sales.2");
    dialog.txtSeriesName_LostFocus();
    EXPECT_EQ(dialog.txtSeriesName->text(), "my_sales_2");
    const QStringList shown = messages(replies);
    ASSERT_EQ(shown.size(), 2);
    // The first message quotes the name as it was typed, before either character was replaced.
    EXPECT_TRUE(shown[0].startsWith("Series Properties|The series name, my sales.2, is not in the correct format."));
    EXPECT_TRUE(shown[0].endsWith("You may wish to correct the seies name."));
}

TEST_F(SeriesProperties, FrequencyOneHasNoMinorPeriodAndOthersStartAtOne) {
    forms::ScriptedReplies replies;
    SeriesProp dialog;
    // No handler is called here: changing the frequency text is enough to reset the minor period.
    type(dialog.udSeasonality, "1");
    EXPECT_EQ(dialog.udBegPeriod->text(), "0");
    type(dialog.udSeasonality, "4");
    EXPECT_EQ(dialog.udBegPeriod->text(), "1");
    // The arrows step only up to the frequency.
    dialog.udBegPeriod->stepBy(10);
    // Ten steps up from 1 would give 11; the box stops at the frequency, 4.
    EXPECT_EQ(dialog.udBegPeriod->text(), "4");
}

TEST_F(SeriesProperties, OkRefusesAndKeepsTheDialogOpen) {
    // Each row spoils one entry and keeps the others acceptable, so a refusal can be traced to
    // that entry. An empty name brings a message, while a name of three spaces is refused
    // silently.
    const struct {
        const char* what;
        const char* name;
        const char* frequency;
        const char* year;
        const char* period;
        QString message;  // "" for a refusal without a message
    } cases[] = {
        {"no name", "", "12", "1990", "1", "Series Properties|You must supply a series name before you can continue. "},
        {"blank name", "   ", "12", "1990", "1", ""},
        {"major period 0", "SALES", "12", "0", "1",
         "Series Properties|The value input for Major Period must be greater than 0. "},
        {"major period empty", "SALES", "12", "", "1",
         "Series Properties|The value input for Major Period must be greater than 0. "},
        {"frequency 0", "SALES", "0", "1990", "1", ""},
        {"frequency 250", "SALES", "250", "1990", "1",
         "Series Properites|The value input for frequency exceeds the maximum value of 200"},
        {"minor period over the frequency", "SALES", "4", "1990", "5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forms::ScriptedReplies replies;
        // `wbData()` is shared by all rows, so the marker is set again for each one. If OK handed
        // anything back despite refusing, the marker would be overwritten.
        wbData().sDataName = "unchanged";
        SeriesProp dialog;
        dialog.txtSeriesName->setText(c.name);
        // The frequency goes in before the minor period because a change of frequency can rewrite
        // that box, which would lose the value the row wants to test.
        type(dialog.udSeasonality, c.frequency);
        type(dialog.udBegYear, c.year);
        type(dialog.udBegPeriod, c.period);
        dialog.cmdOK_Click();
        // A QDialog that has not been finished reports 0, which is Rejected, so this fails only if
        // OK accepted the entries.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(wbData().sDataName, "unchanged");
        const QStringList shown = messages(replies);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
        } else {
            // Compares the complete list, so a second message or a different title fails the row
            // as well.
            EXPECT_EQ(shown, QStringList{c.message});
        }
    }
}

// The minor period is never typed: frequency 1 sets it to 0 and disables its box, and OK must hand
// back that 0.
TEST_F(SeriesProperties, OkHandsBackWhatWasEntered) {
    forms::ScriptedReplies replies;
    SeriesProp dialog;
    dialog.showObservations(true);
    dialog.txtSeriesName->setText("SALES");
    type(dialog.udSeasonality, "1");
    type(dialog.udBegYear, "2024");
    type(dialog.udNumObservations, "");  // OK does not test the count
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const WorkbenchData& d = wbData();
    // The name comes back padded with spaces to 22 characters: 5 for SALES plus 17.
    EXPECT_EQ(d.sDataName, "SALES" + QString(17, ' '));
    EXPECT_EQ(d.iSeasonality, 1);
    EXPECT_EQ(d.iBeginYear, 2024);
    EXPECT_EQ(d.iBeginPeriod, 0);
    // The empty count box is handed back as 0.
    EXPECT_EQ(d.iObservationCount, 0);
    EXPECT_FALSE(dialog.udBegPeriod->isEnabled());
}

TEST_F(SeriesProperties, CancelHandsBackTheMarkerAndKeepsTheCount) {
    forms::ScriptedReplies replies;
    // A count other than 0 is stored first, so that a cancel which cleared it would be noticed.
    wbData().iObservationCount = 7;
    SeriesProp dialog;
    dialog.txtSeriesName->setText("SALES");
    dialog.cmdCancel_Click();
    // The marker replaces the name, so the SALES typed above is not handed back. Unlike a name
    // from OK, it is not padded.
    EXPECT_EQ(wbData().sDataName, "_cancel");
    EXPECT_EQ(wbData().iSeasonality, 0);
    EXPECT_EQ(wbData().iObservationCount, 7);
}

}  // namespace

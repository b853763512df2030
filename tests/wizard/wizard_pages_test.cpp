// The option pages: what each writes into the rules, the rules that tie its
// boxes to its fields, and the checks that keep a page on display.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>

#include "common/wizard/report_display_page.h"
#include "common/wizard/rule_access.h"
#include "tests/wizard/wizard_test.h"

namespace {

using vxtest::ruleValue;

// The tests drive the wizard through its own controls and then read the stored rules back as text,
// so a page can fail on what it shows or on what it writes.
class Pages : public vxtest::WizardTest {
public:
    // User rules, on the tree page of the estimation options.
    frmWizard1& onTree() {
        // Stored rules and problem set have to be in place before this call, because it opens the
        // wizard first. The three steps then pass the rules page and the identification page and
        // end on the estimation page.
        frmWizard1& w = open();
        type(0);
        next();
        next();
        next();
        return w;
    }
    void leave(QLineEdit* field) {
        // setText alone sends no focus-out, so a rewriting that waits for it has to be triggered
        // by hand. sendEvent delivers before it returns and takes no ownership, so the event can
        // live on the stack and the caller can read the field straight away.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(field, &out);
    }
};

TEST_F(Pages, EstimationSwitchedOnStoresItsDefaults) {
    // The lambda is called on the spot, so the current rules are read and changed in full before
    // the file is written.
    vxtest::writeFile(run.file("ENGINE.USR"), [&] {
        // Stored off, every box of the pages unticked.
        std::string r = rules();
        // A value is the four characters after the first bar that follows its keyword. Four
        // characters replace four, so the columns behind them do not move. Each keyword has to be
        // present, since the position is counted from where it was found.
        for (const char* keyword : {"ENABLE MODEL ESTIMATION", "(STOCHASTIC", "(DETERMINISTIC STRUCTURE", "INCLUDE PULSE", "INCLUDE STEP",
                                    "INCLUDE SEASONAL PULSE", "DISCRETE", "FIXUP FOR FIXED EFFECTS", "NECESSITY TEST:", "LOCAL TREND",
                                    "CONSTANCY OF PARAMETERS"})
            r.replace(r.find('|', r.find(keyword)) + 1, 4, "   0");
        return r;
    }());
    frmWizard1& w = onTree();
    ASSERT_EQ(optionsPage(), "fraModelEstimation1");
    // Apart from these two clicks nothing is ticked or typed, so the values expected below come
    // from what the pages fill in themselves or from what was stored.
    w.cmdModelEst[2]->click();
    w.cmdModelEst[4]->click();
    next();
    const std::string r = rules();
    // The values are compared with their padding: whole numbers are right-aligned in four columns,
    // as in "  20", and levels carry one decimal. Switching estimation on does not switch on
    // everything: LOCAL TREND and CONSTANCY OF PARAMETERS stay at 0, and CONSTANCY TEST stays
    // blank.
    const struct { const char* keyword; const char* value; } stored[] = {
        {"ENABLE MODEL ESTIMATION", "   1"}, {"(STOCHASTIC", "   1"}, {"(DETERMINISTIC STRUCTURE", "   1"},
        {"INCLUDE PULSE", "   1"}, {"INCLUDE STEP", "   1"}, {"INCLUDE SEASONAL PULSE", "   1"}, {"DISCRETE", "   1"},
        {"FIXUP FOR FIXED EFFECTS", "   1"}, {"NECESSITY TEST:", "   1"}, {"LOCAL TREND", "   0"},
        {"CONSTANCY OF PARAMETERS", "   0"}, {"SQUARES", "00.1"}, {"PARAMETER VALUES", "00.1"}, {"CONSTANCY TEST", ""},
        {"ITERATIONS", "  20"}, {"LEVEL FOR NECESSITY", "95.0"}, {"(SS)", "95.0"}, {"(DS)", "90.0"},
        {"TO BE IDENTIFIED", "   5"}, {"LEVEL FOR VARIANCE", "90.0"}, {"RESIDUALS TO POOL", "   5"}, {"OBSERVATIONS IN GROUP", "   8"},
    };
    for (const auto& s : stored) EXPECT_EQ(ruleValue(r, s.keyword), s.value) << s.keyword;
}

TEST_F(Pages, DeterministicSufficiencyOpensAndClosesItsInclusionBoxes) {
    frmWizard1& w = onTree();
    // Closing the master box has to do two things: disable its five dependent boxes and empty
    // their three fields, so that no old number is left behind a closed box.
    w.chkModelEst[3]->setChecked(false);
    for (int b : {5, 7, 8, 9, 15}) EXPECT_FALSE(w.chkModelEst[static_cast<std::size_t>(b)]->isEnabled()) << b;
    for (int f : {5, 6, 7}) EXPECT_TRUE(w.txtModelEst[static_cast<std::size_t>(f)]->text().isEmpty()) << f;
    // The fields are empty at this point, so the 90.0, 5 and 8 below must have been filled in by
    // the tick itself.
    w.chkModelEst[3]->setChecked(true);
    for (int b : {5, 7, 8, 9, 15}) EXPECT_TRUE(w.chkModelEst[static_cast<std::size_t>(b)]->isChecked()) << b;
    EXPECT_EQ(w.txtModelEst[5]->text(), "90.0");
    EXPECT_EQ(w.txtModelEst[6]->text(), "5");
    EXPECT_EQ(w.txtModelEst[7]->text(), "8");
    // setChecked signals a change only when the state differs. Unticking first makes sure that the
    // next line is a real change, whatever the rules had set.
    w.chkModelEst[14]->setChecked(false);
    w.chkModelEst[14]->setChecked(true);
    EXPECT_EQ(w.txtModelEst[12]->text(), "99.0");
    w.chkModelEst[14]->setChecked(false);
    EXPECT_TRUE(w.txtModelEst[12]->text().isEmpty());
}

TEST_F(Pages, EstimationChecksStopAtTheFirstFailingField) {
    // Each row breaks one field, mostly just past a limit: 100 against 99.9, 150 against 149, 49.9
    // against 50.0. Empty and blank differ for field 4: empty text asks for the missing entry, a
    // single space gets the range message. Fields 7 and 11 answer empty text with their range
    // message.
    const struct { int field; const char* text; const char* title; const char* message; } cases[] = {
        {1, "100", "Range Input Error", "The Range for the '% Change in Error Sum of Squares' option  is 00.0 To 99.9\r\r"},
        {1, "-1", "Range Input Error", "The Range for the '% Change in Error Sum of Squares' option  is 00.0 To 99.9\r\r"},
        {3, "250", "Range Input Error", "The Range for the 'Maximum Number of Iterations' is 0 to 200.\r\r"},
        {4, "", "Option Input Error", "Since you have enabled the 'Sufficiency (Stochastic Structure)' option, you must enter the "
                                      "'Confidence Level for Sufficiency Test'. \r\rThe Range for the 'Confidence Level' option  is 50.0 To 99.9.\r\r"},
        {4, " ", "Range Input Error", "The Range for the 'Confidence Level' option  is 50.0 To 99.9.\r\r"},
        {6, "150", "Range Input Error", "The Range for the 'Maximum Number of Outliers to be Identified' is 0 to 149\r\r"},
        {7, "", "Range Input Error", "The Range for 'Minimum No. of Observations in \rGroup' is 2 to 10000.\r\r"},
        {11, "", "Range Input Error", "The Range for 'Minimum Number of \rResiduals to Pool' is 5 to 10000.\r\r"},
        {10, "49.9", "Range Input Error", "The Range for the 'Confidence Level' option  is 50.0 To 99.9.\r\r"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps the boxes of earlier cases out of the list, so index
        // 0 is the first message of this case.
        forms::ScriptedReplies replies;
        frmWizard1& w = onTree();
        w.txtModelEst[static_cast<std::size_t>(c.field)]->setText(QLatin1String(c.text));
        w.txtModelEst[12]->setEnabled(true);
        // Ticking this box can write its default of 99.0 into field 12, so the failing "10" has to
        // be typed after the tick or it could be overwritten.
        w.chkModelEst[14]->setChecked(true);
        w.txtModelEst[12]->setText("10");  // fails too, but later
        // Taken after the typing and just before Next, so the comparison covers only what the
        // refused step itself might store.
        const std::string before = rules();
        next();
        EXPECT_EQ(optionsPage(), "fraModelEstimation1") << c.field << " " << c.text;
        EXPECT_TRUE(vxmain().bExit);
        EXPECT_EQ(rules(), before) << "a failing check stores nothing";
        const auto boxes = replies.shown(forms::DialogKind::Message);
        ASSERT_FALSE(boxes.empty());
        // Only the first box is compared. If the checks ran in another order, the message for
        // field 12 could come first and the title or text would differ.
        EXPECT_EQ(boxes[0].title, QLatin1String(c.title)) << c.field << " " << c.text;
        EXPECT_EQ(boxes[0].text, QLatin1String(c.message)) << c.field << " " << c.text;
    }
}

TEST_F(Pages, FewOutliersTakeAwayTheLocalTrends) {
    forms::ScriptedReplies replies;
    frmWizard1& w = onTree();
    w.chkModelEst[8]->setChecked(true);
    // One outlier is within 0 to 149 and passes its own check, but it is too few for local trends.
    // One observation in a group is below the minimum of 2, and that is what keeps the page on
    // display.
    w.txtModelEst[6]->setText("1");
    w.txtModelEst[7]->setText("1");
    next();
    EXPECT_EQ(optionsPage(), "fraModelEstimation1");
    EXPECT_FALSE(w.chkModelEst[8]->isChecked()) << "even when a later check fails";
    EXPECT_FALSE(w.chkModelEst[8]->isEnabled());
}

TEST_F(Pages, LambdaValuesAreCountedAndListedInFourColumns) {
    const struct { std::vector<const char*> rows; const char* count; const char* list; } cases[] = {
        {{"1.00", "0.50", "0.00", "-0.5", "-1.0"}, "   5", "1.000.500.00-0.5-1.0"},
        {{"1.00", "0.50", "0.00", "-0.5", "-1.0", "0.25", "0.75", "-.25", "0.10", "0.20"}, "  10",
         "1.000.500.00-0.5-1.00.250.75-.250.100.20"},
        {{"0.50"}, "   1", "0.50"},  // a single value is a list of one
        {{"1.00", "0.50", "", "0.25"}, "   2", "1.000.500.25"},
    };
    for (const auto& c : cases) {
        forms::ScriptedReplies replies;
        frmWizard1& w = onTree();
        w.cmdModelEst[3]->click();
        ASSERT_EQ(optionsPage(), "fraLambdaEst");
        EXPECT_EQ(w.lblStep[4]->text(), "Enter Lambda Values for Estimation");
        // All ten rows are written, those beyond the case as empty text, so values loaded from the
        // stored rules cannot add to the count.
        for (int i = 0; i < 10; ++i)
            w.txtLambda_Est[static_cast<std::size_t>(i)]->setText(static_cast<std::size_t>(i) < c.rows.size() ? QLatin1String(c.rows[static_cast<std::size_t>(i)]) : QString());
        next();
        // Next on the lambda page leads back to the estimation page it was opened from, not on to
        // the page after it.
        EXPECT_EQ(optionsPage(), "fraModelEstimation1");
        EXPECT_TRUE(w.cmdNav[3]->isEnabled());
        EXPECT_EQ(ruleValue(rules(), "EVALUATE IN EST"), c.count) << c.list;
        EXPECT_EQ(ruleValue(rules(), "(4F4.0)"), c.list);
        EXPECT_EQ(replies.shown().size(), 0u);
    }
}

TEST_F(Pages, LambdaValuesOutOfRangeOrNoNumbersAreRefused) {
    // The bad values go into rows 1 and 2 because row 0 is closed under user rules and would not
    // be checked. Numbers outside the range and text that is no number get different messages.
    const struct { int row; const char* text; const char* message; } cases[] = {
        {1, "1.5", "The Range for Lambda Values is -1.0 to 1.00.\r\r"},
        {2, "-1.1", "The Range for Lambda Values is -1.0 to 1.00.\r\r"},
        {1, "abc", "A Lambda value must be a number in the range -1.0 to 1.00.\r\r"},
        {1, "    ", "A Lambda value must be a number in the range -1.0 to 1.00.\r\r"},  // it would read as 0
    };
    for (const auto& c : cases) {
        forms::ScriptedReplies replies;
        frmWizard1& w = onTree();
        w.cmdModelEst[3]->click();
        w.txtLambda_Est[static_cast<std::size_t>(c.row)]->setText(QLatin1String(c.text));
        const std::string before = rules();
        back();  // Back checks the page as Next does
        EXPECT_EQ(optionsPage(), "fraLambdaEst") << c.text;
        EXPECT_EQ(rules(), before);
        // Exactly one message: the check stops at the bad row and does not tell the person twice.
        ASSERT_EQ(replies.shown().size(), 1u);
        EXPECT_EQ(replies.shown()[0].text, QLatin1String(c.message));
    }
    // The first row is closed under user rules: its value is not checked.
    forms::ScriptedReplies replies;
    frmWizard1& w = onTree();
    w.cmdModelEst[3]->click();
    EXPECT_FALSE(w.txtLambda_Est[0]->isEnabled());
    w.txtLambda_Est[0]->setText("1.5");
    w.txtLambda_Est[1]->setText("0.50");
    next();
    EXPECT_EQ(ruleValue(rules(), "EVALUATE IN EST"), "   0");
}

TEST_F(Pages, PooledGroupsMustDivideTheObservations) {
    // The series has 144 observations: 4 groups give 36 each and 12 give 12, but 7 leaves a
    // remainder of 4 and is refused. 1 and 2001 lie just outside 2 to 2000, and "2.5" is taken as
    // 2. After a refusal the group count is 0 while the rules hold 1.
    const struct { const char* typed; int groups; const char* stored; const char* message; } cases[] = {
        {"4", 4, "   4", "The number of groups you indicated have been validated and will be used in processing."},
        {"7", 0, "   1", "The number of observations in the series, 144, cannot be divided evenly by the number of groups, 7."},
        {"1", 0, "   1", "The range for number of groups is from 2 to 2000"},
        {"2001", 0, "   1", "The range for number of groups is from 2 to 2000"},
        {"2.5", 2, "   2", "The number of groups you indicated have been validated"},
        {"12", 12, "  12", "The number of groups you indicated have been validated"},
    };
    for (const auto& c : cases) {
        forms::ScriptedReplies replies;
        // The reply is queued before the click that opens the dialog, because a modal dialog holds
        // up that click until it is closed. A refused number leaves the dialog open, so the reply
        // must also close it or the test would not go on.
        replies.modal([&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtGroupData")->setText(QLatin1String(c.typed));
            dialog.findChild<QPushButton*>("cmdYes")->click();
            if (dialog.isVisible()) dialog.findChild<QPushButton*>("cmdNo")->click();  // refused: Cancel
        });
        frmWizard1& w = onTree();
        w.cmdModelEst[1]->click();
        EXPECT_EQ(wbData().iNumGroups, c.groups) << c.typed;
        // Read without pressing Next: the dialog stores the group count itself and does not wait
        // for the page to be left.
        EXPECT_EQ(ruleValue(rules(), "# OF GROUPS"), c.stored) << "written at once";
        ASSERT_FALSE(replies.shown(forms::DialogKind::Message).empty());
        EXPECT_TRUE(replies.shown(forms::DialogKind::Message)[0].text.startsWith(QLatin1String(c.message))) << c.typed;
        EXPECT_EQ(optionsPage(), "fraModelEstimation1");
    }
}

TEST_F(Pages, GroupListHoldsTheSizeOfEveryGroup) {
    problemSet(1, 12, 240, 12);
    // With 240 observations, 4 groups hold 60 each and 120 groups hold 2 each, so the file is
    // checked with a short list and a long one.
    for (int groups : {4, 120}) {
        forms::ScriptedReplies replies;
        replies.modal([&](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtGroupData")->setText(QString::number(groups));
            dialog.findChild<QPushButton*>("cmdYes")->click();
        });
        frmWizard1& w = onTree();
        w.cmdModelEst[1]->click();
        // The limit of eight pages ends the loop even if a page refuses to be left; otherwise it
        // stops once the options step is behind.
        for (int page = 0; page < 8 && w.currentStep() == 4; ++page) next();
        finish();
        const auto lines = vxtest::readLines(run.file("GROUPLST.ZMT"));
        // The first line is the number of groups and one line per group follows: 5 lines for 4
        // groups, 121 for 120.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(groups + 1));
        EXPECT_EQ(lines[0], " " + std::to_string(groups) + " ");
        for (std::size_t g = 1; g < lines.size(); ++g) EXPECT_EQ(lines[g], " " + std::to_string(240 / groups)) << g;
        // The count is back at 0 once the wizard has finished; the group sizes remain in the file.
        EXPECT_EQ(wbData().iNumGroups, 0);
    }
}

TEST_F(Pages, ForecastingStoresItsLimitAndTheHorizon) {
    // A horizon of 0 switches forecasting off: the box is unticked, the limit is stored blank, and
    // the person gets one message. The other horizons are stored as they are, right-aligned in
    // four columns.
    const struct { int horizon; const char* count; bool on; } cases[] = {{7, "   7", true}, {12, "  12", true}, {600, " 600", true}, {0, "   0", false}};
    for (const auto& c : cases) {
        forms::ScriptedReplies replies;
        problemSet(1, 12, 144, c.horizon);
        frmWizard1& w = onTree();
        next();
        ASSERT_EQ(optionsPage(), "fraModelForecasting");
        EXPECT_EQ(w.chkModelForecasting[1]->isChecked(), c.on) << c.horizon;
        if (c.on) {
            EXPECT_EQ(w.txtModelForecasting2->text(), "95.0") << "the stored limit, not the 80.0 the box offers";
        }
        next();
        EXPECT_EQ(ruleValue(rules(), "VALUES TO COMPUTE"), c.count);
        EXPECT_EQ(ruleValue(rules(), "ENABLE MODEL FORECASTING"), c.on ? "   1" : "   0");
        EXPECT_EQ(ruleValue(rules(), "FOR THE FORECASTS"), c.on ? "95.0" : "");
        EXPECT_EQ(replies.shown().size(), c.on ? 0u : 1u) << "horizon 0 is told once";
    }
}

TEST_F(Pages, ForecastLimitIsCheckedAfterItsRewriting) {
    // Leaving the field rewrites the number with two digits before the point and one after it, so
    // "5" becomes "05.0" and "100" becomes "100.0". The range check then sees the rewritten text:
    // 50.0 and 99.9 pass, 49.0 and 100.0 do not.
    const struct { const char* typed; const char* shown; bool passes; } cases[] = {
        {"49", "49.0", false}, {"50", "50.0", true}, {"99.9", "99.9", true}, {"100", "100.0", false}, {"5", "05.0", false}};
    for (const auto& c : cases) {
        forms::ScriptedReplies replies;
        frmWizard1& w = onTree();
        next();
        w.txtModelForecasting2->setText(QLatin1String(c.typed));
        leave(w.txtModelForecasting2);
        EXPECT_EQ(w.txtModelForecasting2->text(), QLatin1String(c.shown));
        next();
        // Step 4 holds the options pages, so reaching step 5 means that the limit was accepted.
        EXPECT_EQ(w.currentStep() == 5, c.passes) << c.typed;
    }
}

TEST_F(Pages, IdentificationOfSeveralSeriesKeepsAStoredLeadOfNought) {
    problemSet(2, 12, 144, 12);
    wbData().iDataTypes(1) = 3;
    std::string r = rules();
    // A lead of 0 is a value in its own right. If the page took it for a missing entry and put a
    // default in its place, the checks on the field and on the stored rule below would fail.
    r.replace(r.find('|', r.find("MAXIMUM LEAD")) + 1, 4, "   0");
    r.replace(r.find('|', r.find("CONSTRAIN")) + 1, 4, "   1");
    vxtest::writeFile(run.file("ENGINE.USR"), r);
    frmWizard1& w = open({QStringLiteral("Y"), {false}, {}});
    type(0);
    next();
    next();
    ASSERT_EQ(optionsPage(), "fraAutoModelID");
    EXPECT_EQ(w.txtAutoModelID1->text(), "0");
    EXPECT_TRUE(w.chkAutoModelID[3]->isChecked());
    // Ticking one more box shows that storing the page adds DIFFERENCE and leaves the lead and
    // CONSTRAIN as they were read.
    w.chkAutoModelID[2]->setChecked(true);
    next();
    EXPECT_EQ(ruleValue(rules(), "MAXIMUM LEAD"), "   0");
    EXPECT_EQ(ruleValue(rules(), "DIFFERENCE"), "   1");
    EXPECT_EQ(ruleValue(rules(), "CONSTRAIN"), "   1");
}

TEST_F(Pages, AnExplicitModelOfOneSeriesSkipsIdentificationAndStoresItOff) {
    problemSet(2, 12, 144, 12);
    // The model has to be stored before the wizard opens, so that it can be picked from the list
    // by its index further down.
    storeModel("Y.F01", "Y");
    frmWizard1& w = open({QStringLiteral("Y"), {false}, {}});
    type(1);
    next();
    w.cboEditModel->setCurrentIndex(1);
    next();
    next();
    next();
    // The set has two series, yet the options open on the estimation root page, because the chosen
    // model belongs to one series and leaves nothing to identify.
    ASSERT_EQ(optionsPage(), "fraModelEstimation0");
    EXPECT_EQ(w.lblStep[4]->text(), "Enter Model Estimation Parameters");
    next();
    // The skipped page still has its rules written as 0, so settings from earlier rules do not
    // carry over into this run.
    for (const char* keyword : {"DIFFERENCE", "CONSTRAIN", "MAXIMUM LEAD"}) EXPECT_EQ(ruleValue(rules(), keyword), "   0") << keyword;
    back();
    back();
    EXPECT_EQ(optionsPage(), "fraAutoModelID") << "several series in the set: the identification page";
}

TEST_F(Pages, LeadOutsideItsRangeKeepsThePage) {
    forms::ScriptedReplies replies;
    problemSet(2, 12, 144, 12);
    wbData().iDataTypes(1) = 3;
    frmWizard1& w = open({QStringLiteral("Y"), {false}, {}});
    type(0);
    next();
    next();
    w.txtAutoModelID1->setValidator(nullptr);  // as when pasted: the key filter is passed by
    w.txtAutoModelID1->setText("9");
    next();
    EXPECT_EQ(optionsPage(), "fraAutoModelID");
    ASSERT_EQ(replies.shown().size(), 1u);
    EXPECT_EQ(replies.shown()[0].title, "Range Input Error");
}

TEST_F(Pages, WholeNumberFieldsTakeDigitsOnly) {
    frmWizard1& w = onTree();
    for (int f : {3, 6, 7, 11}) {
        QLineEdit* field = w.txtModelEst[static_cast<std::size_t>(f)];
        // Emptied first, since the page opens with stored numbers and the typed digits would
        // otherwise be mixed with them.
        field->clear();
        for (QChar ch : QStringLiteral("1a2")) {
            // The characters arrive as key presses, because setText would not pass through the key
            // filter. The letter is dropped and the digits on both sides stay, so "1a2" becomes
            // "12".
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field, &key);
        }
        EXPECT_EQ(field->text(), "12") << f;
    }
}

}  // namespace

namespace {

TEST_F(Pages, ReportDisplayBoxesFollowTheirMasterAndTheSeries) {
    frmWizard1& w = onTree();
    ReportDisplayPage& identification = *w.displayPages[0];
    identification.master()->setChecked(true);
    for (int b : {3, 4, 9, 10}) EXPECT_TRUE(identification.box(b)->isChecked()) << b;
    for (int b : {5, 6, 7, 8}) {
        EXPECT_FALSE(identification.box(b)->isChecked()) << "one series: no cross-correlations " << b;
        EXPECT_FALSE(identification.box(b)->isEnabled()) << b;
    }
    ReportDisplayPage& diagnostics = *w.displayPages[2];
    // Ticked and then unticked, so the second line is a real change and the dependent boxes are
    // closed by it, not by the state they started in.
    diagnostics.master()->setChecked(true);
    diagnostics.master()->setChecked(false);
    for (int b : {2, 3, 4, 5, 6, 8, 9, 12, 13}) EXPECT_FALSE(diagnostics.box(b)->isEnabled()) << b;
    // Rules read with estimation off untick the estimation and diagnostics displays.
    w.displayPages[1]->master()->setChecked(true);
    // Both displays are ticked before the rules are read again; otherwise the unticked state
    // expected below would prove nothing.
    diagnostics.master()->setChecked(true);
    setRule(QStringLiteral("MODEL ESTIMATION"), QStringLiteral("   0"));
    w.ModelEstimation_Get();
    EXPECT_FALSE(w.displayPages[1]->master()->isChecked());
    EXPECT_FALSE(diagnostics.master()->isChecked());
}

}  // namespace

// One-line captions that were cut are as wide as their text, inside their
// frame, and push nothing under them; no caption runs out of its frame.
TEST_F(Pages, OneLineCaptionsAreNotCut) {
    frmWizard1& w = open();
    // Gives empty text for whatever is not a one-line caption, such as a wrapped label, a picture
    // or another kind of control, and the loop passes those by.
    const auto captionOf = [](const QWidget* control) -> QString {
        if (const auto* label = qobject_cast<const QLabel*>(control))
            return label->wordWrap() || !label->pixmap().isNull() ? QString() : label->text();
        if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control))
            return static_cast<const QAbstractButton*>(control)->text();
        return {};
    };
    QStringList seen;
    for (QWidget* control : w.findChildren<QWidget*>()) {
        const QString text = captionOf(control);
        if (text.isEmpty()) continue;
        SCOPED_TRACE(text.toStdString());
        const QWidget* frame = control->parentWidget();
        // geometry() is given in the parent's coordinates, as is the parent's contentsRect(), so
        // the two right edges can be compared directly.
        EXPECT_LE(control->geometry().right(), frame->contentsRect().right());
        if (!text.startsWith("Use Difference Factors") && !text.startsWith("Groups In Pooled")) continue;
        seen << text;
        // The size hint is the room the control asks for with its present text and font, so a
        // narrower control would cut the caption.
        EXPECT_GE(control->width(), control->sizeHint().width());
        // Only direct children share the caption's coordinates. Windows are left out because their
        // geometry is relative to the screen.
        for (const QWidget* other : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != control && !other->isWindow()) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry())) << other->objectName().toStdString();
            }
    }
    // Guards the loop itself: if a caption were reworded, its checks would be skipped without a
    // word, and this count would show it.
    EXPECT_EQ(seen.size(), 2);
}

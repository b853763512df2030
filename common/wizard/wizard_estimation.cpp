// The model-estimation pages: their keywords in the rules buffer, the rules
// that tie the boxes to their fields, and the checks before a store.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/fields/numeric_text.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/report_display_page.h"
#include "common/wizard/rule_access.h"
#include "platform/forms/message_box.h"
#include "platform/forms/window_services.h"

using namespace wizard;

namespace {

// The eleven flags in the order they are written.
const struct { int box; const char* keyword; } kFlags[] = {
    {1, "MODEL ESTIMATION"}, {2, "STOCHASTIC"}, {3, "DETERMINISTIC STRUCTURE"}, {5, "INCLUDE PULSE"},
    {7, "INCLUDE STEP"}, {9, "INCLUDE SEASONAL PULSE"}, {13, "DISCRETE"}, {15, "FIXUP FOR FIXED EFFECTS"},
    {11, "NECESSITY TEST:"}, {8, "LOCAL TREND"}, {14, "CONSTANCY OF PARAMETERS"},
};

// How a field's text is rewritten before it goes into the rules buffer. Storing and showing are
// separate choices, so a value may be cut differently on its way back to the page.
enum class Form { FirstFour, LastFour, Whole, Fraction, Pool };

// The eleven values in the order they are written; how each is shown again.
enum class Shown { FirstFour, LastThree, LastFour };
// ModelEstimation_put writes in this row order, while the field number is the index into
// txtModelEst, so rows and fields do not match by position: the fourth row is field 3. Field 8 has
// no row. ITERATIONS, for instance, is stored through wholeForm and read back as its last three
// characters.
const struct { int field; const char* keyword; Form form; Shown shown; } kValues[] = {
    {1, "SQUARES", Form::FirstFour, Shown::FirstFour},
    {2, "PARAMETER VALUES", Form::FirstFour, Shown::FirstFour},
    {12, "CONSTANCY TEST", Form::FirstFour, Shown::FirstFour},
    {3, "ITERATIONS", Form::Whole, Shown::LastThree},
    {9, "LEVEL FOR NECESSITY", Form::LastFour, Shown::FirstFour},
    {4, "(SS)", Form::LastFour, Shown::FirstFour},
    {5, "(DS)", Form::Fraction, Shown::FirstFour},
    {6, "TO BE IDENTIFIED", Form::Whole, Shown::LastFour},
    {10, "LEVEL FOR VARIANCE", Form::Fraction, Shown::FirstFour},
    {11, "RESIDUALS TO POOL", Form::Pool, Shown::FirstFour},
    {7, "OBSERVATIONS IN GROUP", Form::Whole, Shown::FirstFour},
};

// The order in which the sub-boxes are unticked when estimation goes off.
constexpr int kSubBoxes[] = {2, 3, 5, 7, 9, 13, 11, 8, 14, 15};

// The switch covers each form, so the final return is reached only by a value outside the
// enumeration and hands the text back unchanged.
QString written(const QString& text, Form form) {
    switch (form) {
        case Form::FirstFour: return firstFour(text);
        case Form::LastFour: return lastFour(text);
        case Form::Whole: return wholeForm(text);
        case Form::Fraction: return fractionForm(text);
        case Form::Pool: return poolForm(text);
    }
    return text;
}

// Serves both alone, as the range message of several confidence fields, and as the tail of
// messages about a missing level.
const QString kConfidence = QStringLiteral("The Range for the 'Confidence Level' option  is 50.0 To 99.9.\r\r");

}  // namespace

// Changes the text colour only, near black or grey; the label's own enabled state is left alone.
void frmWizard1::paintLabel(QLabel* label, bool enabled) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, enabled ? QColor(8, 0, 0) : QColor(0x80, 0x80, 0x80));
    label->setPalette(p);
}

void frmWizard1::setBox(QCheckBox* box, bool on, bool enabled) {
    // The tick is set first: setChecked emits toggled when the state changes, and whatever a slot
    // then does to this box's enabled state is overruled by the second call.
    box->setChecked(on);
    box->setEnabled(enabled);
}

// A box that opens its fields with their defaults, or empties and closes them.
void frmWizard1::dependentField(int box, std::initializer_list<int> fields, std::initializer_list<int> labels,
                                std::initializer_list<const char*> values) {
    forms::BusyPointer busy;
    const bool on = chkModelEst[static_cast<std::size_t>(box)]->isChecked();
    // Values are taken only when the box is ticked, one per field in the same order, so a caller
    // must pass at least as many values as fields. The labels have no such pairing.
    auto value = values.begin();
    for (int f : fields) {
        QLineEdit* field = txtModelEst[static_cast<std::size_t>(f)];
        field->setText(on ? QLatin1String(*value++) : QString());
        field->setEnabled(on);
    }
    for (int l : labels) paintLabel(lblModelEst[static_cast<std::size_t>(l)], on);
}

// Box 3 governs boxes 5, 7, 8, 9 and 15 and fields 5, 6 and 7: ticking turns them on with their
// defaults, unticking empties and closes them.
void frmWizard1::chkModelEst3_Click() {
    const bool on = chkModelEst[3]->isChecked();
    if (on) {
        for (int b : {5, 7, 9, 8}) setBox(chkModelEst[static_cast<std::size_t>(b)], true, true);
        txtModelEst[5]->setText(QStringLiteral("90.0"));
        txtModelEst[6]->setText(QStringLiteral("5"));
        setBox(chkModelEst[15], true, true);
    } else {
        for (int b : {5, 7, 8, 9, 15}) setBox(chkModelEst[static_cast<std::size_t>(b)], false, false);
        for (int f : {5, 6, 7}) txtModelEst[static_cast<std::size_t>(f)]->clear();
    }
    for (int f : {5, 6}) txtModelEst[static_cast<std::size_t>(f)]->setEnabled(on);
    txtModelEst[7]->setEnabled(on);
    for (int l : {6, 7, 8}) paintLabel(lblModelEst[static_cast<std::size_t>(l)], on);
    // Field 7 is settled here, overruling the enabled state just set: it is open and holds 8 while
    // box 7 or box 8 is ticked, otherwise it is empty and closed.
    const bool group = chkModelEst[7]->isChecked() || chkModelEst[8]->isChecked();
    txtModelEst[7]->setText(group ? QStringLiteral("8") : QString());
    txtModelEst[7]->setEnabled(group);
    paintLabel(lblModelEst[8], group);
}

void frmWizard1::chkModelEst1_Click() {
    forms::BusyPointer busy;
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    if (chkModelEst[1]->isChecked()) {
        // The refusal needs both the page on display and simulation ticked, so a tick set from
        // code, as in ModelEstimation_Get, is not refused while the page is off display.
        if (onDisplay(fraModelEstimation[0]) && chkSimulation1->isChecked()) {
            forms::MsgBox(QStringLiteral("Since you have enabled 'Simulation', none of the options on this form is available.\r\r"),
                          forms::vbOKOnly, QStringLiteral("Option Information"));
            chkModelEst[1]->setChecked(false);
            return;
        }
        for (int b : {11, 13}) setBox(chkModelEst[static_cast<std::size_t>(b)], true, true);
        for (int b : {14, 15}) setBox(chkModelEst[static_cast<std::size_t>(b)], false, true);
        for (int b : {2, 3}) setBox(chkModelEst[static_cast<std::size_t>(b)], true, true);
        const struct { int field; const char* text; } defaults[] = {
            {1, "00.1"}, {2, "00.1"}, {3, "20"}, {4, "95.0"}, {5, "90.0"}, {6, "5"}, {7, "8"}, {10, "90.0"}, {11, "5"}, {9, "95.0"}};
        paintLabel(lblModelEst[4], true);
        for (int i = 1; i <= 4; ++i) cmdModelEst[static_cast<std::size_t>(i)]->setEnabled(true);
        cmdModelEst[1]->show();
        cmdModelEst[2]->show();
        chkSaveModels->setChecked(false);
        // The save box opens when batchProgram is set or nothing is retained: outside that case, a
        // count of 0 opens it and a count of 1 keeps it closed.
        chkSaveModels->setEnabled(grid_.batchProgram || p.NumberOfRetainedValues < 1);
        for (int b : {5, 7, 9}) setBox(chkModelEst[static_cast<std::size_t>(b)], true, true);
        // chkModelEst3_Click ticks box 8, so box 8 is cleared here, after box 3 was set, and
        // starts open but unticked.
        setBox(chkModelEst[8], false, true);
        for (int l : {6, 7, 8}) paintLabel(lblModelEst[static_cast<std::size_t>(l)], true);
        // Written after the boxes are ticked, because click rules such as chkModelEst3_Click put
        // texts of their own into some of these fields; the texts written last are the ones that
        // stand.
        for (const auto& d : defaults) {
            txtModelEst[static_cast<std::size_t>(d.field)]->setText(QLatin1String(d.text));
            txtModelEst[static_cast<std::size_t>(d.field)]->setEnabled(true);
        }
        // Field 12 belongs to box 14, which starts unticked, so the field starts empty and closed.
        txtModelEst[12]->clear();
        txtModelEst[12]->setEnabled(false);
        return;
    }
    for (int f = 1; f <= 12; ++f)
        if (f != 8) txtModelEst[static_cast<std::size_t>(f)]->clear();
    // Two passes: all the sub-boxes are unticked before the first is closed, so a slot that opens
    // another box in answer to an untick cannot leave it open.
    for (int b : kSubBoxes) chkModelEst[static_cast<std::size_t>(b)]->setChecked(false);
    for (int b : kSubBoxes) chkModelEst[static_cast<std::size_t>(b)]->setEnabled(false);
    for (int f = 1; f <= 12; ++f)
        if (f != 8) txtModelEst[static_cast<std::size_t>(f)]->setEnabled(false);
    paintLabel(lblModelEst[4], false);
    for (int i = 1; i <= 4; ++i) cmdModelEst[static_cast<std::size_t>(i)]->setEnabled(false);
    setBox(chkSaveModels, false, false);
}

void frmWizard1::ModelEstimation_put() {
    forms::BusyPointer busy;
    // All flags and values are written even when estimation is off. Nothing is range-checked here;
    // that is the work of ValidateModelEstimation, which has to run before the store to be of use.
    for (const auto& f : kFlags) setRule(QLatin1String(f.keyword), flagValue(chkModelEst[static_cast<std::size_t>(f.box)]->isChecked()));
    for (const auto& v : kValues)
        setRule(QLatin1String(v.keyword), written(txtModelEst[static_cast<std::size_t>(v.field)]->text(), v.form));
}

void frmWizard1::ModelEstimation_Get() {
    vxmain().setContext(QStringLiteral("frmwizard1"), QStringLiteral("ModelEstimation_Get"));
    forms::BusyPointer busy;
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    if (!flagIsOn(rule(QStringLiteral("MODEL ESTIMATION")))) {
        chkModelEst[1]->setChecked(false);
        for (int f = 1; f <= 12; ++f)
            if (f != 8) txtModelEst[static_cast<std::size_t>(f)]->clear();
        for (int b : kSubBoxes) chkModelEst[static_cast<std::size_t>(b)]->setChecked(false);
        for (int b : kSubBoxes) chkModelEst[static_cast<std::size_t>(b)]->setEnabled(false);
        for (int f = 1; f <= 12; ++f)
            if (f != 8) txtModelEst[static_cast<std::size_t>(f)]->setEnabled(false);
        // Unticking a ticked master runs its page's masterClicked, which also clears and closes
        // the dependents.
        displayPages[2]->master()->setChecked(false);
        displayPages[1]->master()->setChecked(false);
        setBox(chkSaveModels, false, false);
    } else {
        // Has to come before the loops below: ticking can open the fields and fill in defaults,
        // which the stored flags and values then replace.
        chkModelEst[1]->setChecked(true);
        chkSaveModels->setChecked(false);
        chkSaveModels->setEnabled(grid_.batchProgram || p.NumberOfRetainedValues < 1);
    }
    // Reached with estimation on or off. Flags go in before values because the click rules of the
    // boxes rewrite fields and would replace stored texts put in earlier. Box 1 is skipped, having
    // been settled above.
    for (const auto& f : kFlags)
        if (f.box != 1) chkModelEst[static_cast<std::size_t>(f.box)]->setChecked(flagIsOn(rule(QLatin1String(f.keyword))));
    for (const auto& v : kValues) {
        if (v.field == 12) continue;
        const QString stored = rule(QLatin1String(v.keyword));
        // A stored "95.00" is shown as "95.0". The other two ways trim first and cut from the
        // right, so "00020" would show as "020" under LastThree and "0020" under LastFour.
        QString shown = stored.left(4);
        if (v.shown == Shown::LastThree) shown = stored.trimmed().right(3);
        if (v.shown == Shown::LastFour) shown = stored.trimmed().right(4);
        txtModelEst[static_cast<std::size_t>(v.field)]->setText(shown);
    }
    // Field 12 depends on box 14, which has its stored state by now; unticked, it leaves the field
    // empty whatever the buffer holds.
    txtModelEst[12]->setText(chkModelEst[14]->isChecked() ? rule(QStringLiteral("CONSTANCY TEST")).left(4) : QString());
}

void frmWizard1::lambdaAnsweredNo() {
    for (int i = 1; i <= 9; ++i) txtLambda_Est[static_cast<std::size_t>(i)]->clear();
    lblLambdaEst->setEnabled(false);
    lblLambda_Est[0]->setEnabled(false);
    // Field 0 is only emptied, while fields 1 to 9 are closed as well.
    txtLambda_Est[0]->clear();
    for (int i = 1; i <= 9; ++i) {
        lblLambda_Est[static_cast<std::size_t>(i)]->setEnabled(false);
        txtLambda_Est[static_cast<std::size_t>(i)]->setEnabled(false);
    }
    // Any non-empty text counts as answered, so ValidateModelEstimation does not clear the lambda
    // fields a second time.
    sLambdaAnswered = QStringLiteral("True");
}

void frmWizard1::ValidateModelEstimation() {
    MainModule& m = vxmain();
    m.bExit = false;
    const bool panel = onDisplay(fraModelEstimation[1]);
    // Leaving the group question unanswered on the second panel counts as an answer of no groups.
    // The mark set here keeps a later validation from resetting the count.
    if (panel && sGroupsAnswered.isEmpty() && !cmdModelEst[1]->isHidden()) {
        wbData().iNumGroups = 0;
        sGroupsAnswered = QStringLiteral("True");
    }
    if (panel && sLambdaAnswered.isEmpty()) lambdaAnsweredNo();
    const auto box = [this](int b) { return chkModelEst[static_cast<std::size_t>(b)]->isChecked(); };
    const auto text = [this](int f) { return txtModelEst[static_cast<std::size_t>(f)]; };
    // Both bounds are allowed: with 50 and 99.9, a level of 50 passes and 49.9 is refused.
    const auto outside = [&](int f, double lo, double hi) {
        const double v = valueOf(text(f)->text());
        return v < lo || v > hi;
    };
    const auto refuse = [&](int f, const QString& message, const char* title) {
        fail(text(f), message, QLatin1String(title));
        return true;
    };
    // The checks run in a fixed order and stop at the first refusal, so the user sees one message
    // at a time. Tests on isEnabled pass over closed fields.
    const auto check = [&]() -> bool {
        if (text(1)->isEnabled() && outside(1, 0, 99.9))
            return refuse(1, QStringLiteral("The Range for the '% Change in Error Sum of Squares' option  is 00.0 To 99.9\r\r"), "Range Input Error");
        if (text(2)->isEnabled() && outside(2, 0, 99.9))
            return refuse(2, QStringLiteral("The Range for the '% Change in The Parameter Values' option  is 00.0 To 99.9.\r\r"), "Range Input Error");
        if (text(3)->isEnabled() && outside(3, 0, 200))
            return refuse(3, QStringLiteral("The Range for the 'Maximum Number of Iterations' is 0 to 200.\r\r"), "Range Input Error");
        // Tested before the range, so a missing level gets the message that asks for an entry and
        // not the bare range.
        if (box(2) && text(4)->text().isEmpty())
            return refuse(4, QStringLiteral("Since you have enabled the 'Sufficiency (Stochastic Structure)' option, you must enter the "
                                            "'Confidence Level for Sufficiency Test'. \r\r") + kConfidence, "Option Input Error");
        if (box(2) && outside(4, 50, 99.9)) return refuse(4, kConfidence, "Range Input Error");
        if (box(3) && outside(5, 50, 99.9)) return refuse(5, kConfidence, "Range Input Error");
        if (box(3) && outside(6, 0, 149))
            return refuse(6, QStringLiteral("The Range for the 'Maximum Number of Outliers to be Identified' is 0 to 149\r\r"), "Range Input Error");
        // An adjustment, not a refusal: a limit of 1 unticks and closes box 8, a limit of 2 opens
        // it again without ticking it. It stands even if a later check refuses.
        if (valueOf(text(6)->text()) < 2) setBox(chkModelEst[8], false, false);
        else chkModelEst[8]->setEnabled(true);
        if (text(7)->isEnabled() && outside(7, 2, 10000))
            return refuse(7, QStringLiteral("The Range for 'Minimum No. of Observations in \rGroup' is 2 to 10000.\r\r"), "Range Input Error");
        if (text(9)->isEnabled() && box(11) && outside(9, 50, 99.9)) return refuse(9, kConfidence, "Range Input Error");
        if (box(11) && text(9)->text().isEmpty())
            return refuse(9, QStringLiteral("Since you have enabled the 'Necessity' option, you must enter the 'Confidence Level for "
                                            "Necessity Test'. \r\r") + kConfidence, "Option Input Error");
        if (text(10)->isEnabled() && outside(10, 50, 99.9)) return refuse(10, kConfidence, "Range Input Error");
        if (box(13) && text(10)->text().isEmpty())
            return refuse(10, QStringLiteral("Since you have enabled the 'Enable the Automatic Fixup for Variance Stability' option, you "
                                             "must enter the 'Confidence Level for Variance Stability Test'. \r\rThe Range for the "
                                             "'Confidence Level For Variance Stability Test' option  is 50.0 To 99.9\r\r"),
                          "Option Input Error");
        if (text(11)->isEnabled() && outside(11, 5, 10000))
            return refuse(11, QStringLiteral("The Range for 'Minimum Number of \rResiduals to Pool' is 5 to 10000.\r\r"), "Range Input Error");
        if (box(14) && outside(12, 50, 99.9)) return refuse(12, kConfidence, "Range Input Error");
        return false;
    };
    // The result only serves to end the checks early and is dropped here; a refusal is reported
    // through fail.
    check();
}

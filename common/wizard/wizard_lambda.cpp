// The Box-Cox lambda values: the question on the stepup page, the page of
// ten values, its check and the two rules lines it writes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/fields/numeric_text.h"
#include "common/foundation/cMsgBox.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/rule_access.h"
#include "platform/forms/message_box.h"
#include "platform/forms/window_services.h"

using namespace wizard;

namespace {

// An empty box and a single space both count as no entry, for the check and for the count alike.
bool isEmptyEntry(const QString& text) { return text.isEmpty() || text == QLatin1String(" "); }

}  // namespace

// Answers the lambda question with yes: opens the boxes, loads the stored values, replaces the
// question page by the value page and lets the user move on.
void frmWizard1::cmdModelEst3_Click() {
    lblLambdaEst->setEnabled(true);
    lblLambda_Est[0]->setEnabled(true);
    // For type 0 the first value is shown but cannot be edited; Lambda_Est_Get gives it 1.00 when
    // the rule is blank.
    txtLambda_Est[0]->setEnabled(modellingType() != 0);
    for (int i = 1; i <= 9; ++i) {
        lblLambda_Est[static_cast<std::size_t>(i)]->setEnabled(true);
        txtLambda_Est[static_cast<std::size_t>(i)]->setEnabled(true);
    }
    sLambdaAnswered = QStringLiteral("True");
    Lambda_Est_Get();
    takeOut(fraModelEstimation[1]);
    bringIn(fraLambdaEst);
    lblStep[4]->setText(QStringLiteral("Enter Lambda Values for Estimation"));
    cmdNav[2]->setEnabled(true);
    cmdNav[3]->setEnabled(true);
}

void frmWizard1::cmdModelEst4_Click() { lambdaAnsweredNo(); }

void frmWizard1::Lambda_Est_Get() {
    forms::BusyPointer busy;
    const QString list = rule(QStringLiteral("(4F4.0)"));
    const int type = modellingType();
    // The rule is one string of four-character fields: from "1.00 .50" the first box gets "1.00"
    // and the second " .50". Boxes past the end of the string become empty.
    txtLambda_Est[0]->setText(list.mid(0, 4));
    if (type == 0 && txtLambda_Est[0]->text().isEmpty()) txtLambda_Est[0]->setText(QStringLiteral("1.00"));
    if (type == 0 || type == 1)
        for (int i = 1; i <= 9; ++i) txtLambda_Est[static_cast<std::size_t>(i)]->setText(list.mid(4 * i, 4));
}

void frmWizard1::ValidateLambdaEst() {
    MainModule& m = vxmain();
    m.bExit = false;
    // Type 1 has no default for the first value, so an empty first box is refused before the range
    // check.
    if (modellingType() == 1 && txtLambda_Est[0]->text().isEmpty()) {
        m.releaseMsgBox();
        m.objMsgBox().Display(QStringLiteral("You must supply one Lambda value in the range of 1.00 to -1.00."), forms::vbOKOnly,
                              QStringLiteral("Lambda Rules"));
        m.releaseMsgBox();
        m.bExit = true;
        return;
    }
    for (QLineEdit* f : txtLambda_Est) {
        const QString t = f->text();
        // Closed boxes and blanks are passed over, so a gap between values is not an error here.
        if (!f->isEnabled() || isEmptyEntry(t)) continue;
        // A text that is no number would reach the engine's list as typed.
        if (!isNumber(t)) {
            fail(f, QStringLiteral("A Lambda value must be a number in the range -1.0 to 1.00.\r\r"), QStringLiteral("Range Input Error"));
            // Stops at the first bad box, so the user gets one message at a time.
            return;
        }
        const double v = valueOf(t);
        if (v != 0 && (v < -1 || v > 1)) {
            fail(f, QStringLiteral("The Range for Lambda Values is -1.0 to 1.00.\r\r"), QStringLiteral("Range Input Error"));
            return;
        }
    }
}

void frmWizard1::Lambda_est_Put() {
    forms::BusyPointer busy;
    // A single value stands as a list of one.
    int n = 0;
    for (QLineEdit* f : txtLambda_Est) {
        const QString t = f->text();
        const double v = valueOf(t);
        // Counts the leading run of usable values: 1.00, .50, blank, .20 gives 2, because the
        // blank ends the count.
        if (isEmptyEntry(t) || v < -1 || v > 1) break;
        ++n;
    }
    QString list;
    // Joins at most four characters per box without padding. Lambda_Est_Get cuts the string every
    // four characters, so positions match when each filled box holds its full width.
    for (QLineEdit* f : txtLambda_Est) list += f->text().left(4);
    setRule(QStringLiteral("EVALUATE IN EST"), rightJustified(n));
    setRule(QStringLiteral("(4F4.0)"), list);
}

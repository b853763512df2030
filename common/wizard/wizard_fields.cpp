// The number fields of the option pages: what the focus selects or
// empties, and the display pattern a field is rewritten in when it loses
// the focus.
#include <QCheckBox>
#include <QLineEdit>

#include "common/fields/numeric_text.h"
#include "common/wizard/frmWizard1.h"
#include "platform/forms/message_box.h"

using namespace wizard;

namespace {

// Compares pointers, so it asks whether this is the same widget, not whether the texts agree.
bool isOneOf(const QLineEdit* f, std::initializer_list<const QLineEdit*> fields) {
    for (const QLineEdit* g : fields)
        if (f == g) return true;
    return false;
}

// The number of a box of a starting-model page, 0 for any other field.
int boxNumber(const std::array<QLineEdit*, 14>& boxes, const QLineEdit* f) {
    // A null pointer could match an empty slot of the array, so it is turned into 0 explicitly. A
    // match at index 0 also reads as no box.
    const auto at = std::find(boxes.begin(), boxes.end(), f);
    return at == boxes.end() || !f ? 0 : static_cast<int>(at - boxes.begin());
}

}  // namespace

void frmWizard1::focusIn(QLineEdit* f) {
    if (boxNumber(txtStartmod, f) || boxNumber(txtInputmod, f)) {
        if (f->isEnabled()) f->selectAll();
        return;
    }
    const bool lambda = std::find(txtLambda_Est.begin(), txtLambda_Est.end(), f) != txtLambda_Est.end();
    // A closed field is emptied when it gets the focus, except for the lambda fields and
    // txtAutoModelID1, which keep their text and have it selected.
    if (!f->isEnabled() && !lambda && f != txtAutoModelID1) {
        f->clear();
        return;
    }
    f->selectAll();
    if (f == txtModelEst[6])
        forms::MsgBox(QStringLiteral("You should be aware that using a large number input can significantly affect the runtime of "
                                     "the program.  See Help for a more detailed explanation.\r\r"),
                      forms::vbOKOnly, QStringLiteral("For Your Information"));
}

bool frmWizard1::clickIn(QLineEdit* f) {
    // Only an open starting-model box is handled and answered with true; for any other field
    // nothing changes.
    if (!(boxNumber(txtStartmod, f) || boxNumber(txtInputmod, f)) || !f->isEnabled()) return false;
    f->setFocus();
    f->selectAll();
    return true;
}

void frmWizard1::focusOut(QLineEdit* f) {
    // The starting-model boxes, lambda fields and txtAutoModelID1 are dealt with before the
    // enabled test, so being closed does not empty them here.
    if (const int n = boxNumber(txtStartmod, f)) return txtStartmod_LostFocus(n);
    if (const int n = boxNumber(txtInputmod, f)) return txtInputmod_LostFocus(n);
    if (std::find(txtLambda_Est.begin(), txtLambda_Est.end(), f) != txtLambda_Est.end()) {
        f->setText(lambdaPattern(f->text()));
        return;
    }
    if (f == txtAutoModelID1) {
        f->setText(wholeNumber(valueOf(f->text())));
        return;
    }
    // Emptied before any pattern is applied, so a closed field does not end up showing a formatted
    // number.
    if (!f->isEnabled()) {
        f->clear();
        return;
    }
    const double v = valueOf(f->text());
    if (isOneOf(f, {txtModelEst[1], txtModelEst[2], txtModelEst[4], txtModelEst[5], txtModelEst[9], txtModelEst[10],
                    txtModelEst[12], txtModelForecasting2})) {
        f->setText(twoDigitsOneDecimal(v));
    } else if (f == txtModelEst[3]) {
        // Zero or less stays as typed; ValidateModelEstimation later accepts 0 and refuses -5 if
        // the field is open.
        if (v > 0) f->setText(wholeNumber(v));
    } else if (f == txtModelEst[6] || f == txtSimulation[2]) {
        f->setText(wholeNumber(v));
    } else if (f == txtModelEst[7] || f == txtModelEst[11]) {
        f->setText(wholeNumberOrEmpty(v));
    } else if (f == txtSimulation[1]) {
        f->setText(oneDecimalNoZero(v));
    }
    // Comes after the rewriting, so the field ends up empty when box 13 is unticked, whatever was
    // typed.
    if (f == txtModelEst[10] && !chkModelEst[13]->isChecked()) {
        forms::MsgBox(QStringLiteral("Since you have disabled the 'Enable The Automatic Fixup For Variance Stability' option, the "
                                     "'Confidence Level For Variance Stability Test' option is not available.\r\r"),
                      forms::vbOKOnly, QStringLiteral("Option Input Error"));
        f->clear();
    }
}

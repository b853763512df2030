/*
 * Collects one input series' transfer-function block and appends it to STARTMOD.123. The caller
 * calls fill before each showing, since the same window serves one series after another; lostFocus
 * tidies the counts and lambda while the user types, and OK checks all texts before it writes. OK
 * closes the window only after a successful write, while Cancel also raises the shared bExit flag,
 * by which startmod::enterInputs learns that it must stop.
 */
#include "common/entry/inputmod.h"

#include <QLineEdit>
#include <QPushButton>

#include "common/fields/numeric_text.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/wizard/wizard_files.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"

inputmod::inputmod(QWidget* parent) : EntryWindow(QStringLiteral("inputmod"), parent) {
    setWindowTitle(QStringLiteral(" "));
    const struct { int n; const char* label; bool narrow; int maxLength; } rows[] = {
        {2, "Lambda", true, 4},
        {3, "# of Differencing Operators", true, 2},
        {4, "Back Order Powers of Differencing Operators", false, 0},
        {5, "# of Denominator Polynomials", true, 2},
        {7, "# of Parameters in each Denominator Polynomial", false, 0},
        {8, "Back Order Powers For All Denominator Polynomials", false, 0},
        {9, "Coefficients for all Denominator Polynomials", false, 0},
        {6, "# of Numerator Polynomials", true, 0},
        {10, "# of Parameters in each Numerator Polynomial", false, 0},
        {11, "Back Order Powers for all Numerator Polynomials", false, 0},
        {12, "Coefficients for all Numerator Polynomials", false, 0},
    };
    // Screen order differs from box numbers: box 6 is the eighth row, so its place is 7 and its
    // top 120 + 7 * 400 = 2920 twips.
    int place = 0;
    for (const auto& r : rows) row(place++, r.n, QLatin1String(r.label), r.narrow, r.maxLength, r.narrow);
    hiddenBox(13, QStringLiteral("Text13"));
    // Box 1 is never shown but must exist, because fill() goes through slots 1 to 13 without
    // testing for null.
    hiddenBox(1, QStringLiteral("Text1"));
    connect(SSCommand1, &QPushButton::clicked, this, &inputmod::SSCommand1_Click);
}

void inputmod::fill(const QString& nameSlot, const startmodel::TransferFields& fields, bool locked) {
    setWindowTitle(QStringLiteral("Enter/Edit Causal Model for Input Series ") + nameSlot);
    setTexts(fields, 2, 13);
    // The lock is set both ways, otherwise a locked series would leave the boxes read-only for the
    // next one.
    for (std::size_t i = 1; i < Text.size(); ++i) Text[i]->setReadOnly(locked);
}

void inputmod::lostFocus(int n) {
    QLineEdit* box = Text[static_cast<std::size_t>(n)];
    if (n == 2) box->setText(wizard::lambdaPattern(box->text()));
    if (n != 3 && n != 5 && n != 6) return;
    // Rounding comes before the test for zero, so "0.4" becomes "0" and counts as none. Text that
    // is no number stays as typed until OK checks it.
    if (wizard::isNumber(box->text())) box->setText(wizard::wholeNumber(wizard::valueOf(box->text())));
    if (box->text() != QLatin1String("0")) return;
    if (n == 3) Text[4]->clear();
    if (n == 5)
        for (std::size_t b : {7u, 8u, 9u}) Text[b]->clear();
}

void inputmod::SSCommand1_Click() {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("InputMod"), QStringLiteral("SSCommand1"));
    startmodel::BlockTerms terms;
    const startmodel::TransferFields f = texts();
    // checkTransfer also fills `terms`, from which transferLines builds the block, so the check
    // has to come first.
    if (const auto refusal = startmodel::checkTransfer(f, terms)) return refuse(*refusal);
    try {
        forms::BusyPointer busy;
        // The block goes to the file in one piece, so a failed write leaves
        // no part of it for the next OK to follow.
        writeModelLines(forms::appFile(QStringLiteral("STARTMOD.123")), startmodel::transferLines(f[13], terms), true);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        return;
    }
    accept();
}

void inputmod::SSCommand2_Click() {
    // bExit must be set before the window closes, as the caller reads it as soon as the modal call
    // returns.
    vxmain().bExit = true;
    done(QDialog::Rejected);
}

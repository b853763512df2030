/*
 * Asks for up to three differencing operators and their back-order powers, then computes the
 * differenced series into the shared plot selection. OK runs ValidateInput, which parses the
 * powers into sBackOrderPowers and reports a refusal through the shared bExit flag; difference
 * runs only when that flag is clear. The accessors operators and firstDifference read the same
 * fields, so their results hold as long as the dialog exists and its fields are unchanged.
 * Cancelling is passed on through bPlotCanceled.
 */
#include "workbench/dialogs/frmDifferences.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "common/controls/UpDown.h"
#include "common/controls/twips.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "workbench/graph/cGraph.h"
#include "workbench/graph/differencing.h"
#include "workbench/graph/plot_selection.h"

namespace {

// The series differenced: the first one chosen.
constexpr int kDiffSeries = 0;
constexpr int kMaxPower = 104;

const QString kRangeTitle = QStringLiteral("Range Input Error");
const QString kPowersTitle = QStringLiteral("For Your Information");
const QString kEnd = QStringLiteral("\r\r");

void say(const QString& text, const QString& title) {
    vxmain().objMsgBox().Display(text + kEnd, forms::vbOKOnly, title);
}

void selectAllIn(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

}  // namespace

frmDifferences::frmDifferences(SpreadGrid& grid, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint), grid_(grid) {
    setObjectName(QStringLiteral("frmDifferences"));
    setFixedSize(twips::toPixels(7185), twips::toPixels(2595));
    auto* Frame1 = new QGroupBox(this);
    twips::place(*Frame1, 120, 60, 6945, 1755);
    Label3 = new QLabel(QStringLiteral("# of Differencing Operators"), Frame1);
    twips::place(*Label3, 240, 390, 4140, 285);
    txtOperators = new QLineEdit(Frame1);
    txtOperators->setMaxLength(1);
    txtOperators->setAlignment(Qt::AlignCenter);
    twips::place(*txtOperators, 4440, 360, 420, 315);
    udOperators = new UpDown(Frame1);
    // Matches the three usable entries of sBackOrderPowers and the limit of 3 tested in
    // ValidateInput.
    udOperators->setRange(0, 3);
    udOperators->setBuddy(txtOperators);
    twips::place(*udOperators, 4860, 360, 255, 315);
    Label4 = new QLabel(QStringLiteral("Back Order Powers of Differencing Operators"), Frame1);
    twips::place(*Label4, 240, 990, 4140, 285);
    txtBackOrderPowers = new QLineEdit(Frame1);
    twips::place(*txtBackOrderPowers, 4440, 960, 2340, 315);
    SSCommand1 = new QPushButton(QStringLiteral("OK"), this);
    twips::place(*SSCommand1, 2040, 1980, 1095, 435);
    SSCommand2 = new QPushButton(QStringLiteral("Cancel"), this);
    twips::place(*SSCommand2, 4050, 1980, 1095, 435);
    SSCommand1->setDefault(true);

    connect(udOperators, &UpDown::Change, this, &frmDifferences::udOperators_Change);
    connect(SSCommand1, &QPushButton::clicked, this, &frmDifferences::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &frmDifferences::SSCommand2_Click);
    // Cleared at construction, so that afterwards the flag is set only if this window is dismissed
    // through reject.
    plotSelection().bPlotCanceled = false;
}

void frmDifferences::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; resetting the fields then would wipe what was typed.
    if (!event->spontaneous()) Form_Activate();
}

void frmDifferences::Form_Activate() {
    udOperators->setValue(1);
    // The count is changed through the up-down control, not by typing.
    txtOperators->setReadOnly(true);
    txtBackOrderPowers->clear();
    txtBackOrderPowers->setEnabled(true);
    txtBackOrderPowers->setStyleSheet(QString());
}

// With no operators there is nothing to enter, so the powers box is emptied and switched off. It
// is restored only if it was off, which leaves typed powers alone when the count goes from 1 to 2.
void frmDifferences::udOperators_Change() {
    if (txtOperators->text() == QLatin1String("0")) {
        txtBackOrderPowers->clear();
        txtBackOrderPowers->setEnabled(false);
        txtBackOrderPowers->setStyleSheet(QStringLiteral("background-color: palette(mid);"));
    } else if (!txtBackOrderPowers->isEnabled()) {
        txtBackOrderPowers->setEnabled(true);
        txtBackOrderPowers->setStyleSheet(QString());
    }
}

void frmDifferences::SSCommand2_Click() { reject(); }

// Cancel and Escape alike.
void frmDifferences::reject() {
    // Set before the base class closes the dialog, so the opener finds it in place once the dialog
    // has ended.
    plotSelection().bPlotCanceled = true;
    QDialog::reject();
}

void frmDifferences::SSCommand1_Click() {
    MainModule& m = vxmain();
    ValidateInput();
    if (m.bExit) {
        txtBackOrderPowers->selectAll();
        return;
    }
    difference();
    hide();
    accept();
}

// Checks in order the operator count, that powers were entered, that their number fits, their
// range and finally their sum. The first failure shows its message, sets bExit and ends the check.
void frmDifferences::ValidateInput() {
    MainModule& m = vxmain();
    m.bExit = false;
    // Entries of an earlier attempt must go first, since the parser appends digits and
    // firstDifference sums what is here.
    for (QString& power : sBackOrderPowers) power.clear();
    const QString operatorsText = txtOperators->text();
    const QString n = operatorsText.trimmed();
    const auto refuse = [&m](const QString& text, const QString& title) {
        say(text, title);
        m.bExit = true;
    };
    const QString powersNeeded = QStringLiteral("Since you have indicated there is a total of ") + n +
                                 QStringLiteral(" Differencing Operator(s), you must enter a like number of "
                                                "Differencing Back Order Powers.");
    if (operatorsText.isEmpty() || operatorsText == QLatin1String(" ") || n.toInt() > 3) {
        refuse(QStringLiteral("The Range for Differencing Operators is 0 to 3."), kRangeTitle);
        selectAllIn(txtOperators);
        return;
    }
    const QString powersText = txtBackOrderPowers->text();
    // Comparing as text works because the box holds at most one character.
    if (n > QLatin1String("0") && (powersText.isEmpty() || powersText == QLatin1String(" "))) {
        refuse(powersNeeded, kPowersTitle);
        selectAllIn(txtBackOrderPowers);
        return;
    }
    // One entry per operator: digits run on, a comma or semicolon ends an
    // entry, any other character ends one that has begun.
    const QString powers = powersText.trimmed();
    const int count = n.toInt();
    // k is the entry being filled. For "1, 12" with two operators, the 1 goes to entry 0, the
    // comma moves k to 1, the space is skipped because entry 1 is still empty, and 12 goes to
    // entry 1.
    int k = 0;
    for (const QChar c : powers) {
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            // Stops at the first surplus digit or separator, with k already equal to count, so the
            // comparison below fails.
            if (k > count - 1) break;
            if (c.isDigit())
                sBackOrderPowers[k] += c;
            else
                ++k;
        } else if (!sBackOrderPowers[k].isEmpty()) {
            // k can reach 3 here with three operators, which is why the array has a fourth entry.
            // That one stays empty, so k goes no further.
            ++k;
        }
    }
    // k + 1 is the number of entries begun: "1, 2, 3" with two operators stops at k = 2, and 3
    // differs from 2. A trailing comma counts as starting another entry.
    if (n > QLatin1String("0") && count != k + 1) return refuse(powersNeeded, kPowersTitle);
    const QString positive = QStringLiteral("All Back Order Powers must be positive integers from 1 to 104.");
    // The parser treats both characters as mere separators, so it would read "-4" as 4, and "1.5"
    // with two operators as 1 and 5. The raw text is therefore tested.
    if (powers.contains(QLatin1Char('-')) || powers.contains(QLatin1Char('.'))) return refuse(positive, kRangeTitle);
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
        if (sBackOrderPowers[i].isEmpty()) continue;
        const int power = sBackOrderPowers[i].toInt();
        // A digit string too long for an int converts to 0 and is refused here too.
        if (power < 1 || power > kMaxPower) return refuse(positive, kRangeTitle);
        sum += power;
    }
    const int observations = vxmain().objSeriesProperties().NumberOfObservations();
    // Differencing uses up as many leading observations as the powers add up to, and at least one
    // must remain: powers 1 and 12 need 14 observations or more.
    if (sum >= observations)
        refuse(QStringLiteral("Total Back Order Powers for a series cannot exceed the Number of Observations ") +
                   QString::number(observations),
               kRangeTitle);
}

int frmDifferences::operators() const { return txtOperators->text().trimmed().toInt(); }

// Powers 1 and 12 give 13, the zero-based position of the first value left after both operators.
int frmDifferences::firstDifference() const {
    int start = 0;
    for (int i = 0; i < operators(); ++i) start += sBackOrderPowers[i].toInt();
    return start;
}

// Needs the powers parsed and accepted by ValidateInput. Each pass differences the row before it,
// so the operators build on one another.
void frmDifferences::difference() {
    PlotSelection& selection = plotSelection();
    // The series' own observations: after a run the data properties count
    // the forecast periods too, rows the historical grid does not have.
    const int N = vxmain().objSeriesProperties().NumberOfObservations();
    // Four rows, the original and up to three differences, each as long as the series. Rows beyond
    // the chosen operators stay filled with kMissingPoint.
    selection.dPlotWork.assign(4, std::vector<double>(static_cast<std::size_t>(std::max(N, 0)), kMissingPoint));
    selection.dPlotWork[0] = gridSeries(grid_, selection.SelSer.value(kDiffSeries), N);
    int start = 0;
    for (int i = 1; i <= operators(); ++i) {
        const int power = sBackOrderPowers[i - 1].toInt();
        // Grows with each operator because the missing start of one row carries into the next:
        // with powers 1 and 12, row 1 begins at position 1 and row 2 at position 13.
        start += power;
        selection.dPlotWork[static_cast<std::size_t>(i)] =
            differenced(selection.dPlotWork[static_cast<std::size_t>(i - 1)], power, start);
    }
}

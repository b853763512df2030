/*
 * Collects the name and calendar of one series and hands them over through wbData(). A change of
 * the frequency adjusts the minor period, the event filter runs the checks for a box that is left
 * or a key that is released, and cmdOK_Click runs ValidateForm before it writes anything.
 * ValidateForm reports through bSeriesPropValid, which cmdOK_Click reads. Leaving through reject
 * writes the "_cancel" mark instead of a name.
 */
#include "workbench/dialogs/SeriesProp.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/problemset/asc_format.h"
#include "common/problemset/asc_reader.h"
#include "platform/forms/caption_widths.h"
#include "platform/forms/message_box.h"
#include "workbench/controls/BuddySpinBox.h"

namespace {

const QString kTitle = QStringLiteral("Series Properties");
// The title of the checks run as a box is left, as the system has always spelt it.
const QString kCheckTitle = QStringLiteral("Series Properites");

void tell(const QString& text, const QString& title = QString(), int16_t buttons = forms::vbOKOnly) {
    vxmain().objMsgBox().Display(text, buttons, title);
}

void selectAll(BuddySpinBox* box) { box->selectAll(); }

QString exceedsFrequency() {
    return QStringLiteral("The value input for frequency exceeds the maximum value of %1")
        .arg(problemset::kMaxSeasonality);
}

}  // namespace

SeriesProp::SeriesProp(QWidget* parent)
    : QDialog(parent),
      txtSeriesName(new QLineEdit),
      udSeasonality(new BuddySpinBox(3, 1, problemset::kMaxSeasonality, 12)),
      udBegYear(new BuddySpinBox(4, 1, problemset::kMaxYear, 1990)),
      udBegPeriod(new BuddySpinBox(3, 1, 12, 1)),
      lblObservations(new QLabel(QStringLiteral("Observations:"))),
      udNumObservations(new BuddySpinBox(5, 1, problemset::kMaxObservations, 1)),
      cmdOK(new QPushButton(QStringLiteral("OK"))),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"))) {
    setWindowTitle(kTitle);
    forms::fitWidthToTitle(this);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Series Name:"), txtSeriesName);
    form->addRow(QStringLiteral("Frequency:"), udSeasonality);
    form->addRow(QStringLiteral("Major period:"), udBegYear);
    form->addRow(QStringLiteral("Minor Period:"), udBegPeriod);
    form->addRow(lblObservations, udNumObservations);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);
    cmdOK->setDefault(true);
    // OK stays off until the name changes. The textChanged handler below turns it on for any edit,
    // even one that empties the box, so cmdOK_Click still tests for an empty name.
    cmdOK->setEnabled(false);
    // Hiding the box does not take it out of the result: cmdOK_Click stores its value whether it
    // is shown or not.
    showObservations(false);
    connect(txtSeriesName, &QLineEdit::textChanged, this, [this] { cmdOK->setEnabled(true); });
    // Connected after the boxes have their first values, so the minor period keeps the range it
    // was built with until the frequency is edited.
    connect(udSeasonality, &QSpinBox::textChanged, this, [this] { txtSeasonality_Change(); });
    // The casts give the braced list one element type; without them the loop would not compile.
    for (QWidget* box : {static_cast<QWidget*>(txtSeriesName), static_cast<QWidget*>(udSeasonality),
                         static_cast<QWidget*>(udBegYear), static_cast<QWidget*>(udBegPeriod),
                         static_cast<QWidget*>(udNumObservations)})
        box->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &SeriesProp::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &SeriesProp::cmdCancel_Click);
}

void SeriesProp::showObservations(bool shown) {
    lblObservations->setVisible(shown);
    udNumObservations->setVisible(shown);
}

void SeriesProp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog is shown, and the flag limits the advice to the
    // first. It is set before Form_Load, so a show event that arrives while the message is open
    // cannot start it again.
    if (!adviceShown_) {
        adviceShown_ = true;
        Form_Load();
    }
}

// Sees the events of the watched boxes before they do and passes them on to the base class, so a
// box still handles its own focus and keys. Auto-repeat is skipped, so a key held down is judged
// once, when it is let go.
bool SeriesProp::eventFilter(QObject* watched, QEvent* event) {
    // The box's text is judged before the spin box tidies it.
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtSeriesName) txtSeriesName_LostFocus();
        if (watched == udSeasonality) txtSeasonality_LostFocus();
        if (watched == udBegPeriod) txtBegPeriod_LostFocus();
        if (watched == udBegYear) txtBegYear_LostFocus();
        if (watched == udNumObservations) txtNumObservations_LostFocus();
    } else if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        if (watched == udBegPeriod) txtBegPeriod_KeyUp();
        if (watched == udNumObservations) txtNumObservations_KeyUp();
    }
    return QDialog::eventFilter(watched, event);
}

void SeriesProp::Form_Load() {
    tell(QStringLiteral("Frequency refers to the  number of seasons in a fiscal year.\r\n"
                        "Please enter the value that best describes this time series structure.\r\n\r\n"
                        "Examples:\r\n"
                        "Years           1         Days        5 or 7\r\n"
                        "Months       12        Weeks        52\r\n"
                        "Quarters      4\r\n\r\n"),
         kTitle);
}

void SeriesProp::txtSeriesName_LostFocus() {
    const QString typed = txtSeriesName->text().trimmed();
    const problemset::RepairedName repaired = problemset::repairName(typed, problemset::kOutputNameLength);
    // The same message appears once for each replacement: a count of 3 shows it three times, 0 not
    // at all.
    for (int i = 0; i < repaired.replaced; ++i)
        tell(QStringLiteral("The series name, ") + typed +
                 QStringLiteral(", is not in the correct format. The series name cannot include spaces, period(.), "
                                "exclamation point(!), backquote('), Brackets([]). wild card characters such as * or "
                                "?, and ASCII character 0 through 31.  All unacceptable characters will be replaced "
                                "by an Underscore(_). You may wish to correct the seies name."),
             kTitle);
    const QString limit = QString::number(problemset::kOutputNameLength);
    if (repaired.cut)
        tell(QStringLiteral("The output series name (") + typed + QStringLiteral(") exceeds the limit of ") + limit +
                 QStringLiteral(" characters. We will truncate all the characters after the ") + limit +
                 QStringLiteral("th. You may wish to correct the series name. "),
             kTitle);
    // The repaired name goes back into the box, because cmdOK_Click takes its text from there.
    txtSeriesName->setText(repaired.name);
}

// Keeps the minor period in step with the frequency. A frequency of 1 has no minor periods, so the
// box is fixed at 0; a frequency of 4 gives the range 1 to 4. Coming from 1, the leftover 0 is
// raised to 1.
void SeriesProp::txtSeasonality_Change() {
    const int f = udSeasonality->numeric();
    if (f == 1) {
        udBegPeriod->setStepRange(0, 0);
        udBegPeriod->setText(QStringLiteral("0"));
        return;
    }
    // The clamp keeps the upper end usable while the frequency is out of range: 0 gives the range
    // 1 to 1.
    udBegPeriod->setStepRange(1, std::clamp(f, 1, problemset::kMaxSeasonality));
    if (udBegPeriod->numeric() == 0) udBegPeriod->setText(QStringLiteral("1"));
}

// Only tells the user and leaves the number as typed; ValidateForm applies the same range, 1 to
// kMaxSeasonality, again at OK.
void SeriesProp::txtSeasonality_LostFocus() {
    const int v = udSeasonality->numeric();
    if (v >= 1 && v <= problemset::kMaxSeasonality) return;
    if (v > problemset::kMaxSeasonality)
        tell(exceedsFrequency(), kCheckTitle);
    else
        tell(QStringLiteral("The value input for seasonality must be greater than 0. "), kCheckTitle);
    selectAll(udSeasonality);
    udBegPeriod->setFocus();
}

// Corrects the number while it is being typed. With a step maximum of 4, a typed 7 brings a
// message and becomes 4, and a typed 0 becomes 1. With a frequency of 1 any entry turns back to 0
// without a message.
void SeriesProp::txtBegPeriod_KeyUp() {
    if (udSeasonality->numeric() == 1) {
        udBegPeriod->setText(QStringLiteral("0"));
        return;
    }
    const int most = udBegPeriod->stepMaximum();
    if (udBegPeriod->numeric() > most) {
        tell(QStringLiteral("The maximum value for Beginning Period is %1.\r\nThe value will be set to the maximum.")
                 .arg(most));
        udBegPeriod->setText(QString::number(most));
    }
    if (udBegPeriod->numeric() < 1) {
        tell(QStringLiteral("For Series with a Seasonality greater than 1, the minimum value for Beginning Period is "
                            "1.The value will be set to the minimum."));
        udBegPeriod->setText(QStringLiteral("1"));
    }
}

void SeriesProp::txtBegPeriod_LostFocus() {
    // Equality passes: with frequency 4, period 4 is the last one allowed. Frequency 1 passes with
    // its period of 0.
    if (udSeasonality->numeric() >= udBegPeriod->numeric()) return;
    tell(QStringLiteral("The value input for Beginning Period cannot exceed the selected seasonality. "), kCheckTitle);
    selectAll(udSeasonality);
    udBegPeriod->setFocus();
}

void SeriesProp::txtBegYear_LostFocus() {
    if (udBegYear->numeric() > 0) return;
    tell(QStringLiteral("The value input for Major Period must be greater than 0. "), kTitle);
    selectAll(udBegYear);
    udBegYear->setFocus();
}

// Only the upper limit is applied while typing; a value below 1 is met when the box is left.
void SeriesProp::txtNumObservations_KeyUp() {
    if (udNumObservations->numeric() <= problemset::kMaxObservations) return;
    tell(QStringLiteral("The maximum value for Observations is %1.\r\nThe value will be set to the maximum.")
             .arg(problemset::kMaxObservations));
    udNumObservations->setText(QString::number(problemset::kMaxObservations));
}

void SeriesProp::txtNumObservations_LostFocus() {
    const int v = udNumObservations->numeric();
    QString text;
    if (v > problemset::kMaxObservations)
        text = QStringLiteral("Input value has exceeded the maximum number of observations (%1)")
                   .arg(problemset::kMaxObservations);
    else if (v < 1)
        text = QStringLiteral("Input value is less than the minimum number of observations (1)");
    else
        return;
    tell(text, QStringLiteral("Historical Data, Observations"), forms::vbOKCancel);
    selectAll(udNumObservations);
    udNumObservations->setFocus();
}

// Tests the name, frequency, major period and minor period in that order and stops at the first
// that fails. Later tests rely on earlier ones: the minor period is compared with a frequency
// already known to be in range. A failing branch clears bSeriesPropValid and selects the text to
// be retyped.
void SeriesProp::ValidateForm() {
    bSeriesPropValid = true;
    const int f = udSeasonality->numeric(), year = udBegYear->numeric(), p = udBegPeriod->numeric();
    if (txtSeriesName->text().trimmed().isEmpty()) {
        bSeriesPropValid = false;
        txtSeriesName->selectAll();
        cmdOK->setEnabled(false);
    } else if (f <= 0 || f > problemset::kMaxSeasonality) {
        // A set over the largest seasonality could be neither saved nor run.
        if (f > 0) tell(exceedsFrequency(), kCheckTitle);
        bSeriesPropValid = false;
        selectAll(udSeasonality);
        udSeasonality->setFocus();
    } else if (year <= 0 || year > problemset::kMaxYear) {
        tell(QStringLiteral("The value input for Major Period must be greater than 0. "), kTitle);
        bSeriesPropValid = false;
        selectAll(udBegYear);
        udBegYear->setFocus();
        return;
    } else if (f == 1) {
        // With a frequency of 1 a wrong period is corrected to 0 instead of refused. With a
        // frequency of 12, the branches below accept period 12 and refuse 13.
        if (p != 0) udBegPeriod->setText(QStringLiteral("0"));
        udBegPeriod->setEnabled(false);
    } else if (p > 0 && p <= f) {
        udBegPeriod->setEnabled(true);
    } else {
        bSeriesPropValid = false;
        selectAll(udBegPeriod);
        udBegPeriod->setFocus();
    }
    if (bSeriesPropValid) cmdOK->setEnabled(true);
}

void SeriesProp::cmdOK_Click() {
    WorkbenchData& d = wbData();
    // Enter in the name box leaves no focus change behind: the name rules
    // still keep what the file cannot hold out of the name.
    if (txtSeriesName->hasFocus()) txtSeriesName_LostFocus();
    // Meets the empty box with a message; a name made only of blanks is refused by ValidateForm.
    if (txtSeriesName->text().isEmpty()) {
        tell(QStringLiteral("You must supply a series name before you can continue. "), kTitle);
        txtSeriesName->selectAll();
        txtSeriesName->setFocus();
        return;
    }
    ValidateForm();
    // Nothing has been written to the shared data up to here, so a refused form leaves the earlier
    // values in place.
    if (!bSeriesPropValid) return;
    // The stored name is exactly 22 characters long: "SALES" gets 17 blanks and a longer text is
    // cut. Code that compares it has to trim it first, as clDataManager::LoadData does.
    d.sDataName = txtSeriesName->text().left(22).leftJustified(22, QLatin1Char(' '));
    d.iSeasonality = static_cast<int16_t>(udSeasonality->numeric());
    d.iBeginYear = static_cast<int16_t>(udBegYear->numeric());
    d.iBeginPeriod = static_cast<int16_t>(udBegPeriod->numeric());
    d.iObservationCount = static_cast<int16_t>(udNumObservations->numeric());
    accept();
}

void SeriesProp::cmdCancel_Click() { reject(); }

void SeriesProp::reject() {
    WorkbenchData& d = wbData();
    // Written before the base call, because that call ends the modal run and the caller then reads
    // sDataName.
    d.sDataName = QStringLiteral("_cancel");
    d.iSeasonality = d.iBeginYear = d.iBeginPeriod = 0;
    QDialog::reject();
}

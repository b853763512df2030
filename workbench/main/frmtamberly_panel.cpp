// The series properties panel: the key filter of its boxes, the range
// checks when a box changes or loses the focus, the up-down controls and
// Cancel. Nothing typed here changes the open set before Apply.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "common/controls/UpDown.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "workbench/main/frmtamberly.h"

namespace {

// Ties the boxes of the properties panel to their up-down controls and decides when Apply and
// Cancel can be used. After connectPropertiesPanel has wired it, key presses pass a filter, edits
// reach the Change handlers and leaving a box runs its LostFocus check. The handlers read a box
// through boxValue and hold the number against these limits or against another box. A bad value is
// reported and then replaced, selected for retyping, or answered by disabling Apply. The stored
// properties are only read here, which is what lets Cancel bring them back.
constexpr int kMaxObservations = 10000;
constexpr int kMaxForecasts = 600;
constexpr int kMaxFrequency = 200;
const QString kSeriesProperties = QStringLiteral("Veltrix Series Properties");
const QString kObservationsTitle = QStringLiteral("Historical Data, Observations");

// The leading whole number of a box; an empty box reads 0.
int boxValue(const QLineEdit* box) {
    // Only the digits in front count: "12a" reads 12, and "-5" reads 0 because the minus sign is
    // no digit. The result is thus never negative. A number too large for an int also reads 0,
    // since toInt returns 0 when it fails.
    const QString text = box->text().trimmed();
    int end = 0;
    while (end < text.size() && text[end].isDigit()) ++end;
    return end == 0 ? 0 : text.left(end).toInt();
}

void notice(const QString& text, const QString& title) {
    cMsgBox& box = vxmain().objMsgBox();
    box.Buttons = 0;
    box.Display(text, forms::vbOKOnly, title);
}

void selectAll(QLineEdit* box) {
    // A disabled box cannot take the focus, so it is left as it is.
    if (!box->isEnabled()) return;
    box->selectAll();
    box->setFocus();
}

QString observationsTooMany() {
    return QStringLiteral("The number of observations cannot exceed %1").arg(kMaxObservations);
}
QString observationsTooFew() {
    return QStringLiteral("Input value is less than the minimum number of observations (1)");
}
QString forecastsTooMany() { return QStringLiteral("The number of forecasts cannot exceed %1").arg(kMaxForecasts); }

// Digits and Enter pass; every other character, Backspace included, is
// dropped. Clicks and the loss of the focus go to the window's handlers.
class PanelBoxEvents : public QObject {
public:
    // The box itself is passed as the parent, so the filter is deleted along with the box it
    // watches. Either callback may be empty, and both are tested before they are called.
    PanelBoxEvents(QObject* parent, std::function<void()> clicked, std::function<void()> lostFocus)
        : QObject(parent), clicked_(std::move(clicked)), lostFocus_(std::move(lostFocus)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Keys that carry no text, such as the arrows, pass as well. Returning true ends the
            // event here, so a dropped character never reaches the box and raises no textEdited.
            if (!text.isEmpty() && text != QStringLiteral("\r") && !(text.size() == 1 && text[0].isDigit()))
                return true;
        } else if (event->type() == QEvent::MouseButtonPress && clicked_) {
            clicked_();
        } else if (event->type() == QEvent::FocusOut && lostFocus_) {
            lostFocus_();
        }
        // The callback runs before the box handles the click or the focus change itself. The event
        // then goes on, or the box would not place its cursor or notice that it lost the focus.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> clicked_, lostFocus_;
};

}  // namespace

// To be called once for a window: a second call would put another filter on each box and connect
// the handlers twice.
void frmtamberly::connectPropertiesPanel() {
    udObservations->setRange(1, kMaxObservations);
    udForecasts->setRange(0, kMaxForecasts);
    auto enableButtons = [this] {
        btnApply->setEnabled(true);
        btnCancel->setEnabled(true);
    };
    auto applied = [] { vxmain().bPropertiesApplied = true; };
    auto filter = [this](QLineEdit* box, std::function<void()> clicked, std::function<void()> lostFocus) {
        box->installEventFilter(new PanelBoxEvents(box, std::move(clicked), std::move(lostFocus)));
    };
    filter(txtObservations, applied, [this] { txtObservations_LostFocus(); });
    filter(txtForecasts, applied, [this] { txtForecasts_LostFocus(); });
    filter(txtSeasonality, enableButtons, [this] { txtSeasonality_LostFocus(); });
    filter(txtBeginningYear, enableButtons, [this] { txtBeginningYear_LostFocus(); });
    filter(txtBeginningPeriod, enableButtons, [this] { txtBeginningPeriod_LostFocus(); });
    filter(txtSeries, nullptr, nullptr);
    // textEdited comes from the user's editing and not from setText, so the Change handlers can
    // write the box without calling themselves.
    connect(txtObservations, &QLineEdit::textEdited, this, &frmtamberly::txtObservations_Change);
    connect(txtForecasts, &QLineEdit::textEdited, this, &frmtamberly::txtForecasts_Change);
    connect(udObservations, &UpDown::Change, this, &frmtamberly::udObservations_Change);
    connect(udForecasts, &UpDown::Change, this, &frmtamberly::udForecasts_Change);
    connect(btnCancel, &QPushButton::clicked, this, &frmtamberly::btnCancel_Click);
    connect(btnApply, &QPushButton::clicked, this, &frmtamberly::btnApply_Click);
}

// Runs on each edit, so the range is checked while the user is still typing: a 1 typed after 1000
// makes 10001 and is refused, and an emptied box reads 0 and counts as too few.
void frmtamberly::txtObservations_Change() {
    MainModule& m = vxmain();
    m.bPropertiesApplied = false;
    btnApply->setEnabled(true);
    btnCancel->setEnabled(true);
    const int value = boxValue(txtObservations);
    if (value > kMaxObservations || value < 1) {
        notice(value > kMaxObservations ? observationsTooMany() : observationsTooFew(),
             value > kMaxObservations ? kSeriesProperties : kObservationsTitle);
        // The stored count replaces the refused one in both the up-down and the box, so the two
        // agree again.
        const int stored = m.objSeriesProperties().NumberOfObservations();
        udObservations->setValue(stored);
        txtObservations->setText(QString::number(stored));
        selectAll(txtObservations);
        return;
    }
    udObservations->setValue(value);
    // Writing the number back tidies the text: 007 becomes 7.
    txtObservations->setText(QString::number(value));
}

void frmtamberly::txtForecasts_Change() {
    MainModule& m = vxmain();
    m.bPropertiesApplied = false;
    btnApply->setEnabled(true);
    btnCancel->setEnabled(true);
    const int value = boxValue(txtForecasts);
    // There is no lower check, because 0 forecasts is allowed; an emptied box therefore becomes 0.
    if (value > kMaxForecasts) {
        notice(forecastsTooMany(), kSeriesProperties);
        const int stored = m.objSeriesProperties().NumberOfForecasts;
        udForecasts->setValue(stored);
        selectAll(txtForecasts);
    } else {
        udForecasts->setValue(value);
        txtForecasts->setText(QString::number(value));
    }
    // A run's results do not outlive a change of the horizon.
    if (!discardStaleResults(m.objSeriesProperties().NumberOfForecastsReturned > 0)) close();
}

void frmtamberly::udObservations_Change() {
    vxmain().bPropertiesApplied = false;
    btnApply->setEnabled(true);
    btnCancel->setEnabled(true);
}

void frmtamberly::udForecasts_Change() {
    MainModule& m = vxmain();
    m.bPropertiesApplied = false;
    btnApply->setEnabled(true);
    btnCancel->setEnabled(true);
    // The argument says whether a run has returned forecasts. A false answer closes the window,
    // just as after typing in the box.
    if (!discardStaleResults(m.objSeriesProperties().NumberOfForecastsReturned > 0)) close();
}

// Unlike the Change handler, this leaves a refused value in the box and selects it with the focus
// back, so that the user can type over it.
void frmtamberly::txtObservations_LostFocus() {
    const int value = boxValue(txtObservations);
    if (value >= 1 && value <= kMaxObservations) {
        udObservations->setValue(value);
        return;
    }
    notice(value > kMaxObservations
             ? QStringLiteral("Input value has exceeded the maximum number of observations (%1)").arg(kMaxObservations)
             : observationsTooFew(),
         kObservationsTitle);
    selectAll(txtObservations);
}

void frmtamberly::txtForecasts_LostFocus() {
    const int value = boxValue(txtForecasts);
    if (value <= kMaxForecasts) {
        udForecasts->setValue(value);
        return;
    }
    notice(forecastsTooMany(), kSeriesProperties);
    udForecasts->setValue(vxmain().objSeriesProperties().NumberOfForecasts);
    selectAll(txtForecasts);
}

namespace {

QString minorPeriodOutOfRange(const QLineEdit* frequency) {
    return QStringLiteral("The BeginningPeriod used is outside the range for this property, 1 to ") +
           frequency->text() + QStringLiteral(". Please ascertain the actual Beginning Period and correct your input");
}

}  // namespace

void frmtamberly::txtBeginningPeriod_LostFocus() {
    const int period = boxValue(txtBeginningPeriod), frequency = boxValue(txtSeasonality);
    // With frequency 1 the period has to be 0 and is set so without a message. Otherwise it must
    // lie between 1 and the frequency: with frequency 12, period 12 passes and 13 is refused.
    if (frequency == 1) {
        if (period > 0) txtBeginningPeriod->setText(QStringLiteral("0"));
        return;
    }
    if (period <= 0 || frequency < period) {
        DisplayMsg(minorPeriodOutOfRange(txtSeasonality));
        // Apply stays off until a click in the year, period or frequency box, or a change of the
        // observations or forecasts, enables it again.
        btnApply->setEnabled(false);
    }
}

void frmtamberly::txtBeginningYear_LostFocus() {
    const int year = boxValue(txtBeginningYear), frequency = boxValue(txtSeasonality);
    // The upper limit is waived for frequencies 5 and 7, so 10000 passes there and fails with 12.
    // An empty box reads 0 and is refused with any frequency.
    if (year <= 0 || (year > 9999 && frequency != 5 && frequency != 7)) {
        DisplayMsg(QStringLiteral("The Beginning Year used is outside the range for this property, 1 to 9999. Please "
                                  "ascertain the actual Beginning Year/Major Period and correct your input."));
        btnApply->setEnabled(false);
    }
}

void frmtamberly::txtSeasonality_LostFocus() {
    const int frequency = boxValue(txtSeasonality), period = boxValue(txtBeginningPeriod);
    // Going to frequency 1 corrects the period instead of refusing it: period 3 under frequency 12
    // becomes 0 once the frequency is 1.
    if (frequency == 1 && period != 0) {
        txtBeginningPeriod->setText(QStringLiteral("0"));
        return;
    }
    if (frequency != 5 && frequency != 7 && (frequency <= 0 || frequency > kMaxFrequency)) {
        notice(QStringLiteral("The the Range for Frequency is 1 to the maximum frequency, %1.").arg(kMaxFrequency),
             QStringLiteral("Veltrix Properties"));
        btnApply->setEnabled(false);
        return;
    }
    // Must stand before the next test, which would refuse period 0 although it is the right one
    // for frequency 1.
    if (frequency == 1 && period == 0) return;
    // A lower frequency can strand a period that was valid before: period 7 fits frequency 12 but
    // not 4.
    if (period <= 0 || frequency < period) {
        btnApply->setEnabled(false);
        DisplayMsg(minorPeriodOutOfRange(txtSeasonality));
    }
}

void frmtamberly::restorePropertiesPanel() {
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    udObservations->setValue(p.NumberOfObservations());
    txtObservations->setText(QString::number(p.NumberOfObservations()));
    udForecasts->setValue(p.NumberOfForecasts);
    txtForecasts->setText(QString::number(p.NumberOfForecasts));
    txtBeginningYear->setText(p.BeginningYear);
    txtBeginningPeriod->setText(QString::number(p.BeginningPeriod));
    txtSeasonality->setText(QString::number(p.Seasonality()));
    // The buttons and the flag come last because the up-down Change handlers enable both buttons
    // and clear the flag.
    btnApply->setEnabled(false);
    btnCancel->setEnabled(false);
    vxmain().bPropertiesApplied = true;
}

void frmtamberly::btnCancel_Click() { restorePropertiesPanel(); }

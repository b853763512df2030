// The forecasting page: whether the engine forecasts, the confidence limit
// and the four conversions of the forecasts.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/fields/numeric_text.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/report_display_page.h"
#include "common/wizard/rule_access.h"
#include "platform/forms/message_box.h"
#include "platform/forms/window_services.h"

using namespace wizard;

namespace {

const QString kNoForecasts = QStringLiteral(
    "Since the number of forecasts equals zero(0), \"Enable Model Forecasting\" And \"Display Model Forecasting\"  will be "
    "disabled.\r\r");

// The four conversions, each box with its keyword, in the order they are read.
const struct { int box; const char* keyword; } kConversions[] = {
    {4, "INTEGERS"}, {5, "LAST OBSERVATION"}, {6, "PULSE TO SEASONAL"}, {3, "POSITIVE VALUES"}};

}  // namespace

// Forecasting off: the conversions unticked and closed, the limit emptied.
void frmWizard1::forecastingOff(bool disableMaster) {
    for (int b : {3, 4, 5, 6}) setBox(chkModelForecasting[static_cast<std::size_t>(b)], false, false);
    paintLabel(lblModelForecasting2, false);
    txtModelForecasting2->clear();
    txtModelForecasting2->setEnabled(false);
    if (disableMaster) setBox(chkModelForecasting[1], false, false);
    // The display options for forecasts depend on this page, so they are closed along with it.
    forecastDisplayOff();
}

// Fills the page from the rules in memory. With zero forecasts it tells the user, closes the page
// and reads no rule at all.
void frmWizard1::ModelForecasting_Get() {
    vxmain().setContext(QStringLiteral("frmwizard1"), QStringLiteral("ModelForecasting_Get"));
    if (vxmain().objSeriesProperties().NumberOfForecasts == 0) {
        forms::MsgBox(kNoForecasts, forms::vbOKOnly, QStringLiteral("Option Information"));
        forecastingOff(true);
        return;
    }
    forms::BusyPointer busy;
    if (!flagIsOn(rule(QStringLiteral("MODEL FORECASTING")))) {
        chkModelForecasting[1]->setChecked(false);
        forecastingOff(false);
    } else {
        chkModelForecasting[1]->setChecked(true);
    }
    // Runs after forecastingOff, which unticked these boxes, so the stored conversions are shown
    // even while forecasting is off and the boxes are closed.
    for (const auto& c : kConversions) chkModelForecasting[static_cast<std::size_t>(c.box)]->setChecked(flagIsOn(rule(QLatin1String(c.keyword))));
    const QString limit = rule(QStringLiteral("FOR THE FORECASTS"));
    // Takes the last four characters of the trimmed rule, so "  95.0" is shown as 95.0. With
    // forecasting off the field stays empty, matching what forecastingOff left.
    txtModelForecasting2->setText(chkModelForecasting[1]->isChecked() ? limit.trimmed().right(4) : QString());
}

// Opens or closes the page after the master box changes. Two conditions can turn a tick back:
// Simulation being on, and a series without forecasts.
void frmWizard1::chkModelForecasting1_Click() {
    forms::BusyPointer busy;
    QCheckBox* master = chkModelForecasting[1];
    if (!master->isChecked()) {
        forecastingOff(false);
        return;
    }
    // Tested just while this page is on display, so the message does not appear when the box
    // changes from elsewhere.
    if (onDisplay(fraModelForecasting) && chkSimulation1->isChecked()) {
        forms::MsgBox(QStringLiteral("Since you have enabled 'Simulation', none of the options on this form is available.\r\r"),
                      forms::vbOKOnly, QStringLiteral("Option Information"));
        master->setChecked(false);
        return;
    }
    if (vxmain().objSeriesProperties().NumberOfForecasts <= 0) {
        forms::MsgBox(kNoForecasts, forms::vbOKOnly, QStringLiteral("Option Information"));
        // The master box is closed as well, since ticking it again could not succeed while the
        // number of forecasts is zero.
        forecastingOff(true);
        return;
    }
    master->setEnabled(true);
    displayPages[3]->master()->setEnabled(true);
    chkModelForecasting[4]->setEnabled(true);
    // Box 3 starts unticked each time forecasting is switched on; boxes 4, 5 and 6 are opened with
    // the ticks they have.
    setBox(chkModelForecasting[3], false, true);
    paintLabel(lblModelForecasting2, true);
    // The emptied limit gets a start value inside the range that ValidateModelForecasting accepts.
    txtModelForecasting2->setText(QStringLiteral("80.0"));
    txtModelForecasting2->setEnabled(true);
    chkModelForecasting[5]->setEnabled(true);
    chkModelForecasting[6]->setEnabled(true);
}

void frmWizard1::ValidateModelForecasting() {
    vxmain().bExit = false;
    // A closed field was emptied by forecastingOff and has no limit to check.
    if (!txtModelForecasting2->isEnabled()) return;
    const double v = valueOf(txtModelForecasting2->text());
    // Both ends are allowed: 50 and 99.9 pass, 49.9 and 99.95 are refused.
    if (v < 50 || v > 99.9)
        fail(txtModelForecasting2, QStringLiteral("The Range for the 'Confidence Limit for the Forecasts(%)' option  is 50.0 To 99.9.\r\r"),
             QStringLiteral("Range Input Error"));
}

// Writes the page back under the same keywords that ModelForecasting_Get reads, and adds the
// number of forecasts, which comes from the series and not from a box.
void frmWizard1::ModelForecasting_put() {
    forms::BusyPointer busy;
    setRule(QStringLiteral("MODEL FORECASTING"), flagValue(chkModelForecasting[1]->isChecked()));
    for (const auto& c : kConversions) setRule(QLatin1String(c.keyword), flagValue(chkModelForecasting[static_cast<std::size_t>(c.box)]->isChecked()));
    setRule(QStringLiteral("FOR THE FORECASTS"), firstFour(txtModelForecasting2->text()));
    const int n = vxmain().objSeriesProperties().NumberOfForecasts;
    // From 100 on, a space and the last three digits fill four characters: 120 becomes " 120".
    setRule(QStringLiteral("VALUES TO COMPUTE"), n <= 99 ? rightJustified(n) : QLatin1Char(' ') + QString::number(n).right(3));
}

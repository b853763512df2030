// The four report display pages of the options step and their refusals.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/report_display_page.h"

namespace {

// Builds the four report display pages, each from a table of boxes and two callbacks: one gives
// the reason why the page is refused, the other tells whether the model has inputs. The callbacks
// read the check boxes and fields when they are called, so a page follows later changes on the
// other options pages. forecastDisplayOff works on the fourth page and needs buildReportDisplay to
// have run first.
const QString kSimulation = QStringLiteral("Since you have enabled 'Simulation', none of the options on this form is available.");

}  // namespace

void frmWizard1::buildReportDisplay() {
    // These two helpers are copied into the callbacks below, so they remain valid after this
    // function returns. They hold only the wizard pointer and no values.
    const auto simulation = [this] { return chkSimulation1->isChecked(); };
    const auto hasInputs = [this] {
        // Type 0 counts the series, where one alone means no inputs. Other types use the number in
        // txtStartmod13: 2 gives true, while 1 or text that is not a number gives false.
        if (modellingType() == 0) return vxmain().objSeriesProperties().NumberOfSeries() > 1;
        return txtStartmod13->text().toInt() > 1;
    };
    // The first member of each entry is the number of the box, not its position, which is why the
    // numbers may run out of order. The last member is true just for the CCF and prewhitening
    // rows.
    displayPages[0] = new ReportDisplayPage(
        fraStep[4], QStringLiteral("fraIDInfo"), QStringLiteral("chkIDInfo"), {1, "Display Identification Information", false},
        {{3, "Display ACF Table During Identification", false}, {4, "Display ACF Graph During Identification", false},
         {9, "Display Initial Model Parameters", false}, {10, "Display Initial Model Equation", false},
         {5, "Display CCF Table During Identification", true}, {6, "Display CCF Graph During Identification", true},
         {7, "Display Prewhitening Model (s)", true}, {8, "Display Prewhitening Model (s) Equation", true}},
        [=] { return simulation() ? kSimulation : QString(); }, hasInputs);
    displayPages[1] = new ReportDisplayPage(
        fraStep[4], QStringLiteral("fraEstimation"), QStringLiteral("chkEstimation"), {1, "Display Estimation Information", false},
        {{2, "Display Estimated Model Parameters", false}, {3, "Display Estimated Model Equation", false},
         {6, "Display Untransformed Fit VS Actual Table", false}},
        [=, this] {
            // Simulation is tested first, so its text is the one given when estimation is switched
            // off as well.
            if (simulation()) return kSimulation;
            if (!chkModelEst[1]->isChecked())
                return QStringLiteral("Since you have  disabled the 'Enable the Model Estimation' option of the 'Set Model "
                                      "Options-Model Estimation', none of the options on this form is available.");
            return QString();
        },
        hasInputs);
    displayPages[2] = new ReportDisplayPage(
        fraStep[4], QStringLiteral("fraDiagnostics"), QStringLiteral("chkDiagnostic"), {1, "Display Diagnostic Checking", false},
        {{2, "Display Residual ACF Table", false}, {3, "Display Residual ACF Graph", false}, {6, "Display Necessity Results", false},
         {8, "Display Sufficiency (Stochastic) Test Results", false}, {9, "Display Variance Stability Test Results", false},
         {12, "Display Sufficiency (Deterministic) Test Results", false}, {13, "Display Constancy Of Parameters Test", false},
         {4, "Display Residual CCF Table", true}, {5, "Display Residual CCF Graph", true}},
        [=, this] {
            if (simulation()) return kSimulation;
            // Type 1 is exempt here but not on the estimation page. With type 1 and estimation
            // unticked, the estimation page is refused while the diagnostics page stays open.
            if (!chkModelEst[1]->isChecked() && modellingType() != 1)
                return QStringLiteral("Since you have  disabled the 'Enable the Model Estimation' option , none of the options on "
                                      "this form is available.");
            return QString();
        },
        hasInputs);
    displayPages[3] = new ReportDisplayPage(
        fraStep[4], QStringLiteral("fraForecastingetc"), QStringLiteral("chkForecast"), {1, "Display Model Forecasting", false},
        {{3, "Display Forecast Model Parameters", false}, {4, "Display Forecast Model Equation", false},
         {7, "Display Table Of Forecast Values", false}},
        [=, this] {
            // This page has its own wording for simulation instead of kSimulation, so a change of
            // text has to be made in both places.
            if (simulation()) return QStringLiteral("Since you have enabled 'Simulation', none of the Display Model Forecasts options is available.");
            if (!chkModelForecasting[1]->isChecked())
                return QStringLiteral("Since you have  disabled the 'Enable the Model Forecasting' option, none of the Display "
                                      "Model Forecasts options on this form is available.");
            return QString();
        },
        hasInputs);
}

// Boxes are unticked as well as disabled, so no earlier choice stays behind in a box the user can
// no longer reach.
void frmWizard1::forecastDisplayOff() {
    ReportDisplayPage* page = displayPages[3];
    page->master()->setChecked(false);
    page->master()->setEnabled(false);
    // These numbers repeat the table of displayPages[3]; a box added there must be added here too,
    // or it would stay ticked.
    for (int b : {3, 4, 7}) {
        page->box(b)->setChecked(false);
        page->box(b)->setEnabled(false);
    }
}

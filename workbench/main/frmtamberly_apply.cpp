// The Apply command of the series properties panel: the reminder, one
// ApplyRun, and the closing steps. Whatever a refused or failed run had
// changed is put back, so the set is never left half-applied.
#include <QAction>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/dialogs/reminder_window.h"
#include "workbench/grids/generated_locks.h"
#include "workbench/grids/grid_rows.h"
#include "workbench/grids/problem_labels.h"
#include "workbench/main/apply_run.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// What an Apply may change, kept to be put back.
class ApplyRollback {
public:
    // Records the grids, counts and calendar as they stand at construction, so it has to be built
    // before the run touches them.
    explicit ApplyRollback(const frmtamberly& w)
        : history_(*w.fpSpread1), future_(*w.fpFutureValues), retained_(*w.fpRetainedData),
          properties_(vxmain().objSeriesProperties()), data_(wbData()) {}

    // Grids and the counts describing them go back together; the panel's boxes are not covered, so
    // callers follow with restorePropertiesPanel.
    void restore(frmtamberly& w) const {
        history_.restore(*w.fpSpread1);
        future_.restore(*w.fpFutureValues);
        retained_.restore(*w.fpRetainedData);
        vxmain().objSeriesProperties() = properties_;
        wbData() = data_;
    }

private:
    GridCopy history_, future_, retained_;
    clSeriesProperties properties_;
    WorkbenchData data_;
};

}  // namespace

// Works in two phases: inside the try block the ApplyRun can still be undone from the copies,
// while the closing steps after it have no rollback and close the window when they fail.
void frmtamberly::btnApply_Click() {
    MainModule& m = vxmain();
    m.bPropertiesApplied = true;
    setContext(QStringLiteral("btnapply"));
    if (!ReminderWindow::switchedOff(QStringLiteral("REMINDER.NRD"))) {
        ReminderWindow* reminder = ReminderWindow::applyReminder(this);
        forms::showModal(*reminder);
        delete reminder;
    }
    btnApply->setEnabled(false);
    btnCancel->setEnabled(false);
    // ApplyRun works through references on the live properties and data, so the copies must exist
    // before it is constructed.
    const ApplyRollback before(*this);
    // Read now because the run writes into this same object; compared further down to decide
    // whether the holidays item changes.
    const int16_t seasonalityBefore = m.objSeriesProperties().Seasonality();
    bool futureTab = false;
    try {
        ApplyRun run(*this);
        run.calendar();
        if (run.observations()) futureTab = run.forecasts();
    } catch (const ApplyRefused&) {
        // Returning from here skips discardStaleResults, so the last run's results stay with the
        // restored set.
        before.restore(*this);
        restorePropertiesPanel();
        QString historical = QStringLiteral("Historical Data");
        tabManager->selectTab(historical);
        return;
    } catch (const forms::RuntimeError& error) {
        // The set is whole again, so the window stays and nothing is lost.
        before.restore(*this);
        restorePropertiesPanel();
        ReportError(error);
        return;
    }

    clSeriesProperties& p = m.objSeriesProperties();
    WorkbenchData& d = wbData();
    relabelProblemGrids(*fpSpread1, *fpFutureValues, *fpRetainedData, true);
    // Skipped when forecasts() brought Future Values forward, as selecting Historical Data would
    // cover that tab again.
    if (!futureTab) {
        QString historical = QStringLiteral("Historical Data");
        tabManager->EnableTab(historical, true);
        fpSpread1->setCol(1);
        fpSpread1->setRow(1);
        tabManager->selectTab(historical);
    }
    p.setNumberOfSeries(static_cast<int16_t>(txtSeries->text().toInt()));
    // The workbench data repeats the calendar and counts held in the properties, so both must be
    // updated together.
    d.iBeginPeriod = p.BeginningPeriod;
    d.iBeginYear = static_cast<int16_t>(p.BeginningYear.toInt());
    d.iSeasonality = p.Seasonality();
    d.iNumObservations = p.NumberOfObservations();
    d.DataProp(5) = p.NumberOfObservations();
    d.DataProp(6) = p.NumberOfFurtureValues;
    d.DataProp(7) = p.NumberOfRetainedValues;
    d.DataProp(8) = p.NumberOfForecasts;
    lockGeneratedSeries(*fpFutureValues);
    if (p.Seasonality() != seasonalityBefore) {
        const int16_t s = p.Seasonality();
        // Going from 12 to 7 keeps the item visible, 12 to 4 hides it; an unchanged seasonality
        // leaves it alone.
        mnu_series_add_holidays->setVisible(s == 5 || s == 7 || s == 12 || s == 52);
    }
    // With 3 retained values, say, the Add submenu still opens but its user-defined, generated and
    // holiday entries are disabled.
    const bool noRetained = p.NumberOfRetainedValues < 1;
    mnu_series_add->menuAction()->setEnabled(true);
    mnu_series_add_userdef->setEnabled(noRetained);
    mnu_series_add_gen_series->menuAction()->setEnabled(noRetained);
    // Weekly sets take holidays like daily and monthly ones.
    mnu_series_add_holidays->setEnabled(noRetained && mnu_series_add_holidays->isVisible());
    m.bPropertiesApplied = true;
    restorePropertiesPanel();
    // False means the reset failed, and the window closes.
    if (!discardStaleResults(p.NumberOfForecastsReturned > 0)) {
        close();
        return;
    }
    setContext(QStringLiteral("btnapply"));
    // Cleared first so that a true value afterwards can only come from ConfigureTabs.
    m.bExit = false;
    ConfigureTabs();
    if (m.bExit) {
        close();
        return;
    }
    // Done last, so both buttons end up disabled whatever refilling the boxes did to them.
    btnApply->setEnabled(false);
    btnCancel->setEnabled(false);
}

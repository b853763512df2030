// The results of a run as the main window shows them: the result grids and
// their chooser, the interventions page, the report tree's handlers and the
// model page.
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTime>
#include <QTreeWidget>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/grid/SpreadGrid.h"
#include "common/help/BrowserView.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/grids/result_grids.h"
#include "workbench/grids/result_names.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/results/intervention_page.h"
#include "workbench/results/model_page.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// The label calendar of the rows the final model covers.
ResultCalendar coveredCalendar() {
    const WorkbenchData& d = wbData();
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    ResultCalendar c;
    c.seasonality = d.DataProp(2);
    c.beginYear = d.DataProp(3);
    c.beginPeriod = d.DataProp(4);
    c.setSeasonality = p.Seasonality();
    const int n = p.NumberOfObservations(), u = d.iNumActualDataReturned;
    c.firstObservation = u < n ? n - u + 1 : 1;
    if (!d.sFirstObsDate.isEmpty()) c.firstDay = dayOfDateText(d.sFirstObsDate);
    return c;
}

QString reportAddress(const QString& name) {
    return QStringLiteral("file://") + forms::App().Path + QLatin1Char('/') + name;
}

bool isRoot(const QTreeWidgetItem* node) { return node && node->data(0, Qt::UserRole).toString() == QLatin1String("R"); }

}  // namespace

void frmtamberly::LoadActFit() {
    setContext(QStringLiteral("LoadActFit"));
    try {
        const WorkbenchData& d = wbData();
        ActFitInput in;
        in.calendar = coveredCalendar();
        in.labelRows = d.DataProp(5) - d.DataProp(8);
        const int f = std::min<int>(d.iMOdelP(5), static_cast<int>(d.dFitted.size()));
        in.fitted.assign(d.dFitted.raw().begin(), d.dFitted.raw().begin() + std::max(0, f));
        in.startUp = d.startUpFits();
        in.decimals = vxmain().iDecimals;
        fillActFit(*fpActFit, *fpSpread1, in);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
    }
}

void frmtamberly::LoadActFore() {
    setContext(QStringLiteral("LoadActFore"));
    try {
        fillActFore(*fpActFore, *fpRetainedData, *fpForecast, wbData().iMOdelP(1), vxmain().iDecimals);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        vxmain().bExit = true;
    }
}

void frmtamberly::LoadActFVs() {
    setContext(QStringLiteral("LoadActFVs"));
    try {
        const WorkbenchData& d = wbData();
        ActFVsInput in;
        in.calendar = coveredCalendar();
        in.periods = d.DataProp(5);
        const int setAside = in.calendar.firstObservation - 1;
        for (int s = 1; s <= d.iNumFVSeries && s <= static_cast<int>(d.sFVSeriesNames.size()); ++s)
            in.names.push_back(shownSeriesName(d.sFVSeriesNames(static_cast<std::size_t>(s)), setAside));
        in.values = d.dFVHistory;
        in.decimals = vxmain().iDecimals;
        fillActFVs(*fpPlotForeFV, in);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
    }
}

void frmtamberly::cboAuxiliaries_Click() {
    clTabManager& tabs = *tabManager;
    const QString entry = cboAuxiliaries->currentText();
    const struct {
        const char* text;
        void (clTabManager::*show)();
    } choices[] = {{"Actual/Fit", &clTabManager::ShowGridActFit},
                   {"Actual/Forecast", &clTabManager::ShowGridActFore},
                   {"Forecast Data", &clTabManager::ShowGridForecast},
                   {"Actuals & FVs In Final Model", &clTabManager::ShowGridPlotForeFV}};
    for (const auto& choice : choices) {
        if (entry != QLatin1String(choice.text)) continue;
        tabs.HideGridActFit();
        tabs.HideGridActFore();
        tabs.HideGridForecast();
        tabs.HideGridPlotForeFV();
        (tabs.*choice.show)();
        return;
    }
}

void frmtamberly::write_intervent_htm() {
    const WorkbenchData& d = wbData();
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    InterventionInput in;
    in.table = d.dInterventions.raw();
    in.values = d.iMOdelP(4);
    in.observations = p.NumberOfObservations();
    in.used = d.iNumActualDataReturned;
    in.beginYear = static_cast<int16_t>(p.BeginningYear.trimmed().toInt());
    in.beginPeriod = p.BeginningPeriod;
    in.seasonality = p.Seasonality();
    in.rowHeading = [this](int n) { return fpSpread1->cellText(0, n); };
    in.decimals = vxmain().iDecimals;
    const QLocale locale = QLocale::system();
    in.time = locale.toString(QTime::currentTime(), QLocale::LongFormat);
    in.date = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    const InterventionPage page = interventionPage(in);

    QFile file(forms::appFile(QStringLiteral("INTRVENT.HTM")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    for (const QString& line : page.lines) file.write((line + QStringLiteral("\r\n")).toLocal8Bit());
    if (!file.flush()) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
    file.close();

    lstOne->clear();
    for (const QString& pulse : page.pulses) {
        lstOne->addItem(pulse);
        tabManager->EnableTab(QStringLiteral("Interventions"), true);
    }
    if (lstOne->count() > 1) {
        cmd5->setEnabled(true);
        cmd5->setVisible(true);
    }
}

void frmtamberly::TreeView1_Click() {
    try {
        WebBrowser1->Refresh();
        const QTreeWidgetItem* node = TreeView1->currentItem();
        if (!node) return;
        if (isRoot(node)) {
            const bool reports = TreeView1->topLevelItemCount() > 0 && TreeView1->topLevelItem(0)->childCount() > 0;
            WebBrowser1->Navigate(reportAddress(reports ? QStringLiteral("rootreports.htm") : QStringLiteral("noreports.htm")));
            return;
        }
        if (node->text(0).trimmed() == sLastReport) return;
        WebBrowser1->Navigate(reportAddress(node->text(0)));
        sLastReport = node->text(0).trimmed();
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
    }
}

void frmtamberly::TreeView1_DblClick() {
    try {
        const QTreeWidgetItem* node = TreeView1->currentItem();
        if (node && !isRoot(node)) WebBrowser1->Navigate(reportAddress(node->text(0)));
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
    }
}

void frmtamberly::ShowModelReport() {
    const WorkbenchData& d = wbData();
    QStringList lines;
    const int count = std::min<int>(d.iMOdelP(2), static_cast<int>(d.sEngineText.size()));
    for (int i = 1; i <= count; ++i) lines << d.sEngineText(static_cast<std::size_t>(i));
    ModelBrowser->clear();
    forms::DoEvents();
    ModelBrowser->setHtml(modelPageHtml(lines));
    forms::DoEvents();
    tabManager->ShowModel();
}

// Opening a problem set: LoadData, File/Open and the recent-file entries.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include "common/controls/UpDown.h"
#include "common/foundation/Mru.h"
#include "common/foundation/app_files.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clFileInfo.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/properties_status.h"
#include "common/foundation/report_cleanup.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/menu_items.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/startup/command_line.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// Loads a problem set into the main window and brings menus, tabs and boxes into line with the
// result. File/Open and the recent entries settle unsaved changes and then call LoadData, which
// finds the file, recreates the engine objects, reads the data and picks the loaded or the
// not-loaded layout. Failures are passed on through bExit, and the two click handlers then close
// the window. The set's data is shared through the series properties and WorkbenchData, while
// bDataLoaded tells whether a set is on screen.
constexpr int kCalendarGrey = 0xE0E0E0;

// Shows a value in a box that is disabled again after the write.
void showDisabled(QLineEdit* box, const QString& text) {
    box->setEnabled(true);
    box->setText(text);
    box->setEnabled(false);
}

}  // namespace

// Hands ownership of the new server object to the caller. It clears bExit and overwrites
// contextString, so callers must check an earlier failure before the call and set their own
// context again after it.
std::unique_ptr<automation::ServerObject> frmtamberly::fCreateObject(const QString& sID) {
    MainModule& m = vxmain();
    m.bExit = false;
    contextString = QStringLiteral("frmtamberly-fCreateObject");
    Trace(m.sModuleName, m.sProcName, sID);
    Trace(m.sModuleName, m.sProcName, QStringLiteral("setting ") + sID);
    return automation::CreateObject(sID);
}

// Qt makes the first item put into an empty combo box the current one, so the chooser ends up
// showing the prompt.
void frmtamberly::clearGraphChooser() {
    Combo1->clear();
    Combo1->setCurrentIndex(-1);
    Combo1->insertItem(0, QStringLiteral("Select Graph"));
}

// An empty name brings up the open dialog; any other name is taken as the file to load. bExit is
// true afterwards only if the load failed, not if the person cancelled.
void frmtamberly::LoadData(const QString& sInputFileName) {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    setContext(QStringLiteral("LoadData"));
    m.bExit = false;
    for (QLineEdit* box : {txtSeasonality, txtBeginningPeriod, txtBeginningYear}) box->setEnabled(true);
    const QString app = forms::App().Path;
    bool loaded = false;
    try {
        if (saveQuestionCancels()) {
            // Cancel keeps the present set. Laying it out again also disables the three calendar
            // boxes that were enabled above.
            showLoadedLayout();
            m.releaseMsgBox();
            return;
        }
        QString name = sInputFileName;
        bool chosen = !name.isEmpty();
        // The dialog comes back until an existing file is chosen or the person cancels. A name
        // passed in by the caller skips the loop.
        while (!chosen) {
            QString filter = QStringLiteral("ASC File (*.asc)|*.asc");
            if (hasSwitch(programArguments(), QStringLiteral("/DEV"))) filter += QStringLiteral("| Excel (*.xls)|*.xls");
            QDir::setCurrent(d.sCurrentDir.isEmpty() ? app : d.sCurrentDir);
            QString filterIndex;
            name.clear();
            // The application folder is the program's working folder, full of
            // run files: before a set has a folder the dialog opens where the
            // person last chose a file, or in the documents.
            if (ShowOpenDialog(filterIndex, name, filter, d.sCurrentDir) == kDialogCancelled) break;
            if (FileExists(name)) {
                chosen = true;
            } else {
                m.objMsgBox().Display(QStringLiteral("The file ") + name +
                                          QStringLiteral(" was not found.\r\nPlease select another file."),
                                      forms::vbOKOnly, QStringLiteral("Veltrix LoadData"));
            }
        }
        // After a cancelled dialog nothing is reset, and control goes on to the not-loaded layout,
        // which keeps the commands of a set that is still there.
        if (chosen) {
            ResetItems();
            // bExit stays true, which tells File/Open and the recent entries to close the window.
            if (m.bExit) return;
            CleanupReports(m.colReportFiles);
            CleanupReports(m.colGraphFiles);
            // The loop may have moved the current folder to the data folder, so it is put back
            // before the engine objects are created.
            QDir::setCurrent(app);
            m.releaseSeriesProperties();
            MyEngine = automation::as<automation::clZODOdedur>(fCreateObject(QStringLiteral("ZODOdedur.clZODOdedur")));
            Trace(m.sModuleName, m.sProcName, QStringLiteral("Returned from fCreateObject "));
            MyLite = automation::as<automation::clVAZEvav>(fCreateObject(QStringLiteral("VAZEvav.clVAZEvav")));
            Trace(m.sModuleName, m.sProcName, QStringLiteral("Returned from fCreateObject "));
            setContext(QStringLiteral("LoadData"));
            m.releaseMsgBox();
            objFileInfo = std::make_unique<clFileInfo>();
            MyEngine->setCaller(2);
            MyLite->setCaller(2);
            // The values of the previous set are wiped before reading, so a file that turns out to
            // be unusable does not leave them behind.
            d.iBeginPeriod = d.iBeginYear = d.iNumForecasts = d.iObservationCount = d.iSeasonality = 0;
            d.sDataName = QString(22, QLatin1Char(' '));
            m.objSeriesProperties().Dirty = false;
            update();

            objFileInfo->parsepath(name);
            // The folder is remembered before the file is checked, so the next dialog starts there
            // even if this file is refused.
            d.sCurrentDir = objFileInfo->Drive() + objFileInfo->FullPath();
            Trace(m.sModuleName, m.sProcName, QStringLiteral("Selected file = ") + name);
            // Names chosen in the dialog were tested in the loop, but a recent entry may point to
            // a file that is gone. The previous series properties are already released by then.
            if (!FileExists(name)) {
                m.objMsgBox().Display(
                    QStringLiteral("The selected file does not exist. Please check the file and try again."));
            } else {
                setWindowTitle(captionFor(objFileInfo->FileName() + objFileInfo->Ext()));
                // A path without a file name loads nothing and shows no message. Otherwise the
                // extension is compared in upper case, so both "sales.asc" and "SALES.ASC" are
                // accepted.
                if (objFileInfo->FileName().isEmpty()) {
                } else if (objFileInfo->Ext().toUpper() != QLatin1String(".ASC")) {
                    m.objMsgBox().Display(QStringLiteral("Only files with extension \".ASC\"  may be opened. Please "
                                                         "select another file."));
                } else {
                    // The source mark tells a set read from a file from one typed in through
                    // File/New, which uses "USER".
                    m.objSeriesProperties().SeriesSource = QStringLiteral("API");
                    LoadAPIFile(*objFileInfo);
                    // LoadAPIFile returns normally even when the load was cancelled, so bCancel
                    // decides which layout follows.
                    loaded = !d.bCancel;
                }
            }
        }
        if (loaded) {
            // One series has no other to add to the quick graph.
            if (m.objSeriesProperties().NumberOfSeries() < 2) {
                cboActualsGraph->setEnabled(false);
                cboActualsGraph->setVisible(false);
            }
            AddNamestoGraph1();
            showDisabled(txtHiddenColumns, QStringLiteral("0"));
            showLoadedLayout();
        } else {
            showNotLoadedLayout();
        }
        deleteAppFile(QStringLiteral("schema.ini"));
        QDir::setCurrent(app);
        if (pnlEngine) ShowEngineSize(*pnlEngine);
        // bDataLoaded can still be true from the set that stayed on screen, so chosen is needed to
        // keep a cancelled dialog out of the recent list.
        if (bDataLoaded && chosen) Mru::SaveRecent(name);
        Mru::LoadMenu(Recent, *mnu_file_sep);
        if (bDataLoaded) {
            offer(mnu_file_save, true);
            mnu_forecast->menuAction()->setVisible(true);
        } else {
            mnu_file_save->setVisible(false);
            mnu_series->menuAction()->setVisible(false);
            mnu_view->menuAction()->setVisible(false);
            mnu_forecast->menuAction()->setVisible(false);
        }
        btnApply->setEnabled(false);
        btnCancel->setEnabled(false);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        // The error has been shown at this point; bExit only lets the caller know that the load
        // broke off.
        m.bExit = true;
    }
    m.releaseMsgBox();
}

// Covers a cancelled dialog as well as a refused file. With no series left, the tabs are hidden
// and forecasting and saving are disabled; with at least one, an earlier set is still in use and
// both stay enabled.
void frmtamberly::showNotLoadedLayout() {
    MainModule& m = vxmain();
    if (m.objSeriesProperties().NumberOfSeries() < 1) {
        tabManager->Hideall();
        tabManager->HideTabs();
        setItemEnabled(mnu_forecast->menuAction(), false);
        setItemEnabled(mnu_file_save, false);
        CleanupReports(m.colReportFiles);
    } else {
        setItemEnabled(mnu_forecast->menuAction(), true);
        setItemEnabled(mnu_file_save, true);
    }
    setWindowTitle(captionFor(QString()));
}

// Copies the current series properties into the boxes and shows the tabs. LoadData uses it for a
// freshly loaded set and also to restore the view after a cancelled save question, so it must work
// from the properties alone.
void frmtamberly::showLoadedLayout() {
    MainModule& m = vxmain();
    const clSeriesProperties& p = m.objSeriesProperties();
    txtForecasts->setText(QString::number(p.NumberOfForecasts));
    txtObservations->setText(QString::number(p.NumberOfObservations()));
    udForecasts->setValue(p.NumberOfForecasts);
    udObservations->setValue(p.NumberOfObservations());
    txtSeasonality->setText(QString::number(p.Seasonality()));
    txtBeginningPeriod->setText(QString::number(p.BeginningPeriod));
    txtBeginningYear->setText(p.BeginningYear);
    showDisabled(txtSeries, QString::number(p.NumberOfSeries()));
    // The calendar values come from the file, so the boxes are left grey, disabled and read-only.
    for (QLineEdit* box : {txtSeasonality, txtBeginningPeriod, txtBeginningYear}) {
        box->setStyleSheet(QStringLiteral("background-color: #%1;").arg(kCalendarGrey, 6, 16, QLatin1Char('0')));
        box->setEnabled(false);
        box->setReadOnly(true);
    }
    m.bPropertiesApplied = true;
    forms::DoEvents();
    // If the tabs cannot be set up the window closes, and the menus and the graph are not touched.
    if (!showSetTabs()) {
        close();
        return;
    }
    setItemEnabled(mnu_file_save, true);
    setItemEnabled(mnu_forecast->menuAction(), true);
    mnu_view->menuAction()->setVisible(true);
    mnu_gridview[0]->setChecked(true);
    mnu_gridview[1]->setChecked(false);
    // The graph is loaded last, when the tabs and the grid view are in place.
    LoadActualsGraph();
}

// Hiding columns and the series information are offered only for several series. Any value other
// than 1 takes that branch, including 0.
void frmtamberly::setSeriesCommandsForCount(int series) {
    if (series == 1) {
        offer(mnu_series_hidecolumns, false);
        offer(mnu_series_restorecolumns, false);
        offer(mnu_series_information, false);
    } else {
        offer(mnu_series_hidecolumns, true);
        // Restore is visible but disabled, because no column of a newly shown set is hidden yet.
        setItemEnabled(mnu_series_restorecolumns, false);
        mnu_series_restorecolumns->setVisible(true);
        offer(mnu_series_information, true);
    }
}

// The first observation date is held both in WorkbenchData and in DATE.ZMT, so the two are cleared
// together; otherwise the date of the old set could carry over to the next one.
void frmtamberly::forgetShownSet() {
    CloseCurrentGraph();
    wbData().sFirstObsDate.clear();
    deleteAppFile(QStringLiteral("DATE.ZMT"));
    clearGraphChooser();
}

// Reports, what-if and interventions belong to the set being left, so they are switched off until
// a new one is in place.
void frmtamberly::showHistoricalDataOnly() {
    tabManager->EnableTab(QStringLiteral("Reports"), false);
    offer(mnu_forecast_runwhatif, false);
    tabManager->EnableTab(QStringLiteral("WhatIf"), false);
    tabManager->EnableTab(QStringLiteral("Interventions"), false);
    tabManager->EnableTab(QStringLiteral("Historical Data"), true);
    // A set on screen shows its data under the tab: a cancelled New or Open
    // leaves it there, and the report pane of a hidden tab must not stay.
    // The callers empty the series chooser afterwards.
    if (!bDataLoaded || MainTab->isHidden()) {
        // With no set on screen or with the tabs hidden, only the strip's position is reset and
        // tabManager selects no page.
        MainTab->setTab(0);
        return;
    }
    QString historical = QStringLiteral("Historical Data");
    tabManager->selectTab(historical);
}

// Returns false if ConfigureTabs sets bExit, and the callers then close the window. The flag is
// cleared just before that call, so an older failure is not mistaken for a new one.
bool frmtamberly::showSetTabs() {
    MainModule& m = vxmain();
    // The status bar is made visible before layoutClient, so that the layout is worked out with it
    // in place.
    StatusBar1->setVisible(true);
    layoutClient();
    m.bExit = false;
    ConfigureTabs();
    if (m.bExit) return false;
    tabManager->ResizeTabs();
    tabManager->ShowTabs();
    QString historical = QStringLiteral("Historical Data");
    tabManager->selectTab(historical);
    return true;
}

// Adding series is possible only without retained values. Holidays also need a seasonality other
// than 52: with 0 retained values and 52 periods, the other two entries are enabled and holidays
// are not.
void frmtamberly::offerAddSeries() {
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    const bool noRetained = p.NumberOfRetainedValues <= 0;
    setItemEnabled(mnu_series_add_gen_series->menuAction(), noRetained);
    setItemEnabled(mnu_series_add_holidays, noRetained && p.Seasonality() != 52);
    setItemEnabled(mnu_series_add_userdef, noRetained);
}

// Graph, tabs and chooser are cleared before the save question, so a save that did not happen
// returns with the set kept but its graph closed.
void frmtamberly::mnu_File_Open_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    forgetShownSet();
    showHistoricalDataOnly();
    cboActualsGraph->clear();
    cboActualsGraph->setCurrentIndex(-1);
    // The text is a prompt in the edit field, not an entry of the list, which stays empty until a
    // set is loaded.
    cboActualsGraph->setEditText(QStringLiteral("Add Another Series"));
    tabManager->EnableTab(QStringLiteral("Auxiliaries"), false);
    // The save question: Cancel acts as No, and the open dialog follows. A
    // save that was asked for and did not happen keeps the set.
    if (vxmain().objSeriesProperties().Dirty && askToSave() == forms::vbYes && m.objSeriesProperties().Dirty) return;
    // Whatever the answer was, the mark is gone before LoadData runs, so the person is not asked
    // twice.
    m.objSeriesProperties().Dirty = false;
    d.bGraphEdited.fill(false);
    LoadData(QString());
    // LoadData clears bExit when it starts, so a true value belongs to this load.
    if (m.bExit) {
        close();
        return;
    }
    d.bIdentifyOnly = false;
    setSeriesCommandsForCount(m.objSeriesProperties().NumberOfSeries());
    setItemEnabled(mnu_series_add->menuAction(), true);
    offerAddSeries();
    d.iNumGroups = 0;
    deleteAppFile(QStringLiteral("GROUPLST.ZMT"));
}

// The index counts from 1 and Recent from 0, so the first entry is Recent[0]. The path comes from
// the entry's menu text.
void frmtamberly::Recent_Click(int index) {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    deleteAppFile(QStringLiteral("DATE.ZMT"));
    clearGraphChooser();
    for (const char* tab : {"Reports", "WhatIf", "Interventions", "Auxiliaries"})
        tabManager->EnableTab(QLatin1String(tab), false);
    // The save question: Cancel leaves the set marked changed, so the load
    // asks it once more, and Cancel there opens nothing. A save that was
    // asked for and did not happen keeps the set.
    if (m.objSeriesProperties().Dirty) {
        const int answer = askToSave();
        if (answer == forms::vbYes && m.objSeriesProperties().Dirty) return;
        if (answer == forms::vbNo) m.objSeriesProperties().Dirty = false;
    }
    d.bGraphEdited.fill(false);
    d.bIdentifyOnly = false;
    // A single ampersand marks a shortcut in a Qt menu text, so a real one is written twice.
    // "R&&D.asc" becomes "R&D.asc" before the path is resolved.
    const QString stored = Recent[index - 1]->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    LoadData(resolveStoredPath(stored));
    setItemEnabled(mnu_series_add->menuAction(), true);
    offerAddSeries();
    if (m.bExit) {
        close();
        return;
    }
    // Series information is offered from two series upwards, judged by the set that is present
    // after the load.
    offer(mnu_series_information, m.objSeriesProperties().NumberOfSeries() > 1);
}

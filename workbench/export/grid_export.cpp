// File > Export: the grid the current tab shows goes into a workbook.
#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clFileInfo.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "platform/data/xlsx_writer.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/tree_nodes.h"
#include "workbench/export/grid_sheet.h"
#include "workbench/main/frmtamberly.h"

namespace {

// The workbook form our writer makes; the older binary form has no writer here.
const QString kExportFilter = QStringLiteral("Excel File (*.xlsx)|*.xlsx");

// A position without a node counts as not selected.
bool selectedAt(QTreeWidget& tree, int position) {
    QTreeWidgetItem* n = node(tree, position);
    return n && n->isSelected();
}

}  // namespace

// The view is matched by its exact text, so these strings must agree with the entries of the
// Auxiliaries box. An unknown view gives null, and ExportExcel then writes nothing.
SpreadGrid* frmtamberly::auxiliariesGrid(const QString& view) const {
    return view == QLatin1String("Forecast Data")                  ? fpForecast
           : view == QLatin1String("Actual/Forecast")              ? fpActFore
           : view == QLatin1String("Actual/Fit")                   ? fpActFit
           : view == QLatin1String("Actuals & FVs In Final Model") ? fpPlotForeFV
                                                                    : nullptr;
}

void frmtamberly::mnu_file_export_Click() {
    CloseCurrentGraph();
    mnu_forecast_runwhatif->setEnabled(false);
    mnu_forecast_runwhatif->setVisible(false);
    unloadDataPointInfo();
    ExportExcel();
    // The series menus are set again after the export, whether or not a workbook was written. With
    // one series both entries are hidden; with more, both are visible but restoring is disabled.
    const bool one = vxmain().objSeriesProperties().NumberOfSeries() == 1;
    mnu_series_hidecolumns->setEnabled(!one);
    mnu_series_hidecolumns->setVisible(!one);
    mnu_series_restorecolumns->setEnabled(false);
    mnu_series_restorecolumns->setVisible(!one);
}

// Settles the target path first, then finds the grid and sheet name from the current tab, and
// writes last. Cancelling at either question leaves before anything is remembered or written, and
// the message box is released on those exits too.
void frmtamberly::ExportExcel() {
    MainModule& m = vxmain();
    setContext(QStringLiteral("ExportExcel"));
    cMsgBox& box = m.objMsgBox();
    try {
        QString path;
        // A problem set's first export proposes its own name in its folder;
        // later ones the workbook chosen last.
        const QString source = objFileInfo ? objFileInfo->SourcePath() : QString();
        // After a set is exported its source path equals sLastExportOf, so its next export
        // proposes sLastExport. Switching to another set makes the paths differ and proposes that
        // set's own name again. An empty source or file name also falls back to sLastExport.
        const bool firstExport = !source.isEmpty() && !objFileInfo->FileName().isEmpty() && sLastExportOf != source;
        // Answering No to the overwrite question comes round to the dialog again. The proposal is
        // rebuilt on each pass, so the rejected name is not carried over.
        for (;;) {
            QString fileName = firstExport ? objFileInfo->FileName() : sLastExport, filterIndex;
            const QString folder = firstExport ? objFileInfo->Drive() + objFileInfo->FullPath() : QString();
            if (ShowSaveDialog(filterIndex, fileName, kExportFilter, folder) == kDialogCancelled) return m.releaseMsgBox();
            if (!FileExists(fileName)) {
                path = fileName;
                break;
            }
            box.Display(QStringLiteral("The file you have selected already exists would you like to over write it?"),
                        forms::vbYesNoCancel, QStringLiteral("Export Excel File"));
            if (box.Response == forms::vbCancel) return m.releaseMsgBox();
            if (box.Response == forms::vbYes) {
                path = fileName;
                break;
            }
        }
        // Remembered before the write, so the path is proposed next time even if writing fails or
        // the tab has no grid.
        sLastExport = path;
        sLastExportOf = source;
        const QString tab = MainTab->TabCaption(MainTab->Tab());
        // Stays null unless a branch below finds a grid; null means that no workbook is written.
        SpreadGrid* grid = nullptr;
        QString sheet;
        if (tab == QLatin1String("Historical Data") || tab == QLatin1String("Future Values") ||
            tab == QLatin1String("Retained Data")) {
            grid = tab == QLatin1String("Historical Data") ? fpSpread1
                   : tab == QLatin1String("Future Values") ? fpFutureValues
                                                           : fpRetainedData;
            sheet = tab;
        } else if (tab == QLatin1String("Auxiliaries")) {
            sheet = cboAuxiliaries->currentText();
            grid = auxiliariesGrid(sheet);
        } else if (tab == QLatin1String("WhatIf")) {
            // Tree positions paired with their grid and sheet name; the first selected one wins.
            // fpWhatIfValues is listed twice because it is exported under a different sheet name
            // for positions 2 and 6. If none is selected, the grid stays null and no message
            // appears.
            const struct {
                int position;
                SpreadGrid* grid;
                const char* sheet;
            } views[] = {{2, fpWhatIfValues, "Original WI Values"},
                         {5, fpSpecifiedValues, "Specified Values"},
                         {6, fpWhatIfValues, "Current WI Forecasts"},
                         {10, fpWIForecasts, "Review All WI Forecasts"}};
            for (const auto& v : views)
                if (selectedAt(*TreeView2, v.position)) {
                    grid = v.grid;
                    sheet = QLatin1String(v.sheet);
                    break;
                }
        } else {
            box.Display(QStringLiteral("You can only export from Tabs that contain a spreadsheet."), forms::vbOKOnly,
                        QStringLiteral("FYI"));
        }
        // Tabs without a spreadsheet have had their message by now; an unmatched view ends here
        // silently.
        if (grid) {
            QString reason;
            // The writer reports failure by its return value and a reason. Throwing turns that
            // into the same error report as other runtime errors.
            if (!data::writeXlsx(path, sheetOfGrid(*grid), sheet, reason))
                throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS, reason);
        }
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
    }
    m.releaseMsgBox();
}
